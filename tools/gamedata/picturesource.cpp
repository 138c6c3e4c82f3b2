#include "tools/gamedata/picturesource.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "tools/gamedata/fonttext.h"
#include "tools/gamedata/sourcetext.h"

namespace {

constexpr int CHIP_SZ = 16;  // a chip sheet holds 16 x 16 chips of this size
constexpr long COORD_MAX = 4 * PICTURE_SZ;
constexpr int INCLUDE_DEPTH_MAX = 8;

// Rows of pixels given as characters; empty cells leave the picture as it is.
struct Pixmap {
	int nWidth = 0;
	int nHeight = 0;
	std::vector<std::optional<uint32_t>> cells;

	const std::optional<uint32_t>& At(int x, int y) const { return cells[(size_t)y * nWidth + x]; }
};

// What the characters of rows of pixels stand for.
enum class RowCells {
	INKS,   // an ink each; blanks leave the picture as it is
	MARKS,  // a glyph's pixel each, but for blanks and "."
};

// How a pixmap is laid down: each pixel a square of nScale, the pixmap turned
// a quarter clockwise, then mirrored; pixels right of or below the limits are
// left out.
struct Placing {
	int nScale = 1;
	bool bFlipX = false;
	bool bFlipY = false;
	bool bTurn = false;
	int nRight = COORD_MAX;
	int nBottom = COORD_MAX;
};

// How text is painted: its colour (to the bottom colour from top to bottom),
// an outline around it, a shadow below and right of it.
struct TextLook {
	uint32_t nColour = 0;
	std::optional<uint32_t> bottom, outline, shadow;
	int nBoxWidth = 0;  // centre in a box this wide
};

// A box of the picture: x, y, width, height.
struct Box {
	int x, y, w, h;
};

class CPictureDrawer {
public:
	explicit CPictureDrawer(const std::function<CSourceText(const std::string&)>& include) : include_(include) {}

	Canvas Draw(CSourceText* pSource);

private:
	// A statement's keyword and what it does; pSource is the text it stands
	// in, where the rows of pixmaps, stamps and glyphs follow it.
	struct StatementRow {
		const char* pWord;
		void (CPictureDrawer::*pRun)(CStatement& st, CSourceText* pSource);
	};
	static const StatementRow STATEMENTS[];

	void Run(CSourceText* pSource);
	void Statement(CStatement& st, CSourceText* pSource);

	// The statements that follow "picture", one a keyword.
	void Include(CStatement& st, CSourceText* pSource);       // include PART
	void DefineColour(CStatement& st, CSourceText* pSource);  // colour NAME RRGGBB [index N]
	void DefineInk(CStatement& st, CSourceText* pSource);     // ink CHAR COLOUR
	void Fill(CStatement& st, CSourceText* pSource);          // fill X Y W H COLOUR
	void Gradient(CStatement& st, CSourceText* pSource);      // gradient X Y W H TOP BOTTOM
	void Frame(CStatement& st, CSourceText* pSource);         // frame X Y W H COLOUR [THICKNESS]
	void Line(CStatement& st, CSourceText* pSource);          // line X1 Y1 X2 Y2 COLOUR
	void Disc(CStatement& st, CSourceText* pSource);          // disc X Y R COLOUR
	void DrawPixmap(CStatement& st, CSourceText* pSource);    // pixmap AT [SCALE], rows, end
	void Copy(CStatement& st, CSourceText* pSource);          // copy AT W H AT, copy chip N chip M
	void DefineStamp(CStatement& st, CSourceText* pSource);   // stamp NAME, rows, end
	void DefineGlyph(CStatement& st, CSourceText* pSource);   // glyph FONT CHAR, rows, end
	void PutStamp(CStatement& st, CSourceText* pSource);      // put NAME AT [turn] [flipx] [flipy] [scale N]
	void TileStamp(CStatement& st, CSourceText* pSource);     // tile NAME AT W H
	void Print(CStatement& st, CSourceText* pSource);         // print X Y FONT TEXT COLOUR [options]
	void Text(CStatement& st, CSourceText* pSource);          // text X Y TEXT COLOUR [options]
	void Cells(CStatement& st, CSourceText* pSource);         // cells X Y W H PERROW TEXT COLOUR [options]

	uint32_t Colour(CStatement& st, const char* pWhat);
	std::optional<uint32_t> Ink(const CSourceText& source, int nLine, char c) const;
	Pixmap ReadRows(CSourceText* pSource, const CStatement& st, RowCells cells);
	void Put(const Pixmap& pixmap, int x, int y, const Placing& placing);
	bool Place(CStatement& st, int* pX, int* pY);
	Box ReadBox(CStatement& st);
	const Pixmap& FindStamp(CStatement& st);
	TextLook ReadLook(CStatement& st, std::function<bool(const std::string&)> other);
	void PaintText(const Mask& mask, int x, int y, const TextLook& look);
	FontStyle ReadStyle(CStatement& st, TextLook* pLook);
	int Coord(CStatement& st, const char* pWhat) { return (int)st.Integer(pWhat, -COORD_MAX, COORD_MAX); }
	int Size(CStatement& st, const char* pWhat) { return (int)st.Integer(pWhat, 0, COORD_MAX); }

	const std::function<CSourceText(const std::string&)>& include_;
	int nIncludeDepth_ = 0;  // how deeply the statements being run are included
	std::unique_ptr<Canvas> pCanvas_;
	std::array<bool, 256> used_{};  // palette entries of 8-bit pictures
	std::map<std::string, uint32_t> colours_;
	std::map<char, uint32_t> inks_;
	std::map<std::string, Pixmap> stamps_;
	std::map<std::string, std::map<std::string, Pixmap>> fonts_;
};

const CPictureDrawer::StatementRow CPictureDrawer::STATEMENTS[] = {
	{"include", &CPictureDrawer::Include},
	{"colour", &CPictureDrawer::DefineColour},
	{"ink", &CPictureDrawer::DefineInk},
	{"fill", &CPictureDrawer::Fill},
	{"gradient", &CPictureDrawer::Gradient},
	{"frame", &CPictureDrawer::Frame},
	{"line", &CPictureDrawer::Line},
	{"disc", &CPictureDrawer::Disc},
	{"pixmap", &CPictureDrawer::DrawPixmap},
	{"copy", &CPictureDrawer::Copy},
	{"stamp", &CPictureDrawer::DefineStamp},
	{"glyph", &CPictureDrawer::DefineGlyph},
	{"put", &CPictureDrawer::PutStamp},
	{"tile", &CPictureDrawer::TileStamp},
	{"print", &CPictureDrawer::Print},
	{"text", &CPictureDrawer::Text},
	{"cells", &CPictureDrawer::Cells},
};

Canvas CPictureDrawer::Draw(CSourceText* pSource)
{
	CStatement st;
	if (!pSource->NextStatement(&st) || st.Keyword() != "picture")
		pSource->Fail(st.GetLine(), "a picture begins with \"picture\" and its depth");
	const long nDepth = st.Integer("the depth", 8, 32);
	if (nDepth != 8 && nDepth != 32) st.Fail("a picture has 8 or 32 bits");
	st.End();
	pCanvas_ = std::make_unique<Canvas>(PICTURE_SZ, PICTURE_SZ, nDepth == 8);
	colours_["key"] = pCanvas_->bIndexed ? PICTURE_KEY_INDEX : PICTURE_KEY;
	used_[PICTURE_KEY_INDEX] = true;
	Run(pSource);
	return *pCanvas_;
}

void CPictureDrawer::Run(CSourceText* pSource)
{
	CStatement st;
	while (pSource->NextStatement(&st)) Statement(st, pSource);
}

void CPictureDrawer::Statement(CStatement& st, CSourceText* pSource)
{
	const std::string& word = st.Keyword();
	const auto row = std::find_if(std::begin(STATEMENTS), std::end(STATEMENTS),
		[&](const StatementRow& r) { return word == r.pWord; });
	if (row == std::end(STATEMENTS)) st.Fail("unknown statement \"" + word + "\"");
	(this->*row->pRun)(st, pSource);
}

void CPictureDrawer::Include(CStatement& st, CSourceText*)
{
	if (nIncludeDepth_ >= INCLUDE_DEPTH_MAX) st.Fail("parts include each other too deeply");
	CSourceText part = include_(st.Word("the name of a part"));
	st.End();
	++nIncludeDepth_;
	Run(&part);
	--nIncludeDepth_;
}

void CPictureDrawer::DefineInk(CStatement& st, CSourceText*)
{
	const std::string ch = st.Word("the ink's character");
	if (ch.size() != 1 || ch[0] <= ' ' || ch[0] >= 0x7F) st.Fail("an ink is one visible ASCII character");
	inks_[ch[0]] = Colour(st, "the ink's colour");
	st.End();
}

void CPictureDrawer::Fill(CStatement& st, CSourceText*)
{
	const Box box = ReadBox(st);
	pCanvas_->Fill(box.x, box.y, box.w, box.h, Colour(st, "the colour"));
	st.End();
}

void CPictureDrawer::Gradient(CStatement& st, CSourceText*)
{
	const Box box = ReadBox(st);
	const uint32_t nTop = Colour(st, "the colour");
	if (pCanvas_->bIndexed) st.Fail("an 8-bit picture has no gradients");
	pCanvas_->Gradient(box.x, box.y, box.w, box.h, nTop, Colour(st, "the bottom colour"));
	st.End();
}

void CPictureDrawer::Frame(CStatement& st, CSourceText*)
{
	const Box box = ReadBox(st);
	const uint32_t c = Colour(st, "the colour");
	const int nThickness = st.AtEnd() ? 1 : (int)st.Integer("the thickness", 1, PICTURE_SZ);
	pCanvas_->Frame(box.x, box.y, box.w, box.h, c, nThickness);
	st.End();
}

void CPictureDrawer::Line(CStatement& st, CSourceText*)
{
	const int x1 = Coord(st, "x1"), y1 = Coord(st, "y1"), x2 = Coord(st, "x2"), y2 = Coord(st, "y2");
	pCanvas_->Line(x1, y1, x2, y2, Colour(st, "the colour"));
	st.End();
}

void CPictureDrawer::Disc(CStatement& st, CSourceText*)
{
	const int cx = Coord(st, "the centre's x"), cy = Coord(st, "the centre's y"), r = Size(st, "the radius");
	pCanvas_->Disc(cx, cy, r, Colour(st, "the colour"));
	st.End();
}

void CPictureDrawer::DrawPixmap(CStatement& st, CSourceText* pSource)
{
	int x = 0, y = 0;
	Place(st, &x, &y);
	const int nScale = st.AtEnd() ? 1 : (int)st.Integer("the scale", 1, PICTURE_SZ);
	st.End();
	Put(ReadRows(pSource, st, RowCells::INKS), x, y, {.nScale = nScale});
}

// A source given as a chip copies the whole chip.
void CPictureDrawer::Copy(CStatement& st, CSourceText*)
{
	int sx = 0, sy = 0, w = CHIP_SZ, h = CHIP_SZ, dx = 0, dy = 0;
	if (Place(st, &sx, &sy)) {
		w = Size(st, "the width");
		h = Size(st, "the height");
	}
	Place(st, &dx, &dy);
	st.End();
	const Canvas from = *pCanvas_;
	for (int j = 0; j < h; ++j)
		for (int i = 0; i < w; ++i)
			if (sx + i >= 0 && sy + j >= 0 && sx + i < from.nWidth && sy + j < from.nHeight)
				pCanvas_->Put(dx + i, dy + j, from.At(sx + i, sy + j));
}

void CPictureDrawer::DefineStamp(CStatement& st, CSourceText* pSource)
{
	const std::string name = st.Word("the stamp's name");
	st.End();
	stamps_[name] = ReadRows(pSource, st, RowCells::INKS);
}

void CPictureDrawer::DefineGlyph(CStatement& st, CSourceText* pSource)
{
	const std::string font = st.Word("the font's name"), ch = st.Word("the character");
	st.End();
	fonts_[font][ch] = ReadRows(pSource, st, RowCells::MARKS);
}

void CPictureDrawer::PutStamp(CStatement& st, CSourceText*)
{
	const Pixmap& stamp = FindStamp(st);
	int x = 0, y = 0;
	Place(st, &x, &y);
	Placing placing;
	while (!st.AtEnd()) {
		const std::string option = st.Word("an option");
		if (option == "flipx") placing.bFlipX = true;
		else if (option == "flipy") placing.bFlipY = true;
		else if (option == "turn") placing.bTurn = true;
		else if (option == "scale") placing.nScale = (int)st.Integer("the scale", 1, PICTURE_SZ);
		else st.Fail("unknown option \"" + option + "\"");
	}
	Put(stamp, x, y, placing);
}

// The last copies in each row and column are cut at the area's edge.
void CPictureDrawer::TileStamp(CStatement& st, CSourceText*)
{
	const Pixmap& stamp = FindStamp(st);
	int x = 0, y = 0;
	Place(st, &x, &y);
	const int w = Size(st, "the width"), h = Size(st, "the height");
	st.End();
	if (stamp.nWidth == 0 || stamp.nHeight == 0) st.Fail("an empty stamp");
	for (int j = 0; j < h; j += stamp.nHeight)
		for (int i = 0; i < w; i += stamp.nWidth) Put(stamp, x + i, y + j, {.nRight = x + w, .nBottom = y + h});
}

void CPictureDrawer::DefineColour(CStatement& st, CSourceText*)
{
	const std::string name = st.Word("the colour's name");
	if (colours_.count(name)) st.Fail("the colour \"" + name + "\" is defined already");
	const uint32_t rgb = st.Colour("the colour");
	if (!pCanvas_->bIndexed) {
		st.End();
		colours_[name] = rgb;
		return;
	}
	int nIndex = 0;
	if (st.AtEnd()) {
		while (nIndex < 256 && used_[nIndex]) ++nIndex;
		if (nIndex == 256) st.Fail("the palette is full");
	} else {
		if (st.Word("\"index\"") != "index") st.Fail("expected \"index\"");
		nIndex = (int)st.Integer("the palette index", PICTURE_KEY_INDEX + 1, 255);
		if (used_[nIndex]) st.Fail("palette entry " + std::to_string(nIndex) + " is taken");
	}
	st.End();
	used_[nIndex] = true;
	pCanvas_->palette[nIndex] = rgb;
	colours_[name] = (uint32_t)nIndex;
}

uint32_t CPictureDrawer::Colour(CStatement& st, const char* pWhat)
{
	const std::string word = st.Word(pWhat);
	const auto it = colours_.find(word);
	if (it != colours_.end()) return it->second;
	if (pCanvas_->bIndexed) st.Fail("no colour is named \"" + word + "\"");
	uint32_t rgb = 0;
	if (!ParseColour(word, &rgb))
		st.Fail(std::string("expected ") + pWhat + ", a colour's name or RRGGBB, found \"" + word + "\"");
	return rgb;
}

std::optional<uint32_t> CPictureDrawer::Ink(const CSourceText& source, int nLine, char c) const
{
	if (c == ' ') return std::nullopt;
	const auto it = inks_.find(c);
	if (it == inks_.end()) source.Fail(nLine, std::string("no ink is written \"") + c + "\"");
	return it->second;
}

// Rows to a line "end".
Pixmap CPictureDrawer::ReadRows(CSourceText* pSource, const CStatement& st, RowCells cells)
{
	std::vector<std::string> rows;
	std::vector<int> lines;
	std::string row;
	int nLine = 0;
	for (;;) {
		if (!pSource->NextRawLine(&row, &nLine)) st.Fail("the rows end without \"end\"");
		if (row.find_first_not_of(" \t") != std::string::npos && row.substr(row.find_first_not_of(" \t")) == "end")
			break;
		rows.push_back(row);
		lines.push_back(nLine);
	}
	Pixmap pixmap;
	pixmap.nHeight = (int)rows.size();
	for (const std::string& r : rows) pixmap.nWidth = std::max(pixmap.nWidth, (int)r.size());
	for (size_t y = 0; y < rows.size(); ++y) {
		for (int x = 0; x < pixmap.nWidth; ++x) {
			const char c = x < (int)rows[y].size() ? rows[y][x] : ' ';
			if (cells == RowCells::INKS) pixmap.cells.push_back(Ink(*pSource, lines[y], c));
			else pixmap.cells.push_back(c == ' ' || c == '.' ? std::nullopt : std::optional<uint32_t>(1));
		}
	}
	return pixmap;
}

void CPictureDrawer::Put(const Pixmap& pixmap, int x, int y, const Placing& placing)
{
	const int nScale = placing.nScale;
	const int nW = placing.bTurn ? pixmap.nHeight : pixmap.nWidth, nH = placing.bTurn ? pixmap.nWidth : pixmap.nHeight;
	for (int j = 0; j < nH && y + j * nScale < placing.nBottom; ++j)
		for (int i = 0; i < nW && x + i * nScale < placing.nRight; ++i) {
			const int u = placing.bFlipX ? nW - 1 - i : i, v = placing.bFlipY ? nH - 1 - j : j;
			const auto& cell = placing.bTurn ? pixmap.At(v, pixmap.nHeight - 1 - u) : pixmap.At(u, v);
			if (cell) pCanvas_->Fill(x + i * nScale, y + j * nScale, nScale, nScale, *cell);
		}
}

Box CPictureDrawer::ReadBox(CStatement& st)
{
	return {Coord(st, "x"), Coord(st, "y"), Size(st, "the width"), Size(st, "the height")};
}

const Pixmap& CPictureDrawer::FindStamp(CStatement& st)
{
	const std::string name = st.Word("the stamp's name");
	const auto it = stamps_.find(name);
	if (it == stamps_.end()) st.Fail("no stamp is named \"" + name + "\"");
	return it->second;
}

// "chip N" (the top-left corner of chip N of a chip sheet, false) or x y (true).
bool CPictureDrawer::Place(CStatement& st, int* pX, int* pY)
{
	const std::string word = st.Word("x or \"chip\"");
	if (word != "chip") {
		long x = 0;
		if (!ParseInteger(word, &x) || x < -COORD_MAX || x > COORD_MAX) st.Fail("expected x, found \"" + word + "\"");
		*pX = (int)x;
		*pY = Coord(st, "y");
		return true;
	}
	const int nChip = (int)st.Integer("the chip number", 0, 255);
	*pX = nChip % CHIP_SZ * CHIP_SZ;
	*pY = nChip / CHIP_SZ * CHIP_SZ;
	return false;
}

// The colour, then options; pOther takes the options of one statement kind.
TextLook CPictureDrawer::ReadLook(CStatement& st, std::function<bool(const std::string&)> other)
{
	TextLook look;
	look.nColour = Colour(st, "the text's colour");
	while (!st.AtEnd()) {
		const std::string option = st.Word("an option");
		if (option == "outline") look.outline = Colour(st, "the outline's colour");
		else if (option == "shadow") look.shadow = Colour(st, "the shadow's colour");
		else if (option == "centre") look.nBoxWidth = Size(st, "the width to centre in");
		else if (option == "gradient") {
			if (pCanvas_->bIndexed) st.Fail("an 8-bit picture has no gradients");
			look.bottom = Colour(st, "the bottom colour");
		} else if (!other(option)) {
			st.Fail("unknown option \"" + option + "\"");
		}
	}
	return look;
}

// The shadow lies one pixel right of and below the outline, or the text.
void CPictureDrawer::PaintText(const Mask& mask, int x, int y, const TextLook& look)
{
	if (look.nBoxWidth) x += (look.nBoxWidth - mask.nWidth) / 2;
	const Mask grown = mask.Grown();
	if (look.shadow) {
		if (look.outline) PaintMask(pCanvas_.get(), grown, x, y, *look.shadow);
		else PaintMask(pCanvas_.get(), mask, x + 1, y + 1, *look.shadow);
	}
	if (look.outline) PaintMask(pCanvas_.get(), grown, x - 1, y - 1, *look.outline);
	PaintMask(pCanvas_.get(), mask, x, y, look.nColour, look.bottom ? &*look.bottom : nullptr);
}

// Text in a font of glyphs with a pixel between glyphs.
void CPictureDrawer::Print(CStatement& st, CSourceText*)
{
	const int x = Coord(st, "x"), y = Coord(st, "y");
	const std::string name = st.Word("the font's name");
	const auto font = fonts_.find(name);
	if (font == fonts_.end()) st.Fail("no font is named \"" + name + "\"");
	const std::string text = st.Word("the text");
	int nSpacing = 1;
	const TextLook look = ReadLook(st, [&](const std::string& option) {
		if (option != "spacing") return false;
		nSpacing = (int)st.Integer("the spacing", -8, 8);
		return true;
	});
	// Each glyph's left edge; a negative spacing may overlap glyphs, so the
	// text is as wide as its widest reach.
	std::vector<const Pixmap*> glyphs;
	std::vector<int> pens;
	Mask mask;
	int nPen = 0;
	for (char c : text) {
		const auto it = font->second.find(std::string(1, c));
		if (it == font->second.end()) st.Fail(std::string("the font has no \"") + c + "\"");
		if (nPen < 0) st.Fail("the spacing puts a glyph left of the text's start");
		glyphs.push_back(&it->second);
		pens.push_back(nPen);
		mask.nWidth = std::max(mask.nWidth, nPen + it->second.nWidth);
		mask.nHeight = std::max(mask.nHeight, it->second.nHeight);
		nPen += it->second.nWidth + nSpacing;
	}
	mask.bits.assign((size_t)mask.nWidth * mask.nHeight, 0);
	for (size_t k = 0; k < glyphs.size(); ++k) {
		const Pixmap& g = *glyphs[k];
		for (int j = 0; j < g.nHeight; ++j)
			for (int i = 0; i < g.nWidth; ++i)
				if (g.At(i, j)) mask.bits[(size_t)j * mask.nWidth + pens[k] + i] = 1;
	}
	PaintText(mask, x, y, look);
}

// The colour and options of text in an installed face.
FontStyle CPictureDrawer::ReadStyle(CStatement& st, TextLook* pLook)
{
	FontStyle style;
	*pLook = ReadLook(st, [&](const std::string& option) {
		if (option == "size") style.nPixels = (int)st.Integer("the size", 6, 128);
		else if (option == "face") style.family = st.Word("the face");
		else if (option == "bold") style.bBold = true;
		else return false;
		return true;
	});
	return style;
}

// Text in an installed face; y is the top of the line.
void CPictureDrawer::Text(CStatement& st, CSourceText*)
{
	const int x = Coord(st, "x"), y = Coord(st, "y");
	const std::string text = st.Word("the text");
	TextLook look;
	const FontStyle style = ReadStyle(st, &look);
	Mask mask;
	std::string why;
	if (!RenderText(style, text, &mask, &why)) st.Fail(why);
	PaintText(mask, x, y, look);
}

// Each character of the text in a cell of its own, centred, the cells in rows
// of PERROW from X, Y.
void CPictureDrawer::Cells(CStatement& st, CSourceText*)
{
	const int x = Coord(st, "x"), y = Coord(st, "y"), w = Size(st, "the cell's width"), h = Size(st, "the cell's height");
	const int nPerRow = (int)st.Integer("the cells in a row", 1, PICTURE_SZ);
	const std::string text = st.Word("the text");
	TextLook look;
	const FontStyle style = ReadStyle(st, &look);
	look.nBoxWidth = w;
	std::vector<std::string> chars;
	if (!SplitCharacters(text, &chars)) st.Fail("the text is no UTF-8");
	for (size_t i = 0; i < chars.size(); ++i) {
		Mask mask;
		std::string why;
		if (!RenderText(style, chars[i], &mask, &why)) st.Fail(why);
		PaintText(mask, x + (int)(i % nPerRow) * w, y + (int)(i / nPerRow) * h + (h - mask.nHeight) / 2, look);
	}
}

}  // namespace

Canvas DrawPicture(CSourceText source, const std::function<CSourceText(const std::string&)>& include)
{
	CPictureDrawer drawer(include);
	return drawer.Draw(&source);
}

bool IsPictureSource(CSourceText source)
{
	CStatement st;
	return source.NextStatement(&st) && st.Keyword() == "picture";
}
