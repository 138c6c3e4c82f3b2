#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scene/game/enemies/bosses/box3d.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "tests/fixtures/meshmonstest.h"

namespace {

constexpr float CUBE_X = 200;
constexpr float CUBE_Y = 120;
constexpr float CUBE_SCALE = 4;
constexpr int CUBE_REST = 30;        // frames it rests before it wanders
constexpr int CUBE_PUSHED = 10;      // frames a hit pushes it back
constexpr int CUBE_AWAY = 11;        // from the answer to a hit until it can be hit again
constexpr float CUBE_STEP = 0.7f;
constexpr float CUBE_SPIN = 0.04f;

// What the first hit of an attack does to a cube at full life, and how many
// such hits kill it (0: none).
struct CubeHitCase {
	const char* pName;
	uint32_t nKind;
	int32_t nSwordBit;  // an owned sword, or -1
	std::vector<int> sounds;
	int nHitsToKill;
};

const CubeHitCase CUBE_HITS[] = {
	{"sword", HITKIND_SWORD, -1, {SE_HIT}, 50},
	{"second sword", HITKIND_SWORD, ITEMBIT_SWORD2, {SE_HIT}, 25},
	{"third sword", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_HIT}, 17},
	{"arrow", HITKIND_ARROW, ITEMBIT_SWORD3, {SE_HIT}, 50},
	{"fire", HITKIND_FIRE, -1, {SE_HIT}, 50},
	{"thrown", HITKIND_THROWN, -1, {SE_HIT}, 50},
	{"beam", HITKIND_BEAM, -1, {SE_HIT}, 50},
	{"explosion", HITKIND_EXPLOSION, -1, {SE_KILL}, 1},
	{"explosion and sword", HITKIND_EXPLOSION | HITKIND_SWORD, -1, {SE_KILL}, 1},
	{"boomerang", HITKIND_BOOMERANG, -1, {SE_KILL}, 0},
	{"boomerang and explosion", HITKIND_BOOMERANG | HITKIND_EXPLOSION, -1, {SE_KILL}, 0},
};

Mat44 Spin(float a)
{
	Mat44 rx, ry;
	return MatProduct(*MatRotateX(&rx, a), *MatRotateY(&ry, a));
}

class Box3DTest : public MeshMonsTest {
protected:
	// The stage with the hero far off, the map drawn by the test, then a
	// cube made now, so that its first step is the next frame's.
	template <class F>
	void BuildCube(F&& drawMap, float x = CUBE_X, float y = CUBE_Y)
	{
		BuildMons({}, drawMap);
		CContextScope scope(Mons());
		CBox3D::Create(x, y, "*DEAD");
	}
	void BuildCube()
	{
		BuildCube([] {});
	}
	// Where the mesh stands: the map point of its world matrix, its bob included.
	static float MeshX() { return FirstMesh().world.m[0][3] / PixelToWorldX(1); }
	static float MeshY() { return FirstMesh().world.m[2][3] / PixelToWorldZ(1); }
	// An attack over a square of 40 round the mesh.
	void HitCube(uint32_t nKind) { HitAt(nKind, MeshX() - 20, MeshY() - 20, 40, 40); }
};

TEST_F(Box3DTest, ItRestsSpinlessForThirtyFramesThenWandersDownTumblingAndBobbing)
{
	BuildCube();
	ExpectWorld(WorldAt(CUBE_X, CUBE_Y, CUBE_SCALE, Spin(0)), FirstMesh().world);
	EXPECT_EQ(FirstMesh().meshBank, 0);
	EXPECT_EQ(FirstMesh().meshIndex, 0);
	EXPECT_EQ(FirstMesh().texBank, 6);
	EXPECT_EQ(FirstMesh().flags, 0u);
	EXPECT_EQ(Shadow().u, MONS_SHADOW_LARGE.u);
	EXPECT_EQ(Shadow().w, MONS_SHADOW_LARGE.w);
	EXPECT_EQ(Shadow().flags, SPR_ALPHA);
	EXPECT_EQ(Shadow().alpha, MONS_SHADOW_ALPHA);
	EXPECT_TRUE(IsMonsInRect(CUBE_X + 5, CUBE_Y + 5, 6, 6));  // 8 x 8 from (x + 4, y + 4)
	// Resting: held at the bob's top, the area at (x, y - 4).
	for (int n = 1; n <= CUBE_REST + 1; ++n) {
		SCOPED_TRACE(n);
		Step();
		ExpectWorld(WorldAt(CUBE_X, CUBE_Y + 4, CUBE_SCALE, Spin(0)), FirstMesh().world);
		EXPECT_EQ(Shadow().x, CUBE_X - 16);
		EXPECT_EQ(Shadow().y, CUBE_Y + 8);
		EXPECT_TRUE(IsMonsInRect(CUBE_X + 1, CUBE_Y - 3, 6, 6));
		EXPECT_FALSE(IsMonsInRect(CUBE_X + 5, CUBE_Y + 5, 6, 6));
	}
	// Wandering down 0.7 a frame until its counter reaches 32.
	float y = CUBE_Y, a = 0;
	for (int n = 1; n < 32; ++n) {
		SCOPED_TRACE(n);
		Step();
		y += CUBE_STEP;
		a += CUBE_SPIN;
		const float b = 4 * std::sin(a);
		ExpectWorld(WorldAt(CUBE_X, y + b, CUBE_SCALE, Spin(a)), FirstMesh().world);
		EXPECT_EQ(Shadow().x, CUBE_X - 16);
		EXPECT_EQ(Shadow().y, (int)y + 8);
		// The bob moves the area sideways.
		EXPECT_TRUE(IsMonsInRect(CUBE_X - 4 + b + 1, y - 3, 6, 6));
	}
}

TEST_F(Box3DTest, WallsTurnItAndItNeverEntersThem)
{
	BuildCube([] {
		Fill(10, 5, 15, 12, CHIP_WALL);
		Fill(11, 6, 14, 11, CHIP_FLOOR);
	});
	int nTurns = 0;
	for (int i = 0; i < 2000; ++i) {
		const int x = Shadow().x, y = Shadow().y;
		Step();
		// The ground point, from the shadow at (x - 16, y + 8).
		ASSERT_FALSE(IsRectBlocked(Shadow().x + 16, Shadow().y - 8, 16, 16)) << i;
		nTurns += i > CUBE_REST && x == Shadow().x && y == Shadow().y;
	}
	EXPECT_GT(nTurns, 0);
}

TEST_F(Box3DTest, EachAttackKindHurtsKillsOrOnlyRestartsItsCounter)
{
	for (const CubeHitCase& c : CUBE_HITS) {
		SCOPED_TRACE(c.pName);
		if (c.nSwordBit >= 0) gGAMEDATA.Item |= 1 << c.nSwordBit;
		BuildCube();
		Step();
		HitCube(c.nKind);
		EXPECT_EQ(SoundsPlayed(), c.sounds);
		int nHits = 1;
		for (; !Meshes().empty() && nHits < 60; ++nHits) {
			EXPECT_EQ(FirstMesh().flags, 0u);  // it never flashes
			Steps(CUBE_AWAY);
			HitCube(c.nKind);
		}
		if (c.nHitsToKill) {
			EXPECT_EQ(nHits, c.nHitsToKill);
			EXPECT_TRUE(LayerOf(Mons(), MONS_SHADOW_LAYER).mapSprites.empty());
			EXPECT_FALSE(IsMonsInRect(0, 0, 1000, 1000));
			Steps(3);
			EXPECT_EQ(ScrGetWvar(0), 1);  // the label ran once
		} else {
			EXPECT_FALSE(Meshes().empty());
		}
		EndStage();
		gGAMEDATA.Item = 0;
		ScrSetWvar(0, 0);
	}
}

TEST_F(Box3DTest, AHitPushesItBackForTenFramesAndItRestsNineBeforeItWandersAgain)
{
	BuildCube();
	Steps(5);
	// From the left of its area, resting at (x, y - 4).
	HitAt(HITKIND_SWORD, CUBE_X - 6, CUBE_Y - 6, 8, 8);
	ASSERT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	int16_t nPushX = 0, nPushY = 0;
	CalcPushVector(&nPushX, &nPushY, CUBE_X, CUBE_Y - 4, 8, 8, CUBE_X - 6, CUBE_Y - 6, 8, 8);
	ASSERT_GT(nPushX, 7);
	float x = CUBE_X, y = CUBE_Y, a = 0;
	for (int n = 1; n <= CUBE_PUSHED; ++n) {
		SCOPED_TRACE(n);
		Step();
		x += (float)(nPushX >> 1);
		y += (float)(nPushY >> 1);
		a += CUBE_SPIN;
		// It tumbles on while pushed, and it does not flash.
		ExpectWorld(WorldAt(x, y + 4 * std::sin(a), CUBE_SCALE, Spin(a)), FirstMesh().world);
		EXPECT_EQ(FirstMesh().flags, 0u);
	}
	// The frame that leaves the push, then the rest from the counter of 21 it
	// left: held for nine frames and the one that leaves it.
	for (int n = 0; n <= 10; ++n) {
		SCOPED_TRACE(n);
		Step();
		ExpectWorld(WorldAt(x, n == 0 ? y + 4 * std::sin(a) : y + 4, CUBE_SCALE, Spin(a)), FirstMesh().world);
	}
	Step();
	EXPECT_FLOAT_EQ(MeshX(), x);
	EXPECT_NE(MeshY(), y + 4);  // wandering
}

TEST_F(Box3DTest, WhilePushedItTakesNoHits)
{
	BuildCube();
	Steps(5);
	HitCube(HITKIND_SWORD);
	ASSERT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	HitCube(HITKIND_EXPLOSION);
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_FALSE(Meshes().empty());
	Steps(CUBE_AWAY - 2);
	HitCube(HITKIND_SWORD);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
}

TEST_F(Box3DTest, ABoomerangRestartsItsRestWithSoundElevenAndNoDamage)
{
	BuildCube();
	Steps(20);
	HitCube(HITKIND_BOOMERANG);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	for (int n = 0; n < CUBE_REST; ++n) {
		SCOPED_TRACE(n);
		Step();
		ExpectWorld(WorldAt(CUBE_X, CUBE_Y + 4, CUBE_SCALE, Spin(0)), FirstMesh().world);
	}
	Step();
	EXPECT_NE(MeshY(), CUBE_Y + 4);
}

TEST_F(Box3DTest, ABombKillsItWithItsDropFragmentsAndLabel)
{
	BuildCube();
	Steps(3);
	const int32_t nEffects = Effect()->cTaskPool.GetLiveCount();
	HitCube(HITKIND_EXPLOSION);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	EXPECT_TRUE(Meshes().empty());
	EXPECT_TRUE(LayerOf(Mons(), MONS_SHADOW_LAYER).mapSprites.empty());
	EXPECT_EQ(Effect()->cTaskPool.GetLiveCount(), nEffects + 4);  // four flesh fragments
	EXPECT_EQ(ScrGetWvar(0), 0);
	Steps(3);
	EXPECT_EQ(ScrGetWvar(0), 1);
}

TEST_F(Box3DTest, ACubeThatFindsTheSpritePoolFullLeavesNothingBehind)
{
	BuildMons({});
	CProcess* pMons = Mons();
	CSpriteMgr& cSprites = pMons->cSpriteMgr;
	std::vector<CMapSprite*> taken;
	while (cSprites.GetFreeCount() > 1) taken.push_back(cSprites.Create<CMapSprite>());
	const int32_t nTasks = pMons->cTaskPool.GetLiveCount();
	{
		CContextScope scope(pMons);
		CBox3D::Create(CUBE_X, CUBE_Y, nullptr);  // a mesh, but no shadow
	}
	Step();
	EXPECT_EQ(cSprites.GetFreeCount(), 1);
	EXPECT_EQ(pMons->cTaskPool.GetLiveCount(), nTasks);
	EXPECT_FALSE(IsMonsInRect(0, 0, 1000, 1000));
	for (CMapSprite* p : taken) cSprites.Release(p);
}

TEST_F(Box3DTest, ALineWithABadLabelMakesNoCube)
{
	BuildMons({"@MONS BOX3D 200 120 DEAD", "@MONS BOX3D 200 120 *ABCDEFGHIJKLMNOPQ"});
	EXPECT_TRUE(Meshes().empty());
}

}  // namespace
