/*
 * Runs the start-up script once in a short-lived task and answers the script words and operands
 * that read or change the game data. AppFindCmd and AppFindVar hand out static objects, so nothing
 * is allocated per lookup. An indexed operand stores the number it parsed in Find, and Get and Set
 * then act on that number, so a successful Find has to come right before them. "@DIM" lines fill a
 * table of aliases that later operand lookups search.
 */
#include "app/p_app.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "app/app.h"
#include "scene/game/stage/gameevent.h"
#include "scene/option.h"
#include "system/gamedata/gamedata.h"
#include "system/gamedata/savefile.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/script/scriptcore/operandline.h"
#include "system/script/scriptcore/scrword.h"
#include "system/script/scriptcore/scrtext.h"
#include "system/script/syncscript.h"
#include "system/util/textcopy.h"

namespace {

constexpr int APP_LEVEL = 4;
// The "&" counts as one of these, so names that differ only after 25 characters are the same
// alias.
constexpr int APP_DIM_NAME_LEN = APP_DIM_NAME_SZ - 1;  // significant characters of an alias
constexpr int FLAG_DIGITS = 3;
constexpr int ITEM_DIGITS = 2;
constexpr int ITEM_BITS = 32;

// Filled from the front and cleared only as a whole, so no used entry follows a free one.
AppFlagAlias gAppDim[APP_DIM_MAX];
CAppCmd gAppCmd;
CAppFlagCmd gAppFlagCmd;
CAppDimCmd gAppDimCmd;
CAppVarAlias gAppVarAlias;
CAppVarGflg gAppVarGflg;
CAppVarItem gAppVarItem;
CAppVarKey gAppVarKey;
CAppVarDoor gAppVarDoor;
CAppVarGold gAppVarGold;
CAppVarArrow gAppVarArrow;
CAppVarBom gAppVarBom;

const CProcessHooks APP_HOOKS = {&AppFindCmd, &AppFindVar, nullptr};

// The start-up script is larger than P_APP's pool; it is read once, at start-up.
ScrTextBuff gAppText;

bool IsAppWord(const char* pWord)
{
	return ScrIsWord(pWord, "@APP");
}

bool IsFlagWord(const char* pWord)
{
	return ScrHasPrefix(pWord, "@ITEM") || ScrHasPrefix(pWord, "@GFLG");
}

bool IsDimWord(const char* pWord)
{
	return ScrHasPrefix(pWord, "@DIM");
}

bool IsAliasName(const char* pEntry, const char* pName)
{
	return pEntry[0] && std::strncmp(pEntry, pName, APP_DIM_NAME_LEN) == 0;
}

// The digits after a prefix as a bit number below nBits, or -1.
int32_t BitAfter(const char* pName, const char* pPrefix, int nDigits, int32_t nBits)
{
	if (!ScrHasPrefix(pName, pPrefix)) return -1;
	const int32_t n = ScrReadDigits(pName + std::strlen(pPrefix), nDigits);
	// With 128 bits "GFLG127" gives 127 and "GFLG128" gives -1. A negative n passes through, which
	// is why callers test for nNo >= 0.
	return n < nBits ? n : -1;
}

// Modulo 2^32, as the timer wraps.
void AddPlayTime(uint32_t nStart)
{
	// A start of 0xFFFFFFF0 and a present time of 0x10 add 0x20, that is 32 ms. Unsigned
	// arithmetic keeps the wrap defined.
	gGAMEDATA.PlayTime = (int32_t)((uint32_t)gGAMEDATA.PlayTime + (GosGetTime() - nStart));
}

// "GAMEDATA" words of "@APP": 1 when carried out.
int ExecGameData(CAppCmd* pCmd, const CmdDat& cLine)
{
	const char* pWord = cLine.szToken2;
	if (ScrIsWord(pWord, "CREATE")) {
		// Called outside the assert, so the file is written whatever the assert expands to.
		const int bWritten = CreateGameData();
		GOS_ASSERT(bWritten);
		return 1;
	}
	if (ScrIsWord(pWord, "LOAD")) {
		const int32_t nSlot = ScrReadInt(cLine.Token(3));
		// Tested before the slot is selected, so a refused number leaves the current slot as it
		// was.
		if (nSlot < 0 || nSlot >= GAMEDATA_SLOT_MAX) return 0;
		SetGameDataNo(nSlot);
		LoadGameData();
		return 1;
	}
	if (ScrIsWord(pWord, "SAVE")) {
		const int bWritten = SaveGameData();
		GOS_ASSERT(bWritten);
		return 1;
	}
	if (ScrIsWord(pWord, "PLAYTIME")) {
		const char* pWhen = cLine.Token(3);
		if (ScrIsWord(pWhen, "START")) {
			pCmd->nPlayTimeStart = GosGetTime();
			return 1;
		}
		if (ScrIsWord(pWhen, "END")) {
			AddPlayTime(pCmd->nPlayTimeStart);
			return 1;
		}
	}
	return 0;
}

void BroadcastChange(int nEvent)
{
	BroadcastEvent(nullptr, nEvent, nullptr);
}

}  // namespace

CSectionCmd* CAppCmd::Match(CExecCmdPrm* pPrm)
{
	return IsAppWord(pPrm->CmdDat.szToken0) ? this : nullptr;
}

int CAppCmd::Exec(CExecCmdPrm* pPrm)
{
	const CmdDat& cLine = pPrm->CmdDat;
	if (ScrIsWord(cLine.szToken1, "FPS")) {
		const int32_t nFps = ScrReadInt(cLine.szToken2);
		// Refused here, where SetFps would raise it to 1; a rate above 1000 goes on and is cut to
		// 1000 there.
		if (nFps < 1) return 0;
		SetFps(nFps);
		return 1;
	}
	if (ScrIsWord(cLine.szToken1, "GAMEDATA")) return ExecGameData(this, cLine);
	return 0;
}

CSectionCmd* CAppFlagCmd::Match(CExecCmdPrm* pPrm)
{
	return IsFlagWord(pPrm->CmdDat.szToken0) ? this : nullptr;
}

int CAppFlagCmd::Exec(CExecCmdPrm* pPrm)
{
	return ScrExecFlagLine(pPrm);
}

CSectionCmd* CAppDimCmd::Match(CExecCmdPrm* pPrm)
{
	return IsDimWord(pPrm->CmdDat.szToken0) ? this : nullptr;
}

int CAppDimCmd::Exec(CExecCmdPrm* pPrm)
{
	const CmdDat& cLine = pPrm->CmdDat;
	const char* pAlias = cLine.szToken1;
	if (pAlias[0] != '&' || !ScrIsWord(cLine.szToken2, "AS") || !ScrHasPrefix(cLine.Token(3), "GFLG")) return 0;
	const int32_t flagNo = ScrReadInt(cLine.Token(3) + 4);
	// The number is checked on entry because Get and Set later index the flags with it unchecked.
	if (!GOS_VERIFY(flagNo<gGAMEDATA.Flag.bits_num)) return 0;
	if (flagNo < 0) return 0;
	// Reaching a free entry proves the name is new. A name already entered keeps its first flag
	// and the line returns 0, as it does when all 128 entries are taken.
	for (AppFlagAlias& cEntry : gAppDim) {
		if (IsAliasName(cEntry.szName, pAlias)) return 0;
		if (!cEntry.szName[0]) {
			CopyText(cEntry.szName, sizeof(cEntry.szName), pAlias);
			cEntry.nFlagNo = flagNo;
			return 1;
		}
	}
	return 0;
}

CAppVarFlagBit::CAppVarFlagBit(const char* pPrefix, CBitArray<GAMEDATA_FLAG_BITS> GAMEDATA::*pBits)
	: nNo(0), pPrefix_(pPrefix), pBits_(pBits)
{
}

CSectionVar* CAppVarFlagBit::Find(const char* pName)
{
	// A failed search overwrites the number of the last good one with a negative value.
	nNo = BitAfter(pName, pPrefix_, FLAG_DIGITS, GAMEDATA_FLAG_BITS);
	return nNo >= 0 ? this : nullptr;
}

uint8_t CAppVarFlagBit::Get()
{
	return (uint8_t)(gGAMEDATA.*pBits_)[(uint32_t)nNo];
}

void CAppVarFlagBit::Set(uint8_t nValue)
{
	(gGAMEDATA.*pBits_)[(uint32_t)nNo] = nValue;
}

CSectionVar* CAppVarAlias::Find(const char* pName)
{
	if (pName[0] != '&') return nullptr;
	for (const AppFlagAlias& cEntry : gAppDim) {
		if (IsAliasName(cEntry.szName, pName)) {
			// Only the search differs from the base class; its Get and Set then use this number on
			// Flag.
			nNo = cEntry.nFlagNo;
			return this;
		}
	}
	return nullptr;
}

CSectionVar* CAppVarItem::Find(const char* pName)
{
	nNo = BitAfter(pName, "ITEM", ITEM_DIGITS, ITEM_BITS);
	return nNo >= 0 ? this : nullptr;
}

uint8_t CAppVarItem::Get()
{
	return (uint8_t)gGAMEDATA.HasItem(nNo);
}

void CAppVarItem::Set(uint8_t nValue)
{
	// Unsigned, so that bit 31 can be shifted and masked too. Number 5 gives the mask 0x20.
	const uint32_t nBit = 1u << nNo;
	const uint32_t nItem = (uint32_t)gGAMEDATA.Item;
	gGAMEDATA.Item = (int32_t)(nValue ? nItem | nBit : nItem & ~nBit);
}

CAppVarCount::CAppVarCount(const char* pWord, int32_t GAMEDATA::*pCount, int32_t GAMEDATA::*pMax, int nEvent,
	const char* pByteCheck)
	: pWord_(pWord), pCount_(pCount), pMax_(pMax), nEvent_(nEvent), pByteCheck_(pByteCheck)
{
}

CSectionVar* CAppVarCount::Find(const char* pName)
{
	return ScrIsWord(pName, pWord_) ? this : nullptr;
}

uint8_t CAppVarCount::Get()
{
	const int32_t nCount = gGAMEDATA.*pCount_;
	// The check's text comes from the counter, so the report names the right one though the code
	// is shared. A count of 300 fails here, and its low byte is 44.
	if (!(nCount < 256)) GosAssertFailed(pByteCheck_, __FILE__, __LINE__);
	return (uint8_t)nCount;
}

void CAppVarCount::Set(uint8_t nValue)
{
	// Without a maximum the value is its own limit and is stored unchanged. With a maximum of 30,
	// setting 50 stores 30.
	const int32_t nMax = pMax_ ? gGAMEDATA.*pMax_ : nValue;
	gGAMEDATA.*pCount_ = nValue > nMax ? nMax : nValue;
	// Sent after the store, so a receiver that reads the counter finds the new value; it is sent
	// even when the count stays the same.
	BroadcastChange(nEvent_);
}

CAppVarGold::CAppVarGold() : CAppVarCount("GOLD", &GAMEDATA::Gold, nullptr, GAME_EVENT_GOLD, "gGAMEDATA.Gold<256") {}

CAppVarArrow::CAppVarArrow()
	: CAppVarCount("ARROW", &GAMEDATA::Arrow, &GAMEDATA::ArrowMax, GAME_EVENT_ITEM_COUNT, "gGAMEDATA.Arrow<256")
{
}

CAppVarBom::CAppVarBom()
	: CAppVarCount("BOM", &GAMEDATA::Bom, &GAMEDATA::BomMax, GAME_EVENT_ITEM_COUNT, "gGAMEDATA.Bom<256")
{
}

void AppLapPlayTime()
{
	AddPlayTime(gAppCmd.nPlayTimeStart);
	// Moving the start forward keeps the span just added from being counted again by the next
	// "END" or lap.
	gAppCmd.nPlayTimeStart = GosGetTime();
}

void StartAppProcess()
{
	StartProcess("P_APP", P_APP_SIZE, &APP_HOOKS, &AppStartProc, APP_LEVEL, nullptr, 0);
}

void AppStartProc(TCB* pTcb)
{
	// Must come before the script: an alias left from an earlier run would make its "@DIM" line
	// fail.
	std::fill(std::begin(gAppDim), std::end(gAppDim), AppFlagAlias{});
	ScrLoadScript(&gAppText, "data/script/app.txt");
	g_SyncScript.Run(&gAppText, "*INIT", 0);
	// After the script, so an option wins over a script line that sets the same thing.
	ApplyOption();
	pTcb->pPool->KillTask(pTcb);
}

CSectionCmd* AppFindCmd(CmdDat* pCmd)
{
	// The same tests as in the Match methods, so both ways of finding a command accept the same
	// words.
	if (IsAppWord(pCmd->szToken0)) return &gAppCmd;
	if (IsFlagWord(pCmd->szToken0)) return &gAppFlagCmd;
	if (IsDimWord(pCmd->szToken0)) return &gAppDimCmd;
	return nullptr;
}

CSectionVar* AppFindVar(const char* pName)
{
	CSectionVar* const aOperands[] = {&gAppVarAlias, &gAppVarGflg, &gAppVarItem, &gAppVarKey, &gAppVarDoor,
		&gAppVarGold, &gAppVarArrow, &gAppVarBom};
	// The first operand that accepts the name wins. Two lookups of one kind return the same
	// object: after "GFLG001" and then "GFLG002", both pointers act on bit 2.
	for (CSectionVar* pOperand : aOperands)
		if (CSectionVar* pFound = pOperand->Find(pName)) return pFound;
	return nullptr;
}
