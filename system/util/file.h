#pragma once

#include <cstdint>

// Reads a game file. File names are Shift-JIS.
class CFileReader {
public:
	CFileReader();
	virtual ~CFileReader();

	// A file opened before by the same reader is closed first.
	bool Open(const char* pName);
	// Reads up to nCount bytes; true when the read itself succeeded, also when
	// it delivered fewer bytes at the end of the file. pRead gets the count.
	bool Read(void* pBuff, uint32_t nCount, uint32_t* pRead = nullptr);
	uint32_t GetSize() const;
	void Seek(uint32_t nOffset);
	void Close();

private:
	int nFd_;
};

// True when no file of that name exists (it or a folder on its way is
// missing); false for one that exists, also when it cannot be read.
bool IsFileMissing(const char* pName);

// True for a relative name that stays inside the folder it is taken from:
// not empty, not absolute, and no ".." part.
bool IsNameInsideFolder(const char* pName);

// Writes a whole file through a temporary beside it (named for this process
// alone) that is synced to the disk and then renamed over it, the folder
// synced after: a failed write, a crash or a power loss keeps the old file or
// the whole new one. True when the new one is in place.
bool WriteFileReplacing(const char* pName, const void* pData, uint32_t nCount);

// Removes the temporaries of WriteFileReplacing for that name that a killed
// writer left: those of processes that no longer run, and this process's
// own (left by an earlier one with the same id, since it writes none while
// it calls this).
void RemoveAbandonedTemporaries(const char* pName);

// Creates or empties a game file and writes it.
class CFileWriter {
public:
	CFileWriter();
	virtual ~CFileWriter();

	// A file opened before by the same writer is closed first.
	bool Open(const char* pName);
	bool Write(const void* pBuff, uint32_t nCount);  // true only when all was written
	// False when the system reports an error on closing.
	bool Close();

private:
	int nFd_;
};
