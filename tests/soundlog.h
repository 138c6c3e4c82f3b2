#pragma once

#include <vector>

#include "platform/audio.h"

// The sound slots started since the last look at the device's log, in order.
inline std::vector<int> SoundsPlayed()
{
	std::vector<int> slots;
	for (const PlatformVoiceEvent& e : PlatformAudioTakeLog())
		if (e.bPlay) slots.push_back(e.nVoice);
	return slots;
}
