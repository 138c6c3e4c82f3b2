#pragma once

#include <cstdint>

constexpr int MIDI_PATH_SZ = 260;

struct PlatformSynth;
struct PlatformMidiSong;

// Audio-path level in hundredths of a decibel of a music volume 0.0 to 1.0.
int32_t MidiVolumeLevel(float fVolume);

// One MIDI piece on the synthesizer.
class CMidiPlayer {
public:
	explicit CMidiPlayer(int nChannels);
	~CMidiPlayer();
	CMidiPlayer(const CMidiPlayer&) = delete;
	CMidiPlayer& operator=(const CMidiPlayer&) = delete;

	void Load(const char* pName);
	void Play(int nTimes);  // negative: forever; 0 and 1: once
	void PlayOnce();
	void Stop();
	void SetVolume(float fVolume);
	bool IsPlaying();
	void Release();
	// Where relative names of later loads are looked for.
	void SetSearchDirectory(const char* pPath);

private:
	void FreeSegment();

	int nChannels_;
	PlatformSynth* pPerformance_;
	PlatformMidiSong* pSegment_;
	char searchDir_[MIDI_PATH_SZ];
};
