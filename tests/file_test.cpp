/*
 * Checks CFileReader and CFileWriter against real files in a temporary folder. Each test gets its
 * own folder, made before it and removed with its contents afterwards. WriteBytes fills files with
 * a known pattern, so a byte read back tells which offset it came from.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "system/tools/file.h"

namespace {
// A scratch folder per test.
class FileTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// The process id and test name keep tests running in parallel out of each other's folders.
		dir = std::filesystem::temp_directory_path() /
			("file_test_" + std::to_string(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
		std::filesystem::create_directories(dir);
	}
	void TearDown() override { std::filesystem::remove_all(dir); }

	std::string PathOf(const char* pName) const { return (dir / pName).string(); }

	void WriteBytes(const std::string& path, size_t nBytes)
	{
		std::ofstream out(path, std::ios::binary);
		// Each byte is its own offset, repeating after 256.
		for (size_t i = 0; i < nBytes; i++) out.put(char(i));
	}

	std::filesystem::path dir;
};
}

TEST_F(FileTest, ReadPastEndDeliversWhatThereIs)
{
	std::string path = PathOf("data.bin");
	WriteBytes(path, 100);
	CFileReader reader;
	ASSERT_TRUE(reader.Open(path.c_str()));
	EXPECT_EQ(reader.GetSize(), 100u);
	// The filler shows that a short read leaves the rest of the buffer alone: byte 99 is data,
	// byte 100 still 0xEE.
	std::vector<unsigned char> buff(272, 0xEE);
	uint32_t nRead = 0;
	EXPECT_TRUE(reader.Read(buff.data(), 272, &nRead));
	EXPECT_EQ(nRead, 100u);
	EXPECT_EQ(buff[99], 99);
	EXPECT_EQ(buff[100], 0xEE);
	// Reading at the end of the file succeeds with a count of 0, so callers must look at the count
	// to detect it.
	EXPECT_TRUE(reader.Read(buff.data(), 10, &nRead));
	EXPECT_EQ(nRead, 0u);
}

TEST_F(FileTest, SeekMovesTheReadPosition)
{
	std::string path = PathOf("data.bin");
	WriteBytes(path, 50);
	CFileReader reader;
	ASSERT_TRUE(reader.Open(path.c_str()));
	reader.Seek(40);
	unsigned char buff[20];
	uint32_t nRead = 0;
	EXPECT_TRUE(reader.Read(buff, sizeof(buff), &nRead));
	EXPECT_EQ(nRead, 10u);
	EXPECT_EQ(buff[0], 40);
}

TEST_F(FileTest, OpenOfMissingFileFails)
{
	CFileReader reader;
	EXPECT_FALSE(reader.Open(PathOf("missing.bin").c_str()));
	EXPECT_EQ(reader.GetSize(), 0u);
	unsigned char b;
	EXPECT_FALSE(reader.Read(&b, 1));

	CFileWriter writer;
	EXPECT_FALSE(writer.Open(PathOf("no/such/folder.bin").c_str()));
	EXPECT_FALSE(writer.Write(&b, 1));
}

TEST_F(FileTest, WriterEmptiesExistingFile)
{
	std::string path = PathOf("save.dat");
	WriteBytes(path, 272);
	{
		// The scope closes the writer before the size is checked; opening alone must have emptied
		// the file.
		CFileWriter writer;
		ASSERT_TRUE(writer.Open(path.c_str()));
	}
	EXPECT_EQ(std::filesystem::file_size(path), 0u);

	{
		CFileWriter writer;
		ASSERT_TRUE(writer.Open(path.c_str()));
		EXPECT_TRUE(writer.Write("abc", 3));
		writer.Close();
		EXPECT_FALSE(writer.Write("d", 1));
	}
	CFileReader reader;
	ASSERT_TRUE(reader.Open(path.c_str()));
	// Zero-filled because only three bytes are read; the fourth ends the string for the
	// comparison.
	char buff[8] = {};
	EXPECT_TRUE(reader.Read(buff, sizeof(buff)));
	EXPECT_STREQ(buff, "abc");
}

TEST_F(FileTest, ShiftJisNames)
{
	std::string path = PathOf("セーブ.dat");  // Shift-JIS text
	CFileWriter writer;
	ASSERT_TRUE(writer.Open(path.c_str()));
	EXPECT_TRUE(writer.Write("x", 1));
	writer.Close();
	// Looks the file up by its Unicode name, which proves the Shift-JIS path was converted.
	// Reopening it through CFileReader alone would also pass if both classes used the raw bytes.
	EXPECT_TRUE(std::filesystem::exists(dir / std::filesystem::u8path(u8"セーブ.dat")));
	CFileReader reader;
	EXPECT_TRUE(reader.Open(path.c_str()));
	EXPECT_EQ(reader.GetSize(), 1u);
}
