/*
 * Plays short lives of field objects frame by frame and compares the whole log of their sounds
 * with an expected list. Each case first calls Begin, which builds the stage and restarts the log,
 * then drives the object through Hear or the helpers built on it. Hear alone advances the frame
 * count and adds to the log, so a frame stepped in another way would put later numbers out. Frames
 * count from 1 and run on across the calls of a case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/game/map/direction.h"
#include "scene/game/objects/hazards/rock.h"
#include "scene/game/objects/solidobject.h"
#include "scene/soundslot.h"
#include "system/control/controlid.h"
#include "system/gamedata/gamedata.h"
#include "system/sound/dsound.h"
#include "tests/fixtures/audiofiles.h"
#include "tests/fixtures/audiohold.h"
#include "tests/fixtures/objecttest.h"
#include "tests/fixtures/soundlog.h"

namespace {

constexpr int OBJECT_SOUNDS[] = {SE_RUMBLE, SE_CRASH, SE_CLINK, SE_DROP};

// A sound and the frame of the object's life it played in.
struct Heard {
	int nFrame;
	int nSlot;
	bool operator==(const Heard&) const = default;
};

// GoogleTest finds this by argument lookup, so a failed comparison of two logs prints readable
// pairs.
void PrintTo(const Heard& h, std::ostream* pOut)
{
	*pOut << "{" << h.nFrame << ", " << h.nSlot << "}";
}

// The field objects with the sounds that they play loaded; each frame's
// plays are kept with the frame's number.
class ObjectSoundsTest : public ObjectTest {
protected:
	void SetUp() override
	{
		ObjectTest::SetUp();
		pHold_ = std::make_unique<CAudioHold>();
		const std::string wav = dir.Write("se.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		// One wave serves for every slot, since the log compares slot numbers and not what is
		// heard.
		for (int nSlot : OBJECT_SOUNDS) ASSERT_TRUE(gDSound.LoadWave(nSlot, wav.c_str()));
		gGAMEDATA.Item = 1 << ITEMBIT_POWER_GLOVE;
	}
	void TearDown() override
	{
		// SetUp in reverse: the slots are emptied while the audio hold still exists, and the base
		// fixture goes last.
		for (int nSlot : OBJECT_SOUNDS) gDSound.Unload(nSlot);
		pHold_.reset();
		ObjectTest::TearDown();
	}

public:
	// n frames, each after the action for it.
	void Hear(int n, const std::function<void()>& before = [] {}, uint32_t nHeld = 0)
	{
		// The action runs before the count goes up, so in it nFrame is the number of frames
		// already finished.
		for (int i = 0; i < n; ++i) {
			before();
			Step(nHeld);
			++nFrame;
			for (int nSlot : SoundsPlayed()) heard.push_back({nFrame, nSlot});
		}
	}
	// n frames of the hero pushing the tag that way.
	void HearPush(CHitTag* pTag, int nDir, int n)
	{
		// Indexed by direction, so the order must stay down, up, left, right.
		const uint32_t PAD[4] = {CTLBIT_DOWN, CTLBIT_UP, CTLBIT_LEFT, CTLBIT_RIGHT};
		Hear(
			n,
			[=] {
				pTag->nFlags |= TAGFLAG_PUSHED;
				pTag->nMsg = (uint8_t)nDir;
			},
			PAD[nDir]);
	}
	// n frames of a blow of the kind on the rectangle; it lands in the first.
	void HearBlow(float x, float y, uint32_t nKind, int n = 3, float fSize = 8)
	{
		// The area lives until this call returns, so the blow stays on the rectangle for all n
		// frames.
		TestArea cBlow(x, y, fSize, fSize, HITGROUP_ATTACK, nKind);
		Hear(n);
	}
	// The hero's swing that A starts, to its end.
	void HearSwing()
	{
		Hear(1, [] {}, CTLBIT_A);
		Hear(40);
	}
	void Begin(const char* pHeroLine, std::initializer_list<const char*> objects, std::function<void()> drawMap)
	{
		Build(pHeroLine, objects, {}, drawMap);
		// Drops whatever played while the stage was built, so that the log starts with frame 1.
		SoundsPlayed();
		nFrame = 0;
		heard.clear();
	}

	// Public like the helpers above: the lives reach them through a base class pointer, which
	// protected access from a test's derived class does not allow.
	int nFrame = 0;
	std::vector<Heard> heard;

private:
	std::unique_ptr<CAudioHold> pHold_;
};

TEST_F(ObjectSoundsTest, EachObjectPlaysItsSoundsAtTheirMomentsAndNoOthers)
{
	using Self = ObjectSoundsTest;
	const struct {
		const char* pObject;
		std::function<void(Self*)> life;
		std::vector<Heard> sounds;
	} cases[] = {
		{"a crumbling floor: a rumble as the hero steps on it, the crash as it breaks 31 frames on",
			[](Self* t) {
				t->Begin(HERO_AWAY, {"@EFFECT BREAKMCHR 10 10 13"}, [] {});
				t->Hear(5);
				{
					// The body arrives in frame 6 and the rumble follows in 7; the crash comes at
					// 7 + 31 = 38, long after the body has gone.
					TestArea cBody(166, 166, 3, 3, HITGROUP_PLAYER, 0);
					t->Hear(2);
				}
				t->Hear(60);
			},
			{{7, SE_RUMBLE}, {38, SE_CRASH}}},
		{"a hazard: a clink as each blow lands on it",
			[](Self* t) {
				t->Begin(HERO_AWAY, {"@MONS JAMAR 160 160 7"}, [] {});
				t->HearBlow(164, 164, HITKIND_SWORD, 5);
				t->Hear(5);
				t->HearBlow(164, 164, HITKIND_ARROW, 5);
			},
			{{2, SE_CLINK}, {12, SE_CLINK}}},
		{"a pushed block: a rumble where it starts to slide, nothing as it slides and stops",
			[](Self* t) {
				t->Begin("@PLAYER POS 140 166 VEC_R", {"@EFFECT MOVEMCHR B 10 10 (2,64,160,16,16) BIT(1,2,3,4)"},
					[] {});
				// Set before a step from what the last one left: sliding first seen ahead of frame
				// 68 gives 67, the same frame as the rumble.
				int nStart = 0;
				t->Hear(
					120, [&] { if (!nStart && IsSliding()) nStart = t->nFrame; }, CTLBIT_RIGHT);
				EXPECT_EQ(nStart, 67);  // the frame it starts to slide
			},
			{{67, SE_RUMBLE}}},
		{"a rolling rock: the crash of each landing, a clink as a blow lands",
			[](Self* t) {
				t->Begin(HERO_AWAY, {}, [] {});
				{
					CContextScope scope(Mons());
					CRock::Create(140, 20, ROCK_ONCE);
				}
				t->Hear(50);
				t->HearBlow(0, 0, HITKIND_SWORD, 3, 400);  // wherever it is
				t->Hear(40);
			},
			{{42, SE_CRASH}, {52, SE_CLINK}, {83, SE_CRASH}}},
		{"a boulder: a sword's clink at rest, a rumble as it starts to roll, a clink while it rolls, the drop into a pit",
			[](Self* t) {
				t->Begin(HERO_AWAY, {"@MONS ROCKB 160 160 0"}, [] { MapB.SetChip(CHIP_PIT, 11, 10); });
				// Frames 1 to 3 are the sword and 4 to 6 the arrow, so the 31 pushes fill 7 to 37
				// and the last one starts the roll. The second arrow begins in 38 and rings in 39.
				CHitTag* pTag = TagAt(170, 170);
				t->HearBlow(170, 170, HITKIND_SWORD);
				t->HearBlow(170, 170, HITKIND_ARROW);  // at rest only the sword rings
				t->HearPush(pTag, DIRVEC_R, 31);
				t->HearBlow(176, 170, HITKIND_ARROW, 2);
				t->Hear(40);
			},
			{{2, SE_CLINK}, {37, SE_RUMBLE}, {39, SE_CLINK}, {43, SE_DROP}}},
		{"a statue: a clink for a blow, rumbles as its resistance and its shaking end, one a step of 60, the drop into a pit",
			[](Self* t) {
				t->Begin(HERO_AWAY, {"@EFFECT STONESTATUE S 160 160 BIT(4)"}, [] { MapB.SetChip(CHIP_PIT, 12, 11); });
				CHitTag* pTag = FindTagByName("S");
				t->HearBlow(166, 166, HITKIND_BOOMERANG);
				t->HearBlow(166, 166, HITKIND_EXPLOSION);  // not brittle: a blast does nothing
				// Pushes one frame at a time so that it stops right after the drop is logged; the
				// limit of 300 frames ends the loop if no drop comes. Pushing starts in frame 7,
				// so the rumble at 18 falls on the twelfth push.
				while (t->nFrame < 300 && (t->heard.empty() || t->heard.back().nSlot != SE_DROP))
					t->HearPush(pTag, DIRVEC_R, 1);
				t->Hear(100);  // it sinks
			},
			{{2, SE_CLINK}, {18, SE_RUMBLE}, {49, SE_RUMBLE}, {109, SE_RUMBLE}, {157, SE_DROP}}},
		// The blade reaches x 160 at the fourth step of the swing that A starts.
		{"a boulder at rest under the hero's sword: a clink where the blade first meets it",
			[](Self* t) {
				t->Begin("@PLAYER POS 136 176 VEC_R", {"@MONS ROCKB 160 160 0"}, [] {});
				t->HearSwing();
			},
			{{7, SE_CLINK}}},
		{"a statue under the hero's sword: a clink where the blade first meets it",
			[](Self* t) {
				t->Begin("@PLAYER POS 136 176 VEC_R", {"@EFFECT STONESTATUE S 160 160 BIT(4)"}, [] {});
				t->HearSwing();
			},
			{{7, SE_CLINK}}},
		{"a statue walking by a message: a rumble every 60 frames",
			[](Self* t) {
				t->Begin(HERO_AWAY, {"@EFFECT STONESTATUE S 160 160 0"}, [] {});
				CHitTag* pTag = FindTagByName("S");
				pTag->nFlags |= TAGFLAG_MSG1;
				pTag->nMsg = DIRVEC_R;
				// 130 frames take in the rumbles at 61 and 121 and end before another 60 have
				// passed.
				t->Hear(130);
			},
			{{61, SE_RUMBLE}, {121, SE_RUMBLE}}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pObject);
		c.life(this);
		// Compares order, frames and length, so an extra sound fails a case just as a missing one
		// does.
		EXPECT_EQ(heard, c.sounds);
		EndStage();
	}
}

}  // namespace
