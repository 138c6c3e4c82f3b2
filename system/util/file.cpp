/*
 * Reads, writes and atomically replaces files whose Shift-JIS names are converted to UTF-8 for the
 * system. Reader and writer each own one descriptor, and the writer shares its write loop with
 * WriteFileReplacing. That function creates a temporary named after the process, fills and syncs
 * it, then renames it over the target. RemoveAbandonedTemporaries parses the same name form to
 * find what ended processes left, so TemporaryName and TemporaryWriter must change together.
 */
#include "system/util/file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/textcode.h"

namespace {
constexpr int FD_INVALID = -1;
constexpr mode_t FILE_MODE = 0644;
constexpr int TEMPORARY_NAME_TRIES = 100;

std::string NativeName(const char* pName)
{
	return PlatformSjisToUtf8(pName);
}

bool WriteAll(int nFd, const void* pBuff, uint32_t nCount)
{
	if (nFd == FD_INVALID) return false;
	uint32_t nDone = 0;
	while (nDone < nCount) {
		ssize_t n = ::write(nFd, static_cast<const char*>(pBuff) + nDone, nCount - nDone);
		if (n < 0 && errno == EINTR) continue;
		// A write that accepts nothing counts as a failure too; trying it again could loop
		// forever.
		if (n <= 0) return false;
		nDone += (uint32_t)n;
	}
	return true;
}

const char TEMPORARY_END[] = ".tmp";

// A temporary of the native name: the name, the writer's process id and a serial number.
std::string TemporaryName(const std::string& native, pid_t nPid, unsigned nSerial)
{
	return native + "." + std::to_string(nPid) + "." + std::to_string(nSerial) + TEMPORARY_END;
}

// The digits at p, and pEnd after them; false for none or too many.
bool ReadDigits(const char* p, unsigned long* pValue, const char** pEnd)
{
	// Nine digits stay below 2^31, so the value fits the cast to pid_t.
	constexpr int DIGITS_MAX = 9;
	int n = 0;
	while (p[n] >= '0' && p[n] <= '9') ++n;
	if (n == 0 || n > DIGITS_MAX) return false;
	*pValue = std::strtoul(p, nullptr, 10);
	*pEnd = p + n;
	return true;
}

// The writer's process id of a temporary of the base name, or 0 for a file name of another form.
pid_t TemporaryWriter(const std::string& name, const std::string& base)
{
	// For the base "a.dat", "a.dat.1234.0.tmp" gives 1234. This test must come first, as it proves
	// the name long enough for the offset used below.
	if (name.compare(0, base.size() + 1, base + ".") != 0) return 0;
	unsigned long nPid = 0, nSerial = 0;
	const char* p = nullptr;
	if (!ReadDigits(name.c_str() + base.size() + 1, &nPid, &p) || *p != '.' || !ReadDigits(p + 1, &nSerial, &p) ||
		std::strcmp(p, TEMPORARY_END) != 0)
		return 0;
	return (pid_t)nPid;
}

// A new file beside the native name, under a name that no other writer
// holds: the process id and a serial number, created exclusively.
int CreateTemporary(const std::string& native, std::string* pTemporary)
{
	// Counts on across calls, so a process does not try the same name twice in a row.
	static unsigned nSerial = 0;
	for (int nTry = 0; nTry < TEMPORARY_NAME_TRIES; ++nTry) {
		*pTemporary = TemporaryName(native, getpid(), nSerial++);
		const int nFd = ::open(pTemporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, FILE_MODE);
		// Only a name already taken is worth another serial number; other errors, such as a
		// missing folder, would come back on each try.
		if (nFd != FD_INVALID || errno != EEXIST) return nFd;
	}
	return FD_INVALID;
}

// Puts the folder's entries on the disk, so a rename in it lasts.
bool SyncFolderOf(const std::string& native)
{
	std::string folder = std::filesystem::path(native).parent_path().string();
	if (folder.empty()) folder = ".";
	const int nFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (nFd == FD_INVALID) return false;
	// EINVAL is let pass, since otherwise replacing a file could never succeed on such a file
	// system.
	const bool bSynced = ::fsync(nFd) == 0 || errno == EINVAL;  // a file system that cannot sync folders
	return ::close(nFd) == 0 && bSynced;
}
}  // namespace

bool IsFileMissing(const char* pName)
{
	struct stat st;
	// ENOTDIR covers a name whose folder part is really a plain file. Errors such as EACCES leave
	// existence open and so give false.
	return ::stat(NativeName(pName).c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool IsNameInsideFolder(const char* pName)
{
	const std::filesystem::path path(pName);
	if (path.empty() || path.is_absolute()) return false;
	for (const std::filesystem::path& part : path)
		if (part == "..") return false;
	return true;
}

CFileReader::CFileReader() : nFd_(FD_INVALID) {}

CFileReader::~CFileReader()
{
	Close();
}

bool CFileReader::Open(const char* pName)
{
	Close();
	nFd_ = ::open(NativeName(pName).c_str(), O_RDONLY | O_CLOEXEC);
	return nFd_ != FD_INVALID;
}

bool CFileReader::Read(void* pBuff, uint32_t nCount, uint32_t* pRead)
{
	uint32_t nDone = 0;
	bool bOk = nFd_ != FD_INVALID;
	while (bOk && nDone < nCount) {
		ssize_t n = ::read(nFd_, static_cast<char*>(pBuff) + nDone, nCount - nDone);
		if (n < 0 && errno == EINTR) continue;
		if (n < 0) bOk = false;
		// Zero bytes mark the end of the file: the loop stops with bOk still true, and the caller
		// sees the short count in pRead.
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
	Close();
	nFd_ = ::open(NativeName(pName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, FILE_MODE);
	return nFd_ != FD_INVALID;
}

bool CFileWriter::Write(const void* pBuff, uint32_t nCount)
{
	return WriteAll(nFd_, pBuff, nCount);
}

bool CFileWriter::Close()
{
	// A writer without an open file closes successfully. The descriptor is forgotten even after an
	// error, so the destructor does not close it a second time.
	const bool bClosed = nFd_ == FD_INVALID || ::close(nFd_) == 0;
	nFd_ = FD_INVALID;
	return bClosed;
}

bool WriteFileReplacing(const char* pName, const void* pData, uint32_t nCount)
{
	const std::string native = NativeName(pName);
	std::string temporary;
	const int nFd = CreateTemporary(native, &temporary);
	if (nFd == FD_INVALID) return false;
	// The data is on the disk before it takes the file's place.
	bool bWritten = WriteAll(nFd, pData, nCount) && ::fsync(nFd) == 0;
	// close stands first in the condition so that the descriptor is released after a failed write
	// as well.
	bWritten = ::close(nFd) == 0 && bWritten;
	// After the rename there is no temporary left to unlink. False from the folder sync can
	// therefore come with the new file already in place.
	if (bWritten && std::rename(temporary.c_str(), native.c_str()) == 0) return SyncFolderOf(native);
	::unlink(temporary.c_str());
	return false;
}

void RemoveAbandonedTemporaries(const char* pName)
{
	const std::filesystem::path native(NativeName(pName));
	std::filesystem::path folder = native.parent_path();
	if (folder.empty()) folder = ".";
	const std::string base = native.filename().string();
	std::error_code error;
	for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::end(it);
		 it.increment(error)) {
		const pid_t nPid = TemporaryWriter(it->path().filename().string(), base);
		// Signal 0 sends nothing and only tests whether the process exists. ESRCH alone proves it
		// gone; EPERM means it runs under another user, so its file stays. The id must be above 0
		// because kill treats 0 as the caller's whole process group.
		const bool bEnded = nPid > 0 && (nPid == getpid() || (::kill(nPid, 0) != 0 && errno == ESRCH));
		if (bEnded) ::unlink(it->path().c_str());
	}
}
