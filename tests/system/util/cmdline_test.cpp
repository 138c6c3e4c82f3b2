/*
 * Checks how SplitCommandLine cuts a text at spaces and slashes and passes each token to a
 * callback with an index that counts up from 0. Split gathers those calls into a vector through
 * the user pointer, so whole token lists can be compared. Two tests call the function directly,
 * where the caller's own buffer or a null text matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/util/cmdline.h"

namespace {
struct CmdCall {
	int nIndex;
	std::string token;
};

// Takes the text by value because splitting writes into the buffer; each token is copied into a
// string before that buffer goes away.
std::vector<CmdCall> Split(std::string text)
{
	std::vector<CmdCall> calls;
	SplitCommandLine(
		text.data(), [](int nIndex, const char* pToken, void* pUser) { static_cast<std::vector<CmdCall>*>(pUser)->push_back({nIndex, pToken}); },
		&calls);
	return calls;
}
}

TEST(SplitCommandLine, Table)
{
	struct Case {
		const char* pText;
		std::vector<std::string> tokens;
	};
	const Case cases[] = {
		{"a//b c", {"a", "b", "c"}},
		{"", {}},
		{"   / /  ", {}},
		{"EDIT", {"EDIT"}},
		{" /EDITVISIBLE  x/y ", {"EDITVISIBLE", "x", "y"}},
		{"a\tb", {"a\tb"}},
	};
	for (const Case& c : cases) {
		std::vector<CmdCall> calls = Split(c.pText);
		ASSERT_EQ(calls.size(), c.tokens.size()) << c.pText;
		for (size_t i = 0; i < calls.size(); i++) {
			EXPECT_EQ(calls[i].nIndex, (int)i);
			EXPECT_EQ(calls[i].token, c.tokens[i]) << c.pText;
		}
	}
}

TEST(SplitCommandLine, SplitsInPlace)
{
	char text[] = "a//b c";
	SplitCommandLine(text, [](int, const char*, void*) {}, nullptr);
	// The first slash has become a terminator, so the array now reads as its first token.
	EXPECT_STREQ(text, "a");
}

TEST(SplitCommandLine, LongTokenIsCutAt255)
{
	std::string longToken(300, 'x');
	std::vector<CmdCall> calls = Split(longToken + " next");
	ASSERT_EQ(calls.size(), 2u);
	EXPECT_EQ(calls[0].token, std::string(255, 'x'));
	EXPECT_EQ(calls[1].token, "next");
	EXPECT_EQ(calls[1].nIndex, 1);
}

TEST(SplitCommandLine, NullTextCallsNothing)
{
	int nCalls = 0;
	SplitCommandLine(nullptr, [](int, const char*, void* pUser) { ++*static_cast<int*>(pUser); }, &nCalls);
	EXPECT_EQ(nCalls, 0);
}
