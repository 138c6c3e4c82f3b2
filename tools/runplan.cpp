/*
 * Turns a text of steps into one word of control bits a frame, choosing each word by what the game
 * shows at that moment. LoadText parses the whole text into steps; NextWord, called once a frame
 * in frame order, begins the current step and asks StepWord for its word, moving on within the
 * same frame when a step ends. Position, stillness and the last word sent are kept between calls,
 * since walking, tapping and talking depend on the frames before. The words sent are recorded, and
 * InputText writes them out as runs with the steps as comments.
 */
#include "tools/runplan.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "system/control/controlid.h"
#include "system/random.h"
#include "tools/statementlines.h"

namespace {

// Names match exactly, in upper case. Each bit must be nonzero, as ParseKeys takes 0 for a name
// not found.
constexpr struct {
	const char* pName;
	uint32_t nBit;
} KEY_NAMES[] = {
	{"UP", CTLBIT_UP}, {"DOWN", CTLBIT_DOWN}, {"LEFT", CTLBIT_LEFT}, {"RIGHT", CTLBIT_RIGHT}, {"A", CTLBIT_A},
	{"B", CTLBIT_B}, {"C", CTLBIT_C}, {"X", CTLBIT_X}, {"Y", CTLBIT_Y}, {"Z", CTLBIT_Z}, {"LS", CTLBIT_LS},
	{"RS", CTLBIT_RS}, {"LS2", CTLBIT_LS2}, {"RS2", CTLBIT_RS2}, {"START", CTLBIT_START},
};

// Reads names joined by "+": "UP+A" gives CTLBIT_UP | CTLBIT_A. On failure pKeys may hold the
// names read so far.
bool ParseKeys(const std::string& text, uint32_t* pKeys)
{
	*pKeys = 0;
	// getline yields no empty piece after a final "+", so "A+" would pass as "A" without this
	// test. "+A" and "A++B" do yield an empty name and fail in the loop.
	if (text.empty() || text.back() == '+') return false;
	std::stringstream in(text);
	for (std::string name; std::getline(in, name, '+');) {
		uint32_t nBit = 0;
		for (const auto& key : KEY_NAMES)
			if (name == key.pName) nBit = key.nBit;
		if (!nBit) return false;
		*pKeys |= nBit;
	}
	return *pKeys != 0;
}

bool ParseCount(const std::string& text, long nMin, long* pValue)
{
	char* pEnd = nullptr;
	const long n = std::strtol(text.c_str(), &pEnd, 10);
	// The empty text needs its own test: strtol gives 0 for it and stops at its end, which would
	// pass wherever nMin is 0.
	if (text.empty() || *pEnd || n < nMin) return false;
	*pValue = n;
	return true;
}

std::vector<std::string> SplitWords(const std::string& line)
{
	std::vector<std::string> words;
	for (size_t nAt = line.find_first_not_of(STATEMENT_BLANKS); nAt != std::string::npos;) {
		const size_t nEnd = line.find_first_of(STATEMENT_BLANKS, nAt);
		words.push_back(line.substr(nAt, nEnd - nAt));
		// For the last word nEnd is npos: substr took the rest of the line, and this search from
		// npos finds nothing, which ends the loop.
		nAt = line.find_first_not_of(STATEMENT_BLANKS, nEnd);
	}
	return words;
}

// The state in which a direction key can be expected to move the hero; walk and strike send no
// direction outside it.
bool IsFree(const PlayView& view)
{
	return view.bHero && !view.bHeld && view.step == "walk" && !view.bMsg && !view.bMenu;
}

// How near another enemy may come to the hero's body before a strike steps
// away from it.
constexpr int32_t STRIKE_DODGE = 2;

// Twice a rectangle's middle, which keeps it whole.
int32_t Mid2X(const PlayRect& r) { return 2 * r.x + r.w; }
int32_t Mid2Y(const PlayRect& r) { return 2 * r.y + r.h; }

// The pixels between two rectangles one way, 0 where they overlap.
int32_t Gap(int32_t a, int32_t aw, int32_t b, int32_t bw)
{
	// With a from 0 to 10 and b starting at 14 the gap is 4; the other difference is negative
	// then, and both are when they overlap.
	return std::max({0, b - (a + aw), a - (b + bw)});
}

// Whether b lies within nReach pixels of a, across and up or down.
bool IsWithin(const PlayRect& a, const PlayRect& b, long nReach)
{
	return Gap(a.x, a.w, b.x, b.w) <= nReach && Gap(a.y, a.h, b.y, b.h) <= nReach;
}

// The largest enemy, the nearest by the middles of those as large; or null.
const PlayRect* LargestEnemy(const PlayView& view)
{
	const PlayRect* pFound = nullptr;
	// Starting at -1 lets even an enemy of no area be chosen. The pointer returned points into
	// view.enemies, so it lasts no longer than the view's list.
	long nSize = -1, nDistance = LONG_MAX;
	for (const PlayRect& e : view.enemies) {
		const long dx = Mid2X(e) - Mid2X(view.body), dy = Mid2Y(e) - Mid2Y(view.body);
		const long nArea = (long)e.w * e.h, nD = dx * dx + dy * dy;
		if (nArea > nSize || (nArea == nSize && nD < nDistance)) {
			nSize = nArea;
			nDistance = nD;
			pFound = &e;
		}
	}
	return pFound;
}

// The way from the hero's body to the nearest enemy within nReach pixels of
// it, along the axis it lies farther off on; 0 when none is that near.
uint32_t WayToNearEnemy(const PlayView& view, long nReach)
{
	const PlayRect& b = view.body;
	long nBest = -1;
	uint32_t nWay = 0;
	for (const PlayRect& e : view.enemies) {
		if (!IsWithin(b, e, nReach)) continue;
		const long dx = Mid2X(e) - Mid2X(b), dy = Mid2Y(e) - Mid2Y(b);
		const long nDistance = dx * dx + dy * dy;
		if (nBest >= 0 && nDistance >= nBest) continue;
		nBest = nDistance;
		// Equal distances go up or down, and an enemy right on the body's middle gives DOWN, so an
		// enemy in reach never yields the 0 that means none.
		if (std::labs(dx) > std::labs(dy)) nWay = dx < 0 ? CTLBIT_LEFT : CTLBIT_RIGHT;
		else nWay = dy < 0 ? CTLBIT_UP : CTLBIT_DOWN;
	}
	return nWay;
}

}  // namespace

bool CRunPlan::LoadText(const std::string& text, const std::string& name, std::string& error)
{
	// Steps collect in a local list, so a bad line leaves the plan loaded before untouched; only a
	// full success resets all progress and records.
	std::vector<Step> steps;
	std::istringstream in(text);
	const bool bRead = ForEachStatement(in, [&](const std::string& line, int nLine) {
		Step step;
		std::string why;
		if (!Parse(line, &step, why)) {
			error = name + ":" + std::to_string(nLine) + ": " + why;
			return false;
		}
		step.nLine = nLine;
		steps.push_back(step);
		return true;
	});
	if (!bRead) return false;
	*this = CRunPlan();
	steps_ = std::move(steps);
	name_ = name;
	return true;
}

bool CRunPlan::LoadFile(const char* pPath, std::string& error)
{
	std::ifstream in(pPath, std::ios::binary);
	if (!in) {
		error = std::string(pPath) + ": cannot be read";
		return false;
	}
	std::stringstream text;
	text << in.rdbuf();
	return LoadText(text.str(), pPath, error);
}

// The line must hold at least one word, as the first is read unchecked. Each branch demands an
// exact word count, so stray words make the line unreadable.
bool CRunPlan::Parse(const std::string& line, Step* pStep, std::string& why) const
{
	const std::vector<std::string> w = SplitWords(line);
	const std::string& op = w[0];
	pStep->line = line;
	// A condition from word n on.
	auto cond = [&](size_t n) {
		static constexpr struct {
			const char* pName;
			Cond cond;
			bool bOperand;
		} CONDS[] = {
			{"free", Cond::FREE, false}, {"held", Cond::HELD, false}, {"msg", Cond::MSG, false},
			{"menu", Cond::MENU, false}, {"pause", Cond::PAUSE, false}, {"items", Cond::ITEMS, false},
			{"area", Cond::AREA, true}, {"stage", Cond::STAGE, true},
			{"process", Cond::PROCESS, true}, {"gone", Cond::GONE, true}, {"frame", Cond::FRAME, true},
			{"step", Cond::STEP, true},
			{"phase", Cond::PHASE, true},
		};
		for (const auto& c : CONDS) {
			if (n >= w.size() || w[n] != c.pName) continue;
			// The condition must end the line: "until menu" has two words and "until area X"
			// three.
			if (w.size() != n + (c.bOperand ? 2 : 1)) return false;
			pStep->cond = c.cond;
			if (c.bOperand) pStep->text = w[n + 1];
			// Holds compares the phase with a remainder, so a number of RANDOM_TABLE_SZ or more
			// could never come true.
			if (c.cond == Cond::PHASE)
				return ParseCount(pStep->text, 0, &pStep->nCount) && pStep->nCount < RANDOM_TABLE_SZ;
			return c.cond != Cond::FRAME || ParseCount(pStep->text, 1, &pStep->nCount);
		}
		return false;
	};
	bool bOk = false;
	if (op == "wait") {
		pStep->op = Op::WAIT;
		bOk = w.size() == 2 && ParseCount(w[1], 0, &pStep->nCount);
	} else if (op == "press" && w.size() >= 3 && w[2] == "until") {
		pStep->op = Op::PRESS_UNTIL;
		bOk = ParseKeys(w[1], &pStep->nKeys) && cond(3);
	} else if (op == "press" && w.size() >= 5 && w[2] == "every" && w[4] == "until") {
		// N starts at 2 because pressing every single frame would never let the key go.
		pStep->op = Op::PRESS_UNTIL;
		bOk = ParseKeys(w[1], &pStep->nKeys) && ParseCount(w[3], 2, &pStep->nCount) && cond(5);
	} else if (op == "press") {
		pStep->op = Op::PRESS;
		pStep->nCount = 1;
		bOk = (w.size() == 2 || (w.size() == 3 && ParseCount(w[2], 1, &pStep->nCount))) && ParseKeys(w[1], &pStep->nKeys);
	} else if (op == "hold" && w.size() >= 3 && w[2] == "until") {
		pStep->op = Op::HOLD_UNTIL;
		bOk = ParseKeys(w[1], &pStep->nKeys) && cond(3);
	} else if (op == "hold") {
		pStep->op = Op::HOLD;
		bOk = w.size() == 3 && ParseKeys(w[1], &pStep->nKeys) && ParseCount(w[2], 1, &pStep->nCount);
	} else if (op == "until") {
		// A bare "until" is a hold that names no keys.
		pStep->op = Op::HOLD_UNTIL;
		bOk = cond(1);
	} else if (op == "walk") {
		long nX = 0, nY = 0;
		pStep->op = Op::WALK;
		pStep->bUntil = w.size() > 3;
		bOk = (w.size() == 3 || (w.size() > 4 && w[3] == "until" && cond(4))) && ParseCount(w[1], 0, &nX) &&
			ParseCount(w[2], 0, &nY);
		pStep->nX = (int32_t)nX;
		pStep->nY = (int32_t)nY;
	} else if (op == "strike") {
		pStep->op = Op::STRIKE;
		bOk = w.size() == 2 && ParseCount(w[1], 0, &pStep->nCount);
	} else if (op == "fight") {
		pStep->op = Op::FIGHT;
		bOk = w.size() == 3 && ParseCount(w[1], 0, &pStep->nReach) && ParseCount(w[2], 1, &pStep->nCount);
	} else if (op == "talk") {
		pStep->op = Op::TALK;
		bOk = w.size() == 1 || (w.size() == 2 && ParseCount(w[1], 1, &pStep->nCount));
	} else if (op == "choose") {
		pStep->op = Op::CHOOSE;
		bOk = w.size() == 2 && ParseCount(w[1], 0, &pStep->nCount);
	} else if (op == "mark") {
		pStep->op = Op::MARK;
		bOk = w.size() >= 2;
		// Taken from the line and not from the words, so blanks inside the text survive. The
		// search starts past the four letters of "mark".
		if (bOk) pStep->text = line.substr(line.find_first_not_of(STATEMENT_BLANKS, 4));
	} else {
		why = "no such step: " + op;
		return false;
	}
	if (!bOk) why = "cannot read \"" + line + "\"";
	return bOk;
}

bool CRunPlan::Holds(const Step& step, long nFrame, const PlayView& view) const
{
	switch (step.cond) {
	case Cond::FREE: return IsFree(view);
	case Cond::HELD: return view.bHero && view.bHeld;
	case Cond::MSG: return view.bMsg;
	case Cond::MENU: return view.bMenu;
	case Cond::PAUSE: return view.bPause;
	case Cond::ITEMS: return view.bItems;
	case Cond::AREA: return view.label == step.text;
	case Cond::STAGE: return view.stage == step.text;
	// A view without a processLives function counts as one where nothing lives: this is false
	// then, and GONE true.
	case Cond::PROCESS: return view.processLives && view.processLives(step.text.c_str());
	case Cond::GONE: return !view.processLives || !view.processLives(step.text.c_str());
	case Cond::FRAME: return nFrame >= step.nCount;
	case Cond::STEP: return view.bHero && view.step == step.text;
	case Cond::PHASE: return nFrame % RANDOM_TABLE_SZ == step.nCount;
	}
	return false;
}

// Always returns false, so a step can return its result directly; NextWord tells a failure from a
// finished step by Failed().
bool CRunPlan::Fail(const std::string& why)
{
	const Step& step = steps_[nStep_];
	error_ = name_ + ":" + std::to_string(step.nLine) + ": \"" + step.line + "\": " + why;
	return false;
}

// True means the step uses this frame with the word in pWord. False means it ended without using
// the frame, or failed. The word is cleared first because a step that ended in the same frame may
// have left its keys there.
bool CRunPlan::StepWord(long nFrame, const PlayView& view, uint32_t* pWord)
{
	const Step& step = steps_[nStep_];
	const long n = nStepFrames_;
	*pWord = 0;
	// A step that waits for the game gives up at last.
	auto waiting = [&]() {
		if (n >= PLAN_WAIT_MAX) return Fail("still waiting after " + std::to_string(PLAN_WAIT_MAX) + " frames");
		return true;
	};
	switch (step.op) {
	case Op::WAIT: return n < step.nCount;
	case Op::PRESS:
		if (n < step.nCount) *pWord = step.nKeys;
		// One frame more than the count, with no key, so that a following press of the same key
		// counts as new: "press A 3" sends A three times, then 0.
		return n <= step.nCount;
	case Op::PRESS_UNTIL:
		// Tested before any key is sent, so a condition that holds already costs no frame.
		if (Holds(step, nFrame, view)) return false;
		// Every other frame, or every N frames from the step's first.
		if (step.nCount == 0) *pWord = nLastWord_ == step.nKeys ? 0 : step.nKeys;
		else *pWord = n % step.nCount == 0 ? step.nKeys : 0;
		return waiting();
	case Op::HOLD:
		*pWord = step.nKeys;
		// No release follows, so "hold RIGHT 5" before "hold RIGHT 3" is eight unbroken frames.
		return n < step.nCount;
	case Op::HOLD_UNTIL:
		if (Holds(step, nFrame, view)) return false;
		*pWord = step.nKeys;
		return waiting();
	case Op::MARK: return false;
	case Op::WALK:
		if (view.bHero && view.nX == step.nX && view.nY == step.nY) return false;
		if (step.bUntil && Holds(step, nFrame, view)) return false;
		// Walking cannot answer a message or a menu, so the plan stops here instead of waiting for
		// its time to run out.
		if (view.bMsg || view.bMenu) return Fail("a message or a menu waits");
		if (!IsFree(view)) return waiting();
		return WalkWord(view, step.nX, step.nY, pWord) && waiting();
	case Op::STRIKE: {
		const PlayRect* pEnemy = LargestEnemy(view);
		if (!pEnemy || view.bMsg || view.bMenu) return false;
		// A strike is C for one frame and A in the next, so the frame after C sends A before
		// anything else is looked at.
		if (nLastWord_ == CTLBIT_C) {
			*pWord = CTLBIT_A;
			return waiting();
		}
		if (!IsFree(view)) {
			// Frames in which the hero cannot walk must not count toward being stuck; the next
			// WalkWord starts again from 0.
			nStillFrames_ = -1;
			return waiting();
		}
		const PlayRect& b = view.body;
		// Away first from anything else on it (a falling rock's spot, a boulder).
		for (const PlayRect& e : view.enemies) {
			if (&e == pEnemy || !IsWithin(b, e, STRIKE_DODGE)) continue;
			// The target mirrors the other enemy: one whose middle is 6 pixels to the right gives
			// view.nX - 12. Only the direction matters, since the target is worked out anew each
			// frame.
			return WalkWord(view, view.nX - (Mid2X(e) - Mid2X(b)), view.nY - (Mid2Y(e) - Mid2Y(b)), pWord) &&
				waiting();
		}
		const int32_t nGapX = Gap(b.x, b.w, pEnemy->x, pEnemy->w), nGapY = Gap(b.y, b.h, pEnemy->y, pEnemy->h);
		if (nGapX <= step.nCount && nGapY <= step.nCount) {
			*pWord = CTLBIT_C;
			return waiting();
		}
		// The way from the body's middle to the enemy's; the far way alone
		// once the near way is within reach.
		int32_t dx = (Mid2X(*pEnemy) - Mid2X(b)) / 2, dy = (Mid2Y(*pEnemy) - Mid2Y(b)) / 2;
		const bool bAcross = std::abs(dx) >= std::abs(dy);
		// With a reach of 10, an enemy 40 pixels across and 6 down, overlapping in height, gives
		// dy = 0: the hero walks straight across.
		if (bAcross && nGapY <= step.nCount) dy = 0;
		if (!bAcross && nGapX <= step.nCount) dx = 0;
		return WalkWord(view, view.nX + dx, view.nY + dy, pWord) && waiting();
	}
	case Op::FIGHT: {
		if (view.bMsg || view.bMenu) return false;
		if (view.bHeld) return waiting();  // a blow's pause, an item held up
		const uint32_t nWay = view.bHero ? WayToNearEnemy(view, step.nReach) : 0;
		// Counts frames in a row without a near enemy. Frames in which the hero is held return
		// above and neither add to the count nor clear it.
		nCalmFrames_ = nWay ? 0 : nCalmFrames_ + 1;
		if (nCalmFrames_ >= step.nCount) return false;
		// The direction stays down while A goes on and off every other frame, so that each A is a
		// new press.
		if (nWay) *pWord = nWay | (nLastWord_ & CTLBIT_A ? 0 : CTLBIT_A);
		return waiting();
	}
	case Op::TALK:
		// Until something holds the hero, then until it is free again.
		if (!bTalkBegun_) bTalkBegun_ = view.bHeld || view.bMsg || view.bMenu;
		if (!bTalkBegun_) return n < PLAN_STUCK_FRAMES || Fail("nothing holds the hero");
		// A menu is left open for a step such as choose to answer.
		if (view.bMenu) return false;
		if (view.bMsg) {
			nFreeFrames_ = 0;
			*pWord = nLastWord_ & CTLBIT_A ? 0 : CTLBIT_A;
			return waiting();
		}
		// Only free frames in a row count: "talk 5" lets five pass without a key and ends on the
		// sixth.
		if (!view.bHero || view.bHeld) nFreeFrames_ = 0;
		else if (++nFreeFrames_ > step.nCount) return false;
		return waiting();
	case Op::CHOOSE: {
		// The A must be this step's own. At n = 0 an A in nLastWord_ comes from the step before,
		// and the code below sends 0 first to release it.
		if (nLastWord_ == CTLBIT_A && n > 0) return false;
		if (!view.bMenu && !view.bItems) return waiting();
		const bool bMenu = view.bMenu;
		// One tap at a time with an empty frame between, the cursor read afresh before each. From
		// 0 to 2 in a menu that moves at once: DOWN, 0, DOWN, 0, A.
		if ((bMenu ? view.nMenuCursor : view.nItemCursor) != step.nCount) {
			*pWord = nLastWord_ ? 0 : bMenu ? CTLBIT_DOWN : CTLBIT_RIGHT;
			return waiting();
		}
		*pWord = nLastWord_ ? 0 : CTLBIT_A;
		return waiting();
	}
	}
	return false;
}

// Adds direction bits to a word StepWord has cleared, and fails once the hero has stood still for
// PLAN_STUCK_FRAMES.
bool CRunPlan::WalkWord(const PlayView& view, int32_t nX, int32_t nY, uint32_t* pWord)
{
	nStillFrames_ = view.nX == nLastX_ && view.nY == nLastY_ ? nStillFrames_ + 1 : 0;
	nLastX_ = view.nX;
	nLastY_ = view.nY;
	if (nStillFrames_ >= PLAN_STUCK_FRAMES)
		return Fail("stuck at " + std::to_string(view.nX) + " " + std::to_string(view.nY));
	// Blocked going both ways, it goes one way at a time: first across.
	const bool bBoth = view.nX != nX && view.nY != nY;
	// Stays set until the step ends; up and down are then held back until the column is right,
	// which leads round a corner that blocks the diagonal.
	if (bBoth && nStillFrames_ >= PLAN_SLIDE_FRAMES) bAcross_ = true;
	if (view.nX != nX) *pWord |= view.nX < nX ? CTLBIT_RIGHT : CTLBIT_LEFT;
	if (view.nY != nY && !(bAcross_ && view.nX != nX)) *pWord |= view.nY < nY ? CTLBIT_DOWN : CTLBIT_UP;
	return true;
}

bool CRunPlan::NextWord(long nFrame, const PlayView& view, uint32_t* pWord)
{
	// Several steps may begin in one frame: a mark, or a condition that holds already, passes
	// straight on to the next step.
	while (!Failed() && nStep_ < steps_.size()) {
		if (!bStepBegun_) {
			bStepBegun_ = true;
			nStepFrames_ = 0;
			nStillFrames_ = -1;  // the first frame's place is the one it starts from
			bTalkBegun_ = false;
			nFreeFrames_ = 0;
			nCalmFrames_ = 0;
			bAcross_ = false;
			nLastX_ = view.nX;
			nLastY_ = view.nY;
			begun_.push_back({nFrame, nStep_});
			if (steps_[nStep_].op == Op::MARK)
				marks_ += "mark " + steps_[nStep_].text + " frame " + std::to_string(nFrame) + "\n";
		}
		if (StepWord(nFrame, view, pWord)) {
			++nStepFrames_;
			// Only the first frame's number is kept. InputText counts on from it, so calls must
			// come for consecutive frames.
			if (words_.empty()) nFirstFrame_ = nFrame;
			words_.push_back(*pWord);
			nLastWord_ = *pWord;
			return true;
		}
		if (Failed()) break;
		++nStep_;
		bStepBegun_ = false;
	}
	// The plan is over or has failed, and what pWord holds is no word to send.
	return false;
}

// The words 0 0 4 4 4 become the lines "2 0" and "3 4", a count and a hexadecimal word.
std::string CRunPlan::InputText() const
{
	std::string text;
	size_t nBegun = 0;
	size_t i = 0;
	auto comments = [&](long nFrame) {
		for (; nBegun < begun_.size() && begun_[nBegun].nFrame <= nFrame; ++nBegun)
			text += "# frame " + std::to_string(begun_[nBegun].nFrame) + ": " + steps_[begun_[nBegun].nStep].line + "\n";
	};
	while (i < words_.size()) {
		const long nFrame = nFirstFrame_ + (long)i;
		comments(nFrame);
		// A run goes on to the next step's first frame at most.
		const long nNext = nBegun < begun_.size() ? begun_[nBegun].nFrame : LONG_MAX;
		size_t nEnd = i + 1;
		while (nEnd < words_.size() && words_[nEnd] == words_[i] && nFirstFrame_ + (long)nEnd < nNext) ++nEnd;
		// Room for the longest line: 20 digits, a blank, 8 hexadecimal digits, the line end and
		// the closing null make 31.
		char run[32];
		std::snprintf(run, sizeof(run), "%zu %x\n", nEnd - i, (unsigned)words_[i]);
		text += run;
		i = nEnd;
	}
	// Steps begun after the last word, such as a closing mark, still get their comments.
	comments(LONG_MAX);
	return text;
}
