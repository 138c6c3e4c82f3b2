/*
 * Draws the status display: life and magic bars, gold and key counters, play time, and the sword
 * and sub-item icons. The create calls make the sprites, note the current process as their owner
 * and fill in the first values; the update calls then change size, picture or visibility from the
 * game data. An update does nothing once the owner is gone, because the sprites lived in its pool.
 * CreateDigits, SetDigits and the play-time pair work on slots held by the caller and make no such
 * check.
 */
#include "scene/game/ui/status.h"

#include <cstdio>

#include "scene/framecell.h"
#include "scene/game/draw/digits.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processref.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int16_t LIFE_UNIT_W = 4;
constexpr int16_t MAGIC_W = 80;
constexpr int16_t MAGIC_DY = 10;
constexpr int16_t COUNTER_DX = 16;
constexpr int16_t DIGIT_W = 8;
constexpr int32_t DIGITS_VALUE_MAX = 999;
// The cell after the ten digits, shown in all three places when a number does not fit.
constexpr int GLYPH_NOT_FIT = 10;
constexpr int ITEM_LAYER = 15;
constexpr int PLAYTIME_LAYER = 0;
constexpr int COUNT_FONT = 0;

constexpr FrameCell LIFE_BAR = {0, 176, 56, 0, 8};
constexpr FrameCell LIFE_FRAME = {0, 176, 48, 0, 8};
constexpr FrameCell MAGIC_BAR = {0, 176, 72, 0, 8};
constexpr FrameCell MAGIC_FRAME = {0, 176, 64, MAGIC_W, 8};
constexpr FrameCell GOLD_ICON = {0, 80, 80, 16, 8};
constexpr FrameCell KEY_ICON = {0, 80, 96, 16, 8};
// Boxes round the icons, 2 pixels in and 5 down, with their letters above them.
constexpr FrameCell SWORD_BOX = {0, 220, 160, 20, 24};
constexpr FrameCell ITEM_BOX = {0, 200, 160, 20, 24};
constexpr FrameCell BOOMERANG2_MARK = {0, 88, 152, 8, 8};
constexpr FrameCell SWORD_ICON[] = {{0, 0, 160, 16, 16}, {0, 16, 160, 16, 16}, {0, 32, 160, 16, 16}};
constexpr FrameCell ITEM_ICON[] = {
	{0, 0, 208, 16, 16},   // 0
	{0, 16, 208, 16, 16},  // boomerang
	{0, 32, 208, 16, 16},  // candle
	{0, 48, 208, 16, 16},  // bomb
	{0, 64, 208, 16, 16},  // staff
	{0, 80, 208, 16, 16},  // bow
	{0, 0, 176, 16, 16},   // dash
	{0, 16, 176, 16, 16},  // potion
};
constexpr int32_t ITEM_ICON_NUM = sizeof(ITEM_ICON) / sizeof(ITEM_ICON[0]);

// Counter glyph d of bank 0: six a row from (144, 0).
constexpr FrameCell CounterGlyph(int d)
{
	// Digit 7 lies in the second row at (152, 8), and GLYPH_NOT_FIT, 10, at (176, 8).
	return {0, (uint16_t)(144 + DIGIT_W * (d % 6)), (uint16_t)(8 * (d / 6)), 8, 8};
}

// The play-time glyphs, searched from the top; a key of 0 ends the table.
struct KanaGlyph {
	char key;
	FrameCell cell;
};
constexpr int KANA_GLYPH_NUM = 157;
struct KanaTable {
	KanaGlyph e[KANA_GLYPH_NUM];
};

// Runs of keys in table order: wide glyphs in rows of 16 on bank 9's
// 16-pixel grid from a first cell, narrow ones of 8 x 16 side by side in
// bank 2 from (8, 240), below the sheet's enemies; the blank of any other
// character is the empty cell before them.
struct KanaRun {
	const char* pKeys;
	bool bWide;
	uint16_t u, v;  // first cell of a wide run
};
constexpr FrameCell KANA_BLANK = {2, 0, 240, 8, 16};
constexpr uint16_t KANA_NARROW_U = 8, KANA_NARROW_V = 240;
constexpr KanaRun KANA_RUNS[] = {
	{"\xA2\xA3\xA5", false, 0, 0},
	{"\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF", true, 0, 96},
	{"\xB0", false, 0, 0},
	{"\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB\xBC\xBD\xBE\xBF\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB"
	 "\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xA6\xDF\xDE",
		true, 0, 112},
	{" ?!\"'#$%&()*+-=/", true, 0, 16},
	{".,", false, 0, 0},
	{"0123456789", true, 0, 0},
	{":", true, 160, 0},
	{";<>@", false, 0, 0},
	{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", true, 0, 32},
	{"[\\]^_", false, 0, 0},
	{"abcdefghijklmnopqrstuvwxyz\xA4\xA1", true, 0, 64},
	{"(|)", false, 0, 0},
};

constexpr int CountKanaRows()
{
	// Counted at compile time, so a key added to a run without raising KANA_GLYPH_NUM stops the
	// build.
	int n = 1;  // the end row
	for (const KanaRun& run : KANA_RUNS)
		for (int i = 0; run.pKeys[i]; ++i) ++n;
	return n;
}
static_assert(CountKanaRows() == KANA_GLYPH_NUM, "every play-time glyph has its row");

// Lays the runs out one after another. A wide run counts cells from its first one and wraps after
// 16: "Q", the 17th letter of the run at v 32, lands at (0, 48), and ":" starts at u 160, which is
// cell 10.
constexpr KanaTable BuildKanaTable()
{
	KanaTable table{};
	int n = 0;
	// Goes on across all narrow runs, so their order in KANA_RUNS fixes where a glyph is: four
	// narrow keys come before ".", which puts it at 8 + 4 * 8 = 40.
	uint16_t nNarrowU = KANA_NARROW_U;
	for (const KanaRun& run : KANA_RUNS) {
		for (int i = 0; run.pKeys[i]; ++i) {
			const int nCell = run.u / 16 + i;
			FrameCell cell = {9, (uint16_t)(16 * (nCell % 16)), (uint16_t)(run.v + 16 * (nCell / 16)), 16, 16};
			if (!run.bWide) {
				cell = {KANA_BLANK.nBank, nNarrowU, KANA_NARROW_V, 8, 16};
				nNarrowU = (uint16_t)(nNarrowU + 8);
			}
			table.e[n++] = {run.pKeys[i], cell};
		}
	}
	// The end row carries the blank, so a search that finds nothing stops here and still returns a
	// cell.
	table.e[n] = {0, KANA_BLANK};
	return table;
}
constexpr KanaTable KANA_TABLE = BuildKanaTable();

// The display's sprites; each group remembers the process whose pool holds it.
struct StatusGauge {
	CScreenSprite* pLifeBar;
	CScreenSprite* pLifeFrame;
	CScreenSprite* pMagicBar;
	CScreenSprite* pMagicFrame;
	ProcessRef cOwner;
};
struct StatusCounter {
	CScreenSprite* pIcon;
	CScreenSprite* pDigit[STATUS_DIGIT_NUM];
	ProcessRef cOwner;
};
struct StatusItems {
	CScreenSprite* pSwordBox;
	CScreenSprite* pItemBox;
	CScreenSprite* pSwordIcon;
	CScreenSprite* pItemIcon;
	CScreenSprite* pMark;
	CDigits cCount;
	ProcessRef cOwner;
};
StatusGauge gGauge;
StatusCounter gGold;
StatusCounter gKey;
StatusItems gItems;

// When the owner no longer resolves, the group's sprite pointers must not be used.
bool IsAlive(const ProcessRef& cOwner)
{
	return ResolveProcessRef(cOwner) != nullptr;
}

// Like Show and SetBar, does nothing for a null pointer, so a sprite that could not be made is
// simply left out.
void SetShown(CScreenSprite* pSpr, bool bShown)
{
	if (pSpr) SetSpriteHidden(pSpr, !bShown);
}

void Show(CScreenSprite* pSpr, const FrameCell& cFrame)
{
	if (pSpr) ShowFrame(&pSpr->cPrm, cFrame);
}

// A bar of n units 4 pixels wide, hidden when empty.
void SetBar(CScreenSprite* pSpr, int32_t nUnits)
{
	if (!pSpr) return;
	// 5 units give 20 pixels. Zero or less gives width 0, so a negative value is not turned into a
	// huge unsigned width.
	pSpr->cPrm.w = (uint16_t)(nUnits > 0 ? nUnits * LIFE_UNIT_W : 0);
	SetShown(pSpr, nUnits > 0);
}

void CreateCounter(StatusCounter* pCounter, const FrameCell& cIcon, int16_t x, int16_t y, int32_t nValue,
	int nLayer)
{
	pCounter->pIcon = CreateFrameSprite<CScreenSprite>(cIcon, x, y, 0, nLayer);
	// The icon takes 16 pixels, so the digits stand at x + 16, x + 24 and x + 32.
	CStatus::CreateDigits(pCounter->pDigit, (int16_t)(x + COUNTER_DX), y, nValue, nLayer);
	pCounter->cOwner = MakeProcessRef(GOS.GetContext());
}

void UpdateCounter(StatusCounter* pCounter, int32_t nValue)
{
	if (IsAlive(pCounter->cOwner)) CStatus::SetDigits(pCounter->pDigit, nValue);
}

}  // namespace

const FrameCell& GetKanaGlyph(char c)
{
	// Searches from the top to the key or the end row. The result refers to the constant table and
	// stays valid.
	const KanaGlyph* p = KANA_TABLE.e;
	while (p->key != 0 && p->key != c) ++p;
	return p->cell;
}

void CStatus::CreateGauge(int16_t x, int16_t y, const GAMEDATA* pData, int nLayer)
{
	gGauge.pLifeBar = CreateFrameSprite<CScreenSprite>(LIFE_BAR, x, y, 0, nLayer);
	gGauge.pLifeFrame = CreateFrameSprite<CScreenSprite>(LIFE_FRAME, x, y, 0, nLayer);
	gGauge.pMagicBar = CreateFrameSprite<CScreenSprite>(MAGIC_BAR, x, (int16_t)(y + MAGIC_DY), SPR_HIDE, nLayer);
	gGauge.pMagicFrame = CreateFrameSprite<CScreenSprite>(MAGIC_FRAME, x, (int16_t)(y + MAGIC_DY), SPR_HIDE, nLayer);
	// MpMax above 0 keeps the division legal, and a negative Mp would wrap in the unsigned width.
	// With 30 of 40 the bar is 80 * 30 / 40 = 60 wide.
	if (gGauge.pMagicBar && pData->MpMax > 0 && pData->Mp >= 0)
		gGauge.pMagicBar->cPrm.w = (uint16_t)(MAGIC_W * pData->Mp / pData->MpMax);
	// Set before UpdateGauge, which checks the owner; without it the life bar and its frame would
	// keep their starting width of 0.
	gGauge.cOwner = MakeProcessRef(GOS.GetContext());
	UpdateGauge(pData);
}

void CStatus::UpdateGauge(const GAMEDATA* pData)
{
	UpdateLife(pData);
	UpdateMaxLife(pData);
}

void CStatus::UpdateLife(const GAMEDATA* pData)
{
	if (IsAlive(gGauge.cOwner)) SetBar(gGauge.pLifeBar, pData->Life);
}

void CStatus::UpdateMaxLife(const GAMEDATA* pData)
{
	if (IsAlive(gGauge.cOwner)) SetBar(gGauge.pLifeFrame, pData->LifeMax);
}

void CStatus::BlinkGauge()
{
	// Flips the bar at each call. The next UpdateLife sets it by value again, so a blink cannot
	// leave a bar with life hidden for good.
	if (IsAlive(gGauge.cOwner) && gGauge.pLifeBar) ToggleSpriteHidden(gGauge.pLifeBar);
}

void CStatus::CreateGold(int16_t x, int16_t y, const GAMEDATA* pData, int nLayer)
{
	CreateCounter(&gGold, GOLD_ICON, x, y, pData->Gold, nLayer);
}

void CStatus::UpdateGold(const GAMEDATA* pData)
{
	UpdateCounter(&gGold, pData->Gold);
}

void CStatus::CreateKey(int16_t x, int16_t y, const GAMEDATA* pData, int nLayer)
{
	CreateCounter(&gKey, KEY_ICON, x, y, pData->Key, nLayer);
}

void CStatus::UpdateKey(const GAMEDATA* pData)
{
	UpdateCounter(&gKey, pData->Key);
}

void CStatus::CreateDigits(CScreenSprite** ppSlots, int16_t x, int16_t y, int32_t nValue, int nLayer)
{
	for (int i = 0; i < STATUS_DIGIT_NUM; ++i)
		ppSlots[i] = CreateFrameSprite<CScreenSprite>(CounterGlyph(0), (int16_t)(x + DIGIT_W * i), y, 0, nLayer);
	// Called directly and not through UpdateCounter, because the owner is recorded only after the
	// digits exist.
	SetDigits(ppSlots, nValue);
}

void CStatus::SetDigits(CScreenSprite** ppSlots, int32_t nValue)
{
	const bool bFits = nValue >= 0 && nValue <= DIGITS_VALUE_MAX;
	// 47 gives 0, 4 and 7, with the leading zero shown. For -1 or 1000 these digits are not used,
	// and the three places show GLYPH_NOT_FIT.
	const int digit[STATUS_DIGIT_NUM] = {nValue / 100 % 10, nValue / 10 % 10, nValue % 10};
	for (int i = 0; i < STATUS_DIGIT_NUM; ++i) Show(ppSlots[i], CounterGlyph(bFits ? digit[i] : GLYPH_NOT_FIT));
}

void CStatus::CreatePlayTime(CScreenSprite** ppSlots, uint32_t nMs, int16_t x, int16_t y)
{
	// Gives the colons their glyphs; UpdatePlayTime writes only the digits. The cells are 16 wide
	// but stand 8 apart, so neighbours overlap by half.
	const char* pFace = "00:00:00";
	for (int k = 0; k < STATUS_PLAYTIME_NUM; ++k)
		ppSlots[k] = CreateFrameSprite<CScreenSprite>(
			GetKanaGlyph(pFace[k]), (int16_t)(x + DIGIT_W * k), y, 0, PLAYTIME_LAYER);
	UpdatePlayTime(ppSlots, nMs);
}

void CStatus::UpdatePlayTime(CScreenSprite** ppSlots, uint32_t nMs)
{
	const uint32_t s = nMs / 1000;
	// Hours, minutes and seconds: 3725000 ms are 3725 s, which gives 1, 2 and 5, shown as
	// 01:02:05.
	const uint32_t part[3] = {s / 3600, s / 60 % 60, s % 60};
	for (int i = 0; i < 3; ++i) {
		char szText[16];
		std::snprintf(szText, sizeof(szText), "%02u", (unsigned)part[i]);
		// Each part has two digits and a colon after it, so the parts start at slots 0, 3 and 6,
		// and slots 2 and 5 stay as they are.
		Show(ppSlots[3 * i], GetKanaGlyph(szText[0]));
		Show(ppSlots[3 * i + 1], GetKanaGlyph(szText[1]));
	}
}

void CStatus::CreateItemIcons(int16_t x, int16_t y)
{
	gItems.pSwordBox = CreateFrameSprite<CScreenSprite>(SWORD_BOX, x, y, 0, ITEM_LAYER);
	gItems.pItemBox = CreateFrameSprite<CScreenSprite>(ITEM_BOX, (int16_t)(x + 20), y, 0, ITEM_LAYER);
	gItems.pSwordIcon = CreateFrameSprite<CScreenSprite>(SWORD_ICON[0], (int16_t)(x + 2), (int16_t)(y + 5), 0, ITEM_LAYER);
	gItems.pItemIcon = CreateFrameSprite<CScreenSprite>(ITEM_ICON[0], (int16_t)(x + 22), (int16_t)(y + 5), 0, ITEM_LAYER);
	// Starts with the bomb count whatever is selected; UpdateItem below puts the right number in
	// or hides it.
	gItems.cCount.Create((int16_t)(x + 24), (int16_t)(y + 16), gGAMEDATA.Bom, COUNT_FONT);
	gItems.pMark = CreateFrameSprite<CScreenSprite>(BOOMERANG2_MARK, (int16_t)(x + 30), (int16_t)(y + 13), 0, ITEM_LAYER);
	// Has to come before the two updates, which check this owner and would otherwise leave the
	// first pictures unset.
	gItems.cOwner = MakeProcessRef(GOS.GetContext());
	UpdateSword();
	UpdateItem(&gGAMEDATA);
}

void CStatus::UpdateSword()
{
	if (!IsAlive(gItems.cOwner)) return;
	// Reads gGAMEDATA itself, not a pData. The highest sword is tested first, so owning both shows
	// the third icon, and owning neither the first.
	Show(gItems.pSwordIcon,
		SWORD_ICON[gGAMEDATA.HasItem(ITEMBIT_SWORD3) ? 2 : gGAMEDATA.HasItem(ITEMBIT_SWORD2) ? 1 : 0]);
}

void CStatus::UpdateItem(const GAMEDATA* pData)
{
	if (!IsAlive(gItems.cOwner)) return;
	const int32_t nSel = pData->SelItem;
	// The range is tested before HasItem and before the table is indexed, so a selection outside
	// the icons just hides the icon.
	const bool bOwned = nSel >= 0 && nSel < ITEM_ICON_NUM && pData->HasItem(nSel);
	if (bOwned) Show(gItems.pItemIcon, ITEM_ICON[nSel]);
	SetShown(gItems.pItemIcon, bOwned);
	UpdateItemCount(pData);
	// The mark needs both: the boomerang selected and its second form owned.
	SetShown(gItems.pMark, nSel == SUBITEM_BOOMERANG && pData->HasItem(ITEMBIT_BOOMERANG2));
}

void CStatus::UpdateItemCount(const GAMEDATA* pData)
{
	if (!IsAlive(gItems.cOwner)) return;
	// Only the bomb and the bow have a count; another selection hides the number. It follows the
	// selection alone, not whether the item is owned.
	if (pData->SelItem == SUBITEM_BOMB) gItems.cCount.SetValue(pData->Bom);
	else if (pData->SelItem == SUBITEM_BOW) gItems.cCount.SetValue(pData->Arrow);
	else gItems.cCount.Hide();
}
