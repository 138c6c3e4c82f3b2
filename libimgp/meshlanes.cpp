/*
 * Projects mesh vertices and picks the faces to draw, sixteen at a time, through arrays that hold
 * one field each. MeshLanesIn carves those arrays out of one block, ProjectMeshLanesAvx512 fills
 * them from the vertices, and FaceLanesAvx512 then reads the camera-space x and y back by index.
 * The two steps are tied by a NaN: a vertex that fails projection gets one as its camera x, which
 * makes the facing test fail for any face that uses it.
 */
#include "libimgp/meshlanes.h"

#include <climits>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "libimgp/simdlevel.h"
#include "libimgp/xfu/mesh.h"

// Breaks the build when a field is added without raising the count; MeshLanesIn must then hand out
// an array for it too.
static_assert(sizeof(MeshLanes) == MESH_LANE_FIELDS * sizeof(void*), "an array a field");

// The block is nMax 4-byte elements for each of the nine arrays, and must outlive the result,
// which only points into it. ProjectMeshLanesAvx512 stores whole groups of sixteen, so nMax must
// be at least the vertex count rounded up to a multiple of 16: 20 vertices write 32 slots, and a
// smaller nMax would let one array run into the next.
MeshLanes MeshLanesIn(void* pBlock, int32_t nMax)
{
	int32_t* p = static_cast<int32_t*>(pBlock);
	const auto fNext = [&] {
		int32_t* pArray = p;
		p += nMax;
		return pArray;
	};
	MeshLanes lanes;
	lanes.pCamX = reinterpret_cast<float*>(fNext());
	lanes.pCamY = reinterpret_cast<float*>(fNext());
	lanes.pWalkable = fNext();
	lanes.pX = fNext();
	lanes.pY = fNext();
	lanes.pU = fNext();
	lanes.pV = fNext();
	lanes.pZ = fNext();
	lanes.pColour = reinterpret_cast<uint32_t*>(fNext());
	return lanes;
}

#if defined(__x86_64__)
// Lets these functions use AVX-512 whatever the rest of the build targets, so a caller must first
// know that the processor has it. The lambdas carry the attribute themselves, as they don't take
// it from the function around them.
#define AVX512_LANES __attribute__((target("avx512f,avx512bw,avx512dq,avx512vl")))

namespace {

// The four sums of m (x, y, z, 1), each ((c0 x + c1 y) + c2 z) + c3 as
// TransformPoint forms it, divided by the fourth.
struct PointLanes {
	__m512 x, y, z;
};

AVX512_LANES inline __m512 Row(const Mat44Columns& m, int j, __m512 x, __m512 y, __m512 z)
{
	// Floating-point sums depend on their grouping, so regrouping these could change the last bits
	// against TransformPoint.
	const __m512 s = _mm512_add_ps(_mm512_mul_ps(_mm512_set1_ps(m.c[0][j]), x), _mm512_mul_ps(_mm512_set1_ps(m.c[1][j]), y));
	return _mm512_add_ps(_mm512_add_ps(s, _mm512_mul_ps(_mm512_set1_ps(m.c[2][j]), z)), _mm512_set1_ps(m.c[3][j]));
}

// A w of 0 gives infinities or NaN. After the screen transform these fail the depth test in
// ProjectMeshLanesAvx512.
AVX512_LANES inline PointLanes Transform(const Mat44Columns& m, __m512 x, __m512 y, __m512 z)
{
	const __m512 w = Row(m, 3, x, y, z);
	return PointLanes{_mm512_div_ps(Row(m, 0, x, y, z), w), _mm512_div_ps(Row(m, 1, x, y, z), w),
		_mm512_div_ps(Row(m, 2, x, y, z), w)};
}

// The lanes strictly between lo - 1 and hi + 1, as Truncate takes them.
AVX512_LANES inline __mmask16 Within(__mmask16 m, __m512 f, int32_t lo, int32_t hi)
{
	// Truncation goes toward zero, so for limits -2 and 5 both -2.9 and 5.9 are in, while -3.0 and
	// 6.0 are out. The comparisons are ordered, so NaN is out as well.
	return _mm512_mask_cmp_ps_mask(_mm512_mask_cmp_ps_mask(m, f, _mm512_set1_ps((float)lo - 1.0f), _CMP_GT_OQ), f,
		_mm512_set1_ps((float)hi + 1.0f), _CMP_LT_OQ);
}

// (The unmasked forms of these conversions and shifts leave g++ 12 warning
// of an undefined source.)
constexpr __mmask16 ALL = 0xFFFF;

AVX512_LANES inline __m512i Int16Of(__m512i n)
{
	// Drops the high half and extends the sign of the low one: 40000 becomes -25536 and 65536
	// becomes 0.
	return _mm512_maskz_srai_epi32(ALL, _mm512_maskz_slli_epi32(ALL, n, 16), 16);
}

AVX512_LANES inline __m512i Truncated(__m512 f)
{
	// A lane that is NaN or out of range comes out as INT32_MIN rather than trapping; the caller's
	// mask marks such vertices as unusable.
	return _mm512_maskz_cvttps_epi32(ALL, f);
}

// Depths 0 to 1 x 65535 in double, which is exact, truncated to 0..65535.
AVX512_LANES inline __m512i DepthOf(__m512 z)
{
	// A float's 24 significant bits times a 16-bit number fit a double's 53, so no product is
	// rounded up to the next depth: 0.5 gives 32767.5, then 32767.
	const __m512d fScale = _mm512_set1_pd(65535.0);
	const auto fHalf = [&](int nHalf) AVX512_LANES {
		const __m256 f = _mm256_castpd_ps(_mm512_maskz_extractf64x4_pd((__mmask8)0xFF, _mm512_castps_pd(z), nHalf));
		return _mm512_mul_pd(_mm512_maskz_cvtps_pd((__mmask8)0xFF, f), fScale);
	};
	const __m512d fLow = fHalf(0), fHigh = fHalf(1);
	const __m512i nLow = _mm512_maskz_cvttpd_epi64((__mmask8)0xFF, fLow);
	const __m512i nHigh = _mm512_maskz_cvttpd_epi64((__mmask8)0xFF, fHigh);
	// The low halves of the 64-bit lanes, in order.
	return _mm512_permutex2var_epi32(nLow, _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30), nHigh);
}

}  // namespace

AVX512_LANES void ProjectMeshLanesAvx512(const Vertex* pVertices, int32_t n, const MeshView& view, MeshLanes* pOut)
{
	const float* pFloats = reinterpret_cast<const float*>(pVertices);
	// The gathers step through the vertices as plain floats, so Vertex must keep its position at
	// floats 0 to 2, its colour at 6 and its texture coordinates at 7 and 8.
	constexpr int32_t STRIDE = sizeof(Vertex) / sizeof(float);
	const __m512i nLane = _mm512_mullo_epi32(_mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
		_mm512_set1_epi32(STRIDE));
	const __m512 fCenterX = _mm512_set1_ps((float)view.nCenterX), fCenterY = _mm512_set1_ps((float)view.nCenterY);
	const __m512 zero = _mm512_setzero_ps(), one = _mm512_set1_ps(1.0f);
	const __m512i nBiasLimit = _mm512_set1_epi32(view.nDepthBias);
	for (int32_t i = 0; i < n; i += 16) {
		const __mmask16 m = (__mmask16)FirstLanes<16>((uint32_t)(n - i));
		const __m512i at = _mm512_add_epi32(nLane, _mm512_set1_epi32(i * STRIDE));
		// Masked to the vertices that exist, so nothing past the array is read; the spare lanes of
		// the last group work on zeros.
		const auto fField = [&](int k) AVX512_LANES { return _mm512_mask_i32gather_ps(zero, m, at, pFloats + k, 4); };
		const PointLanes cam = Transform(view.toCamera, fField(0), fField(1), fField(2));
		const PointLanes p = Transform(view.toScreen, cam.x, cam.y, cam.z);
		// Maps -1 .. 1 to 0 .. twice the centre, with y turned over as rows run downward: about a
		// centre of (80, 60), the point (0.5, 0.5) lands on (120, 30).
		const __m512 fX = _mm512_add_ps(fCenterX, _mm512_mul_ps(fCenterX, p.x));
		const __m512 fY = _mm512_sub_ps(fCenterY, _mm512_mul_ps(fCenterY, p.y));
		const __m512 fU = _mm512_mul_ps(_mm512_set1_ps(view.fTexW), fField(7));
		const __m512 fV = _mm512_mul_ps(_mm512_set1_ps(view.fTexH), fField(8));
		__mmask16 on = _mm512_cmp_ps_mask(p.z, zero, _CMP_GE_OQ) & _mm512_cmp_ps_mask(p.z, one, _CMP_LE_OQ);
		on = Within(on, fX, GUARD_MIN, GUARD_MAX);
		on = Within(on, fY, GUARD_MIN, GUARD_MAX);
		// At this size a float can't hold the extra 1, so the bounds are in effect plus and minus
		// 2^30, which still fit the conversion to 32 bits.
		on = Within(on, fU, INT32_MIN / 2, INT32_MAX / 2);
		on = Within(on, fV, INT32_MIN / 2, INT32_MAX / 2);
		const __m512i z = DepthOf(p.z);
		// The biased depth fits while bias <= INT32_MAX - depth.
		const __mmask16 walkable = _mm512_mask_cmple_epi32_mask(on, nBiasLimit,
			_mm512_sub_epi32(_mm512_set1_epi32(INT32_MAX), z));
		// Camera x alone carries the mark of a failed vertex; the other arrays are stored unmasked
		// and mean nothing where it is NaN.
		_mm512_storeu_ps(pOut->pCamX + i, _mm512_mask_mov_ps(_mm512_set1_ps(NAN), on, cam.x));
		_mm512_storeu_ps(pOut->pCamY + i, cam.y);
		_mm512_storeu_si512(pOut->pWalkable + i, _mm512_maskz_set1_epi32(walkable, 1));
		_mm512_storeu_si512(pOut->pX + i, Truncated(fX));
		_mm512_storeu_si512(pOut->pY + i, Truncated(fY));
		_mm512_storeu_si512(pOut->pU + i, Int16Of(Truncated(fU)));
		_mm512_storeu_si512(pOut->pV + i, Int16Of(Truncated(fV)));
		// The sum wraps where the bias is too large for the depth, and pWalkable holds 0 for those
		// vertices.
		_mm512_storeu_si512(pOut->pZ + i, _mm512_add_epi32(z, nBiasLimit));
		_mm512_storeu_si512(pOut->pColour + i, _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), m, at, pFloats + 6, 4));
	}
}

// Takes up to sixteen triangles of three indices each and returns a bit for each one that faces
// the right way, with all its indices below n and all its vertices projected.
AVX512_LANES uint32_t FaceLanesAvx512(const uint16_t* pIndices, int32_t nCount, int32_t n, const MeshLanes& lanes)
{
	const uint32_t nWords = (uint32_t)nCount * 3;
	// Sixteen triangles need 48 words, more than one register holds. Eleven need 33, so a takes 32
	// and b one. The masks keep the loads inside the list, and the tests on nWords avoid a shift
	// by 32, which is undefined.
	const __m512i a = _mm512_maskz_loadu_epi16((__mmask32)(nWords >= 32 ? ~0u : (1u << nWords) - 1), pIndices);
	const __m512i b =
		_mm512_maskz_loadu_epi16((__mmask32)(nWords <= 32 ? 0u : (1u << (nWords - 32)) - 1), pIndices + 32);
	const __mmask16 m = (__mmask16)FirstLanes<16>((uint32_t)nCount);
	const __m512i nTable = _mm512_set1_epi32(n);
	__m512i index[3];
	__mmask16 valid = m;
	for (int k = 0; k < 3; ++k) {
		// Index j is word 3j + k of a and b, in the low word of lane j.
		const __m512i nSelect = _mm512_add_epi16(_mm512_set_epi16(0, 45, 0, 42, 0, 39, 0, 36, 0, 33, 0, 30, 0, 27, 0,
													 24, 0, 21, 0, 18, 0, 15, 0, 12, 0, 9, 0, 6, 0, 3, 0, 0),
			_mm512_set1_epi16((short)k));
		// The mask clears the high word of each lane, leaving a zero-extended index. For triangle
		// 11 and k = 0, word 33 is word 1 of b.
		index[k] = _mm512_maskz_permutex2var_epi16((__mmask32)0x55555555, a, nSelect, b);
		// One bad index drops the whole triangle, and since this runs before the gathers, they
		// never read past the n vertices.
		valid = _mm512_mask_cmplt_epu32_mask(valid, index[k], nTable);
	}
	const auto fGather = [&](const float* p, int k) AVX512_LANES {
		return _mm512_mask_i32gather_ps(_mm512_setzero_ps(), valid, index[k], p, 4);
	};
	const __m512 x0 = fGather(lanes.pCamX, 0), y0 = fGather(lanes.pCamY, 0);
	// The cross product's z of (v1 - v0) and (v2 - v0), as Vec3Cross forms it.
	const __m512 e1x = _mm512_sub_ps(fGather(lanes.pCamX, 1), x0), e1y = _mm512_sub_ps(fGather(lanes.pCamY, 1), y0);
	const __m512 e2x = _mm512_sub_ps(fGather(lanes.pCamX, 2), x0), e2y = _mm512_sub_ps(fGather(lanes.pCamY, 2), y0);
	const __m512 nz = _mm512_sub_ps(_mm512_mul_ps(e1x, e2y), _mm512_mul_ps(e1y, e2x));
	// Strictly below 0, so edge-on faces drop out along with NaN. Corners (0, 0), (0, 1), (1, 0)
	// give 0 * 0 - 1 * 1 = -1 and stay; with the last two swapped the result is 1 and the face
	// goes.
	return _mm512_mask_cmp_ps_mask(valid, nz, _mm512_setzero_ps(), _CMP_LT_OQ);
}
#undef AVX512_LANES
#endif
