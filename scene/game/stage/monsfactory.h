#pragma once

#include <span>

#include "scene/game/stage/factoryline.h"
#include "system/script/scriptcore/scrcom.h"

struct TCB;

// P_MONS under P_AREA holds the enemies, hazards, items, people and scripted
// objects that "@MONS" lines place: the handler parses the line's words by
// its keyword and calls the object's creator with P_MONS current.

// The bank of the 3D enemies' meshes: P_MONS makes them, empty, in its own pool.
constexpr int MONS_MESH_BANK = 7;

// "@MONS" KEYWORD operands: the keyword's creator makes the object from the
// operands; "SENDMSG" name BIT(...) messages a tagged object.
class CMonsCmd : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm* pPrm) override;
	// 1 when an object was made or messaged, 0 for a syntax error.
	int Exec(CExecCmdPrm* pPrm) override;
};

// The keywords of "@MONS" lines.
std::span<const FactoryRow> MonsFactoryRows();

// Requests P_MONS under the current process (P_AREA).
void StartMonsProcess();
// P_MONS's command finder: "@MONS", otherwise null.
CSectionCmd* MonsFindCmd(CmdDat* pCmd);

// P_MONS's entry step (ten empty meshes in MONS_MESH_BANK) and the idle step it stays in.
void MonsStartProc(TCB* pTcb);
void MonsIdleProc(TCB* pTcb);
