/*
 * Turns the text of a chip table or a map layer into the bytes of its game file. ParseChipTable
 * gathers attributes, shapes, animation types and the legend in a ChipTable, which ChipTableBytes
 * lays out as fixed records. ConvertLayer reads its settings up to "grid" and raw lines after it,
 * and sends both the filling chip and the rows through ParseRow, which needs either a table's
 * legend or hexadecimal digits. Bad input is reported through Fail.
 */
#include "tools/gamedata/mapsource.h"

#include <vector>

#include "platform/littleendian.h"
#include "scene/game/map/maplayer.h"
#include "tools/gamedata/sourcetext.h"

namespace {

struct AttributeName {
	const char* pName;
	uint32_t nBit;
};

// The chip attribute bits by their names without "MAPCHR_ATR_".
const AttributeName ATTRIBUTES[] = {
	{"UTURIKOMI", MAPCHR_ATR_UTURIKOMI},
	{"BREAK", MAPCHR_ATR_BREAK},
	{"KOWARERUYUKA", MAPCHR_ATR_KOWARERUYUKA},
	{"DAMEJI", MAPCHR_ATR_DAMEJI},
	{"SUICYUU", MAPCHR_ATR_SUICYUU},
	{"BURN", MAPCHR_ATR_BURN},
	{"GRASS", MAPCHR_ATR_GRASS},
	{"RAKKA", MAPCHR_ATR_RAKKA},
	{"SAND", MAPCHR_ATR_SAND},
	{"LOWHEIGHT", MAPCHR_ATR_LOWHEIGHT},
	{"NAGASARERU_L", MAPCHR_ATR_NAGASARERU_L},
	{"NAGASARERU_R", MAPCHR_ATR_NAGASARERU_R},
	{"NAGASARERU_U", MAPCHR_ATR_NAGASARERU_U},
	{"NAGASARERU_D", MAPCHR_ATR_NAGASARERU_D},
	{"WARP", MAPCHR_ATR_WARP},
	{"ALPHA50", MAPCHR_ATR_ALPHA50},
	{"ADDBLEND", MAPCHR_ATR_ADDBLEND},
};

// A blank is no legend character, so a blank inside a legend row finds no chip and fails in
// ParseRow.
bool IsLegendChar(const std::string& word)
{
	return word.size() == 1 && word[0] > ' ' && word[0] < 0x7F;
}

void ExpectKind(CSourceText* pSource, const char* pKind)
{
	CStatement st;
	if (!pSource->NextStatement(&st) || st.Keyword() != pKind)
		pSource->Fail(st.GetLine(), std::string("a ") + pKind + " source begins with \"" + pKind + "\"");
	st.End();
}

int HexDigit(char c)
{
	if (c >= '0' && c <= '9') return c - '0';
	if (c >= 'a' && c <= 'f') return c - 'a' + 10;
	if (c >= 'A' && c <= 'F') return c - 'A' + 10;
	return -1;
}

// The chips of one grid row, left to right.
std::vector<uint8_t> ParseRow(const CSourceText& source, int nLine, const std::string& row, const ChipTable* pTable)
{
	// With a table each character is one chip. Without one each chip is a pair of digits, and
	// blanks may stand between pairs: "0A 1f" gives 10 and 31.
	std::vector<uint8_t> chips;
	for (size_t i = 0; i < row.size(); ++i) {
		const std::string at = "column " + std::to_string(i + 1) + ": ";
		if (pTable) {
			const auto it = pTable->legend.find(row[i]);
			if (it == pTable->legend.end()) source.Fail(nLine, at + "no chip is written \"" + row[i] + "\"");
			chips.push_back(it->second);
		} else if (row[i] != ' ') {
			// A lone digit at the end gets -1 for lo, so the row fails instead of being read past
			// its end. "0 A" fails too, as a blank is no digit.
			const int hi = HexDigit(row[i]), lo = i + 1 < row.size() ? HexDigit(row[i + 1]) : -1;
			if (hi < 0 || lo < 0) source.Fail(nLine, at + "expected two hexadecimal digits");
			chips.push_back((uint8_t)(hi * 16 + lo));
			++i;
		}
	}
	if (chips.size() > MAP_CELL_NUM) source.Fail(nLine, "more than " + std::to_string(MAP_CELL_NUM) + " cells");
	return chips;
}

}  // namespace

std::string MapSourceKind(CSourceText source)
{
	CStatement st;
	return source.NextStatement(&st) ? st.Keyword() : std::string();
}

ChipTable ParseChipTable(CSourceText source)
{
	ExpectKind(&source, "chips");
	ChipTable table;
	// The table itself can't show that a number was used, since a chip described without
	// attributes leaves its entries zero.
	std::array<bool, HANTEI_CHIP_MAX> defined{};
	CStatement st;
	while (source.NextStatement(&st)) {
		if (st.Keyword() != "chip") st.Fail("unknown statement \"" + st.Keyword() + "\"");
		const std::string ch = st.Word("the chip's character");
		if (!IsLegendChar(ch)) st.Fail("a chip's character is one visible ASCII character");
		if (table.legend.count(ch[0])) st.Fail("\"" + ch + "\" stands for a chip already");
		// The range keeps nChip a valid index for the arrays of the table.
		const int nChip = (int)st.Integer("the chip number", 0, HANTEI_CHIP_MAX - 1);
		if (defined[nChip]) st.Fail("chip " + std::to_string(nChip) + " is described already");
		defined[nChip] = true;
		table.legend[ch[0]] = (uint8_t)nChip;
		while (!st.AtEnd()) {
			const std::string word = st.Word("an attribute");
			if (word == "shape") {
				table.shapes[nChip] = (uint8_t)st.Integer("the shape", 0, MAPCHR_SHAPE_MAX - 1);
			} else if (word == "anim") {
				table.anims[nChip] = (uint8_t)st.Integer("the animation type", 0, MAPCHR_ANIM_MAX - 1);
			} else {
				const AttributeName* pFound = nullptr;
				for (const AttributeName& a : ATTRIBUTES)
					if (word == a.pName) pFound = &a;
				if (!pFound) st.Fail("unknown attribute \"" + word + "\"");
				// Attribute bits add up in any order and a repeated name changes nothing, while a
				// second "shape" or "anim" replaces the first.
				table.attributes[nChip] |= pFound->nBit;
			}
		}
	}
	return table;
}

std::string ChipTableBytes(const ChipTable& table)
{
	// Only six bytes of a record are written, so the last two stay zero. Chip 3 has its attributes
	// at bytes 24 to 27, its shape at 28 and its animation type at 29.
	std::string bytes(HANTEI_CHIP_MAX * HANTEI_ENTRY_SZ, '\0');
	for (int c = 0; c < HANTEI_CHIP_MAX; ++c) {
		uint8_t* p = reinterpret_cast<uint8_t*>(&bytes[c * HANTEI_ENTRY_SZ]);
		WriteLe32(p, table.attributes[c]);
		p[4] = table.shapes[c];
		p[5] = table.anims[c];
	}
	return bytes;
}

std::string ConvertLayer(CSourceText source, const std::function<const ChipTable&(const std::string&)>& findTable)
{
	ExpectKind(&source, "layer");
	// Points at the table findTable returns, which must stay alive until the last row is parsed.
	const ChipTable* pTable = nullptr;
	bool bHex = false;
	std::string fill;
	CStatement st;
	for (;;) {
		if (!source.NextStatement(&st)) source.Fail(st.GetLine(), "a layer ends with \"grid\" and its rows");
		if (st.Keyword() == "grid") break;
		if (st.Keyword() == "legend") pTable = &findTable(st.Word("the name of a chip table"));
		else if (st.Keyword() == "hex") bHex = true;
		else if (st.Keyword() == "fill") fill = st.Word("the character of the filling chip");
		else st.Fail("unknown statement \"" + st.Keyword() + "\"");
		st.End();
	}
	st.End();
	// True when both were given and when neither was.
	if (bHex == (pTable != nullptr)) st.Fail("a layer takes either \"legend\" or \"hex\"");
	uint8_t nFill = 0;
	// Parsed only after the loop, because "fill" may stand before the "legend" or "hex" that says
	// how to read it.
	if (!fill.empty()) {
		const std::vector<uint8_t> chips = ParseRow(source, st.GetLine(), fill, pTable);
		if (chips.size() != 1) st.Fail("\"fill\" takes one chip");
		nFill = chips[0];
	}
	std::vector<std::vector<uint8_t>> rows;
	std::vector<int> lines;
	std::string row;
	int nLine = 0;
	while (source.NextRawLine(&row, &nLine)) {
		rows.push_back(ParseRow(source, nLine, row, pTable));
		lines.push_back(nLine);
	}
	while (!rows.empty() && rows.back().empty()) rows.pop_back();
	// Empty rows at the end are dropped before this check. The entry at MAP_CELL_NUM is the line
	// of the first row too many.
	if (rows.size() > MAP_CELL_NUM) source.Fail(lines[MAP_CELL_NUM], "more than " + std::to_string(MAP_CELL_NUM) + " rows");
	std::string bytes(MAP_LAYER_SZ, (char)nFill);
	// Cell (2, 5) goes to byte 2 * MAP_CELL_NUM + 5. Cells right of a short row or below the last
	// one keep the filling chip.
	for (size_t y = 0; y < rows.size(); ++y)
		for (size_t x = 0; x < rows[y].size(); ++x) bytes[x * MAP_CELL_NUM + y] = (char)rows[y][x];
	return bytes;
}
