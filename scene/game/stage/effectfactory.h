#pragma once

#include <span>

#include "scene/game/stage/factoryline.h"
#include "system/script/scriptcore/scrcom.h"

class CProcess;
struct TCB;

// P_EFFECT under P_AREA holds the visual effects and the map-cell objects that
// "@EFFECT" lines place, and every effect game code spawns later: effect
// creators make it current while they work, so effects keep running during events.

// "@EFFECT" KEYWORD operands: the keyword's creator makes the object from the
// operands; "SENDMSG" name BIT(...) VEC_x ["NOERROR"] messages a tagged object.
// With "NOERROR" in word 5 a line of no keyword, or to a missing tag, does nothing.
class CEffectCmd : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm* pPrm) override;
	// 1 when an object was made or messaged, 0 for a syntax error.
	int Exec(CExecCmdPrm* pPrm) override;
};

// The keywords of "@EFFECT" lines.
std::span<const FactoryRow> EffectFactoryRows();

// Forgets the effect process and requests P_EFFECT under the current process (P_AREA).
void StartEffectProcess();
// P_EFFECT's command finder: "@EFFECT", otherwise null.
CSectionCmd* EffectFindCmd(CmdDat* pCmd);
// P_EFFECT once its first step has run, else null; null again once it has ended.
CProcess* GetEffectProcess();

// P_EFFECT's entry step: it remembers the process and ends itself.
void EffectStartProc(TCB* pTcb);
