// The command-line splitter over any text: it hands out, in order, the runs
// between blanks and slashes, each cut to 255 bytes; the program's own
// command-line reader takes the same text.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/harness/fuzztarget.h"
#include "app/mainwnd.h"
#include "system/gamedata/appwork.h"
#include "system/util/cmdline.h"

namespace {

constexpr size_t TOKEN_CHARS_MAX = 255;

// The runs of the text up to its first zero, each cut as the splitter does.
std::vector<std::string> ExpectedTokens(const char* pText)
{
	std::vector<std::string> tokens;
	for (const char* p = pText; *p;) {
		const size_t nRun = std::strcspn(p, " /");
		if (nRun) tokens.emplace_back(p, std::min(nRun, TOKEN_CHARS_MAX));
		p += nRun;
		if (*p) ++p;
	}
	return tokens;
}

void OnToken(int nIndex, const char* pToken, void* pUser)
{
	auto* pTokens = static_cast<std::vector<std::string>*>(pUser);
	FUZZ_CHECK(nIndex == (int)pTokens->size());
	pTokens->push_back(pToken);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzSetUp();
	// A block of exactly the text and its zero, so reads past it are caught.
	std::unique_ptr<char[]> pText(new char[nSize + 1]);
	std::memcpy(pText.get(), pData, nSize);
	pText[nSize] = '\0';
	const std::vector<std::string> expected = ExpectedTokens(pText.get());

	gAPPWORK.bEdit = gAPPWORK.bEditVisible = 0;
	ParseCommandLine(pText.get());
	std::vector<std::string> tokens;
	SplitCommandLine(pText.get(), &OnToken, &tokens);
	FUZZ_CHECK(tokens == expected);
	return 0;
}
