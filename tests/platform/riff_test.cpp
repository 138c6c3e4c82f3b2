/*
 * Checks the RIFF reader on small files built in memory and written to a scratch directory. The
 * fixture opens the bytes and descends into the "WAVE" form, which fills the parent chunk that
 * later searches are bounded by. FindChunk then enters a child, Read takes its data, and Ascend
 * leaves it before the next search.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/riff.h"
#include "tests/fixtures/audiofiles.h"

namespace {
class RiffTest : public ::testing::Test {
protected:
	// Opens the bytes as a file and descends into its "WAVE" chunk.
	bool OpenWave(const std::string& bytes)
	{
		// Each call writes the same file name and opens it with the same reader, so a test may
		// call this repeatedly.
		return reader.Open(dir.Write("test.riff", bytes).c_str()) && reader.DescendRiff(&riff, "WAVE");
	}

	CScratchDir dir;
	CRiffReader reader;
	PlatformRiffChunk riff{};
};
}

TEST_F(RiffTest, FindsChunksPastOthersAndTheirPadBytes)
{
	ASSERT_TRUE(OpenWave(Riff("WAVE", Chunk("odd ", "abc") + Chunk("LIST", "12345678") + Chunk("data", "wave"))));
	PlatformRiffChunk data{};
	ASSERT_EQ(reader.FindChunk(&data, riff, "data"), RIFF_FOUND);
	EXPECT_EQ(data.nSize, 4u);
	// Zeroed and larger than the data, so the four bytes read stay terminated for the string
	// comparison.
	char buff[8] = {};
	EXPECT_EQ(reader.Read(buff, sizeof(buff)), 4u);  // never past the chunk
	EXPECT_EQ(std::string(buff), "wave");
	EXPECT_EQ(reader.Read(buff, sizeof(buff)), 0u);
}

TEST_F(RiffTest, SearchGoesOnFromTheChunkLeft)
{
	ASSERT_TRUE(OpenWave(Riff("WAVE", Chunk("data", "1") + Chunk("fmt ", "22") + Chunk("data", "333"))));
	PlatformRiffChunk fmt{};
	ASSERT_EQ(reader.FindChunk(&fmt, riff, "fmt "), RIFF_FOUND);
	reader.Ascend(fmt);
	PlatformRiffChunk data{};
	ASSERT_EQ(reader.FindChunk(&data, riff, "data"), RIFF_FOUND);
	// Size 3 shows the second "data" was found; the first, of size 1, lies before the chunk just
	// left.
	EXPECT_EQ(data.nSize, 3u);
	reader.Ascend(data);
	EXPECT_EQ(reader.FindChunk(&data, riff, "data"), RIFF_NOT_FOUND);
}

TEST_F(RiffTest, RejectsWhatIsNoRiffOfTheForm)
{
	const std::string cases[] = {
		"",
		"RIFF",
		"This is a plain text file, not a sound.",
		Riff("AVI ", Chunk("data", "xx")),
		Chunk("LIST", "WAVE" + Chunk("data", "xx")),
		std::string("RIFF") + Le32(2) + "WAVE",  // too small for its form type
	};
	for (const std::string& bytes : cases) EXPECT_FALSE(OpenWave(bytes)) << bytes;
}

TEST_F(RiffTest, ChunkSizesAreCheckedAgainstParentAndFile)
{
	// In "past its parent", the 12 bytes hold the form type (4) and the chunk header (8), leaving
	// none for data. An odd 0xFFFFFFFF plus its pad byte would wrap to 0 in 32 bits and wrongly
	// reach "data".
	struct Case {
		const char* pWhat;
		std::string bytes;
		PlatformRiffResult nResult;
		const char* pData;  // what the chunk holds within its parent
	} cases[] = {
		{"past the file", Riff("WAVE", Chunk("data", "abcd", 0x7FFFFFF0)), RIFF_TRUNCATED, "abcd"},
		{"past its parent", Chunk("RIFF", "WAVE" + Chunk("data", "abcd"), 12) + "tail", RIFF_TRUNCATED, ""},
		{"cut header", Riff("WAVE", "dat"), RIFF_NOT_FOUND, nullptr},
		{"behind a chunk past the file", Riff("WAVE", Chunk("junk", "", 0xFFFFFFFF) + Chunk("data", "ok")),
			RIFF_NOT_FOUND, nullptr},
		{"riff larger than the file", std::string("RIFF") + Le32(1000) + "WAVE" + Chunk("data", "ok"), RIFF_FOUND, "ok"},
	};
	for (const Case& c : cases) {
		ASSERT_TRUE(OpenWave(c.bytes)) << c.pWhat;
		PlatformRiffChunk data{};
		EXPECT_EQ(reader.FindChunk(&data, riff, "data"), c.nResult) << c.pWhat;
		if (!c.pData) continue;
		char buff[8] = {};
		EXPECT_EQ(data.nSize, std::strlen(c.pData)) << c.pWhat;
		EXPECT_EQ(reader.Read(buff, sizeof(buff)), std::strlen(c.pData)) << c.pWhat;
		EXPECT_STREQ(buff, c.pData) << c.pWhat;
	}
}
