#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/soundslot.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/monsshottest.h"

namespace {

// Every shot starts at (200, 200) flying right, inside the partner's reach.
constexpr int16_t SHOT_START = 200;

enum ShotPartner {
	NO_PARTNER,
	WALL_CHIPS,       // wall chips round the start
	LOW_CHIP,   // low wall chips round the start
	HERO_BODY,       // the hero's body
	HERO_AIRBORNE,   // the hero's body in the air
	HERO_SHIELD,     // the hero's shield
	SOLID_TAG,  // a door, block or statue
	OTHER_TAG,  // a person, signboard or chest
};

struct ShotRow {
	const char* pShot;
	ShotPartner nPartner;
	int nGoneAfter;  // frames until the shot is gone
	bool bClink;
	int nBeamSparks;
	int nBoltSparks;
};

int16_t gThrowerX = SHOT_START, gThrowerY = SHOT_START;
uint8_t gBoomerangOut = 0;

const std::function<void()> MONS_SHOTS[] = {
	[] { monsbeam::CBeam::Create(SHOT_START + 100, SHOT_START, SHOT_START, SHOT_START, 1); },
	[] { CFire::Create(SHOT_START + 100, SHOT_START, SHOT_START, SHOT_START); },
	[] { CStone::Create(SHOT_START + 100, SHOT_START, SHOT_START, SHOT_START); },
	[] { CStoneB::Create(SHOT_START + 100, SHOT_START, SHOT_START, SHOT_START, 0); },
	[] { monsbeam::CMagic::Create(SHOT_START, SHOT_START, 3, 0); },
	[] { CArrowMT::Create(SHOT_START, SHOT_START, 3); },
	[] { CBoomerangMT::Create(SHOT_START, SHOT_START, 0, &gThrowerX, &gThrowerY, &gBoomerangOut); },
};
const char* const SHOT_NAMES[] = {"beam", "fireball", "stone", "lobbed stone", "bolt", "arrow", "boomerang"};
// Drawables each shot needs.
const int SHOT_SPRITES[] = {1, 1, 1, 2, 1, 2, 2};

std::function<void()> ShotNamed(const char* pName)
{
	for (size_t i = 0; i < std::size(SHOT_NAMES); ++i)
		if (std::string(SHOT_NAMES[i]) == pName) return MONS_SHOTS[i];
	ADD_FAILURE() << pName;
	return [] {};
}

// What ends each shot, and how. A beam leaves walls for 10 frames and passes
// under an airborne hero; frames count from the shot's first step, a
// partner's touch is read one frame after it began.
const ShotRow SHOT_ROWS[] = {
	{"beam", NO_PARTNER, 301, false, 0, 0},
	{"beam", WALL_CHIPS, 11, false, 0, 0},
	{"beam", LOW_CHIP, 301, false, 0, 0},
	{"beam", HERO_BODY, 2, false, 0, 0},
	{"beam", HERO_AIRBORNE, 301, false, 0, 0},
	{"beam", HERO_SHIELD, 2, true, 4, 0},
	{"beam", SOLID_TAG, 1, true, 4, 0},
	{"beam", OTHER_TAG, 301, false, 0, 0},
	{"fireball", NO_PARTNER, 301, false, 0, 0},
	{"fireball", WALL_CHIPS, 1, false, 0, 0},
	{"fireball", LOW_CHIP, 1, false, 0, 0},
	{"fireball", HERO_BODY, 2, false, 0, 0},
	{"fireball", HERO_AIRBORNE, 2, false, 0, 0},
	{"fireball", HERO_SHIELD, 301, false, 0, 0},
	{"fireball", SOLID_TAG, 301, false, 0, 0},
	{"fireball", OTHER_TAG, 301, false, 0, 0},
	// Knocked away on the second frame, the stone lasts 10 more.
	{"stone", NO_PARTNER, 61, false, 0, 0},
	{"stone", WALL_CHIPS, 1, false, 0, 0},
	{"stone", LOW_CHIP, 61, false, 0, 0},
	{"stone", HERO_BODY, 2, false, 0, 0},
	{"stone", HERO_AIRBORNE, 2, false, 0, 0},
	{"stone", HERO_SHIELD, 13, true, 0, 0},
	{"stone", SOLID_TAG, 1, false, 0, 0},
	{"stone", OTHER_TAG, 1, false, 0, 0},
	// Launched from the ground it lands on frames 16, 24 and 32; knocked
	// away it ends on its 31st frame.
	{"lobbed stone", NO_PARTNER, 32, false, 0, 0},
	{"lobbed stone", WALL_CHIPS, 32, false, 0, 0},
	{"lobbed stone", LOW_CHIP, 32, false, 0, 0},
	{"lobbed stone", HERO_BODY, 2, false, 0, 0},
	{"lobbed stone", HERO_AIRBORNE, 2, false, 0, 0},
	{"lobbed stone", HERO_SHIELD, 31, true, 0, 0},
	{"lobbed stone", SOLID_TAG, 32, false, 0, 0},
	{"lobbed stone", OTHER_TAG, 32, false, 0, 0},
	// The bolt flies on through the hero and always bursts.
	{"bolt", NO_PARTNER, 31, false, 0, 4},
	{"bolt", WALL_CHIPS, 1, false, 0, 4},
	{"bolt", LOW_CHIP, 31, false, 0, 4},
	{"bolt", HERO_BODY, 31, false, 0, 4},
	{"bolt", HERO_AIRBORNE, 31, false, 0, 4},
	{"bolt", HERO_SHIELD, 2, true, 0, 4},
	{"bolt", SOLID_TAG, 31, false, 0, 4},
	{"bolt", OTHER_TAG, 31, false, 0, 4},
	// A spent arrow drops for 9 frames.
	{"arrow", NO_PARTNER, 41, false, 0, 0},
	{"arrow", WALL_CHIPS, 10, false, 0, 0},
	{"arrow", LOW_CHIP, 41, false, 0, 0},
	{"arrow", HERO_BODY, 2, false, 0, 0},
	{"arrow", HERO_AIRBORNE, 2, false, 0, 0},
	{"arrow", HERO_SHIELD, 11, true, 0, 0},
	{"arrow", SOLID_TAG, 41, false, 0, 0},
	{"arrow", OTHER_TAG, 41, false, 0, 0},
};

class MonsShotsTest : public MonsShotTest {
protected:
	std::unique_ptr<TestArea> Place(ShotPartner n)
	{
		const float x = SHOT_START - 8, y = SHOT_START - 8, sz = 32;
		switch (n) {
		case HERO_BODY: return std::make_unique<TestArea>(x, y, sz, sz, HITGROUP_PLAYER, 0);
		case HERO_AIRBORNE: return std::make_unique<TestArea>(x, y, sz, sz, HITGROUP_PLAYER, HITKIND_AIRBORNE);
		case HERO_SHIELD: return std::make_unique<TestArea>(x, y, sz, sz, HITGROUP_SHIELD, HITKIND_HARD);
		case SOLID_TAG: return std::make_unique<TestArea>(x, y, sz, sz, HITGROUP_TAGGED, 0, 2);
		case OTHER_TAG: return std::make_unique<TestArea>(x, y, sz, sz, HITGROUP_TAGGED, 0, 0);
		default: return nullptr;
		}
	}
	void Draw(ShotPartner n)
	{
		// Cells 11..14: pixels 176..239 round the start.
		if (n == WALL_CHIPS) Fill(11, 11, 14, 14, CHIP_WALL);
		if (n == LOW_CHIP) Fill(11, 11, 14, 14, CHIP_LOW);
	}
};

TEST_F(MonsShotsTest, EachShotEndsAsItsPartnerTellsIt)
{
	for (const ShotRow& r : SHOT_ROWS) {
		SCOPED_TRACE(std::string(r.pShot) + " partner " + std::to_string(r.nPartner));
		BuildField([&] { Draw(r.nPartner); });
		std::unique_ptr<TestArea> pPartner = Place(r.nPartner);
		Shoot(ShotNamed(r.pShot));
		ASSERT_EQ(Shots(), 1u);
		std::vector<int> sounds;
		for (int n = 1; n < r.nGoneAfter; ++n) {
			Step();
			for (int nSlot : SoundsPlayed()) sounds.push_back(nSlot);
		}
		EXPECT_EQ(Shots(), 1u);
		Step();
		for (int nSlot : SoundsPlayed()) sounds.push_back(nSlot);
		EXPECT_EQ(Shots(), 0u);
		EXPECT_EQ(ShotShadows(), 0u);
		EXPECT_EQ(Played(sounds, SE_CLINK), r.bClink);
		EXPECT_EQ(BeamSparks(), r.nBeamSparks);
		EXPECT_EQ(BoltSparks(), r.nBoltSparks);
		pPartner.reset();
		EndStage();
	}
}

void IdleStep(TCB*) {}

TEST_F(MonsShotsTest, ShortOfATaskOrADrawableAShotMakesNothing)
{
	BuildField();
	CProcess* pMons = Mons();
	CContextScope cScope(pMons);
	for (size_t i = 0; i < std::size(MONS_SHOTS); ++i) {
		SCOPED_TRACE(SHOT_NAMES[i]);
		const int nTasks = pMons->cTaskPool.GetLiveCount(), nFree = pMons->cSpriteMgr.GetFreeCount();
		for (int nLeft = 0; nLeft < SHOT_SPRITES[i]; ++nLeft) {
			std::vector<CMapSprite*> taken;
			while (pMons->cSpriteMgr.GetFreeCount() > nLeft) taken.push_back(pMons->cSpriteMgr.Create<CMapSprite>());
			{
				CAssertCapture cAsserts;
				MONS_SHOTS[i]();
				EXPECT_GE(cAsserts.Count(), 1u);
			}
			EXPECT_EQ(pMons->cSpriteMgr.GetFreeCount(), nLeft);
			for (CMapSprite* p : taken) pMons->cSpriteMgr.Release(p);
		}
		std::vector<TCB*> tasks;
		while (pMons->cTaskPool.GetLiveCount() < pMons->cTaskPool.GetTcbCount())
			tasks.push_back(CreateTask(&IdleStep, 3));
		{
			CAssertCapture cAsserts;
			MONS_SHOTS[i]();
			EXPECT_EQ(cAsserts.Count(), 1u);
		}
		EXPECT_EQ(pMons->cSpriteMgr.GetFreeCount(), nFree);
		for (TCB* p : tasks) pMons->cTaskPool.KillTask(p);
		Step();
		EXPECT_EQ(pMons->cTaskPool.GetLiveCount(), nTasks);
		EXPECT_EQ(Shots(), 0u);
	}
	EXPECT_EQ(gBoomerangOut, 0);  // nothing thrown
}

}  // namespace
