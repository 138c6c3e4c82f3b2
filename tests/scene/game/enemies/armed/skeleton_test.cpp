#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "scene/game/enemies/armed/skeleton.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/control/controlid.h"
#include "system/gamedata/appwork.h"
#include "tests/fixtures/armedtest.h"

namespace {

// The skeleton (bank 2, rows 80 to 127, 16 x 24, from u 96) and its skull
// (rows 80 to 103 from u 160).
class SkeletonTest : public ArmedTest {
protected:
	static std::vector<CMapSpritePrm> Bones()
	{
		std::vector<CMapSpritePrm> found;
		for (const CMapSpritePrm& s : Showing(2, 80, 128))
			if (s.u < 160) found.push_back(s);
		return found;
	}
	static CMapSpritePrm Skeleton()
	{
		const std::vector<CMapSpritePrm> bones = Bones();
		EXPECT_FALSE(bones.empty());
		return bones.empty() ? CMapSpritePrm() : bones[0];
	}
	static size_t Skulls()
	{
		size_t n = 0;
		for (const CMapSpritePrm& s : Showing(2, 80, 104)) n += s.u >= 160 && s.h == 12;
		return n;
	}
};

// The hero swings its sword within 50 pixels: from the next frame the
// skeleton leaps back 2 pixels a frame on each axis for 10 frames, facing
// the hero, and then walks again.
TEST_F(SkeletonTest, ASwingCloseByMakesItLeapBackTwentyPixelsOnEachAxis)
{
	BuildWithHero("@PLAYER POS 80 60 VEC_D", {});
	Make([] { CSkeletonBody::Create(100, 80, nullptr); });
	Step();
	const CMapSpritePrm s = Skeleton();
	Step(CTLBIT_A);
	Step();  // it sees the swing
	std::vector<int> dx, dy;
	int x = Skeleton().x, y = Skeleton().y;
	for (int n = 1; n <= 12; ++n) {
		Step();
		dx.push_back(Skeleton().x - x);
		dy.push_back(Skeleton().y - y);
		x = Skeleton().x;
		y = Skeleton().y;
	}
	EXPECT_EQ(dx, (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, dx[11]}));
	EXPECT_EQ(dy, (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, dy[11]}));
	EXPECT_LE(std::abs(dx[11]) + std::abs(dy[11]), 1);  // walking
	EXPECT_GE(Skeleton().x, s.x + 20);
}

// A wall cuts the leap short at once; it runs on 2 pixels a frame a random
// way for 10 frames, and can then be hurt from the front as it walks only
// after that run.
TEST_F(SkeletonTest, ALeapIntoAWallEndsAtOnceInARunOfTenFrames)
{
	BuildWithHero("@PLAYER POS 80 60 VEC_D", {}, [] { Fill(0, 7, 20, 7, CHIP_WALL); });
	Make([] { CSkeletonBody::Create(100, 88, nullptr); });
	Step();
	Step(CTLBIT_A);
	int x = Skeleton().x, y = Skeleton().y;
	std::vector<int> steps;
	for (int n = 1; n <= 12; ++n) {
		Step();
		steps.push_back(std::abs(Skeleton().x - x) + std::abs(Skeleton().y - y));
		x = Skeleton().x;
		y = Skeleton().y;
	}
	// Its feet, 6 below its corner, meet the wall's row at 112 in the first leap.
	EXPECT_EQ(steps[0], 0);
	for (int n = 1; n <= 10; ++n) EXPECT_LE(steps[n], 2) << n;
	EXPECT_LE(Skeleton().y + 6 + 15, 111);
}

// During the leap it has no guard: a blow from the front hurts.
TEST_F(SkeletonTest, LeapingItIsHurtFromAnySide)
{
	BuildWithHero("@PLAYER POS 80 60 VEC_D", {});
	Make([] { CSkeletonBody::Create(100, 80, nullptr); });
	Steps(3);
	Step(CTLBIT_A);
	Steps(2);
	StrikeFrom(HITKIND_SWORD, DIRVEC_D);
	EXPECT_TRUE(Played(SoundsPlayed(), SE_HIT));
}

// The clink and the leap can come from one swing. Its first swing makes it
// leap into the wall, and the blade catches it as it runs about after that
// (frame 11). The second swing, from frame 29, first touches it in the frame
// in which its run ends: in frame 31, walking again and facing the hero, it
// clinks the blow and starts to leap, and the same swing does not hurt it
// in that leap, though the blade still lies on it in frame 32.
TEST_F(SkeletonTest, TheSwingItClinksDoesNotHurtItInTheLeapThatSwingStarts)
{
	BuildWithHero("@PLAYER POS 80 62 VEC_D", {}, [] { Fill(0, 7, 20, 7, CHIP_WALL); });
	Make([] { CSkeletonBody::Create(80, 86, nullptr); });
	Step();
	std::vector<std::pair<int, int>> sounds;
	for (int n = 1; n <= 40; ++n) {
		gPLAYER.nInvincible = 60;
		Step(n == 1 || n == 29 ? CTLBIT_A : 0);
		for (int nSlot : SoundsPlayed()) sounds.emplace_back(n, nSlot);
	}
	using Heard = std::vector<std::pair<int, int>>;
	EXPECT_EQ(sounds, (Heard{{11, SE_HIT}, {31, SE_CLINK}}));
	EXPECT_FALSE(IsFlashing());
}

// Destroyed, it leaves its skull, which carries the label: the event comes
// only with the skull's death.
TEST_F(SkeletonTest, ItsSkullCarriesTheLabelOn)
{
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	BuildMons({"@MONS SKELETON 200 120 *DEAD"});
	Steps(3);
	StrikeFrom(HITKIND_SWORD, DIRVEC_U);
	EXPECT_TRUE(IsFlashing());
	Steps(8);
	StrikeFrom(HITKIND_SWORD, DIRVEC_U);
	EXPECT_TRUE(Bones().empty());
	EXPECT_EQ(Skulls(), 1u);
	Steps(20);
	EXPECT_EQ(ScrGetWvar(0), 0);
	Hit(HITKIND_SWORD, -40, -40, 120, 120);
	EXPECT_EQ(Skulls(), 0u);
	Steps(3);
	EXPECT_EQ(ScrGetWvar(0), 1);
	gGAMEDATA.Item = 0;
}

}  // namespace
