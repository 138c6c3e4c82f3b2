/*
 * Loads WAVE files into numbered slots and plays them through the platform's voices, one voice per
 * slot under the same number. Init opens the device and enables the slots; LoadWave parses the
 * file into the header and sample members, then CreateBuffer hands PCM to the voice, decoding
 * other codings first. The playback calls check the slot's flags and return false when it is not
 * ready. The load members are shared by all slots, so a load overwrites what the one before left
 * there.
 */
#include "system/sound/dsound.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/messagebox.h"
#include "platform/riff.h"
#include "platform/wavedecode.h"
#include "system/font/sjis.h"
#include "system/gosassert.h"
#include "system/util/textcopy.h"

CDSound gDSound;

namespace {
constexpr char DSOUND_CAPTION[] = "DSOUND-ERROR";
constexpr uint16_t WAVE_FORMAT_PCM = 1;
constexpr uint32_t WAVE_FORMAT_MIN_SZ = 16;  // up to the bits per sample

bool IsSlot(int nSlot)
{
	return nSlot >= 0 && nSlot < DSOUND_SLOT_MAX;
}

// Buffer volume in hundredths of a decibel.
int32_t VolumeLevel(int nVolume)
{
	// Each step below the maximum is 1 dB: ten steps down gives -1000.
	return (std::clamp(nVolume, 0, DSOUND_VOLUME_MAX) - DSOUND_VOLUME_MAX) * 100;
}

// The head, the name and the tail; a name too long for the message is cut at
// a character boundary so that the end of the sentence stays.
void ShowNamedMessage(const char* pCaption, const char* pHead, const char* pName, const char* pTail)
{
	// One byte is kept for the NUL. The subtraction is unsigned, so head and tail must together
	// stay below DSOUND_MSG_SZ.
	const size_t nRoom = DSOUND_MSG_SZ - 1 - std::strlen(pHead) - std::strlen(pTail);
	const size_t nKeep = SjisFitLength(pName, std::strlen(pName), nRoom);
	char msg[DSOUND_MSG_SZ];
	std::snprintf(msg, sizeof(msg), "%s%.*s%s", pHead, (int)nKeep, pName, pTail);
	PlatformMessageBox(pCaption, msg);
}

// The subformat of an extensible header: its tag, then the rest of the GUID
// that every tag's subformat shares.
constexpr uint16_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;
constexpr uint32_t EXTENSIBLE_FMT_SZ = 40;
constexpr uint32_t SUBFORMAT_AT = 24;
const uint8_t SUBFORMAT_GUID_TAIL[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
}

CDSound::CDSound() : bDevice_(false), slots_{}, loadName_{}, cWaveFormat_{}, aFmtChunk_{}, nFmtChunkSize_(0),
	nVolume_(DSOUND_VOLUME_MAX)
{
}

CDSound::~CDSound() = default;

bool CDSound::Init(void* pWindow, int nRate, int nChannels, int nBits)
{
	// The output always runs at 44,100 Hz, stereo, 16 bits; no window owns it.
	(void)pWindow;
	(void)nRate;
	(void)nChannels;
	(void)nBits;
	if (!PlatformAudioOpen()) {
		PlatformMessageBox(DSOUND_CAPTION, "ダイレクトサウンドオブジェクトの生成に失敗");
		return false;
	}
	bDevice_ = true;
	// Until this is set IsReady refuses the slot; Release does not clear it.
	for (Slot& slot : slots_) slot.bEnabled = 1;
	return true;
}

void CDSound::Release()
{
	// Voices are stopped and freed before the device closes.
	for (int i = 0; i < DSOUND_SLOT_MAX; ++i) {
		if (PlatformVoiceIsPlaying(i)) PlatformVoiceStop(i);
		PlatformVoiceFree(i);
		slots_[i].bLoaded = slots_[i].bLoop = 0;
	}
	if (bDevice_) PlatformAudioClose();
	bDevice_ = false;
	pLoadBuff_.reset();
}

// The message of a failed load names the file.
bool CDSound::FailLoad(const char* pText, const char* pCaption)
{
	// The result is false so that a load step can return it directly; loadName_ must already hold
	// the name.
	const std::string tail = std::string("：") + pText;
	ShowNamedMessage(pCaption ? pCaption : DSOUND_CAPTION, "", loadName_, tail.c_str());
	return false;
}

// The coding of the data: the format tag, or an extensible header's subformat.
uint16_t CDSound::FormatTag() const
{
	// The subformat counts only if the whole 40-byte header was read and the GUID tail matches;
	// otherwise the tag itself is returned, and 0xFFFE is then not PCM.
	if (cWaveFormat_.wFormatTag != WAVE_FORMAT_EXTENSIBLE || nFmtChunkSize_ < EXTENSIBLE_FMT_SZ ||
		std::memcmp(aFmtChunk_ + SUBFORMAT_AT + 2, SUBFORMAT_GUID_TAIL, sizeof(SUBFORMAT_GUID_TAIL)) != 0)
		return cWaveFormat_.wFormatTag;
	return (uint16_t)(aFmtChunk_[SUBFORMAT_AT] | aFmtChunk_[SUBFORMAT_AT + 1] << 8);
}

// The voice format of PCM that a voice plays as it stands, wherever its header
// puts it; false for another coding or layout.
bool CDSound::ToPcmFormat(PlatformPcmFormat* pFormat) const
{
	// The rate is unsigned in the header, so it is capped before the cast to int could turn it
	// negative.
	const CWaveFormat& wf = cWaveFormat_;
	*pFormat = {wf.nChannels, (int)std::min<uint32_t>(wf.nSamplesPerSec, INT32_MAX), wf.wBitsPerSample};
	// Stereo at 16 bits needs a block of 2 * 16 / 8 = 4 bytes; a header that says otherwise goes
	// to the decoder.
	return FormatTag() == WAVE_FORMAT_PCM && PlatformPcmFormatIsPlayable(*pFormat) &&
		wf.nBlockAlign == wf.nChannels * wf.wBitsPerSample / 8;
}

bool CDSound::LoadWave(int nSlot, const char* pName)
{
	// An occupied slot is refused; it has to be unloaded first.
	if (!IsSlot(nSlot) || slots_[nSlot].bLoaded) return false;
	CopyText(loadName_, sizeof(loadName_), pName);
	CRiffReader cRiff;
	if (!cRiff.Open(pName)) {
		ShowNamedMessage(DSOUND_CAPTION, "ファイル：", pName, "がオープンできません");
		return false;
	}
	PlatformRiffChunk riff{};
	if (!cRiff.DescendRiff(&riff, "WAVE")) return FailLoad("WAVEではありません");
	PlatformRiffChunk fmt{};
	PlatformRiffResult nFound = cRiff.FindChunk(&fmt, riff, "fmt ");
	if (nFound == RIFF_NOT_FOUND) return FailLoad("fmt チャンクが見つからない");
	const uint32_t nWant = std::min<uint32_t>(fmt.nSize, DSOUND_FMT_CHUNK_MAX);
	// Cleared before the read, so a failed one leaves no earlier header behind.
	cWaveFormat_ = {};
	nFmtChunkSize_ = 0;
	if (nFound == RIFF_TRUNCATED || nWant < WAVE_FORMAT_MIN_SZ || cRiff.Read(aFmtChunk_, nWant) != nWant)
		return FailLoad("fmt チャンクが読めません");
	nFmtChunkSize_ = nWant;
	std::memcpy(&cWaveFormat_, aFmtChunk_, std::min<uint32_t>(nWant, DSOUND_WAVEFORMAT_SZ));
	cRiff.Ascend(fmt);
	// A data chunk that runs past the end of the file brings what is there.
	PlatformRiffChunk data{};
	nFound = cRiff.FindChunk(&data, riff, "data");
	if (nFound == RIFF_NOT_FOUND) return FailLoad("dataチャンクが見つかりません");
	// From here a failure leaves no samples, so those of an earlier file cannot be taken for this
	// one's.
	pLoadBuff_.reset();
	std::shared_ptr<std::vector<uint8_t>> pBuff;
	// The size comes from the file, so an allocation that fails is reported like other load
	// errors.
	try {
		pBuff = std::make_shared<std::vector<uint8_t>>(data.nSize);
	} catch (const std::bad_alloc&) {
		return FailLoad("メモリーが確保できませんでした。", "GLOBAL-ERROR");
	}
	if (cRiff.Read(pBuff->data(), data.nSize) != data.nSize) return FailLoad("dataチャンクが読めません");
	pLoadBuff_ = std::move(pBuff);
	cRiff.Close();
	return CreateBuffer(nSlot);
}

// PCM that a voice plays goes in as it stands; other codings as SDL decodes them.
bool CDSound::CreateBuffer(int nSlot)
{
	if (!IsSlot(nSlot) || slots_[nSlot].bLoaded || !bDevice_) return false;
	PlatformPcmFormat format{};
	// This shares the samples without copying; they stay in pLoadBuff_ until a later load replaces
	// them or Release drops them.
	PlatformSamples pPcm = pLoadBuff_;
	if (pLoadBuff_ && !ToPcmFormat(&format)) {
		std::vector<uint8_t> decoded;
		if (!PlatformDecodeWave(aFmtChunk_, nFmtChunkSize_, pLoadBuff_->data(), (uint32_t)pLoadBuff_->size(), &format,
				&decoded)) {
			char text[DSOUND_MSG_SZ];
			std::snprintf(text, sizeof(text), "再生できない形式です（形式0x%04X、%uビット、%uチャンネル）", FormatTag(),
				cWaveFormat_.wBitsPerSample, cWaveFormat_.nChannels);
			return FailLoad(text);
		}
		pPcm = std::make_shared<const std::vector<uint8_t>>(std::move(decoded));
	}
	if (!pLoadBuff_ || !PlatformVoiceLoad(nSlot, format, std::move(pPcm))) return FailLoad("オフバッファが生成されません");
	Slot& slot = slots_[nSlot];
	slot.bLoaded = 1;
	// Looping is off after each load, so SetLoop has to follow the load.
	slot.bLoop = 0;
	// A new voice starts at the volume last given to SetVolumeAll, the maximum by default.
	PlatformVoiceSetVolume(nSlot, VolumeLevel(nVolume_));
	return true;
}

bool CDSound::IsReady(int nSlot) const
{
	return IsSlot(nSlot) && slots_[nSlot].bLoaded && slots_[nSlot].bEnabled;
}

bool CDSound::Unload(int nSlot)
{
	if (!IsReady(nSlot)) return false;
	if (PlatformVoiceIsPlaying(nSlot)) PlatformVoiceStop(nSlot);
	PlatformVoiceFree(nSlot);
	Slot& slot = slots_[nSlot];
	slot.bLoop = slot.bLoaded = 0;
	return true;
}

bool CDSound::Play(int nSlot)
{
	GOS_ASSERT(0 <= nSlot && nSlot < DSOUND_SLOT_MAX);
	if (!IsReady(nSlot)) return false;
	if (PlatformVoiceIsPlaying(nSlot)) PlatformVoiceStop(nSlot);
	PlatformVoiceRewind(nSlot);
	PlatformVoicePlay(nSlot, slots_[nSlot].bLoop);
	return true;
}

bool CDSound::Stop(int nSlot)
{
	if (!IsReady(nSlot) || !PlatformVoiceIsPlaying(nSlot)) return false;
	PlatformVoiceStop(nSlot);
	// Unlike in Pause, the position goes back to the start, so a later Resume begins there.
	PlatformVoiceRewind(nSlot);
	return true;
}

bool CDSound::Pause(int nSlot)
{
	if (!IsReady(nSlot) || !PlatformVoiceIsPlaying(nSlot)) return false;
	PlatformVoiceStop(nSlot);
	return true;
}

bool CDSound::Resume(int nSlot)
{
	// Nothing records that a slot was paused: a ready voice that is silent for whatever reason is
	// started.
	if (!IsReady(nSlot) || PlatformVoiceIsPlaying(nSlot)) return false;
	PlatformVoicePlay(nSlot, slots_[nSlot].bLoop);
	return true;
}

bool CDSound::IsPlaying(int nSlot)
{
	return IsSlot(nSlot) && slots_[nSlot].bLoaded && PlatformVoiceIsPlaying(nSlot);
}

bool CDSound::SetLoop(int nSlot, int nFlags)
{
	if (!IsSlot(nSlot)) return false;
	// The flag is handed to the voice at the next Play or Resume; this call does not touch one
	// already playing.
	if (nFlags == DSOUND_LOOP_OFF) slots_[nSlot].bLoop = 0;
	if (nFlags == DSOUND_LOOP_ON) slots_[nSlot].bLoop = 1;
	return nFlags == DSOUND_LOOP_OFF || nFlags == DSOUND_LOOP_ON;
}

bool CDSound::SetVolume(int nSlot, int nVolume)
{
	if (!IsSlot(nSlot) || !slots_[nSlot].bLoaded) return false;
	PlatformVoiceSetVolume(nSlot, VolumeLevel(nVolume));
	return true;
}

int CDSound::GetVolume(int nSlot)
{
	if (!IsSlot(nSlot) || !slots_[nSlot].bLoaded) return -1;
	// Undoes VolumeLevel: -1000 / 100 gives ten steps below the maximum. The -1 for an empty slot
	// lies outside the range, which starts at 0.
	return PlatformVoiceGetVolume(nSlot) / 100 + DSOUND_VOLUME_MAX;
}

void CDSound::SetVolumeAll(int nVolume)
{
	nVolume_ = std::clamp(nVolume, 0, DSOUND_VOLUME_MAX);
	// The stored value also serves later loads; SetVolume passes over slots without a sound.
	for (int i = 0; i < DSOUND_SLOT_MAX; ++i) SetVolume(i, nVolume_);
}

void CDSound::PlayAll()
{
	for (int i = 0; i < DSOUND_SLOT_MAX; ++i) Play(i);
}

void CDSound::StopAll()
{
	for (int i = 0; i < DSOUND_SLOT_MAX; ++i) Stop(i);
}

void CDSound::PauseAll()
{
	for (int i = 0; i < DSOUND_SLOT_MAX; ++i) Pause(i);
}

void CDSound::ResumeAll()
{
	// This also starts loaded sounds that were stopped or never played, not only those PauseAll
	// halted.
	for (int i = 0; i < DSOUND_SLOT_MAX; ++i) Resume(i);
}
