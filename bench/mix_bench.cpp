#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/audio.h"

namespace {

// One buffer of the sound device's mixed from n voices, each a looping 16-bit
// mono sound at 22,050 Hz: the work around the synthesizer that the sound
// thread does each time it wakes.
void BM_AudioMix(benchmark::State& state)
{
	const int nVoices = (int)state.range(0);
	auto pSound = std::make_shared<std::vector<uint8_t>>(22050 * sizeof(int16_t));
	for (size_t i = 0; i < 22050; ++i) {
		const auto v = (int16_t)((i * 2654435761u >> 16) & 0x3FFF);
		std::memcpy(pSound->data() + i * sizeof(v), &v, sizeof(v));
	}
	const PlatformPcmFormat format{1, 22050, 16};
	for (int n = 0; n < nVoices; ++n) {
		PlatformVoiceLoad(n, format, pSound);
		PlatformVoicePlay(n, true);
	}
	std::vector<int16_t> out(AUDIO_DEVICE_FRAMES * 2);
	for (auto _ : state) {
		PlatformAudioMix(out.data(), AUDIO_DEVICE_FRAMES);
		benchmark::ClobberMemory();
	}
	for (int n = 0; n < nVoices; ++n) PlatformVoiceFree(n);
}
BENCHMARK(BM_AudioMix)->Arg(0)->Arg(4);

}  // namespace
