#pragma once

#include <cstdint>

#include "system/sound/bgmmidi.h"

constexpr int BGM_NAME_SZ = 64;
constexpr int BGM_CHANNEL_MAX = 64;

// The background music: one MIDI piece at a time with its volume 0.0 to 1.0.
class CBgm {
public:
	CBgm();

	void Init(void* pWindow);
	void Load(const char* pName);
	void Play(bool bLoop);
	void Stop();
	void SetVolume(float fVolume);
	float GetVolume() const { return fVolume_; }
	void Unload();
	bool IsPlaying();
	bool IsName(const char* pName) const;

private:
	CMidiPlayer cPlayer_;
	int32_t bReady_;  // zero until constructed
	int32_t bLoaded_;
	float fVolume_;
	char name_[BGM_NAME_SZ];
};

extern CBgm gBgm;
