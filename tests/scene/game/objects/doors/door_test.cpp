/*
 * Checks the key door: two leaves drawn as quads over a 32 x 32 square, and a solid area that
 * blocks the hero until they have slid apart. A hero who pushes against the door's face with a key
 * spends it, sets the door's flag and starts the 20-step opening; without a key there is only a
 * locked sound. The flag also decides whether a door is made open. The tests read corners, tag
 * flags, sounds and the key counters frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/game/objects/doors/door.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/fieldobjecttest.h"

namespace {

using DoorTest = FieldObjectTest;


// In the order of the picture's corners: top left, top right, bottom right, bottom left. A turned
// door keeps this order, so its first corner need not be the top left one on the map.
struct Corners {
	int16_t x[4], y[4];
};

void ExpectCorners(const CQuadPrm& q, const Corners& c)
{
	for (int i = 0; i < 4; ++i) {
		EXPECT_EQ(q.x[i], c.x[i]) << "corner " << i;
		EXPECT_EQ(q.y[i], c.y[i]) << "corner " << i;
	}
}

// Creates the door in the effect process's context, as a script line would place it there. The
// result is null when the door is refused.
CDoor* MakeDoor(int nId, float x, float y, int nDir)
{
	return FieldObjectTest::In(FieldObjectTest::Effect(), [&] { return CDoor::Create(nId, x, y, nDir); });
}

TEST_F(DoorTest, ADoorsLeavesCoverItsSquareTurnedToItsFace)
{
	Play({"@PLAYER POS 400 400 VEC_D"});
	// The door's square from (100, 60), its centre (116, 76); each leaf 16 by
	// 32 in the door's own frame, the left one at -8 from the centre, turned
	// so that the picture's bottom edge lies on the door's face.
	const struct {
		int nDir;
		// Facing left, a corner at (x, y) from the centre goes to (-y, x). The left leaf's first
		// corner, (-16, -16), becomes (16, -16), which is (132, 60) on the map.
		Corners left, right;
	} cases[] = {
		{DIRVEC_D, {{100, 116, 116, 100}, {60, 60, 92, 92}}, {{116, 132, 132, 116}, {60, 60, 92, 92}}},
		{DIRVEC_U, {{132, 116, 116, 132}, {92, 92, 60, 60}}, {{116, 100, 100, 116}, {92, 92, 60, 60}}},
		{DIRVEC_L, {{132, 132, 100, 100}, {60, 76, 76, 60}}, {{132, 132, 100, 100}, {76, 92, 92, 76}}},
		{DIRVEC_R, {{100, 100, 132, 132}, {92, 76, 76, 92}}, {{100, 100, 132, 132}, {76, 60, 60, 76}}},
		{DIR_NONE, {{100, 116, 116, 100}, {60, 60, 92, 92}}, {{116, 132, 132, 116}, {60, 60, 92, 92}}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nDir);
		ASSERT_NE(MakeDoor(1, 100, 60, c.nDir), nullptr);
		const CObjectLayer layer = Layer(Effect(), LEAF_LAYER);
		ASSERT_GE(layer.quads.size(), 2u);
		// The doors of earlier passes stay on the layer, so the newest one owns the last two
		// quads.
		const CQuadPrm& left = layer.quads[layer.quads.size() - 2];
		const CQuadPrm& right = layer.quads.back();
		ExpectCorners(left, c.left);
		ExpectCorners(right, c.right);
		const uint16_t uLeft[4] = {160, 175, 175, 160}, uRight[4] = {175, 192, 192, 175}, v[4] = {48, 48, 79, 79};
		for (int i = 0; i < 4; ++i) {
			EXPECT_EQ(left.u[i], uLeft[i]);
			EXPECT_EQ(right.u[i], uRight[i]);
			EXPECT_EQ(left.v[i], v[i]);
			EXPECT_EQ(right.v[i], v[i]);
		}
		EXPECT_EQ(left.bank, 2);
		EXPECT_EQ(right.bank, 2);
	}
	const CHitTag* pTag = FindTagByName("DOOR001");
	ASSERT_NE(pTag, nullptr);
	EXPECT_EQ(pTag->nId, 2);
	// The area: 32 x 20 from the square's corner, hard.
	EXPECT_EQ(FindTagInRect(100, 60, 1, 1), pTag);
	// The last pixels inside are 100 + 32 - 1 = 131 and 60 + 20 - 1 = 79. One further finds
	// nothing, although doors of all five facings stand here, so turning a door does not turn its
	// area.
	EXPECT_EQ(FindTagInRect(131, 79, 1, 1), pTag);
	EXPECT_EQ(FindTagInRect(132, 79, 1, 1), nullptr);
	EXPECT_EQ(FindTagInRect(131, 80, 1, 1), nullptr);
	EXPECT_EQ(MakeDoor(2, 100, 60, DIRVEC_D)->cHitArea.nKind, HITKIND_HARD | HITKIND_SHOTSTOP);
}

// The door at (100, 60) facing down; the hero walks into it from below
// facing up, from above, from the left and from the right.
struct Approach {
	const char* pPos;
	uint32_t nHeld;
	int nDir;
};
constexpr Approach APPROACHES[] = {
	{"@PLAYER POS 116 110 VEC_U", CTLBIT_UP, DIRVEC_U},
	{"@PLAYER POS 116 30 VEC_D", CTLBIT_DOWN, DIRVEC_D},
	{"@PLAYER POS 85 75 VEC_R", CTLBIT_RIGHT, DIRVEC_R},
	{"@PLAYER POS 145 75 VEC_L", CTLBIT_LEFT, DIRVEC_L},
};

TEST_F(DoorTest, AKeyDoorOpensOnlyToAHeroWithAKeyAtItsFace)
{
	for (const int nKeys : {1, 0}) {
		for (const Approach& a : APPROACHES) {
			SCOPED_TRACE(std::string(a.pPos) + " keys " + std::to_string(nKeys));
			// The door's flag would otherwise stay set from the pass with a key, and the next door
			// would be made open.
			Fresh();
			Play({"@EFFECT DOOR005 100 60 VEC_D", a.pPos});
			gGAMEDATA.Key = nKeys;
			// A door facing down is met at its face only by a hero heading up.
			const bool bFront = a.nDir == DIRVEC_U;
			CHitTag* pTag = FindTagByName("DOOR005");
			int nUsed = 0;
			std::vector<int> sounds;
			for (int i = 1; i <= 50 && !nUsed; ++i) {
				Frames(1, a.nHeld);
				for (int nSlot : SoundsPlayed()) sounds.push_back(nSlot);
				if (gGAMEDATA.FlagDoor[5]) nUsed = i;
			}
			if (bFront && nKeys) {
				ASSERT_GT(nUsed, 0);
				EXPECT_EQ(sounds, std::vector<int>{SE_GRIND});
				// The door only books the loss of a key here; the count itself drops one frame
				// later.
				EXPECT_EQ(gAPPWORK.AddKey, -1);  // the hero's counters take it in the next frame
				Frame();
				EXPECT_EQ(gGAMEDATA.Key, 0);
				// It opens in 20 steps, its first in the frame after the key; then the hero passes.
				Frames(18);
				// One frame and 18 more make 19 steps, and the door still blocks. The 20th
				// disables its tag.
				EXPECT_EQ(pTag->nFlags & TAGFLAG_DISABLED, 0u);
				Frame();
				EXPECT_EQ(pTag->nFlags & TAGFLAG_DISABLED, TAGFLAG_DISABLED);
				Frames(15);
				Frames(40, a.nHeld);
				// Above y 60 the hero has left the door's area on the far side.
				EXPECT_LT(Py(), 60);
			} else {
				EXPECT_EQ(nUsed, 0);
				EXPECT_EQ(gGAMEDATA.Key, nKeys);
				EXPECT_EQ(gAPPWORK.AddKey, 0);
				// Without a key its face answers with the locked sound.
				EXPECT_EQ(sounds, bFront ? std::vector<int>{SE_BUZZ} : std::vector<int>{});
				EXPECT_EQ(pTag->nFlags & TAGFLAG_DISABLED, 0u);
			}
		}
	}
}

TEST_F(DoorTest, TheLockedSoundPlaysAtMostOnceIn30FramesOfTouching)
{
	Play({"@EFFECT DOOR005 100 60 VEC_D", "@PLAYER POS 400 400 VEC_D"});
	CHitTag* pTag = FindTagByName("DOOR005");
	std::vector<int> frames;
	for (int i = 1; i <= 75; ++i) {
		// Set anew before each frame, so the touch never pauses and only the door's own wait
		// spaces the sounds. The next would come at frame 91, after the loop.
		pTag->nFlags |= TAGFLAG_TOUCHED;  // as the hero walking into its face
		pTag->nMsg = DIRVEC_U;
		Frame();
		if (!SoundsPlayed().empty()) frames.push_back(i);
	}
	EXPECT_EQ(frames, (std::vector<int>{1, 31, 61}));
}

TEST_F(DoorTest, AnOpenedDoorStaysOpenAndOneWithoutAFaceNeverOpens)
{
	// Set before Play, since the door looks at its flag when it is made.
	gGAMEDATA.FlagDoor[7] = 1;
	Play({"@EFFECT DOOR007 100 60 VEC_D", "@EFFECT DOOR008 200 60", "@PLAYER POS 216 110 VEC_U"});
	gGAMEDATA.Key = 3;
	const CHitTag* pOpen = FindTagByName("DOOR007");
	EXPECT_EQ(pOpen->nFlags & TAGFLAG_DISABLED, TAGFLAG_DISABLED);
	const CObjectLayer layer = Layer(Effect(), LEAF_LAYER);
	ASSERT_EQ(layer.quads.size(), 4u);
	// An open door's leaves stand 8 pixels further out on each side: the left one from 100 to 92,
	// the right one from 116 to 124.
	ExpectCorners(layer.quads[0], {{92, 108, 108, 92}, {60, 60, 92, 92}});
	ExpectCorners(layer.quads[1], {{124, 140, 140, 124}, {60, 60, 92, 92}});
	// The hero has three keys and pushes at the middle of DOOR008, x 200 + 16, so only the missing
	// face can keep it shut.
	Frames(60, CTLBIT_UP);
	EXPECT_EQ(gGAMEDATA.FlagDoor[8], 0);
	EXPECT_EQ(gGAMEDATA.Key, 3);
	EXPECT_EQ(FindTagByName("DOOR008")->nFlags & TAGFLAG_DISABLED, 0u);
	EXPECT_TRUE(SoundsPlayed().empty());
}

TEST_F(DoorTest, ADoorNeedsANumberBelow128AndRoom)
{
	Play({"@PLAYER POS 400 400 VEC_D"});
	const Usage before = UsageOf(Effect());
	CAssertCapture asserts;
	EXPECT_EQ(MakeDoor(128, 100, 60, DIRVEC_D), nullptr);
	// The text must match the door's assert letter for letter, so rewording that condition means
	// changing it here too.
	EXPECT_TRUE(asserts.Has("nId<gGAMEDATA.FlagDoor.bits_num"));
	EXPECT_EQ(MakeDoor(-1, 100, 60, DIRVEC_D), nullptr);
	EXPECT_EQ(UsageOf(Effect()), before);
	EXPECT_EQ(Run("@EFFECT DOOR128 100 60 VEC_D"), 0);
	SpriteHog hog(Effect());
	// Measured with the hog in place, so whatever the failed door kept would show as a difference
	// after the next frame.
	const Usage full = UsageOf(Effect());
	EXPECT_EQ(MakeDoor(3, 100, 60, DIRVEC_D), nullptr);
	Frame();
	EXPECT_EQ(UsageOf(Effect()), full);
	EXPECT_EQ(FindTagByName("DOOR003"), nullptr);
}

}  // namespace
