// The headless runner's input file, loaded once as the runner loads it: a
// refused file names itself and its line and leaves the tape as it was; a
// loaded tape plays back word by word through the replay device.

#include <algorithm>
#include <string>

#include "fuzz/harness/fuzztarget.h"
#include "system/control/controlid.h"
#include "system/control/ctldevreplay.h"
#include "system/control/replaytape.h"
#include "tests/scratchdir.h"

namespace {

constexpr uint32_t PLAY_FRAMES_MAX = 4096;
constexpr uint32_t OLD_FRAMES = 3;

// Nothing held down: the device the replay stands in front of.
class CNoControls : public CCtlDev {
public:
	void GetState(uint32_t& nWord) override { nWord = 0; }
};

void CheckPlayback(CReplayTape& tape)
{
	CNoControls none;
	CCtlDevReplay replay;
	replay.Append(&none);
	tape.Attach(replay);
	replay.StartPlay();
	const uint32_t nFrames = std::min(tape.GetCount(), PLAY_FRAMES_MAX);
	for (uint32_t i = 0; i < nFrames; ++i) {
		uint32_t nWord = 0;
		replay.Update(nWord);
		FUZZ_CHECK(nWord == tape.GetWords()[i]);
		FUZZ_CHECK((nWord & ~CTLBIT_ALL) == 0);
	}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzSetUp();
	CScratchDir dir("vernoa_fuzz");
	const std::string path = dir.Write("input.txt", FuzzBytes(pData, nSize));
	CReplayTape tape;
	tape.AddRun(OLD_FRAMES, 1);
	std::string error;
	if (!tape.LoadFile(path.c_str(), error)) {
		FUZZ_CHECK(error.compare(0, path.size() + 7, path + ": line ") == 0);
		FUZZ_CHECK(tape.GetCount() == OLD_FRAMES);
		return 0;
	}
	FUZZ_CHECK(tape.GetCount() <= REPLAY_FRAME_MAX);
	CheckPlayback(tape);
	return 0;
}
