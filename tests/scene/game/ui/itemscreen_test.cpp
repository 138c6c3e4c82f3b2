#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scene/game/stage/area.h"
#include "scene/game/stage/gameevent.h"
#include "scene/game/ui/itemscreen.h"
#include "scene/soundslot.h"
#include "system/control/controlid.h"
#include "system/gamedata/gamedata.h"
#include "system/gostext.h"
#include "system/screeneffect.h"
#include "system/spellcasting/spellcastingsystem.h"
#include "tests/fixtures/overlaytest.h"

namespace {

struct ItemScreenOverlay {
	static constexpr uint32_t KEY = CTLBIT_RS;
	static void Open() { OpenItemScreen(); }
	static int32_t IsOpen() { return IsItemScreenOpen(); }
	static void Close() { CloseItemScreen(); }
};

const char* const NAMES[8] = {"オカリナ", "ブーメラン", "ろうそく", "ばくだん", "まほうの杖", "弓矢", "ダッシュぐつ", "薬"};

// RS opens the screen at frame 1; it slides from frame 2.
class ItemScreenTest : public OverlayTest<ItemScreenOverlay> {
protected:
	void SetUp() override
	{
		OverlayTest::SetUp();
		gGAMEDATA.Reset();
		// The area's spells, in a pool of the test's own that outlives every kernel.
		alignas(MEM_UNIT_SZ) static uint8_t aArena[65536];
		static CMcb cPool;
		cPool.Init(aArena, aArena + sizeof(aArena), 1, 2, 3, 4);
		GetAreaSpellSystem()->Init(P_AREA_SPELL_FIELDS, P_AREA_SPELL_RECEIVERS, &cPool);
	}
	void TearDown() override
	{
		gGAMEDATA.Reset();
		OverlayTest::TearDown();
	}

	// The sprite that shows this picture (at this x when several do).
	static CSpritePrm Picture(uint16_t u, uint16_t v, int x = -1)
	{
		for (const CSpritePrm& s : Sprites("P_GAME"))
			if (s.bank == 0 && s.u == u && s.v == v && (x < 0 || s.x == x)) return s;
		ADD_FAILURE() << "no sprite shows " << u << "," << v;
		return CSpritePrm();
	}
	static CSpritePrm Panel() { return Picture(144, 80); }
	static CSpritePrm Cursor() { return Picture(160, 64); }
	static bool Shown(const CSpritePrm& s) { return !(s.flags & 1u); }
	static int32_t Brightness()
	{
		const ScreenEffectSlot& slot = GetScreenEffect(5);
		return slot.bActive && slot.nType == EFFECT_BRIGHTNESS ? slot.aParam[0] : 0;
	}
	// Opens the screen and waits until it is in place and reads keys (frame 18).
	void OpenInPlace()
	{
		Press(CTLBIT_RS);
		Frames(17);
		SoundsPlayed();
	}
	// Bank 7 holds the name of the slot as the screen draws it.
	static void ExpectName(int nSlot)
	{
		GosClearText();
		GosBeginText();
		GosDrawText(NAMES[nSlot], 2, 0);
		GosEndText(8);
		for (int y = 0; y < 16; ++y)
			for (int x = 0; x < 128; ++x)
				ASSERT_EQ(((const uint32_t*)GetTexture(7)->GetLine((uint32_t)y))[x],
					((const uint32_t*)GetTexture(8)->GetLine((uint32_t)y))[x])
					<< nSlot << " " << x << "," << y;
	}
};

TEST_F(ItemScreenTest, SlidesDownOverTheDarkeningPicture)
{
	SetEffectBrightness(-100);
	Press(CTLBIT_RS);
	EXPECT_EQ(IsItemScreenOpen(), 1);
	EXPECT_EQ(Panel().y, 20 - 120);
	EXPECT_EQ(Brightness(), 0);  // the slot is off until the first step
	for (int k = 1; k <= 16; ++k) {
		Frame();
		EXPECT_EQ(Brightness(), -16 * k) << k;
		EXPECT_EQ(Panel().y, k < 15 ? 20 - 120 + 8 * k : 20) << k;
		EXPECT_EQ(Cursor().y, Panel().y + 4) << k;
	}
	EXPECT_EQ(nFrame, 17);
	Frames(20);
	EXPECT_EQ(Brightness(), -256);
	EXPECT_EQ(Panel().y, 20);
	EXPECT_EQ(IsItemScreenOpen(), 1);

	// Drawn after the screen effects: the panel keeps its colours.
	GosDraw();
	for (int y = 20; y < 65; ++y)
		for (int x = 40; x < 140; ++x) {
			const bool bIcon = x >= 44 && x < 140 && y >= 24 && y < 60;  // the cursor and icons lie on it
			if (bIcon) continue;
			ASSERT_EQ(((const uint32_t*)GetScreen()->GetLine((uint32_t)y))[x] & 0xFFFFFF, SheetPixel(144 + x - 40, 80 + y - 20))
				<< x << "," << y;
		}
}

TEST_F(ItemScreenTest, ShowsWhatIsOwned)
{
	const struct {
		const char* pWhat;
		uint32_t nItem;
		uint16_t nSwordU;
	} cases[] = {
		{"nothing", 0, 0},
		{"everything", 0xFFFFFFFFu, 32},
		{"second sword", 1u << 26, 16},
		{"a few", (1u << 1) | (1u << 25) | (1u << 6) | (1u << 10) | (1u << 31), 0},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pWhat);
		gGAMEDATA.Item = (int32_t)c.nItem;
		OpenInPlace();
		auto owns = [&](int nBit) { return (c.nItem >> nBit & 1u) != 0; };
		for (const CSpritePrm& s : {Panel(), Picture(224, 128), Picture(0, 96), Cursor()}) EXPECT_TRUE(Shown(s));
		const CSpritePrm sword = Picture(c.nSwordU, 160, 16);
		EXPECT_TRUE(Shown(sword));
		EXPECT_EQ(sword.y, 26);
		for (int i = 0; i < 8; ++i) {
			const CSpritePrm icon = Picture((uint16_t)(i < 6 ? 16 * i : 16 * (i - 6)), i < 6 ? 208 : 176);
			EXPECT_EQ(Shown(icon), owns(i)) << i;
			EXPECT_EQ(icon.x, 44 + 24 * (i % 4)) << i;
			EXPECT_EQ(icon.y, 24 + 20 * (i / 4)) << i;
		}
		const CSpritePrm mark = Picture(88, 152);
		EXPECT_EQ(Shown(mark), owns(25));
		EXPECT_EQ(mark.x, 76);
		EXPECT_EQ(mark.y, 32);
		for (int j = 0; j < 6; ++j) {
			const CSpritePrm row = Picture((uint16_t)(16 * j), 192);
			EXPECT_EQ(Shown(row), owns(8 + j)) << j;
			EXPECT_EQ(row.x, 44 + 16 * j) << j;
			EXPECT_EQ(row.y, 65) << j;
		}
		for (int k = 0; k < 4; ++k) {
			const CSpritePrm lower = Picture((uint16_t)(16 * k), 80);
			const CSpritePrm sparkle = Picture(32, 64, 60 + 16 * k);
			EXPECT_EQ(Shown(lower), owns(28 + k)) << k;
			EXPECT_EQ(Shown(sparkle), owns(28 + k)) << k;
			EXPECT_EQ(lower.x, 60 + 16 * k) << k;
			EXPECT_EQ(lower.y, 86) << k;
			EXPECT_EQ(sparkle.y, 86) << k;
		}
		const std::vector<CSpritePrm> all = Sprites("P_GAME");
		const CSpritePrm& name = all.back();
		EXPECT_EQ(name.bank, 7);
		EXPECT_EQ(name.x, 10);
		EXPECT_EQ(name.y, 103);
		EXPECT_EQ(name.w, 120);
		EXPECT_TRUE(Shown(name));
		ExpectName(0);
		{
			CContextScope scope(Find("P_GAME"));
			CloseItemScreen();
		}
		Frame();  // the stand-in waits for RS again
	}
}

// The arrow count beside the bow (item 5), the bomb count beside the bombs
// (item 3), each only when the item is owned; leading zeros hidden.
TEST_F(ItemScreenTest, CountsShowBesideTheirOwnedItems)
{
	const struct {
		int x, y, nItem;
		int aGlyph[3];  // hundreds, tens, units; -1 hidden
	} counts[] = {{70, 54, 5, {-1, 4, 2}}, {118, 34, 3, {-1, -1, 7}}};
	const int32_t cases[] = {0, 1 << 5, 1 << 3, (1 << 5) | (1 << 3)};
	gGAMEDATA.Arrow = 42;
	gGAMEDATA.Bom = 7;
	for (int32_t nItem : cases) {
		gGAMEDATA.Item = nItem;
		Press(CTLBIT_RS);
		for (int nOffset : {-112, 0}) {
			Frames(nOffset ? 1 : 16);  // the first slide step, then in place
			for (const auto& n : counts)
				for (int i = 0; i < 3; ++i) {
					SCOPED_TRACE(std::to_string(nItem) + " " + std::to_string(n.x + 4 * i) + " " + std::to_string(nOffset));
					const std::vector<CSpritePrm> all = Sprites("P_GAME");
					const CSpritePrm* pDigit = nullptr;
					for (const CSpritePrm& s : all)
						if (s.v == 0 && s.w == 4 && s.h == 8 && s.x == n.x + 4 * i) pDigit = &s;
					ASSERT_NE(pDigit, nullptr);
					EXPECT_EQ(pDigit->y, n.y + nOffset);
					const bool bShown = (nItem >> n.nItem & 1) && n.aGlyph[i] >= 0;
					EXPECT_EQ(Shown(*pDigit), bShown);
					if (bShown) {
						EXPECT_EQ(pDigit->u, 4 * n.aGlyph[i]);
					}
				}
		}
		{
			CContextScope scope(Find("P_GAME"));
			CloseItemScreen();
		}
		Frame();
	}
}

TEST_F(ItemScreenTest, CursorWrapsRoundTheEightSlots)
{
	const struct {
		int nFrom;
		uint32_t nKey;
		int nTo;
	} cases[] = {
		{0, CTLBIT_LEFT, 7}, {7, CTLBIT_RIGHT, 0}, {0, CTLBIT_RIGHT, 1}, {2, CTLBIT_UP, 6},
		{6, CTLBIT_DOWN, 2}, {5, CTLBIT_UP, 1}, {1, CTLBIT_DOWN, 5}, {4, CTLBIT_LEFT, 3},
	};
	gGAMEDATA.SelItem = 0;
	OpenInPlace();
	int nSlot = 0;
	for (const auto& c : cases) {
		while (nSlot != c.nFrom) {  // along the row, to the case's slot
			Press(CTLBIT_RIGHT);
			Frame();
			nSlot = (nSlot + 1) % 8;
		}
		SoundsPlayed();
		Press(c.nKey);
		Frame();
		nSlot = c.nTo;
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_TICK}) << c.nFrom;
		EXPECT_EQ(Cursor().x, 44 + 24 * (c.nTo % 4)) << c.nFrom;
		EXPECT_EQ(Cursor().y, 24 + 20 * (c.nTo / 4)) << c.nFrom;
		ExpectName(c.nTo);
	}
	EXPECT_EQ(gGAMEDATA.SelItem, 0);  // nothing owned: nothing chosen
}

TEST_F(ItemScreenTest, AOrBChoosesAnOwnedItemOnly)
{
	gGAMEDATA.Item = 1 << 2;
	OpenInPlace();
	EXPECT_TRUE(SoundsPlayed().empty());
	Press(CTLBIT_A);  // slot 0 is not owned
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_EQ(gGAMEDATA.SelItem, 0);
	Press(CTLBIT_RIGHT);
	Frame();
	Press(CTLBIT_RIGHT);
	SoundsPlayed();
	Press(CTLBIT_B);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_DING});
	EXPECT_EQ(gGAMEDATA.SelItem, 2);
	Press(CTLBIT_A);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_DING});
}

// A chosen item is told to the area's field "ROOT" as spell 67, so the
// hero's status shows it.
TEST_F(ItemScreenTest, ChoosingCastsTheItemSpellOnTheArea)
{
	static std::vector<int32_t> spells;
	spells.clear();
	CSpellCastingSystem* pSpells = GetAreaSpellSystem();
	pSpells->RegisterReceiver(pSpells->FindField("ROOT"), GAME_EVENT_ITEM, [](const SpellMsg* p) { spells.push_back(p->nSpell); });
	gGAMEDATA.Item = (1 << 1) | (1 << 4);
	gGAMEDATA.SelItem = 4;
	Press(CTLBIT_RS);  // the owned sub-item is chosen again
	EXPECT_EQ(spells, std::vector<int32_t>{GAME_EVENT_ITEM});
	Frames(17);
	Press(CTLBIT_UP);  // slot 0: not owned
	Press(CTLBIT_A);
	EXPECT_EQ(spells.size(), 1u);
	Press(CTLBIT_RIGHT);
	Press(CTLBIT_B);
	EXPECT_EQ(spells.size(), 2u);
	EXPECT_EQ(gGAMEDATA.SelItem, 1);
}

TEST_F(ItemScreenTest, OwnedSelectedItemIsChosenAgainOnOpening)
{
	gGAMEDATA.Item = 1 << 5;
	gGAMEDATA.SelItem = 5;
	Press(CTLBIT_RS);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_DING});
	EXPECT_EQ(Cursor().x, 44 + 24);
	EXPECT_EQ(Cursor().y, 44 - 120);
	ExpectName(5);
}

TEST_F(ItemScreenTest, SparklesTurnEvery8Frames)
{
	gGAMEDATA.Item = (int32_t)(1u << 30);
	OpenInPlace();  // the screen's own frames count from frame 18
	std::vector<int> us;
	for (int i = 0; i < 18; ++i) {
		Frame();
		const std::vector<CSpritePrm> all = Sprites("P_GAME");
		us.push_back(all[all.size() - 3].u);  // the sparkle over the third lower icon, before the last and the name
	}
	const std::vector<int> want = {32, 32, 32, 32, 32, 32, 48, 48, 48, 48, 48, 48, 48, 48, 32, 32, 32, 32};
	EXPECT_EQ(us, want);
}

TEST_F(ItemScreenTest, RsSlidesItUpAndTheScreenIsReleased)
{
	const uint32_t nUsed = GameUsed();
	const int nFree = Find("P_GAME")->cSpriteMgr.GetFreeCount();
	OpenInPlace();
	Press(CTLBIT_RS);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_BLIP_DOWN});
	for (int k = 1; k <= 10; ++k) {
		Frame();
		EXPECT_EQ(Brightness(), -256 + 16 * k) << k;
		EXPECT_EQ(Panel().y, 20 - 8 * k) << k;
		EXPECT_EQ(IsItemScreenOpen(), 1) << k;
	}
	Frame();  // below -80: closed, the picture bright again
	EXPECT_EQ(Brightness(), 0);
	EXPECT_EQ(GetScreenEffect(5).bActive, 0);
	EXPECT_EQ(Panel().y, 20 - 80);
	EXPECT_EQ(IsItemScreenOpen(), 0);
	EXPECT_EQ(nClosed, 0);
	Frame();  // the game scene releases it
	EXPECT_EQ(nClosed, 1);
	EXPECT_EQ(Find("P_GAME")->cSpriteMgr.GetFreeCount(), nFree);
	EXPECT_EQ(GameUsed(), nUsed);
	EXPECT_EQ(IsItemScreenOpen(), 0);
	Frame();
	EXPECT_EQ(Find("P_GAME")->cTaskPool.GetLiveCount(), 1);
}

}  // namespace
