#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scene/game/map/map.h"
#include "scene/soundslot.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int KING_SE_BLAST = 21;  // each small explosion
constexpr int KING_FALL_LAYER = 4;  // the falling slimes' bodies
constexpr uint16_t KING_W = 48, KING_MID_W = 16, KING_BIG_W = 24;
constexpr int KING_HURT_FRAMES = 5;
constexpr int KING_RAGE_FRAMES = 170;
constexpr int KING_DYING_FRAMES = 150;

class SlimKingTest : public MonsTest {
protected:
	void SetUp() override
	{
		MonsTest::SetUp();
		LoadSounds({KING_SE_BLAST});
	}
	// The king in a room of cells 8 to 23, rows 4 to 15 (128 to 383, 64 to 255), its label counted.
	void BuildInRoom(const char* pLine = "@MONS SLIMKING 200 120 *DEAD")
	{
		BuildMons({pLine}, [] {
			Fill(7, 3, 24, 16, CHIP_WALL);
			Fill(8, 4, 23, 15, CHIP_FLOOR);
		});
	}
	static size_t CountOf(uint16_t w)
	{
		size_t n = 0;
		for (const CMapSpritePrm& b : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites) n += b.w == w;
		return n;
	}
	static size_t FallingSlimes() { return LayerOf(Mons(), KING_FALL_LAYER).mapSprites.size(); }
	// A fire on the king's top-left corner, away from the slimes it sheds.
	void Burn(int nFrames = 1)
	{
		const CMapSpritePrm b = Body();
		{
			TestArea cFire(b.x, b.y, 12, 12, HITGROUP_ATTACK, HITKIND_FIRE);
			Steps(nFrames);
		}
		Step();
	}
	// The king's moves over the frames: the pixels of each.
	std::vector<int> Moves(int nFrames)
	{
		std::vector<int> moves;
		for (int i = 0; i < nFrames; ++i) {
			const CMapSpritePrm b = Body();
			Step();
			moves.push_back(std::max(std::abs(Body().x - b.x), std::abs(Body().y - b.y)));
		}
		return moves;
	}
};

// Held in the fire, it is hurt once: only the contact's first frame counts.
TEST_F(SlimKingTest, AFireHurtsItOnceAsTheContactBeginsAndItShedsAMiddleSlimeAfterFiveFramesOfShaking)
{
	BuildInRoom();
	Burn(40);
	std::vector<int> sounds = SoundsPlayed();
	EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SE_HIT), 1);
	EXPECT_EQ(CountOf(KING_MID_W), 1u);
	EndStage();

	BuildInRoom();
	Burn();
	EXPECT_TRUE(IsFlashing());
	const CMapSpritePrm b = Body();
	for (int i = 0; i < KING_HURT_FRAMES; ++i) {
		Step();
		EXPECT_EQ(Body().x, b.x) << i;  // shaking on the spot
		EXPECT_EQ(Body().y, b.y) << i;
		EXPECT_EQ(CountOf(KING_MID_W), 0u) << i;
	}
	Step();
	EXPECT_FALSE(IsFlashing());
	ASSERT_EQ(CountOf(KING_MID_W), 1u);
	const CMapSpritePrm m = LayerOf(Mons(), MONS_BODY_LAYER).mapSprites[1];
	EXPECT_EQ(m.x, b.x + 16);
	EXPECT_EQ(m.y, b.y + 16);
}

TEST_F(SlimKingTest, ItBouncesAPixelEveryOtherFrameAndRages170FramesTwoPixelsAFrameAfterAHurt)
{
	BuildInRoom();
	const std::vector<int> idle = Moves(20);
	EXPECT_EQ(std::count(idle.begin(), idle.end(), 1), 10);
	Burn();
	Steps(KING_HURT_FRAMES + 1);
	const std::vector<int> rage = Moves(KING_RAGE_FRAMES);
	EXPECT_EQ(std::count(rage.begin(), rage.end(), 2) + std::count(rage.begin(), rage.end(), 0),
		(long)KING_RAGE_FRAMES);  // two pixels a frame, but where it turns
	EXPECT_GE(std::count(rage.begin(), rage.end(), 2), (long)KING_RAGE_FRAMES - 8);
	Step();  // back in its bounce
	const std::vector<int> after = Moves(20);
	EXPECT_EQ(std::count(after.begin(), after.end(), 2), 0);
}

// A boomerang holds the idle king a frame and starts its rage again.
TEST_F(SlimKingTest, ABoomerangInItsRageKeepsItRaging)
{
	BuildInRoom();
	Burn();
	Steps(KING_HURT_FRAMES + 1 + 100);
	SoundsPlayed();
	Hit(HITKIND_BOOMERANG);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	const std::vector<int> rage = Moves(175);
	EXPECT_GE(std::count(rage.begin(), rage.end(), 2), 170 - 8);
	EXPECT_FALSE(IsFlashing());
}

// Raging into a wall quakes the ground 30 frames; slimes fall only while it lasts.
TEST_F(SlimKingTest, ItsRageIntoAWallQuakesTheGroundAndSlimesRainWhileTheQuakeLasts)
{
	BuildInRoom();
	Burn();
	Steps(KING_HURT_FRAMES + 1);
	int nQuakeFrames = 0, nFirstQuake = -1;
	size_t nMostFalling = 0;
	for (int i = 0; i < KING_RAGE_FRAMES; ++i) {
		if (!IsJishin() && nFirstQuake < 0) { EXPECT_EQ(FallingSlimes(), 0u) << i; }
		Step();
		if (IsJishin()) {
			++nQuakeFrames;
			if (nFirstQuake < 0) nFirstQuake = i;
		}
		nMostFalling = std::max(nMostFalling, FallingSlimes());
	}
	EXPECT_GE(nFirstQuake, 0);
	EXPECT_GE(nQuakeFrames, 30);
	EXPECT_GE(nMostFalling, 2u);  // about the view and onto the hero
}

// The label's event comes once the two big slimes it bursts into are there.
TEST_F(SlimKingTest, SlainItFlashesInNineSmallExplosionsFor150FramesThenBurstsIntoTwoBigSlimesAndRaisesItsLabel)
{
	BuildInRoom();
	for (int i = 0; i < 10; ++i) {
		Burn();
		Steps(KING_HURT_FRAMES + 1);
	}
	EXPECT_TRUE(IsFlashing());
	const CMapSpritePrm b = Body();
	EXPECT_EQ(b.w, KING_W);
	SoundsPlayed();
	for (int i = 0; i < KING_DYING_FRAMES; ++i) {
		Step();
		ASSERT_EQ(Body().w, KING_W) << i;
		ASSERT_TRUE(IsFlashing()) << i;
		EXPECT_EQ(Body().x, b.x);
	}
	const std::vector<int> sounds = SoundsPlayed();
	EXPECT_EQ(std::count(sounds.begin(), sounds.end(), KING_SE_BLAST), 9);
	Step();
	EXPECT_EQ(CountOf(KING_W), 0u);
	EXPECT_EQ(CountOf(KING_BIG_W), 2u);
	EXPECT_EQ(ScrGetWvar(0), 0);
	Steps(3);
	EXPECT_EQ(ScrGetWvar(0), 1);
}

}  // namespace
