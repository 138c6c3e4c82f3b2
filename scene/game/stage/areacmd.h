#pragma once

#include <cstddef>
#include <cstdint>

#include "system/script/scriptcore/scrcom.h"
#include "system/script/scriptcore/scrword.h"

class CSpellField;
struct CHitTag;

// P_AREA's script words: "@AREA", "@STAGE", "@SAVEPOINT", "@EVENT",
// "@ENDEVENT", @LFLGnn, @SFLGnn, @LVARnn and @SVARnn, and the operands LFLGnn,
// LVARnn, SFLGnn, SVARnn, RNDnnn and NPC_name. Local flags and variables live
// for one build of P_AREA; stage ones until a new game or a stage change.

constexpr int AREA_FLAG_NUM = 32;  // flags of one flag word
constexpr int AREA_VAR_NUM = 16;   // byte variables of one set

// "@AREA" (EXIT, CHNG, MOZAIC, FADE), "@STAGE", "@SAVEPOINT", "@EVENT", "@ENDEVENT".
class CAreaCmd : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm* pPrm) override;
	// 1 when carried out, 0 for a syntax error; some lines also end the script.
	int Exec(CExecCmdPrm* pPrm) override;
};

// @LFLGnn and @SFLGnn with "ON", "OFF" or "INVERSE".
class CAreaFlagCmd : public CSectionCmd {
public:
	// Also keeps nn, the two characters after "@LFLG" or "@SFLG".
	CSectionCmd* Match(CExecCmdPrm* pPrm) override;
	int Exec(CExecCmdPrm* pPrm) override;

	int32_t nFlagNo;
};

// @LVARnn and @SVARnn "=" operand.
class CAreaVarCmd : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm* pPrm) override;
	int Exec(CExecCmdPrm* pPrm) override;
};

// LFLGnn: one object for the 32 local flags; each Find sets the flag the next Get or Set uses.
class CLflgVar : public CSectionVar {
public:
	CSectionVar* Find(const char* pName) override;
	uint8_t Get() override;
	void Set(uint8_t nValue) override;

	int32_t nFlagNo;
	uint32_t nFlags;  // bit n is flag n
};

// SFLGnn: the same for the 32 stage flags.
class CSflgVar : public CLflgVar {};

// LVARnn: one object per local variable, picked by the area's operand finder.
class CLvarVar : public CSectionVar {
public:
	// Answers nothing itself.
	CSectionVar* Find(const char* pName) override;
	uint8_t Get() override;
	void Set(uint8_t nValue) override;

	uint8_t nValue;
};

// SVARnn: the same for the 16 stage variables.
class CSvarVar : public CLvarVar {};

// RNDnnn: a random number below the bound (modulo 256) of the name found last; cannot be set.
class CRndVar : public CSectionVar {
public:
	CSectionVar* Find(const char* pName) override;
	uint8_t Get() override;
	void Set(uint8_t nValue) override;

	int32_t nBound;
};

// NPC_name: 1 while a tagged object of that name exists, else 0; cannot be set.
class CNpcVar : public CSectionVar {
public:
	CSectionVar* Find(const char* pName) override;
	uint8_t Get() override;
	void Set(uint8_t nValue) override;

	CHitTag* pTag;  // found by the last Find, or null
};

// P_AREA's hooks.
CSectionCmd* AreaFindCmd(CmdDat* pCmd);
CSectionVar* AreaFindVar(const char* pName);
// Casts the event as the spell of the same number on the area's spell system.
void AreaReceiveMsg(CSpellField* pField, int nEvent, void* pData);

// Words 1 and 2 of "@AREA" transition n (MOZAIC IN ..); none past the last.
ScrFormWords AreaTransitionWords(size_t n);
// The prefix of operand n ("LFLG" ..), none past the last.
const char* AreaOperandPrefix(size_t n);

// The local flag word and variables; the stage ones.
void ClearLocalFlags();
void ClearStageFlags();
