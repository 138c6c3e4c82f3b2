#pragma once

#include <cstdint>

#include "scene/game/enemies/bosses/posering.h"
#include "scene/game/enemies/monslabel.h"
#include "scene/game/map/hitarea.h"
#include "system/memory/poolrecord.h"

class CMapQuad;
struct TCB;

// The serpent dragon: a head drawn as a turned quad that glides over walls,
// steering by its heading, and twelve segments, each replaying the poses of
// the part before it 16 pushes late. It circles, chases the hero, hovers and
// breathes a line of flames; only a burning arrow (arrow and fire at once)
// hurts it (30 HP). Dead, it and then its segments one by one burst for 120
// frames and go; the head raises the label. Its records and numbers are its
// own: turned quads draw the head and the segments, not body sprites.

constexpr int32_t RYUU_SEGMENTS = 12;
constexpr int32_t RYUU_TRAIL_POSES = 30;
// The status a part shows its follower.
constexpr uint32_t RYUU_DEAD = 0x1;
constexpr uint32_t RYUU_FLASH = 0x2;

struct RyuuPose {
	int32_t x, y;  // truncated
	float fAngle;
};

// A part's recent poses, read by its follower, and its status. The status is
// also written into the follower's own mark, so that a follower learns of
// its leader's death from its own record.
struct CRyuuTrail {
	CPoseRing<RyuuPose, RYUU_TRAIL_POSES> cPoses;
	uint32_t nStatus;
	uint32_t* pFollowerMark;  // null while none follows

	// Every pose (x, y, 0), status 0, no follower.
	void Init(float x, float y);
	void Push(float x, float y, float fAngle);
	void SetStatus(uint32_t n);
	// The pose a follower takes: 16 pushes ago.
	const RyuuPose& Follow() const;
};

class CRyuu : public CPoolRecord {
public:
	// The dragon on (x, y) in the current process; the flags word has no
	// effect. All of it and the head's record or, when a pool is full,
	// nothing and null.
	static CRyuu* Create(float x, float y, const char* pLabel, int nOption);

	static void Circle(TCB* pTcb);
	static void Chase(TCB* pTcb);
	static void Hurt(TCB* pTcb);
	static void Hover(TCB* pTcb);
	static void BreatheFire(TCB* pTcb);
	static void Dying(TCB* pTcb);
	static void Die(TCB* pTcb);

	CMapQuad* pQuad;
	int32_t nHp;
	int32_t nFrame;  // 0 or 1
	int16_t nCount;
	float fX, fY;    // the head's middle
	float fHeading;  // radians, growing clockwise on screen
	float fTurn;     // added to the heading each moving frame
	float fFire;     // distance of the next flame
	char szLabel[MONS_LABEL_SZ];
	CHitArea cHitArea;
	CRyuuTrail cTrail;

private:
	bool TestHit(TCB* pTcb);
	void Move();
	void UpdateQuad();
};

// One segment of the body.
class CRyuuBody : public CPoolRecord {
public:
	// A segment of the scale following the leader's trail; its own trail,
	// or null when a pool is full (nothing left). *ppTcb gets its task.
	static CRyuuTrail* Create(CRyuuTrail* pLeader, float fScale, TCB** ppTcb);

	static void Follow(TCB* pTcb);
	static void Dying(TCB* pTcb);
	static void Die(TCB* pTcb);

	CMapQuad* pQuad;
	int32_t nFrame;
	int16_t nCount;
	float fX, fY;
	float fAngle;
	float fScale;
	CHitArea cHitArea;
	const CRyuuTrail* pLeader;
	uint32_t nLeaderMark;  // the leader's status, written by the leader
	CRyuuTrail cTrail;

private:
	void UpdateQuad();
};
