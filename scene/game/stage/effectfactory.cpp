/*
 * Turns "@EFFECT" lines into objects through a table of keyword rows. EffectFindCmd claims a line
 * for the command object, whose Exec wraps it in a CFactoryLine, looks up the row of word 1 and
 * lets MakeFactoryLine run that row or one of its forms. The maker reads the operands and hands
 * them to a creator, or to a tagged object for "SENDMSG". Apart from that, a reference to P_EFFECT
 * is kept: StartEffectProcess clears it, and the process's first step fills it in.
 */
#include "scene/game/stage/effectfactory.h"

#include "scene/game/objects/decor/breakmchr.h"
#include "scene/game/objects/decor/butterfly.h"
#include "scene/game/objects/decor/decomchr.h"
#include "scene/game/objects/doors/door.h"
#include "scene/game/objects/doors/doorb.h"
#include "scene/game/effects/effect.h"
#include "scene/game/stage/factoryline.h"
#include "scene/game/map/hitarea.h"
#include "scene/game/objects/blocks/movemchr.h"
#include "scene/game/objects/blocks/stonestatue.h"
#include "scene/game/objects/doors/treasure.h"
#include "scene/game/objects/triggers/warpmchr.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/script/scriptcore/scrword.h"

namespace {

constexpr int32_t DOOR_MAX = 128;  // the bits of the door flags

// Callers return this as the line's result, so true turns a failed lookup into 1 and false into
// the syntax error 0.
bool IsNoError(const CFactoryLine& l)
{
	return l.Is(5, "NOERROR");
}

// The door number of "DOORnnn", -1 out of range.
int32_t DoorId(const CFactoryLine& l)
{
	// The digits start after the four letters of "DOOR": "DOOR005" gives 5, "DOOR200" is past the
	// last flag and gives -1, and a bare "DOOR" gives door 0.
	const int32_t nId = l.Suffix(1, 4);
	return nId >= 0 && nId < DOOR_MAX ? nId : -1;
}

// A number out of range returns 0 before Make is reached, so no door exists without a flag bit of
// its own.
int MakeDoor(CFactoryLine& l)
{
	const int32_t nId = DoorId(l);
	return nId < 0 ? 0 : l.Make(&CDoor::Create, nId, l.Float(2), l.Float(3), l.Vec(4));
}

// With "B" as word 2 the position, direction and options each sit one word later than in a plain
// door line, where word 2 is already the first coordinate.
const FactoryRow DOOR_FORMS[] = {
	{"B", 0,
		[](CFactoryLine& l) {
			const int32_t nId = DoorId(l);
			return nId < 0 ? 0 : l.Make(&CDoorB::Create, nId, l.Float(3), l.Float(4), l.Vec(5), l.Option(6));
		},
		{VecChoice(5), FlagChoice(6, DOORB_START_OPEN | DOORB_START_SHUTTING)}},
};

int MakeMoveMchr(CFactoryLine& l)
{
	// Sprite may mark the line bad, and so may Option in the argument list; both run before Make's
	// body tests the mark, so neither error lets the creator be called.
	const CSprd s = l.Sprite(5);
	return l.Make(&CMoveMchr::Create, l.TextOrNull(2), l.Int(3), l.Int(4), s.n[0], s.n[1], s.n[2], s.n[3], s.n[4],
		l.Option(6));
}

int MakeDecoMchr(CFactoryLine& l)
{
	const CSprd s = l.Sprite(6);
	return l.Make(&CDecoMchr::Create, l.TextOrNull(2), l.Int(3), l.Int(4), l.Vec(5), s.n[0], s.n[1], s.n[2], s.n[3],
		s.n[4], l.Option(7));
}

int MakeWarpMchr(CFactoryLine& l)
{
	const CSprd s = l.Sprite(6);
	return l.Make(&CWarpMchr::Create, l.Int(2), l.Int(3), l.Int(4), l.Int(5), s.n[0], s.n[1], s.n[2], s.n[3], s.n[4],
		l.Option(7));
}

// The message is the direction word's number, 255 when word 4 names none.
int SendEffectMsg(CFactoryLine& l)
{
	CHitTag* pTag = FindTagByName(l.Text(2));
	// "NOERROR" excuses only the missing tag: once one is found, a malformed option list in word 3
	// still gives 0.
	if (!pTag) return IsNoError(l);
	return SendTagMsg(l, pTag, (uint8_t)l.Vec(4));
}

// Searched from the top, first match wins. Rows with 0 compare the whole word, which keeps "SMOKE"
// and "SMOKEMIN" apart; "DOOR" compares four characters so that its number may follow, and would
// therefore also take any longer keyword starting with those letters placed below it. The choices
// describe a row's variants and take no part in running the line.
const FactoryRow EFFECT_ROWS[] = {
	{"TREASURE", 0, &FormXyLabelOption<&CTreasure::Create>, {FlagChoice(5, TREASURE_OPEN)}},
	{"DOOR", 4, &MakeDoor, {VecChoice(4)}, FormsAt(2, DOOR_FORMS)},
	{"BUTTERFLY", 0, &FormIntXyOption<&CButterfly::Create>},
	{"FLASH", 0, [](CFactoryLine& l) { return l.Make(&CFlash::Create, l.Option(2)); }, {FlagChoice(2, FLASH_FAST)}},
	{"EXPLOSION", 0, &FormIntXy<&CExplosion::Create>},
	{"SMOKE", 0, &FormIntXy<&CSmoke::Create>},
	{"SMOKEMIN", 0, [](CFactoryLine& l) { return l.Make(&CSmokeMin::Create, l.Int(2), l.Int(3), 0); }},
	{"FIRE", 0, [](CFactoryLine& l) { return l.Make(&CFireObj::Create, l.Int(2), l.Int(3), -1, l.Option(4)); },
		{FlagChoice(4, FIREOBJ_TORCH | FIREOBJ_HERO | FIREOBJ_TRAVEL | FIREOBJ_SPARE_MONS | FIREOBJ_SPARE_HERO |
						   FIREOBJ_LONG)}},
	{"STONE", 0, [](CFactoryLine& l) { return l.Make(&CStoneHahen::Create, l.Int(2), l.Int(3), l.Ival(4)); },
		{IvalChoice(4)}},
	{"STONESTATUE", 0,
		[](CFactoryLine& l) {
			return l.Make(&CStoneStatue::Create, l.TextOrNull(2), l.Float(3), l.Float(4), l.Option(5));
		},
		{FlagChoice(5, STATUE_UP | STATUE_DOWN | STATUE_LEFT | STATUE_RIGHT | STATUE_BRITTLE)}},
	{"MOVEMCHR", 0, &MakeMoveMchr,
		{FlagChoice(6, MOVEMCHR_LOCKED | MOVEMCHR_UP | MOVEMCHR_DOWN | MOVEMCHR_LEFT | MOVEMCHR_RIGHT | MOVEMCHR_AGAIN |
						   MOVEMCHR_BURN | MOVEMCHR_PAL8)}},
	{"DECOMCHR", 0, &MakeDecoMchr,
		{VecChoice(5), FlagChoice(7, DECOMCHR_SOLID | DECOMCHR_EXAMINE | DECOMCHR_BY_BLAST | DECOMCHR_BY_FIRE |
										 DECOMCHR_BY_ARROW | DECOMCHR_BY_SWORD | DECOMCHR_BY_MESSAGE | DECOMCHR_PAL8 |
										 DECOMCHR_AT_ONCE)}},
	{"BREAKMCHR", 0, [](CFactoryLine& l) { return l.Make(&CBreakMchr::Create, l.Int(2), l.Int(3), l.Int(4)); }},
	{"WARPMCHR", 0, &MakeWarpMchr, {FlagChoice(7, WARPMCHR_HIDDEN | WARPMCHR_OFF)}},
	{"SENDMSG", 0, &SendEffectMsg},
};

const CProcessHooks EFFECT_HOOKS = {&EffectFindCmd, nullptr, nullptr};
CEffectCmd gEffectCmd;
// Resolves to none once P_EFFECT has ended.
ProcessRef gEffectProcess = {nullptr, 0};

bool IsEffectLine(const CmdDat& cmd)
{
	return ScrIsWord(cmd.szToken0, "@EFFECT");
}

}  // namespace

CSectionCmd* CEffectCmd::Match(CExecCmdPrm* pPrm)
{
	return IsEffectLine(pPrm->CmdDat) ? this : nullptr;
}

int CEffectCmd::Exec(CExecCmdPrm* pPrm)
{
	CFactoryLine line(pPrm->CmdDat);
	const FactoryRow* pRow = FindFactoryRow(EFFECT_ROWS, line.Text(1));
	// A keyword that matches no row is a syntax error unless word 5 is "NOERROR".
	return pRow ? MakeFactoryLine(*pRow, line) : IsNoError(line);
}

std::span<const FactoryRow> EffectFactoryRows()
{
	return EFFECT_ROWS;
}

void StartEffectProcess()
{
	// Cleared before the request, so GetEffectProcess can't hand out the previous process while
	// the new one has yet to run its first step.
	gEffectProcess = ProcessRef{nullptr, 0};
	StartProcess("P_EFFECT", P_EFFECT_SIZE, &EFFECT_HOOKS, &EffectStartProc, 3, nullptr, 0);
}

CSectionCmd* EffectFindCmd(CmdDat* pCmd)
{
	return IsEffectLine(*pCmd) ? &gEffectCmd : nullptr;
}

CProcess* GetEffectProcess()
{
	return ResolveProcessRef(gEffectProcess);
}

void EffectStartProc(TCB* pTcb)
{
	// Taken inside the task because the context is then P_EFFECT itself, not the process that
	// requested it.
	gEffectProcess = MakeProcessRef(GOS.GetContext());
	pTcb->pPool->KillTask(pTcb);
}
