/*
 * One global record holds the hero, and several tasks work on it. Create sets the record up, makes
 * sprites, tasks and hit area the first time in a process, and puts the main task in a state
 * chosen by the options. Walk looks at buttons, queued items and blows, moves by the pad, then
 * tests pit, bump and push; the first of these that applies ends the step. Found items arrive from
 * a spell receiver through SendMsg and wait in a queue. State bits and facing are mirrored into
 * gAPPWORK.
 */
#include "scene/game/hero/player.h"

#include <cstdio>
#include <initializer_list>

#include "app/app.h"
#include "scene/framecell.h"
#include "scene/game/stage/area.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/stage/gameevent.h"
#include "scene/game/items/importantitem.h"
#include "scene/game/hero/liftobj.h"
#include "scene/game/map/maphit.h"
#include "scene/game/hero/playermantle.h"
#include "scene/game/hero/playershield.h"
#include "scene/game/hero/playersword.h"
#include "scene/game/ui/status.h"
#include "system/control/inputmap.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/process.h"
#include "system/spellcasting/spellcastingsystem.h"
#include "system/sprite/spriteflags.h"
#include "system/util/dbgprintf.h"

CPlayer gPLAYER;

namespace {

constexpr int BODY_LAYER = 6;
constexpr int SHADOW_LAYER = 10;
constexpr int OVERLAY_LAYER = 5;
constexpr int HELD_ITEM_LAYER = 5;
constexpr int STATUS_LAYER = 15;
constexpr int MAIN_LEVEL = 4;
constexpr int SIDE_LEVEL = 3;   // counters and invincibility
constexpr int BLINK_LEVEL = 4;  // in P_PLAYER2
constexpr float JUMP_IDLE_SPEED = 4.0f;
// Walk starts the push on the 21st such frame in a row, since it goes on walking while the count
// is below this.
constexpr int32_t PUSH_START = 21;  // frames of pressing without moving
constexpr uint8_t SHADOW_ALPHA = 128;
constexpr uint8_t WATER_ALPHA = 160;
constexpr uint32_t WATER_TINT = 0xC800B400;
constexpr int32_t DEBUG_LINE_SZ = 64;
constexpr float FRONT_SZ = 4;
constexpr int16_t FRONT_BOX_SZ = 8;  // the outline drawn from the front rectangle's corner

constexpr FrameCell SHADOW_FRAME = {1, 96, 40, 16, 8};
constexpr FrameCell BOOMERANG_FRAME = {0, 16, 208, 16, 16};

// Front rectangles by facing: down, up, left, right.
constexpr float FRONT_X[4] = {0, 0, -8, 4};
constexpr float FRONT_Y[4] = {12, -12, -4, -4};

CSpriteMgr& SpriteMgr()
{
	return GOS.GetContext()->cSpriteMgr;
}

template <class T>
T* NewSprite(int nLayer)
{
	T* pSprite = SpriteMgr().Create<T>();
	if (pSprite) SpriteMgr().Register(pSprite, nLayer);
	return pSprite;
}

void PlaceSprite(CMapSprite* pSprite, const FrameCell& cCell, float x, float y, uint32_t nFlags)
{
	ShowFrame(&pSprite->cPrm, cCell);
	pSprite->cPrm.x = (int16_t)x;
	pSprite->cPrm.y = (int16_t)y;
	pSprite->cPrm.ox = pSprite->cPrm.oy = 0;
	pSprite->cPrm.flags = nFlags;
}

// Frames of the body by facing and nAnim: walking, then with the arms busy.
constexpr FrameCell BODY_FRAMES[2][4][2] = {
	{{{0, 96, 144, 16, 24}, {0, 112, 144, 16, 24}}, {{0, 96, 168, 16, 24}, {0, 112, 168, 16, 24}},
		{{0, 128, 144, 16, 24}, {0, 144, 144, 16, 24}}, {{0, 128, 168, 16, 24}, {0, 144, 168, 16, 24}}},
	{{{0, 96, 192, 16, 24}, {0, 112, 192, 16, 24}}, {{0, 96, 216, 16, 24}, {0, 112, 216, 16, 24}},
		{{0, 128, 192, 16, 24}, {0, 144, 192, 16, 24}}, {{0, 128, 216, 16, 24}, {0, 144, 216, 16, 24}}},
};

bool IsReceiverRegistered(CSpellField* pField, uint32_t nSpell, SpellFunc pFunc)
{
	bool bFound = false;
	CStructEntryTable<CSpellReceiver, RECEIVER_MAX>::Iterator cIt;
	for (CSpellReceiver* p = cIt.Begin(&pField->cReceivers, (int)nSpell); p && !bFound; p = cIt.Next())
		bFound = p->pFunc == pFunc;
	cIt.End();
	return bFound;
}

// The hero's receivers, once on the area's field: every area builds its field anew.
void RegisterReceivers()
{
	static constexpr struct {
		uint32_t nSpell;
		SpellFunc pFunc;
	} RECEIVERS[] = {
		{GAME_EVENT_GOLD, &CPlayer::OnGold},
		{GAME_EVENT_ITEM, &CPlayer::OnItem},
		{GAME_EVENT_ITEM_COUNT, &CPlayer::OnItemCount},
		{GAME_EVENT_LIFE, &CPlayer::OnLife},
		{GAME_EVENT_ITEM_GET, &CPlayer::OnItemGet},
	};
	CSpellCastingSystem* pSystem = GetAreaSpellSystem();
	CSpellField* pRoot = pSystem->FindField("ROOT");
	if (!pRoot) return;
	for (const auto& r : RECEIVERS)
		if (!IsReceiverRegistered(pRoot, r.nSpell, r.pFunc)) pSystem->RegisterReceiver(pRoot, r.nSpell, r.pFunc);
}

void CreateStatus()
{
	CStatus::CreateGauge(8, 4, &gGAMEDATA, STATUS_LAYER);
	// Keys over gold under the item boxes, where the message window never lies.
	CStatus::CreateGold(120, 34, &gGAMEDATA, STATUS_LAYER);
	CStatus::CreateKey(120, 26, &gGAMEDATA, STATUS_LAYER);
	CStatus::CreateItemIcons(120, 0);
}

// With both options set, the script wait wins over the drop in.
TaskFunc FirstState(int nOption)
{
	if (nOption & PLAYER_OPT_SCRIPT_WAIT) return &CPlayer::ScriptWait;
	if (nOption & PLAYER_OPT_DROP_IN) return &CPlayer::DropIn;
	return &CPlayer::Walk;
}

// The X control's line: where the hero stands, as a stage script places it.
void WriteDebugLine()
{
	char text[DEBUG_LINE_SZ];
	std::snprintf(text, sizeof(text), "@PLAYER POS %d %d %s", gAPPWORK.PlayerX, gAPPWORK.PlayerY,
		VecWord(gPLAYER.nDir));
	SetAppTitle(text);
	DbgPrintf("%s\n", text);
}

void ReleaseParts(CPlayer& p, std::initializer_list<TCB*> tasks)
{
	for (CMapSprite* pSprite : {p.pSprite, p.pShadow, p.pGrass, p.pWater, p.pHeldItem})
		if (pSprite) SpriteMgr().Release(pSprite);
	if (p.pQuad) SpriteMgr().Release(p.pQuad);
	CHitArea::Unregister(&p.cHitArea);
	p.cFrontBox.Release();
	// Each task is killed through its own pool because the blink task lives in another process.
	for (TCB* pTcb : tasks)
		if (pTcb) pTcb->pPool->KillTask(pTcb);
	// Comes last: it wipes the pointers used above, and a null pSprite makes the next Create build
	// the parts anew.
	p = CPlayer();
}

// What one area's hero holds in its pools, made once; false, with nothing
// kept, when a sprite or a task cannot be had.
bool MakeParts(CPlayer& p)
{
	p.pSprite = NewSprite<CMapSprite>(BODY_LAYER);
	p.pShadow = NewSprite<CMapSprite>(SHADOW_LAYER);
	p.pGrass = NewSprite<CMapSprite>(OVERLAY_LAYER);
	p.pWater = NewSprite<CMapSprite>(OVERLAY_LAYER);
	p.pHeldItem = NewSprite<CMapSprite>(HELD_ITEM_LAYER);
	p.pQuad = NewSprite<CMapQuad>(PLAYER_QUAD_LAYER);
	if (!p.pSprite || !p.pShadow || !p.pGrass || !p.pWater || !p.pHeldItem || !p.pQuad) {
		ReleaseParts(p, {});
		return false;
	}
	CHitArea::Register(&p.cHitArea, HITGROUP_PLAYER);
	p.pSword = CSword::Create(&p);
	p.pShield = CShield::Create(&p);
	p.pMantle = CMantle::Create(&p);
	p.cFrontBox.CreateRect(0, 0, FRONT_BOX_SZ, FRONT_BOX_SZ);
	if (gAPPWORK.bEditVisible) p.cFrontBox.Show();
	TCB* pGauge = CreateTask(&CPlayer::Gauge, SIDE_LEVEL);
	p.pMainTask = CreateTask(&CPlayer::Walk, MAIN_LEVEL);
	TCB* pInvincible = CreateTask(&CPlayer::Invincible, SIDE_LEVEL);
	TCB* pBlink = AddProcessTask("P_PLAYER2", &CPlayer::Blink, BLINK_LEVEL);
	if (!pGauge || !p.pMainTask || !pInvincible || !pBlink) {
		ReleaseParts(p, {pGauge, p.pMainTask, pInvincible, pBlink});
		return false;
	}
	return true;
}

}  // namespace

void CPlayer::Create(float x, float y, int nDir, int nOption)
{
	CPlayer& p = gPLAYER;
	// A sprite pointer alone proves nothing, as it may be left from an earlier area; the hero
	// counts as made only if its home still resolves to the current process.
	const bool bMade = p.pSprite && ResolveProcessRef(p.cHome) == GOS.GetContext();
	// The facing indexes the frame and front tables, so a value outside the four becomes down.
	if (!(nDir >= DIRVEC_D && nDir <= DIRVEC_R)) nDir = DIRVEC_D;
	if (bMade) {
		p.PutAwaySubItems();
	} else {
		p = CPlayer();
		p.cHome = MakeProcessRef(GOS.GetContext());
	}
	p.Init(x, y, nDir);
	gAPPWORK.PlayerX = (int32_t)x;
	gAPPWORK.PlayerY = (int32_t)y;
	if (!bMade) {
		CreateStatus();
		RegisterReceivers();
		if (!MakeParts(p)) return;
	}
	p.PlaceParts(x, y);
	if (p.pMainTask)
		p.ChangeState(p.pMainTask, FirstState(nOption));
	else
		p.pMainTask = CreateTask(FirstState(nOption), MAIN_LEVEL);
}

// An item get is queued, so several in one frame are kept, up to PLAYER_ITEM_GETS_MAX; one more is
// refused. Other requests share a single slot, where a later one overwrites an earlier one not yet
// handled.
void CPlayer::SendMsg(int nRequest, int nParam, int nValue)
{
	CPlayer& p = gPLAYER;
	if (nRequest != PLAYER_REQ_ITEM_GET) {
		p.nRequest = nRequest;
		p.nRequestParam = nParam;
		p.nRequestValue = nValue;
		return;
	}
	if (!GOS_VERIFY(p.nItemGets < PLAYER_ITEM_GETS_MAX)) return;
	p.aItemGets[p.nItemGets++] = {nParam, nValue};
}

// Takes the oldest entry into cItemGet and moves the rest down: from A, B, C it takes A and leaves
// B, C. Walk gets here through TakeWalkButtons, for one item a step.
bool CPlayer::TakeItemGet()
{
	if (nItemGets == 0) return false;
	cItemGet = aItemGets[0];
	for (int32_t i = 1; i < nItemGets; ++i) aItemGets[i - 1] = aItemGets[i];
	--nItemGets;
	return true;
}

// Positions are kept in fixed point, as pixels times MAPHIT_FIXED_ONE. Queued item gets are not
// cleared here, unlike the single pending request.
void CPlayer::Init(float x, float y, int nFacing)
{
	nX = nStartX = (int32_t)(x * (float)MAPHIT_FIXED_ONE);
	nY = nStartY = (int32_t)(y * (float)MAPHIT_FIXED_ONE);
	nStartDir = nFacing;
	nDir = nFacing;
	nCount = 0;
	fScale = 0;
	nInvincible = 0;
	nState = 0;
	gAPPWORK.PlayerState = 0;
	cTagTrigger.Clear();
	cJump.Reset();
	cJump.Start(JUMP_IDLE_SPEED);
	nPushCount = 0;
	nRequest = 0;
}

void CPlayer::PlaceParts(float x, float y)
{
	PlaceSprite(pSprite, BODY_FRAMES[0][nDir][0], x, y, 0);
	PlaceSprite(pShadow, SHADOW_FRAME, x, y, SPR_ALPHA);
	pShadow->cPrm.alpha = SHADOW_ALPHA;
	PlaceSprite(pGrass, PLAYER_GRASS_FRAMES[0], x, y, SPR_HIDE);
	PlaceSprite(pWater, PLAYER_WATER_FRAMES[0], x, y, SPR_HIDE | SPR_ALPHA);
	pWater->cPrm.alpha = WATER_ALPHA;
	pWater->cPrm.color = WATER_TINT;
	PlaceSprite(pHeldItem, BOOMERANG_FRAME, x, y, SPR_HIDE);
	RelinkSprite(pHeldItem, HELD_ITEM_LAYER);
	// As the first step would show them: a hero an event stops at once shows
	// where it stands and which way it faces.
	PlaceSprites(PixelX(), PixelY());
	SetFallImage();
	PlaceFallCorners(PLAYER_QUAD_SCALE, 0, x, y);
	pQuad->cPrm.flags = SPR_HIDE;
	RelinkQuad(PLAYER_QUAD_LAYER);
	CHitArea::Init(&cHitArea, x + 3, y + 3, PLAYER_BODY_W, PLAYER_BODY_H, 0);
}

void CPlayer::OnGold(const SpellMsg*)
{
	CStatus::UpdateGold(&gGAMEDATA);
}

void CPlayer::OnItem(const SpellMsg*)
{
	CStatus::UpdateSword();
	CStatus::UpdateItem(&gGAMEDATA);
}

void CPlayer::OnItemCount(const SpellMsg*)
{
	CStatus::UpdateItemCount(&gGAMEDATA);
}

void CPlayer::OnLife(const SpellMsg*)
{
	CStatus::UpdateGauge(&gGAMEDATA);
}

void CPlayer::OnItemGet(const SpellMsg* pMsg)
{
	const ItemGetMsg* pItem = static_cast<const ItemGetMsg*>(pMsg->pParam);
	if (!pItem) return;
	SendMsg(PLAYER_REQ_ITEM_GET, pItem->nType, pItem->nFlags);
}

// The order matters: a button action or a blow replaces the move, and the pit test needs the
// position after the move. A helper that returns true has already settled the step, so Walk must
// return at once.
void CPlayer::Walk(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	const int nPad = PadToDir8();
	if (gAPPWORK.bFreeMove) {
		p.ChangeState(pTcb, &FreeMove);
		return;
	}
	if (p.TakeWalkButtons(pTcb, nPad)) return;
	const int nNewDir = p.WalkByPad(nPad);
	if (p.IsOnPit()) {
		p.StartPitFall(pTcb);
		return;
	}
	if (p.TalkOnBump(nPad)) return;
	if (p.nPushCount < PUSH_START) {  // a released pad has reset the count
		p.EndWalkStep(pTcb, nNewDir);
		return;
	}
	p.StartPush(pTcb, nPad);
}

// Returns true when the step is taken over. The checks run from jump to blow, so a jump started on
// the frame of a hit leaves the blow untested in this step.
bool CPlayer::TakeWalkButtons(TCB* pTcb, int nPad)
{
	if (gInputMap.IsTriggerC()) {
		nAnim ^= 1;
		ShowWalkFrame();
		nDir8 = nPad;
		TakeOff(pTcb, PLAYER_JUMP_SPEED);
		return true;
	}
	if (gInputMap.IsTriggerB() && UseSubItem(pTcb)) return true;
	if (gInputMap.IsTriggerX()) WriteDebugLine();
	if (TakeItemGet()) {
		ChangeState(pTcb, &ItemGet);
		return true;
	}
	return TakeBlow(pTcb);
}

// Returns the new facing instead of setting it, so the bump test still sees the facing of the step
// before; EndWalkStep applies it.
int CPlayer::WalkByPad(int nPad)
{
	int nNewDir = nDir;
	BeginMove();
	int bMoved = 0;
	if (nPad != DIR_NONE) {
		nNewDir = PadToVec();
		bMoved = MoveOnMap(nAttr & MAPCHR_ATR_SUICYUU ? gDirStep065[nPad] : gDirStep090[nPad]);
		AdvanceAnim(PLAYER_WALK_ANIM);
	}
	EndMove();
	// Sliding along a wall counts as pushing: bMoved may be set while bBlocked is too, and then
	// the count goes up.
	if (nPad == DIR_NONE || (bMoved && !bBlocked))
		nPushCount = 0;
	else
		++nPushCount;
	return nNewDir;
}

bool CPlayer::TalkOnBump(int nPad)
{
	// Only a result of 1, a person or chest, ends the step; a solid object gives 2 and is left to
	// the push count. Touch marks the tag, so it is called only when the hero is blocked with the
	// pad held.
	if (!bBlocked || nPad == DIR_NONE || Touch(ExactX(), ExactY() - PLAYER_REACH_DY, nDir) != 1) return false;
	ShowBody();
	return true;
}

void CPlayer::EndWalkStep(TCB* pTcb, int nNewDir)
{
	// Set first, because LiftOrSwing looks at the chip ahead in the new facing.
	SetDir(nNewDir);
	if (IsOnDamageFloor()) {
		StartFloorKnockBack(pTcb);
	} else if (bOnWarp) {
		RunWarpLabel();
	} else if (!(gInputMap.IsTriggerA() && LiftOrSwing(pTcb))) {
		ShowWalkFrame();
	}
}

void CPlayer::StartPush(TCB* pTcb, int nPad)
{
	nPushCount = 0;
	nDir8 = nPad;
	SetState(PLAYER_HANDS_BUSY);
	nCount = 0;
	ChangeState(pTcb, &Push);
}

bool CPlayer::TakeBlow(TCB* pTcb)
{
	// The shield bit is dropped while invincible; kept, it would start a shield push once the
	// invincibility ends.
	if (nInvincible != 0) {
		ClearState(PLAYER_SHIELD_STRUCK);
		return false;
	}
	if (KnockBackOnBlow(pTcb)) return true;
	if (nState & PLAYER_SHIELD_STRUCK) {
		StartShieldPush(pTcb);
		return true;
	}
	return false;
}

bool CPlayer::LiftOrSwing(TCB* pTcb)
{
	int32_t nCellAheadX, nCellAheadY;
	const int32_t nChipAhead = GetChipInDir(&nCellAheadX, &nCellAheadY, nDir, PixelX(), PixelY());
	if (IsLiftableChip(nChipAhead)) {
		pLiftObj = CLiftObj::Create(LiftableChipKind(nChipAhead), PixelX(), PixelY() - 16, PLAYER_LIFT_HEIGHT);
		// LiftChip runs only once the object exists, so a failed Create leaves the chip as it is.
		if (!pLiftObj) return false;
		LiftChip(nChipAhead, nCellAheadX, nCellAheadY);
		nDir8 = VecToDir8(nDir);
		SetState(PLAYER_HANDS_BUSY);
		nCount = 0;
		ChangeState(pTcb, &Lift);
		return true;
	}
	if (!CanSwing()) return false;
	SwingStart(pTcb);
	return true;
}

void CPlayer::RelinkQuad(int nLayer)
{
	RelinkSprite(pQuad, nLayer);
}

void CPlayer::ShowBody()
{
	SetSpriteHidden(pSprite, false);
	if (pShield) pShield->Show();
	if (pMantle) pMantle->Show();
}

// nFacing must be 0 to 3, as it indexes the tables unchecked. Facing left (2) at (100, 80) gives a
// 4 by 4 rectangle at (92, 76). As a side effect the outline moves there too, drawn 8 by 8.
PlayerRect CPlayer::GetFrontRect(int nFacing, float x, float y)
{
	const PlayerRect r = {x + FRONT_X[nFacing], y + FRONT_Y[nFacing], FRONT_SZ, FRONT_SZ};
	cFrontBox.SetRect((int16_t)r.x, (int16_t)r.y, FRONT_BOX_SZ, FRONT_BOX_SZ);
	return r;
}

CHitTag* CPlayer::FindFrontTag(float x, float y, int nFacing)
{
	const PlayerRect r = GetFrontRect(nFacing, x, y);
	return FindTagInRect(r.x, r.y, r.w, r.h);
}

// Tells what lies ahead: 0 for nothing to touch, 1 for a person or chest, 2 for a solid object. In
// the last two cases the tag is marked as touched.
int CPlayer::Touch(float x, float y, int nFacing)
{
	CHitTag* pTag = FindFrontTag(x, y, nFacing);
	if (!pTag) return 0;
	switch (pTag->nId) {
	case TAGID_PERSON:
	case TAGID_CHEST:
		// For these two nMsg is compared as a facing: with down in it, only a hero facing up gets
		// an answer. HITTAG_NO_MSG answers from any side.
		if (pTag->nMsg != HITTAG_NO_MSG && VecOpposite(pTag->nMsg) != nFacing) return 0;
		pTag->nFlags |= TAGFLAG_TOUCHED;
		return 1;
	case TAGID_SOLID:
		pTag->nFlags |= TAGFLAG_TOUCHED;
		pTag->nMsg = (uint8_t)nFacing;
		return 2;
	default:
		return 0;
	}
}

int CPlayer::PushObject(float x, float y, int nFacing)
{
	CHitTag* pTag = FindFrontTag(x, y, nFacing);
	// Relies on the ids from TAGID_PERSON to TAGID_SOLID forming one range. Whatever is in it gets
	// the push mark, yet only a solid object returns 1.
	if (!pTag || pTag->nId < TAGID_PERSON || pTag->nId > TAGID_SOLID) return 0;
	pTag->nFlags |= TAGFLAG_PUSHED;
	pTag->nMsg = (uint8_t)nFacing;
	return pTag->nId == TAGID_SOLID;
}

// Change the bits through here and ClearState, so that the copy in gAPPWORK stays equal to nState.
void CPlayer::SetState(uint32_t nBits)
{
	nState |= nBits;
	gAPPWORK.PlayerState = (int32_t)nState;
}

void CPlayer::ClearState(uint32_t nBits)
{
	nState &= ~nBits;
	gAPPWORK.PlayerState = (int32_t)nState;
}

void CPlayer::SetDir(int nFacing)
{
	nDir = nFacing;
	gAPPWORK.PlayerDir = nFacing;
}

// With a limit of 4 the frame flips on every fifth call.
void CPlayer::AdvanceAnim(int32_t nLimit)
{
	if (++nAnimCount <= nLimit) return;
	nAnimCount = 0;
	nAnim ^= 1;
}

void CPlayer::ShowWalkFrame()
{
	ShowFrame(&pSprite->cPrm, BODY_FRAMES[0][nDir][nAnim]);
}

void CPlayer::ShowActionFrame()
{
	ShowFrame(&pSprite->cPrm, BODY_FRAMES[1][nDir][nAnim]);
}

void CPlayer::ChangeState(TCB* pTcb, TaskFunc pState)
{
	pTcb->pPool->ChangeTask(pTcb, pState);
}

bool CPlayer::CanSwing() const
{
	return pSword != nullptr;
}

void CPlayer::SwingStart(TCB* pTcb)
{
	SetState(PLAYER_SWING);
	nCount = 0;
	ChangeState(pTcb, &Swing);
}
