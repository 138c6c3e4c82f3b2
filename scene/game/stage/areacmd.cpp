/*
 * Turns the area's script words and operands into calls and values. A command line is matched to
 * one of three shared handlers, whose Exec calls the area, transition or script functions; an
 * operand name is matched by prefix to an object that is then read or set. The flag, RND and NPC_
 * objects remember the last number or tag looked up, so each must be used before the next lookup
 * of its kind. Local and stage values are held apart, as they are cleared at different times.
 */
#include "scene/game/stage/areacmd.h"

#include "scene/game/stage/area.h"
#include "scene/game/stage/gameevent.h"
#include "scene/game/map/hitarea.h"
#include "scene/transition.h"
#include "system/process.h"
#include "system/random.h"
#include "system/script/scriptcore/operandline.h"
#include "system/script/scriptcore/scrword.h"
#include "system/spellcasting/spellcastingsystem.h"

namespace {
constexpr int AREA_NUMBER_DIGITS = 2;  // nn of LFLGnn, LVARnn and the section words
constexpr int RND_DIGITS = 3;
constexpr int SECTION_PREFIX_LEN = 5;  // "@LFLG", "@SFLG", "@LVAR", "@SVAR"
constexpr int OPERAND_PREFIX_LEN = 4;  // "LFLG", "SFLG", "LVAR", "SVAR", "NPC_"
constexpr int RND_PREFIX_LEN = 3;

CAreaCmd gAreaCmd;
CAreaFlagCmd gAreaFlagCmd;
CAreaVarCmd gAreaVarCmd;
CLflgVar gLflgVar;
CSflgVar gSflgVar;
CLvarVar gLvarVar[AREA_VAR_NUM];
CSvarVar gSvarVar[AREA_VAR_NUM];
CRndVar gRndVar;
CNpcVar gNpcVar;

// The number in the first nDigits characters, read as atoi reads them: a sign
// counts, so "-1" is -1 and never reaches a shift or an index.
int32_t ReadNumber(const char* p, int nDigits)
{
	// One element more than the longest number, all zero, so the text stays terminated; nDigits
	// must not exceed RND_DIGITS.
	char text[RND_DIGITS + 1] = {};
	// Stops at the end of a short name and ignores surplus digits: "LFLG123" read with two digits
	// gives 12.
	for (int i = 0; i < nDigits && p[i]; ++i) text[i] = p[i];
	return ScrReadInt(text);
}

bool IsFlagNo(int32_t n)
{
	return n >= 0 && n < AREA_FLAG_NUM;
}

bool IsAreaWord(const char* pWord)
{
	return ScrIsWord(pWord, "@AREA") || ScrIsWord(pWord, "@STAGE") || ScrIsWord(pWord, "@SAVEPOINT") ||
		ScrIsWord(pWord, "@EVENT") || ScrIsWord(pWord, "@ENDEVENT");
}

bool IsFlagWord(const char* pWord)
{
	return ScrHasPrefix(pWord, "@LFLG") || ScrHasPrefix(pWord, "@SFLG");
}

// The handler with the flag number nn of "@LFLGnn" or "@SFLGnn", or null.
CSectionCmd* MatchFlagWord(CAreaFlagCmd* pCmd, const char* pWord)
{
	if (!IsFlagWord(pWord)) return nullptr;
	// Stored without a range check, so a bad number still claims the line and it is Exec that
	// refuses it.
	pCmd->nFlagNo = ReadNumber(pWord + SECTION_PREFIX_LEN, AREA_NUMBER_DIGITS);
	return pCmd;
}

bool IsVarWord(const char* pWord)
{
	return ScrHasPrefix(pWord, "@LVAR") || ScrHasPrefix(pWord, "@SVAR");
}

// The flag object with its number, or null when nn is out of range.
CSectionVar* FindFlag(CLflgVar* pVar, const char* pName)
{
	const int32_t n = ReadNumber(pName + OPERAND_PREFIX_LEN, AREA_NUMBER_DIGITS);
	// Leaves before the number is stored, so a failed lookup keeps the object on its earlier flag.
	if (!IsFlagNo(n)) return nullptr;
	pVar->nFlagNo = n;
	return pVar;
}

// The variable with its number, or null when nn is out of range.
template <class TVar>
CSectionVar* FindVar(TVar (&vars)[AREA_VAR_NUM], const char* pName)
{
	const int32_t n = ReadNumber(pName + OPERAND_PREFIX_LEN, AREA_NUMBER_DIGITS);
	return n >= 0 && n < AREA_VAR_NUM ? &vars[n] : nullptr;
}

// A flag word and its variables, all cleared.
template <class TVar>
void ClearFlagSet(CLflgVar* pFlags, TVar (&vars)[AREA_VAR_NUM])
{
	pFlags->nFlagNo = 0;
	pFlags->nFlags = 0;
	for (TVar& v : vars) v.nValue = 0;
}

// "@AREA" MOZAIC and FADE, each IN or OUT.
struct TransitionRow {
	const char* pWord1;
	const char* pWord2;
	void (*pStart)();
};
// Both words of a row must match. The table also supplies AreaTransitionWords, so a new row
// reaches both users.
const TransitionRow TRANSITION_ROWS[] = {
	{"MOZAIC", "IN", &StartMozaicIn},
	{"MOZAIC", "OUT", &StartMozaicOut},
	{"FADE", "IN", &StartFadeIn},
	{"FADE", "OUT", &StartFadeOut},
};

// "@AREA" with word 1.
int ExecArea(CExecCmdPrm* pPrm)
{
	CmdDat& cmd = pPrm->CmdDat;
	if (ScrIsWord(cmd.szToken1, "EXIT")) {
		// The event gets the address of this local, which is valid only until the branch returns.
		int32_t nCode = ScrReadInt(cmd.szToken2);
		BroadcastEvent(nullptr, GAME_EVENT_GAME_END, &nCode);
		pPrm->bEnd = 1;
		return 1;
	}
	if (ScrIsWord(cmd.szToken1, "CHNG")) {
		RequestAreaChange(cmd.szToken2);
		pPrm->bEnd = 1;
		return 1;
	}
	// A transition leaves bEnd as it was, unlike EXIT and CHNG. A known first word with another
	// second word matches no row and ends in 0.
	for (const TransitionRow& t : TRANSITION_ROWS) {
		if (!ScrIsWord(cmd.szToken1, t.pWord1) || !ScrIsWord(cmd.szToken2, t.pWord2)) continue;
		t.pStart();
		return 1;
	}
	return 0;
}
}

CSectionCmd* CAreaCmd::Match(CExecCmdPrm* pPrm)
{
	return IsAreaWord(pPrm->CmdDat.szToken0) ? this : nullptr;
}

// Match does not record which word it found, so the word is tested again here. The result is 0
// only when no form fits; @SAVEPOINT is the one word of its own that leaves bEnd alone.
int CAreaCmd::Exec(CExecCmdPrm* pPrm)
{
	CmdDat& cmd = pPrm->CmdDat;
	if (ScrIsWord(cmd.szToken0, "@STAGE")) {
		RequestStageChange(cmd.szToken1, cmd.szToken2);
		pPrm->bEnd = 1;
		return 1;
	}
	if (ScrIsWord(cmd.szToken0, "@SAVEPOINT")) {
		SetSavePoint(cmd.szToken1, cmd.szToken2);
		return 1;
	}
	if (ScrIsWord(cmd.szToken0, "@EVENT")) {
		StartEvent(cmd.szToken1);
		pPrm->bEnd = 1;
		return 1;
	}
	if (ScrIsWord(cmd.szToken0, "@ENDEVENT")) {
		EndEvent();
		pPrm->bEnd = 1;
		return 1;
	}
	return ScrIsWord(cmd.szToken0, "@AREA") ? ExecArea(pPrm) : 0;
}

CSectionCmd* CAreaFlagCmd::Match(CExecCmdPrm* pPrm)
{
	return MatchFlagWord(this, pPrm->CmdDat.szToken0);
}

int CAreaFlagCmd::Exec(CExecCmdPrm* pPrm)
{
	// "@LFLG-1" was matched with number -1, so it gives 0 here and its line is not executed.
	return IsFlagNo(nFlagNo) ? ScrExecFlagLine(pPrm) : 0;
}

// Keeps no number, unlike the flag handler, so one object serves local and stage variables alike.
CSectionCmd* CAreaVarCmd::Match(CExecCmdPrm* pPrm)
{
	return IsVarWord(pPrm->CmdDat.szToken0) ? this : nullptr;
}

int CAreaVarCmd::Exec(CExecCmdPrm* pPrm)
{
	return ScrExecAssignLine(pPrm);
}

CSectionVar* CLflgVar::Find(const char* pName)
{
	return FindFlag(this, pName);
}

uint8_t CLflgVar::Get()
{
	// The shift binds before the mask: with nFlags 4 and nFlagNo 2, 4 >> 2 is 1 and the flag reads
	// as set.
	return IsFlagNo(nFlagNo) && (nFlags >> nFlagNo & 1u);
}

void CLflgVar::Set(uint8_t nValue)
{
	// Keeps a bad number away from the shifts below; the flags stay unchanged.
	if (!IsFlagNo(nFlagNo)) return;
	if (nValue)
		nFlags |= 1u << nFlagNo;
	else
		nFlags &= ~(1u << nFlagNo);
}

// One element cannot pick among its neighbours, so names are resolved by FindVar over the whole
// array instead.
CSectionVar* CLvarVar::Find(const char*)
{
	return nullptr;
}

uint8_t CLvarVar::Get()
{
	return nValue;
}

void CLvarVar::Set(uint8_t nNew)
{
	nValue = nNew;
}

CSectionVar* CRndVar::Find(const char* pName)
{
	nBound = ReadNumber(pName + RND_PREFIX_LEN, RND_DIGITS);
	return this;
}

uint8_t CRndVar::Get()
{
	// The bound is cut to eight bits: RND100 passes 100, while RND300 passes 300 - 256 = 44.
	return GetRandomN((uint8_t)nBound);
}

void CRndVar::Set(uint8_t) {}

// Succeeds even when no tag has the name, so a script reads 0 for an absent one instead of failing
// the lookup. "NPC_A" searches for "A".
CSectionVar* CNpcVar::Find(const char* pName)
{
	pTag = FindTagByName(pName + OPERAND_PREFIX_LEN);
	return this;
}

uint8_t CNpcVar::Get()
{
	// The pointer is only compared, not followed, and tells what was found at the time of Find.
	return pTag != nullptr;
}

void CNpcVar::Set(uint8_t) {}

namespace {
// An operand's prefix and the variable it finds for the name.
struct OperandRow {
	const char* pWord;
	CSectionVar* (*pFind)(const char* pName);
};
// No prefix here begins another, so the order of rows does not affect which one matches.
const OperandRow OPERAND_ROWS[] = {
	{"LFLG", [](const char* p) { return gLflgVar.Find(p); }},
	{"LVAR", [](const char* p) { return FindVar(gLvarVar, p); }},
	{"SFLG", [](const char* p) { return gSflgVar.Find(p); }},
	{"SVAR", [](const char* p) { return FindVar(gSvarVar, p); }},
	{"RND", [](const char* p) { return gRndVar.Find(p); }},
	{"NPC_", [](const char* p) { return gNpcVar.Find(p); }},
};
}  // namespace

// A flag word writes its number into the shared handler even on this lookup, so run the result
// before looking up another flag word.
CSectionCmd* AreaFindCmd(CmdDat* pCmd)
{
	const char* pWord = pCmd->szToken0;
	if (IsAreaWord(pWord)) return &gAreaCmd;
	if (CSectionCmd* pFlagCmd = MatchFlagWord(&gAreaFlagCmd, pWord)) return pFlagCmd;
	return IsVarWord(pWord) ? &gAreaVarCmd : nullptr;
}

// Null means either an unknown prefix or a flag or variable number out of range; the first
// matching prefix decides and no later row is tried.
CSectionVar* AreaFindVar(const char* pName)
{
	for (const OperandRow& row : OPERAND_ROWS)
		if (ScrHasPrefix(pName, row.pWord)) return row.pFind(pName);
	return nullptr;
}

ScrFormWords AreaTransitionWords(size_t n)
{
	return ScrRowForm(TRANSITION_ROWS, n);
}

const char* AreaOperandPrefix(size_t n)
{
	return ScrRowWord(OPERAND_ROWS, n);
}

// The event number becomes the spell number, cast on the given field through the area's one spell
// system.
void AreaReceiveMsg(CSpellField* pField, int nEvent, void* pData)
{
	GetAreaSpellSystem()->Cast(pField, (uint32_t)nEvent, pData);
}

// Called by ResetAreaState on every way of entering an area, so local values do not outlive a
// restart.
void ClearLocalFlags()
{
	ClearFlagSet(&gLflgVar, gLvarVar);
}

// Called for a new game and on a stage change, so stage values survive an area restart within the
// stage.
void ClearStageFlags()
{
	ClearFlagSet(&gSflgVar, gSvarVar);
}
