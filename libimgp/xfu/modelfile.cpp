/*
 * Reads and writes the little-endian fields of model files through memory. Every read goes through
 * Take, which checks the bytes left, and the first failure makes all later reads fail, so callers
 * may read a run of fields and test once at the end. Writes append to a buffer that Save puts out
 * whole.
 */
#include "libimgp/xfu/modelfile.h"

#include <cstring>

#include "platform/littleendian.h"
#include "system/gos.h"
#include "system/util/file.h"

const uint8_t* CModelIn::Take(size_t n)
{
	// Comparing n with the bytes left, rather than advancing first, keeps the pointer inside the
	// data for any n.
	if (!bOk_ || n > nLeft_) {
		bOk_ = false;
		return nullptr;
	}
	const uint8_t* p = p_;
	p_ += n;
	nLeft_ -= n;
	return p;
}

bool CModelIn::Uint(uint32_t* p)
{
	const uint8_t* pField = Take(4);
	*p = pField ? ReadLe32(pField) : 0;
	return pField != nullptr;
}

bool CModelIn::Int(int32_t* p)
{
	uint32_t n;
	const bool bOk = Uint(&n);
	*p = (int32_t)n;
	return bOk;
}

bool CModelIn::Float(float* p)
{
	uint32_t n;
	const bool bOk = Uint(&n);
	// Copies the bits, so NaNs and signed zeros survive.
	std::memcpy(p, &n, sizeof(float));
	return bOk;
}

bool CModelIn::Word(uint16_t* p)
{
	const uint8_t* pField = Take(2);
	*p = pField ? (uint16_t)ReadLe16(pField) : 0;
	return pField != nullptr;
}

bool CModelIn::Byte(uint8_t* p)
{
	const uint8_t* pField = Take(1);
	*p = pField ? *pField : 0;
	return pField != nullptr;
}

bool CModelIn::Bytes(void* p, size_t n)
{
	const uint8_t* pField = Take(n);
	if (pField)
		std::memcpy(p, pField, n);
	else
		std::memset(p, 0, n);
	return pField != nullptr;
}

bool CModelIn::Vector(Vec3* p)
{
	Float(&p->x);
	Float(&p->y);
	return Float(&p->z);
}

bool CModelIn::Count(int32_t* pN, size_t nRecordBytes)
{
	if (!Int(pN)) return false;
	// The product is taken in 64 bits so a large count can't wrap: 100 records of 36 bytes need
	// 3600 bytes left. A negative count fails too.
	if (*pN >= 0 && (uint64_t)*pN * nRecordBytes <= nLeft_) return true;
	bOk_ = false;
	return false;
}

bool ReadModelFile(const char* pPath, std::vector<uint8_t>* pData)
{
	CFileReader cFile;
	if (!cFile.Open(pPath)) return false;
	const uint32_t nSize = cFile.GetSize();
	// Bounds the size before the buffer is allocated from it.
	if (nSize > GOS_ROOT_ARENA_SZ) return false;
	pData->resize(nSize);
	uint32_t nRead = 0;
	return cFile.Read(pData->data(), nSize, &nRead) && nRead == nSize;
}

void CModelOut::Uint(uint32_t n)
{
	uint8_t field[4];
	WriteLe32(field, n);
	Bytes(field, sizeof(field));
}

void CModelOut::Float(float f)
{
	uint32_t n;
	std::memcpy(&n, &f, sizeof(n));
	Uint(n);
}

void CModelOut::Word(uint16_t n)
{
	uint8_t field[2];
	WriteLe16(field, n);
	Bytes(field, sizeof(field));
}

void CModelOut::Bytes(const void* p, size_t n)
{
	const uint8_t* pBytes = static_cast<const uint8_t*>(p);
	data_.insert(data_.end(), pBytes, pBytes + n);
}

void CModelOut::Vector(const Vec3& v)
{
	Float(v.x);
	Float(v.y);
	Float(v.z);
}

bool CModelOut::Save(const char* pPath) const
{
	// The writer takes a 32-bit size, so a larger buffer fails instead of being cut short.
	return data_.size() <= UINT32_MAX && WriteFileReplacing(pPath, data_.data(), (uint32_t)data_.size());
}
