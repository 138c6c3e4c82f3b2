/*
 * Checks how a game record and the options become block files and come back, and how the slot
 * functions build on that. Most tests save a record, inspect or alter the bytes, load them into a
 * second record and compare. The slot functions act on global records and a current slot number
 * that outlive a test, so the fixture resets them and gives each test its own folder. Reports are
 * collected, so a silent refusal can be told from a reported one.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "system/gamedata/gamedata.h"
#include "system/gamedata/gamedatafile.h"
#include "system/gamedata/savefile.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/scratchdir.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// A file that cannot be opened gives an empty vector, so comparing two files proves something only
// after a size check or a successful save.
Bytes ReadFile(const char* pName)
{
	std::ifstream in(pName, std::ios::binary);
	return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const char* pName, const Bytes& bytes)
{
	std::ofstream out(pName, std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

// Joins the bytes by shifts, so the result does not depend on the host: 04 03 02 01 gives
// 0x01020304. The caller must make sure that four bytes exist from at on.
uint32_t Le32(const Bytes& b, size_t at)
{
	return b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

// Every field, so two records compare as one text.
std::string Dump(const GAMEDATA& d)
{
	std::string s;
	for (const auto* pBits : {&d.Flag, &d.FlagKey, &d.FlagDoor})
		for (uint32_t w : pBits->words) s += std::to_string(w) + ",";
	for (int32_t n : {d.Item, d.SelItem, d.Life, d.LifeMax, d.Mp, d.MpMax, d.Gold, d.GoldMax, d.Bom, d.BomMax,
			 d.Arrow, d.ArrowMax, d.Key, d.KeyMax, d.PlayTime})
		s += std::to_string(n) + ",";
	// strnlen stops at the end of the array, since a text may fill it with no NUL.
	return s + std::string(d.StageFile, strnlen(d.StageFile, sizeof(d.StageFile))) + "|" +
		std::string(d.StageLabel, strnlen(d.StageLabel, sizeof(d.StageLabel)));
}

// Every field that the game changes different from the new game, in range.
GAMEDATA Played()
{
	GAMEDATA d;
	d.Flag[0] = 1;
	d.Flag[127] = 1;
	d.FlagKey[33] = 1;
	d.FlagDoor[64] = 1;
	d.Item = (int32_t)0x80300028;
	d.SelItem = 3;
	d.Life = 9;
	d.LifeMax = 12;
	d.Mp = 31;
	d.Gold = 255;
	d.Bom = 17;
	d.Arrow = 99;
	d.Key = 2;
	d.PlayTime = (int32_t)0x81020304;  // over 24 days
	std::strcpy(d.StageFile, "stage12.txt");
	std::strcpy(d.StageLabel, "*B07_IN02");
	return d;
}

// Each test runs in its own scratch folder with a "data" folder in it.
class GameDataTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// A fatal failure here makes GoogleTest skip the test body, so nothing is written to the
		// relative path "data" outside the scratch folder.
		ASSERT_TRUE(scratch.IsMade());
		std::filesystem::create_directory("data");
		gGAMEDATA.Reset();
		gOPTDATA.Reset();
		SetGameDataNo(0);
	}

	CScratchDir scratch{"gamedata_test"};
	CAssertCapture asserts;
};

// A block is 8 bytes of version padded with NULs, 4 bytes of sum, the payload and zero padding: 8
// + 4 + 160 + 100 = 272. The sum covers the payload alone. In the payload the three bit arrays
// take 16 bytes each, so the numbers begin at 48; 14 of them end at 104, where a text of 25 bytes
// starts, and the next follows at 129.
TEST_F(GameDataTest, NewGameBlockLayout)
{
	const GAMEDATA d;
	ASSERT_EQ(CGameDataFile<GAMEDATA>::Save("data/00.dat", &d, "gd1.0"), 1);
	const Bytes b = ReadFile("data/00.dat");
	ASSERT_EQ(b.size(), 272u);
	EXPECT_EQ(std::memcmp(b.data(), "gd1.0\0\0\0", 8), 0);
	EXPECT_EQ(Le32(b, 8), GameDataSum(b.data() + 12, 160));
	const size_t nPayload = 12;
	EXPECT_EQ(Le32(b, nPayload + 48 + 8), 6u);     // Life
	EXPECT_EQ(Le32(b, nPayload + 48 + 12), 6u);    // LifeMax
	EXPECT_EQ(Le32(b, nPayload + 48 + 20), 32u);   // MpMax
	EXPECT_EQ(Le32(b, nPayload + 48 + 28), 255u);  // GoldMax
	EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[nPayload + 104])), "stage00.txt");
	EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[nPayload + 129])), "*A00_IN00");
	for (size_t i = 172; i < 272; i++) ASSERT_EQ(b[i], 0) << i;
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(GameDataTest, FieldsAreWrittenLittleEndianInOrder)
{
	GAMEDATA d = Played();
	// Numbers the fields from 100, leaving out SelItem, which stays 3: KeyMax is the 13th and gets
	// 112. Several values are over the limits of a load, yet a save writes them as they are.
	int32_t n = 100;
	for (int32_t* p : {&d.Item, &d.Life, &d.LifeMax, &d.Mp, &d.MpMax, &d.Gold, &d.GoldMax, &d.Bom, &d.BomMax,
			 &d.Arrow, &d.ArrowMax, &d.Key, &d.KeyMax})
		*p = n++;
	d.Gold = -2;
	d.PlayTime = 0x01020304;
	ASSERT_EQ(CGameDataFile<GAMEDATA>::Save("data/00.dat", &d, "gd1.0"), 1);
	const Bytes b = ReadFile("data/00.dat");
	ASSERT_EQ(b.size(), 272u);
	EXPECT_EQ(Le32(b, 12), 1u);               // Flag bit 0
	EXPECT_EQ(Le32(b, 12 + 12), 0x80000000u); // Flag bit 127
	EXPECT_EQ(Le32(b, 12 + 20), 2u);          // FlagKey bit 33: bit 1 of word 1
	EXPECT_EQ(Le32(b, 12 + 40), 1u);          // FlagDoor bit 64
	EXPECT_EQ(Le32(b, 12 + 48), 100u);        // Item
	EXPECT_EQ(Le32(b, 12 + 52), 3u);          // SelItem
	EXPECT_EQ(Le32(b, 12 + 72), 0xFFFFFFFEu); // Gold
	EXPECT_EQ(Le32(b, 12 + 100), 112u);       // KeyMax
	EXPECT_EQ(Le32(b, 168), 0x01020304u);     // PlayTime after the texts and 2 bytes
	EXPECT_EQ(b[168], 0x04);
}

// The payload is five numbers, 20 bytes, so the padding starts at 12 + 20 = 32. Each value fits in
// one byte, and 100 + 100 + 1 + 5 + 5 gives the sum 211.
TEST_F(GameDataTest, DefaultOptionsBlock)
{
	const OPTDATA d;
	ASSERT_EQ(CGameDataFile<OPTDATA>::Save("data/opt.dat", &d, "od1.0"), 1);
	const Bytes b = ReadFile("data/opt.dat");
	ASSERT_EQ(b.size(), 144u);
	EXPECT_EQ(std::memcmp(b.data(), "od1.0\0\0\0", 8), 0);
	EXPECT_EQ(Le32(b, 8), 211u);
	const uint32_t want[5] = {100, 100, 1, 5, 5};
	for (int i = 0; i < 5; i++) EXPECT_EQ(Le32(b, 12 + 4 * i), want[i]) << i;
	for (size_t i = 32; i < 144; i++) ASSERT_EQ(b[i], 0) << i;
}

TEST_F(GameDataTest, SaveAndLoadKeepEveryField)
{
	const GAMEDATA d = Played();
	ASSERT_EQ(CGameDataFile<GAMEDATA>::Save("data/00.dat", &d, "gd1.0"), 1);
	GAMEDATA back;
	ASSERT_EQ(CGameDataFile<GAMEDATA>::Load("data/00.dat", &back, "gd1.0"), 1);
	EXPECT_EQ(Dump(back), Dump(d));
	// Saving the loaded record again compares whole files, which also covers bytes that Dump
	// leaves out, such as those behind a text's NUL.
	ASSERT_EQ(CGameDataFile<GAMEDATA>::Save("data/01.dat", &back, "gd1.0"), 1);
	EXPECT_EQ(ReadFile("data/01.dat"), ReadFile("data/00.dat"));
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(GameDataTest, OptionsComeBackWithSizesInRange)
{
	typedef std::array<int32_t, 5> Options;  // WinX, WinY, WinSize, BgmVolume, SeVolume
	struct Case {
		Options in, want;
	};
	// WinSize comes back within 0 to 4 and the volumes within 0 to 10, at the nearer end: 9 gives
	// 4 and -7 gives 0. The window position has no such range, so -500 stays.
	const Case cases[] = {
		{{-40, 1234, 3, 0, 10}, {-40, 1234, 3, 0, 10}},
		{{-500, 0, 9, -1, 99}, {-500, 0, 4, 0, 10}},
		{{0, 0, -3, 11, -7}, {0, 0, 0, 10, 0}},
	};
	for (const Case& c : cases) {
		OPTDATA o;
		o.WinX = c.in[0];
		o.WinY = c.in[1];
		o.WinSize = c.in[2];
		o.BgmVolume = c.in[3];
		o.SeVolume = c.in[4];
		ASSERT_EQ(CGameDataFile<OPTDATA>::Save("data/opt.dat", &o, "od1.0"), 1);
		OPTDATA b;
		ASSERT_EQ(CGameDataFile<OPTDATA>::Load("data/opt.dat", &b, "od1.0"), 1);
		EXPECT_EQ((Options{b.WinX, b.WinY, b.WinSize, b.BgmVolume, b.SeVolume}), c.want);
	}
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(GameDataTest, DamagedFilesAreRefusedAndTheRecordKept)
{
	struct Case {
		const char* pName;
		std::function<void(Bytes&)> damage;
		int nExpected;
	};
	// Offsets count from the start of the block: 12 + 110 is the seventh character of StageFile, 9
	// lies in the sum, 171 is the top byte of PlayTime. The change at 200 is accepted because the
	// padding from 172 on is outside the sum.
	const Case cases[] = {
		{"first payload byte", [](Bytes& b) { b[12] ^= 1; }, 0},
		{"a text byte", [](Bytes& b) { b[12 + 110] ^= 0x40; }, 0},
		{"last payload byte", [](Bytes& b) { b[171] ^= 0x80; }, 0},
		{"the sum", [](Bytes& b) { b[9] ^= 1; }, 0},
		{"the version", [](Bytes& b) { b[4] = '1'; }, 0},
		{"a NUL of the version", [](Bytes& b) { b[7] = 'x'; }, 0},
		{"one byte short", [](Bytes& b) { b.pop_back(); }, 0},
		{"one byte more", [](Bytes& b) { b.push_back(0); }, 0},
		{"empty", [](Bytes& b) { b.clear(); }, 0},
		{"a padding byte", [](Bytes& b) { b[200] = 0x55; }, 1},
	};
	const GAMEDATA saved = Played();
	ASSERT_EQ(CGameDataFile<GAMEDATA>::Save("data/00.dat", &saved, "gd1.0"), 1);
	const Bytes good = ReadFile("data/00.dat");
	for (const Case& c : cases) {
		Bytes b = good;
		c.damage(b);
		WriteFile("data/01.dat", b);
		GAMEDATA d;
		// Marks the record, so that a refused load which resets it or fills in part of it is
		// noticed.
		d.Gold = 77;
		const std::string before = Dump(d);
		EXPECT_EQ(CGameDataFile<GAMEDATA>::Load("data/01.dat", &d, "gd1.0"), c.nExpected) << c.pName;
		EXPECT_EQ(Dump(d), c.nExpected ? Dump(saved) : before) << c.pName;
	}
	GAMEDATA d;
	EXPECT_EQ(CGameDataFile<GAMEDATA>::Load("data/missing.dat", &d, "gd1.0"), 0);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(GameDataTest, OptionsLoadRefusesOtherVersionsAndSizes)
{
	const OPTDATA d;
	ASSERT_EQ(CGameDataFile<OPTDATA>::Save("data/opt.dat", &d, "gd1.0"), 1);
	OPTDATA o;
	o.WinSize = 2;
	EXPECT_EQ(CGameDataFile<OPTDATA>::Load("data/opt.dat", &o, "od1.0"), 0);
	EXPECT_EQ(o.WinSize, 2);
	// A save slot is a block of another size.
	const GAMEDATA g;
	// Stored under the options' version, so the version matches and only the size, 272 against
	// 144, can cause the refusal.
	ASSERT_EQ(CGameDataFile<GAMEDATA>::Save("data/00.dat", &g, "od1.0"), 1);
	EXPECT_EQ(CGameDataFile<OPTDATA>::Load("data/00.dat", &o, "od1.0"), 0);
	EXPECT_EQ(o.WinSize, 2);
}

TEST_F(GameDataTest, GameLoadBringsIndicesIntoRangeAndEndsTheTexts)
{
	struct Case {
		int32_t nSelItem, nLife, nLifeMax;
		int32_t nWantSelItem, nWantLife, nWantLifeMax;
	};
	// LifeMax has to be brought into range before Life is limited by it. In the last case 17
	// becomes 16 and then 20 is cut to 16; in the other order Life would end at 17, above its
	// maximum.
	const Case cases[] = {
		{7, 8, 8, 7, 8, 8},
		{8, 9, 8, 7, 8, 8},
		{-1, -5, 8, 0, 0, 8},
		{1000000, 3, -2, 7, 3, 6},
		{0, 20, 17, 0, 16, 16},
	};
	for (const Case& c : cases) {
		GAMEDATA d;
		d.SelItem = c.nSelItem;
		d.Life = c.nLife;
		d.LifeMax = c.nLifeMax;
		// Fills all 25 bytes and leaves no NUL. The load must end the text in the last byte, so 24
		// characters remain.
		std::memset(d.StageFile, 'A', sizeof(d.StageFile));
		std::memset(d.StageLabel, 'B', sizeof(d.StageLabel));
		ASSERT_EQ(CGameDataFile<GAMEDATA>::Save("data/00.dat", &d, "gd1.0"), 1);
		GAMEDATA back;
		ASSERT_EQ(CGameDataFile<GAMEDATA>::Load("data/00.dat", &back, "gd1.0"), 1);
		EXPECT_EQ(back.SelItem, c.nWantSelItem) << c.nSelItem;
		EXPECT_EQ(back.Life, c.nWantLife) << c.nLife << " of " << c.nLifeMax;
		EXPECT_EQ(back.LifeMax, c.nWantLifeMax) << c.nLifeMax;
		EXPECT_EQ(std::string(back.StageFile), std::string(24, 'A'));
		EXPECT_EQ(std::string(back.StageLabel), std::string(24, 'B'));
	}
}

TEST_F(GameDataTest, GameLoadKeepsEveryCounterWithinItsMaximum)
{
	struct Case {
		const char* pField;
		int32_t GAMEDATA::*pMember;
		int32_t nIn, nWant;
	};
	// A counter is held between 0 and its maximum, while a wrong maximum goes back to the value of
	// a new game: GoldMax 100000 and 0 both give 255. LifeMax differs, as it may lie anywhere from
	// 6 to 16 in these cases. Item and PlayTime keep even -1.
	const Case cases[] = {
		{"LifeMax", &GAMEDATA::LifeMax, 16, 16},  // five heart containers
		{"LifeMax", &GAMEDATA::LifeMax, 18, 16},
		{"LifeMax", &GAMEDATA::LifeMax, 5, 6},
		{"Life", &GAMEDATA::Life, 0, 0},
		{"Life", &GAMEDATA::Life, 7, 6},
		{"Mp", &GAMEDATA::Mp, 32, 32},
		{"Mp", &GAMEDATA::Mp, 33, 32},
		{"Mp", &GAMEDATA::Mp, -1, 0},
		{"MpMax", &GAMEDATA::MpMax, -32, 32},
		{"MpMax", &GAMEDATA::MpMax, 1 << 30, 32},
		{"Gold", &GAMEDATA::Gold, 256, 255},
		{"Gold", &GAMEDATA::Gold, INT32_MIN, 0},
		{"GoldMax", &GAMEDATA::GoldMax, 100000, 255},
		{"GoldMax", &GAMEDATA::GoldMax, 0, 255},
		{"Bom", &GAMEDATA::Bom, 100, 99},
		{"Bom", &GAMEDATA::Bom, -3, 0},
		{"BomMax", &GAMEDATA::BomMax, 255, 99},
		{"Arrow", &GAMEDATA::Arrow, INT32_MAX, 99},
		{"Arrow", &GAMEDATA::Arrow, -1, 0},
		{"ArrowMax", &GAMEDATA::ArrowMax, -99, 99},
		{"Key", &GAMEDATA::Key, 1000, 99},
		{"Key", &GAMEDATA::Key, -1, 0},
		{"KeyMax", &GAMEDATA::KeyMax, 999, 99},
		{"Item", &GAMEDATA::Item, -1, -1},  // every bit is an item
		{"PlayTime", &GAMEDATA::PlayTime, -1, -1},
	};
	for (const Case& c : cases) {
		GAMEDATA d;
		d.*c.pMember = c.nIn;
		ASSERT_EQ(CGameDataFile<GAMEDATA>::Save("data/00.dat", &d, "gd1.0"), 1);
		GAMEDATA want;
		want.*c.pMember = c.nWant;
		// Starts from other values than the file holds, so a field that the load does not fill
		// would show.
		GAMEDATA back = Played();
		ASSERT_EQ(CGameDataFile<GAMEDATA>::Load("data/00.dat", &back, "gd1.0"), 1);
		EXPECT_EQ(Dump(back), Dump(want)) << c.pField << " " << c.nIn;
	}
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(GameDataTest, FailedSaveReturnsZeroAndKeepsTheOldFile)
{
	const GAMEDATA d = Played();
	ASSERT_EQ(CGameDataFile<GAMEDATA>::Save("data/00.dat", &d, "gd1.0"), 1);
	const Bytes before = ReadFile("data/00.dat");
	const GAMEDATA fresh;

	// A name so long that the temporary beside it cannot be made.
	const std::string longName = "data/" + std::string(250, 's');
	// The 250 characters fit the usual Linux limit of 255 for a name, but the temporary adds a
	// process id, a number and ".tmp", at least 8 characters, which makes 258.
	WriteFile(longName.c_str(), before);
	EXPECT_EQ(CGameDataFile<GAMEDATA>::Save(longName.c_str(), &fresh, "gd1.0"), 0);
	EXPECT_EQ(ReadFile(longName.c_str()), before);

	std::filesystem::create_directory("data/01.dat");  // the rename fails
	EXPECT_EQ(CGameDataFile<GAMEDATA>::Save("data/01.dat", &fresh, "gd1.0"), 0);
	size_t nFiles = 0;
	// Counts 00.dat and the long name; the directory 01.dat is no regular file, so a third entry
	// would be a forgotten temporary.
	for (const auto& entry : std::filesystem::directory_iterator("data")) nFiles += entry.is_regular_file();
	EXPECT_EQ(nFiles, 2u);  // no temporary is left

	EXPECT_EQ(CGameDataFile<GAMEDATA>::Save("nowhere/00.dat", &fresh, "gd1.0"), 0);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(GameDataTest, BadArgumentsAreReported)
{
	EXPECT_EQ(CGameDataFile<GAMEDATA>::Save("data/00.dat", nullptr, "gd1.0"), 0);
	EXPECT_EQ(CGameDataFile<OPTDATA>::Load("data/opt.dat", nullptr, "od1.0"), 0);
	EXPECT_EQ(asserts.Exprs(), (std::vector<std::string>{"NULL!=pGDat", "NULL!=pGDat"}));
	asserts.Clear();

	const OPTDATA o;
	// Ten characters do not fit into the 8 bytes of the version. The refusal comes before a file
	// is created.
	EXPECT_EQ(CGameDataFile<OPTDATA>::Save("data/opt.dat", &o, "od1.0-long"), 0);
	EXPECT_TRUE(asserts.Has("strlen(pVersion)<=GAMEDATAFILE_VERSION_SZ"));
	EXPECT_FALSE(std::filesystem::exists("data/opt.dat"));
}

TEST_F(GameDataTest, BitArrayIndexing)
{
	GAMEDATA d;
	d.Flag[33] = 1;
	EXPECT_EQ(d.Flag.words[1], 2u);
	EXPECT_EQ(d.Flag[33], 1);
	EXPECT_EQ(d.Flag[32].Get(), 0);
	d.Flag[33].Assign(0);
	d.Flag[31] = 7;  // any non-zero value sets
	EXPECT_EQ(d.Flag.words[0], 0x80000000u);
	EXPECT_EQ(d.Flag.words[1], 0u);
	EXPECT_EQ(d.Flag.bits_num, 128);
	EXPECT_EQ(asserts.Count(), 0u);

	// Out of range: reported at indexing and again at the access.
	for (uint32_t pos : {128u, 1000000u, (uint32_t)-1}) {
		asserts.Clear();
		EXPECT_EQ(d.Flag[pos].Get(), 0) << pos;
		d.Flag[pos] = 1;
		// Two calls with two reports each, one from indexing and one from Get or the assignment.
		EXPECT_EQ(asserts.Exprs(), std::vector<std::string>(4, "pos < NUMBITS")) << pos;
	}
	// The dump begins with the words of Flag: 2147483648 is 0x80000000, still only bit 31, so the
	// writes out of range left them alone.
	EXPECT_EQ(Dump(d).substr(0, 12), "2147483648,0");
	for (uint32_t w : d.FlagKey.words) EXPECT_EQ(w, 0u);
}

TEST_F(GameDataTest, SlotsCreateSaveLoadAndReset)
{
	ASSERT_EQ(CreateGameData(), 1);
	const Bytes newGame = ReadFile("data/00.dat");
	ASSERT_EQ(newGame.size(), 272u);
	EXPECT_EQ(ReadFile("data/01.dat"), newGame);
	EXPECT_EQ(ReadFile("data/02.dat"), newGame);
	EXPECT_EQ(ReadFile("data/opt.dat").size(), 144u);

	SetGameDataNo(1);
	EXPECT_EQ(GetGameDataNo(), 1);
	gGAMEDATA = Played();
	ASSERT_EQ(SaveGameData(), 1);
	EXPECT_EQ(ReadFile("data/00.dat"), newGame);
	EXPECT_NE(ReadFile("data/01.dat"), newGame);

	gGAMEDATA.Reset();
	ASSERT_EQ(LoadGameData(), 1);
	EXPECT_EQ(Dump(gGAMEDATA), Dump(Played()));

	// A reset covers the record in memory and the file of the current slot.
	ASSERT_EQ(ResetGameData(), 1);
	EXPECT_EQ(Dump(gGAMEDATA), Dump(GAMEDATA()));
	EXPECT_EQ(ReadFile("data/01.dat"), newGame);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(GameDataTest, SlotNumbersOutsideTheSlotsAreRefused)
{
	SetGameDataNo(2);
	SetGameDataNo(3);
	// One report for two calls: 2 is the last slot and 3 is refused. A refused number leaves the
	// current slot as it was.
	EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{"no<3"});
	SetGameDataNo(-1);
	EXPECT_TRUE(asserts.Has("no>=0"));
	EXPECT_EQ(GetGameDataNo(), 2);
}

// The stage file is read as "data/script/" and the name: a crafted slot must
// not reach a file outside that folder. The names @SAVEPOINT writes stay in it.
TEST_F(GameDataTest, ASlotWhoseStageFileLeavesTheScriptsFolderIsRefused)
{
	// The name is judged by its path parts. A part that is just ".." is refused wherever it
	// stands, even in "sub/..", which leads no further than the scripts folder, while two dots
	// inside a name, as in "a..b.txt", are accepted.
	const struct {
		const char* pStage;
		int nExpected;
	} cases[] = {
		{"../x.txt", 0}, {"/etc/passwd", 0}, {"a/../../b", 0}, {"..", 0}, {"sub/..", 0}, {"", 0},
		{"stage00.txt", 1}, {"sub/stage.txt", 1}, {"./stage00.txt", 1}, {"a..b.txt", 1},
	};
	for (const auto& c : cases) {
		GAMEDATA d = Played();
		std::strcpy(d.StageFile, c.pStage);
		// Saving does not check the name, so the refusal below comes from the load, although the
		// sum is correct.
		ASSERT_EQ(CGameDataFile<GAMEDATA>::Save("data/00.dat", &d, "gd1.0"), 1);
		GAMEDATA back;
		back.Gold = 77;
		const std::string before = Dump(back);
		EXPECT_EQ(CGameDataFile<GAMEDATA>::Load("data/00.dat", &back, "gd1.0"), c.nExpected) << c.pStage;
		EXPECT_EQ(Dump(back), c.nExpected ? Dump(d) : before) << c.pStage;
	}
	EXPECT_EQ(asserts.Count(), 0u);

	// The current slot goes the way of any damaged one.
	GAMEDATA crafted = Played();
	std::strcpy(crafted.StageFile, "../../x.txt");
	ASSERT_EQ(CGameDataFile<GAMEDATA>::Save("data/00.dat", &crafted, "gd1.0"), 1);
	gGAMEDATA.Reset();
	EXPECT_EQ(LoadGameData(), 0);
	EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{"bRet"});
	EXPECT_EQ(Dump(gGAMEDATA), Dump(GAMEDATA()));
}

TEST_F(GameDataTest, LoadGameDataFailureReportsAndKeepsTheRecord)
{
	gGAMEDATA = Played();
	// The fixture makes the folder but no slot file, so there is nothing to load.
	EXPECT_EQ(LoadGameData(), 0);
	EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{"bRet"});
	EXPECT_EQ(Dump(gGAMEDATA), Dump(Played()));
}

TEST_F(GameDataTest, CopyGameDataCopiesTheFileOfTheCurrentSlot)
{
	ASSERT_EQ(CreateGameData(), 1);
	SetGameDataNo(1);
	gGAMEDATA = Played();
	ASSERT_EQ(SaveGameData(), 1);
	gGAMEDATA.Reset();  // the copy reads the file, not the record

	// Copying loads the file of the current slot into the global record and writes it to the
	// target, so the record holds the played game again while the current slot stays 1.
	ASSERT_EQ(CopyGameData(2), 1);
	EXPECT_EQ(ReadFile("data/02.dat"), ReadFile("data/01.dat"));
	EXPECT_EQ(GetGameDataNo(), 1);
	EXPECT_EQ(Dump(gGAMEDATA), Dump(Played()));
	EXPECT_EQ(asserts.Count(), 0u);

	CopyGameData(1);
	EXPECT_TRUE(asserts.Has("gCurGameData!=nDstFile"));
	EXPECT_EQ(ReadFile("data/01.dat"), ReadFile("data/02.dat"));
	EXPECT_EQ(CopyGameData(5), 0);
}

TEST_F(GameDataTest, CopyFromADamagedSlotWritesNothing)
{
	ASSERT_EQ(CreateGameData(), 1);
	Bytes b = ReadFile("data/00.dat");
	b[50] ^= 1;
	WriteFile("data/00.dat", b);
	const Bytes dest = ReadFile("data/02.dat");
	// Leaves a record in memory that differs from slot 2, so a copy that went on after the failed
	// load would change that file.
	gGAMEDATA = Played();

	EXPECT_EQ(CopyGameData(2), 0);
	EXPECT_TRUE(asserts.Has("bRet"));
	EXPECT_EQ(ReadFile("data/02.dat"), dest);
}

}  // namespace
