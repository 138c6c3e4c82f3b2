/*
 * Checks the file reader, the file writer and the replacing write on real files in a scratch
 * folder. The functions fsync and close are defined here with C linkage, so calls to them land
 * here first and are passed on to the real ones. While gSpy has a target, they also log what the
 * target holds at each sync and report the failures asked for. ReplaceTest switches this on
 * through Spy and off again by resetting gSpy.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "system/util/file.h"
#include "tests/fixtures/scratchdir.h"

namespace {
// While a target is set, the stand-ins for fsync and close below note every
// sync with what the target holds at that moment, and fail the calls asked for.
struct SyncSpy {
	std::string target;
	std::string folder;
	std::string failSync;  // "temporary" or "folder"
	bool bFailTemporaryClose = false;
	// Each entry reads "kind: content", such as "temporary: old", so the list shows on which side
	// of the rename each sync fell.
	std::vector<std::string> syncs;
} gSpy;

// "temporary" for a file beside the target, "folder" for its folder.
std::string KindOf(int nFd)
{
	// The link /proc/self/fd/N leads from a descriptor back to the path it was opened on. If it
	// can't be read, the path is empty.
	std::error_code error;
	const std::string path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(nFd), error).string();
	if (path == gSpy.folder) return "folder";
	if (path.rfind(gSpy.target + ".", 0) == 0 && path.ends_with(".tmp")) return "temporary";
	return path;
}

template <class F>
F RealCall(const char* pName)
{
	return reinterpret_cast<F>(dlsym(RTLD_NEXT, pName));
}
}  // namespace

extern "C" int fsync(int nFd)
{
	static const auto pReal = RealCall<int (*)(int)>("fsync");
	if (gSpy.target.empty()) return pReal(nFd);
	const std::string kind = KindOf(nFd);
	gSpy.syncs.push_back(kind + ": " + ReadFileBytes(gSpy.target));
	// A sync that is to fail never reaches the real fsync; the caller just sees -1 with EIO.
	if (kind != gSpy.failSync) return pReal(nFd);
	errno = EIO;
	return -1;
}

extern "C" int close(int nFd)
{
	static const auto pReal = RealCall<int (*)(int)>("close");
	// The kind has to be found before the real close, since afterwards the descriptor no longer
	// leads to a path.
	const bool bFail = !gSpy.target.empty() && gSpy.bFailTemporaryClose && KindOf(nFd) == "temporary";
	// The descriptor is really closed even when a failure is reported, so a failing case leaves
	// none open.
	const int nResult = pReal(nFd);
	if (!bFail) return nResult;
	errno = EIO;
	return -1;
}

namespace {
// A scratch folder per test.
class FileTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// The process id and the test's name together keep both parallel programs and the tests of
		// one run apart.
		dir = std::filesystem::temp_directory_path() /
			("file_test_" + std::to_string(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
		std::filesystem::create_directories(dir);
	}
	void TearDown() override { std::filesystem::remove_all(dir); }

	std::string PathOf(const char* pName) const { return (dir / pName).string(); }

	// The names in the scratch folder.
	std::vector<std::string> Names() const
	{
		std::vector<std::string> names;
		for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
		// A directory is listed in no particular order, so the names are sorted to compare them
		// with a fixed list.
		std::sort(names.begin(), names.end());
		return names;
	}

	// Byte i holds i modulo 256, so a value read back tells its position in files of up to 256
	// bytes.
	void WriteBytes(const std::string& path, size_t nBytes)
	{
		std::ofstream out(path, std::ios::binary);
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
	// The filler 0xEE shows that a short read leaves the rest of the buffer alone: byte 99 is
	// data, byte 100 still filler.
	std::vector<unsigned char> buff(272, 0xEE);
	uint32_t nRead = 0;
	EXPECT_TRUE(reader.Read(buff.data(), 272, &nRead));
	EXPECT_EQ(nRead, 100u);
	EXPECT_EQ(buff[99], 99);
	EXPECT_EQ(buff[100], 0xEE);
	// At the end of the file a read still succeeds and delivers 0 bytes; the end is told by the
	// count, not by the result.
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
	// Byte 40 has the value 40, which shows that the read began at the position sought; 10 of the
	// 50 bytes were left.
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

TEST_F(FileTest, OnlyAFileThatIsNotThereIsMissing)
{
	WriteBytes(PathOf("data.bin"), 3);
	std::filesystem::create_directory(dir / "folder");
	std::filesystem::permissions(PathOf("data.bin"), std::filesystem::perms::none);
	EXPECT_TRUE(IsFileMissing(PathOf("missing.bin").c_str()));
	EXPECT_TRUE(IsFileMissing(PathOf("no/such/folder.bin").c_str()));
	// Here a plain file stands where a folder is needed, which the system reports as ENOTDIR
	// rather than ENOENT. Both count as missing.
	EXPECT_TRUE(IsFileMissing(PathOf("data.bin/below.bin").c_str()));
	EXPECT_FALSE(IsFileMissing(PathOf("data.bin").c_str()));  // there, though unreadable
	EXPECT_FALSE(IsFileMissing(PathOf("folder").c_str()));
}

TEST_F(FileTest, WriterEmptiesExistingFile)
{
	std::string path = PathOf("save.dat");
	WriteBytes(path, 272);
	{
		CFileWriter writer;
		ASSERT_TRUE(writer.Open(path.c_str()));
	}
	// Opening alone cut the 272 bytes to none; nothing was written.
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
	// Zeroed, so that the three bytes read are followed by a terminator for the string comparison.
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
	// The caller's name is Shift-JIS, but the name on disk has to be UTF-8.
	EXPECT_TRUE(std::filesystem::exists(dir / std::filesystem::u8path(u8"セーブ.dat")));
	CFileReader reader;
	EXPECT_TRUE(reader.Open(path.c_str()));
	EXPECT_EQ(reader.GetSize(), 1u);
}

namespace {
int OpenDescriptors()
{
	// The listing itself holds a descriptor open and counts it. It does so in every call alike, so
	// only the difference between two counts means anything.
	const auto fds = std::filesystem::directory_iterator("/proc/self/fd");
	return (int)std::distance(begin(fds), end(fds));
}
}  // namespace

TEST_F(FileTest, OpeningAgainClosesTheFileOpenedBefore)
{
	const std::string a = PathOf("a.bin"), b = PathOf("b.bin");
	WriteBytes(a, 10);
	WriteBytes(b, 20);
	const int nBefore = OpenDescriptors();
	{
		CFileReader reader;
		ASSERT_TRUE(reader.Open(a.c_str()));
		ASSERT_TRUE(reader.Open(b.c_str()));
		EXPECT_EQ(reader.GetSize(), 20u);
		EXPECT_EQ(OpenDescriptors(), nBefore + 1);
		CFileWriter writer;
		ASSERT_TRUE(writer.Open(a.c_str()));
		ASSERT_TRUE(writer.Open(PathOf("c.bin").c_str()));
		// One descriptor for the reader and one for the writer; a first file left open would raise
		// the count.
		EXPECT_EQ(OpenDescriptors(), nBefore + 2);
		EXPECT_TRUE(writer.Close());
		EXPECT_TRUE(writer.Close());  // nothing open
	}
	EXPECT_EQ(OpenDescriptors(), nBefore);
}

namespace {
class ReplaceTest : public FileTest {
protected:
	void SetUp() override
	{
		// Must come first, as it sets the folder that PathOf builds on.
		FileTest::SetUp();
		target = PathOf("save.dat");
		std::ofstream(target) << "old";
	}
	void TearDown() override
	{
		gSpy = SyncSpy();
		FileTest::TearDown();
	}
	// Watch the syncs from here on, failing the ones asked for.
	void Spy(const char* pFailSync = "", bool bFailClose = false)
	{
		// The links under /proc show resolved paths, so a temporary folder reached through a
		// symbolic link would match nothing without canonical.
		gSpy.folder = std::filesystem::canonical(dir).string();
		gSpy.target = gSpy.folder + "/save.dat";
		gSpy.failSync = pFailSync;
		gSpy.bFailTemporaryClose = bFailClose;
	}
	bool Replace() { return WriteFileReplacing(target.c_str(), "new", 3); }

	std::string target;
};
}  // namespace

TEST_F(ReplaceTest, TheDataIsSyncedBeforeTheRenameAndTheFolderAfter)
{
	Spy();
	ASSERT_TRUE(Replace());
	// The temporary is synced while the target still reads "old", so the rename comes later; the
	// folder is synced once it reads "new".
	EXPECT_EQ(gSpy.syncs, (std::vector<std::string>{"temporary: old", "folder: new"}));
	EXPECT_EQ(Names(), std::vector<std::string>{"save.dat"});
	EXPECT_EQ(ReadFileBytes(target), "new");
}

TEST_F(ReplaceTest, AFailedSyncOrCloseIsAFailedWrite)
{
	const struct {
		const char* pFailSync;
		bool bFailClose;
		const char* pContent;  // what the file holds afterwards
	} cases[] = {
		{"temporary", false, "old"},
		{"", true, "old"},
		{"folder", false, "new"},  // in place, but not known to last
	};
	for (const auto& c : cases) {
		// Each case starts from "old" again, whatever the case before it left behind.
		std::ofstream(target) << "old";
		Spy(c.pFailSync, c.bFailClose);
		EXPECT_FALSE(Replace()) << c.pFailSync << c.bFailClose;
		gSpy = SyncSpy();
		EXPECT_EQ(ReadFileBytes(target), c.pContent) << c.pFailSync << c.bFailClose;
		// No temporary may remain, whichever step failed.
		EXPECT_EQ(Names(), std::vector<std::string>{"save.dat"});
	}
}

TEST_F(ReplaceTest, AnotherWritersTemporaryIsLeftAlone)
{
	// This is the plainest temporary name for the target. Two replacements in a row must neither
	// write to it nor remove it.
	const std::string theirs = target + ".tmp";
	std::ofstream(theirs) << "theirs";
	ASSERT_TRUE(Replace());
	ASSERT_TRUE(Replace());
	EXPECT_EQ(ReadFileBytes(target), "new");
	EXPECT_EQ(ReadFileBytes(theirs), "theirs");
	EXPECT_EQ(Names(), (std::vector<std::string>{"save.dat", "save.dat.tmp"}));
}
