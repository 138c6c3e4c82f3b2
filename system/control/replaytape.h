#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CCtlDevReplay;

// About four hours at the default 70 frames a second: 4 MiB of words.
constexpr uint32_t REPLAY_FRAME_MAX = 1u << 20;

// The control words of a replay, one per frame, built from runs of frames.
class CReplayTape {
public:
	// Appends nCount frames of nWord; false, and nothing added, when the word
	// has bits beyond the controls or the tape would pass REPLAY_FRAME_MAX.
	bool AddRun(uint32_t nCount, uint32_t nWord);
	bool AddWords(const uint32_t* pWords, size_t nWords);

	// Replaces the tape with "COUNT WORD" lines: a decimal count and a control
	// word in hexadecimal (0x optional). Blank lines and lines that begin with
	// '#' are skipped. On failure the tape is unchanged and error names the line.
	bool LoadText(const char* pText, size_t nBytes, std::string& error);
	bool LoadFile(const char* pPath, std::string& error);

	void Clear() { words_.clear(); }
	uint32_t GetCount() const { return (uint32_t)words_.size(); }
	const uint32_t* GetWords() const { return words_.data(); }

	// Hands the words to the device; the tape must stay unchanged while it plays.
	void Attach(CCtlDevReplay& device);

private:
	std::vector<uint32_t> words_;
};
