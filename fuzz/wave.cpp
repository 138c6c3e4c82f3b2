// RIFF/WAVE files through the sound effect loader: loaded into a slot, then
// played once and looped through the mixer, paused, resumed and unloaded.

#include <vector>

#include "fuzz/harness/fuzztarget.h"
#include "platform/audio.h"
#include "system/sound/dsound.h"
#include "tests/fixtures/scratchdir.h"

namespace {

constexpr int MIX_FRAMES = 4096;

// The sound device, opened once; held, so only our own mixing runs.
CDSound& Sound()
{
	static CDSound* pSound = [] {
		CDSound* p = new CDSound;
		p->Init(nullptr, AUDIO_RATE, 2, 16);
		PlatformAudioHold(true);
		return p;
	}();
	return *pSound;
}

void Mix()
{
	std::vector<int16_t> pcm(MIX_FRAMES * 2);
	PlatformAudioMix(pcm.data(), MIX_FRAMES);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzSetUp();
	CDSound& sound = Sound();
	CScratchDir dir("vernoa_fuzz");
	dir.Write("fuzz.wav", FuzzBytes(pData, nSize));
	if (!sound.LoadWave(0, "fuzz.wav")) return 0;
	FUZZ_CHECK(sound.Play(0));
	Mix();
	sound.SetLoop(0, DSOUND_LOOP_ON);
	FUZZ_CHECK(sound.Play(0));
	Mix();
	FUZZ_CHECK(sound.IsPlaying(0));
	sound.Pause(0);
	sound.Resume(0);
	Mix();
	FUZZ_CHECK(sound.Unload(0));
	return 0;
}
