#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "scene/game/enemies/shots/monsbeam.h"
#include "system/sprite/spriteflags.h"
#include "tests/monsshottest.h"

namespace {

// Every shot starts at (200, 200) flying right, inside the partner's reach.
constexpr int16_t START = 200;

enum Partner {
	NOTHING,
	WALL,       // wall chips round the start
	LOW_CHIP,   // low wall chips round the start
	BODY,       // the hero's body
	AIRBORNE,   // the hero's body in the air
	SHIELD,     // the hero's shield
	SOLID_TAG,  // a door, block or statue
	OTHER_TAG,  // a person, signboard or chest
};

struct Row {
	const char* pShot;
	Partner nPartner;
	int nGoneAfter;  // frames until the shot is gone
	bool bClink;
	int nBeamSparks;
	int nBoltSparks;
};

const std::function<void()> SHOTS[] = {
	[] { monsbeam::CBeam::Create(START + 100, START, START, START, 1); },
	[] { CFire::Create(START + 100, START, START, START); },
	[] { CStone::Create(START + 100, START, START, START); },
	[] { CStoneB::Create(START + 100, START, START, START, 0); },
	[] { monsbeam::CMagic::Create(START, START, 3, 0); },
};
const char* const SHOT_NAMES[] = {"beam", "fireball", "stone", "lobbed stone", "bolt"};

std::function<void()> ShotNamed(const char* pName)
{
	for (size_t i = 0; i < std::size(SHOT_NAMES); ++i)
		if (std::string(SHOT_NAMES[i]) == pName) return SHOTS[i];
	ADD_FAILURE() << pName;
	return [] {};
}

// What ends each shot, and how. A beam leaves walls for 10 frames and passes
// under an airborne hero; frames count from the shot's first step, a
// partner's touch is read one frame after it began.
const Row ROWS[] = {
	{"beam", NOTHING, 301, false, 0, 0},
	{"beam", WALL, 11, false, 0, 0},
	{"beam", LOW_CHIP, 301, false, 0, 0},
	{"beam", BODY, 2, false, 0, 0},
	{"beam", AIRBORNE, 301, false, 0, 0},
	{"beam", SHIELD, 2, true, 4, 0},
	{"beam", SOLID_TAG, 1, true, 4, 0},
	{"beam", OTHER_TAG, 301, false, 0, 0},
	{"fireball", NOTHING, 301, false, 0, 0},
	{"fireball", WALL, 1, false, 0, 0},
	{"fireball", LOW_CHIP, 1, false, 0, 0},
	{"fireball", BODY, 2, false, 0, 0},
	{"fireball", AIRBORNE, 2, false, 0, 0},
	{"fireball", SHIELD, 301, false, 0, 0},
	{"fireball", SOLID_TAG, 301, false, 0, 0},
	{"fireball", OTHER_TAG, 301, false, 0, 0},
	// Knocked away on the second frame, the stone lasts 10 more.
	{"stone", NOTHING, 61, false, 0, 0},
	{"stone", WALL, 1, false, 0, 0},
	{"stone", LOW_CHIP, 61, false, 0, 0},
	{"stone", BODY, 2, false, 0, 0},
	{"stone", AIRBORNE, 2, false, 0, 0},
	{"stone", SHIELD, 13, true, 0, 0},
	{"stone", SOLID_TAG, 1, false, 0, 0},
	{"stone", OTHER_TAG, 1, false, 0, 0},
	// Launched from the ground it lands on frames 16, 24 and 32; knocked
	// away it ends on its 31st frame.
	{"lobbed stone", NOTHING, 32, false, 0, 0},
	{"lobbed stone", WALL, 32, false, 0, 0},
	{"lobbed stone", LOW_CHIP, 32, false, 0, 0},
	{"lobbed stone", BODY, 2, false, 0, 0},
	{"lobbed stone", AIRBORNE, 2, false, 0, 0},
	{"lobbed stone", SHIELD, 31, true, 0, 0},
	{"lobbed stone", SOLID_TAG, 32, false, 0, 0},
	{"lobbed stone", OTHER_TAG, 32, false, 0, 0},
	// The bolt flies on through the hero and always bursts.
	{"bolt", NOTHING, 31, false, 0, 4},
	{"bolt", WALL, 1, false, 0, 4},
	{"bolt", LOW_CHIP, 31, false, 0, 4},
	{"bolt", BODY, 31, false, 0, 4},
	{"bolt", AIRBORNE, 31, false, 0, 4},
	{"bolt", SHIELD, 2, true, 0, 4},
	{"bolt", SOLID_TAG, 31, false, 0, 4},
	{"bolt", OTHER_TAG, 31, false, 0, 4},
};

class MonsShotsTest : public MonsShotTest {
protected:
	std::unique_ptr<TestArea> Place(Partner n)
	{
		const float x = START - 8, y = START - 8, sz = 32;
		switch (n) {
		case BODY: return std::make_unique<TestArea>(x, y, sz, sz, HITGROUP_PLAYER, 0);
		case AIRBORNE: return std::make_unique<TestArea>(x, y, sz, sz, HITGROUP_PLAYER, HITKIND_AIRBORNE);
		case SHIELD: return std::make_unique<TestArea>(x, y, sz, sz, HITGROUP_SHIELD, HITKIND_HARD);
		case SOLID_TAG: return std::make_unique<TestArea>(x, y, sz, sz, HITGROUP_TAGGED, 0, 2);
		case OTHER_TAG: return std::make_unique<TestArea>(x, y, sz, sz, HITGROUP_TAGGED, 0, 0);
		default: return nullptr;
		}
	}
	void Draw(Partner n)
	{
		// Cells 11..14: pixels 176..239 round the start.
		if (n == WALL) Fill(11, 11, 14, 14, CHIP_WALL);
		if (n == LOW_CHIP) Fill(11, 11, 14, 14, CHIP_LOW);
	}
};

TEST_F(MonsShotsTest, EachShotEndsAsItsPartnerTellsIt)
{
	for (const Row& r : ROWS) {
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
		EXPECT_EQ(Played(sounds, SE_MONS_CLINK), r.bClink);
		EXPECT_EQ(BeamSparks(), r.nBeamSparks);
		EXPECT_EQ(BoltSparks(), r.nBoltSparks);
		pPartner.reset();
		EndStage();
	}
}

}  // namespace
