#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "scene/game/map/hanteidata.h"

class CSourceText;

// A chip table: the attributes of every chip and the characters that stand
// for chips in the grids of layers.
//
//   chip CHAR NUMBER [shape N] [anim N] [ATTRIBUTE]...
struct ChipTable {
	std::array<uint32_t, HANTEI_CHIP_MAX> attributes{};
	std::array<uint8_t, HANTEI_CHIP_MAX> shapes{};
	std::array<uint8_t, HANTEI_CHIP_MAX> anims{};
	std::map<char, uint8_t> legend;
};

// The source begins with "chips"; throws CSourceError for a bad statement.
ChipTable ParseChipTable(CSourceText source);
// The chip attribute file: 256 records of 8 bytes in chip order.
std::string ChipTableBytes(const ChipTable& table);

// A layer: "layer", then "legend NAME" (a chip table found by name), "hex"
// (two hexadecimal digits a chip instead), "fill CHAR" (the chip of cells the
// grid leaves out, chip 0 without it), then "grid" and the rows as a person
// sees the map, row 0 at the top, to the end of the file. The layer file holds
// the chips column by column: cell (x, y) at byte x * 100 + y.
std::string ConvertLayer(CSourceText source, const std::function<const ChipTable&(const std::string&)>& findTable);

// "chips" or "layer": the first word of a map source.
std::string MapSourceKind(CSourceText source);
