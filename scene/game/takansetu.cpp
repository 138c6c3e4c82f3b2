/*
 * Keeps no chain: Make and SetTail do nothing, and GetTail and the four creators return null
 * whatever parent they are given.
 */
#include "scene/game/takansetu.h"

void CTakansetu::Make() {}

CMat33* CTakansetu::GetTail()
{
	return nullptr;
}

void CTakansetu::SetTail(CMat33*) {}

CMat33* CTakansetu::Create00(CMat33*, float, float)
{
	return nullptr;
}

CMat33* CTakansetu::Create01(CMat33*, float, float)
{
	return nullptr;
}

CMat33* CTakansetu::Create02(CMat33*, float, float)
{
	return nullptr;
}

CMat33* CTakansetu::Create03(CMat33*, float, float)
{
	return nullptr;
}
