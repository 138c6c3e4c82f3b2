#include "tools/runrandom.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "system/control/controlid.h"

namespace {

constexpr uint32_t RUN_FRAMES_MAX = 32;
constexpr uint32_t CHANCE_SCALE = 256;

// A button and its chance in 256 of being held over a run: mostly the
// sword, the sub-item and the jump; the menus now and then, so a run also
// goes through the item screen, the pause menu and the options.
struct ButtonChance {
	uint32_t nBit;
	uint32_t nChance;
};
constexpr ButtonChance BUTTON_CHANCES[] = {
	{CTLBIT_A, 64}, {CTLBIT_B, 32}, {CTLBIT_C, 32}, {CTLBIT_X, 8}, {CTLBIT_RS, 4}, {CTLBIT_LS, 2}, {CTLBIT_START, 1}};

// No direction, then the eight clockwise from up.
constexpr uint32_t DIRECTIONS[] = {0, CTLBIT_UP, CTLBIT_UP | CTLBIT_RIGHT, CTLBIT_RIGHT, CTLBIT_DOWN | CTLBIT_RIGHT,
	CTLBIT_DOWN, CTLBIT_DOWN | CTLBIT_LEFT, CTLBIT_LEFT, CTLBIT_UP | CTLBIT_LEFT};
constexpr uint32_t DIRECTION_NUM = sizeof(DIRECTIONS) / sizeof(DIRECTIONS[0]);

}  // namespace

std::string RandomInputText(uint32_t nSeed, long nFrames)
{
	// The engine's raw numbers are the same everywhere; the standard
	// distributions are not.
	std::mt19937 random(nSeed);
	std::string text;
	for (long nDone = 0; nDone < nFrames;) {
		const long nRun = std::min<long>(1 + random() % RUN_FRAMES_MAX, nFrames - nDone);
		uint32_t nWord = DIRECTIONS[random() % DIRECTION_NUM];
		for (const ButtonChance& button : BUTTON_CHANCES)
			if (random() % CHANCE_SCALE < button.nChance) nWord |= button.nBit;
		char line[32];
		std::snprintf(line, sizeof(line), "%ld %x\n", nRun, nWord);
		text += line;
		nDone += nRun;
	}
	return text;
}
