/*
 * Turns a progress or options record into a fixed-size block and back, field by field, so the file
 * does not depend on how the compiler lays out the struct. Save packs the payload, sums it and
 * hands the whole block to WriteFileReplacing. Load checks size, version and sum before unpacking,
 * and changes the caller's record last. Layout<T> supplies the sizes and the field order for each
 * record; its Pack and Unpack must go through the fields in the same order.
 */
#include "system/gamedata/gamedatafile.h"

#include <cstring>
#include <initializer_list>

#include "platform/littleendian.h"
#include "system/gosassert.h"
#include "system/util/file.h"

namespace {

// Fields in file order, little-endian.
class CBlockWriter {
public:
	// The writer knows no end of its buffer, so what Pack writes has to add up to PAYLOAD_SZ.
	explicit CBlockWriter(uint8_t* p) : p_(p) {}
	void Int(int32_t n)
	{
		WriteLe32(p_, (uint32_t)n);
		p_ += 4;
	}
	void Bytes(const void* pSrc, uint32_t n)
	{
		std::memcpy(p_, pSrc, n);
		p_ += n;
	}
	// Skipped bytes are not written; they are zero because Save starts from a zeroed block.
	void Skip(uint32_t n) { p_ += n; }

private:
	uint8_t* p_;
};

class CBlockReader {
public:
	explicit CBlockReader(const uint8_t* p) : p_(p) {}
	int32_t Int()
	{
		const uint32_t u = ReadLe32(p_);
		p_ += 4;
		return (int32_t)u;
	}
	uint32_t Word() { return (uint32_t)Int(); }
	void Bytes(void* pDest, uint32_t n)
	{
		std::memcpy(pDest, p_, n);
		p_ += n;
	}
	void Skip(uint32_t n) { p_ += n; }

private:
	const uint8_t* p_;
};

template <int N>
void PutBits(CBlockWriter& w, const CBitArray<N>& cBits)
{
	// 128 bits are four words, so each flag array takes 16 bytes.
	for (uint32_t nWord : cBits.words) w.Int((int32_t)nWord);
}

template <int N>
void GetBits(CBlockReader& r, CBitArray<N>* pBits)
{
	for (uint32_t& nWord : pBits->words) nWord = r.Word();
}

void GetText(CBlockReader& r, char* pText)
{
	r.Bytes(pText, GAMEDATA_STAGE_SZ);
	// The file may hold 25 bytes without a NUL, so the last one is forced.
	pText[GAMEDATA_STAGE_SZ - 1] = '\0';
}

// The flags take 48 bytes, the 14 numbers 56 and the texts 50, which ends at 154; the padding puts
// PlayTime at 156 and the payload ends at 160.
constexpr uint32_t GAMEDATA_PAD_SZ = 2;  // after the two texts

template <class T>
struct Layout;

template <>
struct Layout<GAMEDATA> {
	static constexpr uint32_t PAYLOAD_SZ = GAMEDATA_PAYLOAD_SZ;
	static constexpr uint32_t BLOCK_SZ = GAMEDATA_BLOCK_SZ;

	static void Pack(const GAMEDATA& d, uint8_t* p)
	{
		CBlockWriter w(p);
		PutBits(w, d.Flag);
		PutBits(w, d.FlagKey);
		PutBits(w, d.FlagDoor);
		for (int32_t n : {d.Item, d.SelItem, d.Life, d.LifeMax, d.Mp, d.MpMax, d.Gold, d.GoldMax, d.Bom,
				 d.BomMax, d.Arrow, d.ArrowMax, d.Key, d.KeyMax})
			w.Int(n);
		w.Bytes(d.StageFile, GAMEDATA_STAGE_SZ);
		w.Bytes(d.StageLabel, GAMEDATA_STAGE_SZ);
		w.Skip(GAMEDATA_PAD_SZ);
		w.Int(d.PlayTime);
	}

	static void Unpack(const uint8_t* p, GAMEDATA* pD)
	{
		CBlockReader r(p);
		GetBits(r, &pD->Flag);
		GetBits(r, &pD->FlagKey);
		GetBits(r, &pD->FlagDoor);
		for (int32_t* pN : {&pD->Item, &pD->SelItem, &pD->Life, &pD->LifeMax, &pD->Mp, &pD->MpMax, &pD->Gold,
				 &pD->GoldMax, &pD->Bom, &pD->BomMax, &pD->Arrow, &pD->ArrowMax, &pD->Key, &pD->KeyMax})
			*pN = r.Int();
		GetText(r, pD->StageFile);
		GetText(r, pD->StageLabel);
		r.Skip(GAMEDATA_PAD_SZ);
		pD->PlayTime = r.Int();
		// Clamping here means that Load never hands on a count or maximum outside its range.
		pD->Clamp();
	}

	// The stage file is read from the scripts folder, so its name stays there.
	static bool Accepts(const GAMEDATA& d) { return IsNameInsideFolder(d.StageFile); }
};

template <>
struct Layout<OPTDATA> {
	// Five numbers of 4 bytes make the 20; with the 12-byte header they fill 32 of the block's 144
	// bytes.
	static constexpr uint32_t PAYLOAD_SZ = OPTDATA_PAYLOAD_SZ;
	static constexpr uint32_t BLOCK_SZ = OPTDATA_BLOCK_SZ;

	static void Pack(const OPTDATA& d, uint8_t* p)
	{
		CBlockWriter w(p);
		for (int32_t n : {d.WinX, d.WinY, d.WinSize, d.BgmVolume, d.SeVolume}) w.Int(n);
	}

	static void Unpack(const uint8_t* p, OPTDATA* pD)
	{
		CBlockReader r(p);
		for (int32_t* pN : {&pD->WinX, &pD->WinY, &pD->WinSize, &pD->BgmVolume, &pD->SeVolume}) *pN = r.Int();
		pD->Clamp();
	}

	// The options hold no file name, so there is nothing to refuse once they are clamped.
	static bool Accepts(const OPTDATA&) { return true; }
};

// The version text NUL-padded to its 8 bytes; false when it is longer.
bool PadVersion(const char* pVersion, uint8_t* pOut)
{
	const size_t nLen = std::strlen(pVersion);
	// A text of exactly 8 bytes fits and is stored without a NUL.
	if (nLen > GAMEDATAFILE_VERSION_SZ) return false;
	std::memset(pOut, 0, GAMEDATAFILE_VERSION_SZ);
	std::memcpy(pOut, pVersion, nLen);
	return true;
}

}  // namespace

uint32_t GameDataSum(const void* pBytes, uint32_t nCount)
{
	const uint8_t* p = static_cast<const uint8_t*>(pBytes);
	uint32_t nSum = 0;
	// The largest payload gives at most 160 * 255 = 40800, so the sum does not wrap.
	for (uint32_t i = 0; i < nCount; i++) nSum += p[i];
	return nSum;
}

template <class T>
int CGameDataFile<T>::Save(const char* pName, const T* pGDat, const char* pVersion)
{
	if (!GOS_VERIFY(NULL!=pGDat)) return 0;
	// Zeroed first, so the padding and the tail after the payload are written as zero bytes.
	uint8_t block[Layout<T>::BLOCK_SZ] = {};
	if (!PadVersion(pVersion, block)) {
		GOS_ASSERT(strlen(pVersion)<=GAMEDATAFILE_VERSION_SZ);
		return 0;
	}
	uint8_t* pPayload = block + GAMEDATAFILE_HEADER_SZ;
	Layout<T>::Pack(*pGDat, pPayload);
	// The sum is taken over the packed bytes, so this has to follow Pack.
	CBlockWriter(block + GAMEDATAFILE_VERSION_SZ).Int((int32_t)GameDataSum(pPayload, Layout<T>::PAYLOAD_SZ));
	return WriteFileReplacing(pName, block, sizeof(block)) ? 1 : 0;
}

template <class T>
int CGameDataFile<T>::Load(const char* pName, T* pGDat, const char* pVersion)
{
	if (!GOS_VERIFY(NULL!=pGDat)) return 0;
	CFileReader cReader;
	// Requiring the exact size keeps the read within block and turns away a file of the other
	// record type.
	if (!cReader.Open(pName) || cReader.GetSize() != Layout<T>::BLOCK_SZ) return 0;
	uint8_t block[Layout<T>::BLOCK_SZ];
	uint32_t nRead = 0;
	const bool bRead = cReader.Read(block, sizeof(block), &nRead);
	cReader.Close();
	if (!bRead || nRead != sizeof(block)) return 0;
	uint8_t version[GAMEDATAFILE_VERSION_SZ];
	// All 8 bytes are compared, padding included, so "gd1.0" does not match a longer text that
	// starts with it.
	if (!PadVersion(pVersion, version) || std::memcmp(block, version, sizeof(version)) != 0) return 0;
	const uint8_t* pPayload = block + GAMEDATAFILE_HEADER_SZ;
	if (CBlockReader(block + GAMEDATAFILE_VERSION_SZ).Word() != GameDataSum(pPayload, Layout<T>::PAYLOAD_SZ)) return 0;
	// Unpacked into a local, so a record that Accepts refuses leaves *pGDat as it was.
	T cLoaded;
	Layout<T>::Unpack(pPayload, &cLoaded);
	if (!Layout<T>::Accepts(cLoaded)) return 0;
	*pGDat = cLoaded;
	return 1;
}

// The member definitions are visible only in this file, so another record type needs its own
// Layout and a line here.
template class CGameDataFile<GAMEDATA>;
template class CGameDataFile<OPTDATA>;
