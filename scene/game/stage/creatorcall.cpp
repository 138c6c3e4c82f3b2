/*
 * Stores the single hook that CallCreator checks before calling a creator.
 */
#include "scene/game/stage/creatorcall.h"

namespace {
CreatorCallHook gpCreatorCallHook = nullptr;
}

void SetCreatorCallHook(CreatorCallHook pHook)
{
	gpCreatorCallHook = pHook;
}

CreatorCallHook GetCreatorCallHook()
{
	return gpCreatorCallHook;
}
