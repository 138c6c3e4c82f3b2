#pragma once

#include <cstdint>
#include <initializer_list>

#include "scene/framecell.h"
#include "scene/game/map/hitarea.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/gosservice/jump.h"
#include "system/process.h"
#include "system/sprite/sprite.h"

class CProcess;
struct TCB;

// Visual effects: short-lived records, each driven by one task of priority 3.
// Every creator but CEffNumeral, CFlash and CLightCircle makes its effect in
// P_EFFECT, whatever process calls it, so effects run on through events and
// never use the caller's pools. A creator that cannot have every task, sprite
// or block it needs makes nothing, and the caller's process is current again
// when it returns. No effect keeps anything of its caller: what it needs it
// copies.

// An effect of one map sprite, given back by its release.
struct CSpriteEffect {
	CMapSprite* pSprite;

	void Release();
};

// One that shows a run of pictures: nTick its frames, nStep the picture shown.
struct CPictureSteps : CSpriteEffect {
	int16_t nTick;
	int16_t nStep;
};

// Fragments flying apart in a straight line: slime, flesh, a monster's beam,
// the hero's shot.
struct CHahen : CSpriteEffect {
	float fX, fY;
	float fVx, fVy;  // pixels a frame
	int16_t nCount;

	// Ends once the count passes nLife.
	template <int nLife>
	static void Anim(TCB* pTcb);
};

class CSlimHahen : public CHahen {
public:
	static void Create(int16_t x, int16_t y, float fVx, float fVy);
};

class CMeatHahen : public CHahen {
public:
	static void Create(int16_t x, int16_t y, float fVx, float fVy);
};

class CBeamHahen : public CHahen {
public:
	static void Create(int16_t x, int16_t y, float fVx, float fVy);
};

class CPlayerBeamHahen : public CHahen {
public:
	static void Create(int16_t x, int16_t y, float fVx, float fVy);
};

// Stone debris hopping away in an 8-way direction (none for any other value)
// until its third landing.
class CStoneHahen : public CSpriteEffect {
public:
	static void Create(int16_t x, int16_t y, int idouVec);
	static void Anim(TCB* pTcb);

	float fX, fY;  // the ground point
	int32_t nDir;
	int16_t nCount;
	CJump cJump;
};

// The spark of a sword or shield contact: two pictures of 6 frames.
class CSwordHit : public CSpriteEffect {
public:
	static void Create(int16_t x, int16_t y);
	static void Anim(TCB* pTcb);
	static void AnimEnd(TCB* pTcb);

	int16_t nCount;
};

// The slash trail at the end of a swing, by 4-way direction (0 down .. 3 right).
class CSwordZan : public CSpriteEffect {
public:
	static void Create(int16_t x, int16_t y, int nDir);
	static void Anim(TCB* pTcb);

	int16_t nCount;
};

// Three price or score digits in the current process, leading zeros hidden:
// mode 1 rises and ends after 30 frames, any other mode stays until its
// process ends. The record, or null when none was made (a value outside
// 0..999 among the reasons); it stays valid while a staying number's process lives.
class CEffNumeral {
public:
	static CEffNumeral* Create(int16_t x, int16_t y, int nValue, int nMode, int nLayer);
	static void Wait(TCB* pTcb);
	static void Rise(TCB* pTcb);
	void Release();

	CMapSprite* pDigit[3];  // hundreds first
	int16_t nCount;
};

// The full-screen flash of texture bank 8 in the current process: the slow
// one brightens for 52 frames, the fast one (option bit 0) starts bright and
// fades in 13 frames, ending on the 32nd.
constexpr int FLASH_LAYER_NUM = 13;
constexpr int FLASH_FAST = 0x1;

class CFlash {
public:
	static void Create(int nOption);
	static void Anim(TCB* pTcb);
	static void AnimFast(TCB* pTcb);
	void Release();

	CScreenSprite* pLayer[FLASH_LAYER_NUM];
	int16_t nCount;
	int16_t nIndex;
};

// An explosion: 16 pictures of 4 frames that hurt enemies and the hero
// alike and break the map cells under it that explosions break.
class CExplosion : public CPictureSteps {
public:
	// (x, y) the top-left of its 32 x 32.
	static void Create(int x, int y);
	static void Anim(TCB* pTcb);
	// Its areas and its block go back with its sprite.
	void Release();

	CHitArea cHitMons;    // a hero attack: it hits enemies and objects
	CHitArea cHitPlayer;  // an enemy attack: it hits the hero
};

// The small explosion of a dying boss: 4 pictures of 4 frames.
class CExplosionMin : public CPictureSteps {
public:
	static void Create(int16_t x, int16_t y);
	static void Anim(TCB* pTcb);
};

// The big smoke cloud after a bomb: 14 pictures of 4 frames.
class CSmoke : public CPictureSteps {
public:
	static void Create(int x, int y);
	static void Anim(TCB* pTcb);
};

// A small puff fading as it rises: a pixel every 4 frames, or every frame
// with bFast bit 0; 4 pictures of 8 frames.
class CSmokeMin : public CPictureSteps {
public:
	static void Create(int x, int y, int bFast);
	static void Anim(TCB* pTcb);

	int32_t nFast;
};

// A burning flame on the ground that hurts by fire (group 2 for enemies,
// group 4 for the hero, as its option bits say) and burns the map cells under
// it that burn when it goes out. Options: 1 a torch that burns for ever;
// 2 the hero's (at most two at once, harmless to the hero); 4 travelling a
// pixel a frame in nDir (4-way); 8 harmless to enemies; 0x10 harmless to
// the hero; 0x20 burns 30 frames instead of 10.
constexpr int FIREOBJ_TORCH = 0x1;
constexpr int FIREOBJ_HERO = 0x2;
constexpr int FIREOBJ_TRAVEL = 0x4;
constexpr int FIREOBJ_SPARE_MONS = 0x8;
constexpr int FIREOBJ_SPARE_HERO = 0x10;
constexpr int FIREOBJ_LONG = 0x20;
constexpr int32_t FIREOBJ_HERO_MAX = 2;

// Flame k of the fire object's flames: bank 1, 24 x 24, four a row.
constexpr FrameCell FireFlameFrame(int k)
{
	return FrameCell{1, (uint16_t)(24 * (k % 4)), (uint16_t)(24 * (k / 4)), 24, 24};
}

class CFireObj {
public:
	// (x, y) the flame's top-left, drawn 4 pixels higher.
	static void Create(int16_t x, int16_t y, int nDir, int nOption);
	static void Burn(TCB* pTcb);
	static void Move(TCB* pTcb);
	static void BurnForever(TCB* pTcb);
	void Release();

	CMapSprite* pSprite;
	int16_t nCount;
	int32_t nDir;
	int32_t nImage;
	uint32_t nFlags;
	CHitArea cHitMons;
	CHitArea cHitPlayer;
	int32_t nLife;

private:
	bool Advance(TCB* pTcb);
	void NextFlame(int32_t nPictures);
	void BurnMap();
};

// One water drop flying off to the left or right, fading; bSound plays the
// splash; nOption bit 0 tints it.
class CMizushibuki : public CSpriteEffect {
public:
	static void Create(int16_t x, int16_t y, int bLeft, int bSound, int nOption);
	static void Anim(TCB* pTcb);

	float fX, fY;
	float fVx, fVy;
	int16_t nCount;
};

// A ripple on water: 6 pictures over 49 frames, fading.
class CRipple : public CSpriteEffect {
public:
	static void Create(int16_t x, int16_t y);
	static void Anim(TCB* pTcb);

	int32_t nTick;
	int32_t nStep;
};

// A leaf swinging down for 60 frames; the two variants swing in opposite phase.
class CFallenLeaf : public CSpriteEffect {
public:
	static void Create(int16_t x, int16_t y, int nVariant);
	static void Anim(TCB* pTcb);

	float fX0;     // the middle of the swing
	float fY;
	float fPhase;  // radians
	int32_t nCount;
	int32_t nImage;
};

// A sparkle falling a pixel every 4 frames for 30 frames.
class CBrightness : public CSpriteEffect {
public:
	static void Create(int16_t x, int16_t y);
	static void Anim(TCB* pTcb);

	int32_t nCount;
	int32_t nImage;
};

// A turning, growing light circle in the current process, for 20 frames.
class CLightCircle {
public:
	static void Create(int16_t x, int16_t y);
	static void Anim(TCB* pTcb);
	void Release();

	CMapQuad* pQuad;
	float fX, fY;
	float fHalf;   // half the side
	float fAngle;  // radians
	int32_t nCount;
};

// An after-image of a picture fading out over nFrames (1 to 255) frames.
class CZanzou : public CSpriteEffect {
public:
	static void Create(float x, float y, int nFrames, const FrameCell& cRow, int nLayer);
	static void Anim(TCB* pTcb);

	int32_t nAlpha;  // 255 down to 0
	int32_t nAlphaStep;
};

// What the effects' files share.

constexpr int EFFECT_TASK_LEVEL = 3;

// The record fits its task's work area; reported with its name when not.
#define EFFECT_WORK_FITS(T) GOS_VERIFY(sizeof(T)<GOS.GetContext()->GetTcbWorkSize())

// P_EFFECT current while the scope lives, the caller's process again after.
// Closed, and nothing to be made, when the area has no P_EFFECT or the
// kernel refused the switch.
class CEffectScope {
public:
	CEffectScope();
	~CEffectScope();
	CEffectScope(const CEffectScope&) = delete;
	CEffectScope& operator=(const CEffectScope&) = delete;

	bool IsOpen() const { return bOpen_; }

private:
	bool bPushed_;
	bool bOpen_;
};

// Gives drawables of the current process back; null ones are skipped.
void ReleaseEffectSprites(std::initializer_list<CSprite*> sprites);
// Every drawable given is there; if not, those that are go back.
bool HaveEffectSprites(std::initializer_list<CSprite*> sprites);

// A task of the effect level in the current process with a T in its work
// area; null, the drawables given back, when a drawable given is missing or
// no task is free.
TCB* NewEffectTaskFor(TaskFunc pStep, size_t nWorkBytes, std::initializer_list<CSprite*> sprites);
template <class T>
T* NewEffectTask(TaskFunc pStep, std::initializer_list<CSprite*> sprites)
{
	TCB* pTcb = NewEffectTaskFor(pStep, sizeof(T), sprites);
	return pTcb ? new (pTcb->pWork) T() : nullptr;
}

// The same with the record in a block of the current process's pool, held
// as the task's user pointer; null, all given back, when the block cannot be had.
TCB* NewEffectBlockFor(TaskFunc pStep, size_t nBytes, std::initializer_list<CSprite*> sprites);
template <class T>
T* NewEffectBlock(TaskFunc pStep, std::initializer_list<CSprite*> sprites)
{
	TCB* pTcb = NewEffectBlockFor(pStep, sizeof(T), sprites);
	if (!pTcb) return nullptr;
	return new (pTcb->pUser) T();
}
// A block record's block back to the current process's pool.
void FreeEffectBlock(void* pBlock);

// A T whose one sprite shows the picture at (x, y) in the layer, in a task of
// the effect level in the current process; null, nothing left, when either
// cannot be had.
template <class T>
T* NewSpriteEffect(TaskFunc pStep, const FrameCell& cRow, int16_t x, int16_t y, uint32_t nFlags, int nLayer)
{
	CMapSprite* pSpr = CreateFrameSprite<CMapSprite>(cRow, x, y, nFlags, nLayer);
	T* p = NewEffectTask<T>(pStep, {pSpr});
	if (p) p->pSprite = pSpr;
	return p;
}

// The record of an effect's task.
template <class T>
T* EffectWork(TCB* pTcb)
{
	return static_cast<T*>(pTcb->pWork);
}
template <class T>
T* EffectBlock(TCB* pTcb)
{
	return static_cast<T*>(pTcb->pUser);
}

// The effect is over: its release, then the end of its task.
template <class T>
void EndEffect(TCB* pTcb, T* p)
{
	p->Release();
	pTcb->pPool->KillTask(pTcb);
}

// Every 4th tick the next of nSteps pictures on the effect's sprite; after
// the last the effect ends.
template <class T>
void StepPictures(TCB* pTcb, T* p, FrameCell (*pRow)(int), int16_t nSteps)
{
	if (++p->nTick % 4 == 0) ++p->nStep;
	if (p->nStep >= nSteps) {
		EndEffect(pTcb, p);
		return;
	}
	ShowFrame(&p->pSprite->cPrm, pRow(p->nStep));
}
