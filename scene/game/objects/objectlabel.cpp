/*
 * Joins "*", name and suffix into an event label, cut to AREA_LABEL_SZ - 1 characters; pSuffix
 * must not be null.
 */
#include "scene/game/objects/objectlabel.h"

#include <cstdio>

#include "scene/game/stage/area.h"

void StartObjectLabel(const char* pName, const char* pSuffix)
{
	if (!pName || !pName[0]) return;
	char label[AREA_LABEL_SZ];
	std::snprintf(label, sizeof(label), "*%s%s", pName, pSuffix);
	StartEvent(label);
}
