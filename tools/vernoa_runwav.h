#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// What the sound device would get, written as a WAV file of 16-bit stereo
// at its rate: after each frame the runner mixes that frame's share of the
// output, the frames per second dividing the rate with the remainder kept.
class CRunWav {
public:
	CRunWav() = default;
	~CRunWav();
	CRunWav(const CRunWav&) = delete;
	CRunWav& operator=(const CRunWav&) = delete;

	bool Open(const std::string& path);
	// Mixes and writes the output of one frame at nFps frames a second.
	void MixFrame(int nFps);
	// Writes the sizes into the header; false when a write failed.
	bool Close();

private:
	FILE* pFile_ = nullptr;
	uint32_t nDataBytes_ = 0;
	int64_t nRemainder_ = 0;  // the rate's share not yet mixed, in frames x fps
	bool bFailed_ = false;
};
