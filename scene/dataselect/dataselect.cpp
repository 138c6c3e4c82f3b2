#include "scene/dataselect/dataselect.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <new>

#include "scene/game/ui/status.h"
#include "scene/screensprite.h"
#include "scene/soundslot.h"
#include "system/control/inputmap.h"
#include "system/gamedata/gamedata.h"
#include "system/gamedata/gamedatafile.h"
#include "system/gamedata/savefile.h"
#include "system/gosassert.h"
#include "system/memory/currentpool.h"
#include "system/sound/bgm.h"
#include "system/sound/dsound.h"
#include "system/sprite/spriteflags.h"
#include "system/texturebank.h"
#include "system/util/dbgprintf.h"
#include "system/util/file.h"
#include "system/util/wrapmod.h"

namespace {

constexpr int DATASELECT_LEVEL = 3;
constexpr uint8_t DATASELECT_BANK = 1;
constexpr int DATASELECT_LAYER = 0;
constexpr int COMMAND_MAX = 3;
constexpr int32_t BLINK_FRAMES = 8;
constexpr int32_t WAIT_FRAMES = 60;   // before an erase or a copy is written
constexpr int32_t DONE_FRAMES = 120;  // its message is shown
constexpr float GLOW_STEP = 0.06f;
constexpr float GLOW_MAX = 128.0f;
constexpr uint32_t BANNER_COLOR = 0x00FFFFFF;

// Slot labels lie one under the other, in the picture and on the screen.
constexpr uint16_t SLOT_LABEL_V = 144;
constexpr int16_t SLOT_Y = 40;
constexpr int16_t ROW_H = 16;
constexpr int16_t COMMAND_X = 10;
constexpr int16_t COMMAND_W = 50;
constexpr int16_t COMMAND_Y = 100;
constexpr int16_t ERASE_CURSOR_X = 40;
constexpr int16_t ERASE_CURSOR_Y = 56;
constexpr int16_t COPY_CURSOR_X = 32;
constexpr int16_t COPY_CURSOR_Y = 56;
constexpr int16_t CONFIRM_CURSOR_X = 46;
constexpr int16_t CONFIRM_CURSOR_Y = 61;
constexpr int16_t ANSWER_W = 40;  // between the two answers of a question

// The status display: gauges, play time and gold of the slot under the cursor.
constexpr int16_t STATUS_X = 70;
constexpr int16_t GAUGE_Y = 45;
constexpr int16_t PLAYTIME_Y = 65;
constexpr int16_t GOLD_Y = 80;
constexpr int PLAYTIME_SLOTS = 8;
constexpr int STATUS_SPRITES = 4 + 4 + PLAYTIME_SLOTS;  // gauges, gold and its digits, time

// The sprites, in the order they are made and drawn.
enum DataSelectSprite {
	DS_BANNER,
	DS_SLOT_LABEL,
	DS_SLOT_LABEL_2,
	DS_SLOT_LABEL_3,
	DS_SLOT_CURSOR,
	DS_DAMAGED,  // over the status display, under the boxes
	DS_COMMAND_CURSOR,
	DS_START_WORD,
	DS_COPY_WORD,
	DS_ERASE_WORD,
	DS_ERASE_BOX,
	DS_ERASE_PROMPT,
	DS_ERASE_CURSOR,
	DS_ERASED,
	DS_COPY_BOX,
	DS_COPY_PROMPT,
	DS_COPY_TARGET,
	DS_COPY_TARGET_2,
	DS_COPY_CURSOR,
	DS_CONFIRM_BOX,
	DS_CONFIRM_PROMPT,
	DS_CONFIRM_CURSOR,
	DS_COPIED,
	DS_SPRITE_MAX
};

constexpr ScreenSpriteDef SPRITES[DS_SPRITE_MAX] = {
	{0, 8, {DATASELECT_BANK, 0, 80, 160, 32}, 0},
	{16, 40, {DATASELECT_BANK, 144, 144, 48, 16}, 0},
	{16, 56, {DATASELECT_BANK, 144, 160, 48, 16}, 0},
	{16, 72, {DATASELECT_BANK, 144, 176, 48, 16}, 0},
	{0, 40, {DATASELECT_BANK, 48, 160, 16, 16}, 0},
	{68, 42, {DATASELECT_BANK, 176, 200, 80, 48}, SPR_HIDE},
	{10, 100, {DATASELECT_BANK, 208, 128, 48, 16}, SPR_HIDE},
	{10, 100, {DATASELECT_BANK, 208, 144, 48, 16}, SPR_HIDE},
	{60, 100, {DATASELECT_BANK, 208, 160, 48, 16}, SPR_HIDE},
	{110, 100, {DATASELECT_BANK, 208, 176, 48, 16}, SPR_HIDE},
	{32, 40, {DATASELECT_BANK, 80, 224, 96, 32}, SPR_HIDE},
	{32, 40, {DATASELECT_BANK, 80, 192, 96, 32}, SPR_HIDE},
	{32, 56, {DATASELECT_BANK, 208, 128, 40, 16}, SPR_HIDE},
	{48, 56, {DATASELECT_BANK, 64, 176, 80, 16}, SPR_HIDE},
	{32, 40, {DATASELECT_BANK, 144, 32, 112, 48}, SPR_HIDE},
	{37, 42, {DATASELECT_BANK, 144, 112, 112, 16}, SPR_HIDE},
	{52, 56, {DATASELECT_BANK, 144, 160, 48, 16}, SPR_HIDE},  // the targets of slot 0 until a copy names its own
	{52, 72, {DATASELECT_BANK, 144, 176, 48, 16}, SPR_HIDE},
	{32, 56, {DATASELECT_BANK, 48, 160, 16, 16}, SPR_HIDE},
	{40, 45, {DATASELECT_BANK, 80, 224, 96, 32}, SPR_HIDE},
	{40, 45, {DATASELECT_BANK, 160, 80, 80, 32}, SPR_HIDE},
	{40, 61, {DATASELECT_BANK, 208, 128, 40, 16}, SPR_HIDE},
	{56, 61, {DATASELECT_BANK, 64, 160, 80, 16}, SPR_HIDE},
};

constexpr int COMMAND_SPRITES[] = {DS_START_WORD, DS_COPY_WORD, DS_ERASE_WORD, DS_COMMAND_CURSOR};
constexpr int ERASE_SPRITES[] = {DS_ERASE_BOX, DS_ERASE_PROMPT, DS_ERASE_CURSOR};
constexpr int COPY_SPRITES[] = {DS_COPY_BOX, DS_COPY_PROMPT, DS_COPY_TARGET, DS_COPY_TARGET_2, DS_COPY_CURSOR};
constexpr int CONFIRM_SPRITES[] = {DS_CONFIRM_BOX, DS_CONFIRM_PROMPT, DS_CONFIRM_CURSOR};

static_assert(DS_SPRITE_MAX + STATUS_SPRITES <= P_FILESELECT_SIZE.nSpriteCount, "the data select's sprites fit");
static_assert(2 <= P_FILESELECT_SIZE.nTcbCount, "the scene's task and the banner's glow fit");
static_assert(FitsPool(P_FILESELECT_SIZE, PoolBlockBytes(sizeof(GAMEDATA) * GAMEDATA_SLOT_MAX)),
	"the three slot records fit P_FILESELECT's pool");

struct DataSelectState {
	GAMEDATA* pSlots;  // the three slot records, in the process pool
	CScreenSprite* pSprites[DS_SPRITE_MAX];
	CScreenSprite* pPlayTime[PLAYTIME_SLOTS];
	int32_t nSlot;
	int32_t nCommand;
	int32_t nCopyChoice;  // which of the two targets
	int32_t nCopyTargets[2];
	int32_t nCopyConfirm;
	int32_t nEraseChoice;
	int32_t nCounter;  // blinks and waits
	bool abDamaged[GAMEDATA_SLOT_MAX];  // the file is there but does not load
};
DataSelectState gDs;
float gGlowPhase = 0.0f;  // never reset: the glow goes on from one data select to the next

void Show(int nSprite, bool bShown)
{
	SetSpriteHidden(gDs.pSprites[nSprite], !bShown);
}

template <size_t N>
void Show(const int (&sprites)[N], bool bShown)
{
	for (int nSprite : sprites) Show(nSprite, bShown);
}

void Place(int nSprite, int x, int y)
{
	CSpritePrm& p = gDs.pSprites[nSprite]->cPrm;
	p.x = (int16_t)x;
	p.y = (int16_t)y;
}

void CreateSprites(int nFirst, int nEnd)
{
	CreateScreenSprites(SPRITES + nFirst, gDs.pSprites + nFirst, nEnd - nFirst, DATASELECT_LAYER);
}

uint16_t SlotLabelV(int nSlot)
{
	return (uint16_t)(SLOT_LABEL_V + ROW_H * nSlot);
}

// The record of a slot as its file holds it, or a new game when the file
// does not load; a file that is there and does not load is damaged.
void LoadSlotRecord(int nSlot)
{
	GAMEDATA* pRecord = &gDs.pSlots[nSlot];
	pRecord->Reset();
	const char* pName = GetGameDataFile(nSlot);
	const int bRet = CGameDataFile<GAMEDATA>::Load(pName, pRecord, GAMEDATA_VERSION);
	GOS_ASSERT(bRet);
	gDs.abDamaged[nSlot] = !bRet && !IsFileMissing(pName);
	if (gDs.abDamaged[nSlot]) DbgPrintf("%s : セーブデータがこわれています\n", pName);
}

void ShowStatus(int nSlot)
{
	Show(DS_DAMAGED, gDs.abDamaged[nSlot]);
	const GAMEDATA* pRecord = &gDs.pSlots[nSlot];
	CStatus::UpdatePlayTime(gDs.pPlayTime, (uint32_t)pRecord->PlayTime);
	CStatus::UpdateGauge(pRecord);
	CStatus::UpdateGold(pRecord);
}

// The cursor sound and a move of -1 for the first key of a direction pair,
// then of +1 for the second, for each that was pressed this frame.
template <class F>
void MoveByPair(uint32_t bBack, uint32_t bOn, F fMove)
{
	for (const int nStep : {bBack ? -1 : 0, bOn ? 1 : 0}) {
		if (!nStep) continue;
		gDSound.Play(SE_BLIP);
		fMove(nStep);
	}
}

void Blink(int nCursor)
{
	if (++gDs.nCounter % BLINK_FRAMES == 0) ToggleSpriteHidden(gDs.pSprites[nCursor]);
}

bool HasWaited(int32_t nFrames)
{
	return ++gDs.nCounter >= nFrames;
}

void ChangeTo(TCB* pTcb, TaskFunc pFunc)
{
	pTcb->pPool->ChangeTask(pTcb, pFunc);
}

void PlaceCommandCursor()
{
	Place(DS_COMMAND_CURSOR, COMMAND_X + COMMAND_W * gDs.nCommand, COMMAND_Y);
}

// A slot whose file no longer loads starts as the scene showed it, a new
// game, never with the game data held before.
void StartGame()
{
	if (!LoadGameData()) gGAMEDATA = gDs.pSlots[gDs.nSlot];
	EndScene();
}

void OpenCopy()
{
	gDs.nCopyChoice = 0;
	for (int n = 0, i = 0; n < GAMEDATA_SLOT_MAX; n++)
		if (n != gDs.nSlot) gDs.nCopyTargets[i++] = n;
	gDs.pSprites[DS_COPY_TARGET]->cPrm.v = SlotLabelV(gDs.nCopyTargets[0]);
	gDs.pSprites[DS_COPY_TARGET_2]->cPrm.v = SlotLabelV(gDs.nCopyTargets[1]);
	Show(COPY_SPRITES, true);
}

// Back to the step before: the cancel sound, and this step's sprites hidden.
template <size_t N>
void GoBack(TCB* pTcb, const int (&sprites)[N], TaskFunc pBack)
{
	gDSound.Play(SE_BLIP_DOWN);
	Show(sprites, false);
	ChangeTo(pTcb, pBack);
}

// A question of the answers no (0) and yes (1) side by side: its box, its
// prompt and its cursor. It opens on no.
void OpenQuestion(TCB* pTcb, int32_t* pChoice, const int (&sprites)[3], TaskFunc pAsk)
{
	*pChoice = 0;
	Show(sprites, true);
	ChangeTo(pTcb, pAsk);
}

// The open question, its cursor under the answer at x + 40 x choice, y.
// 1 when A answered yes: the question is hidden and the caller goes on. A on
// no, or B, goes back.
int Ask(TCB* pTcb, int32_t* pChoice, const int (&sprites)[3], int16_t x, int16_t y, TaskFunc pBack)
{
	const uint32_t bA = gInputMap.IsTriggerA();
	if (bA && *pChoice) {
		Show(sprites, false);
		gDs.nCounter = 0;
		return 1;
	}
	if (bA || gInputMap.IsTriggerB()) {
		GoBack(pTcb, sprites, pBack);
		return 0;
	}
	const int nCursor = sprites[2];
	MoveByPair(gInputMap.IsTriggerLeft(), gInputMap.IsTriggerRight(), [pChoice](int) { *pChoice ^= 1; });
	Place(nCursor, x + ANSWER_W * *pChoice, y);
	Blink(nCursor);
	return 0;
}

// After an erase or a copy: its message when the file was written, or the
// cancel sound and back to the commands when it was not.
void EndWrite(TCB* pTcb, int bWritten, int nMessage, TaskFunc pDone)
{
	gDs.nCounter = 0;
	if (!bWritten) {
		gDSound.Play(SE_BLIP_DOWN);
		ChangeTo(pTcb, &DataSelectCommandProc);
		return;
	}
	Show(nMessage, true);
	gDSound.Play(SE_CHIRP);
	ChangeTo(pTcb, pDone);
}

void EndMessage(TCB* pTcb, int nMessage)
{
	if (!HasWaited(DONE_FRAMES)) return;
	Show(nMessage, false);
	ChangeTo(pTcb, &DataSelectCommandProc);
}

// The banner's tint toward white pulses.
void GlowProc(TCB*)
{
	gGlowPhase += GLOW_STEP;
	const uint32_t nAmount = (uint32_t)((std::sin(gGlowPhase) + 1.0f) * 0.5f * GLOW_MAX);
	gDs.pSprites[DS_BANNER]->cPrm.color = nAmount << 24 | BANNER_COLOR;
}

}  // namespace

SCENEPROC GetDataSelectScene()
{
	return &DataSelectSceneProc;
}

void DataSelectSceneProc(int nOp, SCENEDESC* pDesc)
{
	if (nOp == SCENE_OP_DESCRIBE) FillSceneDesc(pDesc, "P_FILESELECT", P_FILESELECT_SIZE);
	if (nOp == SCENE_OP_START) CreateTask(&DataSelectStartProc, DATASELECT_LEVEL);
}

void DataSelectStartProc(TCB* pTcb)
{
	gBgm.Load("data/bgm/sunrise.mid");
	gBgm.Play(true);
	LoadTexture(DATASELECT_BANK, "data/title.bmp");
	gDs = DataSelectState{};
	CreateSprites(DS_BANNER, DS_SLOT_CURSOR + 1);
	CSpritePrm& cBanner = gDs.pSprites[DS_BANNER]->cPrm;
	cBanner.flags |= SPR_COLOR;
	cBanner.color = BANNER_COLOR;
	gDs.pSlots = static_cast<GAMEDATA*>(
		GosPoolAlloc(sizeof(GAMEDATA) * GAMEDATA_SLOT_MAX, CurrentPool()));
	for (int n = 0; n < GAMEDATA_SLOT_MAX; n++) {
		new (&gDs.pSlots[n]) GAMEDATA();
		LoadSlotRecord(n);
	}
	const GAMEDATA* pFirst = &gDs.pSlots[0];
	CStatus::CreateGauge(STATUS_X, GAUGE_Y, pFirst, DATASELECT_LAYER);
	CStatus::CreatePlayTime(gDs.pPlayTime, (uint32_t)pFirst->PlayTime, STATUS_X, PLAYTIME_Y);
	CStatus::CreateGold(STATUS_X, GOLD_Y, pFirst, DATASELECT_LAYER);
	CreateSprites(DS_SLOT_CURSOR + 1, DS_SPRITE_MAX);
	Show(DS_DAMAGED, gDs.abDamaged[0]);
	CreateTask(&GlowProc, DATASELECT_LEVEL);
	ChangeTo(pTcb, &DataSelectSlotProc);
}

void DataSelectSlotProc(TCB* pTcb)
{
	if (gInputMap.IsTriggerA()) {
		gDSound.Play(SE_CHIRP);
		Show(DS_SLOT_CURSOR, true);
		SetGameDataNo(gDs.nSlot);
		Show(COMMAND_SPRITES, true);
		gDs.nCommand = DATASELECT_CMD_START;
		gDs.nCounter = 0;
		PlaceCommandCursor();
		ChangeTo(pTcb, &DataSelectCommandProc);
		return;
	}
	MoveByPair(gInputMap.IsTriggerUp(), gInputMap.IsTriggerDown(), [](int nStep) {
		gDs.nSlot = WrapMod(gDs.nSlot + nStep, GAMEDATA_SLOT_MAX);
		Place(DS_SLOT_CURSOR, SPRITES[DS_SLOT_CURSOR].x, SLOT_Y + ROW_H * gDs.nSlot);
		ShowStatus(gDs.nSlot);
	});
	Blink(DS_SLOT_CURSOR);
}

void DataSelectCommandProc(TCB* pTcb)
{
	if (gInputMap.IsTriggerA()) {
		gDSound.Play(SE_CHIRP);
		Show(DS_COMMAND_CURSOR, true);
		if (gDs.nCommand == DATASELECT_CMD_START) {
			StartGame();
		} else if (gDs.nCommand == DATASELECT_CMD_COPY) {
			OpenCopy();
			ChangeTo(pTcb, &DataSelectCopyProc);
		} else {
			OpenQuestion(pTcb, &gDs.nEraseChoice, ERASE_SPRITES, &DataSelectEraseProc);
		}
		return;
	}
	if (gInputMap.IsTriggerB()) {
		GoBack(pTcb, COMMAND_SPRITES, &DataSelectSlotProc);
		return;
	}
	MoveByPair(gInputMap.IsTriggerLeft(), gInputMap.IsTriggerRight(), [](int nStep) {
		gDs.nCommand = WrapMod(gDs.nCommand + nStep, COMMAND_MAX);
		PlaceCommandCursor();
	});
	Blink(DS_COMMAND_CURSOR);
}

void DataSelectEraseProc(TCB* pTcb)
{
	if (Ask(pTcb, &gDs.nEraseChoice, ERASE_SPRITES, ERASE_CURSOR_X, ERASE_CURSOR_Y, &DataSelectCommandProc))
		ChangeTo(pTcb, &DataSelectEraseWaitProc);
}

void DataSelectEraseWaitProc(TCB* pTcb)
{
	if (!HasWaited(WAIT_FRAMES)) return;
	const int bErased = ResetGameData();
	LoadSlotRecord(gDs.nSlot);
	ShowStatus(gDs.nSlot);
	EndWrite(pTcb, bErased, DS_ERASED, &DataSelectEraseDoneProc);
}

void DataSelectEraseDoneProc(TCB* pTcb)
{
	EndMessage(pTcb, DS_ERASED);
}

void DataSelectCopyProc(TCB* pTcb)
{
	if (gInputMap.IsTriggerA()) {
		gDSound.Play(SE_CHIRP);
		gDs.nCounter = 0;
		OpenQuestion(pTcb, &gDs.nCopyConfirm, CONFIRM_SPRITES, &DataSelectCopyConfirmProc);
		return;
	}
	if (gInputMap.IsTriggerB()) {
		GoBack(pTcb, COPY_SPRITES, &DataSelectCommandProc);
		return;
	}
	MoveByPair(gInputMap.IsTriggerUp(), gInputMap.IsTriggerDown(), [](int) { gDs.nCopyChoice ^= 1; });
	Place(DS_COPY_CURSOR, COPY_CURSOR_X, COPY_CURSOR_Y + ROW_H * gDs.nCopyChoice);
	Blink(DS_COPY_CURSOR);
}

void DataSelectCopyConfirmProc(TCB* pTcb)
{
	if (!Ask(pTcb, &gDs.nCopyConfirm, CONFIRM_SPRITES, CONFIRM_CURSOR_X, CONFIRM_CURSOR_Y, &DataSelectCopyProc))
		return;
	Show(COPY_SPRITES, false);
	ChangeTo(pTcb, &DataSelectCopyWaitProc);
}

void DataSelectCopyWaitProc(TCB* pTcb)
{
	if (!HasWaited(WAIT_FRAMES)) return;
	const int nTarget = gDs.nCopyTargets[gDs.nCopyChoice];
	const int bCopied = CopyGameData(nTarget);
	LoadSlotRecord(nTarget);
	EndWrite(pTcb, bCopied, DS_COPIED, &DataSelectCopyDoneProc);
}

void DataSelectCopyDoneProc(TCB* pTcb)
{
	EndMessage(pTcb, DS_COPIED);
}
