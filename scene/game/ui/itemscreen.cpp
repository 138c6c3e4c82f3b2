/*
 * Runs the item screen that slides in from above, lets the player choose a sub-item and slides out
 * again. OpenItemScreen allocates one record, kept in gpItemScreen and in its task's pUser, and
 * builds the sprites. The task then goes from ItemScreenSlideInProc to ItemScreenProc and, on RS,
 * to ItemScreenSlideOutProc, which clears bOpen and leaves it idle. The owner watches
 * IsItemScreenOpen and calls CloseItemScreen to free everything. A choice is written to
 * gGAMEDATA.SelItem and announced as GAME_EVENT_ITEM.
 */
#include "scene/game/ui/itemscreen.h"

#include <array>
#include <new>
#include <type_traits>

#include "scene/game/stage/area.h"
#include "scene/game/draw/digits.h"
#include "scene/game/stage/gameevent.h"
#include "scene/screensprite.h"
#include "scene/soundslot.h"
#include "system/control/inputmap.h"
#include "system/gamedata/gamedata.h"
#include "system/gostext.h"
#include "system/memory/currentpool.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/screeneffect.h"
#include "system/sound/dsound.h"
#include "system/spellcasting/spellcastingsystem.h"
#include "system/sprite/sprite.h"
#include "system/util/wrapmod.h"

namespace {

constexpr int ITEMSCREEN_LAYER = 15;
constexpr int ITEMSCREEN_TASK_LEVEL = 3;
constexpr int ITEMSCREEN_TEXT_BANK = 7;
constexpr int ITEMSCREEN_ROW_SLOTS = 4;  // slots per row of item icons
constexpr int16_t ITEMSCREEN_BUILT_Y = -120;
constexpr int16_t ITEMSCREEN_CLOSED_Y = -80;
constexpr int16_t ITEMSCREEN_SLIDE_STEP = 8;
constexpr int16_t ITEMSCREEN_DARK_STEP = 16;
constexpr int16_t ITEMSCREEN_ANIM_FRAMES = 8;  // frames per sparkle picture
constexpr int ALWAYS = -1;  // shown whatever is owned

// Indexed by slot. The slot number is also the owned-item bit and the value of SelItem, so the
// order can't change on its own.
const char* const ITEM_NAMES[ITEMSCREEN_SLOT_MAX] = {
	"オカリナ", "ブーメラン", "ろうそく", "ばくだん", "まほうの杖", "弓矢", "ダッシュぐつ", "薬",
};

// The order is the creation order, split at ITEMSPR_BOOMERANG so that the counts come in between.
// Groups take as many places as their loops in MakeItemSprites fill: 6 for the row, 4 for the
// lower items and 4 for the sparkles.
enum {
	ITEMSPR_PANEL,
	ITEMSPR_SWORD_PANEL,
	ITEMSPR_SWORD,
	ITEMSPR_ICON0,
	ITEMSPR_BOOMERANG = ITEMSPR_ICON0 + ITEMSCREEN_SLOT_MAX,  // the counts are made before this one
	ITEMSPR_CURSOR,
	ITEMSPR_ROW0,
	ITEMSPR_LOWER_PANEL = ITEMSPR_ROW0 + 6,
	ITEMSPR_LOWER0,
	ITEMSPR_SPARKLE0 = ITEMSPR_LOWER0 + 4,
	ITEMSPR_NAME = ITEMSPR_SPARKLE0 + 4,
	ITEMSPR_NUM
};

// A sprite of the screen at its open position, and the owned-item bit that shows it.
struct ItemSprite {
	ScreenSpriteDef def;
	int nBit;
};

// Slots fill rows of four: slot 5 is column 1 of row 1, so x = 44 + 24 = 68 and, in IconY, y = 24
// + 20 = 44.
constexpr int16_t IconX(int nSlot)
{
	return (int16_t)(44 + 24 * (nSlot % ITEMSCREEN_ROW_SLOTS));
}

constexpr int16_t IconY(int nSlot)
{
	return (int16_t)(24 + 20 * (nSlot / ITEMSCREEN_ROW_SLOTS));
}

constexpr std::array<ItemSprite, ITEMSPR_NUM> MakeItemSprites()
{
	std::array<ItemSprite, ITEMSPR_NUM> a{};
	a[ITEMSPR_PANEL] = {{40, 20, {0, 144, 80, 100, 45}, 0}, ALWAYS};
	a[ITEMSPR_SWORD_PANEL] = {{10, 20, {0, 224, 128, 28, 28}, 0}, ALWAYS};
	a[ITEMSPR_SWORD] = {{16, 26, {0, 0, 160, 16, 16}, 0}, ALWAYS};
	for (int i = 0; i < ITEMSCREEN_SLOT_MAX; ++i) {
		// Icons 0 to 5 lie side by side at v 208, and the rest start again from u 0 at v 176: slot
		// 7 gives u = 16 * (7 - 6) = 16.
		const uint16_t u = (uint16_t)(i < 6 ? 16 * i : 16 * (i - 6));
		const uint16_t v = (uint16_t)(i < 6 ? 208 : 176);
		a[ITEMSPR_ICON0 + i] = {{IconX(i), IconY(i), {0, u, v, 16, 16}, 0}, i};
	}
	a[ITEMSPR_BOOMERANG] = {{(int16_t)(IconX(1) + 8), (int16_t)(IconY(1) + 8), {0, 88, 152, 8, 8}, 0}, ITEMBIT_BOOMERANG2};
	a[ITEMSPR_CURSOR] = {{IconX(0), IconY(0), {0, 160, 64, 16, 16}, 0}, ALWAYS};
	for (int j = 0; j < 6; ++j)
		a[ITEMSPR_ROW0 + j] = {{(int16_t)(44 + 16 * j), 65, {0, (uint16_t)(16 * j), 192, 16, 16}, 0}, 8 + j};
	a[ITEMSPR_LOWER_PANEL] = {{60, 86, {0, 0, 96, 64, 16}, 0}, ALWAYS};
	for (int k = 0; k < 4; ++k) {
		const int16_t x = (int16_t)(60 + 16 * k);
		a[ITEMSPR_LOWER0 + k] = {{x, 86, {0, (uint16_t)(16 * k), 80, 16, 16}, 0}, 28 + k};
		// Shares place and bit with the lower item it covers, so a sparkle shows only when that
		// item is owned.
		a[ITEMSPR_SPARKLE0 + k] = {{x, 86, {0, 32, 64, 16, 16}, 0}, 28 + k};
	}
	a[ITEMSPR_NAME] = {{10, 103, {ITEMSCREEN_TEXT_BANK, 0, 0, 120, 13}, 0}, ALWAYS};
	return a;
}

constexpr std::array<ItemSprite, ITEMSPR_NUM> ITEM_SPRITES = MakeItemSprites();

// A count beside its item icon.
struct ItemCount {
	int nItem;
	int32_t GAMEDATA::*pValue;
};
// Indexes match acCount: 0 for the arrows, 1 for the bombs.
const ItemCount ITEM_COUNTS[2] = {{SUBITEM_BOW, &GAMEDATA::Arrow}, {SUBITEM_BOMB, &GAMEDATA::Bom}};

struct CItemScreen {
	CMcb* pMcb;  // the pool the record was taken from
	TCB* pTcb;
	CScreenSprite* apSprite[ITEMSPR_NUM];
	CDigits acCount[2];  // arrows, bombs
	int16_t nCursor;
	int16_t nAnimCount;
	int16_t nAnimFrame;
	int16_t nDark;
	int16_t nOffset;
	int32_t bOpen;
};
static_assert(std::is_trivially_destructible_v<CItemScreen>, "the record is freed as a block");

CItemScreen* gpItemScreen;

CItemScreen* Record(TCB* pTcb)
{
	return static_cast<CItemScreen*>(pTcb->pUser);
}

int16_t CountX(const ItemCount& c)
{
	return (int16_t)(IconX(c.nItem) + 2);
}

int16_t CountY(const ItemCount& c)
{
	return (int16_t)(IconY(c.nItem) + 10);
}

// The cursor onto its slot's icon, and the slot's name into the text image.
void PlaceCursor(CItemScreen* p)
{
	// Only the cursor sprite moves. The name sprite shows ITEMSCREEN_TEXT_BANK, so redrawing the
	// text into that bank changes the name without touching the sprite.
	CScreenSprite* pCursor = p->apSprite[ITEMSPR_CURSOR];
	pCursor->cPrm.x = IconX(p->nCursor);
	pCursor->cPrm.y = (int16_t)(IconY(p->nCursor) + p->nOffset);
	GosClearText();
	GosBeginText();
	GosDrawText(ITEM_NAMES[p->nCursor], 2, 0);
	GosEndText(ITEMSCREEN_TEXT_BANK);
}

// Every sprite at its place plus the offset, shown as the owned items say.
void PlaceAll(CItemScreen* p)
{
	for (int i = 0; i < ITEMSPR_NUM; ++i) {
		CScreenSprite* pSpr = p->apSprite[i];
		pSpr->cPrm.y = (int16_t)(ITEM_SPRITES[i].def.y + p->nOffset);
		// ALWAYS is tested first, which keeps -1 from reaching HasItem as a bit number.
		SetSpriteHidden(pSpr, ITEM_SPRITES[i].nBit != ALWAYS && !gGAMEDATA.HasItem(ITEM_SPRITES[i].nBit));
	}
	// The loop has just put the cursor at slot 0's height. With the cursor on slot 5 this corrects
	// 24 to 44, plus the offset; x is left to PlaceCursor.
	p->apSprite[ITEMSPR_CURSOR]->cPrm.y = (int16_t)(IconY(p->nCursor) + p->nOffset);
	for (int i = 0; i < 2; ++i) {
		CDigits& cCount = p->acCount[i];
		cCount.SetPos(CountX(ITEM_COUNTS[i]), (int16_t)(CountY(ITEM_COUNTS[i]) + p->nOffset));
		if (gGAMEDATA.HasItem(ITEM_COUNTS[i].nItem))
			cCount.Show();
		else
			cCount.Hide();
	}
}

// Sprites in table order, the counts after the item icons; all or none.
bool CreateSprites(CItemScreen* p)
{
	std::array<ScreenSpriteDef, ITEMSPR_NUM> aDef;
	for (int i = 0; i < ITEMSPR_NUM; ++i) {
		aDef[i] = ITEM_SPRITES[i].def;
		aDef[i].y = (int16_t)(aDef[i].y + p->nOffset);
	}
	// The highest sword is tested first, since a hero may own several: u is 32, 16 or 0.
	aDef[ITEMSPR_SWORD].cell.u = gGAMEDATA.HasItem(ITEMBIT_SWORD3) ? 32 : gGAMEDATA.HasItem(ITEMBIT_SWORD2) ? 16 : 0;
	if (!CreateScreenSprites(aDef.data(), p->apSprite, ITEMSPR_BOOMERANG, ITEMSCREEN_LAYER)) return false;
	// The values are read here and not again while the screen is up, so the counts show what was
	// owned on opening.
	for (int i = 0; i < 2; ++i)
		p->acCount[i].Create(CountX(ITEM_COUNTS[i]), (int16_t)(CountY(ITEM_COUNTS[i]) + p->nOffset),
			gGAMEDATA.*ITEM_COUNTS[i].pValue, 0);
	if (CreateScreenSprites(aDef.data() + ITEMSPR_BOOMERANG, p->apSprite + ITEMSPR_BOOMERANG,
			ITEMSPR_NUM - ITEMSPR_BOOMERANG, ITEMSCREEN_LAYER))
		return true;
	// The second batch failed, so the first batch and the counts are given back before returning.
	ReleaseScreenSprites(p->apSprite, ITEMSPR_BOOMERANG);
	for (CDigits& cCount : p->acCount) cCount.Release();
	return false;
}

// Closed: the game scene releases the screen.
void ItemScreenDoneProc(TCB*) {}

void MoveCursor(CItemScreen* p, int nStep)
{
	gDSound.Play(SE_TICK);
	// Wrapping keeps the cursor a valid index into ITEM_NAMES. With two rows of four, up and down
	// from slot 2 both reach slot 6 (2 - 4 wraps to 6), and right from slot 7 goes to slot 0.
	p->nCursor = (int16_t)WrapMod(p->nCursor + nStep, ITEMSCREEN_SLOT_MAX);
	PlaceCursor(p);
}

}  // namespace

static_assert(ITEMSPR_NUM + 2 * std::extent_v<decltype(CDigits::pDigit)> <= P_GAME_SIZE.nSpriteCount,
	"P_GAME holds the item screen");
// SelItem becomes the cursor on opening, so its largest value has to be the last slot.
static_assert(GAMEDATA_SELITEM_MAX == ITEMSCREEN_SLOT_MAX - 1, "every sub-item has its slot");

// Needs the previous screen closed first, because the new record takes over gpItemScreen. If the
// task or the sprites can't be made, the record stays there with bOpen 0: IsItemScreenOpen then
// says no, and CloseItemScreen still frees the block.
void OpenItemScreen()
{
	CMcb* pMcb = CurrentPool();
	void* pBlock = pMcb->Alloc(sizeof(CItemScreen));
	if (!pBlock) return;
	CItemScreen* p = new (pBlock) CItemScreen();
	// Remembered because another pool may be current by the time CloseItemScreen frees the record.
	p->pMcb = pMcb;
	gpItemScreen = p;
	p->pTcb = CreateTask(&ItemScreenSlideInProc, ITEMSCREEN_TASK_LEVEL);
	if (!p->pTcb) return;
	// The steps find the record through pUser, so it has to be set before the first of them runs.
	p->pTcb->pUser = p;
	ItemScreenBuild();
	if (!p->bOpen) {
		p->pTcb->pPool->KillTask(p->pTcb);
		p->pTcb = nullptr;
		return;
	}
	// Has to follow ItemScreenBuild, which resets the cursor to 0.
	p->nCursor = (int16_t)gGAMEDATA.SelItem;
	PlaceCursor(p);
	// Opening confirms the current sub-item again if it is owned, with sound and event, as a key
	// press would.
	ItemScreenSelect();
	p->nDark = 0;
	// The matching GosEffectEnd is in ItemScreenSlideOutProc, not in CloseItemScreen.
	GosEffectBegin();
	SetEffectBrightness(0);
}

int32_t IsItemScreenOpen()
{
	return gpItemScreen ? gpItemScreen->bOpen : 0;
}

// Gives the highlighted slot, which can differ from SelItem until it is confirmed, or -1 when the
// screen isn't open.
int32_t ItemScreenCursor()
{
	return IsItemScreenOpen() ? gpItemScreen->nCursor : -1;
}

void CloseItemScreen()
{
	CItemScreen* p = gpItemScreen;
	if (!p) return;
	ReleaseScreenSprites(p->apSprite, ITEMSPR_NUM);
	for (CDigits& cCount : p->acCount) cCount.Release();
	// The task goes before the record, since its steps read the record through pUser.
	if (p->pTcb) p->pTcb->pPool->KillTask(p->pTcb);
	p->pMcb->Free(p);
	gpItemScreen = nullptr;
}

void ItemScreenBuild()
{
	CItemScreen* p = gpItemScreen;
	if (!p) return;
	p->nCursor = 0;
	p->nAnimCount = 0;
	p->nAnimFrame = 0;
	p->nOffset = ITEMSCREEN_BUILT_Y;
	// bOpen doubles as the result of the build, which OpenItemScreen checks.
	p->bOpen = CreateSprites(p);
	if (p->bOpen) PlaceAll(p);
}

void ItemScreenSelect()
{
	CItemScreen* p = gpItemScreen;
	// A slot whose item isn't owned can be highlighted but not chosen; SelItem then keeps its
	// value and no sound plays.
	if (!p || !gGAMEDATA.HasItem(p->nCursor)) return;
	gDSound.Play(SE_DING);
	gGAMEDATA.SelItem = p->nCursor;
	// Cast after SelItem is written, so a spell that reads it sees the new choice. Without an area
	// spell system the choice still counts.
	if (CSpellCastingSystem* pSpells = GetAreaSpellSystem()) pSpells->Cast(nullptr, GAME_EVENT_ITEM, nullptr);
}

void ItemScreenSlideInProc(TCB* pTcb)
{
	CItemScreen* p = Record(pTcb);
	p->nDark = (int16_t)(p->nDark - ITEMSCREEN_DARK_STEP);
	SetEffectBrightness(p->nDark);
	p->nOffset = (int16_t)(p->nOffset + ITEMSCREEN_SLIDE_STEP);
	// From -120 in steps of 8 the offset is exactly 0 after 15 runs, which doesn't pass this test;
	// the 16th reaches 8 and is set back to 0. The brightness has then gone down to -16 * 16 =
	// -256.
	if (p->nOffset > 0) {
		p->nOffset = 0;
		p->nAnimCount = 0;
		pTcb->pPool->ChangeTask(pTcb, &ItemScreenProc);
	}
	PlaceAll(p);
}

void ItemScreenProc(TCB* pTcb)
{
	CItemScreen* p = Record(pTcb);
	// The picture changes on every 8th run: at 8 the frame is 1 and u becomes 48, at 16 it is 2
	// and u goes back to 32.
	if (++p->nAnimCount % ITEMSCREEN_ANIM_FRAMES == 0) {
		++p->nAnimFrame;
		for (int k = 0; k < 4; ++k) p->apSprite[ITEMSPR_SPARKLE0 + k]->cPrm.u = (p->nAnimFrame & 1) ? 48 : 32;
	}
	if (gInputMap.IsTriggerRS()) {
		gDSound.Play(SE_BLIP_DOWN);
		pTcb->pPool->ChangeTask(pTcb, &ItemScreenSlideOutProc);
		// RS wins over the other keys pressed in the same frame.
		return;
	}
	// Handled before the arrows, so A together with right chooses the slot the cursor is leaving.
	if (gInputMap.IsTriggerA() || gInputMap.IsTriggerB()) ItemScreenSelect();
	if (gInputMap.IsTriggerLeft()) MoveCursor(p, -1);
	if (gInputMap.IsTriggerRight()) MoveCursor(p, 1);
	if (gInputMap.IsTriggerUp()) MoveCursor(p, -ITEMSCREEN_ROW_SLOTS);
	if (gInputMap.IsTriggerDown()) MoveCursor(p, ITEMSCREEN_ROW_SLOTS);
}

void ItemScreenSlideOutProc(TCB* pTcb)
{
	CItemScreen* p = Record(pTcb);
	p->nDark = (int16_t)(p->nDark + ITEMSCREEN_DARK_STEP);
	SetEffectBrightness(p->nDark);
	p->nOffset = (int16_t)(p->nOffset - ITEMSCREEN_SLIDE_STEP);
	// From 0 in steps of 8, the 11th run gives -88 and ends the slide at -80. The brightness has
	// only risen from -256 to -80 by then, so it is set to 0 outright before the effect ends.
	if (p->nOffset < ITEMSCREEN_CLOSED_Y) {
		SetEffectBrightness(0);
		GosEffectEnd();
		p->nOffset = ITEMSCREEN_CLOSED_Y;
		p->nAnimCount = 0;
		p->bOpen = 0;
		pTcb->pPool->ChangeTask(pTcb, &ItemScreenDoneProc);
	}
	PlaceAll(p);
}
