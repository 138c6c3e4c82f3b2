/*
 * Keeps the chip attribute table, moves it to and from its fixed-size file through a stack buffer,
 * and tells which pixels of a cell a hit shape fills.
 */
#include "scene/game/map/hanteidata.h"

#include "platform/littleendian.h"
#include "system/util/file.h"

CHanteiData HanteiData;

void CHanteiData::Encode(uint8_t* pFile) const
{
	for (const HanteiEntry& e : cEntry_) {
		// Fields are written one by one, so the file depends on neither the byte order nor the
		// struct layout of the machine.
		WriteLe32(pFile, e.nAttr);
		pFile[4] = e.nShape;
		pFile[5] = e.nAnimType;
		pFile[6] = e.nSpare[0];
		pFile[7] = e.nSpare[1];
		pFile += HANTEI_ENTRY_SZ;
	}
}

void CHanteiData::Decode(const uint8_t* pFile)
{
	for (HanteiEntry& e : cEntry_) {
		e.nAttr = ReadLe32(pFile);
		e.nShape = pFile[4];
		e.nAnimType = pFile[5];
		e.nSpare[0] = pFile[6];
		e.nSpare[1] = pFile[7];
		pFile += HANTEI_ENTRY_SZ;
	}
}

// A file of another size is refused.
int CHanteiData::Load(const char* pName)
{
	if (!pName || !*pName) return 0;
	CFileReader file;
	if (!file.Open(pName) || file.GetSize() != HANTEI_FILE_SZ) return 0;
	uint8_t buff[HANTEI_FILE_SZ];
	uint32_t nRead = 0;
	// Decoding waits until every byte has arrived, so a short read cannot leave the table half
	// replaced.
	if (!file.Read(buff, sizeof buff, &nRead) || nRead != sizeof buff) return 0;
	Decode(buff);
	return 1;
}

int CHanteiData::Save(const char* pName) const
{
	if (!pName || !*pName) return 0;
	uint8_t buff[HANTEI_FILE_SZ];
	Encode(buff);
	return WriteFileReplacing(pName, buff, sizeof buff) ? 1 : 0;
}

void CHanteiData::Clear()
{
	for (HanteiEntry& e : cEntry_) e = HanteiEntry{};
}

// Shapes 6 to 9 are solid but for a block at one corner: those of 6, 8 and 9
// take in row or column 8, that of 7 does not.
int IsShapeSolid(uint8_t nShape, int a, int b)
{
	switch (nShape) {
	case 1: return 1;
	// The diagonal belongs to the triangle: (7, 8) is solid in shape 2 and in shape 5, while of
	// the two only shape 5 holds (8, 8).
	case 2: return a + b <= 15;
	case 3: return a >= b;
	case 4: return b >= a;
	case 5: return a + b >= 15;
	case 6: return !(a >= 8 && b <= 8);
	case 7: return !(a >= 8 && b >= 8);
	case 8: return !(a <= 8 && b >= 8);
	case 9: return !(a <= 8 && b <= 8);
	default: return 0;
	}
}
