#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"
#include "scene/game/objects/solidobject.h"

class CMapSprite;
struct TCB;

// Decorations: a picture on a map cell with a hit area that is solid or not.
// What its options name destroys it (a blast, fire, an arrow, the sword, or
// the second message, which a dash also sends); it then runs "*name" and
// blinks away. The first message takes it away without its label.
// An examinable one runs "*name" when the hero touches it from the side it
// faces and stays. While the hero owns item bit 10, one that can be
// destroyed pulses in a colour that hints at what destroys it.

// Options of the "DECOMCHR" line.
constexpr int32_t DECOMCHR_SOLID = 0x1;      // its tag is enabled
constexpr int32_t DECOMCHR_EXAMINE = 0x2;
constexpr int32_t DECOMCHR_BY_BLAST = 0x4;
constexpr int32_t DECOMCHR_BY_FIRE = 0x8;
constexpr int32_t DECOMCHR_BY_ARROW = 0x10;
constexpr int32_t DECOMCHR_BY_SWORD = 0x20;
constexpr int32_t DECOMCHR_BY_MESSAGE = 0x40;
constexpr int32_t DECOMCHR_PAL8 = 0x100000;  // the picture is in an 8-bit bank
constexpr int32_t DECOMCHR_AT_ONCE = 0x200000;  // vanishes without blinking
constexpr int32_t ITEMBIT_HINT_LENS = 10;    // shows the hint colours

class CDecoMchr : public CPoolRecord {
public:
	// A decoration on cell (cx, cy) facing nDir (0..3, else any side) with the
	// picture of bank, u, v, w, h, in the current process; nothing is left of
	// it when a pool is full.
	static void Create(const char* pName, int nCellX, int nCellY, int GrpVec, int nBank, int u, int v, int w, int h,
		int nOption);

	static void Wait(TCB* pTcb);
	static void Vanish(TCB* pTcb);
	void RunLabel();
	void StartVanish(TCB* pTcb);
	void Release(TCB* pTcb);
	// An attack that has just touched it is one that destroys it.
	bool IsStruckToBreak() const;
	CHitTag* Tag() const { return cHitArea.pTag; }

	CMapSprite* pSprite = nullptr;  // layer 10
	int32_t nDir = -1;              // the side it faces, -1 any
	int32_t nCellX = 0, nCellY = 0;
	float fX = 0, fY = 0;           // cell x 16
	int32_t nFlags = 0;
	uint8_t bRed = 0, bGreen = 0, bBlue = 0;  // the hint colour
	int16_t nCount = 0;             // frames of vanishing
	float fPhase = 0;               // of the hint's pulse, radians
	CHitArea cHitArea;              // group 5; neutral while it vanishes
};
