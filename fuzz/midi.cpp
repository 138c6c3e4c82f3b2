// MIDI files on the music: loaded, played looped and mixed for a while,
// stopped and unloaded.

#include <vector>

#include "fuzz/harness/fuzztarget.h"
#include "platform/audio.h"
#include "system/sound/bgm.h"
#include "tests/fixtures/scratchdir.h"

namespace {
constexpr int MIX_BLOCK_FRAMES = AUDIO_RATE / 100;  // 10 ms
constexpr int MIX_BLOCKS = 100;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzSetUp();
	CScratchDir dir("vernoa_fuzz");
	dir.Write("fuzz.mid", FuzzBytes(pData, nSize));
	gBgm.Load("fuzz.mid");
	gBgm.Play(true);
	std::vector<int16_t> pcm(MIX_BLOCK_FRAMES * 2);
	for (int i = 0; i < MIX_BLOCKS; ++i) {
		PlatformAudioMix(pcm.data(), MIX_BLOCK_FRAMES);
		gBgm.IsPlaying();
	}
	gBgm.Stop();
	gBgm.Unload();
	return 0;
}
