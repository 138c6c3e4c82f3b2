/*
 * Walks the chunks of a RIFF file and reads their data within bounds. DescendRiff checks the outer
 * chunk, FindChunk scans the headers inside a parent, Read takes data from the chunk found, and
 * Ascend steps past it. They share nPos_, the next byte to read or scan from, and nReadEnd_, where
 * Read has to stop.
 */
#include "platform/riff.h"

#include <algorithm>

#include "platform/littleendian.h"

namespace {
constexpr uint32_t CHUNK_HEADER_SZ = 8;
constexpr uint32_t FORM_TYPE_SZ = 4;

uint32_t FourCC(const char* p)
{
	return ReadLe32(reinterpret_cast<const uint8_t*>(p));
}
}

CRiffReader::CRiffReader() : nFileSize_(0), nPos_(0), nReadEnd_(0) {}

bool CRiffReader::Open(const char* pName)
{
	Close();
	if (!cFile_.Open(pName)) return false;
	nFileSize_ = cFile_.GetSize();
	return true;
}

void CRiffReader::Close()
{
	cFile_.Close();
	nFileSize_ = nPos_ = nReadEnd_ = 0;
}

bool CRiffReader::ReadHeader(uint32_t nOffset, uint32_t* pId, uint32_t* pSize)
{
	// The first test keeps the subtraction from wrapping, and subtracting avoids the overflow that
	// nOffset + 8 could have.
	if (nOffset > nFileSize_ || nFileSize_ - nOffset < CHUNK_HEADER_SZ) return false;
	uint8_t header[CHUNK_HEADER_SZ];
	uint32_t nRead = 0;
	cFile_.Seek(nOffset);
	if (!cFile_.Read(header, CHUNK_HEADER_SZ, &nRead) || nRead != CHUNK_HEADER_SZ) return false;
	*pId = ReadLe32(header);
	*pSize = ReadLe32(header + 4);
	return true;
}

bool CRiffReader::DescendRiff(PlatformRiffChunk* pRiff, const char* pFormType)
{
	uint32_t nId = 0;
	uint32_t nSize = 0;
	if (!ReadHeader(0, &nId, &nSize) || nId != FourCC("RIFF")) return false;
	// ReadHeader succeeded at offset 0, so the file holds at least 8 bytes and this cannot wrap.
	nSize = std::min(nSize, nFileSize_ - CHUNK_HEADER_SZ);
	uint8_t form[FORM_TYPE_SZ];
	uint32_t nRead = 0;
	if (nSize < FORM_TYPE_SZ || !cFile_.Read(form, FORM_TYPE_SZ, &nRead) || nRead != FORM_TYPE_SZ) return false;
	if (ReadLe32(form) != FourCC(pFormType)) return false;
	*pRiff = {nId, ReadLe32(form), CHUNK_HEADER_SZ, nSize};
	nPos_ = CHUNK_HEADER_SZ + FORM_TYPE_SZ;
	nReadEnd_ = CHUNK_HEADER_SZ + nSize;
	return true;
}

PlatformRiffResult CRiffReader::FindChunk(PlatformRiffChunk* pChunk, const PlatformRiffChunk& parent, const char* pId)
{
	const uint64_t nParentEnd = std::min<uint64_t>((uint64_t)parent.nOffset + parent.nSize, nFileSize_);
	uint64_t nOffset = std::max<uint64_t>(nPos_, parent.nOffset + (parent.nId == FourCC("RIFF") ? FORM_TYPE_SZ : 0));
	const uint32_t nWanted = FourCC(pId);
	while (nOffset + CHUNK_HEADER_SZ <= nParentEnd) {
		uint32_t nId = 0;
		uint32_t nSize = 0;
		if (!ReadHeader((uint32_t)nOffset, &nId, &nSize)) return RIFF_NOT_FOUND;
		const uint64_t nData = nOffset + CHUNK_HEADER_SZ;
		const bool bFits = nData + nSize <= nParentEnd;
		if (nId == nWanted) {
			// With the parent ending at 100, data at 80 and a stated size of 50, 20 bytes are held
			// and the result is RIFF_TRUNCATED.
			const uint32_t nHeld = bFits ? nSize : (uint32_t)(nParentEnd - nData);
			*pChunk = {nId, 0, (uint32_t)nData, nHeld};
			nPos_ = (uint32_t)nData;
			nReadEnd_ = (uint32_t)(nData + nHeld);
			return bFits ? RIFF_FOUND : RIFF_TRUNCATED;
		}
		// Chunks start on even offsets: data at 20 of size 5 puts the next header at 26. The
		// 64-bit sum cannot wrap back on a huge size.
		nOffset = nData + nSize + (nSize & 1);
	}
	return RIFF_NOT_FOUND;
}

uint32_t CRiffReader::Read(void* pBuff, uint32_t nCount)
{
	const uint32_t nWant = nPos_ < nReadEnd_ ? std::min(nCount, nReadEnd_ - nPos_) : 0;
	uint32_t nRead = 0;
	// Header scans move the file's own position, so it is set again from nPos_.
	cFile_.Seek(nPos_);
	if (nWant && !cFile_.Read(pBuff, nWant, &nRead)) nRead = 0;
	nPos_ += nRead;
	return nRead;
}

void CRiffReader::Ascend(const PlatformRiffChunk& chunk)
{
	nPos_ = chunk.nOffset + chunk.nSize + (chunk.nSize & 1);
}
