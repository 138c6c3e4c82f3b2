#pragma once

#include <cstddef>
#include <cstdint>

#include "system/script/scriptcore/scrcom.h"

// The hero's processes under P_AREA: P_PLAYER holds the hero's own tasks,
// sprites and hit areas and answers "@PLAYER"; P_PLAYER2 holds its drawing
// tasks, which go on while an event pauses P_PLAYER.

// "@PLAYER" "POS" x y [VEC_x] [BIT(...)] places the hero; "SENDMSG" n sends it a request.
class CPlayerCmd : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm* pPrm) override;
	// 1, or 0 for a word 1 other than "POS" and "SENDMSG".
	int Exec(CExecCmdPrm* pPrm) override;
};

// What a "POS" line gives CPlayer::Create: a position as ScrPosition reads
// it, the facing 0 (down) without a direction word, the options 0 without a
// bit list.
struct PlayerPosArgs {
	float x;
	float y;
	int32_t nDir;
	int32_t nOption;
};
PlayerPosArgs ParsePlayerPos(const CmdDat& cmd);

// Word 1 of "@PLAYER" form n, none past the last.
const char* PlayerCommandWord(size_t n);

// Requests P_PLAYER, then P_PLAYER2, under the current process (P_AREA).
void StartPlayerProcess();
// P_PLAYER's command finder: "@PLAYER", otherwise null.
CSectionCmd* PlayerFindCmd(CmdDat* pCmd);
