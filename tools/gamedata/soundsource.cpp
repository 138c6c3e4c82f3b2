/*
 * Turns a text description of a sound into the bytes of a mono 16-bit WAVE file. SynthesiseSound
 * reads the statements in order; ParseVoice turns a voice statement into a Voice, and Render adds
 * it at once to one shared buffer of doubles. The loop and peak statements are only remembered
 * while reading and take effect once all voices are mixed, the cross-fade first, then the scaling.
 * WaveFile packs the rounded samples last.
 */
#include "tools/gamedata/soundsource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

#include "platform/littleendian.h"
#include "tools/gamedata/sourcetext.h"

namespace {

constexpr double LENGTH_MAX = 10.0;  // seconds
constexpr double FREQ_MIN = 20.0, FREQ_MAX = 20000.0;
constexpr double PEAK_MIN = -60.0;  // dB of full scale

enum class Wave { SQUARE, TRIANGLE, SAW, SINE, NOISE };

struct Voice {
	Wave wave = Wave::SQUARE;
	double fFrom = 440, fTo = 440;     // Hz, slid exponentially over the length
	double fStart = 0, fLength = 0.1;  // seconds
	double fVolume = 0.5;
	double fAttack = 0.002, fDecay = 0, fRelease = 0.01;
	double fDuty = 0.5;
	double fCutFrom = 0, fCutTo = 0;   // low-pass of the noise, Hz; 0 none
	double fVibratoRate = 0, fVibratoDepth = 0;  // Hz, and a fraction of the pitch
};

// A value, or a range "FROM..TO" over the voice's length.
void Range(CStatement& st, const char* pWhat, double fMin, double fMax, double* pFrom, double* pTo)
{
	const std::string word = st.Word(pWhat);
	// The dots are looked for first, as "440..880" is not one number. A single number fills both
	// ends, which makes the later slide a constant.
	const size_t dots = word.find("..");
	const bool bOk = dots == std::string::npos
		? ParseNumber(word, pFrom) && ParseNumber(word, pTo)
		: ParseNumber(word.substr(0, dots), pFrom) && ParseNumber(word.substr(dots + 2), pTo);
	if (!bOk) st.Fail(std::string("expected ") + pWhat + " as a number or FROM..TO, found \"" + word + "\"");
	if (*pFrom < fMin || *pFrom > fMax || *pTo < fMin || *pTo > fMax) {
		std::ostringstream why;
		why << pWhat << " must be " << fMin << " to " << fMax;
		st.Fail(why.str());
	}
}

Voice ParseVoice(CStatement& st)
{
	Voice v;
	const std::string wave = st.Word("the wave");
	if (wave == "square") v.wave = Wave::SQUARE;
	else if (wave == "triangle") v.wave = Wave::TRIANGLE;
	else if (wave == "saw") v.wave = Wave::SAW;
	else if (wave == "sine") v.wave = Wave::SINE;
	else if (wave == "noise") v.wave = Wave::NOISE;
	else st.Fail("unknown wave \"" + wave + "\"");
	while (!st.AtEnd()) {
		const std::string key = st.Word("an option");
		if (key == "freq") {
			Range(st, "the frequency", FREQ_MIN, FREQ_MAX, &v.fFrom, &v.fTo);
		} else if (key == "filter") {
			Range(st, "the cut-off", FREQ_MIN, FREQ_MAX, &v.fCutFrom, &v.fCutTo);
		} else if (key == "vibrato") {
			v.fVibratoRate = st.Number("the vibrato's rate", 0, 100);
			v.fVibratoDepth = st.Number("the vibrato's depth", 0, 1);
		} else if (key == "start") v.fStart = st.Number("the start", 0, LENGTH_MAX);
		else if (key == "length") v.fLength = st.Number("the length", 0.001, LENGTH_MAX);
		else if (key == "volume") v.fVolume = st.Number("the volume", 0, 1);
		else if (key == "attack") v.fAttack = st.Number("the attack", 0, LENGTH_MAX);
		else if (key == "decay") v.fDecay = st.Number("the decay", 0, LENGTH_MAX);
		else if (key == "release") v.fRelease = st.Number("the release", 0, LENGTH_MAX);
		else if (key == "duty") v.fDuty = st.Number("the duty", 0.05, 0.95);
		else st.Fail("unknown option \"" + key + "\"");
	}
	// Checked after the loop because options come in any order. The defaults count too: a length
	// of 0.01 alone fails, as 0.002 + 0.01 is more.
	if (v.fAttack + v.fRelease > v.fLength) st.Fail("the attack and release are longer than the voice");
	return v;
}

// fPhase is the place in the cycle, from 0 up to but not including 1; a triangle at 0.25 gives 0.
// Noise ignores it and advances *pNoise instead, so the pitch does not change noise.
double Oscillator(Wave wave, double fPhase, double fDuty, uint32_t* pNoise)
{
	switch (wave) {
	case Wave::SQUARE: return fPhase < fDuty ? 1.0 : -1.0;
	case Wave::TRIANGLE: return fPhase < 0.5 ? 4 * fPhase - 1 : 3 - 4 * fPhase;
	case Wave::SAW: return 2 * fPhase - 1;
	case Wave::SINE: return std::sin(2 * M_PI * fPhase);
	case Wave::NOISE:
		*pNoise = *pNoise * 1664525u + 1013904223u;
		// The upper 24 bits, 0 to 2^24 - 1, are mapped to -1 up to just below 1.
		return (double)(*pNoise >> 8) / (double)(1u << 23) - 1.0;
	}
	return 0;
}

// Adds the voice into the samples; the noise of voice n always starts alike.
void Render(const Voice& v, int nRate, uint32_t nSeed, std::vector<double>* pOut)
{
	const size_t nFirst = (size_t)std::lround(v.fStart * nRate);
	const size_t nCount = (size_t)std::lround(v.fLength * nRate);
	if (pOut->size() < nFirst + nCount) pOut->resize(nFirst + nCount, 0.0);
	uint32_t nNoise = nSeed;
	double fPhase = 0, fLow = 0;
	for (size_t i = 0; i < nCount; ++i) {
		const double t = (double)i / nRate, u = (double)i / (double)nCount;
		// Equal times give equal pitch ratios: 440..880 passes about 622 Hz halfway. FREQ_MIN
		// keeps the divisor above zero.
		double fFreq = v.fFrom * std::pow(v.fTo / v.fFrom, u);
		if (v.fVibratoRate > 0) fFreq *= 1 + v.fVibratoDepth * std::sin(2 * M_PI * v.fVibratoRate * t);
		double s = Oscillator(v.wave, fPhase, v.fDuty, &nNoise);
		if (v.fCutFrom > 0) {
			const double fCut = v.fCutFrom * std::pow(v.fCutTo / v.fCutFrom, u);
			// A one-pole low-pass, run on whichever wave is chosen: fLow moves part of the way to
			// each new sample. A cut-off of 1000 Hz at a rate of 8000 moves it by about 0.54 of
			// the gap.
			fLow += (1 - std::exp(-2 * M_PI * fCut / nRate)) * (s - fLow);
			s = fLow;
		}
		// The phase is summed step by step rather than computed from t, so a changing pitch bends
		// the wave without a jump. A step can pass several cycles at a low rate, hence floor and
		// not a single subtraction.
		fPhase += fFreq / nRate;
		fPhase -= std::floor(fPhase);
		double fLevel = v.fVolume;
		if (v.fAttack > 0 && t < v.fAttack) fLevel *= t / v.fAttack;
		// fDecay is a time constant: after that many seconds the level is down to about 0.37.
		if (v.fDecay > 0) fLevel *= std::exp(-t / v.fDecay);
		const double fLeft = v.fLength - t;
		if (v.fRelease > 0 && fLeft < v.fRelease) fLevel *= fLeft / v.fRelease;
		(*pOut)[nFirst + i] += s * fLevel;
	}
}

std::string WaveFile(const std::vector<int16_t>& samples, int nRate)
{
	const uint32_t nData = (uint32_t)samples.size() * 2;
	std::string file(44 + nData, '\0');
	uint8_t* p = reinterpret_cast<uint8_t*>(file.data());
	std::copy_n("RIFF", 4, file.begin());
	// The size leaves out the first 8 bytes of the file: 100 samples give 200 data bytes, a file
	// of 244 and 236 here.
	WriteLe32(p + 4, 36 + nData);
	std::copy_n("WAVEfmt ", 8, file.begin() + 8);
	WriteLe32(p + 16, 16);
	WriteLe16(p + 20, 1);  // PCM
	WriteLe16(p + 22, 1);  // mono
	WriteLe32(p + 24, (uint32_t)nRate);
	WriteLe32(p + 28, (uint32_t)nRate * 2);
	WriteLe16(p + 32, 2);
	WriteLe16(p + 34, 16);
	std::copy_n("data", 4, file.begin() + 36);
	WriteLe32(p + 40, nData);
	for (size_t i = 0; i < samples.size(); ++i) WriteLe16(p + 44 + 2 * i, (uint16_t)samples[i]);
	return file;
}

}  // namespace

std::string SynthesiseSound(CSourceText source)
{
	CStatement st;
	// With no statement at all st is still empty, so Keyword must not be reached, and the error is
	// raised by source, which knows the file name.
	if (!source.NextStatement(&st) || st.Keyword() != "sound")
		source.Fail(st.GetLine(), "a sound begins with \"sound\" and its rate");
	const int nRate = (int)st.Integer("the rate", 8000, 48000);
	const int nSoundLine = st.GetLine();
	st.End();
	std::vector<double> mix;
	double fLoop = 0;
	uint32_t nSeed = 1;
	int nLoopLine = 0;
	int nPeakLine = 0;
	double fPeakDb = 0;
	while (source.NextStatement(&st)) {
		if (st.Keyword() == "voice") {
			// The seed counts voice statements, so a voice put before others changes their noise,
			// while one added at the end does not.
			Render(ParseVoice(st), nRate, nSeed++, &mix);
		} else if (st.Keyword() == "loop") {
			fLoop = st.Number("the cross-fade", 0.001, LENGTH_MAX);
			nLoopLine = st.GetLine();
			st.End();
		} else if (st.Keyword() == "peak") {
			if (nPeakLine) st.Fail("a sound has one peak");
			fPeakDb = st.Number("the peak", PEAK_MIN, 0);
			nPeakLine = st.GetLine();
			st.End();
		} else {
			st.Fail("unknown statement \"" + st.Keyword() + "\"");
		}
	}
	if (mix.empty()) source.Fail(st.GetLine(), "a sound needs a voice");
	// The end fades into the start, so the sound repeats without a seam.
	const size_t nFade = (size_t)std::lround(fLoop * nRate);
	// Up to half, the tail that is read and the head that is written below cannot overlap.
	if (nFade * 2 > mix.size()) source.Fail(nLoopLine, "the cross-fade is longer than half the sound");
	if (nFade) {
		const size_t nKeep = mix.size() - nFade;
		for (size_t i = 0; i < nFade; ++i) {
			const double w = (double)i / (double)nFade;
			// With 10000 samples and a fade of 4000, nKeep is 6000: sample 0 becomes old sample
			// 6000, the natural successor of 5999, which is now the last. The old start then takes
			// over gradually.
			mix[i] = mix[i] * w + mix[nKeep + i] * (1 - w);
		}
		mix.resize(nKeep);
	}
	double fPeak = 0;
	for (double s : mix) fPeak = std::max(fPeak, std::fabs(s));
	if (nPeakLine) {
		if (fPeak == 0) source.Fail(nPeakLine, "a silent sound has no peak to set");
		// Decibels to amplitude: -20 dB is 0.1, so a mix that peaks at 2 is scaled by 0.05.
		const double fScale = std::pow(10.0, fPeakDb / 20) / fPeak;
		for (double& s : mix) s *= fScale;
		fPeak *= fScale;
	}
	std::vector<int16_t> samples;
	for (double s : mix) samples.push_back((int16_t)std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
	if (fPeak > 1.0) {
		std::ostringstream why;
		why << "the voices add up to " << fPeak << " and clip; lower their volumes";
		source.Fail(nSoundLine, why.str());
	}
	return WaveFile(samples, nRate);
}
