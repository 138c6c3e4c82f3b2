#include "tools/runplan.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "system/control/controlid.h"
#include "tools/statementlines.h"

namespace {

constexpr long ITEM_SLOTS = 8;  // the item screen's, the cursor wrapping round them

constexpr struct {
	const char* pName;
	uint32_t nBit;
} KEY_NAMES[] = {
	{"UP", CTLBIT_UP}, {"DOWN", CTLBIT_DOWN}, {"LEFT", CTLBIT_LEFT}, {"RIGHT", CTLBIT_RIGHT}, {"A", CTLBIT_A},
	{"B", CTLBIT_B}, {"C", CTLBIT_C}, {"X", CTLBIT_X}, {"Y", CTLBIT_Y}, {"Z", CTLBIT_Z}, {"LS", CTLBIT_LS},
	{"RS", CTLBIT_RS}, {"LS2", CTLBIT_LS2}, {"RS2", CTLBIT_RS2}, {"START", CTLBIT_START},
};

bool ParseKeys(const std::string& text, uint32_t* pKeys)
{
	*pKeys = 0;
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
	if (text.empty() || *pEnd || n < nMin) return false;
	*pValue = n;
	return true;
}

std::vector<std::string> Words(const std::string& line)
{
	std::istringstream in(line);
	std::vector<std::string> words;
	for (std::string word; in >> word;) words.push_back(word);
	return words;
}

// The way from the hero's body to the nearest enemy within nReach pixels of
// it, along the axis it lies farther off on; 0 when none is that near.
uint32_t WayToFoe(const PlayView& view, long nReach)
{
	const PlayRect& b = view.body;
	long nBest = -1;
	uint32_t nWay = 0;
	for (const PlayRect& f : view.foes) {
		const long nGapX = std::max({0L, (long)f.x - (b.x + b.w), (long)b.x - (f.x + f.w)});
		const long nGapY = std::max({0L, (long)f.y - (b.y + b.h), (long)b.y - (f.y + f.h)});
		if (nGapX > nReach || nGapY > nReach) continue;
		const long dx = 2L * f.x + f.w - (2L * b.x + b.w), dy = 2L * f.y + f.h - (2L * b.y + b.h);
		const long nDistance = dx * dx + dy * dy;
		if (nBest >= 0 && nDistance >= nBest) continue;
		nBest = nDistance;
		if (std::labs(dx) > std::labs(dy)) nWay = dx < 0 ? CTLBIT_LEFT : CTLBIT_RIGHT;
		else nWay = dy < 0 ? CTLBIT_UP : CTLBIT_DOWN;
	}
	return nWay;
}

bool IsFree(const PlayView& view)
{
	return view.bHero && !view.bHeld && view.step == "walk" && !view.bMsg && !view.bMenu;
}

}  // namespace

bool CRunPlan::LoadText(const std::string& text, const std::string& name, std::string& error)
{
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

bool CRunPlan::Parse(const std::string& line, Step* pStep, std::string& why) const
{
	const std::vector<std::string> w = Words(line);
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
		};
		for (const auto& c : CONDS) {
			if (n >= w.size() || w[n] != c.pName) continue;
			if (w.size() != n + (c.bOperand ? 2 : 1)) return false;
			pStep->cond = c.cond;
			if (c.bOperand) pStep->text = w[n + 1];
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
		pStep->op = Op::HOLD_UNTIL;
		bOk = cond(1);
	} else if (op == "walk") {
		long nX = 0, nY = 0;
		pStep->op = Op::WALK;
		bOk = w.size() == 3 && ParseCount(w[1], 0, &nX) && ParseCount(w[2], 0, &nY);
		pStep->nX = (int32_t)nX;
		pStep->nY = (int32_t)nY;
	} else if (op == "talk") {
		pStep->op = Op::TALK;
		bOk = w.size() == 1;
	} else if (op == "choose") {
		pStep->op = Op::CHOOSE;
		bOk = w.size() == 2 && ParseCount(w[1], 0, &pStep->nCount);
	} else if (op == "pick") {
		pStep->op = Op::PICK;
		bOk = w.size() == 2 && ParseCount(w[1], 0, &pStep->nCount) && pStep->nCount < ITEM_SLOTS;
	} else if (op == "fight") {
		pStep->op = Op::FIGHT;
		bOk = w.size() == 3 && ParseCount(w[1], 0, &pStep->nReach) && ParseCount(w[2], 1, &pStep->nCount);
	} else if (op == "mark") {
		pStep->op = Op::MARK;
		bOk = w.size() >= 2;
		if (bOk) pStep->text = line.substr(line.find_first_not_of(" \t", 4));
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
	case Cond::PROCESS: return view.processLives && view.processLives(step.text.c_str());
	case Cond::GONE: return !view.processLives || !view.processLives(step.text.c_str());
	case Cond::FRAME: return nFrame >= step.nCount;
	}
	return false;
}

bool CRunPlan::Fail(const std::string& why)
{
	const Step& step = steps_[nStep_];
	error_ = name_ + ":" + std::to_string(step.nLine) + ": \"" + step.line + "\": " + why;
	return false;
}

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
		return n <= step.nCount;
	case Op::PRESS_UNTIL:
		if (Holds(step, nFrame, view)) return false;
		*pWord = nLastWord_ == step.nKeys ? 0 : step.nKeys;
		return waiting();
	case Op::HOLD:
		*pWord = step.nKeys;
		return n < step.nCount;
	case Op::HOLD_UNTIL:
		if (Holds(step, nFrame, view)) return false;
		*pWord = step.nKeys;
		return waiting();
	case Op::MARK: return false;
	case Op::WALK: {
		if (view.bHero && view.nX == step.nX && view.nY == step.nY) return false;
		if (view.bMsg || view.bMenu) return Fail("a message or a menu waits");
		if (!IsFree(view)) return waiting();
		nStillFrames_ = view.nX == nLastX_ && view.nY == nLastY_ ? nStillFrames_ + 1 : 0;
		nLastX_ = view.nX;
		nLastY_ = view.nY;
		if (nStillFrames_ >= PLAN_STUCK_FRAMES)
			return Fail("stuck at " + std::to_string(view.nX) + " " + std::to_string(view.nY));
		// Blocked going both ways, it goes one way at a time: first across.
		const bool bBoth = view.nX != step.nX && view.nY != step.nY;
		if (bBoth && nStillFrames_ >= PLAN_SLIDE_FRAMES) bAcross_ = true;
		if (view.nX != step.nX) *pWord |= view.nX < step.nX ? CTLBIT_RIGHT : CTLBIT_LEFT;
		if (view.nY != step.nY && !(bAcross_ && view.nX != step.nX))
			*pWord |= view.nY < step.nY ? CTLBIT_DOWN : CTLBIT_UP;
		return waiting();
	}
	case Op::TALK:
		// Until something holds the hero, then until it is free again.
		if (!bTalkBegun_) bTalkBegun_ = view.bHeld || view.bMsg || view.bMenu;
		if (!bTalkBegun_) return n < PLAN_STUCK_FRAMES || Fail("nothing holds the hero");
		if (view.bMenu) return false;
		if (view.bMsg) {
			*pWord = nLastWord_ & CTLBIT_A ? 0 : CTLBIT_A;
			return waiting();
		}
		if (view.bHero && !view.bHeld) return false;
		return waiting();
	case Op::PICK:
		if (nLastWord_ == CTLBIT_A && n > 0) {
			if (view.nSelItem != step.nCount) return Fail("slot " + std::to_string(step.nCount) + " is not on B");
			return false;
		}
		if (!view.bItems) return waiting();
		if (nPicks_ < 0) nPicks_ = ((step.nCount - view.nSelItem) % ITEM_SLOTS + ITEM_SLOTS) % ITEM_SLOTS;
		if (nLastWord_) return true;
		*pWord = nPicks_ > 0 ? CTLBIT_RIGHT : CTLBIT_A;
		if (nPicks_ > 0) --nPicks_;
		return true;
	case Op::FIGHT: {
		if (view.bMsg || view.bMenu) return false;
		if (view.bHeld) return waiting();  // a blow's pause, an item held up
		const uint32_t nWay = view.bHero ? WayToFoe(view, step.nReach) : 0;
		nCalmFrames_ = nWay ? 0 : nCalmFrames_ + 1;
		if (nCalmFrames_ >= step.nCount) return false;
		if (nWay) *pWord = nWay | (nLastWord_ & CTLBIT_A ? 0 : CTLBIT_A);
		return waiting();
	}
	case Op::CHOOSE:
		if (nLastWord_ == CTLBIT_A && n > 0) return false;
		if (!view.bMenu) return waiting();
		if (view.nMenuCursor != step.nCount) {
			*pWord = nLastWord_ ? 0 : CTLBIT_DOWN;
			return waiting();
		}
		*pWord = nLastWord_ ? 0 : CTLBIT_A;
		return waiting();
	}
	return false;
}

bool CRunPlan::NextWord(long nFrame, const PlayView& view, uint32_t* pWord)
{
	while (!Failed() && nStep_ < steps_.size()) {
		if (!bStepBegun_) {
			bStepBegun_ = true;
			nStepFrames_ = 0;
			nStillFrames_ = -1;  // the first frame's place is the one it starts from
			bTalkBegun_ = false;
			bAcross_ = false;
			nCalmFrames_ = 0;
			nPicks_ = -1;
			nLastX_ = view.nX;
			nLastY_ = view.nY;
			begun_.push_back({nFrame, nStep_});
			if (steps_[nStep_].op == Op::MARK)
				marks_ += "mark " + steps_[nStep_].text + " frame " + std::to_string(nFrame) + "\n";
		}
		if (StepWord(nFrame, view, pWord)) {
			++nStepFrames_;
			if (words_.empty()) nFirstFrame_ = nFrame;
			words_.push_back(*pWord);
			nLastWord_ = *pWord;
			return true;
		}
		if (Failed()) break;
		++nStep_;
		bStepBegun_ = false;
	}
	return false;
}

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
		char run[32];
		std::snprintf(run, sizeof(run), "%zu %x\n", nEnd - i, (unsigned)words_[i]);
		text += run;
		i = nEnd;
	}
	comments(LONG_MAX);
	return text;
}
