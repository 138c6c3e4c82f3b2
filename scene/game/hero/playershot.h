#pragma once

#include <cstdint>

#include "scene/framecell.h"
#include "scene/game/map/hitarea.h"
#include "system/task/task.h"

class CMapQuad;
class CMapSprite;

// What the hero's shots share: their task, their drawables and the sparks
// they break into. Everything goes to the current process, the shot's.

constexpr int SHOT_LEVEL = 3;
constexpr int SHOT_LAYER = 8;
constexpr int SHOT_SHADOW_LAYER = 10;
// A task for a shot's first step, or null (the pool has reported it).
TCB* CreateShotTask(TaskFunc pStep);
// The half-transparent shadow of an arrow or a boomerang at (x, y), or null.
CMapSprite* CreateShotShadow(int16_t x, int16_t y);
// Gives the drawables back; null ones are skipped.
void ReleaseShotSprite(CMapSprite* pSprite);
void ReleaseShotQuad(CMapQuad* pQuad);
// Four sparks flying apart diagonally from (x, y).
void ShatterShot(int16_t x, int16_t y);
// The shot's task ends after this step.
void EndShotTask(TCB* pTcb);
