#include "platform/synth.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/debugout.h"
#include "platform/fluidlib.h"
#include "platform/midifile.h"
#include "system/util/dbgprintf.h"
#include "system/util/file.h"

struct PlatformMidiSong {
	std::shared_ptr<const std::vector<uint8_t>> pData;  // shared with a play not yet started
};

// The game's calls only post requests and read what the renderer reported;
// the renderer, on the mixer's thread, owns the player. The synthesizer is
// made and its sound font loaded on a thread of their own, started by the
// first download; until they are, the requests wait.
struct PlatformSynth {
	int nChannels = 0;
	const FluidLib* pLib = nullptr;  // these three the loader's until bSoundFontDone
	fluid_settings_t* pSettings = nullptr;
	fluid_synth_t* pSynth = nullptr;
	std::thread cLoader;

	std::mutex cLock;  // never held while the synthesizer renders
	uint32_t nRequest = 0;  // counts the plays and stops
	std::shared_ptr<const std::vector<uint8_t>> pRequestData;  // the piece of the last play; null after a stop
	int nRequestRepeats = 0;
	const PlatformMidiSong* pPlaying = nullptr;  // until stopped or found ended
	bool bDownloaded = false;
	// The synthesizer is made and the sound font's load has ended, loaded or
	// not. A synthesizer rendered while its first sound font loads gives out
	// infinite samples.
	std::atomic<bool> bSoundFontDone{false};
	float fGain = 1.0f;

	// The renderer's own.
	uint32_t nRendered = 0;  // the request carried out
	fluid_player_t* pPlayer = nullptr;
	int nRepeats = 0;
	uint64_t nFrames = 0;      // rendered since the synthesizer was made
	uint64_t nFirstCheck = 0;  // where the first pass is checked; 0 once it was
	bool bSilent = false;      // nothing sounds, and nothing will until a play
};

namespace {
constexpr int RENDER_CHUNK_FRAMES = 512;
constexpr uint64_t SYNTH_BLOCK_FRAMES = 64;  // the player runs at the start of each block
// The synthesizer's own gain, under the volume's: the sample music at full
// volume peaks 13 dB or more below full scale, leaving the sounds room above it.
constexpr double SYNTH_GAIN = 1.4;
// Less than half a step of the 16-bit output at full volume.
constexpr float INAUDIBLE_SAMPLE = 0.5f / 32768.0f;
const char* const SOUNDFONT_PATHS[] = {
	"/usr/share/sounds/sf2/default-GM.sf2",
	"/usr/share/sounds/sf2/TimGM6mb.sf2",
	"/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

void FluidLog(int, const char* pMessage, void*)
{
	std::string text = "fluidsynth: ";
	text += pMessage;
	text += "\n";
	PlatformDebugOutput(text.c_str());
}

void QuietFluidLog(const FluidLib* pLib)
{
	static std::once_flag cOnce;
	std::call_once(cOnce, [pLib] {
		pLib->fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
		pLib->fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
		pLib->fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
		pLib->fluid_set_log_function(FLUID_ERR, &FluidLog, nullptr);
		pLib->fluid_set_log_function(FLUID_PANIC, &FluidLog, nullptr);
	});
}

// Callers hold the game's lock.
void RequestLocked(PlatformSynth* p, const PlatformMidiSong* pSong, int nRepeats)
{
	++p->nRequest;
	p->pRequestData = pSong ? pSong->pData : nullptr;
	p->nRequestRepeats = nRepeats;
	p->pPlaying = pSong;
}

// The renderer's, or anyone's once the mixer no longer sees the synthesizer.
void StopPlayer(PlatformSynth* p)
{
	if (p->pPlayer) {
		p->pLib->fluid_player_stop(p->pPlayer);
		p->pLib->delete_fluid_player(p->pPlayer);
		p->pPlayer = nullptr;
	}
	p->nFirstCheck = 0;
	if (p->pSynth) p->pLib->fluid_synth_all_sounds_off(p->pSynth, -1);
}

// The loads under way, of every synthesizer, so that a run can wait for them.
struct CSoundFontLoads {
	std::mutex cLock;
	std::condition_variable cEnded;
	int nRunning = 0;
};

CSoundFontLoads& SoundFontLoads()
{
	static CSoundFontLoads loads;
	return loads;
}

std::atomic<bool> gbLoadSoundFonts{true};

const char* const NO_SOUNDFONT = "No General MIDI soundfont in /usr/share/sounds/sf2: the music is silent.\n";

// The synthesizer at the game's settings, or null.
fluid_synth_t* MakeSynth(PlatformSynth* p)
{
	p->pLib = LoadFluidLib();
	if (!p->pLib) return nullptr;
	QuietFluidLog(p->pLib);
	p->pSettings = p->pLib->new_fluid_settings();
	if (!p->pSettings) return nullptr;
	p->pLib->fluid_settings_setnum(p->pSettings, "synth.sample-rate", AUDIO_RATE);
	p->pLib->fluid_settings_setnum(p->pSettings, "synth.gain", SYNTH_GAIN);
	p->pLib->fluid_settings_setint(p->pSettings, "synth.midi-channels", p->nChannels);
	return p->pLib->new_fluid_synth(p->pSettings);
}

// The loader's thread: the synthesizer, then the first sound font that loads.
void LoadSoundFont(PlatformSynth* p)
{
	p->pSynth = MakeSynth(p);
	bool bLoaded = false;
	bool bTried = false;
	for (const char* pPath : SOUNDFONT_PATHS)
		if (p->pSynth && !bLoaded && ::access(pPath, R_OK) == 0) {
			bTried = true;
			bLoaded = p->pLib->fluid_synth_sfload(p->pSynth, pPath, 1) != FLUID_FAILED;
		}
	if (!p->pSynth) PlatformDebugOutput("fluidsynth: no synthesizer could be made: the music is silent.\n");
	else if (bTried && !bLoaded) PlatformDebugOutput(NO_SOUNDFONT);
	// A synthesizer that could not be made never renders.
	p->bSoundFontDone = p->pSynth != nullptr;
	CSoundFontLoads& loads = SoundFontLoads();
	std::lock_guard<std::mutex> guard(loads.cLock);
	--loads.nRunning;
	loads.cEnded.notify_all();
}

// The first pass is played alone and checked at the end of the block in
// which the player first ran: a piece that the player cannot read, or whose
// tracks end where they begin, would make a looping player start it again and
// again without rendering a sample.
bool StartPlayer(PlatformSynth* p, const std::vector<uint8_t>& cData, int nRepeats)
{
	const FluidLib* pLib = p->pLib;
	p->pPlayer = pLib->new_fluid_player(p->pSynth);
	if (!p->pPlayer || pLib->fluid_player_add_mem(p->pPlayer, cData.data(), cData.size()) != FLUID_OK) return false;
	pLib->fluid_player_set_loop(p->pPlayer, 1);
	pLib->fluid_player_play(p->pPlayer);
	p->nRepeats = nRepeats;
	p->nFirstCheck = (p->nFrames + SYNTH_BLOCK_FRAMES - 1) / SYNTH_BLOCK_FRAMES * SYNTH_BLOCK_FRAMES + SYNTH_BLOCK_FRAMES;
	return true;
}

// After a render; false when the piece has ended.
bool CheckPlayer(PlatformSynth* p)
{
	const int nStatus = p->pLib->fluid_player_get_status(p->pPlayer);
	if (!p->nFirstCheck) return nStatus != FLUID_PLAYER_DONE;
	if (p->nFrames < p->nFirstCheck) return true;
	p->nFirstCheck = 0;
	if (nStatus != FLUID_PLAYER_PLAYING || p->pLib->fluid_player_get_total_ticks(p->pPlayer) <= 0) return false;
	p->pLib->fluid_player_set_loop(p->pPlayer, p->nRepeats);  // the passes after this one
	return true;
}

void EndPlay(PlatformSynth* p)
{
	StopPlayer(p);
	std::lock_guard<std::mutex> guard(p->cLock);
	if (p->nRequest == p->nRendered) p->pPlaying = nullptr;
}

// Carries out the last request; the gain to render at.
float TakeRequest(PlatformSynth* p)
{
	std::shared_ptr<const std::vector<uint8_t>> pData;
	int nRepeats = 0;
	uint32_t nRequest = 0;
	float fGain = 0.0f;
	{
		std::lock_guard<std::mutex> guard(p->cLock);
		fGain = p->fGain;
		nRequest = p->nRequest;
		if (nRequest == p->nRendered) return fGain;
		std::swap(pData, p->pRequestData);
		nRepeats = p->nRequestRepeats;
	}
	p->nRendered = nRequest;
	StopPlayer(p);
	if (pData && !StartPlayer(p, *pData, nRepeats)) EndPlay(p);
	return fGain;
}

// Once no piece plays, no voice sounds and the effects' tails have died
// below the output's smallest step, the synthesizer is not run: its reverb
// and chorus would only work on silence until the next play.
void Render(float* pStereo, int nFrames, void* pUser)
{
	PlatformSynth* p = static_cast<PlatformSynth*>(pUser);
	if (!p->bSoundFontDone) return;  // the requests wait
	const float fGain = TakeRequest(p);
	if (p->bSilent && !p->pPlayer) return;
	float buff[RENDER_CHUNK_FRAMES * 2];
	int nHeard = 0;  // samples at or above INAUDIBLE_SAMPLE
	while (nFrames > 0) {
		const int n = (int)std::min<uint64_t>(nFrames, p->nFirstCheck ? p->nFirstCheck - p->nFrames : RENDER_CHUNK_FRAMES);
		p->pLib->fluid_synth_write_float(p->pSynth, n, buff, 0, 2, buff, 1, 2);
		p->nFrames += n;
		for (int i = 0; i < n * 2; ++i) {
			pStereo[i] += buff[i] * fGain;
			nHeard += std::fabs(buff[i]) >= INAUDIBLE_SAMPLE;
		}
		pStereo += n * 2;
		nFrames -= n;
		if (p->pPlayer && !CheckPlayer(p)) EndPlay(p);
	}
	p->bSilent = !p->pPlayer && !nHeard && p->pLib->fluid_synth_get_active_voice_count(p->pSynth) == 0;
}
}

PlatformMidiSong* PlatformMidiSongLoad(const char* pName)
{
	CFileReader cFile;
	if (!cFile.Open(pName)) {
		DbgPrintf("Music %s cannot be opened\n", pName);
		return nullptr;
	}
	const uint32_t nSize = cFile.GetSize();
	std::vector<uint8_t> data(nSize);
	uint32_t nRead = 0;
	if (!cFile.Read(data.data(), nSize, &nRead) || nRead != nSize) {
		DbgPrintf("Music %s cannot be read\n", pName);
		return nullptr;
	}
	auto pSmf = std::make_shared<std::vector<uint8_t>>();
	std::string fault;
	if (!PlatformReadMidiFile(data.data(), data.size(), pSmf.get(), &fault)) {
		DbgPrintf("Music %s cannot be played: %s\n", pName, fault.c_str());
		return nullptr;
	}
	return new PlatformMidiSong{std::move(pSmf)};
}

void PlatformMidiSongFree(PlatformMidiSong* pSong)
{
	delete pSong;
}

PlatformSynth* PlatformSynthCreate(int nChannels)
{
	PlatformSynth* p = new PlatformSynth;
	p->nChannels = nChannels;
	if (!PlatformAudioAddSource(&Render, p)) {
		delete p;
		return nullptr;
	}
	return p;
}

void PlatformSynthDestroy(PlatformSynth* pSynth)
{
	if (!pSynth) return;
	if (pSynth->cLoader.joinable()) pSynth->cLoader.join();
	PlatformAudioRemoveSource(&Render, pSynth);
	StopPlayer(pSynth);
	if (pSynth->pSynth) pSynth->pLib->delete_fluid_synth(pSynth->pSynth);
	if (pSynth->pSettings) pSynth->pLib->delete_fluid_settings(pSynth->pSettings);
	delete pSynth;
}

void PlatformSynthDownload(PlatformSynth* pSynth, const PlatformMidiSong* pSong)
{
	if (!pSynth || !pSong) return;
	{
		std::lock_guard<std::mutex> guard(pSynth->cLock);
		if (pSynth->bDownloaded) return;
		pSynth->bDownloaded = true;
	}
	// Told at once when there is none to load.
	if (!PlatformSynthHasSoundfont()) PlatformDebugOutput(NO_SOUNDFONT);
	if (!gbLoadSoundFonts) return;
	CSoundFontLoads& loads = SoundFontLoads();
	{
		std::lock_guard<std::mutex> guard(loads.cLock);
		++loads.nRunning;
	}
	pSynth->cLoader = std::thread(&LoadSoundFont, pSynth);
}

void PlatformSynthWaitForSoundFonts()
{
	CSoundFontLoads& loads = SoundFontLoads();
	std::unique_lock<std::mutex> guard(loads.cLock);
	loads.cEnded.wait(guard, [&loads] { return loads.nRunning == 0; });
}

void PlatformSynthLoadSoundFonts(bool bLoad)
{
	gbLoadSoundFonts = bLoad;
}

bool PlatformSynthHasSoundfont()
{
	return PlatformSynthSoundfont() != nullptr;
}

const char* PlatformSynthSoundfont()
{
	for (const char* pPath : SOUNDFONT_PATHS)
		if (::access(pPath, R_OK) == 0) return pPath;
	return nullptr;
}

void PlatformSynthUnload(PlatformSynth* pSynth, const PlatformMidiSong* pSong)
{
	if (!pSynth) return;
	std::lock_guard<std::mutex> guard(pSynth->cLock);
	if (pSong && pSynth->pPlaying == pSong) RequestLocked(pSynth, nullptr, 0);
}

void PlatformSynthPlay(PlatformSynth* pSynth, const PlatformMidiSong* pSong, int nRepeats)
{
	if (!pSynth || !pSong) return;
	std::lock_guard<std::mutex> guard(pSynth->cLock);
	RequestLocked(pSynth, pSong, nRepeats);
}

void PlatformSynthStop(PlatformSynth* pSynth)
{
	if (!pSynth) return;
	std::lock_guard<std::mutex> guard(pSynth->cLock);
	RequestLocked(pSynth, nullptr, 0);
}

bool PlatformSynthIsPlaying(PlatformSynth* pSynth, const PlatformMidiSong* pSong)
{
	if (!pSynth || !pSong) return false;
	std::lock_guard<std::mutex> guard(pSynth->cLock);
	return pSynth->pPlaying == pSong;
}

void PlatformSynthSetAttenuation(PlatformSynth* pSynth, int32_t nLevel)
{
	if (!pSynth) return;
	nLevel = std::clamp(nLevel, SYNTH_VOLUME_SILENT, (int32_t)0);
	std::lock_guard<std::mutex> guard(pSynth->cLock);
	pSynth->fGain = nLevel == SYNTH_VOLUME_SILENT ? 0.0f : PlatformLevelGain(nLevel);
}

