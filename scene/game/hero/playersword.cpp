#include "scene/game/hero/playersword.h"

CSword* CSword::Create(CPlayer*)
{
	return nullptr;
}
