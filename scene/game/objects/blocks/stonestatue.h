#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "scene/game/objects/solidobject.h"

class CMapSprite;
struct TCB;

// Stone statues: the hero pushes one only while owning item bit 13 and only
// the ways its options allow. It resists for 10 frames, shakes for 30, then
// creeps 0.8 pixels every 4 frames while the push goes on. The first
// message makes a resting statue walk the way the message names (and stops
// a walking one), the second (or a dash) locks or frees it; with option 0x20
// a blast shatters it. Pushed or walked over a pit it sinks into it and is gone.

// Options of the "STONESTATUE" line.
constexpr int32_t STATUE_UP = 0x2;
constexpr int32_t STATUE_DOWN = 0x4;
constexpr int32_t STATUE_LEFT = 0x8;
constexpr int32_t STATUE_RIGHT = 0x10;
constexpr int32_t STATUE_BRITTLE = 0x20;  // a blast shatters it

class CStoneStatue : public CPoolRecord {
public:
	// A statue with its picture's corner at (x, y), in the current process;
	// nothing is left of it when a pool is full.
	static void Create(const char* pName, float x, float y, int nOption);

	static void Wait(TCB* pTcb);
	static void PushStart(TCB* pTcb);
	static void PushWait(TCB* pTcb);
	static void Push(TCB* pTcb);
	static void Hold(TCB* pTcb);
	static void Walk(TCB* pTcb);
	static void Sink(TCB* pTcb);
	// A blast shatters a brittle statue (true: the task has ended); other blows clink.
	bool Strike(TCB* pTcb);
	void Break(TCB* pTcb);
	void Release(TCB* pTcb);
	// 0.8 pixels in a direction unless something stops it; true when stopped.
	// Over a pit the statue starts to sink.
	bool MoveStep(TCB* pTcb, int32_t nStepDir);
	void Place(int32_t nShake = 0);
	// Back at rest or held: drawn where it stands, whatever a shake left.
	void Settle(TCB* pTcb, TaskFunc pState);
	// Message 4 during a push: held, the push ends. True when it came.
	bool HoldOnMessage(TCB* pTcb);
	CHitTag* Tag() const { return cHitArea.pTag; }

	CMapSprite* pSprite = nullptr;  // layer 8
	CMapSprite* pShadow = nullptr;  // layer 10
	int32_t nDir = 0;               // of the current push
	float fX = 0, fY = 0;           // the picture's corner
	int32_t nFlags = 0;
	int16_t nCount = 0;             // frames of the current state
	CHitArea cHitArea;              // upper, hard, named
	CHitArea cLowArea;              // presses switches and triggers
};
