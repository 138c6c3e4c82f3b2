#pragma once

#include <cstdint>

#include "scene/game/enemies/mons.h"
#include "scene/game/enemies/monsweapon.h"
#include "system/memory/poolrecord.h"

// The armed walkers, goblins and soldiers: a body that walks and a weapon it
// carries (a shield, a bow, a boomerang or bombs), one record in a block of
// the current process's pool shared by two tasks: the body's (moving, being
// hit, dying) and the weapon's (placing the weapon, watching for the hero,
// shooting or throwing). The family's steps are written once; each kind's
// row carries its numbers. Positions are the body sprite's corner.

// Weapons by the line's type; any other type holds a shield, which guards
// only where every type of the kind guards.
constexpr int32_t ARMED_SHIELD = 0;
constexpr int32_t ARMED_BOW = 1;
constexpr int32_t ARMED_BOOMERANG = 2;
constexpr int32_t ARMED_BOMB = 3;
constexpr int32_t ARMED_TYPES = 4;

// What tells the kinds apart beside their numbers.
constexpr uint32_t ARMED_BOOMERANG_STUNS = 0x1;    // a boomerang stuns the body without harm
constexpr uint32_t ARMED_BLASTS_PIERCE = 0x2;      // no guard holds against an explosion
constexpr uint32_t ARMED_BOMBER_BLASTPROOF = 0x4;  // explosions do nothing to a bomber, which dies in four
constexpr uint32_t ARMED_DASH_HURTS = 0x8;         // a dashing shield's push hurts as it pushes
constexpr uint32_t ARMED_STILL_WHILE_HELD = 0x10;  // the body does not animate while its weapon holds it
constexpr uint32_t ARMED_EVERY_TYPE_GUARDS = 0x20; // the guarding rule holds whatever it carries, else only with the shield

// The line's flag that makes a goblin stand until its first knock-back or stun.
constexpr int32_t ARMED_STANDS = 0x1;

// A weapon's corner from the body's, by facing (down, up, left, right).
struct ArmedGrip {
	int16_t dx[4];
	int16_t dy[4];
};

struct ArmedKind {
	MonsKind cMons;  // its drop is the weapon's
	uint32_t nRules = 0;
	uint32_t nDeflected = 0;      // attack kinds deflected without harm
	ArmedGrip cShield = {};
	ArmedGrip cBow = {};          // watching and resting
	ArmedGrip cBowAim = {};
	ArmedGrip cHeld = {};         // the boomerang and the bomb
	int16_t nAimFrames = 0;       // the bow aims until its counter passes this
	int16_t nArrowDy = 0;         // the arrow's ground point under the corner (and 4 right)
	int16_t nBowRowDy = 0;        // the row the bow watches from the corner
	int16_t nThrowDelay = 0;      // frames the boomerang is held before it may be thrown
	bool bWindUp = false;         // the thrower stands winding up before the throw
	bool bFacesHero = false;      // made facing the hero, else facing down
};

class CArmed : public CMons, public CPoolRecord {
public:
	// An armed kind on the corner (x, y) of the current process; none when a pool is full.
	static void Create(const ArmedKind& k, int32_t nType, float x, float y, const char* pLabel, int32_t nFlags);

	static void Walk(TCB* pTcb);
	static void Stand(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void Stun(TCB* pTcb);
	static void Die(TCB* pTcb);

	static void WeaponShield(TCB* pTcb);
	static void WeaponBowWatch(TCB* pTcb);
	static void WeaponBowAim(TCB* pTcb);
	static void WeaponBowRest(TCB* pTcb);
	static void WeaponBoomerangWatch(TCB* pTcb);
	static void WeaponBoomerangWindUp(TCB* pTcb);
	static void WeaponBoomerangWait(TCB* pTcb);
	static void WeaponBombWatch(TCB* pTcb);
	static void WeaponBombRest(TCB* pTcb);

	const ArmedKind* pKind = nullptr;
	int32_t nType = ARMED_SHIELD;
	bool bHeld = false;  // the weapon holds the body still
	int32_t nFuseAnim = 0;  // the held bomb's flicker, 0 or 1
	int16_t nWeaponCount = 0;
	CMonsArms cArms;
	TCB* pWeaponTcb = nullptr;
};
