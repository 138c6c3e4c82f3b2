/*
 * Turns the running game's state into text for a trace and into a snapshot for a plan. Area lines
 * are pushed out by a hook as areas are entered, while the hero's line and the view are pulled by
 * the caller after a frame. Both of these read the same global hero and share the tests for its
 * step and for being held, so a trace and a plan agree on them.
 */
#include "tools/runtrace.h"

#include <cstdio>

#include "platform/debugout.h"
#include "scene/game/hero/player.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/hitarea.h"
#include "scene/game/stage/area.h"
#include "scene/game/ui/itemscreen.h"
#include "scene/game/ui/msgwin.h"
#include "scene/game/ui/pausemenu.h"
#include "scene/game/ui/selwin.h"
#include "system/gamedata/gamedata.h"
#include "system/process.h"
#include "system/task/task.h"

namespace {

// A task's step is known only by its function pointer, so this table gives it a name. A step
// without an entry here reads as "other", in the trace and in a plan's view alike.
constexpr struct {
	TaskFunc pStep;
	const char* pName;
} HERO_STEPS[] = {
	{&CPlayer::Walk, "walk"}, {&CPlayer::Push, "push"}, {&CPlayer::FreeMove, "freemove"},
	{&CPlayer::ScriptWait, "scriptwait"}, {&CPlayer::ScriptWalk, "scriptwalk"}, {&CPlayer::DropIn, "dropin"},
	{&CPlayer::DropInFall, "dropinfall"}, {&CPlayer::KnockBack, "knockback"}, {&CPlayer::ShieldPush, "shieldpush"},
	{&CPlayer::FallPit, "fallpit"}, {&CPlayer::Falling, "falling"}, {&CPlayer::Respawn, "respawn"},
	{&CPlayer::DieStart, "diestart"}, {&CPlayer::Dying, "dying"}, {&CPlayer::Fallen, "fallen"},
	{&CPlayer::Lift, "lift"}, {&CPlayer::Carry, "carry"}, {&CPlayer::Throw, "throw"},
	{&CPlayer::ThrowEnd, "throwend"}, {&CPlayer::DashStart, "dashstart"}, {&CPlayer::Dash, "dash"},
	{&CPlayer::DashCrash, "dashcrash"}, {&CPlayer::Jump, "jump"}, {&CPlayer::Swing, "swing"},
	{&CPlayer::UseItem, "useitem"}, {&CPlayer::Bow, "bow"}, {&CPlayer::BowReload, "bowreload"},
	{&CPlayer::PotionStart, "potionstart"}, {&CPlayer::Potion, "potion"}, {&CPlayer::ItemGet, "itemget"},
	{&CPlayer::ItemGetEnd, "itemgetend"},
};

const char* HeroStepName(const TCB* pTask)
{
	if (!pTask) return "gone";
	for (const auto& step : HERO_STEPS)
		if (step.pStep == pTask->pFunc) return step.pName;
	return "other";
}

// Its own process paused, or the area's (an area or stage change under way).
bool IsHeroHeld()
{
	return IsProcessPaused("P_PLAYER") || IsProcessPaused("P_AREA");
}

void WriteAreaLine(bool bEntered)
{
	// The hook is also called with false, before the entry labels run; only the call after them
	// writes.
	if (!bEntered) return;
	PlatformDebugOutput((std::string("area ") + GetStageName() + " " + GetRestartLabel() + "\n").c_str());
}

void AddFoe(const CHitArea* pArea, void* pUser)
{
	static_cast<PlayView*>(pUser)->foes.push_back(
		{(int32_t)pArea->x, (int32_t)pArea->y, (int32_t)pArea->w, (int32_t)pArea->h});
}

}  // namespace

void TraceAreas(bool bOn)
{
	SetAreaEntryHook(bOn ? &WriteAreaLine : nullptr);
}

std::string HeroTraceLine(long nFrame)
{
	const CPlayer& p = gPLAYER;
	// The hero counts as in play while its home process still resolves, the same test that sets
	// bHero in ReadPlayView.
	if (!ResolveProcessRef(p.cHome)) return std::string();
	char line[160];
	// For example "hero 120 64 96 VEC_D walk 5/6 held"; without a pause the line ends at "5/6".
	std::snprintf(line, sizeof(line), "hero %ld %d %d %s %s %d/%d%s", nFrame, (int)p.PixelX(), (int)p.PixelY(),
		VecWord(p.nDir), HeroStepName(p.pMainTask), (int)gGAMEDATA.Life, (int)gGAMEDATA.LifeMax,
		IsHeroHeld() ? " held" : "");
	return line;
}

PlayView ReadPlayView()
{
	const CPlayer& p = gPLAYER;
	PlayView view;
	view.bHero = ResolveProcessRef(p.cHome) != nullptr;
	// Without a hero these fields keep their defaults: position 0, 0, an empty step, not held.
	if (view.bHero) {
		view.nX = p.PixelX();
		view.nY = p.PixelY();
		view.step = HeroStepName(p.pMainTask);
		view.bHeld = IsHeroHeld();
		const CHitArea& body = p.cHitArea;
		view.body = {(int32_t)body.x, (int32_t)body.y, (int32_t)body.w, (int32_t)body.h};
		ForEachHitArea(HITGROUP_MONS, &AddFoe, &view);
	}
	view.bMsg = MsgWinIsWaitingKey() != 0;
	view.bMenu = SelWinIsOpen() != 0;
	view.nMenuCursor = SelWinGetCursor();
	view.bPause = IsPauseMenuOpen() != 0;
	view.bItems = IsItemScreenOpen() != 0;
	view.nSelItem = gGAMEDATA.SelItem;
	view.stage = GetStageName();
	view.label = GetRestartLabel();
	// Unlike the copied fields, this looks the process up when it is called, so it answers for
	// that moment.
	view.processLives = [](const char* pName) { return CProcess::FindProcess(pName) != nullptr; };
	return view;
}
