/*
 * Keeps rectangles in group lists and works out once per frame which of them touch, what each
 * learns from its partners and where it is pushed. ResolveHits saves the previous words, starts
 * new ones with the off-screen bits, adds posted notifications, tests the pairs and last derives
 * the newly set bits; each step relies on the one before. Objects read the results from their own
 * area. Tag searches walk the tagged group alone, so an area needs both a tag and that group to be
 * found.
 */
#include "scene/game/map/hitarea.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "scene/game/map/direction.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/map.h"
#include "scene/game/map/maphit.h"
#include "system/memory/currentpool.h"
#include "system/memory/structentrytable.h"
#include "system/util/textcopy.h"

namespace {

using HitGroup = CStructEntryTable<CHitArea, 1>;
using HitIterator = HitGroup::Iterator;

HitGroup gHitGroup[HIT_GROUP_MAX];
// Bits gathered by PostHitNotify until the next ResolveHits hands them out and clears them.
uint32_t gnHitNotify = 0;
uint32_t gnLastBlow = 0;

// The pairs tested each frame, in order; each area of a touching pair gets
// the bit of the other's group and a push away from it. The hero's body
// keeps the push of its blows (enemy bodies and attacks): the tagged
// objects, pickups and neutral areas it overlaps, its own sword at rest
// among them, push only their side. The hero's blows hurt an enemy once.
struct HitPair {
	int32_t nFirst;
	int32_t nSecond;
	// When false, only the second area is given a push and the first keeps the one it has.
	bool bPushFirst;
	bool bBlowsOnce = false;
};
// Hit bits add up whatever the order, but each push overwrites the last, so a later row wins. The
// two groups of a row differ, so ResolvePair's nested walks run over separate lists.
constexpr HitPair HIT_PAIRS[] = {
	{HITGROUP_PLAYER, HITGROUP_TAGGED, false},
	{HITGROUP_PLAYER, HITGROUP_MONS, true},
	{HITGROUP_ATTACK, HITGROUP_MONS, true, true},
	{HITGROUP_SHIELD, HITGROUP_MONS_ATTACK, true},
	{HITGROUP_SHIELD, HITGROUP_MONS, true},
	{HITGROUP_PLAYER, HITGROUP_MONS_ATTACK, true},
	{HITGROUP_ATTACK, HITGROUP_NEUTRAL, true},
	{HITGROUP_ATTACK, HITGROUP_ITEM, true},
	{HITGROUP_PLAYER, HITGROUP_ITEM, false},
	{HITGROUP_PLAYER, HITGROUP_NEUTRAL, false},
	{HITGROUP_TAGGED, HITGROUP_NEUTRAL, true},
	{HITGROUP_ATTACK, HITGROUP_TAGGED, true},
};

bool IsRegisteredGroup(int32_t nGroup)
{
	return nGroup >= 0 && nGroup < HIT_GROUP_MAX;
}

// Hit areas and the rectangles asked about test as whole pixels, each field truncated toward zero.
bool IsAreaOverlap(const CHitArea* pArea, float x, float y, float w, float h)
{
	return IsRectOverlap((int32_t)pArea->x, (int32_t)pArea->y, (int32_t)pArea->w, (int32_t)pArea->h, (int32_t)x,
		(int32_t)y, (int32_t)w, (int32_t)h);
}

bool IsAreaOverlap(const CHitArea* pA, const CHitArea* pB)
{
	return IsAreaOverlap(pA, pB->x, pB->y, pB->w, pB->h);
}

template <class F>
void ForEachArea(int32_t nGroup, F&& fn)
{
	HitIterator cIt;
	// The callback must not unregister an area of this group: Unregister fails while the walk is
	// open, and End is what closes it.
	for (CHitArea* p = cIt.Begin(&gHitGroup[nGroup], 0); p; p = cIt.Next()) fn(p);
	cIt.End();
}

template <class F>
void ForEachRegistered(F&& fn)
{
	for (int32_t g = 0; g < HIT_GROUP_MAX; ++g) ForEachArea(g, fn);
}

// The first area of the group for which the test holds, or null.
template <class F>
CHitArea* FindArea(int32_t nGroup, F&& fn)
{
	CHitArea* pFound = nullptr;
	HitIterator cIt;
	// Next runs once more after a match, so the result is kept apart from the loop pointer.
	for (CHitArea* p = cIt.Begin(&gHitGroup[nGroup], 0); p && !pFound; p = cIt.Next())
		if (fn(p)) pFound = p;
	cIt.End();
	return pFound;
}

// The touch is a hit for the area unless the attack's blow touched it
// before; the area remembers the blow.
bool IsFirstTouchOfBlow(const CHitArea* pAttack, CHitArea* pArea)
{
	// Blow 0 means no StartBlow since Init: such an attack hits again in every frame of contact.
	if (pAttack->nBlow == 0) return true;
	if (pArea->nBlow == pAttack->nBlow) return false;
	pArea->nBlow = pAttack->nBlow;
	return true;
}

void ResolvePair(const HitPair& cPair)
{
	ForEachArea(cPair.nFirst, [&](CHitArea* pA) {
		ForEachArea(cPair.nSecond, [&](CHitArea* pB) {
			if (!IsAreaOverlap(pA, pB)) return;
			pA->nHit |= HitFrom(cPair.nSecond);
			pA->nKindRecv |= pB->nKind;
			// The attack's side has its bits already and gets them in every frame of contact; only
			// the enemy's side is limited to the first touch.
			if (!cPair.bBlowsOnce || IsFirstTouchOfBlow(pA, pB)) {
				pB->nHit |= HitFrom(cPair.nFirst);
				pB->nKindRecv |= pA->nKind;
			}
			if (cPair.bPushFirst) {
				CalcHitPushBack(pA, pB);
			} else {
				CalcPushVector(&pB->nPushX, &pB->nPushY, pB->x, pB->y, pB->w, pB->h, pA->x, pA->y, pA->w, pA->h);
			}
		});
	});
}

void DeliverHitNotify()
{
	if (gnHitNotify == 0) return;
	for (int32_t nGroup : {HITGROUP_MONS, HITGROUP_NEUTRAL}) {
		ForEachArea(nGroup, [](CHitArea* p) {
			p->nHit |= HIT_NOTIFY;
			p->nKindRecv |= gnHitNotify;
		});
	}
	gnHitNotify = 0;
}

}  // namespace

void CHitArea::Init(CHitArea* pArea, float x, float y, float w, float h, uint32_t nKind)
{
	pArea->x = x;
	pArea->y = y;
	pArea->w = w;
	pArea->h = h;
	// Init sets the shot-stop bit every time, so ClearShotStop has to come after it.
	pArea->nKind = nKind | HITKIND_SHOTSTOP;
	pArea->pTag = nullptr;
	pArea->nHit = 0;
	pArea->nHitOld = 0;
	pArea->nHitNew = 0;
	pArea->nKindRecv = 0;
	pArea->nBlow = 0;
}

int CHitArea::Register(CHitArea* pArea, int32_t nGroup)
{
	if (!IsRegisteredGroup(nGroup)) return 0;
	if (!GOS_VERIFY(HIT_GROUP_MAX==pArea->nGroup)) return 0;
	if (!gHitGroup[nGroup].Insert(pArea, 0)) return 0;
	pArea->nGroup = nGroup;
	return 1;
}

int CHitArea::Unregister(CHitArea* pArea)
{
	if (!IsRegisteredGroup(pArea->nGroup)) return 0;
	gHitGroup[pArea->nGroup].Remove(pArea);
	// A finished removal leaves prev null. If it is still set, the area stays linked, so nGroup is
	// kept and a later call can try again.
	if (pArea->prev) return 0;  // the group is being walked
	pArea->nGroup = HIT_GROUP_MAX;
	return 1;
}

int CHitArea::ChangeGroup(CHitArea* pArea, int32_t nGroup)
{
	// An area in no group fails here, so its first entry needs Register. If the new group is out
	// of range, the area has already left the old one and ends in none.
	if (!Unregister(pArea)) return 0;
	return Register(pArea, nGroup);
}

int CHitArea::IsGroup(const CHitArea* pArea, int32_t nGroup)
{
	return pArea->nGroup == nGroup;
}

void CHitArea::ClearShotStop(CHitArea* pArea)
{
	pArea->nKind &= ~HITKIND_SHOTSTOP;
}

// Numbers from 1, 0 being none; they come round past 0 only after 2^32
// blows, more than two years of nothing but swinging.
void CHitArea::StartBlow(CHitArea* pArea)
{
	if (++gnLastBlow == 0) ++gnLastBlow;
	pArea->nBlow = gnLastBlow;
}

CHitTag* CHitArea::AttachTag(CHitArea* pArea, int32_t nId, const char* pName)
{
	CHitTag* pTag = static_cast<CHitTag*>(GosPoolAlloc(sizeof(CHitTag), CurrentPool()));
	// Stored before the null test, so a failed allocation leaves the area without a tag rather
	// than with the old pointer.
	pArea->pTag = pTag;
	if (!pTag) return nullptr;  // the pool has reported it
	pTag->nId = nId;
	CopyText(pTag->szName, sizeof(pTag->szName), pName ? pName : "");
	pTag->nFlags = 0;
	pTag->nMsg = HITTAG_NO_MSG;
	return pTag;
}

void CHitArea::FreeTag(CHitArea* pArea)
{
	if (!pArea->pTag) return;
	GosPoolFree(pArea->pTag, CurrentPool());
	pArea->pTag = nullptr;
}

CHitTag* CHitArea::GetTag(const CHitArea* pArea)
{
	return pArea->pTag;
}

void CHitArea::EnableTag(CHitArea* pArea)
{
	if (GOS_VERIFY(pArea->pTag)) pArea->pTag->nFlags &= ~TAGFLAG_DISABLED;
}

void CHitArea::DisableTag(CHitArea* pArea)
{
	if (GOS_VERIFY(pArea->pTag)) pArea->pTag->nFlags |= TAGFLAG_DISABLED;
}

int CHitArea::IsTagEnabled(const CHitArea* pArea)
{
	GOS_ASSERT(pArea->pTag);
	return pArea->pTag && !(pArea->pTag->nFlags & TAGFLAG_DISABLED);
}

void ResetHitGroups()
{
	for (HitGroup& cGroup : gHitGroup) cGroup.Init();
}

void ResolveHits()
{
	ForEachRegistered([](CHitArea* p) {
		p->nHitOld = p->nHit;
		p->nHit = GetOffscreenBits((int32_t)p->x, (int32_t)p->y, (int32_t)p->w, (int32_t)p->h);
		// The push vector is not reset, so without a partner this frame it still shows an earlier
		// push.
		p->nKindRecv = 0;
	});
	DeliverHitNotify();
	for (const HitPair& cPair : HIT_PAIRS) ResolvePair(cPair);
	// With 0x4 before and 0x6 now, the result is 0x2. This runs after the last pair, since any
	// pair may still add bits.
	ForEachRegistered([](CHitArea* p) { p->nHitNew = ~p->nHitOld & p->nHit; });
}

void PostHitNotify(uint32_t nBits)
{
	gnHitNotify |= nBits;
}

CHitTag* FindTagInRect(float x, float y, float w, float h)
{
	return FindTagInRectExcept(x, y, w, h, nullptr);
}

CHitTag* FindTagInRectExcept(float x, float y, float w, float h, const CHitArea* pExcept)
{
	CHitArea* pFound = FindArea(HITGROUP_TAGGED, [&](const CHitArea* p) {
		// The null test comes before IsTagEnabled, which asserts that there is a tag.
		return p != pExcept && p->pTag && CHitArea::IsTagEnabled(p) && IsAreaOverlap(p, x, y, w, h);
	});
	return pFound ? pFound->pTag : nullptr;
}

CHitTag* FindTagByName(const char* pName)
{
	if (!pName) return nullptr;
	CHitArea* pFound = FindArea(HITGROUP_TAGGED,
		[&](const CHitArea* p) { return p->pTag && std::strcmp(p->pTag->szName, pName) == 0; });
	return pFound ? pFound->pTag : nullptr;
}

int IsMonsInRect(float x, float y, float w, float h)
{
	return FindArea(HITGROUP_MONS, [&](const CHitArea* p) { return IsAreaOverlap(p, x, y, w, h); }) != nullptr;
}

void ForEachHitArea(int32_t nGroup, void (*pFn)(const CHitArea* pArea, void* pUser), void* pUser)
{
	if (nGroup < 0 || nGroup >= HIT_GROUP_MAX) return;
	ForEachArea(nGroup, [&](const CHitArea* p) { pFn(p, pUser); });
}

int IsRectBlocked(int32_t x, int32_t y, int32_t w, int32_t h)
{
	// Off the map counts as blocked, so nothing steps off it.
	if (!IsRectInMap(x, y, w, h)) return 1;
	if (MapHitTest(x, y, w, h) != 0) return 1;
	// The centre probe is read after MapHitTest has run on this rectangle; keep that order.
	return (HanteiData.GetAttr(GetMapProbe(MAPPROBE_CENTER)->nChip) & (MAPCHR_ATR_WARP | MAPCHR_ATR_RAKKA)) != 0;
}

int IsRectOverlap(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2, int32_t h2)
{
	return IsSpanOverlap(x1, w1, x2, w2) && IsSpanOverlap(y1, h1, y2, h2);
}

void CalcPushVector(int16_t* pOutX, int16_t* pOutY, float ax, float ay, float aw, float ah, float bx, float by,
	float bw, float bh)
{
	const float dx = (ax + aw * 0.5f) - (bx + bw * 0.5f);
	const float dy = (ay + ah * 0.5f) - (by + bh * 0.5f);
	const int32_t nAbsX = (int32_t)std::fabs(dx);
	const int32_t nAbsY = (int32_t)std::fabs(dy);
	// This is the larger distance plus about half the smaller. For dx 30 and dy 40 it is 55, and
	// the push becomes (5, 7).
	const int32_t d = nAbsX + nAbsY - (std::min(nAbsX, nAbsY) >> 1);
	// Centres less than a pixel apart on both axes would otherwise divide by zero.
	if (d == 0) {
		*pOutX = 0;
		*pOutY = 0;
		return;
	}
	*pOutX = (int16_t)(dx / (float)d * 10.0f);
	*pOutY = (int16_t)(dy / (float)d * 10.0f);
}

void CalcHitPushBack(CHitArea* pA, CHitArea* pB)
{
	CalcPushVector(&pA->nPushX, &pA->nPushY, pA->x, pA->y, pA->w, pA->h, pB->x, pB->y, pB->w, pB->h);
	pB->nPushX = (int16_t)-pA->nPushX;
	pB->nPushY = (int16_t)-pA->nPushY;
}
