/*
 * Create gives null, so a caller has no mantle to show.
 */
#include "scene/game/playermantle.h"

CMantle* CMantle::Create(CPlayer*)
{
	return nullptr;
}

void CMantle::Show() {}
