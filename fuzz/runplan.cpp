// The runner's plan file: a refused plan names its file and line; a loaded
// plan plays a small world of its own, giving the controls' bits alone,
// and once it has ended or failed it gives no more; what it gave reads back
// as the runner's input file word for word.

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/harness/fuzztarget.h"
#include "system/control/controlid.h"
#include "system/control/replaytape.h"
#include "tools/runplan.h"

namespace {

constexpr long PLAY_FRAMES_MAX = 6000;
constexpr long SCENE_FRAMES = 64;  // each of the world's scenes lasts this long

// A hero that walks a pixel a frame the ways pressed beside two enemies;
// from scene to scene it is free, held, reading a message, in a menu or on
// the item screen, the cursors moving on by the frame.
class CPlanWorld {
public:
	PlayView View(long nFrame) const
	{
		PlayView view;
		view.bHero = true;
		view.nX = nX_;
		view.nY = nY_;
		view.body = {nX_ - 4, nY_ - 8, 8, 8};
		view.enemies = {{70, 60, 16, 16}, {nX_ + 6, nY_ - 8, 8, 8}};
		view.stage = "stage00.txt";
		view.label = "*A00_IN00";
		view.processLives = [](const char* pName) { return std::string(pName) == "GAME"; };
		const long nScene = nFrame / SCENE_FRAMES % 6;
		view.step = nScene == 1 ? "swing" : "walk";
		view.bHeld = nScene == 2;
		view.bMsg = nScene == 3;
		view.bMenu = nScene == 4;
		view.nMenuCursor = (int32_t)(nFrame / 8 % 4);
		view.bItems = nScene == 5;
		view.nItemCursor = view.bItems ? (int32_t)(nFrame / 4 % 8) : -1;
		return view;
	}
	void Step(const PlayView& view, uint32_t nWord)
	{
		if (view.bHeld || view.bMsg || view.bMenu || view.bItems) return;
		nX_ += (nWord & CTLBIT_RIGHT ? 1 : 0) - (nWord & CTLBIT_LEFT ? 1 : 0);
		nY_ += (nWord & CTLBIT_DOWN ? 1 : 0) - (nWord & CTLBIT_UP ? 1 : 0);
	}

private:
	int32_t nX_ = 40, nY_ = 40;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzSetUp();
	CRunPlan plan;
	std::string error;
	if (!plan.LoadText(FuzzBytes(pData, nSize), "plan.txt", error)) {
		FUZZ_CHECK(error.compare(0, 9, "plan.txt:") == 0);
		return 0;
	}
	CPlanWorld world;
	std::vector<uint32_t> words;
	long nFrame = 1;
	for (; nFrame <= PLAY_FRAMES_MAX; ++nFrame) {
		const PlayView view = world.View(nFrame);
		uint32_t nWord = 0;
		if (!plan.NextWord(nFrame, view, &nWord)) break;
		FUZZ_CHECK((nWord & ~CTLBIT_ALL) == 0);
		words.push_back(nWord);
		world.Step(view, nWord);
	}
	if (nFrame <= PLAY_FRAMES_MAX) {
		uint32_t nWord = 0;
		FUZZ_CHECK(!plan.NextWord(nFrame, world.View(nFrame), &nWord));
	}
	FUZZ_CHECK(plan.Failed() == (plan.Error().compare(0, 9, "plan.txt:") == 0));
	const std::string input = plan.InputText();
	CReplayTape tape;
	std::string tapeError;
	FUZZ_CHECK(tape.LoadText(input.data(), input.size(), tapeError));
	FUZZ_CHECK(tape.GetCount() == words.size());
	FUZZ_CHECK(std::equal(words.begin(), words.end(), tape.GetWords()));
	return 0;
}
