/*
 * Answers each collision query with 0 or null, and moves or lifts nothing.
 */
#include "scene/game/maphit.h"

int ProbeMapPoint(CMapProbe*, int32_t, int32_t)
{
	return 0;
}

uint16_t MapHitTest(int32_t, int32_t, int32_t, int32_t)
{
	return 0;
}

const CMapProbe* GetMapProbe(int)
{
	return nullptr;
}

// The position is left as passed, and 0 reports no change.
int MoveWithMapHit(int32_t*, int32_t*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
	return 0;
}

void MoveByConveyor(int32_t*, int32_t*, int32_t, int32_t, int32_t, int32_t, uint32_t) {}

// The cell outputs are not written.
int32_t GetChipInDir(int32_t*, int32_t*, int32_t, int32_t, int32_t)
{
	return 0;
}

int IsLiftableChip(int32_t)
{
	return 0;
}

int LiftableChipKind(int32_t)
{
	return 0;
}

void LiftChip(int32_t, int32_t, int32_t) {}
