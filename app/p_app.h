#pragma once

#include <cstdint>

#include "system/gamedata/gamedata.h"
#include "system/script/scriptcore/scrcom.h"

struct CmdDat;
struct TCB;

// The start-up process P_APP: it runs "data/script/app.txt" from "*INIT" once,
// applies the options, and stays so that its script words keep answering.

constexpr int APP_DIM_MAX = 128;     // flag aliases
constexpr int APP_DIM_NAME_SZ = 26;  // "&" and the name: 25 characters and the NUL

// One flag alias of "@DIM": a name beginning with "&" for a bit of
// gGAMEDATA.Flag. An empty name marks a free entry; entries are removed only
// when P_APP starts again, each start-up script beginning with none.
struct AppFlagAlias {
	char szName[APP_DIM_NAME_SZ];
	int32_t nFlagNo;
};

// "@APP": the frame rate, and creating, loading, saving and timing the game data.
class CAppCmd : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm* pPrm) override;
	int Exec(CExecCmdPrm* pPrm) override;

	uint32_t nPlayTimeStart;  // system timer milliseconds of the last "PLAYTIME" "START"
};

// Adds the time played since the last "PLAYTIME" "START" to gGAMEDATA and
// counts on from now, as an "END" and a "START" would.
void AppLapPlayTime();

// "@GFLGnnn" and "@ITEMnn" with "ON", "OFF" or "INVERSE".
class CAppFlagCmd : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm* pPrm) override;
	int Exec(CExecCmdPrm* pPrm) override;
};

// "@DIM" "&name" "AS" "GFLGnnn": enters a flag alias once.
class CAppDimCmd : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm* pPrm) override;
	int Exec(CExecCmdPrm* pPrm) override;
};

// Operands of the game data. The indexed ones keep the number of the name found last.

// One bit of a 128-bit flag array of gGAMEDATA, named by a prefix and three digits.
class CAppVarFlagBit : public CSectionVar {
public:
	CAppVarFlagBit(const char* pPrefix, CBitArray<GAMEDATA_FLAG_BITS> GAMEDATA::*pBits);
	CSectionVar* Find(const char* pName) override;
	uint8_t Get() override;
	void Set(uint8_t nValue) override;

	int32_t nNo;

private:
	const char* pPrefix_;
	CBitArray<GAMEDATA_FLAG_BITS> GAMEDATA::*pBits_;
};

// "&name": the bit of Flag an alias names.
class CAppVarAlias : public CAppVarFlagBit {
public:
	CAppVarAlias() : CAppVarFlagBit("&", &GAMEDATA::Flag) {}
	CSectionVar* Find(const char* pName) override;
};

// "GFLGnnn": bit 0 to 127 of Flag.
class CAppVarGflg : public CAppVarFlagBit {
public:
	CAppVarGflg() : CAppVarFlagBit("GFLG", &GAMEDATA::Flag) {}
};

// "ITEMnn": bit 0 to 31 of Item.
class CAppVarItem : public CSectionVar {
public:
	CSectionVar* Find(const char* pName) override;
	uint8_t Get() override;
	void Set(uint8_t nValue) override;

	int32_t nNo;
};

// "KEYnnn": bit 0 to 127 of FlagKey.
class CAppVarKey : public CAppVarFlagBit {
public:
	CAppVarKey() : CAppVarFlagBit("KEY", &GAMEDATA::FlagKey) {}
};

// "DOORnnn": bit 0 to 127 of FlagDoor.
class CAppVarDoor : public CAppVarFlagBit {
public:
	CAppVarDoor() : CAppVarFlagBit("DOOR", &GAMEDATA::FlagDoor) {}
};

// A counter of gGAMEDATA named by one word, kept at most at its maximum when
// it has one; setting it broadcasts an event. Read as a byte: a count past
// one is reported as the check pByteCheck names.
class CAppVarCount : public CSectionVar {
public:
	CAppVarCount(const char* pWord, int32_t GAMEDATA::*pCount, int32_t GAMEDATA::*pMax, int nEvent,
		const char* pByteCheck);
	CSectionVar* Find(const char* pName) override;
	uint8_t Get() override;
	void Set(uint8_t nValue) override;

private:
	const char* pWord_;
	int32_t GAMEDATA::*pCount_;
	int32_t GAMEDATA::*pMax_;  // null for none
	int nEvent_;
	const char* pByteCheck_;
};

// "GOLD": setting it broadcasts event 66.
class CAppVarGold : public CAppVarCount {
public:
	CAppVarGold();
};

// "ARROW", at most ArrowMax: setting it broadcasts event 68.
class CAppVarArrow : public CAppVarCount {
public:
	CAppVarArrow();
};

// "BOM", at most BomMax: setting it broadcasts event 68.
class CAppVarBom : public CAppVarCount {
public:
	CAppVarBom();
};

// Requests P_APP as a child of the current process (GLOBAL).
void StartAppProcess();
// The one step of P_APP: the start-up script with no aliases yet, the options,
// then the task ends.
void AppStartProc(TCB* pTcb);
// P_APP's command finder: "@APP", "@ITEM"/"@GFLG", "@DIM"; otherwise null.
CSectionCmd* AppFindCmd(CmdDat* pCmd);
// P_APP's flag finder: an alias, GFLG, ITEM, KEY, DOOR, GOLD, ARROW, BOM; otherwise null.
CSectionVar* AppFindVar(const char* pName);
