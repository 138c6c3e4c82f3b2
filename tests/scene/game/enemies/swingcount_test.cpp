#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/control/controlid.h"
#include "tests/fixtures/monstest.h"

namespace {

// The hero swings the first sword at an enemy from just over its hit area,
// facing down, so that the whole swing sweeps it; between swings the enemy
// has the time its answer takes. The hero stays invincible.
class SwingCountTest : public MonsTest {
protected:
	static constexpr int SWING_AND_ANSWER = 48;
	// Frames until each kind walks its ground: the spider lands from its first hops.
	static constexpr int SETTLE = 90;

	// The hurts of one swing: the hurt sounds, the death's counted as one.
	int Swing()
	{
		const std::vector<int> a = MonsArea();
		gPLAYER.nX = (a[0] + a[2] / 2) * ONE;
		gPLAYER.nY = (a[1] - 2) * ONE;
		gPLAYER.SetDir(DIRVEC_D);
		PlatformAudioTakeLog();
		gPLAYER.nInvincible = 60;
		Step(CTLBIT_A);
		GuardedSteps(SWING_AND_ANSWER);
		const std::vector<int> sounds = SoundsPlayed();
		int n = 0;
		for (int s : sounds) n += s == SE_HIT || s == SE_KILL || s == SE_BOSS_HIT;
		return n;
	}
};

// One swing hurts an enemy once, however long the blade stays on it after
// the hurt or touches it again: the first sword takes one hit point a
// swing. The spider's knock-back on the ground ends at once, the melon
// bat's before the swing does, and the king, the cyclops and the demon head
// are pushed back less than the blade's reach.
TEST_F(SwingCountTest, EachSwingOfTheFirstSwordHurtsAKindOnce)
{
	const struct {
		const char* pLine;
		int nHp;
	} CASES[] = {
		{"@MONS BAT 200 120", 5},
		{"@MONS SPIDER 200 120", 3},
		{"@MONS MERONBAT 200 120", 20},
		{"@MONS GOBURINKING 200 120", 20},
		{"@MONS SAIKUROPUSU 200 120", 10},
		{"@MONS DEMOHEAD 200 120", 6},
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.pLine);
		Build("@PLAYER POS 200 100 VEC_D", {c.pLine}, {});
		GuardedSteps(SETTLE);
		std::vector<int> hurts;
		while (Bodies() && hurts.size() < 40) hurts.push_back(Swing());
		EXPECT_EQ(hurts, std::vector<int>(c.nHp, 1));
		EndStage();
	}
}

}  // namespace
