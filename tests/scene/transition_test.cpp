/*
 * Starts fades, mosaics and waves inside a small process named "FX" and reads the screen effect
 * slots after each chosen number of kernel updates. A start function sets up a task in the current
 * process, and that task changes the slot once per frame. The live task count shows whether a
 * transition is still running, and the slot shows what it leaves behind.
 */
#include <gtest/gtest.h>

#include <functional>

#include "scene/transition.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/screeneffect.h"
#include "tests/fixtures/kerneltest.h"

namespace {

constexpr int SLOT_DISTORTION = 1;

// A task function is a plain pointer and cannot capture, so the start to run is handed over
// through this static. Begin must fill it before the first update, as calling an empty
// std::function throws.
std::function<void()>& Starter()
{
	static std::function<void()> start;
	return start;
}

// The transition starts in the first step of the process, as a scene's or the area's would.
void StartThenIdle(TCB* pTcb)
{
	Starter()();
	pTcb->pPool->ChangeTask(pTcb, &Idle);
}

class TransitionTest : public KernelTest {
protected:
	// Frame 0 runs the start; every later frame one step of the transition.
	void Begin(std::function<void()> start)
	{
		Starter() = std::move(start);
		Start("FX", &StartThenIdle);
		GosUpdate();
	}
	// Counts the idle task too: 1 means that no transition is left.
	static int32_t Tasks() { return Find("FX")->cTaskPool.GetLiveCount(); }
};

struct SlotAt {
	int nFrame;
	int32_t nValue;  // the slot's first parameter
	int32_t bActive;
};

struct TransitionCase {
	const char* name;
	void (*start)();
	int32_t nType;
	// Frames must ascend, because the test only steps forward from one entry to the next.
	SlotAt at[5];
};

TEST_F(TransitionTest, EachStepsItsSlotOncePerFrameAndEndsAtItsEndValue)
{
	// Fades move by 8 and are clamped: -255 + 31 * 8 = -7, and the 32nd step would give 1 but
	// stops at 0. Fading out, -256 becomes -255. Mosaics move by 1 and reach their end value in
	// step 31.
	const TransitionCase cases[] = {
		{"fade in from black; the slot is off at the end", &StartFadeIn, EFFECT_BRIGHTNESS,
			{{0, -255, 1}, {1, -247, 1}, {31, -7, 1}, {32, 0, 0}, {40, 0, 0}}},
		{"fade out to black, which stays", &StartFadeOut, EFFECT_BRIGHTNESS,
			{{0, 0, 0}, {1, -8, 1}, {31, -248, 1}, {32, -255, 1}, {40, -255, 1}}},
		{"mosaic in ends on blocks of 1", &StartMozaicIn, EFFECT_MOSAIC,
			{{0, 32, 1}, {1, 31, 1}, {31, 1, 1}, {32, 1, 1}, {40, 1, 1}}},
		{"mosaic out ends on blocks of 32", &StartMozaicOut, EFFECT_MOSAIC,
			{{0, 1, 1}, {1, 2, 1}, {31, 32, 1}, {32, 32, 1}, {40, 32, 1}}},
	};
	for (const TransitionCase& c : cases) {
		SetUp();
		Begin(c.start);
		int nFrame = 0;
		for (const SlotAt& at : c.at) {
			for (; nFrame < at.nFrame; ++nFrame) GosUpdate();
			// Mosaics are read from this slot as well, so they and the fades share it.
			const ScreenEffectSlot& slot = GetScreenEffect(SLOT_BRIGHTNESS);
			EXPECT_EQ(slot.nType, c.nType) << c.name << " frame " << at.nFrame;
			EXPECT_EQ(slot.aParam[0], at.nValue) << c.name << " frame " << at.nFrame;
			EXPECT_EQ(slot.bActive, at.bActive) << c.name << " frame " << at.nFrame;
			if (c.nType == EFFECT_MOSAIC) {
				EXPECT_EQ(slot.aParam[1], at.nValue) << c.name;
			}
			// The task ends itself in its 32nd step and is gone from the next frame.
			EXPECT_EQ(Tasks(), at.nFrame <= 32 ? 2 : 1) << c.name << " frame " << at.nFrame;
		}
	}
}

TEST_F(TransitionTest, TwoFadesOfOneFrameStepTheOneBrightness)
{
	Begin([] {
		StartFadeIn();
		StartFadeOut();
	});
	// The second start has replaced the first one's -255 with its own 0.
	EXPECT_EQ(GetScreenEffect(SLOT_BRIGHTNESS).aParam[0], 0);
	GosUpdate();  // the later task first: 0 - 8, then -8 + 8
	EXPECT_EQ(GetScreenEffect(SLOT_BRIGHTNESS).aParam[0], 0);
	EXPECT_EQ(Tasks(), 3);
}

TEST_F(TransitionTest, WavesHoldTheLastAmplitudeAndNeverEnd)
{
	Begin([] { StartWave(5); });
	EXPECT_EQ(GetScreenEffect(SLOT_DISTORTION).bActive, 0);
	GosUpdate();
	EXPECT_EQ(GetScreenEffect(SLOT_DISTORTION).nType, EFFECT_WAVE_H);
	EXPECT_EQ(GetScreenEffect(SLOT_DISTORTION).aParam[0], 5);
	// Called from the test and not from a task, StartWave needs "FX" pushed as the current process
	// to have a pool for its task.
	GOS.PushContext(Find("FX"));
	StartWave(-9);
	GOS.PopContext();
	for (int i = 0; i < 100; ++i) GosUpdate();
	EXPECT_EQ(GetScreenEffect(SLOT_DISTORTION).aParam[0], -9);
	EXPECT_EQ(GetScreenEffect(SLOT_DISTORTION).bActive, 1);
	EXPECT_EQ(Tasks(), 3);
}

TEST_F(TransitionTest, StopsWhereItIsWhenItsProcessEnds)
{
	Begin(&StartFadeIn);
	for (int i = 0; i < 5; ++i) GosUpdate();
	KillProcess("FX", 0);
	// Longer than the 27 steps the fade had left, so a task still alive would have reached 0. The
	// slot keeps -255 + 40 = -215 and stays active.
	for (int i = 0; i < 40; ++i) GosUpdate();
	EXPECT_EQ(Find("FX"), nullptr);
	EXPECT_EQ(GetScreenEffect(SLOT_BRIGHTNESS).aParam[0], -255 + 5 * 8);
	EXPECT_EQ(GetScreenEffect(SLOT_BRIGHTNESS).bActive, 1);
}

}  // namespace
