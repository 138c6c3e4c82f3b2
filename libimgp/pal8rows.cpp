#include "libimgp/pal8rows.h"

#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "libimgp/clip.h"
#include "libimgp/image.h"
#include "libimgp/rulestep.h"

namespace {

uint32_t* DstRow(CImage32* pDst, const CClip& c, int32_t i)
{
	return (uint32_t*)pDst->GetLine((uint32_t)(c.nOutDstY + i)) + c.nOutDstX;
}

const uint8_t* SrcRow(const CImage8* pSrc, const CClip& c, int32_t i)
{
	return pSrc->GetLine((uint32_t)(c.nOutSrcY + i)) + c.nOutSrcX;
}

// A pixel at a time through the operators' own rules.
template <Pal8Rule RULE>
void BlendPal8Plain(CImage32* pDst, const CClip& c, const CImage8* pSrc, const uint32_t* pPalette)
{
	const int32_t nW = c.nOutW;  // a local the pixel writes cannot change
	for (int32_t i = 0; i < c.nOutH; ++i) {
		uint32_t* pD = DstRow(pDst, c, i);
		const uint8_t* pS = SrcRow(pSrc, c, i);
		for (int32_t j = 0; j < nW; ++j) RuleStepPlain<RULE>(&pD[j], &pPalette[pS[j]]);
	}
}

void RecolourPal8Plain(CImage32* pDst, const CClip& c, const CImage8* pSrc, uint8_t nIndex, uint32_t colour)
{
	for (int32_t i = 0; i < c.nOutH; ++i) {
		uint32_t* pD = DstRow(pDst, c, i);
		const uint8_t* pS = SrcRow(pSrc, c, i);
		for (int32_t j = 0; j < c.nOutW; ++j)
			if (pS[j] == nIndex) pD[j] = colour;
	}
}

#if defined(__x86_64__)
// Eight pixels a step: the indices widened, their colours gathered from the
// palette, the rule applied to all eight. A row's last pixels are a step of
// their own, the lanes past the row masked off.
template <Pal8Rule RULE>
__attribute__((target("avx2"))) inline void Pal8StepAvx2(uint32_t* pD, __m256i index, __m256i mask,
	const uint32_t* pPalette)
{
	RuleStepAvx2<RULE>(pD,
		_mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(pPalette), index, mask, 4),
		mask);
}

template <Pal8Rule RULE>
__attribute__((target("avx2"))) void BlendPal8Avx2(CImage32* pDst, const CClip& c, const CImage8* pSrc,
	const uint32_t* pPalette)
{
	const int32_t nW = c.nOutW;
	const __m256i all = _mm256_set1_epi32(-1);
	const __m256i tail = _mm256_cmpgt_epi32(_mm256_set1_epi32(nW % 8), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
	for (int32_t i = 0; i < c.nOutH; ++i) {
		uint32_t* pD = DstRow(pDst, c, i);
		const uint8_t* pS = SrcRow(pSrc, c, i);
		int32_t j = 0;
		for (; j + 8 <= nW; j += 8)
			Pal8StepAvx2<RULE>(pD + j, _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pS + j))),
				all, pPalette);
		if (j == nW) continue;
		uint8_t last[8] = {};
		for (int32_t k = j; k < nW; ++k) last[k - j] = pS[k];
		Pal8StepAvx2<RULE>(pD + j, _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(last))), tail,
			pPalette);
	}
}

#define PAL8_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi")))

// The palette as four planes of bytes: planes[k][q] holds byte k of colours
// 64 q to 64 q + 63, so that two-table byte permutes look up 64 indices of
// one byte a step.
struct Pal8Planes {
	__m512i planes[4][4];
};

struct Pal8Orders {
	// Byte 4 j + k of the 128 bytes of two registers, for j of 0 .. 31, in
	// byte j and again in byte j + 32 (the permute reads seven bits).
	alignas(64) uint8_t plane[64];
	// The indices of four rows' sixteen pixels, so reordered that the
	// unpacks that join the planes put each row's colours in a register
	// of their own: byte 16 L + 4 r + i takes index 16 r + 4 L + i.
	alignas(64) uint8_t pixel[64];
};

constexpr Pal8Orders MakeOrders()
{
	Pal8Orders o{};
	for (int j = 0; j < 64; ++j) o.plane[j] = (uint8_t)(4 * j % 128);
	for (int l = 0; l < 4; ++l)
		for (int r = 0; r < 4; ++r)
			for (int i = 0; i < 4; ++i) o.pixel[16 * l + 4 * r + i] = (uint8_t)(16 * r + 4 * l + i);
	return o;
}

constexpr Pal8Orders ORDERS = MakeOrders();

PAL8_AVX512 inline Pal8Planes LoadPlanes(const uint32_t* pPalette)
{
	Pal8Planes pal;
	const __m512i plane0 = _mm512_load_si512(ORDERS.plane);
	for (int q = 0; q < 4; ++q) {
		const uint32_t* p = pPalette + 64 * q;
		const __m512i c0 = _mm512_loadu_si512(p), c1 = _mm512_loadu_si512(p + 16);
		const __m512i c2 = _mm512_loadu_si512(p + 32), c3 = _mm512_loadu_si512(p + 48);
		for (int k = 0; k < 4; ++k) {
			const __m512i order = _mm512_add_epi8(plane0, _mm512_set1_epi8((char)k));
			pal.planes[k][q] = _mm512_mask_blend_epi8(0xFFFFFFFF00000000ull, _mm512_permutex2var_epi8(c0, order, c1),
				_mm512_permutex2var_epi8(c2, order, c3));
		}
	}
	return pal;
}

// The planes of the last palette seen on this thread, and its colours:
// blits one after another mostly draw with one palette.
struct Pal8Cache {
	alignas(64) uint32_t colours[256];
	Pal8Planes pal;
	bool bFilled;
};

PAL8_AVX512 inline const Pal8Planes& PlanesOf(const uint32_t* pPalette)
{
	thread_local Pal8Cache cache{};
	__mmask16 differ = cache.bFilled ? 0 : 1;
	for (int i = 0; i < 256; i += 16)
		differ |= _mm512_cmpneq_epi32_mask(_mm512_loadu_si512(pPalette + i), _mm512_load_si512(cache.colours + i));
	if (differ != 0) {
		for (int i = 0; i < 256; i += 16) _mm512_store_si512(cache.colours + i, _mm512_loadu_si512(pPalette + i));
		cache.pal = LoadPlanes(pPalette);
		cache.bFilled = true;
	}
	return cache.pal;
}

// Byte k of the colours of 64 indices: the low seven bits pick from the
// first half of the plane and from the second, the top bit between them.
PAL8_AVX512 inline __m512i LookUpPlane(const __m512i (&plane)[4], __m512i index, __mmask64 top)
{
	return _mm512_mask_blend_epi8(top, _mm512_permutex2var_epi8(plane[0], index, plane[1]),
		_mm512_permutex2var_epi8(plane[2], index, plane[3]));
}

// The colours of four rows of sixteen indices (index holds row r's in its
// 128-bit part r), row r's in colours[r]: the four planes' bytes looked up,
// then joined by unpacks of bytes and of words.
PAL8_AVX512 inline void LookUp64(const Pal8Planes& pal, __m512i index, __m512i (&colours)[4])
{
	// (The mask-zero form: the plain one reads an undefined register.)
	const __m512i ordered = _mm512_maskz_permutexvar_epi8(~0ull, _mm512_load_si512(ORDERS.pixel), index);
	const __mmask64 top = _mm512_movepi8_mask(ordered);
	const __m512i b0 = LookUpPlane(pal.planes[0], ordered, top), b1 = LookUpPlane(pal.planes[1], ordered, top);
	const __m512i b2 = LookUpPlane(pal.planes[2], ordered, top), b3 = LookUpPlane(pal.planes[3], ordered, top);
	const __m512i lo01 = _mm512_unpacklo_epi8(b0, b1), hi01 = _mm512_unpackhi_epi8(b0, b1);
	const __m512i lo23 = _mm512_unpacklo_epi8(b2, b3), hi23 = _mm512_unpackhi_epi8(b2, b3);
	colours[0] = _mm512_unpacklo_epi16(lo01, lo23);
	colours[1] = _mm512_unpackhi_epi16(lo01, lo23);
	colours[2] = _mm512_unpacklo_epi16(hi01, hi23);
	colours[3] = _mm512_unpackhi_epi16(hi01, hi23);
}

// Four rows of up to sixteen pixels, the lanes of mask, from rows of
// indices a pitch apart; with ROWS under 4 only the first ROWS rows.
template <Pal8Rule RULE, int ROWS>
PAL8_AVX512 inline void Pal8GroupAvx512(uint32_t* pD, ptrdiff_t nDstPitch, const uint8_t* pS, ptrdiff_t nSrcPitch,
	__mmask16 lanes, const Pal8Planes& pal)
{
	__m512i index = _mm512_zextsi128_si512(_mm_maskz_loadu_epi8(lanes, pS));
	if (ROWS > 1) index = _mm512_inserti32x4(index, _mm_maskz_loadu_epi8(lanes, pS + nSrcPitch), 1);
	if (ROWS > 2) index = _mm512_inserti32x4(index, _mm_maskz_loadu_epi8(lanes, pS + 2 * nSrcPitch), 2);
	if (ROWS > 3) index = _mm512_inserti32x4(index, _mm_maskz_loadu_epi8(lanes, pS + 3 * nSrcPitch), 3);
	__m512i colours[4];
	LookUp64(pal, index, colours);
	RuleStepAvx512<RULE>(pD, colours[0], lanes);
	if (ROWS > 1) RuleStepAvx512<RULE>(pD + nDstPitch, colours[1], lanes);
	if (ROWS > 2) RuleStepAvx512<RULE>(pD + 2 * nDstPitch, colours[2], lanes);
	if (ROWS > 3) RuleStepAvx512<RULE>(pD + 3 * nDstPitch, colours[3], lanes);
}

// Four rows at a time, sixteen pixels of each a step; a row's last pixels
// are masked off, and the last rows are a group of their own.
template <Pal8Rule RULE>
PAL8_AVX512 void BlendPal8Avx512(CImage32* pDst, const CClip& c, const CImage8* pSrc, const uint32_t* pPalette)
{
	const Pal8Planes& pal = PlanesOf(pPalette);
	const int32_t nW = c.nOutW, nH = c.nOutH;
	const ptrdiff_t nDstPitch = pDst->GetPitch() / 4, nSrcPitch = pSrc->GetPitch();
	const auto fRows = [&](auto fGroup, int32_t i) {
		uint32_t* pD = DstRow(pDst, c, i);
		const uint8_t* pS = SrcRow(pSrc, c, i);
		int32_t j = 0;
		for (; j + 16 <= nW; j += 16) fGroup(pD + j, nDstPitch, pS + j, nSrcPitch, (__mmask16)0xFFFF, pal);
		if (j < nW) fGroup(pD + j, nDstPitch, pS + j, nSrcPitch, (__mmask16)FirstLanes<16>(nW - j), pal);
	};
	int32_t i = 0;
	for (; i + 4 <= nH; i += 4) fRows(Pal8GroupAvx512<RULE, 4>, i);
	if (nH - i == 3) fRows(Pal8GroupAvx512<RULE, 3>, i);
	if (nH - i == 2) fRows(Pal8GroupAvx512<RULE, 2>, i);
	if (nH - i == 1) fRows(Pal8GroupAvx512<RULE, 1>, i);
}

// Sixteen indices a step compared, the colour stored where they match.
PAL8_AVX512 void RecolourPal8Avx512(CImage32* pDst, const CClip& c, const CImage8* pSrc, uint8_t nIndex,
	uint32_t colour)
{
	const __m128i index = _mm_set1_epi8((char)nIndex);
	const __m512i paint = _mm512_set1_epi32((int)colour);
	const int32_t nW = c.nOutW;
	for (int32_t i = 0; i < c.nOutH; ++i) {
		uint32_t* pD = DstRow(pDst, c, i);
		const uint8_t* pS = SrcRow(pSrc, c, i);
		for (int32_t j = 0; j < nW; j += 16) {
			const __mmask16 lanes = (__mmask16)FirstLanes<16>((uint32_t)(nW - j));
			_mm512_mask_storeu_epi32(pD + j, _mm_mask_cmpeq_epi8_mask(lanes, _mm_maskz_loadu_epi8(lanes, pS + j), index),
				paint);
		}
	}
}

#endif

}  // namespace

void BlendPal8Rows(SimdLevel nLevel, Pal8Rule nRule, CImage32* pDst, const CClip& c, const CImage8* pSrc,
	const uint32_t* pPalette)
{
	const auto fRun = [&](auto fCopy, auto fKey, auto fHalf, auto fAdd) {
		if (nRule == PAL8_COPY) fCopy(pDst, c, pSrc, pPalette);
		else if (nRule == PAL8_KEY) fKey(pDst, c, pSrc, pPalette);
		else if (nRule == PAL8_HALF) fHalf(pDst, c, pSrc, pPalette);
		else fAdd(pDst, c, pSrc, pPalette);
	};
#if defined(__x86_64__)
	if (nLevel == SIMD_AVX512) {
		fRun(BlendPal8Avx512<PAL8_COPY>, BlendPal8Avx512<PAL8_KEY>, BlendPal8Avx512<PAL8_HALF>,
			BlendPal8Avx512<PAL8_ADD>);
		return;
	}
	if (nLevel == SIMD_AVX2) {
		fRun(BlendPal8Avx2<PAL8_COPY>, BlendPal8Avx2<PAL8_KEY>, BlendPal8Avx2<PAL8_HALF>, BlendPal8Avx2<PAL8_ADD>);
		return;
	}
#endif
	fRun(BlendPal8Plain<PAL8_COPY>, BlendPal8Plain<PAL8_KEY>, BlendPal8Plain<PAL8_HALF>, BlendPal8Plain<PAL8_ADD>);
}

void RecolourPal8Rows(SimdLevel nLevel, CImage32* pDst, const CClip& c, const CImage8* pSrc, uint8_t nIndex,
	uint32_t colour)
{
#if defined(__x86_64__)
	if (nLevel == SIMD_AVX512) return RecolourPal8Avx512(pDst, c, pSrc, nIndex, colour);
#endif
	RecolourPal8Plain(pDst, c, pSrc, nIndex, colour);
}
