/*
 * Runs the title as three task steps that share one static state. The first sets up the sprites,
 * the looping rain and a strong wave; the second lets the wave settle and then starts the music;
 * the third blinks the prompt and draws the fire until A ends the scene. The fire is drawn into
 * the title's own texture, where a sprite shows it.
 */
#include "scene/title.h"

#include "libimgp/imgfire.h"
#include "scene/framecell.h"
#include "scene/soundslot.h"
#include "system/control/inputmap.h"
#include "system/screeneffect.h"
#include "system/sound/bgm.h"
#include "system/sound/dsound.h"
#include "system/texturebank.h"

namespace {

constexpr int TITLE_LEVEL = 3;
constexpr uint8_t TITLE_BANK = 1;
constexpr int16_t TITLE_WAVE = 128;
constexpr int32_t TITLE_BLINK = 30;  // the prompt turns once the counter is past it
// The rectangle of the title bank that the fire fills. The fire sprite and the Draw call both use
// it, so they stay on the same pixels.
constexpr int32_t FIRE_W = 144;
constexpr uint32_t FIRE_H = 32;
constexpr int32_t FIRE_U = 0;
constexpr int32_t FIRE_V = 48;

// Title picture, line of text, prompt, fire.
static_assert(4 <= P_TITLE_SIZE.nSpriteCount, "the title's sprites fit P_TITLE");

struct TitleState {
	CScreenSprite* pPrompt;
	int32_t nFrame;
	int32_t nAmplitude;
	CImgFire cFire;
};
TitleState gTitle;

}  // namespace

SCENEPROC GetTitleScene()
{
	return &TitleSceneProc;
}

void TitleSceneProc(int nOp, SCENEDESC* pDesc)
{
	if (nOp == SCENE_OP_DESCRIBE) FillSceneDesc(pDesc, "P_TITLE", P_TITLE_SIZE);
	if (nOp == SCENE_OP_START) CreateTask(&TitleStartProc, TITLE_LEVEL);
	if (nOp == SCENE_OP_END) gDSound.Stop(SE_RAIN);
}

void TitleStartProc(TCB* pTcb)
{
	ClearEffects();
	SetEffectNone();
	gBgm.Load("data/bgm/kuroiame.mid");
	LoadTexture(TITLE_BANK, "data/title.bmp");
	gTitle.cFire.Create(FIRE_W, FIRE_H);
	CreateFrameSprite<CScreenSprite>({TITLE_BANK, 0, 0, 144, 48}, 8, 20, 0, 0);
	CreateFrameSprite<CScreenSprite>({TITLE_BANK, 144, 0, 112, 16}, 24, 100, 0, 0);
	gTitle.pPrompt = CreateFrameSprite<CScreenSprite>({TITLE_BANK, 144, 16, 64, 16}, 50, 80, 0, 0);
	// Under the title picture, which lies in the layer drawn after it.
	CreateFrameSprite<CScreenSprite>({TITLE_BANK, FIRE_U, FIRE_V, FIRE_W, FIRE_H}, 8, 20, 0, 4);
	gTitle.nFrame = 0;
	gDSound.SetLoop(SE_RAIN, DSOUND_LOOP_ON);
	gDSound.Play(SE_RAIN);
	gTitle.nAmplitude = TITLE_WAVE;
	SetEffectWave(TITLE_WAVE);
	pTcb->pPool->ChangeTask(pTcb, &TitleFadeProc);
}

// Lowers the wave by one every second frame, so 128 takes 256 frames. A sets it to zero at once,
// but an odd frame returns first and the next step is then chosen one frame later.
void TitleFadeProc(TCB* pTcb)
{
	gTitle.cFire.Step();
	if (gInputMap.IsTriggerA()) gTitle.nAmplitude = 0;
	if (++gTitle.nFrame % 2) return;
	if (gTitle.nAmplitude > 0) --gTitle.nAmplitude;
	SetEffectWave((int16_t)gTitle.nAmplitude);
	if (gTitle.nAmplitude) return;
	gTitle.nFrame = 0;
	gBgm.Play(true);
	pTcb->pPool->ChangeTask(pTcb, &TitleWaitProc);
}

void TitleWaitProc(TCB*)
{
	if (gInputMap.IsTriggerA()) {
		gDSound.Play(SE_CHIRP);
		EndScene();
		return;
	}
	// The test is strict, so the prompt turns at a count of 31, every 31 frames.
	if (++gTitle.nFrame > TITLE_BLINK) {
		gTitle.nFrame = 0;
		ToggleSpriteHidden(gTitle.pPrompt);
	}
	gTitle.cFire.Step();
	gTitle.cFire.Draw(GetTexture(TITLE_BANK), FIRE_U, FIRE_V);
}
