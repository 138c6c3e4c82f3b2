/*
 * Reads the generated input text back as pairs of frame count and control word to check its runs,
 * then compares whole texts to tie them to the seed.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "system/control/controlid.h"
#include "tools/runrandom.h"

namespace {

TEST(RunRandom, RunsCoverTheFramesWithTheControlsOfPlay)
{
	for (long nFrames : {1L, 31L, 5000L}) {
		std::istringstream lines(RandomInputText(9, nFrames));
		long nCount = 0, nTotal = 0;
		uint32_t nWord = 0, nSeen = 0;
		// The base sticks to the stream, so each pass sets decimal again before the count.
		while (lines >> std::dec >> nCount >> std::hex >> nWord) {
			EXPECT_GE(nCount, 1);
			EXPECT_LE(nCount, 32);
			const uint32_t nDirs = nWord & (CTLBIT_UP | CTLBIT_DOWN | CTLBIT_LEFT | CTLBIT_RIGHT);
			EXPECT_NE(nDirs & CTLBIT_UP && nDirs & CTLBIT_DOWN, true) << std::hex << nWord;
			EXPECT_NE(nDirs & CTLBIT_LEFT && nDirs & CTLBIT_RIGHT, true) << std::hex << nWord;
			nSeen |= nWord;
			nTotal += nCount;
		}
		// For 1 frame this leaves room for a single run of 1.
		EXPECT_EQ(nTotal, nFrames);
		// Y, Z, LS2 and RS2 do nothing in play.
		EXPECT_EQ(nSeen & (CTLBIT_Y | CTLBIT_Z | CTLBIT_LS2 | CTLBIT_RS2), 0u);
		if (nFrames == 5000) {
			EXPECT_EQ(nSeen, CTLBIT_ALL & ~(CTLBIT_Y | CTLBIT_Z | CTLBIT_LS2 | CTLBIT_RS2)) << std::hex << nSeen;
		}
	}
}

// The seed alone makes the words, the same on every machine.
TEST(RunRandom, TheSeedGivesTheWords)
{
	EXPECT_EQ(RandomInputText(1, 300), RandomInputText(1, 300));
	EXPECT_NE(RandomInputText(1, 300), RandomInputText(2, 300));
	// These 29 characters are six whole lines, 109 frames in all.
	EXPECT_EQ(RandomInputText(1, 300).substr(0, 29), "6 2\n1 9\n19 4\n29 5\n24 6\n30 30\n");
}

}  // namespace
