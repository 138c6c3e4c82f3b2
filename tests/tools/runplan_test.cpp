#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "system/control/controlid.h"
#include "system/random.h"
#include "tools/runplan.h"

namespace {

// A hero free in an area: it walks a pixel a frame the ways pressed.
PlayView FreeHero(int32_t x, int32_t y)
{
	PlayView view;
	view.bHero = true;
	view.nX = x;
	view.nY = y;
	view.step = "walk";
	view.label = "*A00_IN00";
	return view;
}

struct Played {
	std::vector<uint32_t> words;
	bool bFailed = false;
	std::string error;
};

// Plays the plan from frame 1 on a world that turns each frame's word and
// the view before it into the next view.
Played Play(const std::string& text, PlayView view, const std::function<void(long, uint32_t, PlayView*)>& world,
	CRunPlan* pPlan = nullptr)
{
	CRunPlan own;
	CRunPlan& plan = pPlan ? *pPlan : own;
	std::string error;
	EXPECT_TRUE(plan.LoadText(text, "plan.txt", error)) << error;
	Played played;
	uint32_t nWord = 0;
	for (long nFrame = 1; plan.NextWord(nFrame, view, &nWord) && nFrame < 100000; ++nFrame) {
		played.words.push_back(nWord);
		world(nFrame, nWord, &view);
	}
	played.bFailed = plan.Failed();
	played.error = plan.Error();
	return played;
}

void Walker(long, uint32_t nWord, PlayView* pView)
{
	if (pView->bHeld) return;
	pView->nX += (nWord & CTLBIT_RIGHT ? 1 : 0) - (nWord & CTLBIT_LEFT ? 1 : 0);
	pView->nY += (nWord & CTLBIT_DOWN ? 1 : 0) - (nWord & CTLBIT_UP ? 1 : 0);
}

TEST(RunPlan, RefusesLinesItCannotRead)
{
	for (const char* pLine : {"jump", "wait", "wait x", "wait -1", "press", "press Q", "press A 0", "press A+ 2",
			 "hold A", "hold A x", "hold A until", "hold A until nothing", "until area", "until free now",
			 "until frame 0", "until step", "walk 1", "walk -1 2", "walk 1 2 until", "walk 1 2 until nothing",
			 "walk 1 2 when held", "press A every 1 until msg", "until phase 300", "until phase x", "press A every 3",
			 "press A every 3 until", "strike", "strike -1", "strike 1 2", "fight", "fight 8", "fight x 2", "fight 8 0", "talk now", "talk 0", "choose", "choose x",
			 "mark", "\f", "\v", "\r\r", "wait\f3"}) {
		CRunPlan plan;
		std::string error;
		EXPECT_FALSE(plan.LoadText(std::string("wait 1\n# a comment\n") + pLine + "\n", "plan.txt", error)) << pLine;
		EXPECT_EQ(error.rfind("plan.txt:3: ", 0), 0u) << error;
	}
}

// Each step's line with the frame it began in, then its runs; a run never
// goes on into the next step.
TEST(RunPlan, TimedStepsAndTheInputTheyGive)
{
	CRunPlan plan;
	const Played played = Play("wait 3\npress A\npress UP+B 2\nhold C 2\nmark here we are\nhold C 1\nwait 0\n",
		FreeHero(0, 0), [](long, uint32_t, PlayView*) {}, &plan);
	ASSERT_FALSE(played.bFailed) << played.error;
	EXPECT_EQ(played.words, (std::vector<uint32_t>{0, 0, 0, CTLBIT_A, 0, CTLBIT_UP | CTLBIT_B, CTLBIT_UP | CTLBIT_B,
		0, CTLBIT_C, CTLBIT_C, CTLBIT_C}));
	EXPECT_EQ(plan.InputText(), "# frame 1: wait 3\n3 0\n# frame 4: press A\n1 10\n1 0\n# frame 6: press UP+B 2\n"
		"2 21\n1 0\n# frame 9: hold C 2\n2 40\n# frame 11: mark here we are\n# frame 11: hold C 1\n1 40\n"
		"# frame 12: wait 0\n");
	EXPECT_EQ(plan.Marks(), "mark here we are frame 11\n");
}

TEST(RunPlan, ConditionsEndTheirSteps)
{
	// The area changes in frame 5; the pause menu opens at the third press.
	int nPresses = 0;
	const Played played = Play("hold RIGHT until area *A01_IN00\npress LS until pause\nuntil frame 12\n",
		FreeHero(0, 0), [&](long nFrame, uint32_t nWord, PlayView* pView) {
			if (nFrame == 5) pView->label = "*A01_IN00";
			if ((nWord & CTLBIT_LS) && ++nPresses == 3) pView->bPause = true;
		});
	ASSERT_FALSE(played.bFailed) << played.error;
	EXPECT_EQ(played.words, (std::vector<uint32_t>{CTLBIT_RIGHT, CTLBIT_RIGHT, CTLBIT_RIGHT, CTLBIT_RIGHT,
		CTLBIT_RIGHT, CTLBIT_LS, 0, CTLBIT_LS, 0, CTLBIT_LS, 0}));

	// Every N frames from the step's first frame, until the condition holds.
	int nEvery = 0;
	const Played every = Play("press A every 3 until msg\nwait 1\n", FreeHero(0, 0),
		[&](long, uint32_t nWord, PlayView* pView) {
			if ((nWord & CTLBIT_A) && ++nEvery == 3) pView->bMsg = true;
		});
	ASSERT_FALSE(every.bFailed) << every.error;
	EXPECT_EQ(every.words, (std::vector<uint32_t>{CTLBIT_A, 0, 0, CTLBIT_A, 0, 0, CTLBIT_A, 0}));

	// The next frame's place in the random table's round.
	const Played phase = Play("wait 2\nuntil phase 5\n", FreeHero(0, 0), [](long, uint32_t, PlayView*) {});
	EXPECT_FALSE(phase.bFailed) << phase.error;
	EXPECT_EQ(phase.words.size(), 4u);
	const Played round = Play("wait 7\nuntil phase 5\n", FreeHero(0, 0), [](long, uint32_t, PlayView*) {});
	EXPECT_EQ(round.words.size(), 7u + RANDOM_TABLE_SZ - 3);

	// A process there or gone, the hero held or free, a message.
	PlayView view = FreeHero(0, 0);
	view.processLives = [](const char* pName) { return std::string(pName) == "P_TITLE"; };
	const Played checks = Play("until process P_TITLE\nuntil gone P_GAME\nuntil free\nuntil stage a.txt\n", view,
		[](long, uint32_t, PlayView* pView) { pView->stage = "a.txt"; });
	EXPECT_FALSE(checks.bFailed) << checks.error;
	EXPECT_EQ(checks.words.size(), 1u);

	// A press that the hero's step lets pass, until the swing it began.
	const Played swing = Play("press A until step swing\n", FreeHero(0, 0), [&](long nFrame, uint32_t nWord, PlayView* pView) {
		pView->step = nFrame < 4 ? "shieldpush" : (nWord & CTLBIT_A) ? "swing" : "walk";
	});
	ASSERT_FALSE(swing.bFailed) << swing.error;
	EXPECT_EQ(swing.words, (std::vector<uint32_t>{CTLBIT_A, 0, CTLBIT_A, 0, CTLBIT_A}));
}

TEST(RunPlan, AStepThatWaitsGivesUpAtLast)
{
	const Played played = Play("wait 2\nuntil area *A09_IN00\n", FreeHero(0, 0), [](long, uint32_t, PlayView*) {});
	EXPECT_TRUE(played.bFailed);
	EXPECT_EQ(played.words.size(), 2u + CRunPlan::PLAN_WAIT_MAX);
	EXPECT_EQ(played.error, "plan.txt:2: \"until area *A09_IN00\": still waiting after 20000 frames");
}

// Both ways at once while both differ; held, the walk waits.
TEST(RunPlan, WalkGoesToThePixelAndWaitsWhileTheHeroIsHeld)
{
	const Played played = Play("walk 3 1\n", FreeHero(0, 0), [](long nFrame, uint32_t nWord, PlayView* pView) {
		pView->bHeld = nFrame == 1;
		Walker(nFrame, nWord, pView);
	});
	ASSERT_FALSE(played.bFailed) << played.error;
	const uint32_t nRightDown = CTLBIT_RIGHT | CTLBIT_DOWN;
	EXPECT_EQ(played.words, (std::vector<uint32_t>{nRightDown, 0, nRightDown, CTLBIT_RIGHT, CTLBIT_RIGHT}));
	const Played back = Play("walk 0 0\n", FreeHero(2, 0), Walker);
	EXPECT_EQ(back.words, (std::vector<uint32_t>{CTLBIT_LEFT, CTLBIT_LEFT}));
}

// Blocked going up, a walk both ways goes across first, then up.
TEST(RunPlan, ABlockedWalkGoesOneWayAtATime)
{
	const Played played = Play("walk 3 0\n", FreeHero(0, 2), [](long nFrame, uint32_t nWord, PlayView* pView) {
		if (!(nWord & CTLBIT_UP) || pView->nX >= 3) Walker(nFrame, nWord, pView);
	});
	ASSERT_FALSE(played.bFailed) << played.error;
	const uint32_t nRightUp = CTLBIT_RIGHT | CTLBIT_UP;
	EXPECT_EQ(played.words, (std::vector<uint32_t>{nRightUp, nRightUp, CTLBIT_RIGHT, CTLBIT_RIGHT, CTLBIT_RIGHT,
		CTLBIT_UP, CTLBIT_UP}));
}

TEST(RunPlan, WalkFailsStuckOrAtAMessage)
{
	// A wall at x = 5.
	const Played stuck = Play("walk 9 0\n", FreeHero(0, 0), [](long nFrame, uint32_t nWord, PlayView* pView) {
		if (pView->nX < 5) Walker(nFrame, nWord, pView);
	});
	EXPECT_TRUE(stuck.bFailed);
	EXPECT_EQ(stuck.error, "plan.txt:1: \"walk 9 0\": stuck at 5 0");
	EXPECT_EQ(stuck.words.size(), 5u + CRunPlan::PLAN_STUCK_FRAMES);

	const Played msg = Play("walk 9 0\n", FreeHero(0, 0), [](long nFrame, uint32_t, PlayView* pView) {
		pView->bHeld = pView->bMsg = nFrame >= 2;
	});
	EXPECT_TRUE(msg.bFailed);
	EXPECT_EQ(msg.error, "plan.txt:1: \"walk 9 0\": a message or a menu waits");
}

// Held at x = 4, a walk until held ends there.
TEST(RunPlan, AWalkEndsWhenItsConditionHolds)
{
	const Played played = Play("walk 9 0 until held\n", FreeHero(0, 0), [](long nFrame, uint32_t nWord, PlayView* pView) {
		Walker(nFrame, nWord, pView);
		pView->bHeld = pView->nX == 4;
	});
	ASSERT_FALSE(played.bFailed) << played.error;
	EXPECT_EQ(played.words, std::vector<uint32_t>(4, CTLBIT_RIGHT));
}

// The hero's body, 10 x 10 over its feet, as the game's.
void PlaceBody(PlayView* pView)
{
	pView->body = {pView->nX - 5, pView->nY - 10, 10, 10};
}

// An enemy of 10 x 10 right of the hero, which two blows kill: the hero walks
// up to 2 pixels of it, and each strike is C, A the next frame, then
// nothing while the hero is busy (the jump lasts 3 frames from C).
TEST(RunPlan, StrikeWalksUpToTheEnemyAndJumpAttacksUntilItIsGone)
{
	PlayView view = FreeHero(0, 0);
	PlaceBody(&view);
	view.enemies = {{20, -10, 10, 10}};
	int nJump = 0, nBlows = 0;
	auto world = [&](long nFrame, uint32_t nWord, PlayView* pView) {
		if (nWord & CTLBIT_A && ++nBlows == 2) pView->enemies.clear();
		if (nWord & CTLBIT_C) nJump = 3;
		pView->step = nJump > 0 && nJump-- > 1 ? "jump" : "walk";
		if (pView->step == "walk" && !(nWord & (CTLBIT_A | CTLBIT_C))) Walker(nFrame, nWord, pView);
		PlaceBody(pView);
	};
	const Played played = Play("strike 2\n", view, world);
	ASSERT_FALSE(played.bFailed) << played.error;
	std::vector<uint32_t> want(13, CTLBIT_RIGHT);
	for (uint32_t n : {CTLBIT_C, CTLBIT_A, 0u, CTLBIT_C, CTLBIT_A}) want.push_back(n);
	EXPECT_EQ(played.words, want);

	// Far below and a little aside, it lines up on the near way within reach
	// and then goes the far way alone, ending facing the enemy; it makes for
	// the larger of two.
	view.enemies = {{8, 40, 10, 10}, {-20, 4, 4, 4}};
	nBlows = 1;
	const Played below = Play("strike 2\n", view, world);
	ASSERT_FALSE(below.bFailed) << below.error;
	std::vector<uint32_t> down(1, CTLBIT_RIGHT | CTLBIT_DOWN);
	down.resize(38, CTLBIT_DOWN);
	for (uint32_t n : {CTLBIT_C, CTLBIT_A}) down.push_back(n);
	EXPECT_EQ(below.words, down);
}

// Another enemy on the hero's body: it steps away first until it is 3
// pixels off, then goes on across towards its enemy, already level with
// it; a message ends the strike.
TEST(RunPlan, StrikeStepsAwayFromAnotherEnemyAndEndsAtAMessage)
{
	PlayView view = FreeHero(0, 0);
	PlaceBody(&view);
	view.enemies = {{40, -10, 10, 10}, {-6, -8, 4, 4}};
	const Played played = Play("strike 2\n", view, [](long nFrame, uint32_t nWord, PlayView* pView) {
		Walker(nFrame, nWord, pView);
		PlaceBody(pView);
		pView->bMsg = nFrame == 7;
	});
	ASSERT_FALSE(played.bFailed) << played.error;
	std::vector<uint32_t> want(6, CTLBIT_RIGHT | CTLBIT_DOWN);
	want.push_back(CTLBIT_RIGHT);
	EXPECT_EQ(played.words, want);
}

// A at each wait of the window, a frame of nothing after it; the talk ends
// when the hero is free again or a menu waits.
TEST(RunPlan, TalkAnswersTheWindowUntilTheHeroIsFree)
{
	// Held from frame 2; the window waits in frames 4 and 5 and 8; free from frame 10.
	const Played played = Play("talk\n", FreeHero(0, 0), [](long nFrame, uint32_t nWord, PlayView* pView) {
		pView->bHeld = nFrame >= 1 && nFrame < 9;
		pView->bMsg = (nFrame >= 3 && nFrame <= 4 && !(nWord & CTLBIT_A)) || nFrame == 7;
	});
	ASSERT_FALSE(played.bFailed) << played.error;
	EXPECT_EQ(played.words, (std::vector<uint32_t>{0, 0, 0, CTLBIT_A, 0, 0, 0, CTLBIT_A, 0}));

	const Played menu = Play("talk\n", FreeHero(0, 0), [](long nFrame, uint32_t, PlayView* pView) {
		pView->bHeld = true;
		pView->bMenu = nFrame >= 3;
	});
	EXPECT_FALSE(menu.bFailed);
	EXPECT_EQ(menu.words.size(), 3u);

	// Free for 3 frames more, the talk reads the window that opens meanwhile.
	const Played more = Play("talk 3\n", FreeHero(0, 0), [](long nFrame, uint32_t nWord, PlayView* pView) {
		pView->bHeld = nFrame < 3;
		pView->bMsg = (nFrame == 2 || nFrame == 5) && !(nWord & CTLBIT_A);
	});
	ASSERT_FALSE(more.bFailed) << more.error;
	EXPECT_EQ(more.words, (std::vector<uint32_t>{0, 0, CTLBIT_A, 0, 0, CTLBIT_A, 0, 0, 0}));

	const Played alone = Play("talk\n", FreeHero(0, 0), Walker);
	EXPECT_TRUE(alone.bFailed);
	EXPECT_EQ(alone.error, "plan.txt:1: \"talk\": nothing holds the hero");
}

// The nearest enemy within reach, the way it lies farther off: that way
// held and A every other frame; none near, the hero stands, and the fight
// ends after as many calm frames as it was given, or at a message. Held
// (a blow's pause), the hero waits and the calm frames are not counted.
TEST(RunPlan, FightTurnsToTheNearestEnemyWithinReachAndSwings)
{
	PlayView view = FreeHero(100, 100);
	view.body = {95, 86, 10, 10};
	const PlayRect left = {70, 88, 8, 8}, belowFar = {97, 140, 8, 8}, aboveNear = {99, 70, 8, 8};
	const Played played = Play("fight 20 3\n", view, [&](long nFrame, uint32_t, PlayView* pView) {
		pView->enemies.clear();
		if (nFrame < 4) pView->enemies = {left, belowFar};     // the one below lies beyond reach
		else if (nFrame < 6) pView->enemies = {left, aboveNear};  // the nearer one lies above
		pView->bHeld = nFrame == 7;
	});
	ASSERT_FALSE(played.bFailed) << played.error;
	EXPECT_EQ(played.words, (std::vector<uint32_t>{0, CTLBIT_LEFT | CTLBIT_A, CTLBIT_LEFT, CTLBIT_LEFT | CTLBIT_A,
		CTLBIT_UP, CTLBIT_UP | CTLBIT_A, 0, 0, 0}));

	const Played message = Play("fight 20 100\n", view, [&](long nFrame, uint32_t, PlayView* pView) {
		pView->enemies = {left};
		pView->bMsg = nFrame == 2;
	});
	EXPECT_FALSE(message.bFailed) << message.error;
	EXPECT_EQ(message.words, (std::vector<uint32_t>{0, CTLBIT_LEFT | CTLBIT_A}));
}

TEST(RunPlan, ChooseMovesTheCursorDownAndDecides)
{
	PlayView view = FreeHero(0, 0);
	view.bHeld = true;
	// The menu opens after frame 1 and closes at A.
	const Played played = Play("choose 2\nwait 1\n", view, [](long nFrame, uint32_t nWord, PlayView* pView) {
		if (nFrame == 1) pView->bMenu = true;
		if (nWord & CTLBIT_DOWN) ++pView->nMenuCursor;
		if (nWord & CTLBIT_A) pView->bMenu = false;
	});
	ASSERT_FALSE(played.bFailed) << played.error;
	EXPECT_EQ(played.words, (std::vector<uint32_t>{0, CTLBIT_DOWN, 0, CTLBIT_DOWN, 0, CTLBIT_A, 0}));

	// On the item screen, its cursor right to the slot, round the end; the screen stays open.
	PlayView items = FreeHero(0, 0);
	items.bItems = true;
	items.nItemCursor = 6;
	const Played chosen = Play("choose 1\n", items, [](long, uint32_t nWord, PlayView* pView) {
		if (nWord & CTLBIT_RIGHT) pView->nItemCursor = (pView->nItemCursor + 1) % 8;
	});
	ASSERT_FALSE(chosen.bFailed) << chosen.error;
	EXPECT_EQ(chosen.words, (std::vector<uint32_t>{CTLBIT_RIGHT, 0, CTLBIT_RIGHT, 0, CTLBIT_RIGHT, 0, CTLBIT_A}));
}

}  // namespace
