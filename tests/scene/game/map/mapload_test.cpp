/*
 * Runs the map loaders on files in a scratch folder and compares the global layers, attribute
 * table, texture 0, remembered names and debug text afterwards. These globals are dirtied first,
 * so a 0 in a layer shows that the loader emptied it and a surviving 0x77 that it left it alone.
 * The full load takes MapB, MapT, the table and the sheet in that order and stops at the first
 * failure. The overlay has its own loader, and a reload depends on the names an earlier full load
 * remembered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "libimgp/image.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/mapload.h"
#include "scene/game/map/maplayer.h"
#include "system/texturebank.h"
#include "system/util/file.h"
#include "tests/fixtures/bmpfile.h"
#include "tests/fixtures/debugcapture.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/scratchdir.h"

namespace {

// A scratch folder with layer files whose every chip is one value, an
// attribute table whose chip 1 has bits 0x40, and an 8-bit chip sheet whose
// pixels are all index 9; the layers and the table start dirty.
class MapLoadTest : public KernelTest {
protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		dir.Write("b.map", std::string(MAP_LAYER_SZ, '\x0B'));
		dir.Write("t.map", std::string(MAP_LAYER_SZ, '\x0C'));
		dir.Write("e.map", std::string(MAP_LAYER_SZ, '\x0E'));
		std::string table(HANTEI_FILE_SZ, '\0');
		// Chip 1's entry starts one entry size into the table, and its first byte is the low one,
		// so GetAttr(1) reads 0x40.
		table[HANTEI_ENTRY_SZ] = 0x40;
		dir.Write("hantei.dat", table);
		WriteFile("chips.bmp", MakeBmp(256, 256, 8, [](int, int) { return 9; }));
		Dirty();
	}
	// The marks differ from both the empty and the loaded values: 0x77 against 0 or 0x0B in a
	// layer, pixel 0 against the sheet's 9. Without them a loader that did nothing could pass.
	void Dirty()
	{
		for (CMapLayer* pLayer : {&MapB, &MapT, &MapE}) pLayer->SetChip(0x77, 50, 50);
		HanteiData.SetAttr(1, 0x1234);
		EditTexture8(0)->GetLine(0)[0] = 0;
		debug.Clear();
	}
	void TearDown() override
	{
		// The empty MapB name fails the load at its first file, but by then the old names are
		// already dropped.
		Map_load("", "", "", "");  // no names remembered for the next test
		for (CMapLayer* pLayer : {&MapB, &MapT, &MapE}) pLayer->Clear();
		HanteiData.Clear();
		KernelTest::TearDown();
	}
	static uint8_t SheetPixel() { return GetTexture8(0)->GetLine(0)[0]; }

	CScratchDir dir{"mapload"};
	CDebugCapture debug;
};

TEST_F(MapLoadTest, LoadsBothLayersTheTableAndTheSheetAndRemembersTheNames)
{
	EXPECT_EQ(Map_load("b.map", "t.map", "chips.bmp", "hantei.dat"), 1);
	EXPECT_EQ(MapB.GetChip(99, 99), 0x0B);
	EXPECT_EQ(MapT.GetChip(0, 0), 0x0C);
	EXPECT_EQ(HanteiData.GetAttr(1), 0x40u);
	EXPECT_EQ(SheetPixel(), 9);
	EXPECT_STREQ(GetMapBName(), "b.map");
	EXPECT_STREQ(GetMapTName(), "t.map");
	EXPECT_STREQ(GetHanteiName(), "hantei.dat");
	EXPECT_EQ(debug.Text(), "");
}

TEST_F(MapLoadTest, AFailedFileEndsTheLoadWithItsMessage)
{
	// Rows fail at successive files. What was loaded before the failure stays, with its name, and
	// what comes after is empty, not dirty: when MapB fails, MapT's chip is 0 and not 0x77, so
	// both layers are emptied before the first file is read.
	struct Case {
		const char *pMapB, *pMapT, *pHantei;
		const char* pMessage;
		uint8_t nChipB, nChipT;
		const char *pNameB, *pNameT;
	} cases[] = {
		{"none.map", "t.map", "hantei.dat", "[error] Map_load error MapB:none.map\n", 0, 0, "", ""},
		{"", "t.map", "hantei.dat", "[error] Map_load error MapB:\n", 0, 0, "", ""},
		{"b.map", "none.map", "hantei.dat", "[error] Map_load error MapT:none.map\n", 0x0B, 0, "b.map", ""},
		{"b.map", "t.map", "none/hantei.dat", "[error] Map_load error HanteiData:none/hantei.dat\n", 0x0B, 0x0C,
			"b.map", "t.map"},
		{"short.map", "t.map", "hantei.dat", "[error] Map_load error MapB:short.map\n", 0, 0, "", ""},
		{"b.map", "empty.map", "hantei.dat", "[error] Map_load error MapT:empty.map\n", 0x0B, 0, "b.map", ""},
		{"b.map", "t.map", "short.dat", "[error] Map_load error HanteiData:short.dat\n", 0x0B, 0x0C, "b.map",
			"t.map"},
	};
	// One byte short is enough to refuse a file whole: chip (50, 50) lies within short.map, yet it
	// must read 0 and not 0x0B.
	dir.Write("short.map", std::string(MAP_LAYER_SZ - 1, '\x0B'));
	dir.Write("empty.map", "");
	dir.Write("short.dat", std::string(HANTEI_FILE_SZ - 1, '\x40'));
	for (const Case& c : cases) {
		// Each row needs fresh marks and an empty debug text, since the message is compared as a
		// whole.
		Dirty();
		EXPECT_EQ(Map_load(c.pMapB, c.pMapT, "chips.bmp", c.pHantei), 0) << c.pMessage;
		EXPECT_EQ(debug.Text(), c.pMessage);
		EXPECT_EQ(MapB.GetChip(50, 50), c.nChipB) << c.pMessage;
		EXPECT_EQ(MapT.GetChip(50, 50), c.nChipT) << c.pMessage;
		EXPECT_EQ(MapE.GetChip(50, 50), 0x77) << c.pMessage;
		EXPECT_STREQ(GetMapBName(), c.pNameB);
		EXPECT_STREQ(GetMapTName(), c.pNameT);
		// The table's name is kept after a failure only if its file does not exist. A short table,
		// or one the load never got to, leaves the name empty.
		EXPECT_STREQ(GetHanteiName(), IsFileMissing(c.pHantei) ? c.pHantei : "") << c.pMessage;
		EXPECT_EQ(SheetPixel(), 0) << "the sheet is not loaded";
	}
}

// Loading writes nothing: a missing table is an empty one in memory, whose
// name the editor's save then writes.
TEST_F(MapLoadTest, AMissingTableIsReportedAndNotWrittenAndAnUnreadableOneIsLeftAlone)
{
	EXPECT_EQ(Map_load("b.map", "t.map", "chips.bmp", "new.dat"), 0);
	EXPECT_EQ(debug.Text(), "[error] Map_load error HanteiData:new.dat\n");
	EXPECT_EQ(HanteiData.GetAttr(1), 0u);
	EXPECT_TRUE(IsFileMissing("new.dat"));
	EXPECT_STREQ(GetHanteiName(), "new.dat");
	EXPECT_EQ(MapB.GetChip(0, 0), 0x0B);
	debug.Clear();
	// Had the first load created new.dat, this second one would find it and report something else
	// or nothing.
	EXPECT_EQ(Map_load("b.map", "t.map", "chips.bmp", "new.dat"), 0);
	EXPECT_EQ(debug.Text(), "[error] Map_load error HanteiData:new.dat\n") << "reported at every load";
	EXPECT_TRUE(IsFileMissing("new.dat"));

	// A table that is there but cannot be read is not replaced.
	std::filesystem::create_directory("folder.dat");
	// The mark is set again because the loads above left 0 here; the 0 expected below then comes
	// from this load.
	HanteiData.SetAttr(1, 0x1234);
	EXPECT_EQ(Map_load("b.map", "t.map", "chips.bmp", "folder.dat"), 0);
	EXPECT_EQ(HanteiData.GetAttr(1), 0u);
	EXPECT_TRUE(std::filesystem::is_directory("folder.dat"));
}

TEST_F(MapLoadTest, TheOverlayLoadsOnItsOwn)
{
	EXPECT_EQ(MapE_load("e.map"), 1);
	EXPECT_EQ(MapE.GetChip(50, 50), 0x0E);
	// No name is a valid request here and gives an empty overlay, whereas Map_load treats an empty
	// layer name as a failure.
	EXPECT_EQ(MapE_load(""), 1);
	EXPECT_EQ(MapE.GetChip(50, 50), 0);
	// The empty name has just cleared the overlay, so it is marked again to show that a failed
	// load clears it too.
	MapE.SetChip(0x77, 50, 50);
	EXPECT_EQ(MapE_load("none.map"), 0);
	EXPECT_EQ(MapE.GetChip(50, 50), 0);
	EXPECT_EQ(debug.Text(), "[error] MapE_load error MapE:none.map\n");
	EXPECT_EQ(MapB.GetChip(50, 50), 0x77);
	dir.Write("short.map", std::string(MAP_LAYER_SZ - 1, '\x0E'));
	debug.Clear();
	EXPECT_EQ(MapE_load("short.map"), 0);
	EXPECT_EQ(MapE.GetChip(0, 0), 0);
	EXPECT_EQ(debug.Text(), "[error] MapE_load error MapE:short.map\n");
}

TEST_F(MapLoadTest, ReloadReadsTheRememberedFilesAgainQuietly)
{
	ASSERT_EQ(Map_load("b.map", "t.map", "chips.bmp", "hantei.dat"), 1);
	MapB.SetChip(1, 0, 0);
	MapT.SetChip(1, 0, 0);
	HanteiData.SetAttr(1, 0);
	EditTexture8(0)->GetLine(0)[0] = 0;
	EXPECT_EQ(ReloadMap(), 1);
	EXPECT_EQ(MapB.GetChip(0, 0), 0x0B);
	EXPECT_EQ(MapT.GetChip(0, 0), 0x0C);
	EXPECT_EQ(HanteiData.GetAttr(1), 0x40u);
	EXPECT_EQ(SheetPixel(), 0) << "the sheet is not reloaded";

	// Files gone or cut short since: the layers are left empty, without a message.
	std::filesystem::remove("b.map");
	// Chip (0, 0) is still in the remaining half, so a 0 there means the cut file was refused and
	// not read as far as it goes.
	dir.Write("t.map", std::string(MAP_LAYER_SZ / 2, '\x0C'));
	debug.Clear();
	// The result is 1 even though neither layer could be read, so callers cannot learn of lost
	// files from it.
	EXPECT_EQ(ReloadMap(), 1);
	EXPECT_EQ(MapB.GetChip(0, 0), 0);
	EXPECT_EQ(MapT.GetChip(0, 0), 0);
	EXPECT_EQ(debug.Text(), "");
}

TEST_F(MapLoadTest, ANameTooLongToRememberIsNotCut)
{
	// Four characters longer than the buffer even before the terminator. The load itself must
	// succeed; only the name is dropped, since a cut one would make a reload look for another
	// file.
	const std::string longName = std::string(MAP_FILENAME_SZ, 'b') + ".map";
	dir.Write(longName, std::string(MAP_LAYER_SZ, '\x0B'));
	// The longest name that fits: with its four-character ending it has MAP_FILENAME_SZ - 1
	// characters, leaving one for the terminator.
	const std::string fitting = std::string(MAP_FILENAME_SZ - 1 - 4, 't') + ".map";
	dir.Write(fitting, std::string(MAP_LAYER_SZ, '\x0C'));
	ASSERT_EQ(Map_load(longName.c_str(), fitting.c_str(), "chips.bmp", "hantei.dat"), 1);
	EXPECT_STREQ(GetMapBName(), "");
	EXPECT_EQ(GetMapTName(), fitting);
}

}  // namespace
