/*
 * Fails when narrow literals leave code page 932: as UTF-8 these five katakana would take fifteen
 * bytes, not ten.
 */
#include <gtest/gtest.h>

#include <cstring>

// Narrow literals are Shift-JIS.
TEST(Charset, JapaneseLiteralIsCp932)
{
	const char* text = "ヴェルノア";
	const unsigned char expected[] = {0x83, 0x94, 0x83, 0x46, 0x83, 0x8B, 0x83, 0x6D, 0x83, 0x41};
	ASSERT_EQ(std::strlen(text), sizeof(expected));
	EXPECT_EQ(std::memcmp(text, expected, sizeof(expected)), 0);
}
