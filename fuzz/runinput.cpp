// The headless runner's input file: loaded from a file and from memory with
// the same outcome; a refused file names its line and leaves the tape as it
// was; a loaded tape plays back word by word through the replay device. With
// the mouse and keys of its lines (the runner's own loader) a file without
// them loads as the tape alone would; the mouse and keys it holds are read
// frame by frame through the platform's readers.

#include <algorithm>
#include <string>

#include "fuzz/harness/fuzztarget.h"
#include "system/control/controlid.h"
#include "system/control/ctldevreplay.h"
#include "platform/keystate.h"
#include "platform/mouse.h"
#include "system/control/replaytape.h"
#include "tests/fixtures/scratchdir.h"
#include "tools/runinput.h"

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

// The runner's loader: its tape as the plain one for a file without mouse or
// key fields; every frame's keys and pointer can be read.
void CheckRunInput(const std::string& text, const std::string& path, bool bTape, const CReplayTape& tape)
{
	CReplayTape runTape;
	runTape.AddRun(OLD_FRAMES, 1);
	CRunInput input;
	std::string error;
	const bool bRun = input.LoadFile(path.c_str(), runTape, error);
	if (text.find("mouse") == std::string::npos && text.find("keys") == std::string::npos) {
		FUZZ_CHECK(bRun == bTape);
		FUZZ_CHECK(runTape.GetCount() == tape.GetCount());
	}
	if (!bRun) {
		FUZZ_CHECK(error.compare(0, path.size() + 7, path + ": line ") == 0);
		FUZZ_CHECK(runTape.GetCount() == OLD_FRAMES);
		return;
	}
	input.Install();
	const uint32_t nFrames = std::min(runTape.GetCount() + 1, PLAY_FRAMES_MAX);
	for (uint32_t n = 0; n <= nFrames; ++n) {
		input.SetFrame(n);
		PlatformCursor cursor;
		PlatformReadCursor(nullptr, &cursor);
		for (int nKey = 0; nKey < 256; ++nKey) PlatformIsKeyDown(nKey);
	}
	input.Uninstall();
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
	CheckRunInput(FuzzBytes(pData, nSize), path, bText, fromText);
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
