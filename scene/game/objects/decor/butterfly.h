#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"

class CMapSprite;
struct TCB;

// Butterflies: scenery that flutters diagonally with its shadow 16 pixels
// below it, turning at random every 32 frames and turning back when it has
// left the view. It touches nothing and nothing touches it.

// Diagonal directions.
constexpr int32_t BUTTERFLY_DOWN_LEFT = 0;
constexpr int32_t BUTTERFLY_DOWN_RIGHT = 1;
constexpr int32_t BUTTERFLY_UP_LEFT = 2;
constexpr int32_t BUTTERFLY_UP_RIGHT = 3;

class CButterfly {
public:
	// A butterfly whose shadow lies at (x, y), in the current process, kept in
	// its task's work area; the option has no effect.
	static void Create(float x, float y, int nOption);

	// 30 frames with the body unseen, a pixel every 2 frames; then 1 every 4.
	static void Appear(TCB* pTcb);
	static void Fly(TCB* pTcb);

	void Move();
	void Flap();

	CMapSprite* pSprite = nullptr;  // the body, drawn 16 higher, layer 8
	CMapSprite* pShadow = nullptr;  // layer 10
	int32_t nDir = BUTTERFLY_DOWN_LEFT;
	int32_t nAnim = 0;              // wing frame 0 or 1
	int16_t nCount = 0;
	CHitArea cHitArea;              // over the body, neutral: only its out-of-view bit is read
};
