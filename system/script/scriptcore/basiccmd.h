#pragma once

#include "system/script/scriptcore/scrcom.h"

// "@XXX": the basic commands every engine tries first.
class CScrComBasic : public CScrCom {
public:
	CScrComBasic();
	int IsMatch(CExecCmdPrm* pPrm) override;
	int Execute(CExecCmdPrm* pPrm) override;
	int IsWait() override;

private:
	CSectionCmd* pInnerCmd_;   // the basic command that took the current line
};
