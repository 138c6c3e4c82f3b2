#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scene/game/objects/triggers/button.h"
#include "scene/soundslot.h"
#include "system/control/controlid.h"
#include "tests/fixtures/triggertest.h"

namespace {

constexpr int BUTTON_LAYER = 11;
constexpr uint16_t RELEASED_U = 96, PRESSED_U = 112;

class ButtonTest : public TriggerTest {
protected:
	// A switch named S at (160, 160), the hero far off.
	void BuildButton(const char* pOptions, const char* pName = "S")
	{
		line = std::string("@MONS BUTTON ") + pName + " 160 160 " + pOptions;
		BuildWith(HERO_AWAY, {line.c_str()});
	}
	static CMapSpritePrm Switch() { return SpriteOf(Mons(), BUTTON_LAYER); }
	// A body of the hero's group on the switch while it lives, on foot or in the air.
	static std::unique_ptr<TestArea> BodyOn(uint32_t nKind = 0)
	{
		return std::make_unique<TestArea>(163.f, 163.f, 10.f, 10.f, HITGROUP_PLAYER, nKind);
	}

	std::string line;
};

TEST_F(ButtonTest, TheHeroOnFootAThrownThingOrABlockPressesIt)
{
	enum Presser { WALK, JUMP, BLOCK_ON, BLOCK_BESIDE, THROWN, SWORD };
	const struct {
		Presser nWho;
		bool bPressed;
	} CASES[] = {
		{WALK, true}, {JUMP, false}, {BLOCK_ON, true}, {BLOCK_BESIDE, false}, {THROWN, true}, {SWORD, false},
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.nWho);
		const bool bBlock = c.nWho == BLOCK_ON || c.nWho == BLOCK_BESIDE;
		const char* pBlock = c.nWho == BLOCK_ON ? "@EFFECT MOVEMCHR B 10 10 (2,64,160,16,16) BIT(4)"
												: "@EFFECT MOVEMCHR B 11 10 (2,64,160,16,16) BIT(4)";
		const char* pHero = c.nWho == WALK || c.nWho == JUMP ? "@PLAYER POS 140 172 VEC_R" : HERO_AWAY;
		if (bBlock) BuildWith(pHero, {"@MONS BUTTON S 160 160 0", pBlock});
		else BuildWith(pHero, {"@MONS BUTTON S 160 160 0"});
		std::unique_ptr<TestArea> pArea;
		if (c.nWho == THROWN) pArea = std::make_unique<TestArea>(160.f, 160.f, 16.f, 16.f, HITGROUP_ATTACK, HITKIND_THROWN);
		if (c.nWho == SWORD) pArea = std::make_unique<TestArea>(160.f, 160.f, 16.f, 16.f, HITGROUP_ATTACK, HITKIND_SWORD);
		if (c.nWho == JUMP) {
			Ticks(6, CTLBIT_RIGHT);
			Tick(CTLBIT_RIGHT | CTLBIT_C);
		}
		const bool bHero = c.nWho == WALK || c.nWho == JUMP;
		Ticks(50, bHero ? CTLBIT_RIGHT : 0);
		if (bHero) {
			EXPECT_GT(Px() - 5, 168);  // the body is past the switch's middle
		}
		EXPECT_EQ(Runs(ON), c.bPressed ? 1u : 0u);
		EXPECT_EQ(Switch().u, c.bPressed ? PRESSED_U : RELEASED_U);
		pArea.reset();
		EndStage();
		ScrSetWvar(ON, 0);
	}
}

TEST_F(ButtonTest, AOneShotSwitchClicksDownOnceAndStaysDown)
{
	BuildButton("0");
	const CMapSpritePrm s = Switch();
	EXPECT_EQ(s.x, 160);
	EXPECT_EQ(s.y, 160);
	EXPECT_EQ(s.bank, 2);
	EXPECT_EQ(s.u, RELEASED_U);
	EXPECT_EQ(s.v, 48);
	EXPECT_EQ(s.w, 16);
	EXPECT_EQ(s.flags, 0u);
	{
		auto pBody = BodyOn();
		// Touched in the first frame's hits, read and asked for in the second,
		// queued by the game scene in the third, run in the fourth.
		EXPECT_EQ(TicksUntilRun(ON), 4);
		EXPECT_EQ(sounds, (std::vector<SoundAt>{{2, SE_BUZZ}}));
		EXPECT_EQ(Switch().u, PRESSED_U);
		Ticks(20);
	}
	Ticks(40);
	auto pBody = BodyOn();
	Ticks(40);
	EXPECT_EQ(Runs(ON), 1u);
	EXPECT_EQ(Runs(OFF), 0u);
	EXPECT_EQ(Switch().u, PRESSED_U);
	EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(ButtonTest, ASwitchWithoutANameOnlyClicks)
{
	BuildWith(HERO_AWAY, {});
	{
		CContextScope scope(Mons());
		CButton::Create("", 160, 160, 0);
	}
	auto pBody = BodyOn();
	Ticks(5);
	EXPECT_EQ(Switch().u, PRESSED_U);
	EXPECT_EQ(sounds, (std::vector<SoundAt>{{2, SE_BUZZ}}));
	EXPECT_FALSE(IsEvent());
	EXPECT_EQ(ScrGetWvar(0), 0u);
}

TEST_F(ButtonTest, AMomentarySwitchComesUpElevenFramesAfterItIsLetGo)
{
	BuildButton("BIT(0)");
	auto pBody = BodyOn();
	EXPECT_EQ(TicksUntilRun(ON), 4);
	Ticks(30);
	EXPECT_EQ(Switch().u, PRESSED_U);
	pBody.reset();
	sounds.clear();
	const int nLetGo = nFrame + 1;  // the first frame whose hits lack the body
	// Read as let go in the frame after, then 11 frames of counting; the label two frames on.
	EXPECT_EQ(TicksUntilRun(OFF), 15);
	EXPECT_EQ(sounds, (std::vector<SoundAt>{{nLetGo + 12, SE_BUZZ}}));
	EXPECT_EQ(Switch().u, RELEASED_U);
	EXPECT_EQ(ScrGetWvar(0), (uint32_t)OFF);
	// And again.
	pBody = BodyOn();
	EXPECT_EQ(TicksUntilRun(ON), 4);
	EXPECT_EQ(Runs(ON), 2u);
}

TEST_F(ButtonTest, SteppingBackDuringTheReleaseGivesANewOnRightAfterTheOff)
{
	BuildButton("BIT(0)");
	auto pBody = BodyOn();
	Ticks(10);
	pBody.reset();
	Ticks(5);
	pBody = BodyOn();  // back on before it has come up
	EXPECT_EQ(TicksUntilRun(OFF), 10);
	EXPECT_EQ(Switch().u, RELEASED_U);
	// Seen pressed at the first step after the event.
	EXPECT_EQ(TicksUntilRun(ON), 3);
	EXPECT_EQ(Switch().u, PRESSED_U);
	EXPECT_EQ(Runs(ON), 2u);
	EXPECT_EQ(Runs(OFF), 1u);
}

TEST_F(ButtonTest, AFixedSwitchIsDownFromTheStartAndDoesNothing)
{
	BuildButton("BIT(0,1)");
	EXPECT_EQ(Switch().u, PRESSED_U);
	auto pBody = BodyOn();
	Ticks(20);
	pBody.reset();
	Ticks(20);
	EXPECT_EQ(Runs(ON) + Runs(OFF), 0u);
	EXPECT_TRUE(sounds.empty());
}

TEST_F(ButtonTest, AFullPoolLeavesNothingOfTheSwitch)
{
	BuildWith(HERO_AWAY, {});
	ExpectFullPoolLeavesNothing(Mons(), [] { CButton::Create("S", 160, 160, 0); });
	auto pBody = BodyOn();
	Ticks(5);
	EXPECT_TRUE(sounds.empty());
}

}  // namespace
