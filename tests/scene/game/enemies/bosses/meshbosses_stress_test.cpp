#include <gtest/gtest.h>

#include <vector>

#include "libimgp/xfu/skinmodel.h"
#include "scene/game/enemies/bosses/box3d.h"
#include "scene/game/enemies/bosses/dragon.h"
#include "scene/game/enemies/bosses/giantmodel.h"
#include "system/gamedata/gamedata.h"
#include "tests/fixtures/meshmonstest.h"
#include "tests/fixtures/monsstress.h"

// The stress fixture with the giant's model and skin in the working folder.
class MeshBossStressTest : public StressTest {
protected:
	void SetUp() override
	{
		StressTest::SetUp();
		CopyGiantFiles();
	}
	// Tumbling cubes and giants that stamp, rage and call rocks down on the hero.
	static void MakeBossArmy()
	{
		CContextScope scope(Mons());
		CBox3D::Create(80, 60, "*DEAD");
		CBox3D::Create(240, 180, "*DEAD");
		CDragon::Create(100, 160, "*DEAD");
		CDragon::Create(240, 80, "*DEAD");
	}
	// Frames with a sword of the first level everywhere every 300th frame, so
	// that the giants rage and call rocks down, and the cubes are pushed,
	// all living on.
	void StrikeNowAndThen(int nFrames)
	{
		for (int i = 0; i < nFrames; ++i) {
			if (i % STRIKE_PERIOD == 0) {
				TestArea cAttack(-1e6f, -1e6f, 2e6f, 2e6f, HITGROUP_ATTACK, HITKIND_SWORD);
				StressSteps(1);
			} else {
				StressSteps(1);
			}
		}
	}
	static constexpr int STRIKE_PERIOD = 300;
};

// The army round the hero for 10,000 frames, struck now and then; then swords and bombs
// everywhere every fourth frame until the bosses died and every rock,
// boulder, explosion and drop ended. The giant's model is the area's, loaded
// with the first giant: the pools are compared from when it was in.
TEST_F(MeshBossStressTest, TheBossesLeaveNoPoolGrownOnceTheyDied)
{
	BuildStressStage();
	{
		CContextScope scope(Mons());
		ASSERT_TRUE(PrepareGiantModel());
	}
	const std::vector<StressPoolState> before = States();
	MakeBossArmy();
	StrikeNowAndThen(STRESS_FRAMES);
	ASSERT_TRUE(IsPlaced());
	EXPECT_EQ(LayerOf(Mons(), MONS_MESH_LAYER).meshes.size(), 4u);  // all four live on
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	StrikeUntil(before, {HITKIND_SWORD, HITKIND_EXPLOSION}, 8000);
	ExpectPoolsAsBefore(before);
	EXPECT_EQ(ScrGetWvar(0), 4);
}

// Areas that end with giants raging and rocks in the air, one after another:
// each new area's first giant loads the model into its own pool.
TEST_F(MeshBossStressTest, AreasEndWithTheBossesAliveAndTheNextAreaLoadsTheModelAnew)
{
	for (int nArea = 0; nArea < 3; ++nArea) {
		SCOPED_TRACE(nArea);
		BuildStressStage();
		MakeBossArmy();
		StrikeNowAndThen(STRESS_FRAMES / 10);
		ASSERT_TRUE(IsPlaced());
		EXPECT_TRUE(Mons()->cMcb.Contains(gSkinModel.cMeshSet.Get(0)->pVertices));
		EndStage();
		EXPECT_EQ(Find("P_MONS"), nullptr);
	}
}
