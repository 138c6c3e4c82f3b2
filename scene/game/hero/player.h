#pragma once

#include <cstdint>

#include "scene/framecell.h"
#include "scene/game/draw/box.h"
#include "scene/game/map/hitarea.h"
#include "system/gosservice/jump.h"
#include "system/gosservice/keytrigger.h"
#include "system/processref.h"

struct CDirStep;
class CLiftable;
class CMantle;
class CMapQuad;
class CMapSprite;
class CShield;
class CSword;
struct SpellMsg;
struct TCB;

// The hero: one record, gPLAYER, driven by a main task in P_PLAYER whose step
// is the hero's state. Positions are 14-bit fixed point; the pixel position
// (px, py) is the middle of the feet. Beside the main task run the counters,
// the invincibility countdown (both P_PLAYER) and the blink (P_PLAYER2, so it
// goes on during events). The hero listens to spells 66 to 70 on the area's
// field "ROOT".

// State flags (nState), copied into gAPPWORK.PlayerState at every change.
constexpr uint32_t PLAYER_HANDS_BUSY = 0x1;     // lifting, carrying, throwing, pushing, the bow
constexpr uint32_t PLAYER_SWING = 0x2;          // a sword swing asked for or running
constexpr uint32_t PLAYER_ITEM_GET = 0x4;
constexpr uint32_t PLAYER_BODY_HIDDEN = 0x10;   // falling or dropping in
constexpr uint32_t PLAYER_SHADOW_HIDDEN = 0x20;
constexpr uint32_t PLAYER_SHIELD_HIT = 0x40;
constexpr uint32_t PLAYER_AIRBORNE = 0x80;
constexpr uint32_t PLAYER_DYING = 0x100;
constexpr uint32_t PLAYER_DASH = 0x200;
constexpr uint32_t PLAYER_SHIELD_HIT_HEAVY = 0x400;
constexpr uint32_t PLAYER_JUMP_ATTACK = 0x800;
constexpr uint32_t PLAYER_ITEM_POSE = 0x1000;
constexpr uint32_t PLAYER_SHIELD_STRUCK = PLAYER_SHIELD_HIT | PLAYER_SHIELD_HIT_HEAVY;  // either shield bit

// Requests (nRequest).
constexpr int32_t PLAYER_REQ_CONTROL = 0;   // the script gives control back
constexpr int32_t PLAYER_REQ_WALK = 1;      // a scripted walk up for 60 frames
constexpr int32_t PLAYER_REQ_ITEM_GET = 2;  // the item-get pose

// Item-get poses asked for and not begun yet that the hero keeps.
constexpr int32_t PLAYER_ITEM_GETS_MAX = 4;

// Options of "@PLAYER" "POS".
constexpr int PLAYER_OPT_SCRIPT_WAIT = 0x1;
constexpr int PLAYER_OPT_DROP_IN = 0x2;

// What the hero writes into the tags of tagged objects.
constexpr int32_t TAGID_PERSON = 0;    // people, signboards, examinable decorations
constexpr int32_t TAGID_CHEST = 1;
constexpr int32_t TAGID_SOLID = 2;     // doors, blocks, boulders, statues, warp chips

// The map-collision box from the pixel position, and the body hit area's size.
constexpr int32_t PLAYER_BOX_X = -6;
constexpr int32_t PLAYER_BOX_Y = -6;
constexpr int32_t PLAYER_BOX_W = 12;
constexpr int32_t PLAYER_BOX_H = 8;
constexpr float PLAYER_BODY_W = 10;
constexpr float PLAYER_BODY_H = 10;
// The quad: reflection layer, falling image size and depth.
constexpr int PLAYER_QUAD_LAYER = 13;
constexpr float PLAYER_QUAD_SCALE = 14;
constexpr float PLAYER_QUAD_DEPTH = 0.1f;
constexpr float PLAYER_JUMP_SPEED = 2.0f;
constexpr int32_t PLAYER_WALK_ANIM = 10;  // frames between the walking pictures
// The overlays at the feet, by nAnim.
constexpr FrameCell PLAYER_GRASS_FRAMES[2] = {{1, 64, 32, 16, 8}, {1, 80, 32, 16, 8}};
constexpr FrameCell PLAYER_WATER_FRAMES[2] = {{1, 96, 32, 16, 8}, {1, 112, 32, 16, 8}};
constexpr int32_t PLAYER_LIFT_HEIGHT = 18;
// The hero touches and pushes what lies in front of this point above its feet.
constexpr float PLAYER_REACH_DY = 10;

// A rectangle in map pixels.
struct PlayerRect {
	float x, y, w, h;
};

// An item-get pose: the item taken (its owned-item bit) and its flags (bit 0
// runs its label "*ITEM%02d" after the pose).
struct PlayerItemGet {
	int32_t nType;
	int32_t nFlags;
};

class CPlayer {
public:
	// Places the hero at (x, y) facing nDir (0 down, 1 up, 2 left, 3 right);
	// option bit 0 waits for the script, bit 1 drops it in from above, bit 0
	// winning. With P_PLAYER current. A second call in the same area places
	// the hero anew and keeps what the first made.
	static void Create(float x, float y, int nDir, int nOption);
	// Stores a request its states read. The script's requests take the one
	// slot, a newer one replacing an older; an item-get pose waits in line
	// behind those asked for before it, so that none is lost.
	static void SendMsg(int nRequest, int nParam, int nValue);

	// States of the main task: control (player.cpp), movement
	// (playermove.cpp), damage, pits and death (playerdamage.cpp), actions
	// (playeraction.cpp) and sub-items (playeritem.cpp).
	static void Walk(TCB* pTcb);
	static void Push(TCB* pTcb);
	static void FreeMove(TCB* pTcb);
	static void ScriptWait(TCB* pTcb);
	static void ScriptWalk(TCB* pTcb);
	static void DropIn(TCB* pTcb);
	static void DropInFall(TCB* pTcb);
	static void KnockBack(TCB* pTcb);
	static void ShieldPush(TCB* pTcb);
	static void FallPit(TCB* pTcb);
	static void Falling(TCB* pTcb);
	static void Respawn(TCB* pTcb);
	static void DieStart(TCB* pTcb);
	static void Dying(TCB* pTcb);
	static void Fallen(TCB* pTcb);
	static void Lift(TCB* pTcb);
	static void Carry(TCB* pTcb);
	static void Throw(TCB* pTcb);
	static void ThrowEnd(TCB* pTcb);
	static void DashStart(TCB* pTcb);
	static void Dash(TCB* pTcb);
	static void DashCrash(TCB* pTcb);
	static void Jump(TCB* pTcb);
	static void Swing(TCB* pTcb);
	static void UseItem(TCB* pTcb);
	static void Bow(TCB* pTcb);
	static void BowReload(TCB* pTcb);
	static void PotionStart(TCB* pTcb);
	static void Potion(TCB* pTcb);
	static void ItemGet(TCB* pTcb);
	static void ItemGetEnd(TCB* pTcb);

	// The tasks beside the main one: the invincibility countdown, the blink
	// (in P_PLAYER2) and the counters.
	static void Invincible(TCB* pTcb);
	static void Blink(TCB* pTcb);
	static void Gauge(TCB* pTcb);

	// Receivers of spells 66 to 70.
	static void OnGold(const SpellMsg* pMsg);
	static void OnItem(const SpellMsg* pMsg);
	static void OnItemCount(const SpellMsg* pMsg);
	static void OnLife(const SpellMsg* pMsg);
	static void OnItemGet(const SpellMsg* pMsg);

	// The 4 x 4 rectangle in front of (x, y) for a facing; the 8 x 8 outline box goes to its corner.
	PlayerRect GetFrontRect(int nFacing, float x, float y);
	// Tells the tagged object in front that the hero touched it: 1 a person or
	// chest faced from its side, 2 a door or solid gimmick (told the facing), else 0.
	int Touch(float x, float y, int nFacing);
	// Tells the tagged object in front that it is pushed; 1 for a door or solid gimmick.
	int PushObject(float x, float y, int nFacing);

	// The position before this frame's move; clears the frame's map findings.
	void BeginMove();
	// Conveyors, bounds, tagged objects, the cell under the hero, the sprites,
	// the reflection and the overlays.
	void EndMove();
	// The body over the pixel position, the shadow and the overlays at its feet.
	void PlaceSprites(int32_t px, int32_t py);
	// The body over the pixel position and the shadow nShadowDy below its top.
	void PlaceBody(int32_t px, int32_t py, int32_t nShadowDy);
	void CopyBodyToQuad();
	void UpdateReflection();
	// The falling image on the quad, shown in layer 2.
	void SetFallQuad();
	// The quad at (x, y) for fScale; nCount grows by 3 (at most 255) and is its alpha.
	void SetQuadPos(int32_t x, int32_t y);
	// Takes life for the blow received this frame.
	void Damage();
	void DashEnd();
	void DashEffect(int nFacing);
	void JumpLand(int nFacing);
	// What B does with the selected sub-item at the pixel position, facing
	// so: 4 the pose of the boomerang, candle or bomb, 2 the bow (an arrow
	// taken), 3 the potion (used up), 6 the dash; 1 when the staff's shot was
	// launched and 0 for nothing, both going on walking.
	int CheckSubItem(int32_t x, int32_t y, int nFacing);
	// Frames of the sub-item pose before the launch.
	int32_t GetUseItemTime() const;
	// The sub-item in the hand for the facing.
	void SetUseItemPose();
	// The boomerang, the candle's fire or the bomb leaves the hand.
	void LaunchSubItem(int32_t x, int32_t y, int nFacing);
	void CreateBow();
	// The bow before the hero, with or without its arrow, raised to lob.
	void SetBowQuad(bool bEmpty, bool bRaised);
	void ReleaseBow();

	CMapSprite* pSprite = nullptr;    // body, layer 6; its draw offset is the jump height
	CMapSprite* pShadow = nullptr;    // layer 10
	CMapSprite* pGrass = nullptr;     // overlay at the feet, layer 5
	CMapSprite* pWater = nullptr;     // overlay at the feet, layer 5
	CMapSprite* pHeldItem = nullptr;  // the sub-item in the hand, layer 5
	CMapQuad* pQuad = nullptr;        // the floor reflection (layer 13) and the falling image (layer 2)
	int32_t nX = 0, nY = 0;
	int32_t nOldX = 0, nOldY = 0;     // before this frame's move
	int32_t nStartDir = 0;            // respawn facing and position
	int32_t nStartX = 0, nStartY = 0;
	int32_t nDir = 0;                 // 4-way facing
	int32_t nDir8 = -1;               // 8-way direction of the action, -1 none
	int32_t nCount = 0;               // frames of the current state
	int32_t nAnimCount = 0;
	int32_t nAnim = 0;                // 0 or 1
	float fScale = 0;                 // of the falling quad
	CHitArea cHitArea;                // body, group 0
	CJump cJump;
	int32_t nPushCount = 0;           // frames pressing against something without moving
	CLiftable* pLiftObj = nullptr;    // held over the head
	int32_t nInvincible = 0;
	uint32_t nState = 0;
	int32_t bOnWarp = 0;
	CKeyTrigger cTagTrigger;          // starts of overlapping a tagged object
	int32_t bBlocked = 0;             // this frame's move into a tagged object was undone
	CHitTag* pBlockTag = nullptr;     // the tagged object overlapped this frame
	int32_t nCellX = 0, nCellY = 0;   // the cell under the hero
	int32_t nChip = 0;
	uint32_t nAttr = 0;
	int32_t nRequest = 0, nRequestParam = 0, nRequestValue = 0;
	CSword* pSword = nullptr;
	CShield* pShield = nullptr;
	CMantle* pMantle = nullptr;

	// One area's hero beside the record: what it made, and the counters and
	// flags of its states.
	ProcessRef cHome = {};          // P_PLAYER of the area the hero was made in
	TCB* pMainTask = nullptr;       // null once the dead hero's task has ended
	CMapBox cFrontBox = {};         // outline of the front rectangle
	CMapQuad* pBow = nullptr;       // while the bow is out
	CMapSprite* pItemGetSprite = nullptr;  // the item held up in the item-get pose
	PlayerItemGet aItemGets[PLAYER_ITEM_GETS_MAX] = {};  // waiting poses, the first first
	int32_t nItemGets = 0;
	PlayerItemGet cItemGet = {};    // the pose under way
	int32_t bWarpAsked = 0;         // the warp label of the cell under the hero was asked for
	bool bStrongKnockBack = false;  // the blow came from a heavy body
	bool bStrongShieldPush = false;
	float fFallX = 0, fFallY = 0;   // the falling image and its glide a frame
	float fFallStepX = 0, fFallStepY = 0;
	uint32_t nGaugeCount = 0;       // frames of the counters task
	int32_t nOverlayCount = 0;      // paces the grass and water overlays

	void Init(float x, float y, int nFacing);
	// Frames, flags, layers and the first place of the sprites and the hit area.
	void PlaceParts(float x, float y);
	void SetState(uint32_t nBits);
	void ClearState(uint32_t nBits);
	int32_t PixelX() const { return nX >> 14; }
	int32_t PixelY() const { return nY >> 14; }
	float ExactX() const { return (float)nX / 16384.0f; }
	float ExactY() const { return (float)nY / 16384.0f; }
	// The facing, published in gAPPWORK.PlayerDir.
	void SetDir(int nFacing);
	// nAnim flips when nAnimCount passes the limit.
	void AdvanceAnim(int32_t nLimit);
	void ShowWalkFrame();
	void ShowActionFrame();
	void ShowBody();
	// The quad moves to a draw layer of P_PLAYER.
	void RelinkQuad(int nLayer);
	void ChangeState(TCB* pTcb, void (*pState)(TCB*));
	// One move with map collision; 1 when the position changed.
	int MoveOnMap(const CDirStep& cStep);
	CHitTag* ProbeTags();
	CHitTag* FindFrontTag(float x, float y, int nFacing);

	// The rules the states share. A blow: not invincible and touched by an
	// enemy body or attack; it costs life and knocks the hero back. A damage
	// floor does the same pushing away from the cell's corner; a pit starts
	// the fall. Each Start changes the state; a knock-back or a fall lets go
	// of what the hero holds.
	bool IsHit() const;
	void StartKnockBack(TCB* pTcb);
	// A blow knocks the hero back: true when one came.
	bool KnockBackOnBlow(TCB* pTcb);
	bool IsOnDamageFloor() const;
	void StartFloorKnockBack(TCB* pTcb);
	bool IsOnPit() const;
	void StartPitFall(TCB* pTcb);
	void StartShieldPush(TCB* pTcb);
	// A blow, or the shield struck: true when the state changed. While
	// invincible the shield's bits are just cleared.
	bool TakeBlow(TCB* pTcb);
	// One frame of a knock-back or shield push; true on its tenth frame.
	bool PushBack(int16_t nPushX, int16_t nPushY, bool bStrong);
	// The grey screen and the death.
	void StartDying(TCB* pTcb);
	// The pixel position published, the body over it and the shadow 12 below the body's top.
	void PlaceStill();
	// The warp label of the cell, asked for once while the hero stays on it.
	void RunWarpLabel();
	// A pit starts the fall, else a warp cell runs its label; false when neither.
	bool FallOrWarp(TCB* pTcb);
	void SetFallImage();
	void PlaceFallCorners(float fCornerScale, float fAngle, float x, float y);

	// The steps of Walk, in the order of their priority. C jumps, B uses the
	// sub-item, X writes the debug line, then an item-get pose or a blow:
	// true when the state changed.
	bool TakeWalkButtons(TCB* pTcb, int nPad);
	// The move by the pad and the count of frames pushing against what stops
	// it; the facing the pad asks for, the old one when it is released.
	int WalkByPad(int nPad);
	// Stopped while walking into a person or chest from its side: it is
	// told, and the step ends with the body shown; false otherwise.
	bool TalkOnBump(int nPad);
	// The new facing, then a damage floor, the warp label, a lift or swing on
	// A, or the walking frame.
	void EndWalkStep(TCB* pTcb, int nNewDir);
	// Pushing long enough: the push state with the hands busy.
	void StartPush(TCB* pTcb, int nPad);
	// A is pressed facing the chip ahead: lift it or swing; false when neither started.
	bool LiftOrSwing(TCB* pTcb);
	// B with the selected sub-item; false when the hero walks on.
	bool UseSubItem(TCB* pTcb);
	// One arrow less for the bow; false when none is left.
	bool TakeArrow();
	// The arrow on the string goes back when it could not be shot.
	void GiveBackArrow();
	// The sub-item in the hand hidden, the pose over.
	void EndUseItemPose();
	// The first waiting item-get pose becomes the one under way; false when none waits.
	bool TakeItemGet();
	// A hero placed anew lets go of what it holds (LetGo), leaves the poses
	// and the potion, and what they paused runs again.
	void PutAwaySubItems();
	// Lets the held object fly in nDir8.
	void DropLiftObj();
	// The held object at a height, 4 pixels toward the facing or straight
	// over the head; the arms-busy frame, animated.
	void ShowHolding(int32_t nHeight, bool bTowardFacing);
	// Drops what is held (the lifted object, the bow, the sub-item in the
	// hand) and frees the hands.
	void LetGo();
	// EndMove, then a damage floor, a pit or the warp label; true when one applied.
	bool EndHoldMove(TCB* pTcb);
	// BeginMove and a step at the slow pace in the held direction without
	// turning, the animation advancing slowly; true when nAnim flipped.
	bool StepWithoutTurning();
	// The step of a swing or a sub-item pose: the knock-back of a blow, else
	// StepWithoutTurning in the action frame, EndMove and FallOrWarp; true
	// when the knock-back, a pit or the warp label took over.
	bool StepBusy(TCB* pTcb);
	// Airborne with the launch speed; the drift is nDir8.
	void TakeOff(TCB* pTcb, float fSpeed);
	// A swing needs a sword to end it.
	bool CanSwing() const;
	void SwingStart(TCB* pTcb);
};

extern CPlayer gPLAYER;
