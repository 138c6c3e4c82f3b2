#include "system/memory/zeroblock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

// Every byte of the block is cleared, whole pages and the pieces of pages
// at its ends alike, and none beside it.
TEST(ZeroBlock, ClearsTheBlockAndNothingBeside)
{
	const size_t nPage = (size_t)sysconf(_SC_PAGESIZE);
	const struct {
		size_t nAt, nBytes;
	} cases[] = {
		{1, 10},                          // within a page
		{nPage - 3, 6},                   // across a page's end
		{5, 3 * nPage},                   // pieces at both ends round whole pages
		{nPage, 2 * nPage},               // whole pages only
		{0, 0},
	};
	for (const auto& c : cases) {
		std::vector<unsigned char> area(6 * nPage);
		unsigned char* pAligned = reinterpret_cast<unsigned char*>(
			((uintptr_t)area.data() + nPage - 1) & ~(uintptr_t)(nPage - 1));
		std::fill(area.begin(), area.end(), 0xA5);
		ZeroBlock(pAligned + c.nAt, c.nBytes);
		for (size_t i = 0; i < area.size(); ++i) {
			const unsigned char* pByte = area.data() + i;
			const bool bInside = pByte >= pAligned + c.nAt && pByte < pAligned + c.nAt + c.nBytes;
			ASSERT_EQ(*pByte, bInside ? 0 : 0xA5) << c.nAt << "+" << c.nBytes << " at " << (pByte - pAligned);
		}
	}
}

}  // namespace
