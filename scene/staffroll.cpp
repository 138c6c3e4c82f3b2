/*
 * Runs the credits as a chain of task steps. The start operation loads the picture and creates the
 * sprites, one frame starts the fade-in and the music, then the strips scroll until the last one
 * is past the end line, and a button ends the scene. All steps work on one static state, so the
 * sprites must be created before the first step runs.
 */
#include "scene/staffroll.h"

#include "scene/transition.h"
#include "scene/screensprite.h"
#include "system/control/inputmap.h"
#include "system/sound/bgm.h"
#include "system/texturebank.h"

namespace {

constexpr int STAFFROLL_LEVEL = 7;
constexpr int STAFFROLL_LAYER = 12;
constexpr int32_t STAFFROLL_STEP_FRAMES = 4;  // frames per pixel without B
// The last strip starts at y 0 and needs 961 moves to get past this. The lowest visible strip,
// from y 930, is then at -31, beyond its own height of 16.
constexpr int16_t STAFFROLL_LAST_Y = -960;    // the last strip past it ends the roll

// Where each strip of the credits starts, and its picture. The last two are
// empty: invisible strips whose last one times the roll.
constexpr ScreenSpriteDef STAFFROLL_STRIPS[STAFFROLL_STRIP_MAX] = {
	{0, 174, {1, 96, 192, 160, 32}, 0}, {40, 210, {1, 192, 128, 64, 16}, 0}, {56, 230, {1, 0, 16, 80, 16}, 0},
	{56, 250, {1, 0, 0, 80, 16}, 0}, {56, 270, {1, 0, 32, 80, 16}, 0}, {56, 290, {1, 0, 48, 80, 16}, 0},
	{56, 310, {1, 0, 64, 80, 16}, 0}, {56, 330, {1, 80, 96, 80, 16}, 0}, {56, 350, {1, 0, 80, 80, 16}, 0},
	{56, 370, {1, 0, 96, 80, 16}, 0}, {56, 390, {1, 0, 144, 80, 16}, 0}, {56, 410, {1, 0, 112, 80, 16}, 0},
	{56, 430, {1, 0, 128, 80, 16}, 0}, {56, 450, {1, 0, 160, 96, 16}, 0}, {56, 470, {1, 0, 176, 80, 16}, 0},
	{56, 490, {1, 0, 192, 80, 16}, 0}, {56, 510, {1, 0, 208, 112, 16}, 0}, {56, 530, {1, 0, 224, 80, 16}, 0},
	{40, 550, {1, 192, 0, 64, 16}, 0}, {40, 570, {1, 192, 16, 64, 16}, 0}, {56, 590, {1, 80, 64, 80, 16}, 0},
	{40, 610, {1, 192, 48, 64, 16}, 0}, {56, 630, {1, 80, 64, 80, 16}, 0}, {40, 650, {1, 192, 64, 64, 16}, 0},
	{56, 670, {1, 80, 0, 80, 16}, 0}, {40, 690, {1, 192, 32, 64, 16}, 0}, {56, 710, {1, 80, 0, 80, 16}, 0},
	{40, 730, {1, 192, 80, 64, 16}, 0}, {40, 750, {1, 192, 96, 64, 16}, 0}, {56, 770, {1, 80, 48, 80, 16}, 0},
	{40, 830, {1, 192, 112, 64, 16}, 0}, {56, 850, {1, 80, 16, 80, 16}, 0}, {56, 870, {1, 80, 32, 80, 16}, 0},
	{56, 890, {1, 80, 80, 80, 16}, 0}, {40, 910, {1, 192, 144, 64, 16}, 0}, {56, 930, {1, 80, 64, 80, 16}, 0},
	{}, {}};

static_assert(STAFFROLL_STRIP_MAX + 1 <= P_STAFFROLL_SIZE.nSpriteCount, "the strips and the end fit");

struct StaffRollState {
	CScreenSprite* pStrips[STAFFROLL_STRIP_MAX];
	CScreenSprite* pEnd;
	int32_t nFrame;
};
StaffRollState gStaffRoll;

}  // namespace

SCENEPROC GetStaffRollScene()
{
	return &StaffRollSceneProc;
}

void StaffRollSceneProc(int nOp, SCENEDESC* pDesc)
{
	if (nOp == SCENE_OP_DESCRIBE) FillSceneDesc(pDesc, "P_STAFFROLL", P_STAFFROLL_SIZE);
	if (nOp == SCENE_OP_START) StaffRollStart();
}

void StaffRollStart()
{
	LoadTexture(1, "data/staffroll.bmp");
	CreateScreenSprites(STAFFROLL_STRIPS, gStaffRoll.pStrips, STAFFROLL_STRIP_MAX, STAFFROLL_LAYER);
	gStaffRoll.pEnd = CreateFrameSprite<CScreenSprite>({1, 192, 160, 48, 16}, 56, 52, SPR_HIDE, STAFFROLL_LAYER);
	CreateTask(&StaffRollFadeProc, STAFFROLL_LEVEL);
}

void StaffRollFadeProc(TCB* pTcb)
{
	StartFadeIn();
	gBgm.Load("data/bgm/vis1.mid");
	gBgm.Play(true);
	// The state is static and keeps its count from an earlier run, so it is reset here.
	gStaffRoll.nFrame = 0;
	// The fade is a task of its own, so the strips already scroll while the picture brightens.
	pTcb->pPool->ChangeTask(pTcb, &StaffRollScrollProc);
}

void StaffRollScrollProc(TCB* pTcb)
{
	// The counter advances even while B is held. Without B only frames 4, 8, 12 and so on get past
	// this line, with B every frame does: 961 moves and the step that ends the roll take 3848
	// frames, or 962 with B held throughout.
	if (++gStaffRoll.nFrame % STAFFROLL_STEP_FRAMES && !gInputMap.IsHoldB()) return;
	if (gStaffRoll.pStrips[STAFFROLL_STRIP_MAX - 1]->cPrm.y < STAFFROLL_LAST_Y) {
		for (CScreenSprite* pStrip : gStaffRoll.pStrips) SetSpriteHidden(pStrip, true);
		SetSpriteHidden(gStaffRoll.pEnd, false);
		pTcb->pPool->ChangeTask(pTcb, &StaffRollWaitProc);
		return;
	}
	for (CScreenSprite* pStrip : gStaffRoll.pStrips) --pStrip->cPrm.y;
}

void StaffRollWaitProc(TCB*)
{
	if (gInputMap.IsTriggerA() || gInputMap.IsTriggerB()) EndScene();
}
