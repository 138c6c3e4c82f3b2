/*
 * Reads and writes files through POSIX descriptors, converting Shift-JIS names to UTF-8 on
 * opening. Reader and writer each own one descriptor, which their destructors close.
 * WriteFileReplacing builds on the writer: it fills a ".tmp" neighbour and renames it over the
 * target.
 */
#include "system/tools/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/textcode.h"

namespace {
constexpr int FD_INVALID = -1;

std::string NativeName(const char* pName)
{
	return PlatformSjisToUtf8(pName);
}
}

CFileReader::CFileReader() : nFd_(FD_INVALID) {}

CFileReader::~CFileReader()
{
	Close();
}

bool CFileReader::Open(const char* pName)
{
	nFd_ = ::open(NativeName(pName).c_str(), O_RDONLY | O_CLOEXEC);
	return nFd_ != FD_INVALID;
}

bool CFileReader::Read(void* pBuff, uint32_t nCount, uint32_t* pRead)
{
	uint32_t nDone = 0;
	bool bOk = nFd_ != FD_INVALID;
	// A single read may deliver fewer bytes than asked, so the loop goes on until nCount, an error
	// or the end of the file; the end leaves bOk true with a short count.
	while (bOk && nDone < nCount) {
		ssize_t n = ::read(nFd_, static_cast<char*>(pBuff) + nDone, nCount - nDone);
		if (n < 0 && errno == EINTR) continue;
		if (n < 0) bOk = false;
		if (n <= 0) break;
		nDone += (uint32_t)n;
	}
	if (pRead) *pRead = nDone;
	return bOk;
}

uint32_t CFileReader::GetSize() const
{
	struct stat st;
	if (nFd_ == FD_INVALID || ::fstat(nFd_, &st) != 0) return 0;
	return (uint32_t)st.st_size;
}

void CFileReader::Seek(uint32_t nOffset)
{
	if (nFd_ != FD_INVALID) ::lseek(nFd_, nOffset, SEEK_SET);
}

void CFileReader::Close()
{
	if (nFd_ != FD_INVALID) ::close(nFd_);
	nFd_ = FD_INVALID;
}

CFileWriter::CFileWriter() : nFd_(FD_INVALID) {}

CFileWriter::~CFileWriter()
{
	Close();
}

bool CFileWriter::Open(const char* pName)
{
	nFd_ = ::open(NativeName(pName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	return nFd_ != FD_INVALID;
}

bool CFileWriter::Write(const void* pBuff, uint32_t nCount)
{
	if (nFd_ == FD_INVALID) return false;
	uint32_t nDone = 0;
	while (nDone < nCount) {
		ssize_t n = ::write(nFd_, static_cast<const char*>(pBuff) + nDone, nCount - nDone);
		// A signal that interrupts the call before it wrote a byte is no failure, so the same rest
		// is tried again.
		if (n < 0 && errno == EINTR) continue;
		if (n <= 0) return false;
		nDone += (uint32_t)n;
	}
	return true;
}

void CFileWriter::Close()
{
	if (nFd_ != FD_INVALID) ::close(nFd_);
	nFd_ = FD_INVALID;
}

bool WriteFileReplacing(const char* pName, const void* pData, uint32_t nCount)
{
	const std::string tmp = std::string(pName) + ".tmp";
	CFileWriter cWriter;
	if (!cWriter.Open(tmp.c_str())) return false;
	const bool bWritten = cWriter.Write(pData, nCount);
	cWriter.Close();
	const std::string nativeTmp = NativeName(tmp.c_str());
	// The rename comes only after a complete write, so a failed write leaves the old file
	// untouched and just the temporary is removed.
	if (bWritten && std::rename(nativeTmp.c_str(), NativeName(pName).c_str()) == 0) return true;
	std::remove(nativeTmp.c_str());
	return false;
}
