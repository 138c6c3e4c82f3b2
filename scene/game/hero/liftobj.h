#pragma once

#include <cstddef>
#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "system/gosservice/jump.h"

class CMapSprite;
struct TCB;

// Liftable objects: a rock, a pot or a lamp taken out of the map (chips 5, 6
// and 7 of MapB). While the hero holds one it places it every frame; thrown
// or dropped, it flies on its own in an 8-way direction, hits enemies on the
// way and splashes, sinks or breaks where it lands.

// What the hero holds over its head.
class CLiftable {
public:
	virtual ~CLiftable() {}
	// The object's ground point (x, y), its height above it and the holder's
	// facing (0 down, 1 up, 2 left, 3 right); behind the holder when it faces up.
	virtual void SetPosition(int32_t x, int32_t y, int32_t nHeight, int32_t nDir) = 0;
	virtual int IsActive() = 0;
	// Lets go: the object flies in the 8-way direction from its next step on.
	virtual void Throw(int32_t nDir8) = 0;

	// Built in a block of a process's pool; Release gives the block back.
	static void* operator new(size_t, void* pBlock) { return pBlock; }
	static void operator delete(void*) {}
};

// Kinds, as LiftableChipKind gives them: a rock (chip 5) breaks into stones,
// a pot (chip 6) may leave an item, a lamp (chip 7) leaves a short fire.
constexpr int32_t LIFTOBJ_ROCK = 0;
constexpr int32_t LIFTOBJ_POT = 1;
constexpr int32_t LIFTOBJ_LAMP = 2;
constexpr int32_t LIFTOBJ_KIND_NUM = 3;

class CLiftObj : public CLiftable {
public:
	// A held object of the kind at (x, y), nHeight above the ground, in the
	// current process (task, record block and sprites); null, with nothing
	// left behind, when one of them cannot be had or the kind is unknown.
	static CLiftObj* Create(int32_t nType, int32_t x, int32_t y, int32_t nHeight);

	void SetPosition(int32_t x, int32_t y, int32_t nHeight, int32_t nDir) override;
	int IsActive() override;
	void Throw(int32_t nDir8) override;

	// Task steps: held, then flying until it lands.
	static void Wait(TCB* pTcb);
	static void Fly(TCB* pTcb);

	CMapSprite* pSprite;  // layer 4, or 9 behind a hero facing up
	CMapSprite* pShadow;  // layer 10, shown once thrown
	int32_t nType;
	int32_t nDir8;        // flight direction; -1 while held
	float fX, fY;         // ground point
	CHitArea cHitArea;    // neutral while held, a hero attack in flight
	CJump cJump;

private:
	void Land();
	void Break();
	void Release(TCB* pTcb);
};
