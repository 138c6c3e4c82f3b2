#pragma once

#include <cstdint>

#include "platform/audio.h"

constexpr int DSOUND_SLOT_MAX = 50;
constexpr int DSOUND_VOLUME_MAX = 50;
constexpr int DSOUND_MSG_SZ = 100;
constexpr int DSOUND_WAVEFORMAT_SZ = 20;
constexpr int DSOUND_FMT_CHUNK_MAX = 1024;  // what is kept of a "fmt " chunk
constexpr int DSOUND_NAME_SZ = 260;

// Flags of CDSound::SetLoop.
constexpr int DSOUND_LOOP_OFF = 1;
constexpr int DSOUND_LOOP_ON = 2;

// The start of a "fmt " chunk.
struct CWaveFormat {
	uint16_t wFormatTag;
	uint16_t nChannels;
	uint32_t nSamplesPerSec;
	uint32_t nAvgBytesPerSec;
	uint16_t nBlockAlign;
	uint16_t wBitsPerSample;
	uint16_t cbSize;
};
static_assert(sizeof(CWaveFormat) == DSOUND_WAVEFORMAT_SZ);

// Sound effects: 50 slots, each holding one whole sound that a play restarts
// from its beginning. Volumes are 0 to 50; 50 is full.
class CDSound {
public:
	CDSound();
	~CDSound();  // frees the loading buffer; the device ends with the process
	CDSound(const CDSound&) = delete;
	CDSound& operator=(const CDSound&) = delete;

	bool Init(void* pWindow, int nRate, int nChannels, int nBits);
	void Release();

	bool LoadWave(int nSlot, const char* pName);
	bool CreateBuffer(int nSlot);
	bool Unload(int nSlot);

	bool Play(int nSlot);
	bool Stop(int nSlot);
	bool Pause(int nSlot);
	bool Resume(int nSlot);
	bool IsPlaying(int nSlot);
	bool SetLoop(int nSlot, int nFlags);

	bool SetVolume(int nSlot, int nVolume);
	int GetVolume(int nSlot);
	void SetVolumeAll(int nVolume);

	void PlayAll();
	void StopAll();
	void PauseAll();
	void ResumeAll();

private:
	struct Slot {
		uint8_t bLoaded;
		uint8_t bEnabled;
		uint8_t bLoop;
	};

	bool IsReady(int nSlot) const;
	bool FailLoad(const char* pText, const char* pCaption = nullptr);
	bool ToPcmFormat(PlatformPcmFormat* pFormat) const;
	uint16_t FormatTag() const;

	bool bDevice_;
	Slot slots_[DSOUND_SLOT_MAX];
	char loadName_[DSOUND_NAME_SZ];  // of the file being loaded, for its messages
	CWaveFormat cWaveFormat_;
	uint8_t aFmtChunk_[DSOUND_FMT_CHUNK_MAX];  // the whole chunk, up to its room
	uint32_t nFmtChunkSize_;
	// Null until a data chunk is read; the voices made from it share it.
	PlatformSamples pLoadBuff_;
	int nVolume_;  // the last SetVolumeAll, for sounds loaded later
};

extern CDSound gDSound;
