#include "scene/game/objects/takansetu.h"

#include "system/gos.h"
#include "system/processref.h"

namespace {
// The tail lives in the pool of the process that made it: once that process
// has ended the chain has no tail.
CMat33* gpTail = nullptr;
ProcessRef gTailOwner = {nullptr, 0};
}

void CTakansetu::Make()
{
	SetTail(nullptr);
}

CMat33* CTakansetu::GetTail()
{
	return gpTail && ResolveProcessRef(gTailOwner) ? gpTail : nullptr;
}

void CTakansetu::SetTail(CMat33* pTail)
{
	gpTail = pTail;
	gTailOwner = MakeProcessRef(pTail ? GOS.GetContext() : nullptr);
}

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
