// A stage script of any bytes as the first stage of a game: the game scene
// builds its area on it and runs a few hundred frames, while objects ask for
// the script's labels as events and as warp labels now and then, and the
// hero's events of an item-get pose and of its death come at fixed frames.
// An event may never stay set while the game scene waits for it and no
// script runs. Every fourth frame is drawn: drawing the same scene again
// reaches no new code, and drawing is most of a frame's time.

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/harness/fuzzlabels.h"
#include "fuzz/harness/fuzzkernel.h"
#include "fuzz/harness/fuzztarget.h"
#include "scene/game/stage/area.h"
#include "scene/game/stage/gameevent.h"
#include "scene/game/stage/gamescene.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/script/asyncscript.h"
#include "system/util/textcopy.h"
#include "tests/fixtures/scratchdir.h"

namespace {

constexpr int STAGE_FRAMES = 300;
constexpr int ASK_EVERY = 60;     // frames between two labels asked for by "objects"
constexpr int STUCK_FRAMES = 5;   // an event waited for with no script running
constexpr int DRAW_EVERY = 4;
constexpr size_t STAGE_LABELS_MAX = 8;

// The hero's broadcasts, as the hero sends them: a pose, later its death.
struct HeroEvent {
	int nFrame;
	int nEvent;
};
constexpr HeroEvent HERO_EVENTS[] = {{130, GAME_EVENT_ITEM_POSE}, {170, GAME_EVENT_ITEM_POSE_END},
	{250, GAME_EVENT_PLAYER_DYING}, {280, GAME_EVENT_PLAYER_DEAD}};

const CProcessHooks GAME_HOOKS = {nullptr, nullptr, &GameReceiveMsg};
TCB* gGameTask;

void StartGameTask(TCB* pTcb)
{
	gGameTask = pTcb;
	GameStartProc(pTcb);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzSetUp();
	CScratchDir dir("vernoa_fuzz");
	std::filesystem::create_directories("data/script");
	const std::string text = FuzzBytes(pData, nSize);
	dir.Write("data/script/stage.txt", text);
	const std::vector<std::string> labels = FuzzFindLabels(text.c_str(), STAGE_LABELS_MAX, AREA_LABEL_SZ - 1);
	FuzzStartKernel();
	gGameTask = nullptr;
	CopyText(gGAMEDATA.StageFile, sizeof(gGAMEDATA.StageFile), "stage.txt");
	CopyText(gGAMEDATA.StageLabel, sizeof(gGAMEDATA.StageLabel), labels.empty() ? "*START" : labels.back().c_str());
	GetGameScene(0);
	StartProcess("P_GAME", P_GAME_SIZE, &GAME_HOOKS, &StartGameTask, 3, nullptr, 0);
	int nWaited = 0;
	for (int nFrame = 1; nFrame <= STAGE_FRAMES; ++nFrame) {
		if (!labels.empty() && nFrame % ASK_EVERY == 0) {
			const std::string& label = labels[(size_t)(nFrame / ASK_EVERY) % labels.size()];
			if (nFrame % (2 * ASK_EVERY) == 0)
				StartEvent(label.c_str());
			else
				RunEventScript(label.c_str());
		}
		for (const HeroEvent& e : HERO_EVENTS)
			if (e.nFrame == nFrame) BroadcastEvent(nullptr, e.nEvent, nullptr);
		GosUpdate();
		if (nFrame % DRAW_EVERY == 0) GosDraw();
		// The scene is over: the scene manager would end P_GAME with its area.
		if (!gGameTask || gGameTask->pFunc == &GameIdleProc) break;
		const bool bWaiting = gGameTask->pFunc == &GameEventProc && IsEvent() && !g_AsyncScript.IsRunning();
		nWaited = bWaiting ? nWaited + 1 : 0;
		FUZZ_CHECK(nWaited <= STUCK_FRAMES);
	}
	KillProcess("P_GAME", 0);
	GosUpdate();
	GosTerm();
	return 0;
}
