/*
 * Answers the hit-area calls with empty bodies: nothing is registered, grouped or resolved, and no
 * call affects a later one, so their order does not matter. The int functions return 0 and the tag
 * functions that return a pointer return null, so a caller has to test a tag before using it.
 */
#include "scene/game/hitarea.h"

void CHitArea::Init(CHitArea*, float, float, float, float, uint32_t) {}

int CHitArea::Register(CHitArea*, int32_t)
{
	return 0;
}

int CHitArea::Unregister(CHitArea*)
{
	return 0;
}

int CHitArea::ChangeGroup(CHitArea*, int32_t)
{
	return 0;
}

int CHitArea::IsGroup(const CHitArea*, int32_t)
{
	return 0;
}

void CHitArea::ClearShotStop(CHitArea*) {}

CHitTag* CHitArea::AttachTag(CHitArea*, int32_t, const char*)
{
	return nullptr;
}

void CHitArea::FreeTag(CHitArea*) {}

CHitTag* CHitArea::GetTag(const CHitArea*)
{
	return nullptr;
}

void CHitArea::EnableTag(CHitArea*) {}

void CHitArea::DisableTag(CHitArea*) {}

int CHitArea::IsTagEnabled(const CHitArea*)
{
	return 0;
}

void ResetHitGroups() {}

void ResolveHits() {}

void PostHitNotify(uint32_t) {}

CHitTag* FindTagInRect(float, float, float, float)
{
	return nullptr;
}

CHitTag* FindTagInRectExcept(float, float, float, float, const CHitArea*)
{
	return nullptr;
}

CHitTag* FindTagByName(const char*)
{
	return nullptr;
}

int IsMonsInRect(float, float, float, float)
{
	return 0;
}

int IsRectBlocked(int32_t, int32_t, int32_t, int32_t)
{
	return 0;
}

int IsRectOverlap(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
	return 0;
}

// Neither int16_t pointer is written, so the caller's variables keep the values they had before
// the call.
void CalcPushVector(int16_t*, int16_t*, float, float, float, float, float, float, float, float) {}

void CalcHitPushBack(CHitArea*, CHitArea*) {}
