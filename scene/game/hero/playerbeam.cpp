/*
 * Flies the hero's two 4-way shots, each as a task whose work area holds the shot's record. Create
 * takes the task first, then the sprite, and gives the task back when the sprite fails; then it
 * fills the record and registers the hit area. Fly tests for the end before it moves anything, so
 * hits are read before the area takes its new place. End gives back what Create took, the task
 * last, and for the magic shot also lowers the gAPPWORK.nShotMagic that Create raised.
 */
#include "scene/game/hero/playerbeam.h"

#include <new>

#include "scene/framecell.h"
#include "scene/game/effects/effect.h"
#include "scene/game/hero/playershot.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/maphit.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/random.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"

using playerbeam::CBeam;
using playerbeam::CMagic;

namespace {

constexpr int16_t SHOT_SPEED = 3;  // pixels a frame
constexpr int SPARKS_DY = -8;  // the beam breaks where it is drawn

constexpr int16_t BEAM_LIFE = 40;
constexpr int32_t BEAM_WALL_SZ = 2;
constexpr int16_t BEAM_OY = -8;
// By 4-way direction: down, up, left, right.
constexpr FrameCell BEAM_FRAMES[4] = {
	{1, 208, 0, 8, 16}, {1, 216, 0, 8, 16}, {1, 208, 16, 16, 8}, {1, 208, 24, 16, 8}};

constexpr int16_t MAGIC_LIFE = 30;
constexpr int32_t MAGIC_WALL_SZ = 4;
constexpr float MAGIC_SZ = 16;
constexpr int16_t MAGIC_OX = -4, MAGIC_OY = -12;
constexpr int32_t MAGIC_FRAME_NUM = 4;
constexpr FrameCell MAGIC_FRAMES[MAGIC_FRAME_NUM] = {
	{1, 192, 48, 16, 16}, {1, 208, 48, 16, 16}, {1, 224, 48, 16, 16}, {1, 240, 48, 16, 16}};
constexpr int16_t MAGIC_SPARKLE_PACE = 4;
constexpr int MAGIC_SPARKLE_RISE = 8;  // sparkles start up to 8 pixels above the area's middle line
// Fires from the drawn shot by 4-way direction: where it meets an enemy, where it ends.
constexpr int16_t FIRE_DX[4] = {0, 0, -8, 8};
// Differs from the end table only upward (index 1): a contact fire stands 16 pixels above the
// drawn shot, an end fire 8.
constexpr int16_t CONTACT_FIRE_DY[4] = {8, -16, -8, -8};
constexpr int16_t END_FIRE_DY[4] = {8, -8, -8, -8};

// A step along a 4-way direction: down, up, left, right.
constexpr int16_t VEC_DX[4] = {0, 0, -1, 1};
constexpr int16_t VEC_DY[4] = {1, -1, 0, 0};

// Create builds the record in pWork with placement new, so it must fit; the running context's size
// is tested there as well.
static_assert(sizeof(CBeam) < P_PLAYER_SIZE.nTcbWorkSize, "the beam lives in a task's work area");
static_assert(sizeof(CMagic) < P_PLAYER_SIZE.nTcbWorkSize, "the magic shot lives in a task's work area");

bool IsVec(int nDir)
{
	return nDir >= DIRVEC_D && nDir <= DIRVEC_R;
}

// An enemy or a tagged object that keeps the shot-stop kind.
bool IsStopped(const CHitArea& cArea)
{
	// An enemy met without the shot-stop kind gives false, and the beam flies on through it.
	return (cArea.nHit & (HitFrom(HITGROUP_MONS) | HitFrom(HITGROUP_TAGGED))) && (cArea.nKindRecv & HITKIND_SHOTSTOP);
}

}  // namespace

void CBeam::Create(int16_t x, int16_t y, int nDir)
{
	if (!GOS_VERIFY(IsVec(nDir))) return;
	if (!GOS_VERIFY(sizeof(CBeam)<GOS.GetContext()->GetTcbWorkSize())) return;
	TCB* pTcb = CreateShotTask(&CBeam::Fly);
	if (!pTcb) return;
	const FrameCell& cFrame = BEAM_FRAMES[nDir];
	CMapSprite* pSprite = CreateFrameSprite<CMapSprite>(cFrame, x, y, SPR_ADD, SHOT_LAYER);
	if (!pSprite) {
		EndShotTask(pTcb);
		return;
	}
	CBeam* p = new (pTcb->pWork) CBeam();
	p->pSprite = pSprite;
	p->pSprite->cPrm.oy = BEAM_OY;
	p->nCount = 0;
	p->nDir = nDir;
	// The area takes the frame's size: 8 x 16 for a vertical beam, 16 x 8 for a sideways one.
	CHitArea::Init(&p->cHitArea, x, y, cFrame.w, cFrame.h, HITKIND_BEAM);
	CHitArea::Register(&p->cHitArea, HITGROUP_ATTACK);
}

void CBeam::Fly(TCB* pTcb)
{
	CBeam* p = static_cast<CBeam*>(pTcb->pWork);
	CMapSpritePrm& s = p->pSprite->cPrm;
	// Runs 1 to 40 move the beam, 120 pixels at most, and run 41 ends it. The wall test takes the
	// sprite's position without the drawing offset.
	if (++p->nCount > BEAM_LIFE || IsFlightBlocked(s.x, s.y, BEAM_WALL_SZ, BEAM_WALL_SZ) || IsStopped(p->cHitArea)) {
		p->End(pTcb);
		return;
	}
	s.x = (int16_t)(s.x + VEC_DX[p->nDir] * SHOT_SPEED);
	s.y = (int16_t)(s.y + VEC_DY[p->nDir] * SHOT_SPEED);
	p->cHitArea.x = s.x;
	// Raised by oy, so the area strikes where the beam is drawn.
	p->cHitArea.y = s.y + s.oy;
}

void CBeam::End(TCB* pTcb)
{
	CHitArea::Unregister(&cHitArea);
	// Copied now, as the sparks come after the sprite's release.
	const int16_t x = pSprite->cPrm.x, y = pSprite->cPrm.y;
	ReleaseShotSprite(pSprite);
	ShatterShot(x, (int16_t)(y + SPARKS_DY));
	EndShotTask(pTcb);
}

void CMagic::Create(int16_t x, int16_t y, int nDir)
{
	if (gAPPWORK.nShotMagic >= SHOT_MAGIC_MAX) return;
	if (!GOS_VERIFY(IsVec(nDir))) return;
	if (!GOS_VERIFY(sizeof(CMagic)<GOS.GetContext()->GetTcbWorkSize())) return;
	TCB* pTcb = CreateShotTask(&CMagic::Fly);
	if (!pTcb) return;
	CMapSprite* pSprite = CreateFrameSprite<CMapSprite>(MAGIC_FRAMES[0], x, y, 0, SHOT_LAYER);
	if (!pSprite) {
		EndShotTask(pTcb);
		return;
	}
	CMagic* p = new (pTcb->pWork) CMagic();
	p->pSprite = pSprite;
	p->pSprite->cPrm.ox = MAGIC_OX;
	p->pSprite->cPrm.oy = MAGIC_OY;
	p->nDir = nDir;
	p->nFrame = 0;
	p->nCount = 0;
	CHitArea::Init(&p->cHitArea, x, y, MAGIC_SZ, MAGIC_SZ, HITKIND_BEAM);
	CHitArea::Register(&p->cHitArea, HITGROUP_ATTACK);
	// Counted once nothing can fail any more, so the early returns have no count to undo.
	++gAPPWORK.nShotMagic;
	gDSound.Play(SE_MAGIC);
}

void CMagic::Fly(TCB* pTcb)
{
	CMagic* p = static_cast<CMagic*>(pTcb->pWork);
	CMapSpritePrm& s = p->pSprite->cPrm;
	// Without IsStopped here enemies don't end the shot; its 30 moves carry it 90 pixels at most.
	if (++p->nCount > MAGIC_LIFE || IsFlightBlocked(s.x, s.y, MAGIC_WALL_SZ, MAGIC_WALL_SZ)) {
		p->End(pTcb);
		return;
	}
	// nHitNew rather than nHit, for one fire at the start of a contact instead of one a frame.
	if (p->cHitArea.nHitNew & HitFrom(HITGROUP_MONS)) p->SetFire(FIRE_DX[p->nDir], CONTACT_FIRE_DY);
	s.x = (int16_t)(s.x + VEC_DX[p->nDir] * SHOT_SPEED);
	s.y = (int16_t)(s.y + VEC_DY[p->nDir] * SHOT_SPEED);
	p->cHitArea.x = s.x + s.ox;
	p->cHitArea.y = s.y + s.oy;
	// A new picture every second frame, so the four take 8 frames.
	if (p->nCount % 2 == 0) {
		p->nFrame = (p->nFrame + 1) % MAGIC_FRAME_NUM;
		ShowFrame(&s, MAGIC_FRAMES[p->nFrame]);
	}
	if (p->nCount % MAGIC_SPARKLE_PACE == 0) {
		const int nRise = GetRandom() % MAGIC_SPARKLE_RISE;
		CBrightness::Create((int16_t)p->cHitArea.x, (int16_t)(p->cHitArea.y + MAGIC_SZ / 2 - nRise));
	}
}

// With the fire staff, a fire of the hero's by the drawn shot.
void CMagic::SetFire(int16_t dx, const int16_t (&aDy)[4])
{
	// Tested here, so neither caller has to ask for the item.
	if (!gGAMEDATA.HasItem(ITEMBIT_FIRE_STAFF)) return;
	const CMapSpritePrm& s = pSprite->cPrm;
	// On contact while flying left, x gets -4 - 8 and y gets -12 - 8: the fire starts 12 pixels
	// left of and 20 above the sprite's position.
	CFireObj::Create((int16_t)(s.x + s.ox + dx), (int16_t)(s.y + s.oy + aDy[nDir]), DIR_NONE, FIREOBJ_HERO);
}

void CMagic::End(TCB* pTcb)
{
	CHitArea::Unregister(&cHitArea);
	// Must come before the release, since SetFire reads the sprite's position.
	SetFire(FIRE_DX[nDir], END_FIRE_DY);
	const int16_t x = pSprite->cPrm.x, y = pSprite->cPrm.y;
	ReleaseShotSprite(pSprite);
	ShatterShot(x, y);
	--gAPPWORK.nShotMagic;
	EndShotTask(pTcb);
}
