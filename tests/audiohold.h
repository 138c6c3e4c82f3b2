#pragma once

#include "platform/audio.h"

// Holds the sound device while it lives, so that only the test mixes.
class CAudioHold {
public:
	CAudioHold() { PlatformAudioHold(true); }
	~CAudioHold() { PlatformAudioHold(false); }
	CAudioHold(const CAudioHold&) = delete;
	CAudioHold& operator=(const CAudioHold&) = delete;
};
