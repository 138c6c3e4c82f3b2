/*
 * Create gives null, so a caller must do without a sword.
 */
#include "scene/game/playersword.h"

CSword* CSword::Create(CPlayer*)
{
	return nullptr;
}
