/*
 * Checks the converters that turn text sources (scripts, messages, maps, pictures, sounds, music)
 * into the game's files, and the program that runs them over a whole source folder. The converter
 * tests call a conversion in process: Source wraps a literal under a made-up file name, and the
 * result is compared byte by byte or read back with the game's own readers. Bad input goes through
 * ErrorOf or ExpectErrors, which look for the message a CSourceError carries. The whole-program
 * tests start the tool through the shell and look at its exit code, its error text and the files
 * it leaves. Paths are relative, so a test that touches files makes its CScratchDir before
 * anything else.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/bmpdecode.h"
#include "platform/littleendian.h"
#include "platform/riff.h"
#include "platform/synth.h"
#include "system/msgdb.h"
#include "tests/fixtures/scratchdir.h"
#include "tools/gamedata/canvas.h"
#include "tools/gamedata/mapsource.h"
#include "tools/gamedata/messagesource.h"
#include "tools/gamedata/musicsource.h"
#include "tools/gamedata/picturesource.h"
#include "tools/gamedata/scriptsource.h"
#include "tools/gamedata/soundsource.h"
#include "tools/gamedata/sourcetext.h"

namespace {

namespace fs = std::filesystem;

// Sources are UTF-8, while narrow literals here are Shift-JIS.
std::string U8(const char8_t* pText)
{
	// The bytes stay as they are: reading char8_t storage through a char pointer is allowed, and
	// the result is the UTF-8 a source file would hold.
	return reinterpret_cast<const char*>(pText);
}

// The name given here is what the expected messages begin with, as in "test.txt:3: ..."; changing
// it breaks nearly every error case below.
CSourceText Source(const std::string& text)
{
	return CSourceText("test.txt", text);
}

// What a conversion threw, or nothing.
std::string ErrorOf(const std::function<void()>& convert)
{
	// Another kind of exception is let through and fails the running test. An empty result means
	// the conversion went well, so a caller that searches it for a message finds nothing and fails
	// too.
	try {
		convert();
	} catch (const CSourceError& error) {
		return error.what();
	}
	return "";
}

// Both fields are bare pointers. A text built at run time therefore has to sit in a named string
// that outlives the ExpectErrors call, and a text with a NUL in it would be cut short here.
struct BadSource {
	const char* pText;
	const char* pError;
};

void ExpectErrors(const std::vector<BadSource>& cases, const std::function<void(CSourceText)>& convert)
{
	// The message need only contain pError, so a case may leave out the file name or the end of
	// the wording. A wrong message does not stop the loop: the remaining cases still run.
	for (const BadSource& c : cases) {
		const std::string error = ErrorOf([&] { convert(Source(c.pText)); });
		EXPECT_NE(error.find(c.pError), std::string::npos) << c.pText << "\nthrew: " << error;
	}
}

// There is no bounds check: four bytes must lie at the offset, so a caller checks the size first.
uint32_t Le32At(const std::string& bytes, size_t at)
{
	return ReadLe32(reinterpret_cast<const uint8_t*>(bytes.data() + at));
}

// The shell splits the command at blanks, so neither folder name may contain one. The redirection
// empties stderr.txt at every run, so the text handed back belongs to this run alone. With pError
// left null the error text is not read.
int MakeGameData(const std::string& source, const std::string& game, std::string* pError = nullptr)
{
	const std::string command = std::string(MAKEGAMEDATA_PATH) + " " + source + " " + game + " 2>stderr.txt";
	const int nCode = WEXITSTATUS(std::system(command.c_str()));
	if (pError) *pError = ReadFileBytes("stderr.txt");
	return nCode;
}

TEST(MakeGameData, MessagesReachTheGameAsShiftJis)
{
	CScratchDir dir("makegamedata");
	// The game is made in the current folder because MsgDbOpen takes no path and finds
	// data/db/string.db from there.
	ASSERT_EQ(MakeGameData(GAMEDATA_SOURCE_DIR, "."), 0);
	MsgDbOpen();
	EXPECT_STREQ(MsgDbGet(1), "ようこそ、旅の人。");
	EXPECT_STREQ(MsgDbGet(2), "ここは　ヴェルノア。");
	MsgDbClose();
}

TEST(ScriptSource, EveryLineEndsInCrLfInShiftJis)
{
	EXPECT_EQ(ConvertScript(Source(U8(u8"*START\n@MSG ようこそ\r\n// 最後"))), "*START\r\n@MSG ようこそ\r\n// 最後\r\n");
	// A byte-order mark goes; empty lines stay.
	EXPECT_EQ(ConvertScript(Source("\xEF\xBB\xBF@END\n\n\t\n")), "@END\r\n\r\n\t\r\n");
	// A source without lines gains no line end of its own.
	EXPECT_EQ(ConvertScript(Source("")), "");
}

TEST(ScriptSource, WhatTheReaderCannotTakeFails)
{
	// The longest line and the longest text the reader takes: 124 lines of 818
	// bytes and one of 717, each with its CR LF, are 102,399 bytes. The lines
	// are one-letter words: the reader takes only the first 14.
	const auto words = [](size_t nBytes) {
		// Letters fall on even places and blanks on odd ones, so no word is wider than one byte
		// and the line's length is the one limit under test.
		std::string line;
		while (line.size() < nBytes) line += line.size() % 2 ? ' ' : 'x';
		return line;
	};
	std::string longest;
	for (int i = 0; i < 124; ++i) longest += words(818) + "\n";
	longest += words(717);
	EXPECT_EQ(ConvertScript(Source(longest)).size(), 102399u);
	// The limit of 820 bytes leaves the line end out: 820 and the CR LF make 822.
	EXPECT_EQ(ConvertScript(Source(words(820))).size(), 822u);
	// The widest words of their fields: 12 bytes first, 200 third, 50 the others.
	const std::string widest = "*" + std::string(11, 'L') + " " + std::string(50, 'a') + " " + std::string(200, 'b') + " " +
		std::string(50, 'c');
	EXPECT_EQ(ConvertScript(Source(widest)), widest + "\r\n");
	// The reader skips a comment line unread.
	EXPECT_EQ(ConvertScript(Source("// " + std::string(76, '-'))), "// " + std::string(76, '-') + "\r\n");

	const std::string tooLong = longest + "x", longLine = words(821);
	// The explicit length keeps the NUL and the "b" behind it; without it the string would end
	// after the line feed.
	const std::string emoji = U8(u8"@MSG 😀\n"), nul = std::string("a\n\0b", 4);
	// The label has 15 bytes where 12 fit; the others are one byte too wide. In the last, "#" and
	// the letters a to l are words 1 to 13, which makes the wide one word 14, the last the reader
	// takes.
	const std::string wideLabel = "*TRAVELLER_PUSH\n", wideSecond = "@MSG " + std::string(51, 'a'),
		wideThird = "@MSG ID " + std::string(201, '1'), wideLast = "# a b c d e f g h i j k l " + std::string(51, 'z');
	ExpectErrors({{emoji.c_str(), "test.txt:1: a character without a Shift-JIS form"},
		{"a\nb\rc\n", "test.txt:2: a CR without an LF"},
		{longLine.c_str(), "test.txt:1: longer than 820 bytes"},
		{tooLong.c_str(), "test.txt:125: the script grows longer than 102399 bytes"},
		{wideLabel.c_str(), "test.txt:1: word 1 is longer than 12 bytes"},
		{wideSecond.c_str(), "test.txt:1: word 2 is longer than 50 bytes"},
		{wideThird.c_str(), "test.txt:1: word 3 is longer than 200 bytes"},
		{wideLast.c_str(), "test.txt:1: word 14 is longer than 50 bytes"}},
		[](CSourceText s) { ConvertScript(s); });
	// This case stands apart from the table because a BadSource text ends at its first NUL.
	EXPECT_NE(ErrorOf([&] { ConvertScript(Source(nul)); }).find("test.txt:2: a NUL byte"), std::string::npos);
}

TEST(MessageSource, BadLinesNameTheirLine)
{
	const std::string unconvertible = U8(u8"1\t😀\n");
	// 15 full-width characters are 30 bytes, one more than a line of the window.
	const std::string tooLong = U8(u8"1\tあいうえおかきくけこさしすせそ\n");
	ExpectErrors({{"# texts\n1\tone\n1\tagain\n", "test.txt:3: id 1 given twice"},
		{tooLong.c_str(), "test.txt:1: longer than a line of the message window, 29 bytes"},
		{"x\tone\n", "test.txt:1: expected id, tab, text"},
		{"1 no tab\n", "test.txt:1: expected id, tab, text"},
		{"-1\tminus\n", "test.txt:1: expected id, tab, text"},
		{unconvertible.c_str(), "test.txt:1: a character without a Shift-JIS form"}},
		[](CSourceText s) { ConvertMessages(s); });
}

TEST(MessageSource, TheDatabaseHoldsShiftJisTextsAsTheyStand)
{
	CScratchDir dir("makegamedata");
	std::filesystem::create_directories("data/db");
	// 14 full-width characters and a blank, the longest line.
	dir.Write("data/db/string.db", ConvertMessages(Source(U8(u8"7\tはい\n8\tあいうえおかきくけこさしすせ \n"))));
	MsgDbOpen();
	EXPECT_STREQ(MsgDbGet(7), "はい");
	// The blank at the end belongs to the text: 14 * 2 + 1 = 29 bytes, exactly the limit. A
	// converter that trimmed its lines would fail here.
	EXPECT_STREQ(MsgDbGet(8), "あいうえおかきくけこさしすせ ");
	MsgDbClose();
}

TEST(MapSource, ChipRecordsAreEightBytesInChipOrder)
{
	const ChipTable table = ParseChipTable(
		Source("chips\n# water and a glow\nchip . 1\nchip ~ 70 shape 1 anim 2 SUICYUU GRASS\nchip # 255 shape 9 ADDBLEND\n"));
	const std::string bytes = ChipTableBytes(table);
	ASSERT_EQ(bytes.size(), 2048u);
	// Chip 70's record starts at byte 560. Its first four bytes hold the attribute bits, here two
	// for the two named attributes, byte 4 the shape and byte 5 the animation. The length is given
	// because the literal contains NULs.
	EXPECT_EQ(bytes.substr(70 * 8, 8), std::string("\x40\x04\x00\x00\x01\x02\x00\x00", 8));
	EXPECT_EQ(bytes.substr(255 * 8, 8), std::string("\x00\x00\x00\x80\x09\x00\x00\x00", 8));
	// Chip 1 is described by its number alone, so its shape, animation and attributes are all
	// zero.
	EXPECT_EQ(bytes.substr(8, 8), std::string(8, '\0'));
	EXPECT_EQ(table.legend.at('~'), 70);
}

TEST(MapSource, LayersAreWrittenColumnByColumn)
{
	const ChipTable table = ParseChipTable(Source("chips\nchip . 1\nchip # 2\nchip ~ 3\n"));
	const auto find = [&](const std::string& name) -> const ChipTable& {
		// Fails the test if the converter asks for another table than the one the "legend" line
		// names.
		EXPECT_EQ(name, "field");
		return table;
	};
	// As a person sees it: "#~" above "~~#".
	const std::string bytes = ConvertLayer(Source("layer\nlegend field\nfill .\ngrid\n#~\n~~#\n\n"), find);
	// The size is 100 columns of 100 cells, whatever the source draws. Cell (x, y) is byte x * 100
	// + y, so the "#" that ends the second row, at x 2 and y 1, is byte 201. Inside the grid "#"
	// is a chip and starts no comment.
	ASSERT_EQ(bytes.size(), 10000u);
	EXPECT_EQ(bytes[0 * 100 + 0], 2);
	EXPECT_EQ(bytes[1 * 100 + 0], 3);
	EXPECT_EQ(bytes[0 * 100 + 1], 3);
	EXPECT_EQ(bytes[1 * 100 + 1], 3);
	EXPECT_EQ(bytes[2 * 100 + 1], 2);
	EXPECT_EQ(bytes[2 * 100 + 0], 1);  // left out: the filling chip
	EXPECT_EQ(bytes[99 * 100 + 99], 1);

	const std::string hex = ConvertLayer(Source("layer\nhex\ngrid\n0A ff\n10\n"), find);
	EXPECT_EQ((uint8_t)hex[0], 0x0A);
	EXPECT_EQ((uint8_t)hex[100], 0xFF);
	EXPECT_EQ((uint8_t)hex[1], 0x10);
	// A hex layer without "fill" leaves the cells it does not write at 0.
	EXPECT_EQ((uint8_t)hex[101], 0);

	std::string full = "layer\nlegend field\ngrid\n";
	for (int y = 0; y < 100; ++y) full += std::string(99, '.') + "#\n";
	EXPECT_EQ(ConvertLayer(Source(full), find)[99 * 100 + 99], 2);
	EXPECT_NE(ErrorOf([&] { ConvertLayer(Source(full + "#\n"), find); }).find("test.txt:104: more than 100 rows"),
		std::string::npos);
	const std::string wide = "layer\nlegend field\ngrid\n" + std::string(101, '.') + "\n";
	EXPECT_NE(ErrorOf([&] { ConvertLayer(Source(wide), find); }).find("test.txt:4: more than 100 cells"),
		std::string::npos);
}

TEST(MapSource, BadSourcesNameTheirLine)
{
	ExpectErrors({{"layer\n", "a chips source begins with \"chips\""},
		{"chips\nchip . 1 SHINY\n", "test.txt:2: unknown attribute \"SHINY\""},
		{"chips\nchip . 1\nchip . 2\n", "test.txt:3: \".\" stands for a chip already"},
		{"chips\nchip . 1\nchip , 1\n", "test.txt:3: chip 1 is described already"},
		{"chips\nchip . 1 shape 10\n", "test.txt:2: the shape must be 0 to 9"},
		{"chips\nchip .. 1\n", "test.txt:2: a chip's character is one visible ASCII character"},
		{"chips\nchip . 256\n", "test.txt:2: the chip number must be 0 to 255"}},
		[](CSourceText s) { ParseChipTable(s); });
	const ChipTable table = ParseChipTable(Source("chips\nchip . 1\n"));
	ExpectErrors({{"layer\nlegend t\ngrid\n..\n.x.\n", "test.txt:5: column 2: no chip is written \"x\""},
		{"layer\ngrid\n", "test.txt:2: a layer takes either \"legend\" or \"hex\""},
		{"layer\nlegend t\nhex\ngrid\n", "test.txt:4: a layer takes either \"legend\" or \"hex\""},
		{"layer\nhex\ngrid\n0A0\n", "test.txt:4: column 3: expected two hexadecimal digits"},
		{"layer\nlegend t\n", "a layer ends with \"grid\" and its rows"},
		{"layer\nlegend t\nfill ..\ngrid\n", "test.txt:4: \"fill\" takes one chip"}},
		[&](CSourceText s) { ConvertLayer(s, [&](const std::string&) -> const ChipTable& { return table; }); });
}

// The include callback for pictures that should include nothing: an unexpected "include" becomes a
// CSourceError instead of passing unnoticed.
CSourceText NoParts(const std::string& name)
{
	throw CSourceError("no part " + name);
}

Canvas Draw(const std::string& text, const std::function<CSourceText(const std::string&)>& include = NoParts)
{
	return DrawPicture(Source(text), include);
}

TEST(PictureSource, WhatIsNotDrawnIsTheKeyColour)
{
	CScratchDir dir("makegamedata");
	const Canvas canvas = Draw("picture 32\ncolour red FF0000\nfill 2 3 4 5 red\nframe 20 20 3 3 0000FF\n");
	ASSERT_TRUE(SaveCanvasBmp(canvas, "out.bmp"));
	PlatformPicture bmp;
	ASSERT_TRUE(PlatformLoadBmpFile("out.bmp", &bmp));
	EXPECT_EQ(bmp.nWidth, 256);
	EXPECT_EQ(bmp.nHeight, 256);
	EXPECT_EQ(bmp.nBpp, 32);
	// The mask drops the top byte of a 32-bit pixel, which is no part of the colour.
	const auto at = [&](int x, int y) { return bmp.pixels[(size_t)y * 256 + x] & 0xFFFFFF; };
	// "fill 2 3 4 5" is x, y, width and height: it covers x 2 to 5 and y 3 to 7. The points tested
	// are two opposite corners inside it and the first pixels past its right and lower edges.
	EXPECT_EQ(at(2, 3), 0xFF0000u);
	EXPECT_EQ(at(5, 7), 0xFF0000u);
	EXPECT_EQ(at(6, 3), PICTURE_KEY);
	EXPECT_EQ(at(2, 8), PICTURE_KEY);
	EXPECT_EQ(at(20, 22), 0x0000FFu);
	EXPECT_EQ(at(21, 21), PICTURE_KEY);  // a frame's inside
	EXPECT_EQ(at(255, 255), PICTURE_KEY);
}

TEST(PictureSource, EightBitPicturesKeepTheirPalette)
{
	CScratchDir dir("makegamedata");
	const Canvas canvas = Draw("picture 8\ncolour a 112233\ncolour water 1830D0 index 70\ncolour b 445566\n"
							   "fill 0 0 2 1 water\nfill 2 0 1 1 b\n");
	// Entry 0 is the key colour, "a" takes 1, and "water" asks for 70 without moving the count on,
	// so "b" gets 2.
	EXPECT_EQ(canvas.At(2, 0), 2u);  // the first free entry after "a"
	ASSERT_TRUE(SaveCanvasBmp(canvas, "out.bmp"));
	PlatformPicture bmp;
	ASSERT_TRUE(PlatformLoadBmpFile("out.bmp", &bmp));
	EXPECT_EQ(bmp.nBpp, 8);
	EXPECT_EQ(bmp.indices[0], 70);
	EXPECT_EQ(bmp.indices[2], 2);
	EXPECT_EQ(bmp.indices[3], PICTURE_KEY_INDEX);
	// A BMP palette entry is stored blue, green, red and a zero byte, so 1830D0 reads D0 30 18 00.
	const uint8_t key[4] = {0x00, 0xFF, 0x00, 0}, water[4] = {0xD0, 0x30, 0x18, 0};
	EXPECT_EQ(std::vector<uint8_t>(bmp.aPalette[0], bmp.aPalette[0] + 4), std::vector<uint8_t>(key, key + 4));
	EXPECT_EQ(std::vector<uint8_t>(bmp.aPalette[70], bmp.aPalette[70] + 4), std::vector<uint8_t>(water, water + 4));
}

// Pixels of a canvas's top-left corner as ink characters, "." for the key.
std::string Corner(const Canvas& canvas, int w, int h)
{
	// Knows just the four ink colours of the tests below. Any other colour prints as "." like the
	// key, so a drawing meant for this check must keep to those four.
	std::string out;
	for (int y = 0; y < h; ++y) {
		for (int x = 0; x < w; ++x) {
			const uint32_t v = canvas.At(x, y);
			out += v == 0xAA0000 ? 'a' : v == 0x00BB00 ? 'b' : v == 0x0000CC ? 'c' : v == 0xDDDDDD ? 'd' : '.';
		}
		out += '\n';
	}
	return out;
}

TEST(PictureSource, StampsAreTurnedAQuarterClockwiseThenMirrored)
{
	const std::string inks = "picture 32\nink a AA0000\nink b 00BB00\nink c 0000CC\nink d DDDDDD\nstamp s\nab\ncd\nend\n";
	// The order of the two steps shows in " turn flipx". Turned first, ab/cd becomes ca/db and
	// then, mirrored, ac/bd; mirrored first it would end as db/ca.
	struct Case {
		const char* pOptions;
		const char* pCorner;
	} cases[] = {
		{"", "ab\ncd\n"},
		{" flipx", "ba\ndc\n"},
		{" flipy", "cd\nab\n"},
		{" turn", "ca\ndb\n"},
		{" turn flipx", "ac\nbd\n"},
		{" scale 2", "aabb\naabb\nccdd\nccdd\n"},
	};
	for (const Case& c : cases) {
		const Canvas canvas = Draw(inks + "put s 0 0" + c.pOptions + "\n");
		// The expected text gives the size of the square to compare: the length of its first row,
		// 2 for the plain stamp and 4 at scale 2.
		const int n = std::string(c.pCorner).find('\n');
		EXPECT_EQ(Corner(canvas, n, n), c.pCorner) << c.pOptions;
	}
	// A blank in the rows leaves what is there.
	EXPECT_EQ(Corner(Draw(inks + "fill 0 0 3 2 DDDDDD\npixmap 0 0\na c\nend\n"), 3, 2), "adc\nddd\n");
	// Tiles are cut at the area's edge.
	EXPECT_EQ(Corner(Draw(inks + "tile s 0 0 3 3\n"), 4, 4), "aba.\ncdc.\naba.\n....\n");
}

TEST(PictureSource, ChipsAreCellsOfSixteenInRowsOfSixteen)
{
	const Canvas canvas = Draw("picture 32\nink a AA0000\npixmap chip 17\na\nend\ncopy chip 17 chip 255\n"
							   "copy 16 16 1 1 3 4\n");
	// Chip n has its corner at x = n % 16 * 16 and y = n / 16 * 16: chip 17 lies at (16, 16) and
	// chip 255 at (240, 240). The second copy gives a source rectangle in pixels and then the
	// target point.
	EXPECT_EQ(canvas.At(16, 16), 0xAA0000u);
	EXPECT_EQ(canvas.At(240, 240), 0xAA0000u);
	EXPECT_EQ(canvas.At(3, 4), 0xAA0000u);
	EXPECT_EQ(canvas.At(17, 16), PICTURE_KEY);
}

TEST(PictureSource, GlyphsPrintAPixelApartWithTheirOutline)
{
	const Canvas canvas = Draw("picture 32\nglyph f A\n#.\n##\nend\nglyph f B\n#\n#\nend\n"
							   "print 1 1 f \"AB\" AA0000 outline 00BB00\n");
	// "A" fills columns 1 and 2, column 3 is the gap and "B" stands in column 4. The outline also
	// takes diagonal neighbours: pixel (0, 0) touches the text only at the corner of (1, 1).
	EXPECT_EQ(Corner(canvas, 7, 4), "bbbbbb.\nbabbab.\nbaabab.\nbbbbbb.\n");
}

// A spacing below zero overlaps glyphs: the text reaches as far as its widest glyph.
TEST(PictureSource, GlyphsOverlapWithANegativeSpacing)
{
	const Canvas canvas = Draw("picture 32\nglyph f W\n###\n#.#\nend\nglyph f I\n#\n#\nend\n"
							   "print 0 0 f \"WI\" AA0000 spacing -2\n");
	// "I" starts at 3 - 2 = 1 and fills the gap in the second row of "W". Measured by its last
	// glyph the text would be 2 pixels wide, and the third column would be lost.
	EXPECT_EQ(Corner(canvas, 4, 3), "aaa.\naaa.\n....\n");
}

TEST(PictureSource, TextIsDrawnWithTheInstalledFaceInsideItsLine)
{
	const Canvas canvas = Draw(U8(u8"picture 32\ntext 10 20 \"ア\" FFFFFF face IPAPGothic size 12\n"));
	// The count guards against an empty drawing, which would pass the checks in the loop. Those
	// ask for the exact colour, so a smoothed edge fails, and for a box 12 pixels wide, one
	// full-width character, and 16 high.
	int nSet = 0;
	for (int y = 0; y < 256; ++y)
		for (int x = 0; x < 256; ++x) {
			if (canvas.At(x, y) == PICTURE_KEY) continue;
			EXPECT_EQ(canvas.At(x, y), 0xFFFFFFu);
			EXPECT_TRUE(x >= 10 && x < 22 && y >= 20 && y < 36) << x << "," << y;
			++nSet;
		}
	EXPECT_GT(nSet, 10);
	EXPECT_NE(ErrorOf([] { Draw("picture 32\ntext 0 0 A FFFFFF face NoSuchFace\n"); }).find("the font NoSuchFace is not installed"),
		std::string::npos);
}

TEST(PictureSource, BadDescriptionsNameTheirLine)
{
	// Rows that are never closed are reported at the statement that opened them, but a bad ink at
	// its own row. In the spacing case the second glyph would start at 1 - 2 = -1, left of the
	// text's start.
	ExpectErrors({{"fill 0 0 1 1 key\n", "test.txt:1: a picture begins with \"picture\" and its depth"},
		{"picture 16\n", "test.txt:1: a picture has 8 or 32 bits"},
		{"picture 32\nblur 3\n", "test.txt:2: unknown statement \"blur\""},
		{"picture 32\npixmap 0 0\nab\n", "test.txt:2: the rows end without \"end\""},
		{"picture 32\nink a FF0000\npixmap 0 0\nab\nend\n", "test.txt:4: no ink is written \"b\""},
		{"picture 32\nfill 0 0 1 1 teal\n", "test.txt:2: expected the colour, a colour's name or RRGGBB"},
		{"picture 8\nfill 0 0 1 1 FF0000\n", "test.txt:2: no colour is named \"FF0000\""},
		{"picture 8\ncolour a 000000\ngradient 0 0 1 1 a a\n", "test.txt:3: an 8-bit picture has no gradients"},
		{"picture 8\ncolour a 000000 index 9\ncolour b 000000 index 9\n", "test.txt:3: palette entry 9 is taken"},
		{"picture 32\nput s 0 0\n", "test.txt:2: no stamp is named \"s\""},
		{"picture 32\nprint 0 0 f \"A\" key\n", "test.txt:2: no font is named \"f\""},
		{"picture 32\nglyph f A\n#\nend\nprint 0 0 f \"AA\" key spacing -2\n",
			"test.txt:5: the spacing puts a glyph left of the text's start"},
		{"picture 32\ntext 0 0 \"unclosed\n", "test.txt:2: a quoted word is not closed"},
		{"picture 32\nfill 0 0 1 1 key extra\n", "test.txt:2: unexpected \"extra\""}},
		[](CSourceText s) { DrawPicture(s, NoParts); });
	// A part that includes itself ends, reported.
	const auto self = [](const std::string&) { return Source("include self\n"); };
	EXPECT_NE(ErrorOf([&] { Draw("picture 32\ninclude self\n", self); }).find("parts include each other too deeply"),
		std::string::npos);
}

// The fields of a WAVE file, read back with the game's own RIFF reader.
TEST(SoundSource, SoundsAreSixteenBitMonoWaveFiles)
{
	CScratchDir dir("makegamedata");
	const std::string wave = SynthesiseSound(
		Source("sound 22050\n# a plain tone\nvoice square freq 1000 length 0.1 volume 0.5 attack 0 release 0\n"));
	// 22,050 samples a second for 0.1 seconds are 2,205 samples of two bytes, after a header of 44
	// bytes.
	ASSERT_EQ(wave.size(), 44u + 2205u * 2u);
	CRiffReader reader;
	ASSERT_TRUE(reader.Open(dir.Write("tone.wav", wave).c_str()));
	PlatformRiffChunk riff, fmt, data;
	ASSERT_TRUE(reader.DescendRiff(&riff, "WAVE"));
	ASSERT_EQ(reader.FindChunk(&fmt, riff, "fmt "), RIFF_FOUND);
	uint8_t format[16];
	ASSERT_EQ(fmt.nSize, 16u);
	ASSERT_EQ(reader.Read(format, 16), 16u);
	EXPECT_EQ(ReadLe16(format), 1u);         // PCM
	EXPECT_EQ(ReadLe16(format + 2), 1u);     // mono
	EXPECT_EQ(ReadLe32(format + 4), 22050u);
	EXPECT_EQ(ReadLe32(format + 8), 44100u);
	EXPECT_EQ(ReadLe16(format + 12), 2u);
	EXPECT_EQ(ReadLe16(format + 14), 16u);
	reader.Ascend(fmt);
	ASSERT_EQ(reader.FindChunk(&data, riff, "data"), RIFF_FOUND);
	EXPECT_EQ(data.nSize, 4410u);
	// The RIFF size leaves out the eight bytes of the chunk's own name and size.
	EXPECT_EQ(Le32At(wave, 4), wave.size() - 8);
	// Half a period of 1 kHz is 11.025 samples: high, then low.
	const auto sample = [&](int i) { return (int16_t)ReadLe16(reinterpret_cast<const uint8_t*>(&wave[44 + 2 * i])); };
	// Half of 32,767 rounds to 16,384. The voice has no attack, so the first sample is already at
	// full volume. Sample 11 lies before the change at 11.025 and sample 12 after it.
	EXPECT_EQ(sample(0), 16384);
	EXPECT_EQ(sample(11), 16384);
	EXPECT_EQ(sample(12), -16384);
}

TEST(SoundSource, VoicesAddUpAndALoopFoldsItsEndIntoTheStart)
{
	const std::string two = SynthesiseSound(Source("sound 8000\nvoice sine length 0.5\nvoice noise start 0.25 length 0.5\n"));
	// The sound lasts until its latest voice ends: 0.25 + 0.5 = 0.75 seconds, 6,000 samples at
	// 8,000 a second. The loop below takes its cross-fade off the length: 1 - 0.1 = 0.9 seconds,
	// 7,200 samples.
	EXPECT_EQ(two.size(), 44u + 6000u * 2u);
	const std::string looped = SynthesiseSound(Source("sound 8000\nvoice noise length 1 volume 0.3\nloop 0.1\n"));
	EXPECT_EQ(looped.size(), 44u + 7200u * 2u);
	ExpectErrors({{"voice sine\n", "test.txt:1: a sound begins with \"sound\" and its rate"},
		{"sound 22050\n", "a sound needs a voice"},
		{"sound 22050\nvoice organ\n", "test.txt:2: unknown wave \"organ\""},
		{"sound 22050\nvoice sine freq 10\n", "test.txt:2: the frequency must be 20 to 20000"},
		{"sound 22050\nvoice sine freq 440..x\n", "test.txt:2: expected the frequency as a number or FROM..TO"},
		{"sound 22050\nvoice sine length 0.1 attack 0.08 release 0.05\n",
			"test.txt:2: the attack and release are longer than the voice"},
		{"sound 22050\nvoice square volume 1 attack 0 release 0\nvoice square volume 0.5 attack 0 release 0\n",
			"test.txt:1: the voices add up to 1.5 and clip"},
		{"sound 22050\nvoice sine length 0.1\nloop 0.06\n", "test.txt:3: the cross-fade is longer than half the sound"}},
		[](CSourceText s) { SynthesiseSound(s); });
}

// "peak" scales the whole sound, after the loop, so that its loudest sample lies that far below full scale.
TEST(SoundSource, APeakSetsTheLoudestSample)
{
	// Samples start after the 44-byte header. The value is widened to int before its sign is
	// dropped, since -32768 has no positive counterpart in 16 bits.
	const auto Peak = [](const std::string& wave) {
		int nPeak = 0;
		for (size_t i = 44; i + 1 < wave.size(); i += 2)
			nPeak = std::max(nPeak, std::abs((int)(int16_t)ReadLe16(reinterpret_cast<const uint8_t*>(&wave[i]))));
		return nPeak;
	};
	// The peak is in decibels below 32,767: -6 gives 32,767 * 10^(-6/20), or 16,422, and -20 a
	// tenth, 3,277. The second case puts "peak" before the voice, so its place in the source does
	// not matter.
	const struct {
		const char* pSource;
		int nPeak;
	} cases[] = {
		{"sound 8000\nvoice square volume 0.2 attack 0 release 0\npeak -6\n", 16422},
		{"sound 8000\npeak 0\nvoice square volume 0.2 attack 0 release 0\n", 32767},
		// Voices that would clip are brought down to the peak.
		{"sound 8000\nvoice square volume 1 attack 0 release 0\nvoice square volume 0.5 attack 0 release 0\npeak -1\n",
			29204},
		{"sound 8000\nvoice noise length 1 volume 0.3\nloop 0.1\npeak -20\n", 3277},
	};
	for (const auto& c : cases) EXPECT_EQ(Peak(SynthesiseSound(Source(c.pSource))), c.nPeak) << c.pSource;
	ExpectErrors({{"sound 22050\nvoice sine\npeak 1\n", "test.txt:3: the peak must be -60 to 0"},
		{"sound 22050\nvoice sine\npeak -1\npeak -2\n", "test.txt:4: a sound has one peak"},
		{"sound 22050\nvoice sine volume 0\npeak -1\n", "test.txt:3: a silent sound has no peak to set"}},
		[](CSourceText s) { SynthesiseSound(s); });
}

// One event of a track: its tick counted from the track's start, and its bytes from the status
// byte on, without the delta time before them.
struct MidiEvent {
	uint32_t nTick;
	std::string bytes;
};

// The tracks of a standard MIDI file as events with absolute ticks; running
// status is not used by the writer, so every event carries its own.
std::vector<std::vector<MidiEvent>> ReadTracks(const std::string& midi)
{
	std::vector<std::vector<MidiEvent>> tracks;
	// Skips the header chunk, 14 bytes long; the tracks follow one after another.
	size_t at = 14;
	while (at + 8 <= midi.size()) {
		EXPECT_EQ(midi.substr(at, 4), "MTrk");
		const size_t nLength = (uint8_t)midi[at + 4] << 24 | (uint8_t)midi[at + 5] << 16 | (uint8_t)midi[at + 6] << 8 |
			(uint8_t)midi[at + 7];
		const size_t end = at + 8 + nLength;
		std::vector<MidiEvent>& track = tracks.emplace_back();
		uint32_t nTick = 0;
		for (size_t i = at + 8; i < end;) {
			// A delta time has seven bits to a byte, the highest first, and the top bit says that
			// another byte follows: 83 60 is 3 * 128 + 96 = 480 ticks.
			uint32_t nDelta = 0;
			do nDelta = nDelta << 7 | (midi[i] & 0x7F);
			while ((uint8_t)midi[i++] & 0x80);
			nTick += nDelta;
			const uint8_t status = (uint8_t)midi[i];
			// A program change has one data byte, the note events two. A meta event is FF, a type,
			// a length and that many bytes; the length is read as a single byte, which holds for
			// data shorter than 128 bytes.
			size_t n = (status & 0xF0) == 0xC0 ? 2 : 3;
			if (status == 0xFF) n = 3 + (uint8_t)midi[i + 2];
			track.push_back({nTick, midi.substr(i, n)});
			i += n;
		}
		at = end;
	}
	return tracks;
}

TEST(MusicSource, NoteListsBecomeAStandardMidiFile)
{
	const std::string midi = ComposeMusic(Source("music \"Two Bars\"\ntempo 120\ntime 3 4\nbars 2\n"
												 "part tune channel 2 program 74 velocity 100 gate 0.5\n"
												 "c4:4 e4:8 g4:8 r:4 | @high\n"
												 "phrase high\nc5+e5:2. |\n"
												 "part drums channel 10\nkick:2_4 | v60 snare:4 r:2\n"));
	// The header says format 1, three tracks (the conductor's and one for each part) and 0x01E0 =
	// 480 ticks to a quarter note. A bar of 3/4 is thus 1,440 ticks.
	ASSERT_EQ(midi.substr(0, 14), std::string("MThd\0\0\0\x06\0\x01\0\x03\x01\xE0", 14));
	const auto tracks = ReadTracks(midi);
	ASSERT_EQ(tracks.size(), 3u);
	for (const auto& track : tracks) {
		EXPECT_EQ(track.back().nTick, 2880u);  // two bars of 3/4: every track ends on the bar line
		EXPECT_EQ(track.back().bytes, std::string("\xFF\x2F\x00", 3));
	}
	const auto& conductor = tracks[0];
	EXPECT_EQ(conductor[0].bytes, std::string("\xFF\x03\x08Two Bars", 11));
	EXPECT_EQ(conductor[1].bytes, std::string("\xFF\x51\x03\x07\xA1\x20", 6));  // 500,000 us a beat
	// The lower number of the time is stored as a power of two: 3 and 2 mean 3/4.
	EXPECT_EQ(conductor[2].bytes, std::string("\xFF\x58\x04\x03\x02\x18\x08", 7));
	std::string notes;
	for (const MidiEvent& e : tracks[1]) {
		if ((e.bytes[0] & 0xF0) == 0xC0) {
			// The source counts channels and programs from 1, the file from 0: channel 2 is the 1
			// in C1, and program 74 is 0x49 = 73.
			EXPECT_EQ(e.bytes, std::string("\xC1\x49", 2));
		}
		// This mask lets through both note-off (8n) and note-on (9n) events. With the gate, e4:8
		// starts at 480 and lasts 240 ticks but stops at 600; the dotted half c5+e5:2. lasts 1,440
		// and stops 720 after its start, at 2160.
		if ((e.bytes[0] & 0xE0) == 0x80)
			notes += std::to_string(e.nTick) + ((e.bytes[0] & 0xF0) == 0x90 ? " on " : " off ") +
				std::to_string(e.bytes[1]) + " " + std::to_string(e.bytes[2]) + "\n";
	}
	// The gate of 0.5 sounds each note half its length.
	EXPECT_EQ(notes, "0 on 60 100\n240 off 60 0\n480 on 64 100\n600 off 64 0\n720 on 67 100\n840 off 67 0\n"
					 "1440 on 72 100\n1440 on 76 100\n2160 off 72 0\n2160 off 76 0\n");
	// The indexes count the six events before the first note, so another set-up event in the drum
	// track would move them. The kick names no velocity and gets 90; the snare follows "v60".
	EXPECT_EQ(tracks[2][6].bytes, std::string("\x99\x24\x5A", 3));  // kick on channel 10 at 0
	EXPECT_EQ(tracks[2][8].bytes, std::string("\x99\x26\x3C", 3));  // snare at 1440, velocity 60
	EXPECT_EQ(tracks[2][8].nTick, 1440u);

	CScratchDir dir("makegamedata");
	PlatformMidiSong* pSong = PlatformMidiSongLoad(dir.Write("two.mid", midi).c_str());
	EXPECT_NE(pSong, nullptr);
	PlatformMidiSongFree(pSong);
}

TEST(MusicSource, EveryPartFillsThePieceToItsLastBar)
{
	const std::string head = "music m\ntime 4 4\nbars 2\npart a channel 1 program 1\n";
	const auto piece = [&](const char* pNotes) { return head + pNotes; };
	const std::string shortPart = piece("c4:1 c4:2\n"), midBar = piece("c4:2 | c4:2 c4:1\n"),
					  pastEnd = piece("c4:1 c4:1 c4:4\n"), noPhrase = piece("@none c4:1\n"),
					  twoOnOne = piece("c4:1 c4:1\npart b channel 1 program 2\nc4:1 c4:1\n"),
					  badPitch = piece("h4:1 c4:1\n"), badLength = piece("c4:3 c4:1\n"),
					  drumOffTen = piece("kick:1 c4:1\n"), loop = piece("@p c4:1\nphrase p\n@p\n");
	// Seven phrases that each play the next 64 times, the last a bar line.
	std::string endless = piece("@p1 c4:1 c4:1\n");
	// Six levels of 64 would play 64^6, about 69 thousand million, bar lines. A bar line takes no
	// time, so the length of the piece never stops them; the limit on words has to.
	for (int i = 1; i < 7; ++i) endless += "phrase p" + std::to_string(i) + "\n@p" + std::to_string(i + 1) + "*64\n";
	endless += "phrase p7\n|\n";
	ExpectErrors({{shortPart.c_str(), "test.txt:4: \"a\": the part lasts 1 bars and 960 ticks, not 2 bars"},
		{midBar.c_str(), "test.txt:5: \"|\": the bar is 960 ticks long"},
		{pastEnd.c_str(), "test.txt:5: \"c4:4\": the part runs past the last bar"},
		{noPhrase.c_str(), "test.txt:5: \"@none\": no such phrase"},
		{twoOnOne.c_str(), "test.txt:6: two parts on one channel"},
		{badPitch.c_str(), "test.txt:5: \"h4:1\": no pitch \"h4\""},
		{badLength.c_str(), "test.txt:5: \"c4:3\": a duration is 1, 2, 4, 8, 16 or 32"},
		{drumOffTen.c_str(), "test.txt:5: \"kick:1\": no pitch \"kick\""},
		{loop.c_str(), "phrases play each other too deeply"},
		{endless.c_str(), "\"|\": the part plays more than 4194304 words"},
		{"music m\npart a channel 1 program 1\nc4:1\n", "a piece says how many \"bars\" it has"},
		{"music m\nbars 1\npart a channel 1\nc4:1\n", "test.txt:3: a part names its channel and, unless it plays"}},
		[](CSourceText s) { ComposeMusic(s); });
}

// A source folder with one source of every kind.
void WriteSources(const CScratchDir& dir)
{
	// Making a folder that is already there is no error, so this can be called again to put good
	// sources back over spoilt ones.
	for (const char* pDir : {"src/script", "src/map/stage", "src/picture/part", "src/sound", "src/music"})
		fs::create_directories(pDir);
	dir.Write("src/messages.txt", "1\tone\n");
	dir.Write("src/script/start.txt", "*START\n@END\n");
	dir.Write("src/map/field.txt", "chips\nchip . 1\n");
	dir.Write("src/map/stage/area.txt", "layer\nlegend field\ngrid\n..\n");
	dir.Write("src/picture/sheet.txt", "picture 32\ninclude part/inks\npixmap 0 0\nr\nend\n");
	dir.Write("src/picture/part/inks.txt", "ink r FF0000\n");
	dir.Write("src/sound/blip.txt", "sound 22050\nvoice square length 0.05\n");
	dir.Write("src/music/tune.txt", "music tune\nbars 1\npart a channel 1 program 1\nc4:1\n");
}

TEST(MakeGameData, EachSourceBecomesItsFileAndRemovedSourcesTheirsGo)
{
	CScratchDir dir("makegamedata");
	WriteSources(dir);
	ASSERT_EQ(MakeGameData("src", "game"), 0);
	// Folders and endings change on the way: a chip table becomes an .atr, a layer a .map,
	// pictures lie directly in data and music goes to bgm. The numbered .dat files and opt.dat
	// have no source and are made all the same.
	for (const char* pFile : {"data/db/string.db", "data/script/start.txt", "data/map/field.atr",
			 "data/map/stage/area.map", "data/sheet.bmp", "data/sound/blip.wav", "data/bgm/tune.mid", "data/00.dat",
			 "data/01.dat", "data/02.dat", "data/opt.dat"})
		EXPECT_TRUE(fs::exists(fs::path("game") / pFile)) << pFile;
	// A part is drawn only into the pictures that include it and gets no file of its own.
	EXPECT_FALSE(fs::exists("game/data/part/inks.bmp"));
	EXPECT_EQ(ReadFileBytes("game/data/script/start.txt"), "*START\r\n@END\r\n");
	EXPECT_EQ(fs::file_size("game/data/map/stage/area.map"), 10000u);
	EXPECT_EQ(fs::file_size("game/data/map/field.atr"), 2048u);

	// The player's files are made once; sources that went take their files along.
	dir.Write("game/data/00.dat", "played");
	fs::remove("src/sound/blip.txt");
	// The second run works on the folder the first one filled. The text "played" comes through
	// only if an existing slot is left alone, and the tune shows that files whose source remains
	// are kept.
	ASSERT_EQ(MakeGameData("src", "game"), 0);
	EXPECT_FALSE(fs::exists("game/data/sound/blip.wav"));
	EXPECT_TRUE(fs::exists("game/data/bgm/tune.mid"));
	EXPECT_EQ(ReadFileBytes("game/data/00.dat"), "played");
}

TEST(MakeGameData, BadSourcesFailNamingFileAndLine)
{
	CScratchDir dir("makegamedata");
	std::string error;
	EXPECT_NE(MakeGameData("missing", "game", &error), 0);
	EXPECT_NE(error.find("missing: no such folder"), std::string::npos) << error;
	WriteSources(dir);
	dir.Write("src/map/stage/area.txt", "layer\nlegend forest\ngrid\n");
	EXPECT_NE(MakeGameData("src", "game", &error), 0);
	EXPECT_NE(error.find("src/map/stage/area.txt: no chip table forest"), std::string::npos) << error;
	// Restores the layer spoilt above, so that the next run has one thing wrong with it and the
	// message can only be about that.
	WriteSources(dir);
	dir.Write("src/picture/notes.md", "");
	EXPECT_NE(MakeGameData("src", "game", &error), 0);
	EXPECT_NE(error.find("src/picture/notes.md: a source ends in \".txt\""), std::string::npos) << error;
	fs::remove("src/picture/notes.md");
	dir.Write("src/messages.txt", "1 no tab here\n");
	// A folder no earlier run has touched: the missing database at the end then shows that a
	// failed conversion leaves none behind.
	EXPECT_NE(MakeGameData("src", "fresh", &error), 0);
	// Compares the whole error output, so the program prints its name and this one message and
	// nothing else.
	EXPECT_EQ(error, "makegamedata: src/messages.txt:1: expected id, tab, text\n");
	EXPECT_FALSE(fs::exists("fresh/data/db/string.db"));
}

}  // namespace
