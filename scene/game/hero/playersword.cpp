/*
 * Runs the hero's sword as a main task that follows, swings or spins, and a draw task that then
 * sets the blade's layer and visibility. A swing goes through Swing, Hold and Retract, then into a
 * new swing if A was pressed meanwhile, or back to Follow; the hero's dying bit leads to Spin,
 * which ends in SpinEnd. The frame sprite's place plus its offset is the shared position: the hit
 * area, the sparks and the chip probe are measured from it, while the blade quad is placed
 * separately. The frame table and the blade belong to the module, not to the object.
 */
#include "scene/game/hero/playersword.h"

#include <numbers>
#include <new>

#include "scene/framecell.h"
#include "scene/game/draw/rotatedquad.h"
#include "scene/game/effects/effect.h"
#include "scene/game/hero/player.h"
#include "scene/game/hero/playerbeam.h"
#include "scene/game/items/drop.h"
#include "scene/game/items/importantitem.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maplayer.h"
#include "scene/game/stage/area.h"
#include "scene/game/stage/gameevent.h"
#include "scene/soundslot.h"
#include "system/control/inputmap.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/spellcasting/spellcastingsystem.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int MAIN_LEVEL = 4;
constexpr int DRAW_LEVEL = 7;  // in P_PLAYER2, after every other step
constexpr int FRAME_LAYER = 8;
constexpr int FRONT_LAYER = 4;   // over the body (layer 6)
constexpr int BEHIND_LAYER = 9;  // under it
constexpr float AREA_SZ = 16;
constexpr int16_t HIT_GROW = 4;  // the hit area at a swing's start, on every side
constexpr uint32_t PUT_AWAY = PLAYER_HANDS_BUSY | PLAYER_ITEM_GET | PLAYER_ITEM_POSE;
constexpr uint32_t SWINGING = PLAYER_SWING | PLAYER_JUMP_ATTACK;
// Swing step n uses 0.14 * (n - 1): 0 on the first, 0.98 on the eighth, and 1.12, cut to 1, on the
// ninth, which ends the swing.
constexpr float SWING_STEP = 0.14f;
// The first eight Swing steps push, 16 pixels in all, and Retract's first four steps pull back 12;
// the remainder goes when PlaceRest or PlaceHit sets the offset afresh.
constexpr int16_t SWING_PUSH = 2;    // pixels the frame sprite moves out each swing step
constexpr int16_t RETRACT_PULL = 3;  // and back each retract step
constexpr int16_t HOLD_END = 6;
constexpr int16_t RETRACT_END = 5;
constexpr int16_t SPIN_END = 60;
constexpr int16_t SPIN_PACE = 4;
constexpr float SPIN_TURN = 0.1f;
constexpr int16_t SPIN_LIFT = -8;
constexpr int16_t TRAIL_DY = -24;
constexpr int16_t SPARK_HALF = 8;
constexpr uint8_t CUT_GRASS_CHIP = 1;
constexpr float PI = std::numbers::pi_v<float>;
constexpr float UPRIGHT = -PI / 2;

static_assert(sizeof(CSword) < P_PLAYER_SIZE.nTcbWorkSize, "the sword fits its task's work area");

struct Offset {
	int16_t x, y;
};

// Per facing: down, up, left, right.
constexpr Offset FACING_STEP[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
// The frame sprite's step every turn of the death spin: across the facing.
constexpr Offset SPIN_STEP[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr Offset REST_OFFSET[4] = {{-12, -24}, {4, -26}, {-12, -24}, {-6, -24}};
constexpr Offset SWING_OFFSET[4] = {{-3, -16}, {-3, -26}, {-12, -12}, {-6, -12}};
constexpr Offset REST_PIVOT[4] = {{-8, -5}, {8, -6}, {0, -5}, {-1, -5}};
// From the frame sprite's place: the wall or grass probe, the blade's tip.
constexpr Offset CHIP_PROBE[4] = {{4, 4}, {4, 20}, {16, 4}, {8, 4}};
constexpr Offset BLADE_TIP[4] = {{4, 20}, {4, 4}, {4, 4}, {20, 4}};
// From the hero's exact position.
constexpr Offset BEAM_START[4] = {{-3, 15}, {-3, -18}, {-3, -4}, {3, -4}};

// The blade's sweep per facing.
struct SwingPath {
	// cShift is the pivot's fixed shift from the hero; on top of it the pivot moves from (s, s) to
	// (ex, ey) as the angle goes from fStart to fEnd.
	Offset cShift;
	float fStart, fEnd;
	int16_t ex, ey, s;
};
constexpr SwingPath SWING_PATHS[4] = {
	{{-4, -7}, PI, PI / 2, 4, 4, 0},
	{{4, -8}, 0, -PI / 2, -4, -6, -4},
	{{0, -7}, -PI / 2, -PI, -4, 0, 0},
	{{-1, -7}, -PI / 2, 0, 6, 0, 0},
};

// Frame rows by level (1, 2, 3): down, up, left, right.
constexpr FrameCell FRAMES[3][4] = {
	{{0, 176, 224, 8, 24}, {0, 184, 224, 8, 24}, {0, 192, 224, 24, 8}, {0, 192, 232, 24, 8}},
	{{0, 176, 200, 8, 24}, {0, 184, 200, 8, 24}, {0, 192, 200, 24, 8}, {0, 192, 208, 24, 8}},
	{{0, 176, 176, 8, 24}, {0, 184, 176, 8, 24}, {0, 192, 176, 24, 8}, {0, 192, 184, 24, 8}},
};

// The blade: a 24 x 8 picture turned about a pivot 2 pixels from the hilt.
constexpr uint16_t BLADE_U[4] = {192, 216, 216, 192};
constexpr uint16_t BLADE_V[4] = {232, 232, 240, 240};
constexpr CVec2 BLADE_CORNERS[4] = {{-2, -4}, {22, -4}, {22, 4}, {-2, 4}};

// The one sword's frame rows and blade.
const FrameCell* gpFrames = FRAMES[0];
// Null until Create has succeeded; SetBlade and Draw use it without a test.
CMapQuad* gpBlade = nullptr;

// The third sword is tested first.
const FrameCell* FramesOfLevel()
{
	if (gGAMEDATA.HasItem(ITEMBIT_SWORD3)) return FRAMES[2];
	if (gGAMEDATA.HasItem(ITEMBIT_SWORD2)) return FRAMES[1];
	return FRAMES[0];
}

CSpriteMgr& SpriteMgr()
{
	return GOS.GetContext()->cSpriteMgr;
}

CSword* Sword(TCB* pTcb)
{
	return static_cast<CSword*>(pTcb->pWork);
}

void ChangeState(TCB* pTcb, TaskFunc pState)
{
	pTcb->pPool->ChangeTask(pTcb, pState);
}

bool IsBodyHidden(const CPlayer* pPlayer)
{
	return (pPlayer->pSprite->cPrm.flags & SPR_HIDE) != 0;
}

// What a half-made sword took, given back; the main task ends at its first turn.
void ReleaseParts(CSword* pSword, CMapQuad* pBlade, TCB* pMain)
{
	if (pSword->pSprite) SpriteMgr().Release(pSword->pSprite);
	if (pBlade) SpriteMgr().Release(pBlade);
	pSword->cBox.Release();
	pMain->pPool->KillTask(pMain);
}

}  // namespace

CSword* CSword::Create(CPlayer* pPlayer)
{
	if (!GOS_VERIFY(sizeof(CSword)<GOS.GetContext()->GetTcbWorkSize())) return nullptr;
	TCB* pMain = CreateTask(&CSword::Follow, MAIN_LEVEL);
	if (!pMain) return nullptr;
	CSword* p = new (pMain->pWork) CSword();
	const int32_t px = pPlayer->PixelX(), py = pPlayer->PixelY();
	p->pPlayer = pPlayer;
	p->nCount = 0;
	p->nSpinDir = 0;
	p->fSwing = 0;
	p->bNextSwing = 0;
	const FrameCell* pFrames = FramesOfLevel();
	const int16_t x = (int16_t)(px - 4), y = (int16_t)(py - 12);
	p->pSprite = CreateFrameSprite<CMapSprite>(pFrames[pPlayer->nDir], x, y, 0, FRAME_LAYER);
	CMapQuad* pBlade = p->pSprite ? CreateBlade() : nullptr;
	if (pBlade) p->cBox.CreateRect(x, y, (int16_t)AREA_SZ, (int16_t)AREA_SZ);
	TCB* pDraw = p->cBox.pQuad ? AddProcessTask("P_PLAYER2", &CSword::Draw, DRAW_LEVEL) : nullptr;
	if (!pDraw) {
		ReleaseParts(p, pBlade, pMain);
		return nullptr;
	}
	pDraw->pUser = p;
	// The module's frames and blade change only after the last step that can fail. PlaceBlade
	// below writes through gpBlade, so it has to come after these lines.
	gpFrames = pFrames;
	gpBlade = pBlade;
	PlaceBlade(px, py, pPlayer->nDir);
	CHitArea::Init(&p->cHitArea, x, y, AREA_SZ, AREA_SZ, HITKIND_SWORD);
	CHitArea::ClearShotStop(&p->cHitArea);
	CHitArea::Register(&p->cHitArea, HITGROUP_NEUTRAL);
	if (gAPPWORK.bEditVisible) p->cBox.Show();
	CSpellCastingSystem* pSpells = GetAreaSpellSystem();
	pSpells->RegisterReceiver(pSpells->FindField("ROOT"), GAME_EVENT_ITEM_GET, &CSword::OnItemGet);
	return p;
}

void CSword::OnItemGet(const SpellMsg* pMsg)
{
	const ItemGetMsg* pItem = static_cast<const ItemGetMsg*>(pMsg->pParam);
	if (!pItem || (pItem->nType != ITEMBIT_SWORD2 && pItem->nType != ITEMBIT_SWORD3)) return;
	// The level is read from the game data, not from the message, so the owned bit has to be set
	// by then. Getting the second sword while owning the third still gives the third's frames.
	gpFrames = FramesOfLevel();
}

CMapQuad* CSword::CreateBlade()
{
	CMapQuad* pBlade = SpriteMgr().Create<CMapQuad>();
	if (!pBlade) return nullptr;
	CQuadPrm& q = pBlade->cPrm;
	q.bank = 0;
	for (int i = 0; i < 4; ++i) {
		q.u[i] = BLADE_U[i];
		q.v[i] = BLADE_V[i];
		q.z[i] = 0;
	}
	q.flags = 0;
	SpriteMgr().Register(pBlade, FRONT_LAYER);
	return pBlade;
}

void CSword::SetBlade(float x, float y, float fAngle)
{
	PlaceQuadCorners(&gpBlade->cPrm, BLADE_CORNERS, 1, fAngle, x, y);
}

void CSword::PlaceBlade(int32_t x, int32_t y, int nFacing)
{
	const Offset& c = REST_PIVOT[nFacing];
	SetBlade((float)(x + c.x), (float)(y + c.y), UPRIGHT);
}

void CSword::GetSwingAngle(int32_t x, int32_t y, int nFacing, float t)
{
	const SwingPath& c = SWING_PATHS[nFacing];
	const float fAngle = c.fEnd * t + c.fStart * (1 - t);
	// Facing 0 at t = 0.5: the angle is 3/4 PI and dx and dy are both 2, so the pivot lies at (x -
	// 2, y - 5). The casts cut toward zero, so at t = 0.14 the 0.56 gives no movement yet.
	const int32_t dx = (int32_t)((float)c.ex * t + (float)c.s * (1 - t));
	const int32_t dy = (int32_t)((float)c.ey * t + (float)c.s * (1 - t));
	SetBlade((float)(x + c.cShift.x + dx), (float)(y + c.cShift.y + dy), fAngle);
}

int32_t CSword::BaseX() const
{
	return pPlayer->PixelX() + pPlayer->pSprite->cPrm.ox;
}

int32_t CSword::BaseY() const
{
	return pPlayer->PixelY() + pPlayer->pSprite->cPrm.oy;
}

// The hit area is not moved here; it stays in the neutral group where it was last placed until
// StartSwing places it again.
void CSword::PlaceRest()
{
	CMapSpritePrm& s = pSprite->cPrm;
	const Offset& o = REST_OFFSET[pPlayer->nDir];
	s.x = (int16_t)BaseX();
	s.y = (int16_t)(BaseY() - 4 * pPlayer->nAnim);
	s.ox = o.x;
	s.oy = o.y;
	PlaceBlade(s.x, s.y, pPlayer->nDir);
}

void CSword::PlaceArea(int nRow)
{
	const CMapSpritePrm& s = pSprite->cPrm;
	const FrameCell& c = gpFrames[nRow];
	const int16_t x = (int16_t)(s.x + s.ox), y = (int16_t)(s.y + s.oy);
	CHitArea& a = cHitArea;
	a.x = x;
	a.y = y;
	a.w = c.w;
	a.h = c.h;
	cBox.SetRect(x, y, (int16_t)c.w, (int16_t)c.h);
}

void CSword::PlaceHit()
{
	CMapSpritePrm& s = pSprite->cPrm;
	const Offset& o = SWING_OFFSET[pPlayer->nDir];
	s.x = (int16_t)BaseX();
	s.y = (int16_t)BaseY();
	s.ox = o.x;
	s.oy = o.y;
	const FrameCell& c = gpFrames[pPlayer->nDir];
	// Facing 0 with the base at (100, 100): an 8 by 24 frame at offset (-3, -16) gives an area at
	// (93, 80), 16 by 32. The first Swing step's FollowBase brings it back to the plain frame
	// size.
	const int16_t x = (int16_t)(s.x + s.ox - HIT_GROW), y = (int16_t)(s.y + s.oy - HIT_GROW);
	const int16_t w = (int16_t)(c.w + 2 * HIT_GROW), h = (int16_t)(c.h + 2 * HIT_GROW);
	cHitArea.x = x;
	cHitArea.y = y;
	cHitArea.w = w;
	cHitArea.h = h;
	cBox.SetRect(x, y, w, h);
}

void CSword::FollowBase(int16_t nStep)
{
	CMapSpritePrm& s = pSprite->cPrm;
	const Offset& d = FACING_STEP[pPlayer->nDir];
	// The place is taken from the hero again on each step while the offset accumulates, so the
	// sword keeps its reach as the hero moves.
	s.x = (int16_t)BaseX();
	s.y = (int16_t)BaseY();
	s.ox = (int16_t)(s.ox + d.x * nStep);
	s.oy = (int16_t)(s.oy + d.y * nStep);
	PlaceArea(pPlayer->nDir);
}

void CSword::StartSwing(TCB* pTcb)
{
	gDSound.Play(SE_SWISH);
	// A chained swing comes through here too: the last Swing step left the area in the neutral
	// group, so it has to rejoin the attack group for each blow.
	CHitArea::ChangeGroup(&cHitArea, HITGROUP_ATTACK);
	CHitArea::StartBlow(&cHitArea);
	bNextSwing = 0;
	PlaceHit();
	nCount = 0;
	fSwing = 0;
	ChangeState(pTcb, &CSword::Swing);
}

void CSword::ClearSwingBits()
{
	pPlayer->ClearState(SWINGING);
}

bool CSword::EndSwingOnDeath(TCB* pTcb)
{
	if (!(pPlayer->nState & PLAYER_DYING)) return false;
	// The hero's swing bits are cleared here because Retract, which clears them at a normal end,
	// will not be reached.
	ClearSwingBits();
	CHitArea::ChangeGroup(&cHitArea, HITGROUP_NEUTRAL);
	ChangeState(pTcb, &CSword::Spin);
	return true;
}

void CSword::Follow(TCB* pTcb)
{
	CSword* p = Sword(pTcb);
	const uint32_t nState = p->pPlayer->nState;
	// Dying outranks put away, and put away outranks a swing, so a swing bit set while the hands
	// are busy has to wait until Hide returns here.
	if (nState & PLAYER_DYING)
		ChangeState(pTcb, &CSword::Spin);
	else if (nState & PUT_AWAY)
		ChangeState(pTcb, &CSword::Hide);
	else if (nState & SWINGING)
		p->StartSwing(pTcb);
	else
		p->PlaceRest();
}

void CSword::Hide(TCB* pTcb)
{
	CSword* p = Sword(pTcb);
	const uint32_t nState = p->pPlayer->nState;
	if (nState & PLAYER_DYING) {
		ChangeState(pTcb, &CSword::Spin);
	} else if (nState & PUT_AWAY) {
		p->pSprite->cPrm.x = (int16_t)p->pPlayer->PixelX();
		p->pSprite->cPrm.y = (int16_t)p->pPlayer->PixelY();
	} else {
		p->PlaceRest();
		ChangeState(pTcb, &CSword::Follow);
	}
}

void CSword::Swing(TCB* pTcb)
{
	CSword* p = Sword(pTcb);
	// Only death cuts a swing short: Swing, Hold and Retract do not test the put-away bits, and
	// Draw just hides the blade while they are set.
	if (p->EndSwingOnDeath(pTcb)) return;
	const CPlayer* pPlayer = p->pPlayer;
	if (p->fSwing > 1) p->fSwing = 1;
	GetSwingAngle(pPlayer->PixelX(), pPlayer->PixelY(), pPlayer->nDir, p->fSwing);
	// The clamp above assigns exactly 1, so this equality holds on the last step. FollowBase is
	// not called on it, so StrikeChip probes from where the eighth step left the frame sprite.
	if (p->fSwing == 1) {
		p->ShootBeam();
		CSwordZan::Create((int16_t)pPlayer->PixelX(), (int16_t)(pPlayer->PixelY() + TRAIL_DY), pPlayer->nDir);
		p->StrikeChip();
		p->nCount = 0;
		CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_NEUTRAL);
		ChangeState(pTcb, &CSword::Hold);
		return;
	}
	p->fSwing += SWING_STEP;
	if (gInputMap.IsTriggerA()) p->bNextSwing = 1;
	p->FollowBase(SWING_PUSH);
	if (p->cHitArea.nHitNew & HitFrom(HITGROUP_MONS)) p->Spark();
}

void CSword::Hold(TCB* pTcb)
{
	CSword* p = Sword(pTcb);
	if (p->EndSwingOnDeath(pTcb)) return;
	if (gInputMap.IsTriggerA()) p->bNextSwing = 1;
	// Five steps keep the sword out; the sixth passes on to Retract with the count cleared, as
	// Retract counts with the same field.
	if (++p->nCount == HOLD_END) {
		p->nCount = 0;
		ChangeState(pTcb, &CSword::Retract);
		return;
	}
	p->FollowBase(0);
}

void CSword::Retract(TCB* pTcb)
{
	CSword* p = Sword(pTcb);
	if (p->EndSwingOnDeath(pTcb)) return;
	if (gInputMap.IsTriggerA()) p->bNextSwing = 1;
	if (++p->nCount < RETRACT_END) {
		p->FollowBase(-RETRACT_PULL);
		return;
	}
	if (p->bNextSwing) {
		p->StartSwing(pTcb);
		return;
	}
	p->PlaceRest();
	p->ClearSwingBits();
	ChangeState(pTcb, &CSword::Follow);
}

void CSword::Spin(TCB* pTcb)
{
	CSword* p = Sword(pTcb);
	if (++p->nCount > SPIN_END) {
		ChangeState(pTcb, &CSword::SpinEnd);
		return;
	}
	// Three steps in four do nothing. From a count of 0 that gives 15 turns by step 60, and the
	// blade's angle grows by 1.5 in all.
	if (p->nCount % SPIN_PACE != 0) return;
	p->nSpinDir = (p->nSpinDir + 1) % 4;
	CMapSpritePrm& s = p->pSprite->cPrm;
	const Offset& d = SPIN_STEP[p->pPlayer->nDir];
	s.x = (int16_t)(s.x + d.x);
	s.y = (int16_t)(s.y + d.y);
	const bool bUpright = p->nSpinDir < 2;  // the rows of 8 x 24
	// An 8 by 24 row at (0, -8) and a 24 by 8 row at (-8, 0) both have their centre at (4, 4), so
	// the area turns about a fixed middle.
	s.ox = bUpright ? 0 : SPIN_LIFT;
	s.oy = bUpright ? SPIN_LIFT : 0;
	p->PlaceArea(p->nSpinDir);
	p->fSwing += SPIN_TURN;
	SetBlade(s.x, s.y, p->fSwing);
}

void CSword::SpinEnd(TCB*) {}

void CSword::ShootBeam()
{
	// Both conditions are needed, and the second sword's own bit is the one tested: the third's
	// bit alone gives no beam.
	if (gGAMEDATA.Life != gGAMEDATA.LifeMax || !gGAMEDATA.HasItem(ITEMBIT_SWORD2)) return;
	const Offset& o = BEAM_START[pPlayer->nDir];
	const int16_t x = (int16_t)(pPlayer->ExactX() + (float)o.x);
	const int16_t y = (int16_t)(pPlayer->ExactY() + (float)o.y);
	gDSound.Play(SE_BEAM);
	playerbeam::CBeam::Create(x, y, pPlayer->nDir);
}

void CSword::StrikeChip()
{
	const CMapSpritePrm& s = pSprite->cPrm;
	const Offset& o = CHIP_PROBE[pPlayer->nDir];
	// Facing 0 with the base at (100, 100): 16 pixels of push have brought the offset from (-3,
	// -16) to (-3, 0), so the probe falls at (101, 104).
	const int32_t nCellX = (s.x + s.ox + o.x) / MAP_CHIP_SZ;
	const int32_t nCellY = (s.y + s.oy + o.y) / MAP_CHIP_SZ;
	const int nChip = MapB.GetChip(nCellX, nCellY);
	const uint32_t nAttr = HanteiData.GetAttr(nChip);
	const int16_t x = (int16_t)(nCellX * MAP_CHIP_SZ), y = (int16_t)(nCellY * MAP_CHIP_SZ);
	if (HanteiData.GetShape(nChip) != 0 && !(nAttr & MAPCHR_ATR_SUICYUU)) {
		gDSound.Play(SE_DING);
		CSwordHit::Create(x, y);
	}
	// The grass test does not depend on the wall test, so one chip can both ring and be cut.
	if (!(nAttr & MAPCHR_ATR_GRASS)) return;
	MapB.SetChip(CUT_GRASS_CHIP, nCellX, nCellY);
	CFallenLeaf::Create(x, (int16_t)(y - 8), 1);
	CFallenLeaf::Create((int16_t)(x + 4), (int16_t)(y - 4), 0);
	DropItemOrWasp(x, y);
}

void CSword::Spark()
{
	const CMapSpritePrm& s = pSprite->cPrm;
	const Offset& t = BLADE_TIP[pPlayer->nDir];
	CSwordHit::Create((int16_t)(s.x + s.ox + t.x - SPARK_HALF), (int16_t)(s.y + s.oy + t.y - SPARK_HALF));
}

void CSword::Draw(TCB* pTcb)
{
	CSword* p = static_cast<CSword*>(pTcb->pUser);
	const CPlayer* pPlayer = p->pPlayer;
	CMapSpritePrm& s = p->pSprite->cPrm;
	// The last line of this step leaves the hidden bit on, so each branch has to settle that bit
	// afresh before the blade copies it.
	if (pPlayer->nState & PLAYER_DYING) {
		s.flags &= ~SPR_HIDE;
		ShowFrame(&s, gpFrames[p->nSpinDir]);
	} else if (pPlayer->nState & PUT_AWAY) {
		s.flags |= SPR_HIDE;
	} else {
		ShowFrame(&s, gpFrames[pPlayer->nState & SWINGING ? pPlayer->nDir : DIRVEC_U]);
		const int nLayer = pPlayer->nDir == DIRVEC_U || pPlayer->nDir == DIRVEC_L ? BEHIND_LAYER : FRONT_LAYER;
		RelinkSprite(p->pSprite, nLayer);
		RelinkSprite(gpBlade, nLayer);
		SetSpriteHidden(p->pSprite, IsBodyHidden(pPlayer));
	}
	SetSpriteHidden(gpBlade, (s.flags & SPR_HIDE) != 0);
	s.flags = SPR_HIDE;
}
