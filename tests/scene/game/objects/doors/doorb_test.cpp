#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/game/objects/doors/doorb.h"
#include "scene/soundslot.h"
#include "tests/fixtures/fieldobjecttest.h"

namespace {

using DoorBTest = FieldObjectTest;


CDoor* MakeShutter(int nFlags)
{
	return FieldObjectTest::In(FieldObjectTest::Effect(), [&] { return CDoorB::Create(1, 100, 60, DIRVEC_D, nFlags); });
}

bool IsShut(const CDoor* p)
{
	return (p->cHitArea.pTag->nFlags & TAGFLAG_DISABLED) == 0;
}

// The left leaf's left edge: 100 shut, 92 open.
int16_t LeftEdge()
{
	return FieldObjectTest::Layer(FieldObjectTest::Effect(), LEAF_LAYER).quads.at(0).x[0];
}

TEST_F(DoorBTest, AShutterDoorStartsAsItsFlagsSay)
{
	const struct {
		int nFlags;
		int nFlagDoor;      // at creation
		bool bShutAt1;      // the tag after the first step
		int16_t nEdgeAt1;
		bool bSound;        // in the first step
		bool bShutAt21;
		int16_t nEdgeAt21;
		int nFlagDoorAt21;
	} cases[] = {
		{0, 0, true, 100, false, true, 100, 0},
		{DOORB_START_OPEN, 1, false, 92, false, false, 92, 1},
		// Open, and shut at once: 20 steps from the second.
		{DOORB_START_SHUTTING, 1, true, 92, true, true, 100, 0},
		{DOORB_START_OPEN | DOORB_START_SHUTTING, 1, false, 92, true, true, 100, 0},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nFlags);
		Fresh();
		Play({"@PLAYER POS 400 400 VEC_D"});
		const CDoor* p = MakeShutter(c.nFlags);
		ASSERT_NE(p, nullptr);
		EXPECT_EQ(gGAMEDATA.FlagDoor[1], c.nFlagDoor);
		const CObjectLayer layer = Layer(Effect(), LEAF_LAYER);
		ASSERT_EQ(layer.quads.size(), 2u);
		const uint16_t uLeft[4] = {128, 143, 143, 128}, uRight[4] = {143, 160, 160, 143};
		for (int i = 0; i < 4; ++i) {
			EXPECT_EQ(layer.quads[0].u[i], uLeft[i]);
			EXPECT_EQ(layer.quads[1].u[i], uRight[i]);
		}
		Frame();
		EXPECT_EQ(IsShut(p), c.bShutAt1);
		EXPECT_EQ(LeftEdge(), c.nEdgeAt1);
		EXPECT_EQ(SoundsPlayed(), c.bSound ? std::vector<int>{SE_GRIND} : std::vector<int>{});
		Frames(19);
		EXPECT_EQ(IsShut(p), c.bShutAt1);
		Frame();
		EXPECT_EQ(IsShut(p), c.bShutAt21);
		EXPECT_EQ(LeftEdge(), c.nEdgeAt21);
		EXPECT_EQ(gGAMEDATA.FlagDoor[1], c.nFlagDoorAt21);
		Frames(40);
		EXPECT_EQ(IsShut(p), c.bShutAt21);
		EXPECT_TRUE(SoundsPlayed().empty());
	}
}

TEST_F(DoorBTest, ScriptMessagesOpenAndShutItAndTouchingDoesNothing)
{
	Play({"@EFFECT DOOR001 B 100 60 VEC_D", "@PLAYER POS 116 110 VEC_U"});
	CHitTag* pTag = FindTagByName("DOOR001");
	Frames(40, CTLBIT_UP);
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_EQ(pTag->nFlags & TAGFLAG_TOUCHED, 0u);
	const int32_t py = Py();
	EXPECT_GT(py, 79);
	Frames(15);  // the hero's push ends
	ASSERT_EQ(Run("@EFFECT SENDMSG DOOR001 BIT(1)"), 1);
	Frame();
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_GRIND});
	EXPECT_EQ(gGAMEDATA.FlagDoor[1], 1);  // from the first of its 20 steps
	Frames(19);
	EXPECT_EQ(pTag->nFlags & TAGFLAG_DISABLED, 0u);
	Frame();
	EXPECT_EQ(pTag->nFlags & TAGFLAG_DISABLED, TAGFLAG_DISABLED);
	EXPECT_EQ(LeftEdge(), 92);
	Frames(40, CTLBIT_UP);
	EXPECT_LT(Py(), 60);  // through it
	ASSERT_EQ(Run("@EFFECT SENDMSG DOOR001 BIT(2) VEC_U"), 1);
	Frame();
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_GRIND});
	EXPECT_EQ(gGAMEDATA.FlagDoor[1], 0);
	Frames(19);
	EXPECT_EQ(pTag->nFlags & TAGFLAG_DISABLED, TAGFLAG_DISABLED);
	Frame();
	EXPECT_EQ(pTag->nFlags & TAGFLAG_DISABLED, 0u);
	EXPECT_EQ(LeftEdge(), 100);
}

TEST_F(DoorBTest, AMessageWaitsForTheStateThatReadsItUnlessTheDoorIsThereAlready)
{
	// Messages sent at the frames given (counted from the first step);
	// 100 frames after the last the door has done what the last one asked.
	struct Send {
		int nAt;
		uint32_t nBits;
	};
	const struct {
		const char* pCase;
		int nFlags;  // how it starts
		std::vector<Send> sends;
		bool bShutAfter;
	} cases[] = {
		{"open, then shut while it opens", 0, {{1, TAGFLAG_MSG1}, {6, TAGFLAG_MSG2}}, true},
		{"shut, then open while it shuts", DOORB_START_OPEN, {{1, TAGFLAG_MSG2}, {6, TAGFLAG_MSG1}}, false},
		{"shut as it starts shutting, then open", DOORB_START_SHUTTING, {{5, TAGFLAG_MSG1}}, false},
		// A shut door told to shut (a dash into it sends that too) stays open
		// when it is opened later; an open one told to open stays shut.
		{"shut sent to the shut door, then open", 0, {{1, TAGFLAG_MSG2}, {6, TAGFLAG_MSG1}}, false},
		{"open sent to the open door, then shut", DOORB_START_OPEN, {{1, TAGFLAG_MSG1}, {6, TAGFLAG_MSG2}}, true},
		{"open again while it opens, then shut", 0, {{1, TAGFLAG_MSG1}, {6, TAGFLAG_MSG1}, {40, TAGFLAG_MSG2}}, true},
		{"shut again while it shuts, then open", DOORB_START_OPEN,
			{{1, TAGFLAG_MSG2}, {6, TAGFLAG_MSG2}, {40, TAGFLAG_MSG1}}, false},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pCase);
		Fresh();
		Play({"@PLAYER POS 400 400 VEC_D"});
		CDoor* p = MakeShutter(c.nFlags);
		CHitTag* pTag = p->cHitArea.pTag;
		int nFrame = 0;
		for (const Send& s : c.sends) {
			Frames(s.nAt - nFrame);
			nFrame = s.nAt;
			pTag->nFlags |= s.nBits;
		}
		Frames(100);
		EXPECT_EQ(IsShut(p), c.bShutAfter);
		EXPECT_EQ(LeftEdge(), c.bShutAfter ? 100 : 92);
		EXPECT_EQ(gGAMEDATA.FlagDoor[1], c.bShutAfter ? 0 : 1);
		EXPECT_EQ(pTag->nFlags & (TAGFLAG_MSG1 | TAGFLAG_MSG2), 0u);
	}
}

TEST_F(DoorBTest, AScriptThatOpensTheDoorAndShutsItSoonAfterLeavesItShut)
{
	Play({"@EFFECT DOOR001 B 100 60 VEC_D", "@PLAYER POS 400 400 VEC_D"});
	CHitTag* pTag = FindTagByName("DOOR001");
	ASSERT_EQ(Run("@EFFECT SENDMSG DOOR001 BIT(1)"), 1);
	Frames(5);
	ASSERT_EQ(Run("@EFFECT SENDMSG DOOR001 BIT(2)"), 1);
	Frames(16);
	EXPECT_EQ(LeftEdge(), 92);  // open, from its 20th step
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_GRIND});
	Frame();
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_GRIND});  // and shutting at once
	EXPECT_EQ(gGAMEDATA.FlagDoor[1], 0);
	Frames(20);
	EXPECT_EQ(pTag->nFlags & TAGFLAG_DISABLED, 0u);
	EXPECT_EQ(LeftEdge(), 100);
}

}  // namespace
