/*
 * Gives field objects the helpers they call from their task states. They switch states while
 * dropping stale tag flags, build event labels, set up and take down tagged hit areas, and test a
 * move against enemies, tags, walls and pits. They keep no state of their own.
 */
#include "scene/game/objects/solidobject.h"

#include <cstdio>

#include "scene/game/draw/box.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/hitarea.h"
#include "scene/game/map/maphit.h"
#include "scene/game/map/maplayer.h"
#include "scene/game/hero/player.h"
#include "scene/game/stage/area.h"
#include "system/gamedata/appwork.h"
#include "system/process.h"

void ChangeObjectState(TCB* pTcb, TaskFunc pState, CHitTag* pTag, uint32_t nKeep)
{
	// The disabled bit survives whatever nKeep says, so a state change never enables a tag.
	if (pTag) pTag->nFlags &= nKeep | TAGFLAG_DISABLED;
	pTcb->pPool->ChangeTask(pTcb, pState);
}

void StartNamedEvent(const char* pFormat, const char* pName)
{
	if (!pName || !pName[0]) return;
	char label[AREA_LABEL_SZ];
	// "*%s_ON" with "GATE" gives "*GATE_ON"; a longer label is cut to the buffer.
	std::snprintf(label, sizeof(label), pFormat, pName);
	StartEvent(label);
}

void CreateOutline(CMapBox* pBox, float x, float y, float w, float h)
{
	pBox->CreateRect((int16_t)x, (int16_t)y, (int16_t)w, (int16_t)h);
	if (gAPPWORK.bEditVisible) pBox->Show();
}

void SetOutline(CMapBox* pBox, const CHitArea& cArea)
{
	pBox->SetRect((int16_t)cArea.x, (int16_t)cArea.y, (int16_t)cArea.w, (int16_t)cArea.h);
}

void RegisterSolidArea(CHitArea* pArea, float x, float y, float w, float h, uint32_t nKind, const char* pName,
	bool bTagDisabled)
{
	CHitArea::Init(pArea, x, y, w, h, nKind);
	CHitArea::Register(pArea, HITGROUP_TAGGED);
	// A failed attach leaves the area registered, so a caller that needs the tag must check for
	// it.
	if (CHitArea::AttachTag(pArea, TAGID_SOLID, pName) && bTagDisabled) CHitArea::DisableTag(pArea);
}

void ReleaseSolidArea(CHitArea* pArea)
{
	CHitArea::Unregister(pArea);
	CHitArea::FreeTag(pArea);
}

bool IsMapWallInRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
	// Off the map counts as a wall, so nothing is pushed off it.
	if (!IsRectInMap(x, y, w, h)) return true;
	return MapHitTest(x, y, w, h) != 0;
}

bool IsHeavyMoveBlocked(float x, float y, float w, float h, const CHitArea* pSelf, int32_t mx, int32_t my,
	int32_t mw, int32_t mh)
{
	// pSelf is left out of the tag search so that an object does not block itself.
	return IsMonsInRect(x, y, w, h) || FindTagInRectExcept(x, y, w, h, pSelf) || IsMapWallInRect(mx, my, mw, mh);
}

bool IsPitAt(int32_t x, int32_t y)
{
	// Division truncates toward zero, so without this test x = -1 would read column 0.
	if (x < 0 || y < 0) return false;
	return (HanteiData.GetAttr(MapB.GetChip(x / MAP_CHIP_SZ, y / MAP_CHIP_SZ)) & MAPCHR_ATR_RAKKA) != 0;
}

