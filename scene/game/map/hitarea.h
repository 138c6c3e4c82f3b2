#pragma once

#include <cstdint>

// Hit areas: rectangles in map pixels that objects register in one of eight
// hit groups; once per frame ResolveHits tests twelve fixed group pairs and
// writes into each area what it touched. Groups: 0 hero, 1 enemies and touch
// hazards, 2 hero attacks, 3 shield, 4 enemy attacks, 5 tagged objects,
// 6 pickups, 7 neutral.

constexpr int32_t HITGROUP_PLAYER = 0;
constexpr int32_t HITGROUP_MONS = 1;
constexpr int32_t HITGROUP_ATTACK = 2;
constexpr int32_t HITGROUP_SHIELD = 3;
constexpr int32_t HITGROUP_MONS_ATTACK = 4;
constexpr int32_t HITGROUP_TAGGED = 5;
constexpr int32_t HITGROUP_ITEM = 6;
constexpr int32_t HITGROUP_NEUTRAL = 7;
constexpr int32_t HIT_GROUP_MAX = 8;  // an area in no group has group 8
constexpr int HITTAG_NAME_SZ = 25;    // 24 characters and the NUL

// The bit of a hit word that a partner of the group sets.
constexpr uint32_t HitFrom(int32_t nGroup)
{
	return 2u << nGroup;
}

// Hit word bits beside the partners' bits.
constexpr uint32_t HIT_NOTIFY = 0x100000;            // a notification came (groups 1 and 7)
constexpr uint32_t HIT_OFFSCREEN = 0x2000000;
constexpr uint32_t HIT_OFFSCREEN_FAR = 0x4000000;    // more than 100 pixels off
constexpr uint32_t HIT_OFFSCREEN_NEAR = 0x8000000;   // at most 100 pixels off, with its side
constexpr uint32_t HIT_OFFSCREEN_LEFT = 0x10000000;
constexpr uint32_t HIT_OFFSCREEN_RIGHT = 0x20000000;
constexpr uint32_t HIT_OFFSCREEN_TOP = 0x40000000;
constexpr uint32_t HIT_OFFSCREEN_BOTTOM = 0x80000000;

// Attack kinds an area shows its partners.
constexpr uint32_t HITKIND_FIRE = 0x1;
constexpr uint32_t HITKIND_THROWN = 0x2;
constexpr uint32_t HITKIND_EXPLOSION = 0x10;
constexpr uint32_t HITKIND_SWORD = 0x20;
constexpr uint32_t HITKIND_HARD = 0x40;          // shield or hard body
constexpr uint32_t HITKIND_ARROW = 0x80;
constexpr uint32_t HITKIND_BOOMERANG = 0x100;
constexpr uint32_t HITKIND_BEAM = 0x200;         // sword beam and magic
constexpr uint32_t HITKIND_AIRBORNE = 0x400;     // airborne hero or lobbed arrow
constexpr uint32_t HITKIND_QUAKE = 0x800;        // only as a notification
constexpr uint32_t HITKIND_HEAVY = 0x1000;
constexpr uint32_t HITKIND_STRONG = 0x2000;
constexpr uint32_t HITKIND_SHOTSTOP = 0x100000;  // the hero's shots stop here

// Tag flags: the hero sets them, and so does a script's "SENDMSG" name BIT(n)
// (flag 1 << n); the tagged object reads and clears them. What the two
// messages do to each kind is listed in gamedata/README.md.
constexpr uint32_t TAGFLAG_TOUCHED = 0x1;          // BIT(0); the hero walked into it
constexpr uint32_t TAGFLAG_MSG1 = 0x2;             // BIT(1), the first message
constexpr uint32_t TAGFLAG_MSG2 = 0x4;             // BIT(2), the second; the hero's dash crashing into it sends it too
constexpr uint32_t TAGFLAG_PUSHED = 0x20;          // BIT(5); the hero pushes it this frame
constexpr uint32_t TAGFLAG_DISABLED = 0x80000000;  // the hero does not find it; scripts still do, by name
constexpr uint8_t HITTAG_NO_MSG = 255;

// A tag on a hit area: through it scripts and objects find a field object by
// name or place and send it messages. It comes from the current process's pool.
struct CHitTag {
	int32_t nId;                   // 0 people and signboards, 1 chests, 2 doors and solid gimmicks
	char szName[HITTAG_NAME_SZ];  // empty when none
	uint32_t nFlags;               // messages the object reads and clears; TAGFLAG_DISABLED
	uint8_t nMsg;                  // HITTAG_NO_MSG when none
};

// A collision rectangle embedded in its object's record. The group lists link
// areas in place and own nothing.
struct CHitArea {
	CHitArea* prev = nullptr;
	CHitArea* next = nullptr;
	int32_t nGroup = HIT_GROUP_MAX;
	float x = 0, y = 0;    // top-left corner
	float w = 0, h = 0;
	uint32_t nKind = 0;     // own attack kinds, seen by every partner
	CHitTag* pTag = nullptr;
	uint32_t nHit = 0;      // this frame's hit word
	uint32_t nHitOld = 0;   // the previous frame's
	uint32_t nHitNew = 0;   // set this frame, clear in the previous one
	uint32_t nKindRecv = 0; // the kinds of this frame's partners and notifications
	int16_t nPushX = 0;     // about 10 pixels away from the last partner touched
	int16_t nPushY = 0;
	uint32_t nBlow = 0;     // an attack's blow, 0 for none; an enemy's, the last blow that touched it

	// The rectangle and kinds (with HITKIND_SHOTSTOP); tag, words and blow
	// cleared. Group, links and push vector stay as they were.
	static void Init(CHitArea* pArea, float x, float y, float w, float h, uint32_t nKind);
	// 1 when appended to the group; 0 for a group outside 0..7 or an area
	// already in a group (reported), which stays where it is.
	static int Register(CHitArea* pArea, int32_t nGroup);
	// 1 when taken out of its group; 0 when it was in none, or while its group
	// is being walked (reported): it then stays in it.
	static int Unregister(CHitArea* pArea);
	// Unregister, then Register; 1 when both did.
	static int ChangeGroup(CHitArea* pArea, int32_t nGroup);
	static int IsGroup(const CHitArea* pArea, int32_t nGroup);
	// The hero's shots pass this area.
	static void ClearShotStop(CHitArea* pArea);
	// The attack strikes a new blow: each enemy area it touches from now on
	// gets the hit bit and the kinds at the first touch only, however often
	// the attack leaves it and touches it again; the push vectors stay.
	static void StartBlow(CHitArea* pArea);

	// A new tag from the current process's pool; a second attach forgets the first.
	static CHitTag* AttachTag(CHitArea* pArea, int32_t nId, const char* pName);
	// Gives the tag back to the current process's pool, which gave it.
	static void FreeTag(CHitArea* pArea);
	static CHitTag* GetTag(const CHitArea* pArea);
	static void EnableTag(CHitArea* pArea);
	static void DisableTag(CHitArea* pArea);
	static int IsTagEnabled(const CHitArea* pArea);
};

// Empties the eight groups; called at every area start.
void ResetHitGroups();
// The frame's resolution of every group pair.
void ResolveHits();
// Bits delivered at the next resolution to every area of groups 1 and 7.
void PostHitNotify(uint32_t nBits);

// The tag of the first enabled area of group 5 overlapping the rectangle, or null.
CHitTag* FindTagInRect(float x, float y, float w, float h);
// The same, skipping one area.
CHitTag* FindTagInRectExcept(float x, float y, float w, float h, const CHitArea* pExcept);
// The tag of the first area of group 5 with that name, enabled or not, or null.
CHitTag* FindTagByName(const char* pName);
// 1 when an area of group 1 overlaps the rectangle.
int IsMonsInRect(float x, float y, float w, float h);
// pFn(area, pUser) for every area of the group, in its order; none for a
// group outside 0..7.
void ForEachHitArea(int32_t nGroup, void (*pFn)(const CHitArea* pArea, void* pUser), void* pUser);
// 1 when the map blocks the rectangle, or a warp or pit lies under its centre.
int IsRectBlocked(int32_t x, int32_t y, int32_t w, int32_t h);

// 1 when the rectangles share a pixel (x .. x + w - 1, y .. y + h - 1).
int IsRectOverlap(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2, int32_t h2);
// The vector from B's centre to A's, 10 long by the octagonal norm; (0, 0) for close centres.
void CalcPushVector(int16_t* pOutX, int16_t* pOutY, float ax, float ay, float aw, float ah, float bx, float by,
	float bw, float bh);
// Each area of a touching pair gets a push vector away from the other.
void CalcHitPushBack(CHitArea* pA, CHitArea* pB);
