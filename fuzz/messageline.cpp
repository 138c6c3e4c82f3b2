// Message, menu and player lines: every line of the input is offered as the
// words after "@MSG", "@MENU" and "@PLAYER" while P_MSG and P_PLAYER live,
// each on the synchronous engine as a stage's "*enter" runs it; then frames
// run with A, B and C pressed in turn, so the window types, turns its pages
// and closes, and the menu decides.

#include <cstring>
#include <string>
#include <vector>

#include "fuzz/harness/fuzzkernel.h"
#include "fuzz/harness/fuzztarget.h"
#include "fuzz/harness/sectionlines.h"
#include "scene/game/ui/msgwin.h"
#include "scene/game/stage/playersection.h"
#include "system/control/controlid.h"
#include "system/control/ctldevreplay.h"
#include "system/control/inputmap.h"
#include "system/control/replaytape.h"
#include "system/font/sjis.h"
#include "system/gos.h"

namespace {

constexpr size_t LINES_MAX = 64;
constexpr int KEY_ROUNDS = 20;  // of 20 frames each
const char* const SECTIONS[] = {"@MSG", "@MENU", "@PLAYER"};

// Every queued line is whole characters that fit an entry; the queue keeps them.
void CheckQueue()
{
	std::vector<std::string> lines;
	while (const char* p = MsgWinTake()) {
		const size_t nLen = std::strlen(p);
		FUZZ_CHECK(nLen < MSGWIN_TEXT_SZ);
		FUZZ_CHECK(SjisFitLength(p, nLen, MSGWIN_TEXT_SZ - 1) == nLen);
		lines.emplace_back(p);
	}
	FUZZ_CHECK(lines.size() < MSGWIN_QUEUE_MAX);
	for (const std::string& line : lines) MsgWinPut(line.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzSetUp();
	FuzzStartKernel();
	StartMsgProcess();
	StartPlayerProcess();
	GosUpdate();
	RunSectionLines(FuzzBytes(pData, nSize), LINES_MAX, SECTIONS);
	CheckQueue();

	CReplayTape tape;
	for (int i = 0; i < KEY_ROUNDS; ++i)
		for (uint32_t nKey : {CTLBIT_A, CTLBIT_DOWN, CTLBIT_C, CTLBIT_B, CTLBIT_UP}) {
			tape.AddRun(3, 0);
			tape.AddRun(1, nKey);
		}
	CCtlDevReplay replay;
	gInputMap.AddFrontDevice(&replay);
	tape.Attach(replay);
	replay.StartPlay();
	for (uint32_t i = 0; i < tape.GetCount(); ++i) GosUpdate();
	gInputMap.RemoveDevice(&replay);
	GosTerm();
	return 0;
}
