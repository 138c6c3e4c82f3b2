#include "platform/synth.h"

#include <fluidsynth.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/debugout.h"
#include "system/tools/file.h"

struct PlatformMidiSong {
	std::vector<uint8_t> cData;
};

struct PlatformSynth {
	std::mutex cLock;
	fluid_settings_t* pSettings = nullptr;
	fluid_synth_t* pSynth = nullptr;
	fluid_player_t* pPlayer = nullptr;
	const PlatformMidiSong* pPlaying = nullptr;
	bool bDownloaded = false;
	int32_t nLevel = 0;
	float fGain = 1.0f;
};

namespace {
constexpr int RENDER_CHUNK_FRAMES = 512;
constexpr uint32_t MIDI_HEADER_SZ = 14;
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

void QuietFluidLog()
{
	static std::once_flag cOnce;
	std::call_once(cOnce, [] {
		fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
		fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
		fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
		fluid_set_log_function(FLUID_ERR, &FluidLog, nullptr);
		fluid_set_log_function(FLUID_PANIC, &FluidLog, nullptr);
	});
}

// Callers hold the synthesizer's lock.
void StopLocked(PlatformSynth* p)
{
	if (p->pPlayer) {
		fluid_player_stop(p->pPlayer);
		delete_fluid_player(p->pPlayer);
		p->pPlayer = nullptr;
	}
	p->pPlaying = nullptr;
	fluid_synth_all_sounds_off(p->pSynth, -1);
}

void Render(float* pStereo, int nFrames, void* pUser)
{
	PlatformSynth* p = static_cast<PlatformSynth*>(pUser);
	std::lock_guard<std::mutex> guard(p->cLock);
	float buff[RENDER_CHUNK_FRAMES * 2];
	while (nFrames > 0) {
		const int n = std::min(nFrames, RENDER_CHUNK_FRAMES);
		fluid_synth_write_float(p->pSynth, n, buff, 0, 2, buff, 1, 2);
		for (int i = 0; i < n * 2; ++i) pStereo[i] += buff[i] * p->fGain;
		pStereo += n * 2;
		nFrames -= n;
	}
}
}

PlatformMidiSong* PlatformMidiSongLoad(const char* pName)
{
	CFileReader cFile;
	if (!cFile.Open(pName)) return nullptr;
	const uint32_t nSize = cFile.GetSize();
	if (nSize < MIDI_HEADER_SZ) return nullptr;
	PlatformMidiSong* pSong = new PlatformMidiSong;
	pSong->cData.resize(nSize);
	uint32_t nRead = 0;
	if (!cFile.Read(pSong->cData.data(), nSize, &nRead) || nRead != nSize ||
		std::memcmp(pSong->cData.data(), "MThd", 4) != 0) {
		delete pSong;
		return nullptr;
	}
	return pSong;
}

void PlatformMidiSongFree(PlatformMidiSong* pSong)
{
	delete pSong;
}

PlatformSynth* PlatformSynthCreate(int nChannels)
{
	QuietFluidLog();
	PlatformSynth* p = new PlatformSynth;
	p->pSettings = new_fluid_settings();
	if (p->pSettings) {
		fluid_settings_setnum(p->pSettings, "synth.sample-rate", AUDIO_RATE);
		fluid_settings_setint(p->pSettings, "synth.midi-channels", nChannels);
		p->pSynth = new_fluid_synth(p->pSettings);
	}
	if (!p->pSynth || !PlatformAudioAddSource(&Render, p)) {
		if (p->pSynth) delete_fluid_synth(p->pSynth);
		if (p->pSettings) delete_fluid_settings(p->pSettings);
		delete p;
		return nullptr;
	}
	return p;
}

void PlatformSynthDestroy(PlatformSynth* pSynth)
{
	if (!pSynth) return;
	PlatformAudioRemoveSource(&Render, pSynth);
	StopLocked(pSynth);  // the mixer no longer sees it
	delete_fluid_synth(pSynth->pSynth);
	delete_fluid_settings(pSynth->pSettings);
	delete pSynth;
}

void PlatformSynthDownload(PlatformSynth* pSynth, const PlatformMidiSong* pSong)
{
	if (!pSynth || !pSong) return;
	std::lock_guard<std::mutex> guard(pSynth->cLock);
	if (pSynth->bDownloaded) return;
	pSynth->bDownloaded = true;
	for (const char* pPath : SOUNDFONT_PATHS)
		if (::access(pPath, R_OK) == 0 && fluid_synth_sfload(pSynth->pSynth, pPath, 1) != FLUID_FAILED) return;
	PlatformDebugOutput("No General MIDI soundfont in /usr/share/sounds/sf2: the music is silent.\n");
}

void PlatformSynthUnload(PlatformSynth* pSynth, const PlatformMidiSong* pSong)
{
	if (!pSynth) return;
	std::lock_guard<std::mutex> guard(pSynth->cLock);
	if (pSong && pSynth->pPlaying == pSong) StopLocked(pSynth);
}

void PlatformSynthPlay(PlatformSynth* pSynth, const PlatformMidiSong* pSong, int nRepeats)
{
	if (!pSynth || !pSong) return;
	std::lock_guard<std::mutex> guard(pSynth->cLock);
	StopLocked(pSynth);
	pSynth->pPlayer = new_fluid_player(pSynth->pSynth);
	if (!pSynth->pPlayer) return;
	fluid_player_add_mem(pSynth->pPlayer, pSong->cData.data(), pSong->cData.size());
	fluid_player_set_loop(pSynth->pPlayer, nRepeats < 0 ? -1 : nRepeats + 1);
	fluid_player_play(pSynth->pPlayer);
	pSynth->pPlaying = pSong;
}

void PlatformSynthStop(PlatformSynth* pSynth)
{
	if (!pSynth) return;
	std::lock_guard<std::mutex> guard(pSynth->cLock);
	StopLocked(pSynth);
}

bool PlatformSynthIsPlaying(PlatformSynth* pSynth, const PlatformMidiSong* pSong)
{
	if (!pSynth || !pSong) return false;
	std::lock_guard<std::mutex> guard(pSynth->cLock);
	return pSynth->pPlaying == pSong && fluid_player_get_status(pSynth->pPlayer) == FLUID_PLAYER_PLAYING;
}

void PlatformSynthSetAttenuation(PlatformSynth* pSynth, int32_t nLevel)
{
	if (!pSynth) return;
	nLevel = std::clamp(nLevel, SYNTH_VOLUME_SILENT, (int32_t)0);
	std::lock_guard<std::mutex> guard(pSynth->cLock);
	pSynth->nLevel = nLevel;
	pSynth->fGain = nLevel == SYNTH_VOLUME_SILENT ? 0.0f : std::pow(10.0f, float(nLevel) / 2000.0f);
}

int32_t PlatformSynthGetAttenuation(PlatformSynth* pSynth)
{
	if (!pSynth) return SYNTH_VOLUME_SILENT;
	std::lock_guard<std::mutex> guard(pSynth->cLock);
	return pSynth->nLevel;
}
