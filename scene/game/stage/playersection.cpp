/*
 * Answers "@PLAYER" script lines and requests the hero's two processes. PlayerFindCmd recognises
 * the line and gives the shared gPlayerCmd, whose Exec runs the PLAYER_ROWS entry matching word 1.
 * Both processes are started with the pool's EndTaskProc as their entry step, so neither gets a
 * step of its own here.
 */
#include "scene/game/stage/playersection.h"

#include <cstdlib>

#include "scene/game/hero/player.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/script/scriptcore/scrparse.h"
#include "system/script/scriptcore/scrword.h"

namespace {

constexpr int PLAYER_PROCESS_LEVEL = 3;

bool IsPlayerLine(const CmdDat& cmd)
{
	return ScrIsWord(cmd.szToken0, "@PLAYER");
}

CPlayerCmd gPlayerCmd;
const CProcessHooks PLAYER_HOOKS = {&PlayerFindCmd, nullptr, nullptr};

void StartPlayerChild(const char* pName, const ProcessSize& size, const CProcessHooks* pHooks)
{
	StartProcess(pName, size, pHooks, &CTaskPool::EndTaskProc, PLAYER_PROCESS_LEVEL, nullptr, 0);
}

// A "@PLAYER" form: word 1 and what the line does.
struct PlayerRow {
	const char* pWord;
	void (*pRun)(const CmdDat& cmd);
};

// Adding a row is enough to add a form: Exec and PlayerCommandWord both read this table.
const PlayerRow PLAYER_ROWS[] = {
	{"POS",
		[](const CmdDat& cmd) {
			const PlayerPosArgs args = ParsePlayerPos(cmd);
			CPlayer::Create(args.x, args.y, args.nDir, args.nOption);
		}},
	{"SENDMSG",
		[](const CmdDat& cmd) {
			// The one number of the line fills all three arguments of SendMsg.
			const int32_t n = ScrReadInt(cmd.Token(2));
			CPlayer::SendMsg(n, n, n);
		}},
};

}  // namespace

CSectionCmd* CPlayerCmd::Match(CExecCmdPrm* pPrm)
{
	return IsPlayerLine(pPrm->CmdDat) ? this : nullptr;
}

int CPlayerCmd::Exec(CExecCmdPrm* pPrm)
{
	const CmdDat& cmd = pPrm->CmdDat;
	for (const PlayerRow& row : PLAYER_ROWS) {
		if (!ScrIsWord(cmd.szToken1, row.pWord)) continue;
		row.pRun(cmd);
		// pRun returns nothing, so 1 means that the word was known, not that the request
		// succeeded.
		return 1;
	}
	return 0;
}

const char* PlayerCommandWord(size_t n)
{
	return ScrRowWord(PLAYER_ROWS, n);
}

PlayerPosArgs ParsePlayerPos(const CmdDat& cmd)
{
	// atof gives 0 for text that isn't a number. The facing and options start at 0 before their
	// parsers run.
	PlayerPosArgs args{ScrPosition((float)std::atof(cmd.Token(2))), ScrPosition((float)std::atof(cmd.Token(3))), 0, 0};
	ScrParseVec(&args.nDir, cmd.Token(4));
	ScrParseBit(&args.nOption, cmd.Token(5));
	return args;
}

void StartPlayerProcess()
{
	StartPlayerChild("P_PLAYER", P_PLAYER_SIZE, &PLAYER_HOOKS);
	// Gets no hooks, which leaves "@PLAYER" to P_PLAYER.
	StartPlayerChild("P_PLAYER2", P_PLAYER2_SIZE, nullptr);
}

CSectionCmd* PlayerFindCmd(CmdDat* pCmd)
{
	return IsPlayerLine(*pCmd) ? &gPlayerCmd : nullptr;
}
