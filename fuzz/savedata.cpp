// The input as a save slot and as the options file, read by the game's own
// loads: once as it is, and once more with a valid version and sum when it
// has a block's size, so that any field values reach the record. A loaded
// record has its indices and sizes in range and its stage file name inside
// the scripts folder, and saves to a file that loads back to the same
// record; a refused file leaves the record as it was.

#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz/harness/fuzztarget.h"
#include "platform/littleendian.h"
#include "system/gamedata/gamedatafile.h"
#include "system/gamedata/savefile.h"
#include "system/util/file.h"
#include "tests/fixtures/scratchdir.h"

namespace {

const char* const CHECK_FILE = "data/check.dat";

// The block a record saves to.
template <class T>
std::string Block(const T& record, const char* pVersion)
{
	FUZZ_CHECK(CGameDataFile<T>::Save(CHECK_FILE, &record, pVersion));
	return ReadFileBytes(CHECK_FILE);
}

// The block with the version and the sum of its payload put right.
std::string WithValidHeader(std::string block, const char* pVersion, uint32_t nPayload)
{
	std::string version(GAMEDATAFILE_VERSION_SZ, '\0');
	version.replace(0, std::strlen(pVersion), pVersion);
	block.replace(0, GAMEDATAFILE_VERSION_SZ, version);
	uint8_t sum[4];
	WriteLe32(sum, GameDataSum(block.data() + GAMEDATAFILE_HEADER_SZ, nPayload));
	block.replace(GAMEDATAFILE_VERSION_SZ, 4, reinterpret_cast<const char*>(sum), 4);
	return block;
}

void CheckInRange(const GAMEDATA& d)
{
	FUZZ_CHECK(d.SelItem >= 0 && d.SelItem <= GAMEDATA_SELITEM_MAX);
	FUZZ_CHECK(d.Life >= 0 && d.Life <= d.LifeMax);
	FUZZ_CHECK(d.StageFile[GAMEDATA_STAGE_SZ - 1] == '\0' && d.StageLabel[GAMEDATA_STAGE_SZ - 1] == '\0');
	FUZZ_CHECK(IsNameInsideFolder(d.StageFile));
}

void CheckInRange(const OPTDATA& d)
{
	FUZZ_CHECK(d.WinSize >= 0 && d.WinSize <= OPTDATA_WINSIZE_MAX);
	FUZZ_CHECK(d.BgmVolume >= 0 && d.BgmVolume <= OPTDATA_VOLUME_MAX);
	FUZZ_CHECK(d.SeVolume >= 0 && d.SeVolume <= OPTDATA_VOLUME_MAX);
}

// One load of the current file into the record through pLoad.
template <class T>
void CheckLoad(T* pRecord, int (*pLoad)(), const char* pVersion)
{
	pRecord->Reset();
	const std::string before = Block(*pRecord, pVersion);
	if (!pLoad()) {
		FUZZ_CHECK(Block(*pRecord, pVersion) == before);
		return;
	}
	CheckInRange(*pRecord);
	const std::string loaded = Block(*pRecord, pVersion);
	pRecord->Reset();
	FUZZ_CHECK(CGameDataFile<T>::Load(CHECK_FILE, pRecord, pVersion));
	FUZZ_CHECK(Block(*pRecord, pVersion) == loaded);
}

void CheckFiles(const CScratchDir& dir, const std::string& slot, const std::string& options)
{
	dir.Write("data/00.dat", slot);
	dir.Write(OPTDATA_FILE, options);
	CheckLoad(&gGAMEDATA, &LoadGameData, GAMEDATA_VERSION);
	CheckLoad(&gOPTDATA, &LoadOptData, OPTDATA_VERSION);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzSetUp();
	CScratchDir dir("vernoa_fuzz");
	std::filesystem::create_directory("data");
	SetGameDataNo(0);
	const std::string bytes = FuzzBytes(pData, nSize);
	CheckFiles(dir, bytes, bytes);
	if (nSize == GAMEDATA_BLOCK_SZ) CheckFiles(dir, WithValidHeader(bytes, GAMEDATA_VERSION, GAMEDATA_PAYLOAD_SZ), bytes);
	if (nSize == OPTDATA_BLOCK_SZ) CheckFiles(dir, bytes, WithValidHeader(bytes, OPTDATA_VERSION, OPTDATA_PAYLOAD_SZ));
	return 0;
}
