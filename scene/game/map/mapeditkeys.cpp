/*
 * Maps the editor's keys to actions through a table that is searched from the top. The actions
 * reload or save files, scroll or hide layers, pause the enemies, or change the chip currently
 * chosen in gMapEdit. Attribute keys are built from small functions that take the old bits and
 * return the new ones; ChangeAttr wraps them with reading, storing and printing. After an action
 * the task is usually handed to MapEditWaitKeyUp, which also decides the step that follows.
 */
#include <algorithm>

#include "platform/messagebox.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/map.h"
#include "scene/game/map/mapedit.h"
#include "scene/game/map/mapeditstate.h"
#include "scene/game/map/mapload.h"
#include "scene/game/map/maplayer.h"
#include "scene/game/stage/area.h"
#include "system/gamedata/appwork.h"
#include "system/process.h"

// The keys of the editor's main step: the first one held acts, and the step
// then waits for its release.

namespace {
constexpr const char* QUESTION_CAPTION = "確認";
constexpr const char* EFFECT_MAP_NAME = "data/effect.map";
constexpr const char* MONS_PROCESS = "P_MONS";
constexpr int ESCROLL_STEP = MAP_CHIP_SZ;

// Saving and reloading go through this question, so a slip on F1, F2 or F4 changes nothing until
// it is confirmed.
bool Ask(const char* pText)
{
	return PlatformAskYesNo(QUESTION_CAPTION, pText);
}

void ReloadMapFiles()
{
	if (Ask("マップデータを再読み込みしてよろしいですか")) ReloadMap();
}

// The target name is fixed, whichever file MapE was loaded from.
void SaveEffectMap()
{
	if (Ask("エフェクトマップデータを保存します")) MapE.Save(EFFECT_MAP_NAME);
}

// Under the names the map was loaded from; a layer or table without one is not written.
void SaveMapFiles()
{
	// One answer covers both layers and the attribute table.
	if (!Ask("マップデータを保存します")) return;
	MapB.Save(GetMapBName());
	MapT.Save(GetMapTName());
	HanteiData.Save(GetHanteiName());
}

void ReloadStageScript()
{
	if (Ask("ステージスクリプトを再読み込みしてよろしいですか")) ReloadAreaScript();
}

void ScrollEffectMap(int dx, int dy)
{
	// The scroll stops at 0 on the left and top: from 10, a step of -16 gives 0 and not -6. No
	// limit is applied here to the right or downwards.
	SetMapEScroll(std::max(MapE.GetScrollX() + dx, 0), std::max(MapE.GetScrollY() + dy, 0));
}

void ScrollEffectLeft() { ScrollEffectMap(-ESCROLL_STEP, 0); }
void ScrollEffectRight() { ScrollEffectMap(ESCROLL_STEP, 0); }
void ScrollEffectUp() { ScrollEffectMap(0, -ESCROLL_STEP); }
void ScrollEffectDown() { ScrollEffectMap(0, ESCROLL_STEP); }

// Only the editor's own pause of the enemies is ended: an event's stays.
void ToggleMonsPause()
{
	const CProcess* pMons = CProcess::FindProcess(MONS_PROCESS);
	// Pause causes are bits, so just the editor's own is tested. The palette pauses with the same
	// bit, and closing it therefore also ends a pause set here.
	if (pMons && (pMons->nPauseCauses & PAUSE_EDIT))
		ResumeProcess(MONS_PROCESS, PAUSE_EDIT);
	else
		PauseProcess(MONS_PROCESS, PAUSE_EDIT);
}

void ToggleFreeMove()
{
	gAPPWORK.bFreeMove = !gAPPWORK.bFreeMove;
}

void ToggleLayerHidden()
{
	// Shift and Ctrl choose the layer in the same order as MapEditLayer; keep the two alike, so
	// that the layer hidden is the one being painted.
	if (IsMapEditKeyDown(MAPEDIT_KEY_SHIFT)) {
		IsLayerTHidden() ? ShowLayerT() : HideLayerT();
	} else if (IsMapEditKeyDown(MAPEDIT_KEY_CTRL)) {
		IsLayerEHidden() ? ShowLayerE() : HideLayerE();
	} else {
		IsLayerBHidden() ? ShowLayerB() : HideLayerB();
	}
}

void CycleAnimType()
{
	// The remainder wraps the last type, MAPCHR_ANIM_MAX - 1, back to 0.
	HanteiData.SetAnimType(gMapEdit.nChip, (uint8_t)((HanteiData.GetAnimType(gMapEdit.nChip) + 1) % MAPCHR_ANIM_MAX));
}

void ToggleShape()
{
	HanteiData.SetShape(gMapEdit.nChip, HanteiData.GetShape(gMapEdit.nChip) == 0 ? 1 : 0);
}

// First set: it goes and the second comes; second set: it goes; neither: the first comes.
uint32_t Cycle(uint32_t nAttr, uint32_t nFirst, uint32_t nSecond)
{
	// With first = 1 and second = 2, the value runs 0, 1, 2, 0. If both are set, 3 becomes 2, so
	// the pair is separated again.
	if (nAttr & nFirst) return (nAttr & ~nFirst) | nSecond;
	if (nAttr & nSecond) return nAttr & ~nSecond;
	return nAttr | nFirst;
}

template <uint32_t BIT>
uint32_t Toggle(uint32_t nAttr)
{
	return nAttr ^ BIT;
}

// Water is also a low wall: the two come and go together.
uint32_t ToggleWater(uint32_t nAttr)
{
	constexpr uint32_t WATER = MAPCHR_ATR_SUICYUU | MAPCHR_ATR_LOWHEIGHT;
	// The test looks at the water bit alone. Switching water off therefore also clears a low wall
	// that was set earlier with key 7.
	return (nAttr & MAPCHR_ATR_SUICYUU) ? nAttr & ~WATER : nAttr | WATER;
}

// The two axes turn independently, so a chip can carry one horizontal and one vertical direction
// together.
uint32_t CycleConveyor(uint32_t nAttr)
{
	if (IsMapEditKeyDown(MAPEDIT_KEY_SHIFT)) return Cycle(nAttr, MAPCHR_ATR_NAGASARERU_R, MAPCHR_ATR_NAGASARERU_L);
	return Cycle(nAttr, MAPCHR_ATR_NAGASARERU_U, MAPCHR_ATR_NAGASARERU_D);
}

uint32_t CycleBlend(uint32_t nAttr)
{
	return Cycle(nAttr, MAPCHR_ATR_ALPHA50, MAPCHR_ATR_ADDBLEND);
}

// The current chip's attributes changed, then listed.
template <uint32_t (*CHANGE)(uint32_t)>
void ChangeAttr()
{
	// Attributes belong to the chip number and not to a map cell, so the change applies wherever
	// that chip is placed.
	HanteiData.SetAttr(gMapEdit.nChip, CHANGE(HanteiData.GetAttr(gMapEdit.nChip)));
	PrintMapEditRule();
	PrintChipAttr(gMapEdit.nChip);
}

struct MapEditKey {
	int nKey;
	int nWith;  // a key held with it, or 0
	void (*pAction)();
	TaskFunc pAfter;  // the step once the key is up; null: no wait
};

// Order matters where a key has two rows: F2 with Ctrl must come before plain F2, or Ctrl+F2 would
// save the map files instead. H and 4 have no companion key here because their actions read Shift
// and Ctrl themselves. F3 must be released before the palette step starts, since that step closes
// the palette when it finds F3 down.
constexpr MapEditKey MAPEDIT_KEYS[] = {
	{MAPEDIT_KEY_F1, 0, &ReloadMapFiles, &MapEditMain},
	{MAPEDIT_KEY_F2, MAPEDIT_KEY_CTRL, &SaveEffectMap, &MapEditMain},
	{MAPEDIT_KEY_F2, 0, &SaveMapFiles, &MapEditMain},
	{MAPEDIT_KEY_F3, 0, &OpenMapEditPalette, &MapEditPaletteProc},
	{MAPEDIT_KEY_F4, 0, &ReloadStageScript, &MapEditMain},
	{MAPEDIT_KEY_NUMPAD4, 0, &ScrollEffectLeft, &MapEditMain},
	{MAPEDIT_KEY_NUMPAD6, 0, &ScrollEffectRight, &MapEditMain},
	{MAPEDIT_KEY_NUMPAD8, 0, &ScrollEffectUp, &MapEditMain},
	{MAPEDIT_KEY_NUMPAD2, 0, &ScrollEffectDown, &MapEditMain},
	{'R', 0, &RequestAreaRestart, nullptr},
	{'P', 0, &ToggleMonsPause, &MapEditMain},
	{'Y', 0, &ToggleFreeMove, &MapEditMain},
	{'H', 0, &ToggleLayerHidden, &MapEditMain},
	{'L', 0, &ResetLocalView, &MapEditMain},
	{'T', 0, &CycleAnimType, &MapEditMain},
	{'I', 0, &ToggleShape, &MapEditMain},
	{'0', 0, &ChangeAttr<&Toggle<MAPCHR_ATR_WARP>>, &MapEditMain},
	{'1', 0, &ChangeAttr<&Toggle<MAPCHR_ATR_GRASS>>, &MapEditMain},
	{'2', 0, &ChangeAttr<&Toggle<MAPCHR_ATR_DAMEJI>>, &MapEditMain},
	{'3', 0, &ChangeAttr<&ToggleWater>, &MapEditMain},
	{'4', 0, &ChangeAttr<&CycleConveyor>, &MapEditMain},
	{'5', 0, &ChangeAttr<&Toggle<MAPCHR_ATR_BURN>>, &MapEditMain},
	{'6', 0, &ChangeAttr<&Toggle<MAPCHR_ATR_BREAK>>, &MapEditMain},
	{'7', 0, &ChangeAttr<&Toggle<MAPCHR_ATR_LOWHEIGHT>>, &MapEditMain},
	{'8', 0, &ChangeAttr<&Toggle<MAPCHR_ATR_RAKKA>>, &MapEditMain},
	{'9', 0, &ChangeAttr<&Toggle<MAPCHR_ATR_KOWARERUYUKA>>, &MapEditMain},
	{'Q', 0, &ChangeAttr<&Toggle<MAPCHR_ATR_SAND>>, &MapEditMain},
	{'W', 0, &ChangeAttr<&Toggle<MAPCHR_ATR_UTURIKOMI>>, &MapEditMain},
	{'A', 0, &ChangeAttr<&CycleBlend>, &MapEditMain},
};
}  // namespace

void RunMapEditKeys(TCB* pTcb)
{
	for (const MapEditKey& key : MAPEDIT_KEYS) {
		if (!IsMapEditKeyDown(key.nKey) || (key.nWith && !IsMapEditKeyDown(key.nWith))) continue;
		key.pAction();
		// Without a following step the task stays in the main step, and the action runs again as
		// long as the key is held.
		if (key.pAfter) MapEditWaitKeyUp(pTcb, key.pAfter, key.nKey);
		return;
	}
}
