/*
 * Checks the table of chip entries: access to its fields, the file it loads and saves, the files
 * it refuses, and which pixels of a cell each shape makes solid. The file tests write their input
 * into a scratch folder, mostly from TableBytes, whose entries differ so that a shifted or swapped
 * byte shows. Tests of failure set a few fields first and then look for them unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/game/map/hanteidata.h"
#include "tests/fixtures/scratchdir.h"

namespace {

// Entry c of a file: bits 0x01020300 + c, shape c % 10, animation c % 6, spare c and ~c.
std::string TableBytes(size_t n = HANTEI_FILE_SZ)
{
	std::string bytes(n, '\0');
	for (size_t i = 0; i < n; ++i) {
		// Each byte is worked out alone, so n may end inside an entry; past entry 255 the numbers
		// start again at 0.
		const int c = (int)(i / HANTEI_ENTRY_SZ) & 255;
		const char entry[HANTEI_ENTRY_SZ] = {(char)c, 3, 2, 1, (char)(c % 10), (char)(c % 6), (char)c, (char)~c};
		bytes[i] = entry[i % HANTEI_ENTRY_SZ];
	}
	return bytes;
}

TEST(HanteiDataTest, FieldsOfAChipAreThoseOfChipAnd255)
{
	CHanteiData table;
	// Only the low eight bits of a chip number count: 268 becomes 12, -1 becomes 255 and 300
	// becomes 44.
	table.SetAttr(12 + 256, MAPCHR_ATR_GRASS);
	table.SetShape(-1, 5);
	table.SetAnimType(300, 3);
	EXPECT_EQ(table.GetAttr(12), MAPCHR_ATR_GRASS);
	EXPECT_EQ(table.GetShape(255), 5);
	EXPECT_EQ(table.GetAnimType(44), 3);
	EXPECT_EQ(table.GetAttr(13), 0u);
	table.Clear();
	EXPECT_EQ(table.GetAttr(12), 0u);
	EXPECT_EQ(table.GetShape(255), 0);
	EXPECT_EQ(table.GetAnimType(44), 0);
}

TEST(HanteiDataTest, FileIsEntriesOfLittleEndianBitsShapeTypeAndSpare)
{
	// Must exist before the table loads or saves, as bare names such as b.dat are then found in
	// the scratch folder.
	CScratchDir dir("hantei");
	const std::string bytes = TableBytes();
	dir.Write("a.dat", bytes);
	CHanteiData table;
	ASSERT_EQ(table.Load("a.dat"), 1);
	for (int c = 0; c < HANTEI_CHIP_MAX; ++c) {
		ASSERT_EQ(table.GetAttr(c), 0x01020300u + c) << c;
		ASSERT_EQ(table.GetShape(c), c % 10) << c;
		ASSERT_EQ(table.GetAnimType(c), c % 6) << c;
	}
	// The spare bytes go back to the file as they were read.
	ASSERT_EQ(table.Save("b.dat"), 1);
	EXPECT_EQ(ReadFileBytes("b.dat"), bytes);
}

TEST(HanteiDataTest, FilesOfAnotherSizeAreRefusedAndChangeNothing)
{
	CScratchDir dir("hantei");
	dir.Write("short.dat", TableBytes(8 * 3 + 2));  // entries 0..2 and two bytes of entry 3
	dir.Write("long.dat", TableBytes(HANTEI_FILE_SZ + 8));
	dir.Write("empty.dat", "");
	CHanteiData table;
	// Entry 3 is the one that short.dat cuts. A partial load would show there or in entry 0, whose
	// bits would become 0x01020300.
	table.SetAttr(3, 0xAABBCCDD);
	table.SetShape(3, 7);
	for (const char* pName : {"short.dat", "long.dat", "empty.dat"}) {
		EXPECT_EQ(table.Load(pName), 0) << pName;
		EXPECT_EQ(table.GetAttr(0), 0u) << pName;
		EXPECT_EQ(table.GetAttr(3), 0xAABBCCDDu) << pName;
		EXPECT_EQ(table.GetShape(3), 7) << pName;
	}
}

TEST(HanteiDataTest, LoadsAndSavesThatFailChangeNothing)
{
	CScratchDir dir("hantei");
	CHanteiData table;
	table.SetAttr(1, 0x40);
	// A missing file, an empty name, a folder and null. The cast gives the null the type of the
	// other names, which the braced list needs.
	for (const char* pName : {"missing.dat", "", ".", static_cast<const char*>(nullptr)})
		EXPECT_EQ(table.Load(pName), 0) << (pName ? pName : "null");
	EXPECT_EQ(table.GetAttr(1), 0x40u);
	for (const char* pName : {"", "no/such/folder.dat", static_cast<const char*>(nullptr)})
		EXPECT_EQ(table.Save(pName), 0) << (pName ? pName : "null");
	// One field was set, yet the file holds the whole table.
	ASSERT_EQ(table.Save("new.dat"), 1);
	EXPECT_EQ(ReadFileBytes("new.dat").size(), (size_t)HANTEI_FILE_SZ);
}

TEST(HanteiDataTest, ShapesHoldTheirSolidPartOfTheCell)
{
	// Shapes 2 to 5 are tested on both sides of a diagonal: shape 2 is solid where a + b is at
	// most 15, so (15, 0) is and (15, 1) is not. Shapes 6 to 9 each leave one quarter open, and
	// (8, 8) belongs to the open quarter in all four. Numbers past 9 are not solid at the points
	// tried.
	struct Case {
		uint8_t nShape;
		int a, b;
		int bSolid;
	} cases[] = {
		{0, 0, 0, 0},   {0, 15, 15, 0},
		{1, 0, 0, 1},   {1, 15, 15, 1},
		{2, 15, 0, 1},  {2, 15, 1, 0},  {2, 0, 15, 1},
		{3, 15, 0, 1},  {3, 7, 7, 1},   {3, 6, 7, 0},
		{4, 0, 15, 1},  {4, 7, 7, 1},   {4, 7, 6, 0},
		{5, 15, 0, 1},  {5, 8, 7, 1},   {5, 7, 7, 0},
		{6, 8, 8, 0},   {6, 15, 0, 0},  {6, 7, 0, 1},  {6, 8, 9, 1},
		{7, 8, 8, 0},   {7, 15, 15, 0}, {7, 7, 8, 1},  {7, 8, 7, 1},
		{8, 8, 8, 0},   {8, 0, 15, 0},  {8, 9, 8, 1},  {8, 8, 7, 1},
		{9, 8, 8, 0},   {9, 0, 0, 0},   {9, 9, 8, 1},  {9, 8, 9, 1},
		{10, 0, 0, 0},  {255, 8, 8, 0},
	};
	for (const Case& c : cases)
		EXPECT_EQ(IsShapeSolid(c.nShape, c.a, c.b), c.bSolid) << (int)c.nShape << " at " << c.a << "," << c.b;
}

}  // namespace
