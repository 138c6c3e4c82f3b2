/*
 * Gives neutral direction results: the conversions, comparisons and distance return 0, and both
 * vector functions return (0, 0) for any input. The angle and step tables are globals; gDirAngle
 * starts as zeros from static storage, and InitDirTables leaves every table as it finds it.
 */
#include "scene/game/direction.h"

float gDirAngle[DIR8_MAX];
CDirStep gDirStep025[DIR8_MAX];
CDirStep gDirStep040[DIR8_MAX];
CDirStep gDirStep065[DIR8_MAX];
CDirStep gDirStep090[DIR8_MAX];
CDirStep gDirStep120[DIR8_MAX];
CDirStep gDirStep170[DIR8_MAX];

void InitDirTables() {}

int PadToDir8()
{
	return 0;
}

int PadToVec()
{
	return 0;
}

int Dir8ToVec(int)
{
	return 0;
}

int VecToDir8(int)
{
	return 0;
}

int Dir8Opposite(int)
{
	return 0;
}

int VecOpposite(int)
{
	return 0;
}

int DirFromPoints(int32_t, int32_t, int32_t, int32_t)
{
	return 0;
}

CVec2 RandomDirVector()
{
	return CVec2(0, 0);
}

CVec2 Perpendicular(float, float)
{
	return CVec2(0, 0);
}

int TurnSide(const CVec2&, const CVec2&)
{
	return 0;
}

int IsSpanOverlap(int32_t, int32_t, int32_t, int32_t)
{
	return 0;
}

int32_t DistanceBetween(int32_t, int32_t, int32_t, int32_t)
{
	return 0;
}
