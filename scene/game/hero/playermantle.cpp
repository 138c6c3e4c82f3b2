#include "scene/game/hero/playermantle.h"

CMantle* CMantle::Create(CPlayer*)
{
	return nullptr;
}

void CMantle::Show() {}
