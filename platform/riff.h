#pragma once

#include <cstdint>

#include "system/util/file.h"

// A chunk of a RIFF file. The data of a "RIFF" chunk begins with its form type.
struct PlatformRiffChunk {
	uint32_t nId;
	uint32_t nFormType;  // "RIFF" chunks only
	uint32_t nOffset;    // first data byte in the file
	uint32_t nSize;      // data bytes
};

enum PlatformRiffResult { RIFF_FOUND, RIFF_NOT_FOUND, RIFF_TRUNCATED };

// Reads the chunks of a RIFF file. File names are Shift-JIS.
class CRiffReader {
public:
	CRiffReader();

	bool Open(const char* pName);
	void Close();
	// The file's outer chunk when it is "RIFF" of the given form type; its
	// size is cut to what the file holds. Positions at its first subchunk.
	bool DescendRiff(PlatformRiffChunk* pRiff, const char* pFormType);
	// The next chunk with the id inside pParent, from the current position on.
	// A matching chunk that runs past its parent is TRUNCATED, its size cut to
	// what the parent holds of it. Unless NOT_FOUND it positions at the chunk's
	// data.
	PlatformRiffResult FindChunk(PlatformRiffChunk* pChunk, const PlatformRiffChunk& parent, const char* pId);
	// Reads on from the current position, never past the end of the chunk
	// found last; returns the bytes read.
	uint32_t Read(void* pBuff, uint32_t nCount);
	// Positions after the chunk and its pad byte.
	void Ascend(const PlatformRiffChunk& chunk);

private:
	bool ReadHeader(uint32_t nOffset, uint32_t* pId, uint32_t* pSize);

	CFileReader cFile_;
	uint32_t nFileSize_;
	uint32_t nPos_;
	uint32_t nReadEnd_;
};
