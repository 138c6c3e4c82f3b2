#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "libimgp/render3d.h"
#include "libimgp/xfu/skinmodel.h"
#include "scene/game/enemies/bosses/dragon.h"
#include "scene/game/hero/player.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/map.h"
#include "scene/game/stage/monsfactory.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/meshbank.h"
#include "system/processsize.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/meshmonstest.h"

namespace {

constexpr float GIANT_X = 200;
constexpr float GIANT_Y = 120;
constexpr int GIANT_TURN = 60;
constexpr int GIANT_WALK = 300;
constexpr int GIANT_PUSHED = 10;
constexpr int GIANT_RAGE = 90;
constexpr int GIANT_CHASE = 450;
constexpr int GIANT_DYING = 300;
constexpr uint32_t GIANT_ROCK_LAYER = 4;
constexpr int GIANT_BOOM_LAYER = 0;  // of the small explosions in P_EFFECT

Mat44 TurnedBy(float fHeading)
{
	Mat44 turn;
	return *MatRotateY(&turn, fHeading);
}

// What the first hit of an attack does to a giant at full life.
struct GiantHitCase {
	const char* pName;
	uint32_t nKind;
	int32_t nSwordBit;  // an owned sword, or -1
	int nSound;
	int32_t nHpLeft;    // 50: no damage, and it turns on
};

const GiantHitCase GIANT_HITS[] = {
	{"sword", HITKIND_SWORD, -1, SE_BOSS_HIT, 49},
	{"second sword", HITKIND_SWORD, ITEMBIT_SWORD2, SE_BOSS_HIT, 48},
	{"third sword", HITKIND_SWORD, ITEMBIT_SWORD3, SE_BOSS_HIT, 47},
	{"jumping sword", HITKIND_SWORD | HITKIND_AIRBORNE, -1, SE_BOSS_HIT, 49},
	{"thrown", HITKIND_THROWN, -1, SE_BOSS_HIT, 49},
	{"beam", HITKIND_BEAM, ITEMBIT_SWORD3, SE_BOSS_HIT, 49},
	{"fire", HITKIND_FIRE, -1, SE_CLINK, 50},
	{"explosion", HITKIND_EXPLOSION, -1, SE_CLINK, 50},
	{"arrow", HITKIND_ARROW, -1, SE_CLINK, 50},
	{"boomerang", HITKIND_BOOMERANG, -1, SE_CLINK, 50},
	{"sword and arrow", HITKIND_SWORD | HITKIND_ARROW, ITEMBIT_SWORD3, SE_CLINK, 50},
	{"burning sword", HITKIND_SWORD | HITKIND_FIRE, ITEMBIT_SWORD3, SE_CLINK, 50},
};

class DragonTest : public MeshMonsTest {
protected:
	// The stage with the hero far off and the map drawn by the test, then a
	// giant made now, so that its first step is the next frame's.
	template <class F>
	void BuildGiant(F&& drawMap, float x = GIANT_X, float y = GIANT_Y)
	{
		BuildMons({}, drawMap);
		pGiant_ = MakeGiant(x, y);
		ASSERT_NE(pGiant_, nullptr);
	}
	void BuildGiant() { BuildGiant([] {}); }
	static TCB* MakeGiant(float x, float y)
	{
		CContextScope scope(Mons());
		return CDragon::Create(x, y, "*DEAD");
	}
	CDragon* Giant() const { return static_cast<CDragon*>(pGiant_->pUser); }
	TaskFunc State() const { return pGiant_->pFunc; }
	// Frames with the hero kept from harm by the rocks.
	void GuardedSteps(int n)
	{
		for (int i = 0; i < n; ++i) {
			gPLAYER.nInvincible = 60;
			Step();
		}
	}
	// An attack over a square of 48 round the giant's centre.
	void HitGiant(uint32_t nKind)
	{
		HitAt(nKind, Giant()->fX - 24, Giant()->fY - 24, 48, 48);
	}
	// The sword hits it and it goes through its push, its rage and back to its chase.
	void HurtUntilChasing()
	{
		HitGiant(HITKIND_SWORD);
		GuardedSteps(GIANT_PUSHED + 1 + GIANT_RAGE + 1);
		ASSERT_EQ(State(), &CDragon::Chase);
	}
	// Free units of P_MONS's pool.
	static uint32_t FreeUnits()
	{
		uint32_t nUsed = 0, nFree = 0;
		Mons()->cMcb.GetUsage(&nUsed, &nFree);
		return nFree;
	}
	static constexpr uint32_t GIANT_BLOCK_UNITS = PoolBlockBytes(sizeof(CDragon)) / MEM_UNIT_SZ;
	static Vertex PoseVertex(int i) { return GetMeshBankMesh(MONS_MESH_BANK, 0)->pVertices[i]; }
	// Small explosions showing their first picture, which they show for their first 4 frames.
	static size_t NewExplosions()
	{
		size_t n = 0;
		for (const CMapSpritePrm& s : LayerOf(Effect(), GIANT_BOOM_LAYER).mapSprites)
			n += (s.flags & SPR_PAL8) && s.u == 128 && s.v == 128;
		return n;
	}
	static size_t Rocks() { return LayerOf(Mons(), GIANT_ROCK_LAYER).mapSprites.size(); }

	TCB* pGiant_ = nullptr;
};

TEST_F(DragonTest, ItStandsTiltedThenTurnsForSixtyFramesAnimatingTheSharedModel)
{
	BuildGiant();
	const CMeshPrm mesh = FirstMesh();
	Mat44 tilt;
	ExpectWorld(WorldAt(GIANT_X, GIANT_Y, 1, *MatRotateX(&tilt, -0.4f)), mesh.world);
	EXPECT_EQ(mesh.meshBank, MONS_MESH_BANK);
	EXPECT_EQ(mesh.meshIndex, 0);
	EXPECT_EQ(mesh.texBank, GIANT_SKIN_BANK);
	EXPECT_EQ(mesh.flags, 0u);
	EXPECT_TRUE(IsMonsInRect(GIANT_X - 16, GIANT_Y - 16, 1, 1));
	EXPECT_TRUE(IsMonsInRect(GIANT_X + 15, GIANT_Y + 15, 1, 1));
	EXPECT_FALSE(IsMonsInRect(GIANT_X + 17, GIANT_Y + 17, 1, 1));
	ASSERT_EQ(GetMeshBankMesh(MONS_MESH_BANK, 0)->nVerticesNum, gSkinModel.cMeshSet.Get(0)->nVerticesNum);
	float h = 0, fPhase = 0;
	Vertex before = PoseVertex(0);
	for (int n = 1; n <= GIANT_TURN; ++n) {
		SCOPED_TRACE(n);
		Step();
		h += 0.04f;
		fPhase += 0.02f;
		if (fPhase > 1) fPhase = 0;
		EXPECT_EQ(Giant()->fHeading, h);
		EXPECT_EQ(Giant()->fPhase, fPhase);
		EXPECT_EQ(Giant()->fX, GIANT_X);
		ExpectWorld(WorldAt(GIANT_X, GIANT_Y, 1, TurnedBy(h)), FirstMesh().world);
		// Its hand swings: the posed mesh changes every frame.
		const Vertex now = PoseVertex(0);
		EXPECT_TRUE(now.x != before.x || now.y != before.y || now.z != before.z);
		before = now;
	}
	Step();
	EXPECT_EQ(State(), &CDragon::Walk);
	EXPECT_EQ(Giant()->nCount, 0);
	EXPECT_EQ(Giant()->fHeading, h);
}

// Each frame of the walk it turns by 0.02 away from the side its steering
// test gives, steps 1.4 along its new heading and every 20th frame stamps:
// SE_HIT and a quake of 5 frames.
TEST_F(DragonTest, ItWalksWeavingBySideOfTheHeroAndStampsEveryTwentiethFrame)
{
	BuildGiant([] {}, 800, 800);  // where no edge of the map stops it
	Steps(GIANT_TURN + 1);
	SoundsPlayed();
	for (int n = 1; n <= GIANT_WALK; ++n) {
		SCOPED_TRACE(n);
		const CDragon before = *Giant();
		gPLAYER.nInvincible = 60;
		Step();
		const CDragon& now = *Giant();
		const CVec2 t((float)gAPPWORK.PlayerX - before.fX, (float)gAPPWORK.PlayerY - before.fY);
		const bool bAhead = std::sin(before.fHeading) * t.x + std::cos(before.fHeading) * t.y > 0.2f;
		EXPECT_EQ(now.fHeading, before.fHeading + (bAhead ? -0.02f : 0.02f));
		EXPECT_EQ(now.fX, before.fX + 1.4f * std::sin(now.fHeading));
		EXPECT_EQ(now.fY, before.fY + 1.4f * std::cos(now.fHeading));
		EXPECT_EQ(now.nCount, n);
		ExpectWorld(WorldAt(now.fX, now.fY, 1, TurnedBy(now.fHeading)), FirstMesh().world);
		EXPECT_TRUE(IsMonsInRect(now.fX - 15, now.fY - 15, 30, 30));
		const std::vector<int> sounds = SoundsPlayed();
		if (n % 20 == 0) {
			EXPECT_EQ(sounds, std::vector<int>{SE_HIT});
			EXPECT_TRUE(IsJishin());
		} else {
			EXPECT_TRUE(sounds.empty());
		}
	}
	const float x = Giant()->fX;
	Step();
	EXPECT_EQ(State(), &CDragon::Turn);
	EXPECT_EQ(Giant()->fX, x);
}

TEST_F(DragonTest, AWallEndsTheWalkAtOnceAndItTurnsAgain)
{
	// A room of 8 x 8 cells round it: its wall box reaches 31 pixels right and down.
	BuildGiant([] {
		Fill(9, 4, 17, 12, CHIP_WALL);
		Fill(10, 5, 16, 11, CHIP_FLOOR);
	});
	Steps(GIANT_TURN + 1);
	int n = 0;
	float x = Giant()->fX, y = Giant()->fY;
	for (; n < GIANT_WALK && State() == &CDragon::Walk; ++n) {
		x = Giant()->fX;
		y = Giant()->fY;
		Step();
		ASSERT_FALSE(IsRectBlocked((int)Giant()->fX, (int)Giant()->fY, 31, 31));
	}
	ASSERT_LT(n, GIANT_WALK);
	EXPECT_EQ(State(), &CDragon::Turn);
	EXPECT_EQ(Giant()->nCount, 0);
	EXPECT_EQ(Giant()->fX, x);  // the blocked step was taken back
	EXPECT_EQ(Giant()->fY, y);
}

TEST_F(DragonTest, OnlyBlowsThatAreNoFireExplosionArrowOrBoomerangHurtIt)
{
	for (const GiantHitCase& c : GIANT_HITS) {
		SCOPED_TRACE(c.pName);
		if (c.nSwordBit >= 0) gGAMEDATA.Item |= 1 << c.nSwordBit;
		BuildGiant();
		Steps(5);
		HitGiant(c.nKind);
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{c.nSound});
		EXPECT_EQ(Giant()->nHp, c.nHpLeft);
		if (c.nHpLeft < 50) {
			EXPECT_EQ(State(), &CDragon::KnockBack);
			EXPECT_EQ(FirstMesh().color, 0x80FFFFFFu);
			EXPECT_EQ(FirstMesh().flags, SPR_MODULATE);
		} else {
			EXPECT_EQ(State(), &CDragon::Turn);
			EXPECT_EQ(Giant()->nCount, 7);
			EXPECT_EQ(FirstMesh().flags, 0u);
		}
		EndStage();
		gGAMEDATA.Item = 0;
	}
}

TEST_F(DragonTest, HurtItIsPushedTenFramesThenRagesNinetyCallingARockAndChases)
{
	BuildGiant();
	Steps(5);
	HitAt(HITKIND_SWORD, GIANT_X - 26, GIANT_Y - 8, 16, 16);  // from its left
	SoundsPlayed();
	const float fPushX = 0.2f * Giant()->cHitArea.nPushX, fPushY = 0.2f * Giant()->cHitArea.nPushY;
	EXPECT_GT(fPushX, 1.5f);
	float x = Giant()->fX, y = Giant()->fY;
	const float h = Giant()->fHeading, fPhase = Giant()->fPhase;
	for (int n = 1; n <= GIANT_PUSHED; ++n) {
		SCOPED_TRACE(n);
		Step();
		x += fPushX;
		y += fPushY;
		EXPECT_EQ(Giant()->fX, x);
		EXPECT_EQ(Giant()->fY, y);
		EXPECT_EQ(Giant()->fHeading, h);
		EXPECT_EQ(Giant()->fPhase, fPhase);  // no animation
		EXPECT_EQ(FirstMesh().flags, SPR_MODULATE);
	}
	Step();
	EXPECT_EQ(State(), &CDragon::Rage);
	EXPECT_EQ(FirstMesh().flags, 0u);
	// The rage: on the spot, turning 0.05 a frame, stamping every 20th frame;
	// a sword does nothing; in its 90th frame a rock hangs over the hero.
	float fHeading = h;
	for (int n = 1; n <= GIANT_RAGE; ++n) {
		SCOPED_TRACE(n);
		if (n == 50) {
			TestArea cAttack(x - 24, y - 24, 48, 48, HITGROUP_ATTACK, HITKIND_SWORD);
			GuardedSteps(1);
		} else {
			GuardedSteps(1);
		}
		fHeading += 0.05f;
		EXPECT_EQ(Giant()->fX, x);
		EXPECT_EQ(Giant()->fHeading, fHeading);
		EXPECT_EQ(SoundsPlayed(), n % 20 == 0 ? std::vector<int>{SE_HIT} : std::vector<int>{});
		ASSERT_EQ(Rocks(), n == GIANT_RAGE ? 1u : 0u);
	}
	EXPECT_EQ(Giant()->nHp, 49);
	const CMapSpritePrm rock = LayerOf(Mons(), GIANT_ROCK_LAYER).mapSprites[0];
	EXPECT_EQ(rock.bank, 2);
	EXPECT_EQ(rock.u, 224);
	EXPECT_GE(rock.x, gAPPWORK.PlayerX - 32);  // centred 16 up and left of the hero, plus 0 to 31
	EXPECT_LT(rock.x, gAPPWORK.PlayerX);
	EXPECT_GE(rock.y, gAPPWORK.PlayerY - 32);
	EXPECT_LT(rock.y, gAPPWORK.PlayerY);
	GuardedSteps(1);
	EXPECT_EQ(State(), &CDragon::Chase);
}

// The chase: 1.6 a frame steering by 0.03, a rock every 150th frame, and
// after 450 frames it turns again; a wall only swings it by 0.08.
TEST_F(DragonTest, ItChasesFasterWithARockEveryHundredFiftyFramesUntilItTurns)
{
	BuildGiant([] {
		Fill(4, 2, 25, 14, CHIP_WALL);
		Fill(5, 3, 24, 13, CHIP_FLOOR);
	});
	Steps(5);
	HurtUntilChasing();
	int nRocks = 0, nWallSwings = 0;
	for (int n = 1; n <= GIANT_CHASE; ++n) {
		SCOPED_TRACE(n);
		const CDragon before = *Giant();
		const size_t nRocksBefore = Rocks();
		GuardedSteps(1);
		const CDragon& now = *Giant();
		const float fTurn = now.fHeading - before.fHeading;
		if (now.fX == before.fX && now.fY == before.fY) {
			++nWallSwings;
			EXPECT_NEAR(std::fabs(fTurn - 0.08f), 0.03f, 1e-4f);
		} else {
			EXPECT_NEAR(std::fabs(fTurn), 0.03f, 1e-4f);
			EXPECT_NEAR(std::hypot(now.fX - before.fX, now.fY - before.fY), 1.6f, 1e-3f);
		}
		if (Rocks() > nRocksBefore) {
			EXPECT_EQ(n % 150, 0);
			++nRocks;
		}
		ASSERT_EQ(State(), &CDragon::Chase);
	}
	EXPECT_EQ(nRocks, 3);
	EXPECT_GT(nWallSwings, 0);
	GuardedSteps(1);
	EXPECT_EQ(State(), &CDragon::Turn);
}

TEST_F(DragonTest, KilledItToppleSPulsingRedAmongSmallExplosionsAndRaisesItsLabelAtTheEnd)
{
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	BuildMons({});
	const int32_t nMonsTasks = Mons()->cTaskPool.GetLiveCount();
	pGiant_ = MakeGiant(GIANT_X, GIANT_Y);
	const uint32_t nFreeWithGiant = FreeUnits();
	Steps(5);
	for (int i = 0; i < 16; ++i) HurtUntilChasing();
	ASSERT_EQ(Giant()->nHp, 2);
	SoundsPlayed();
	HitGiant(HITKIND_SWORD);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_BOSS_HIT});
	ASSERT_EQ(State(), &CDragon::Dying);
	EXPECT_EQ(FirstMesh().color, 0x80FF0000u);
	EXPECT_EQ(FirstMesh().flags, SPR_MODULATE);
	EXPECT_FALSE(IsMonsInRect(Giant()->fX - 16, Giant()->fY - 16, 32, 32));  // its area is neutral now
	const float x = Giant()->fX, y = Giant()->fY, h = Giant()->fHeading;
	int nExplosions = 0;
	for (int n = 1; n <= GIANT_DYING; ++n) {
		SCOPED_TRACE(n);
		const size_t nBooms = NewExplosions();
		GuardedSteps(1);
		Mat44 topple;
		ExpectWorld(WorldAt(x, y, 1, MatProduct(TurnedBy(h), *MatRotateX(&topple, (float)n / 300 * 1.5707964f))),
			FirstMesh().world);
		const uint32_t nRed = (uint32_t)(int32_t)(255 * std::sin((float)n / 30)) & 0xFF;
		EXPECT_EQ(FirstMesh().color, 0x80000000u + nRed * 0x10000);
		if (NewExplosions() > nBooms) {
			EXPECT_EQ(n % 8, 0);
			++nExplosions;
		}
	}
	EXPECT_EQ(nExplosions, GIANT_DYING / 8);
	EXPECT_EQ(ScrGetWvar(0), 0);
	GuardedSteps(1);
	EXPECT_TRUE(Meshes().empty());
	GuardedSteps(3);
	EXPECT_EQ(ScrGetWvar(0), 1);  // the label ran once
	EXPECT_TRUE(LayerOf(Mons(), 7).mapSprites.empty());  // no drop
	// Once the boulders its rocks left rolled away, its block is back; the model stays for the area.
	for (int i = 0; i < 2000 && Mons()->cTaskPool.GetLiveCount() > nMonsTasks; ++i) GuardedSteps(1);
	EXPECT_EQ(Mons()->cTaskPool.GetLiveCount(), nMonsTasks);
	EXPECT_EQ(FreeUnits(), nFreeWithGiant + GIANT_BLOCK_UNITS);
	gGAMEDATA.Item = 0;
}

// The first giant of an area loads the model into P_MONS's pool; later ones
// take only their own block. Once the area ends the model is dropped unread,
// and the next area's first giant loads it anew, as many areas as it takes.
TEST_F(DragonTest, GiantsShareOneModelLoadedOncePerAreaAndDroppedWhenTheAreaEnds)
{
	uint32_t nFreeWithOne = 0;
	for (int nArea = 0; nArea < 3; ++nArea) {
		SCOPED_TRACE(nArea);
		BuildMons({});
		const uint32_t nEmpty = FreeUnits();
		ASSERT_NE(MakeGiant(100, 80), nullptr);
		const uint32_t nOne = FreeUnits();
		EXPECT_GT(nEmpty - nOne, 4 * GIANT_BLOCK_UNITS);  // the model too
		if (nArea) { EXPECT_EQ(nOne, nFreeWithOne); }
		nFreeWithOne = nOne;
		ASSERT_NE(MakeGiant(200, 80), nullptr);
		ASSERT_NE(MakeGiant(300, 80), nullptr);
		EXPECT_EQ(nOne - FreeUnits(), 2 * GIANT_BLOCK_UNITS);
		EXPECT_TRUE(Mons()->cMcb.Contains(gSkinModel.cMeshSet.Get(0)->pVertices));
		EXPECT_TRUE(Mons()->cMcb.Contains(gSkinModel.cSkeleton.cBones.Get(0)));
		Steps(20);
		const std::vector<CMeshPrm> meshes = Meshes();
		ASSERT_EQ(meshes.size(), 3u);
		for (const CMeshPrm& m : meshes) EXPECT_EQ(m.meshBank * 256 + m.meshIndex, MONS_MESH_BANK * 256);
		EndStage();
		PoseGiantModel(0.5f);
		EXPECT_EQ(gSkinModel.cMeshSet.GetNum(), 0);
		EXPECT_EQ(gSkinModel.cSkeleton.cBones.GetNum(), 0);
	}
}

TEST_F(DragonTest, TheMeshBankIsThereForADragonLineOfTheEntryLabelAndTheGiantIsDrawn)
{
	BuildMons({"@MONS DRAGON 100 80 *DEAD"});
	ASSERT_EQ(Meshes().size(), 1u);
	ASSERT_GT(gSkinModel.cMeshSet.GetNum(), 0);
	EXPECT_EQ(GetMeshBankMesh(MONS_MESH_BANK, 0)->nVerticesNum, gSkinModel.cMeshSet.Get(0)->nVerticesNum);
	GetRender3D()->ResetTriangleCount();
	GosDraw();
	EXPECT_GT(GetRender3D()->GetTriangleCount(), 50);
}

TEST_F(DragonTest, AGiantThatFindsAPoolFullLeavesNothingBehind)
{
	BuildMons({});
	ASSERT_NE(MakeGiant(100, 80), nullptr);  // the model is in
	CProcess* pMons = Mons();
	const int32_t nTasks = pMons->cTaskPool.GetLiveCount();
	const int nSprites = pMons->cSpriteMgr.GetFreeCount();
	{
		CAssertCapture asserts;
		FillPool(pMons);
		EXPECT_EQ(MakeGiant(200, 80), nullptr);  // no block
		GiveBack(pMons);
	}
	const uint32_t nFree = FreeUnits();
	CSpriteMgr& cSprites = pMons->cSpriteMgr;
	std::vector<CMapSprite*> taken;
	while (cSprites.GetFreeCount() > 0) taken.push_back(cSprites.Create<CMapSprite>());
	{
		CAssertCapture asserts;
		EXPECT_EQ(MakeGiant(200, 80), nullptr);  // no sprite: the block goes back
	}
	for (CMapSprite* p : taken) cSprites.Release(p);
	Step();  // the tasks the failed giants ended go in their turn
	EXPECT_EQ(FreeUnits(), nFree);
	EXPECT_EQ(pMons->cTaskPool.GetLiveCount(), nTasks);
	EXPECT_EQ(pMons->cSpriteMgr.GetFreeCount(), nSprites);
	EXPECT_EQ(Meshes().size(), 1u);
}

TEST_F(DragonTest, ALineWithABadLabelMakesNoGiant)
{
	BuildMons({"@MONS DRAGON 200 120 DEAD", "@MONS DRAGON 200 120 *ABCDEFGHIJKLMNOPQ"});
	EXPECT_TRUE(Meshes().empty());
}

}  // namespace
