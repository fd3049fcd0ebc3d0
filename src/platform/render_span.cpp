// Fused vector runs for plain sprites (no mask, pie or vertex colour) under
// COPY, ALPHA, ADD and SUBTRACT: the busiest draws of a frame. The same
// kernel text (render_span_kernel.h) is built twice, for SSE2 and for AVX2,
// and the AVX2 one is taken when the processor has it. Both give exactly the
// pixels of the scalar path; the render tests check each against it.
#include "platform/image.h"
#include "platform/render.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QV_X86 1
#endif

#if QV_X86
namespace sse2 {
using V = __m128i;
constexpr int N = 4;
static inline V Zero() { return _mm_setzero_si128(); }
static inline V Set16(short x) { return _mm_set1_epi16(x); }
static inline V Set32(int x) { return _mm_set1_epi32(x); }
// The four values fill the 16-bit lanes as b, g, r, a from the lowest lane up, repeated for the
// second pixel. This is the layout of one pixel widened to 16 bits per channel, so a constant can
// be applied channel by channel.
static inline V Set4x16(int a, int r, int g, int b) {
    return _mm_set_epi16(short(a), short(r), short(g), short(b), short(a), short(r), short(g), short(b));
}
// Lane i holds t + i*s, wrapping modulo 2^32. For example, t = 10 and s = 3 give 10, 13, 16, 19.
static inline V Ramp32(uint32_t t, uint32_t s) {
    return _mm_set_epi32(int(t + 3 * s), int(t + 2 * s), int(t + s), int(t));
}
static inline V Add16(V a, V b) { return _mm_add_epi16(a, b); }
static inline V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
static inline V Mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
static inline V MulHiU16(V a, V b) { return _mm_mulhi_epu16(a, b); }
static inline V Srli16(V a, int k) { return _mm_srli_epi16(a, k); }
static inline V Slli16(V a, int k) { return _mm_slli_epi16(a, k); }
// Multiplies the 16-bit lanes and adds each adjacent pair of products into one 32-bit lane.
static inline V MAddPairs(V a, V b) { return _mm_madd_epi16(a, b); }
static inline void StoreA(int32_t* p, V a) { _mm_store_si128(reinterpret_cast<__m128i*>(p), a); }
static inline V Min16(V a, V b) { return _mm_min_epi16(a, b); }
static inline V SubsU16(V a, V b) { return _mm_subs_epu16(a, b); }
static inline V Add32(V a, V b) { return _mm_add_epi32(a, b); }
static inline V Srli32(V a, int k) { return _mm_srli_epi32(a, k); }
static inline V Slli32(V a, int k) { return _mm_slli_epi32(a, k); }
static inline V Or(V a, V b) { return _mm_or_si128(a, b); }
static inline V And(V a, V b) { return _mm_and_si128(a, b); }
static inline V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
static inline V UnpackLo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
static inline V UnpackHi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
static inline V UnpackLo32(V a, V b) { return _mm_unpacklo_epi32(a, b); }
static inline V UnpackHi32(V a, V b) { return _mm_unpackhi_epi32(a, b); }
static inline V PackUs16(V a, V b) { return _mm_packus_epi16(a, b); }
template <int IMM> static inline V Shuffle32(V a) { return _mm_shuffle_epi32(a, IMM); }
// The 0xFF pattern copies word 3 of each four-word group into all four words, so every channel of
// a widened pixel gets that pixel's alpha.
static inline V BroadcastAlpha16(V a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xFF), 0xFF); }
static inline V LoadU(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
static inline void StoreU(uint32_t* p, V a) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a); }
// After the AND, lanes outside alphaLanes are zero and compare equal anyway. The result is true
// only when a has none of the alphaLanes bits set.
static inline bool AlphaLanesZero(V a, V alphaLanes) {
    return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(a, alphaLanes), Zero())) == 0xFFFF;
}
// Compares bytes against the mask itself, so the result is true only when every bit set in
// alphaLanes is also set in a.
static inline bool AlphaLanesFull(V a, V alphaLanes) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(a, alphaLanes), alphaLanes)) == 0xFFFF;
}
// Forcing the alpha byte to 0xFF means only the colour bytes can fail the compare. The result is
// true when every pixel's low three bytes are 0xFF.
static inline bool RgbAllFull(V d) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(d, Set32(int(0xFF000000u))), Set32(-1))) == 0xFFFF;
}
// True when the low three bytes of every pixel are zero; alpha is ignored.
static inline bool RgbAllEmpty(V d) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(d, Set32(0x00FFFFFF)), Zero())) == 0xFFFF;
}
// Two texel pairs (8 bytes each) as one vector.
static inline __m128i Pairs(const uint32_t* a, const uint32_t* b) {
    // Each pointer yields 8 bytes, that is texel a and a+1, then b and b+1. The float casts are
    // needed because the high-half load exists only for float vectors.
    __m128i lo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a));
    return _mm_castps_si128(_mm_loadh_pi(_mm_castsi128_ps(lo), reinterpret_cast<const __m64*>(b)));
}
// The indices are spilled to an aligned array and turned into pointers. Each index then gives a
// texel, its right neighbour, and the same two texels one pitch lower: the four taps of a bilinear
// sample. topLo/botLo hold pixels 0 and 1, topHi/botHi pixels 2 and 3. Index + pitch + 1 must
// still lie inside the texture.
static inline void GatherTaps(const uint32_t* tex, int pitch, V index, V* topLo, V* topHi, V* botLo, V* botHi) {
    alignas(16) int32_t at[N];
    StoreA(at, index);
    const uint32_t* p[N];
    for (int i = 0; i < N; i++)
        p[i] = tex + at[i];
    *topLo = Pairs(p[0], p[1]);
    *topHi = Pairs(p[2], p[3]);
    *botLo = Pairs(p[0] + pitch, p[1] + pitch);
    *botHi = Pairs(p[2] + pitch, p[3] + pitch);
}
// Plain loop for a tail of n pixels, where n is fewer than a full vector.
static inline void CopyPart(uint32_t* to, const uint32_t* from, int n) {
    for (int i = 0; i < n; i++)
        to[i] = from[i];
}
// Bits 8 to 15 of each coordinate become a weight from 0 to 255; for example, 0x1234AB gives 0x34.
// The weight is copied into both 16-bit halves, then each 32-bit lane is doubled. lo thus holds
// pixel 0's weight in four words and pixel 1's in the next four, matching widened pixels.
static inline void SpreadWeights(V coord, V* lo, V* hi) {
    V w = And(Srli32(coord, 8), Set32(255));
    w = Or(w, Slli32(w, 16));
    *lo = UnpackLo32(w, w);
    *hi = UnpackHi32(w, w);
}
// Pairs leaves left texels in 32-bit lanes 0 and 2 and right texels in lanes 1 and 3. The shuffle
// groups them so one unpack widens each side to 16 bits.
static inline void SplitPairs(V pairs, V* left, V* right) {
    V t = Shuffle32<0xD8>(pairs); // left a, left b, right a, right b
    *left = UnpackLo8(t, Zero());
    *right = UnpackHi8(t, Zero());
}
#include "platform/render_span_kernel.h"
} // namespace sse2

// gcc takes the target for the whole block; clang ignores that pragma, so
// there every function of the block (the kernel's templates and lambdas too)
// gets the AVX2 target attribute instead.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {
using V = __m256i;
constexpr int N = 8;
static inline V Zero() { return _mm256_setzero_si256(); }
static inline V Set16(short x) { return _mm256_set1_epi16(x); }
static inline V Set32(int x) { return _mm256_set1_epi32(x); }
static inline V Set4x16(int a, int r, int g, int b) {
    return _mm256_set1_epi64x(int64_t((uint64_t(a) << 48) | (uint64_t(r) << 32) | (uint64_t(g) << 16) | uint64_t(b)));
}
static inline V Ramp32(uint32_t t, uint32_t s) {
    return _mm256_set_epi32(int(t + 7 * s), int(t + 6 * s), int(t + 5 * s), int(t + 4 * s), int(t + 3 * s),
                            int(t + 2 * s), int(t + s), int(t));
}
static inline V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
static inline V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
static inline V Mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
static inline V MulHiU16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
static inline V Srli16(V a, int k) { return _mm256_srli_epi16(a, k); }
static inline V Slli16(V a, int k) { return _mm256_slli_epi16(a, k); }
static inline V MAddPairs(V a, V b) { return _mm256_madd_epi16(a, b); }
static inline V Min16(V a, V b) { return _mm256_min_epi16(a, b); }
static inline V SubsU16(V a, V b) { return _mm256_subs_epu16(a, b); }
static inline V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
static inline V Srli32(V a, int k) { return _mm256_srli_epi32(a, k); }
static inline V Or(V a, V b) { return _mm256_or_si256(a, b); }
static inline V And(V a, V b) { return _mm256_and_si256(a, b); }
static inline V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
static inline V UnpackLo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
static inline V UnpackHi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
static inline V PackUs16(V a, V b) { return _mm256_packus_epi16(a, b); }
// Byte shuffles (the same pattern in both 128-bit halves; -1 makes a zero
// byte) do in one step what SSE2 needs two or three for.
static inline V Bytes(int8_t b0, int8_t b1, int8_t b2, int8_t b3) {
    // An index of -1 has its high bit set, so the byte shuffle writes zero there. Each byte b0..b3
    // is therefore zero-extended into four consecutive words. The pattern acts within each 128-bit
    // half separately.
    const int8_t z = -1;
    return _mm256_setr_epi8(b0, z, b0, z, b0, z, b0, z, b1, z, b1, z, b1, z, b1, z, b2, z, b2, z, b2, z, b2, z, b3,
                            z, b3, z, b3, z, b3, z);
}
// Bytes 6 and 14 are the low bytes of word 3 of the two widened pixels in a half. This matches the
// SSE2 version while those words hold values below 256.
static inline V BroadcastAlpha16(V a) { return _mm256_shuffle_epi8(a, Bytes(6, 14, 6, 14)); }
static inline void CopyPart(uint32_t* to, const uint32_t* from, int n) {
    // Lane i is active when i < n; for example, n = 3 enables lanes 0 to 2. Masked-off lanes are
    // neither read nor written, so the tail stays within the buffers.
    V mask = _mm256_cmpgt_epi32(Set32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    _mm256_maskstore_epi32(reinterpret_cast<int*>(to), mask,
                           _mm256_maskload_epi32(reinterpret_cast<const int*>(from), mask));
}
// Byte 1 of each 32-bit coordinate is bits 8 to 15, as in the SSE2 version. Taking bytes 1 and 5
// (lo) or 9 and 13 (hi) per half puts pixels 0, 1 | 4, 5 in lo and 2, 3 | 6, 7 in hi, the same
// order GatherTaps uses.
static inline void SpreadWeights(V coord, V* lo, V* hi) {
    *lo = _mm256_shuffle_epi8(coord, Bytes(1, 5, 1, 5));
    *hi = _mm256_shuffle_epi8(coord, Bytes(9, 13, 9, 13));
}
// Within each half, bytes 0 to 3 and 8 to 11 are the left texels and bytes 4 to 7 and 12 to 15 the
// right ones. One byte shuffle widens each side directly, with no lane reordering first.
static inline void SplitPairs(V pairs, V* left, V* right) {
    const int8_t z = -1;
    *left = _mm256_shuffle_epi8(pairs, _mm256_setr_epi8(0, z, 1, z, 2, z, 3, z, 8, z, 9, z, 10, z, 11, z, 0, z, 1, z,
                                                        2, z, 3, z, 8, z, 9, z, 10, z, 11, z));
    *right = _mm256_shuffle_epi8(pairs, _mm256_setr_epi8(4, z, 5, z, 6, z, 7, z, 12, z, 13, z, 14, z, 15, z, 4, z, 5,
                                                         z, 6, z, 7, z, 12, z, 13, z, 14, z, 15, z));
}
static inline V LoadU(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
static inline void StoreU(uint32_t* p, V a) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), a); }
// testz is true when a AND alphaLanes is zero, and testc is true when a has every bit of
// alphaLanes set. These are the same meanings as the SSE2 compares.
static inline bool AlphaLanesZero(V a, V alphaLanes) { return _mm256_testz_si256(a, alphaLanes); }
static inline bool AlphaLanesFull(V a, V alphaLanes) { return _mm256_testc_si256(a, alphaLanes); }
static inline bool RgbAllFull(V d) { return _mm256_testc_si256(d, Set32(0x00FFFFFF)); }
static inline bool RgbAllEmpty(V d) { return _mm256_testz_si256(d, Set32(0x00FFFFFF)); }
static inline __m128i Pairs(const uint32_t* a, const uint32_t* b) {
    __m128i lo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a));
    return _mm_castps_si128(_mm_loadh_pi(_mm_castsi128_ps(lo), reinterpret_cast<const __m64*>(b)));
}
// Pixels 0, 1 | 4, 5 into lo and 2, 3 | 6, 7 into hi (the halves' order).
// The indices are taken out one by one into the loads' addresses (the
// compiler would otherwise build eight 64-bit pointers in vectors first).
static inline void GatherTaps(const uint32_t* tex, int pitch, V index, V* topLo, V* topHi, V* botLo, V* botHi) {
    const __m128i a = _mm256_castsi256_si128(index), b = _mm256_extracti128_si256(index, 1);
    const uint32_t i0 = uint32_t(_mm_cvtsi128_si32(a)), i1 = uint32_t(_mm_extract_epi32(a, 1)),
                   i2 = uint32_t(_mm_extract_epi32(a, 2)), i3 = uint32_t(_mm_extract_epi32(a, 3)),
                   i4 = uint32_t(_mm_cvtsi128_si32(b)), i5 = uint32_t(_mm_extract_epi32(b, 1)),
                   i6 = uint32_t(_mm_extract_epi32(b, 2)), i7 = uint32_t(_mm_extract_epi32(b, 3));
    // Bottom taps come from the row one pitch below the top taps, at the same indices.
    const uint32_t* t = tex + pitch;
    *topLo = _mm256_set_m128i(Pairs(tex + i4, tex + i5), Pairs(tex + i0, tex + i1));
    *topHi = _mm256_set_m128i(Pairs(tex + i6, tex + i7), Pairs(tex + i2, tex + i3));
    *botLo = _mm256_set_m128i(Pairs(t + i4, t + i5), Pairs(t + i0, t + i1));
    *botHi = _mm256_set_m128i(Pairs(t + i6, t + i7), Pairs(t + i2, t + i3));
}
#include "platform/render_span_kernel.h"
} // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

// A negative value leaves the detected level in force; any other value caps it.
static int g_vectorForTest = -1;

static int VectorLevel() {
#if QV_X86
    // Detected once, on the first call: 2 when the processor reports AVX2, otherwise 1 for SSE2.
    static const int best = __builtin_cpu_supports("avx2") ? 2 : 1;
    // For example, a test cap of 1 on an AVX2 machine gives min(1, 2) = 1 (SSE2), and a cap of 0
    // disables the vector runs.
    return g_vectorForTest < 0 ? best : std::min(g_vectorForTest, best);
#else
    return 0;
#endif
}

// 0 turns the vector runs off, 1 limits them to SSE2, and a negative level restores detection.
// Larger values change nothing.
void SetRenderVectorLevelForTest(int level) {
    g_vectorForTest = level;
}

bool SpriteRunVector(const DrawCmd& c, int64_t u, int64_t v, uint32_t* dst, int n) {
#if QV_X86
    // The chosen kernel's result is passed straight back to the caller.
    switch (VectorLevel()) {
    case 2: return avx2::SpriteRun(c, u, v, dst, n);
    case 1: return sse2::SpriteRun(c, u, v, dst, n);
    default: break;
    }
#else
    (void)c, (void)u, (void)v, (void)dst, (void)n;
#endif
    // Reached at level 0 or on non-x86 targets; dst is left untouched.
    return false;
}
