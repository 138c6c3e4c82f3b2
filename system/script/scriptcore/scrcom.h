#pragma once

#include <cstdint>

#include "system/script/scriptcore/cmddat.h"

class CScriptCore;
class CScrFlag;

// What every command receives: the line, the engine's core and operand chain.
struct CExecCmdPrm {
	::CmdDat CmdDat;
	CScriptCore* pScriptCore;   // moved by jump commands
	CScrFlag* pScrFlag;         // head of the operand chain
	int32_t nUser;              // the run's user value
	int32_t bEnd;               // set by a command: the script ends after this line
};

// An operand: a byte value reached by name.
class CSectionVar {
public:
	virtual CSectionVar* Find(const char* pName) = 0;
	virtual uint8_t Get() = 0;
	virtual void Set(uint8_t nValue) = 0;

protected:
	~CSectionVar() = default;
};

// A command handler.
class CSectionCmd {
public:
	virtual CSectionCmd* Match(CExecCmdPrm* pPrm) = 0;
	virtual int Exec(CExecCmdPrm* pPrm) = 0;
	virtual int Wait() { return 0; }

protected:
	~CSectionCmd() = default;
};

// A member of an engine's command chain.
class CScrCom {
public:
	CScrCom();
	virtual ~CScrCom();
	virtual int IsMatch(CExecCmdPrm* pPrm);
	virtual int Execute(CExecCmdPrm* pPrm) = 0;
	virtual int IsWait();

	void SetName(const char* pName);
	bool IsRegistered() const { return pNext_ != nullptr; }
	void Append(CScrCom* pCom);
	// Runs the line by the first command from here that takes it; its result, or 0.
	int Dispatch(CExecCmdPrm* pPrm);

private:
	CScrCom* pNext_;
	const char* pName_;
};

// A member of an engine's operand chain.
class CScrFlag : public CSectionVar {
public:
	CScrFlag();
	virtual ~CScrFlag();

	bool IsRegistered() const { return pNext_ != nullptr; }
	void Append(CScrFlag* pFlag);
	// The operand answered first from here, or null.
	CSectionVar* FindInChain(const char* pName);

private:
	CScrFlag* pNext_;
};

// The line of the innermost dispatch under way, or null.
const CExecCmdPrm* ScrDispatchingPrm();
