#pragma once

#include "scene/game/enemies/mons.h"
#include "system/memory/poolrecord.h"

constexpr int WIZARD_ROWS = 48;

// The wizard: a 32 x 48 figure drawn as 48 rows of a pixel, which a
// shimmer spreads sideways. It condenses out of the shimmer in 97 frames and
// stands solid for 31, the only frames it can be hurt in (6 HP; a boomerang
// does nothing), then dissolves in 97 and walks unseen for 301, shooting
// beams; its body hurts the hero all the while. A hurt wizard is pushed back and
// answers with a ring of sixteen fireballs; a killed one flickers for 121
// frames among rings of sparks and leaves ten drop rolls round it. Its
// record lives in a block of the current process's pool.
class CWizard : public CMons, public CPoolRecord {
public:
	// A wizard with its top-left at (x, y) in the current process, raising the label at death; none when a pool is full.
	static void Create(float x, float y, const char* pLabel);

	static void Condense(TCB* pTcb);
	static void Show(TCB* pTcb);
	static void Dissolve(TCB* pTcb);
	static void Attack(TCB* pTcb);
	static void Burst(TCB* pTcb);
	static void Dying(TCB* pTcb);
	static void Die(TCB* pTcb);

	// fX, fY: the image's top-left; nDir: the unseen walk's direction; nFrame: the look, 0 to 2.
	CMapSprite* apRow[WIZARD_ROWS] = {};
	float fPhase = 0;  // of the shimmer, radians
	float fAmp = 0;    // of the shimmer, pixels: 0 solid, 48 dissolved
};
