#pragma once

#include <cstdint>

#include "system/processref.h"

#include "system/script/scriptcore/scrcom.h"

class CProcess;

// "@XXXX": hands a line or an operand word to whichever process answers for it.
// The command face runs the handler with its owner process current; the
// operand face gives the caller the process's own operand.
class CScrTransmit : public CScrCom, public CScrFlag {
public:
	CScrTransmit();

	int IsMatch(CExecCmdPrm* pPrm) override;
	int Execute(CExecCmdPrm* pPrm) override;
	// A handler whose process has died since its line was taken waits no more.
	int IsWait() override;

	CSectionVar* Find(const char* pName) override;
	uint8_t Get() override;
	void Set(uint8_t nValue) override;

private:
	// 0 without a handler or when its owner has died.
	template <class Call>
	int CallInOwner(Call call);

	ProcessRef cOwner_;
	CSectionCmd* pInnerCmd_;
	CSectionVar* pInnerFlag_;
};

extern CScrTransmit g_AsyncTransmit;
extern CScrTransmit g_SyncTransmit;
