#pragma once

#include "system/process.h"
#include "system/script/scriptcore/scrcom.h"
#include "system/script/scriptcore/scrword.h"

// "@GOS": loads and plays music and sounds, loads texture and mesh banks and
// maps keys and joystick buttons to controls. It never waits.
class CGosCmd : public CSectionCmd {
public:
	// Answers a section word whose first three characters are "@GO".
	CSectionCmd* Match(CExecCmdPrm* pPrm) override;
	// 1 when the line was carried out, 0 for words it does not know.
	int Exec(CExecCmdPrm* pPrm) override;
};

// "@P_PAUSE" and "@P_RESUME" pause and resume a process by name. It never waits.
class CProcessCmd : public CSectionCmd {
public:
	// Answers a section word whose first three characters are "@P_".
	CSectionCmd* Match(CExecCmdPrm* pPrm) override;
	// 1 when the line was carried out, 0 for another "@P_" word.
	int Exec(CExecCmdPrm* pPrm) override;
};

// Words 1 and 2 of "@GOS" form n; none past the last.
ScrFormWords GosFormWords(size_t n);
// The section word of process command n ("@P_PAUSE" ..), none past the last.
const char* ProcessCommandWord(size_t n);

// GLOBAL's command finder: the "@GOS" command, else the process command, else null.
CSectionCmd* GosFindCmd(CmdDat* pCmd);

// GLOBAL's hooks: the command finder only.
extern const CProcessHooks GLOBAL_HOOKS;
