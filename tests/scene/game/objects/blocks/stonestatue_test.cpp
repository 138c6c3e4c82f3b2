#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "scene/game/map/direction.h"
#include "scene/game/objects/blocks/stonestatue.h"
#include "scene/soundslot.h"
#include "system/control/controlid.h"
#include "system/gamedata/gamedata.h"
#include "system/sound/dsound.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/audiofiles.h"
#include "tests/fixtures/audiohold.h"
#include "tests/fixtures/objecttest.h"
#include "tests/fixtures/soundlog.h"

namespace {

constexpr int STATUE_LAYER = 8;
constexpr int STATUE_BANK = 2;
const uint32_t PAD_OF[4] = {CTLBIT_DOWN, CTLBIT_UP, CTLBIT_LEFT, CTLBIT_RIGHT};

class StoneStatueTest : public ObjectTest {
protected:
	void SetUp() override
	{
		ObjectTest::SetUp();
		gGAMEDATA.Item = 1 << ITEMBIT_POWER_GLOVE;
		pHold_ = std::make_unique<CAudioHold>();
		const std::string wav = dir.Write("se.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		for (int nSlot : SOUNDS) ASSERT_TRUE(gDSound.LoadWave(nSlot, wav.c_str()));
	}
	void TearDown() override
	{
		for (int nSlot : SOUNDS) gDSound.Unload(nSlot);
		pHold_.reset();
		ObjectTest::TearDown();
	}
	// A statue named S at (160, 160), the hero far off.
	template <class F>
	void BuildStatue(const char* pOptions, F&& drawMap)
	{
		line = std::string("@EFFECT STONESTATUE S 160 160 ") + pOptions;
		Build("@PLAYER POS 40 40 VEC_D", {line.c_str()}, {}, drawMap);
		pTag = FindTagByName("S");
		ASSERT_NE(pTag, nullptr);
	}
	void BuildStatue(const char* pOptions) { BuildStatue(pOptions, [] {}); }
	// A frame of the hero pushing it with the pad held that way.
	void Push(int nDir, int n = 1)
	{
		for (int i = 0; i < n; ++i) {
			pTag->nFlags |= TAGFLAG_PUSHED;
			pTag->nMsg = (uint8_t)nDir;
			Step(PAD_OF[nDir]);
		}
	}
	int16_t X() { return Layer8().empty() ? -1 : Layer8()[0].x; }
	int16_t Y() { return Layer8().empty() ? -1 : Layer8()[0].y; }
	std::vector<CMapSpritePrm> Layer8() { return LayerOf(Effect(), STATUE_LAYER).mapSprites; }
	// Where its upper area begins, found through its tag: where it stands.
	int16_t LeftEdge()
	{
		for (int16_t x = 150; x < 260; ++x)
			if (FindTagInRect(x, 170, 1, 1) == pTag) return x;
		return -1;
	}
	// The statue's picture is the layer's only one from the stone sheet; its debris are not.
	bool StatueShown()
	{
		const std::vector<CMapSpritePrm> sprites = Layer8();
		return std::any_of(sprites.begin(), sprites.end(), [](const CMapSpritePrm& s) { return s.bank == STATUE_BANK; });
	}

	std::string line;
	CHitTag* pTag = nullptr;

private:
	static constexpr int SOUNDS[] = {SE_RUMBLE, SE_CLINK};
	std::unique_ptr<CAudioHold> pHold_;
};

TEST_F(StoneStatueTest, ItResistsTenFramesShakesThirtyThenCreepsWhileThePushLasts)
{
	BuildStatue("BIT(4)");
	std::string xs;
	for (int i = 1; i <= 45; ++i) {
		Push(DIRVEC_R);
		xs += std::to_string(X() - 160);
	}
	// Read in the frame after the push: Wait, 10 of PushStart and its end, 30 of shaking, then Push.
	EXPECT_EQ(xs.substr(0, 12), "000000000000");
	EXPECT_EQ(xs.substr(12, 30), "123012301230123012301230123012");
	Push(DIRVEC_R, 40);
	const int16_t x = X();
	EXPECT_GE(x, 167);  // 0.8 pixels every 4 frames
	EXPECT_LE(x, 169);
	Step();  // let go: at rest at once
	Push(DIRVEC_R, 12);
	EXPECT_EQ(X(), x);
}

// Let go in its resistance, its shaking or its creeping, or held by message 4
// as it shakes: at rest in the next frame, drawn where it stands, silent. A
// new push starts from its resistance; a held statue stays.
TEST_F(StoneStatueTest, LetGoOrHeldAtAnyMomentOfThePushItRestsAtOnce)
{
	const struct {
		const char* pMoment;
		int nPushes;
		bool bHeld;
		const char* pPushedAgain;  // where it is drawn over 16 frames of pushing after
	} CASES[] = {
		{"resisting, let go", 5, false, "0000000000001230"},
		{"shaking, let go", 26, false, "0000000000001230"},
		{"creeping, let go", 70, false, "0000000000001230"},
		{"shaking, held", 26, true, "0000000000000000"},
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.pMoment);
		BuildStatue("BIT(4)");
		Push(DIRVEC_R, c.nPushes);
		SoundsPlayed();
		if (c.bHeld) pTag->nFlags |= TAGFLAG_MSG2;
		std::string xs;  // drawn from where it stands
		const int16_t x = LeftEdge();
		for (int i = 0; i < 20; ++i) {
			if (c.bHeld) {
				Push(DIRVEC_R);
			} else {
				Step();
			}
			xs += std::to_string(X() - x);
		}
		EXPECT_EQ(xs, std::string(20, '0'));
		EXPECT_TRUE(SoundsPlayed().empty());
		xs.clear();
		for (int i = 0; i < 16; ++i) {
			Push(DIRVEC_R);
			xs += std::to_string(X() - x);
		}
		EXPECT_EQ(xs, c.pPushedAgain);
		EndStage();
	}
}

// A blow lands on the statue in its resistance, its shaking, its creeping
// or while held, pushed on all along: a sword, an arrow, a boomerang or a
// thrown object clinks in the frame after it lands and changes nothing else;
// a blast shatters a brittle statue at any of those moments.
TEST_F(StoneStatueTest, ABlowWhilePushedOrHeldClinksAndChangesNothingElseABlastShattersABrittleOne)
{
	struct Struck {
		std::string xs;           // where it is drawn, frame by frame
		std::vector<int> clinks;  // the frames of a clink
		bool bGone = false;       // shattered: its tag and picture gone
	};
	// 20 frames of pushing from the moment, the blow's area on the statue in the first three.
	const auto Run = [this](int nPushes, bool bHeld, uint32_t nBlow, const char* pOptions) {
		BuildStatue(pOptions);
		if (bHeld) {
			pTag->nFlags |= TAGFLAG_MSG2;
			Step();
		}
		Push(DIRVEC_R, nPushes);
		SoundsPlayed();
		Struck r;
		for (int i = 1; i <= 20; ++i) {
			std::unique_ptr<TestArea> pBlow;
			if (nBlow && i <= 3) pBlow = std::make_unique<TestArea>(166, 166, 8, 8, HITGROUP_ATTACK, nBlow);
			if (r.bGone) {
				Step(CTLBIT_RIGHT);
			} else {
				Push(DIRVEC_R);
			}
			r.xs += std::to_string(X()) + " ";
			for (int nSlot : SoundsPlayed())
				if (nSlot == SE_CLINK) r.clinks.push_back(i);
			r.bGone = FindTagByName("S") == nullptr && !StatueShown();
		}
		EndStage();
		return r;
	};
	const struct {
		const char* pMoment;
		int nPushes;
		bool bHeld;
	} CASES[] = {{"resisting", 5, false}, {"shaking", 26, false}, {"creeping", 70, false}, {"held", 0, true}};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.pMoment);
		const Struck cUnstruck = Run(c.nPushes, c.bHeld, 0, "BIT(4)");
		for (uint32_t nBlow : {HITKIND_SWORD, HITKIND_ARROW, HITKIND_BOOMERANG, HITKIND_THROWN}) {
			SCOPED_TRACE(nBlow);
			const Struck r = Run(c.nPushes, c.bHeld, nBlow, "BIT(4)");
			EXPECT_EQ(r.clinks, std::vector<int>{2});
			EXPECT_EQ(r.xs, cUnstruck.xs);
			EXPECT_FALSE(r.bGone);
		}
		const Struck cBlast = Run(c.nPushes, c.bHeld, HITKIND_EXPLOSION, "BIT(4,5)");
		EXPECT_TRUE(cBlast.bGone);
		EXPECT_TRUE(cBlast.clinks.empty());
	}
}

// A dash that rams it holds a pushable statue and frees a held one.
TEST_F(StoneStatueTest, ADashRammingItHoldsItOrFreesIt)
{
	gGAMEDATA.Item |= 1 << SUBITEM_DASH;
	gGAMEDATA.SelItem = SUBITEM_DASH;
	for (bool bHeldBefore : {false, true}) {
		SCOPED_TRACE(bHeldBefore);
		line = "@EFFECT STONESTATUE S 160 160 BIT(4)";
		Build("@PLAYER POS 130 172 VEC_R", {line.c_str()});
		pTag = FindTagByName("S");
		ASSERT_NE(pTag, nullptr);
		if (bHeldBefore) {
			pTag->nFlags |= TAGFLAG_MSG2;
			Step();
		}
		Step(CTLBIT_B);
		int nFrames = 0;
		while (State() != &CPlayer::DashCrash && nFrames < 40) {
			Step();
			++nFrames;
		}
		ASSERT_EQ(State(), &CPlayer::DashCrash);
		EXPECT_EQ(pTag->nFlags, TAGFLAG_MSG2);
		Step();
		EXPECT_EQ(pTag->nFlags & TAGFLAG_MSG2, 0u);  // taken
		// Back at the hero's pace, then pushing as long as a push takes.
		Steps(11);
		Steps(120, CTLBIT_RIGHT);
		EXPECT_EQ(X() > 160, bHeldBefore);
		EndStage();
	}
}

TEST_F(StoneStatueTest, NeitherAWayItForbidsNorAHeroWithoutTheGloveMovesIt)
{
	for (bool bGlove : {true, false}) {
		gGAMEDATA.Item = bGlove ? 1 << ITEMBIT_POWER_GLOVE : 0;
		BuildStatue("BIT(4)");
		Push(bGlove ? DIRVEC_L : DIRVEC_R, 120);
		EXPECT_EQ(X(), 160);
		EndStage();
	}
}

TEST_F(StoneStatueTest, MessageFourTogglesHeldAndPushableAndAStaleOneDoesNot)
{
	BuildStatue("0");  // no way: held
	Push(DIRVEC_R, 100);
	EXPECT_EQ(X(), 160);
	EndStage();
	BuildStatue("BIT(4)");
	pTag->nFlags |= TAGFLAG_MSG2;
	Step();  // held now
	Push(DIRVEC_R, 100);
	EXPECT_EQ(X(), 160);
	pTag->nFlags |= TAGFLAG_MSG2;
	Step();  // pushable again
	Push(DIRVEC_R, 100);
	EXPECT_GT(X(), 160);
}

TEST_F(StoneStatueTest, MessageTwoWalksItTheWayTheMessageNamesUntilAWallOrASecondMessage)
{
	BuildStatue("0", [] { MapB.SetChip(CHIP_WALL, 13, 11); });
	pTag->nFlags |= TAGFLAG_MSG1;
	pTag->nMsg = DIRVEC_R;
	pTag->nFlags |= TAGFLAG_MSG2;  // a dash while it walks: nothing to act on
	Steps(200);
	const int16_t x = X();
	EXPECT_GE(x, 185);  // its feet stop at the wall of cell 13
	EXPECT_LE(x, 186);
	Steps(40);
	EXPECT_EQ(X(), x);
	// Held again, not made pushable by the dash it could not act on.
	Push(DIRVEC_L, 100);
	EXPECT_EQ(X(), x);
	pTag->nFlags |= TAGFLAG_MSG1;
	pTag->nMsg = DIRVEC_L;
	Steps(40);
	pTag->nFlags |= TAGFLAG_MSG1;
	Step();
	const int16_t x2 = X();
	EXPECT_LT(x2, x);
	Steps(40);
	EXPECT_EQ(X(), x2);
}

TEST_F(StoneStatueTest, ABlastShattersABrittleStatueOtherwiseBlowsOnlyClink)
{
	for (bool bBrittle : {true, false}) {
		SCOPED_TRACE(bBrittle);
		BuildStatue(bBrittle ? "BIT(4,5)" : "BIT(4)");
		{
			TestArea cBlast(165, 165, 8, 8, HITGROUP_ATTACK, HITKIND_EXPLOSION);
			Steps(3);
		}
		EXPECT_EQ(FindTagByName("S") == nullptr, bBrittle);
		EXPECT_EQ(StatueShown(), !bBrittle);
		EndStage();
	}
}

TEST_F(StoneStatueTest, PushedOverAPitItSinksIntoItAndIsGone)
{
	BuildStatue("BIT(4)", [] { MapB.SetChip(CHIP_PIT, 11, 11); });
	int nFrames = 0;
	while (FindTagByName("S") && nFrames < 200) {
		Push(DIRVEC_R);
		++nFrames;
	}
	ASSERT_LT(nFrames, 200);
	EXPECT_GE(X(), 165);  // its base's middle, 11 right of its corner, over cell 11
	const int16_t y = Y();
	Steps(20);
	EXPECT_EQ(Y(), y + 10);  // half a pixel a frame, its feet kept
	EXPECT_EQ(Layer8()[0].h, 16);
	EXPECT_NE(Layer8()[0].flags & SPR_COLOR, 0u);
	Steps(40);
	EXPECT_TRUE(Layer8().empty());
}

TEST_F(StoneStatueTest, AFullPoolLeavesNothingOfTheStatue)
{
	BuildStatue("BIT(4)");
	const int nTasks = Effect()->cTaskPool.GetLiveCount();
	const int nSprites = Effect()->cSpriteMgr.GetFreeCount();
	CAssertCapture asserts;
	FillPool(Effect());
	{
		CContextScope scope(Effect());
		CStoneStatue::Create("T", 300, 300, 0x10);
	}
	GiveBack(Effect());
	Step();
	EXPECT_EQ(Effect()->cTaskPool.GetLiveCount(), nTasks);
	EXPECT_EQ(Effect()->cSpriteMgr.GetFreeCount(), nSprites);
	EXPECT_EQ(FindTagByName("T"), nullptr);
}

}  // namespace
