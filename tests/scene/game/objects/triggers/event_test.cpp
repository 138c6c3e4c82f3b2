#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene/game/objects/triggers/event.h"
#include "system/gamedata/appwork.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/triggertest.h"

namespace {


// The outline boxes of a layer, hidden ones too.
class CQuadRecords : public CIgnoreVisitor {
public:
	void DrawMapQuad(CQuadPrm* p) override { quads.push_back(*p); }
	std::vector<CQuadPrm> quads;
};

class EventTest : public TriggerTest {
protected:
	// A trigger of the kind on (160, 160) to (192, 176) running "*E", the hero far off.
	void BuildEvent(const char* pKind, const char* pOptions = "0")
	{
		line = std::string("@MONS EVENT ") + pKind + " 160 160 192 176 *E " + pOptions;
		BuildWith(HERO_AWAY, {line.c_str()});
		nTasks = Mons()->cTaskPool.GetLiveCount();
	}
	// A partner of a group with its kinds on the trigger while it lives.
	static std::unique_ptr<TestArea> On(int32_t nGroup, uint32_t nKind)
	{
		return std::make_unique<TestArea>(170.f, 162.f, 8.f, 8.f, nGroup, nKind, TAGID_SOLID);
	}
	bool IsGone() const { return Mons()->cTaskPool.GetLiveCount() == nTasks - 1; }
	static std::vector<CQuadPrm> Boxes()
	{
		CQuadRecords r;
		Mons()->cSpriteMgr.DrawLayer(&r, 0);
		return r.quads;
	}

	std::string line;
	int nTasks = 0;
};

TEST_F(EventTest, EachKindRunsItsLabelForItsOwnContactOnly)
{
	const struct {
		const char* pKind;
		int32_t nGroup;
		uint32_t nKind;
		bool bRuns;
	} CASES[] = {
		{"PC", HITGROUP_PLAYER, 0, true},
		{"PC", HITGROUP_PLAYER, HITKIND_AIRBORNE, true},
		{"PC", HITGROUP_ATTACK, HITKIND_SWORD, false},
		{"FIRE", HITGROUP_ATTACK, HITKIND_FIRE, true},
		{"FIRE", HITGROUP_ATTACK, HITKIND_SWORD, false},
		{"FIRE", HITGROUP_TAGGED, HITKIND_FIRE, false},  // a burning block is no fire of the hero's
		{"BOM", HITGROUP_ATTACK, HITKIND_EXPLOSION, true},
		{"BOM", HITGROUP_ATTACK, HITKIND_FIRE, false},
		{"SWORD", HITGROUP_ATTACK, HITKIND_SWORD, true},
		{"SWORD", HITGROUP_PLAYER, HITKIND_SWORD, false},
		{"ARROW", HITGROUP_ATTACK, HITKIND_ARROW, true},
		{"ARROW", HITGROUP_ATTACK, HITKIND_BOOMERANG, false},
		{"OBJECT", HITGROUP_TAGGED, HITKIND_THROWN, true},
		{"OBJECT", HITGROUP_TAGGED, 0, false},             // a block's upper area
		{"OBJECT", HITGROUP_ATTACK, HITKIND_THROWN, false},  // a thrown pot
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(std::string(c.pKind) + " " + std::to_string(c.nGroup) + " " + std::to_string(c.nKind));
		BuildEvent(c.pKind);
		{
			auto pPartner = On(c.nGroup, c.nKind);
			Ticks(3);
		}
		Ticks(10);
		EXPECT_EQ(Runs(EVENT), c.bRuns ? 1u : 0u);
		EXPECT_EQ(IsGone(), c.bRuns);
		EndStage();
		ScrSetWvar(EVENT, 0);
	}
}

TEST_F(EventTest, ThePcTriggerRunsWhenTheHerosBodyComesIn)
{
	BuildWith("@PLAYER POS 220 172 VEC_L", {"@MONS EVENT PC 160 160 192 176 *E 0"});
	int nAt = 0;  // the frame whose hits first had the body on the rectangle, whose last column is 191
	for (int i = 0; i < 60 && !Runs(EVENT); ++i) {
		Tick(CTLBIT_LEFT);
		if (!nAt && gPLAYER.cHitArea.x <= 191) nAt = nFrame;
	}
	ASSERT_NE(nAt, 0);
	EXPECT_EQ(Runs(EVENT), 1u);
	// The hero moves after the frame's hits: in those of the next, read in the one after, run two frames on.
	EXPECT_EQ(nFrame, nAt + 4);
}

TEST_F(EventTest, APcTriggerRunsOnceAndWithOptionOneOnEveryNewEntry)
{
	for (bool bRepeat : {false, true}) {
		SCOPED_TRACE(bRepeat);
		BuildEvent("PC", bRepeat ? "BIT(0)" : "0");
		for (int nEntry = 0; nEntry < 3; ++nEntry) {
			auto pBody = On(HITGROUP_PLAYER, 0);
			Ticks(30);  // staying in
			pBody.reset();
			Ticks(5);
		}
		EXPECT_EQ(Runs(EVENT), bRepeat ? 3u : 1u);
		EXPECT_EQ(IsGone(), !bRepeat);
		EndStage();
		ScrSetWvar(EVENT, 0);
	}
}

TEST_F(EventTest, AFireTriggerRunsOnceTheFlameThatLitItHasGone)
{
	BuildEvent("FIRE");
	auto pFire = On(HITGROUP_ATTACK, HITKIND_FIRE);
	Ticks(100);
	EXPECT_EQ(Runs(EVENT), 0u);
	pFire.reset();
	// Seen gone at the next step, which the one after confirms; then asked for, queued and run.
	EXPECT_EQ(TicksUntilRun(EVENT), 5);
	Tick();  // the ended task is freed at its next turn
	EXPECT_TRUE(IsGone());
}

TEST_F(EventTest, ASwordTriggerRunsWhenTheBladeLeaves)
{
	BuildEvent("SWORD");
	auto pBlade = On(HITGROUP_ATTACK, HITKIND_SWORD);
	Ticks(40);
	EXPECT_EQ(Runs(EVENT), 0u);
	pBlade.reset();
	EXPECT_EQ(TicksUntilRun(EVENT), 4);
}

TEST_F(EventTest, TheBlastArrowAndObjectTriggersRunAtTheirFirstTouch)
{
	const struct {
		const char* pKind;
		int32_t nGroup;
		uint32_t nKind;
	} CASES[] = {
		{"BOM", HITGROUP_ATTACK, HITKIND_EXPLOSION},
		{"ARROW", HITGROUP_ATTACK, HITKIND_ARROW},
		{"OBJECT", HITGROUP_TAGGED, HITKIND_THROWN},
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.pKind);
		BuildEvent(c.pKind);
		auto pPartner = On(c.nGroup, c.nKind);
		EXPECT_EQ(TicksUntilRun(EVENT), 4);
		pPartner.reset();
		EndStage();
	}
}

TEST_F(EventTest, ABlockPushedOntoAnObjectTriggerFiresItOnceTheEnemiesMoveAgain)
{
	BuildWith("@PLAYER POS 140 166 VEC_R", {"@EFFECT MOVEMCHR NULL 10 10 (2,64,160,16,16) BIT(4)",
											   "@MONS EVENT OBJECT 184 168 192 176 *E 0"});
	nTasks = Mons()->cTaskPool.GetLiveCount();
	for (int i = 0; i < 120 && !IsSliding(); ++i) Tick(CTLBIT_RIGHT);
	ASSERT_TRUE(IsSliding());
	EXPECT_EQ(Runs(EVENT), 0u);  // it stood beside the trigger
	for (int i = 0; i < 60 && IsSliding(); ++i) Tick(CTLBIT_RIGHT);
	ASSERT_FALSE(IsSliding());
	// The slide has paused P_MONS: the trigger reads the hits of the frame it ended in at its next step.
	EXPECT_EQ(TicksUntilRun(EVENT), 3);
	Tick();
	EXPECT_TRUE(IsGone());
}

TEST_F(EventTest, AnEmptyLabelRunsNothingButTheTriggerStillEnds)
{
	BuildWith(HERO_AWAY, {});
	const int nBefore = Mons()->cTaskPool.GetLiveCount();
	{
		CContextScope scope(Mons());
		CEvent::Create("BOM", 160, 160, 192, 176, "", 0);
	}
	auto pBlast = On(HITGROUP_ATTACK, HITKIND_EXPLOSION);
	Ticks(10);
	EXPECT_FALSE(IsEvent());
	EXPECT_EQ(ScrGetWvar(0), 0u);
	EXPECT_EQ(Mons()->cTaskPool.GetLiveCount(), nBefore);
}

TEST_F(EventTest, AnUnknownKindIsReportedAndMakesNothing)
{
	BuildWith(HERO_AWAY, {});
	const int nBefore = Mons()->cTaskPool.GetLiveCount();
	CAssertCapture asserts;
	{
		CContextScope scope(Mons());
		for (const char* pKind : {"pc", "MAGIC", ""}) CEvent::Create(pKind, 160, 160, 192, 176, "*E", 0);
	}
	EXPECT_EQ(asserts.Exprs(), (std::vector<std::string>{"0", "0", "0"}));
	EXPECT_EQ(Mons()->cTaskPool.GetLiveCount(), nBefore);
	EXPECT_TRUE(Boxes().empty());
}

TEST_F(EventTest, ItsOutlineIsTheRectangleAndShowsOnlyWithEditVisible)
{
	for (int32_t bVisible : {0, 1}) {
		SCOPED_TRACE(bVisible);
		gAPPWORK.bEditVisible = bVisible;
		BuildEvent("BOM");
		const std::vector<CQuadPrm> boxes = Boxes();
		ASSERT_EQ(boxes.size(), 1u);
		EXPECT_EQ(boxes[0].x[0], 160);
		EXPECT_EQ(boxes[0].y[0], 160);
		EXPECT_EQ(boxes[0].x[2], 192);
		EXPECT_EQ(boxes[0].y[2], 176);
		EXPECT_EQ(boxes[0].flags & SPR_HIDE, bVisible ? 0u : SPR_HIDE);
		auto pBlast = On(HITGROUP_ATTACK, HITKIND_EXPLOSION);
		Ticks(5);
		EXPECT_TRUE(Boxes().empty());  // gone with the trigger
		pBlast.reset();
		EndStage();
	}
	gAPPWORK.bEditVisible = 0;
}

}  // namespace
