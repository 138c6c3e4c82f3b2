#pragma once

#include <cstddef>

#include "system/script/scriptcore/scrcom.h"

// "@MAP": loads the map, switches the overlay, shakes the screen, starts the
// screen filters, changes chips and attributes, sets the local view and the
// camera. It never waits.
class CMapCmd : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm* pPrm) override;
	// 1, or 0 for a word 1 that is no keyword.
	int Exec(CExecCmdPrm* pPrm) override;
};

// The keyword of "@MAP" form n, none past the last.
const char* MapCommandWord(size_t n);

// P_MAP's command finder: "@MAP", otherwise null.
CSectionCmd* MapFindCmd(CmdDat* pCmd);
