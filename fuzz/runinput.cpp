// The headless runner's input file: loaded from a file and from memory with
// the same outcome; a refused file names its line and leaves the tape as it
// was; a loaded tape plays back word by word through the replay device.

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
	CReplayTape fromFile;
	CReplayTape fromText;
	fromFile.AddRun(OLD_FRAMES, 1);
	fromText.AddRun(OLD_FRAMES, 1);
	std::string fileError;
	std::string textError;
	const bool bFile = fromFile.LoadFile(path.c_str(), fileError);
	const bool bText = fromText.LoadText(reinterpret_cast<const char*>(pData), nSize, textError);
	FUZZ_CHECK(bFile == bText);
	FUZZ_CHECK(fromFile.GetCount() == fromText.GetCount());
	FUZZ_CHECK(std::equal(fromFile.GetWords(), fromFile.GetWords() + fromFile.GetCount(), fromText.GetWords()));
	if (!bText) {
		FUZZ_CHECK(textError.compare(0, 5, "line ") == 0);
		FUZZ_CHECK(fileError == path + ": " + textError);
		FUZZ_CHECK(fromText.GetCount() == OLD_FRAMES);
		return 0;
	}
	FUZZ_CHECK(fromText.GetCount() <= REPLAY_FRAME_MAX);
	CheckPlayback(fromText);
	return 0;
}
