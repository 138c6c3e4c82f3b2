#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A rectangle in map pixels.
struct PlayRect {
	int32_t x = 0, y = 0, w = 0, h = 0;
};

// What a plan sees of the game after a frame (tools/runtrace.cpp reads it).
struct PlayView {
	bool bHero = false;        // a hero is in play
	int32_t nX = 0, nY = 0;    // its pixel position
	std::string step;          // its main task's step (runtrace.h)
	bool bHeld = false;        // its process is paused
	PlayRect body;             // its body's hit area
	std::vector<PlayRect> enemies;  // the enemies' hit areas
	bool bMsg = false;         // the message window waits for a key
	bool bMenu = false;        // a menu waits for a choice
	int32_t nMenuCursor = 0;
	bool bPause = false;       // the pause menu is open
	bool bItems = false;       // the item screen is open
	int32_t nItemCursor = -1;  // its cursor's slot
	std::string stage, label;  // the stage script and the label the area was entered by
	std::function<bool(const char*)> processLives;  // a process of that name is there
};

// A plan: what a player does, written as goals, which the runner turns into
// the control word of every frame by looking at the game after each frame,
// and records as an input file (tools/runinput.h) that plays the same.
// A line a step, its words parted by spaces and tabs ("#" starts a comment):
//
//   wait N               N frames of nothing
//   press KEYS [N]       KEYS held for N frames (1), then a frame of nothing
//   hold KEYS N          KEYS held for N frames
//   hold KEYS until C    KEYS held until the condition C holds
//   press KEYS until C   KEYS every other frame until C holds
//   press KEYS every N until C
//                        KEYS for a frame every N frames (N at least 2) until C holds
//   until C              nothing until C holds
//   walk X Y [until C]   the hero walks to the pixel (X, Y), both ways at once
//                        while both differ (blocked so for PLAN_SLIDE_FRAMES,
//                        across first, then up or down), or until C holds; it
//                        waits while the hero is held, and fails when a
//                        message or a menu waits
//   strike R             jump attacks on the largest enemy (the nearest of
//                        those as large) until none is left: the hero walks
//                        towards it until its body is within R pixels of the
//                        enemy's area, lined up first where that is far off
//                        the other way so that it faces the enemy, then C and
//                        A the next frame; it first steps away from any other
//                        enemy that comes within 2 pixels of its body; it waits while the hero is not
//                        free, ends when a message or a menu waits, and
//                        fails as a walk does
//   fight R N            the hero turns to the nearest enemy within R pixels
//                        of its body (the way it lies farther off) and swings,
//                        A every other frame, and stands while none is that
//                        near; it waits while the hero is held, and ends once
//                        none has been near for N frames or when a message or
//                        a menu waits
//   talk [N]             A at every page and end of the message window until
//                        the hero is free (for N frames more, reading a
//                        window that opens meanwhile) or a menu waits
//   choose N             in the menu that waits, the cursor down to item N, then A;
//                        on the item screen, the cursor right to slot N, then A
//   mark TEXT            writes "mark TEXT frame F" (F the next frame) to the output
//
// KEYS are control names joined by "+" (UP+A): UP DOWN LEFT RIGHT A B C X Y
// Z LS RS LS2 RS2 START. Conditions: free (the hero in play, not held,
// walking), held, msg, menu, pause (the pause menu), items (the item
// screen), area LABEL, stage FILE, process NAME (there), gone NAME (not
// there), frame F (the next frame is F), step NAME (the hero's main task runs
// that step: swing, useitem, ...), phase N (the next frame's number
// modulo the length of the game's table of random numbers, which it reads
// by the frame: a fight begun at the same phase takes the same random turns
// from any start). A step that waits
// fails after PLAN_WAIT_MAX frames; a walk fails when the hero, free,
// has not moved for PLAN_STUCK_FRAMES frames of it.
class CRunPlan {
public:
	static constexpr long PLAN_WAIT_MAX = 20000;
	static constexpr long PLAN_STUCK_FRAMES = 40;
	static constexpr long PLAN_SLIDE_FRAMES = 2;

	// On failure error names the file and the line.
	bool LoadText(const std::string& text, const std::string& name, std::string& error);
	bool LoadFile(const char* pPath, std::string& error);

	// The word of frame nFrame from what the frames before left; false once
	// the plan has ended, or failed (Failed() then, and Error() says why).
	bool NextWord(long nFrame, const PlayView& view, uint32_t* pWord);
	bool Failed() const { return !error_.empty(); }
	const std::string& Error() const { return error_; }
	// What "mark" wrote, a line each.
	const std::string& Marks() const { return marks_; }

	// The words given so far as the runner's input file: each step's line as a
	// comment with the frame it began in, then its runs of frames.
	std::string InputText() const;

private:
	enum class Op { WAIT, PRESS, PRESS_UNTIL, HOLD, HOLD_UNTIL, WALK, STRIKE, FIGHT, TALK, CHOOSE, MARK };
	enum class Cond { FREE, HELD, MSG, MENU, PAUSE, ITEMS, AREA, STAGE, PROCESS, GONE, FRAME, STEP, PHASE };
	struct Step {
		Op op;
		uint32_t nKeys = 0;
		long nCount = 0;
		int32_t nX = 0, nY = 0;
		Cond cond = Cond::FREE;
		long nReach = 0;      // a fight's distance
		bool bUntil = false;  // a walk that ends when its condition holds
		std::string text;  // the condition's name or the mark's text
		std::string line;  // as written
		int nLine = 0;
	};
	struct Begun {
		long nFrame;
		size_t nStep;
	};

	bool Parse(const std::string& line, Step* pStep, std::string& why) const;
	bool Holds(const Step& step, long nFrame, const PlayView& view) const;
	// The word of the current step, or false when it has ended without a frame.
	bool StepWord(long nFrame, const PlayView& view, uint32_t* pWord);
	bool Fail(const std::string& why);
	// A walk's frame towards (nX, nY): false when it has failed stuck.
	bool WalkWord(const PlayView& view, int32_t nX, int32_t nY, uint32_t* pWord);

	std::vector<Step> steps_;
	std::string name_;
	size_t nStep_ = 0;
	long nStepFrames_ = 0;   // frames given to the current step
	bool bStepBegun_ = false;
	long nStillFrames_ = 0;  // a walk's frames without a move
	bool bTalkBegun_ = false;  // something has held the hero since the talk began
	long nFreeFrames_ = 0;     // the talk's frames with the hero free since the last message
	long nCalmFrames_ = 0;     // a fight's frames without an enemy near
	bool bAcross_ = false;     // the walk goes across first
	int32_t nLastX_ = 0, nLastY_ = 0;
	uint32_t nLastWord_ = 0;
	long nFirstFrame_ = 1;
	std::vector<uint32_t> words_;
	std::vector<Begun> begun_;
	std::string marks_;
	std::string error_;
};
