// The rasteriser: replays recorded commands into a target, in bands on a
// small worker pool. RasteriseCommandsReference is the plain per-pixel
// definition; the banded span walker must give the same pixels bit for bit,
// so both are built from the same per-pixel pieces below and differ in how
// they find the covered pixels (solving each row's span against testing
// every pixel of the box), in how they split the work, and in the vector
// runs the span walker uses, which repeat the scalar arithmetic lane for
// lane: SSE2 runs for bilinear sampling, tint and every blend, and for
// plain sprites (the bulk of a busy frame) the fused SSE2/AVX2 runs of
// render_span.cpp that sample, tint and blend in one pass. Textured
// triangles take the same runs between the ends of a row where their
// texture coordinates are clamped, and pass over what reads only
// transparent texels as a sprite does. The render tests compare the paths
// on a mixed scene, on the benchmark's busy frame, on turned and scaled edge
// cases and on textured quads and triangles, at every vector level and
// several thread counts.
#include "platform/render.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// ---------------------------------------------------------------- integer helpers
static inline int64_t FloorDiv(int64_t a, int64_t b) { // b > 0
    int64_t q = a / b;
    if ((a % b) != 0 && a < 0) q--;
    return q;
}
static inline int64_t CeilDiv(int64_t a, int64_t b) {
    return -FloorDiv(-a, b);
}

// std::llround, inline: x minus its integer part is exact in double, so
// the halfway test is too. |x| stays below 2^61 (the recording limits).
static inline int64_t RoundHalfAway(double x) {
    int64_t t = int64_t(x);
    double f = x - double(t);
    return t + (f >= 0.5) - (f <= -0.5);
}

static inline int64_t RowStart(const RowLinear& l, int py) {
    return RoundHalfAway((l.base + (double(py) + 0.5) * l.perY) * 65536.0) - l.bias;
}

// Narrows [*lo, *hi) to the px with c0 + px * c1 >= s.
static inline void NarrowSpan(int64_t c0, int64_t c1, int64_t s, int64_t* lo, int64_t* hi) {
    if (c1 == 0) {
        if (c0 < s) *hi = *lo;
        return;
    }
    if (c1 > 0) {
        int64_t m = CeilDiv(s - c0, c1);
        if (m > *lo) *lo = m;
    } else {
        int64_t m = FloorDiv(c0 - s, -c1) + 1;
        if (m < *hi) *hi = m;
    }
}

static inline uint32_t Channel(uint32_t p, int shift) {
    return (p >> shift) & 255u;
}

#if defined(__SSE2__)
// Div255 in each 16-bit lane (lanes below 65281).
static inline __m128i Div255Epi16(__m128i t) {
    t = _mm_add_epi16(t, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
#endif

// ---------------------------------------------------------------- per-pixel pieces
static inline uint32_t SampleNearest(const DrawCmd& c, int64_t u, int64_t v) {
    return c.tex[size_t(v >> 16) * size_t(c.texPitch) + size_t(u >> 16)];
}

// Four channels in 16-bit lanes of one 64-bit word (0x00AA00RR00GG00BB), so
// that a product by an 8-bit factor or a sum of two such products stays
// inside its lane.
static const uint64_t LANES = 0x00FF00FF00FF00FFull;
static const uint64_t LANE_HALF = 0x0080008000800080ull;
static const uint64_t LANE_ONE = 0x0001000100010001ull;

static inline uint64_t Spread(uint32_t p) {
    uint64_t x = p;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    return (x | (x << 8)) & LANES;
}
static inline uint32_t Pack(uint64_t x) {
    x &= LANES;
    x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
    return uint32_t(x | (x >> 16));
}
// Div255 in every lane (each lane below 65281).
static inline uint64_t Div255Lanes(uint64_t t) {
    t += LANE_HALF;
    return ((t + ((t >> 8) & LANES)) >> 8) & LANES;
}

// Bilinear between the four texels around the point in two passes, across
// then down, each with 8-bit weights (w and 256 - w) rounded to nearest;
// edge texels repeat past the border. The weights come from the unshifted
// sample point (the bias only decides ties between texels).
struct BilinearTaps {
    uint32_t p00, p10, p01, p11, fx, fy;
};
__attribute__((always_inline)) static inline BilinearTaps GetTaps(const DrawCmd& c, int64_t u, int64_t v) {
    int64_t tu = u + c.u.bias - 32768, tv = v + c.v.bias - 32768;
    int64_t x0 = tu >> 16, y0 = tv >> 16;
    int64_t x1 = std::clamp<int64_t>(x0 + 1, 0, c.texW - 1), y1 = std::clamp<int64_t>(y0 + 1, 0, c.texH - 1);
    x0 = std::clamp<int64_t>(x0, 0, c.texW - 1);
    y0 = std::clamp<int64_t>(y0, 0, c.texH - 1);
    const uint32_t* r0 = c.tex + size_t(y0) * size_t(c.texPitch);
    const uint32_t* r1 = c.tex + size_t(y1) * size_t(c.texPitch);
    return {r0[x0], r0[x1], r1[x0], r1[x1], uint32_t(tu >> 8) & 255u, uint32_t(tv >> 8) & 255u};
}

__attribute__((always_inline)) static inline uint32_t SampleBilinear(const DrawCmd& c, int64_t u, int64_t v) {
    BilinearTaps t = GetTaps(c, u, v);
    uint64_t top = ((Spread(t.p00) * (256 - t.fx) + Spread(t.p10) * t.fx + LANE_HALF) >> 8) & LANES;
    uint64_t bot = ((Spread(t.p01) * (256 - t.fx) + Spread(t.p11) * t.fx + LANE_HALF) >> 8) & LANES;
    return Pack((top * (256 - t.fy) + bot * t.fy + LANE_HALF) >> 8);
}

#if defined(__SSE2__)
// The same two passes in 16-bit vector lanes (left texel in the low half,
// right texel in the high half, then top and bottom).
__attribute__((always_inline)) static inline uint32_t SampleBilinearVector(const DrawCmd& c, int64_t u,
                                                                           int64_t v) {
    BilinearTaps t = GetTaps(c, u, v);
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    short wx0 = short(256 - t.fx), wx1 = short(t.fx), wy0 = short(256 - t.fy), wy1 = short(t.fy);
    __m128i wx = _mm_set_epi16(wx1, wx1, wx1, wx1, wx0, wx0, wx0, wx0);
    __m128i wy = _mm_set_epi16(wy1, wy1, wy1, wy1, wy0, wy0, wy0, wy0);
    __m128i r0 = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(t.p10), int(t.p00)), zero), wx);
    __m128i r1 = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(t.p11), int(t.p01)), zero), wx);
    r0 = _mm_add_epi16(r0, _mm_srli_si128(r0, 8));
    r1 = _mm_add_epi16(r1, _mm_srli_si128(r1, 8));
    __m128i tb = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(r0, r1), half), 8);
    tb = _mm_mullo_epi16(tb, wy);
    tb = _mm_add_epi16(tb, _mm_srli_si128(tb, 8));
    tb = _mm_srli_epi16(_mm_add_epi16(tb, half), 8);
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(tb, tb)));
}

// Bilinear away from the border: no clamping, and the two texels of a row
// are read together.
__attribute__((always_inline)) static inline uint32_t SampleBilinearInside(const DrawCmd& c, int64_t u,
                                                                           int64_t v) {
    int64_t tu = u + c.u.bias - 32768, tv = v + c.v.bias - 32768;
    const uint32_t* r0 = c.tex + size_t(tv >> 16) * size_t(c.texPitch) + size_t(tu >> 16);
    const uint32_t* r1 = r0 + c.texPitch;
    short fx = short((tu >> 8) & 255), fy = short((tv >> 8) & 255);
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    __m128i wx =
        _mm_set_epi16(fx, fx, fx, fx, short(256 - fx), short(256 - fx), short(256 - fx), short(256 - fx));
    __m128i wy =
        _mm_set_epi16(fy, fy, fy, fy, short(256 - fy), short(256 - fy), short(256 - fy), short(256 - fy));
    __m128i a =
        _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)), zero), wx);
    __m128i b =
        _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1)), zero), wx);
    a = _mm_add_epi16(a, _mm_srli_si128(a, 8));
    b = _mm_add_epi16(b, _mm_srli_si128(b, 8));
    __m128i tb = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(a, b), half), 8);
    tb = _mm_mullo_epi16(tb, wy);
    tb = _mm_add_epi16(tb, _mm_srli_si128(tb, 8));
    tb = _mm_srli_epi16(_mm_add_epi16(tb, half), 8);
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(tb, tb)));
}
#else
#define SampleBilinearVector SampleBilinear
#define SampleBilinearInside SampleBilinear
#endif

// True when every bilinear tap of the n samples from (u, v) on lies inside
// the texture, so no texel needs repeating (coordinates are linear along
// the run, so its ends bound it).
static inline bool TapsInside(const DrawCmd& c, int64_t u, int64_t v, int n) {
    int64_t u0 = u + c.u.bias - 32768, u1 = u0 + int64_t(n - 1) * c.u.step;
    int64_t v0 = v + c.v.bias - 32768, v1 = v0 + int64_t(n - 1) * c.v.step;
    return std::min(u0, u1) >= 0 && (std::max(u0, u1) >> 16) <= c.texW - 2 && std::min(v0, v1) >= 0 &&
           (std::max(v0, v1) >> 16) <= c.texH - 2;
}

static inline uint32_t Sample(const DrawCmd& c, int64_t u, int64_t v) {
    return c.bilinear ? SampleBilinear(c, u, v) : SampleNearest(c, u, v);
}

// Trans 0 and the tint. Texel colour times tint, each channel rounded.
static inline uint32_t Modulate(const DrawCmd& c, uint32_t t) {
    if (c.opaqueSource) t |= 0xFF000000u;
    if (!c.tinted) return t;
    return (t & 0xFF000000u) | (Div255(Channel(t, 16) * c.tint[0]) << 16) |
           (Div255(Channel(t, 8) * c.tint[1]) << 8) | Div255(Channel(t, 0) * c.tint[2]);
}

// Modulate over a run, with the command's factors held in locals.
static void ModulateRun(const DrawCmd& c, uint32_t* buf, int n) {
    const uint32_t opaque = c.opaqueSource ? 0xFF000000u : 0u;
    if (!c.tinted) {
        for (int i = 0; i < n; i++)
            buf[i] |= opaque;
        return;
    }
    const uint32_t tr = c.tint[0], tg = c.tint[1], tb = c.tint[2];
    int i = 0;
#if defined(__SSE2__)
    // Alpha's factor is 255, which leaves it as it is.
    const __m128i factor =
        _mm_set_epi16(255, short(tr), short(tg), short(tb), 255, short(tr), short(tg), short(tb));
    const __m128i zero = _mm_setzero_si128(), orMask = _mm_set1_epi32(int(opaque));
    for (; i + 4 <= n; i += 4) {
        __m128i t = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + i)), orMask);
        __m128i lo = Div255Epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), factor));
        __m128i hi = Div255Epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), factor));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(buf + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; i++) {
        uint32_t t = buf[i] | opaque;
        buf[i] = (t & 0xFF000000u) | (Div255(Channel(t, 16) * tr) << 16) | (Div255(Channel(t, 8) * tg) << 8) |
                 Div255(Channel(t, 0) * tb);
    }
}

// The vertex colour is tinted first, then multiplies the texel.
static inline uint32_t ModulateVertex(const DrawCmd& c, uint32_t t, const uint32_t col[4]) {
    if (c.opaqueSource) t |= 0xFF000000u;
    uint32_t r = Div255(col[2] * c.tint[0]), g = Div255(col[1] * c.tint[1]), b = Div255(col[0] * c.tint[2]);
    return (Div255(Channel(t, 24) * col[3]) << 24) | (Div255(Channel(t, 16) * r) << 16) |
           (Div255(Channel(t, 8) * g) << 8) | Div255(Channel(t, 0) * b);
}

static inline uint32_t VertexChannel(const DrawCmd& c, int k, int64_t rowStart, int px) {
    int64_t f = rowStart + int64_t(px) * c.vc[k].step;
    return uint32_t(std::clamp<int64_t>((f + 32768) >> 16, 0, 255));
}

// A clear's row: n pixels set to the value, four to a store.
static inline void ClearRun(uint32_t* p, int n, uint32_t value) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(int(value));
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
#endif
    for (; i < n; i++)
        p[i] = value;
}

// The blend table, a = source alpha x param / 255:
//   ALPHA          src x a + dest x (1 - a)
//   ADD            min(255, dest + src x a)
//   SUBTRACT       max(0, dest - src x a)
//   MULTIPLY       dest x src / 255
//   INVERT         src x (255 - dest) / 255
//   MULTIPLY_ALPHA dest x (src x a + 255 x (1 - a)) / 255
// every product over 255 through Div255. The destination's top byte is kept.
// MULTIPLY and INVERT ignore alpha except that a fully transparent texel
// draws nothing.
template <int P> static inline uint32_t BlendOne(uint32_t param, uint32_t s, uint32_t d) {
    if constexpr (P == PIX_COPY) return (d & 0xFF000000u) | (s & 0x00FFFFFFu);
    uint32_t sa = s >> 24;
    if constexpr (P == PIX_MULTIPLY || P == PIX_INVERT) {
        if (sa == 0) return d;
    }
    uint32_t a = Div255(sa * param);
    if constexpr (P == PIX_ALPHA || P == PIX_ADD || P == PIX_SUBTRACT) {
        // Exact shortcuts: a transparent texel changes nothing, an opaque one
        // under ALPHA replaces.
        if (a == 0) return d;
        if (P == PIX_ALPHA && a == 255) return (d & 0xFF000000u) | (s & 0x00FFFFFFu);
        // The same per-channel arithmetic, all channels at once.
        uint64_t S = Spread(s), D = Spread(d), r;
        if constexpr (P == PIX_ALPHA) {
            r = Div255Lanes(S * a + D * (255 - a));
        } else if constexpr (P == PIX_ADD) {
            r = D + Div255Lanes(S * a);
            r = (r | (((r >> 8) & LANE_ONE) * 255)) & LANES; // min(255, ...)
        } else {
            r = (D | (LANE_ONE << 8)) - Div255Lanes(S * a); // 256 + d - k, never below 1
            r &= ((r >> 8) & LANE_ONE) * 255;               // max(0, d - k)
        }
        return (d & 0xFF000000u) | (Pack(r) & 0x00FFFFFFu);
    }
    uint32_t out = d & 0xFF000000u;
    for (int sh = 0; sh < 24; sh += 8) {
        uint32_t sc = Channel(s, sh), dc = Channel(d, sh), r;
        if constexpr (P == PIX_MULTIPLY)
            r = Div255(dc * sc);
        else if constexpr (P == PIX_INVERT)
            r = Div255(sc * (255 - dc));
        else
            r = Div255(dc * Div255(sc * a + 255 * (255 - a)));
        out |= r << sh;
    }
    return out;
}

static inline uint32_t BlendPixel(uint8_t pix, uint32_t param, uint32_t s, uint32_t d) {
    switch (pix) {
    case PIX_COPY: return BlendOne<PIX_COPY>(param, s, d);
    case PIX_ALPHA: return BlendOne<PIX_ALPHA>(param, s, d);
    case PIX_ADD: return BlendOne<PIX_ADD>(param, s, d);
    case PIX_SUBTRACT: return BlendOne<PIX_SUBTRACT>(param, s, d);
    case PIX_MULTIPLY: return BlendOne<PIX_MULTIPLY>(param, s, d);
    case PIX_INVERT: return BlendOne<PIX_INVERT>(param, s, d);
    default: return BlendOne<PIX_MULTIPLY_ALPHA>(param, s, d);
    }
}

#if defined(__SSE2__)
// ALPHA, ADD and SUBTRACT on two pixels held as eight 16-bit lanes: the
// arithmetic of BlendOne lane for lane (the shortcuts there give the same
// values as the equations, so none are needed here).
template <int P> static inline __m128i BlendTwo(__m128i s16, __m128i d16, __m128i param16) {
    // Each pixel's alpha into all four of its lanes, then a = Div255(alpha x param).
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    __m128i a = Div255Epi16(_mm_mullo_epi16(alpha, param16));
    if constexpr (P == PIX_ALPHA) {
        __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
        return Div255Epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, inv)));
    }
    __m128i k = Div255Epi16(_mm_mullo_epi16(s16, a));
    if constexpr (P == PIX_ADD) return _mm_min_epi16(_mm_add_epi16(d16, k), _mm_set1_epi16(255));
    return _mm_subs_epu16(d16, k);
}
// MULTIPLY, INVERT and MULTIPLY_ALPHA on two pixels in 16-bit lanes: the
// arithmetic of BlendOne lane for lane (every product and sum stays below
// 65281). The caller keeps the destination where a texel is transparent.
template <int P> static inline __m128i BlendDarken(__m128i s16, __m128i d16, __m128i param16) {
    if constexpr (P == PIX_MULTIPLY) return Div255Epi16(_mm_mullo_epi16(d16, s16));
    if constexpr (P == PIX_INVERT)
        return Div255Epi16(_mm_mullo_epi16(s16, _mm_sub_epi16(_mm_set1_epi16(255), d16)));
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    __m128i a = Div255Epi16(_mm_mullo_epi16(alpha, param16));
    __m128i inv = _mm_mullo_epi16(_mm_set1_epi16(255), _mm_sub_epi16(_mm_set1_epi16(255), a));
    __m128i k = Div255Epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a), inv));
    return Div255Epi16(_mm_mullo_epi16(d16, k));
}
#endif

template <int P> static void BlendRunT(uint32_t param, const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
#if defined(__SSE2__)
    if constexpr (P == PIX_COPY) {
        const __m128i keepAlpha = _mm_set1_epi32(int(0xFF000000u));
        for (; i + 4 <= n; i += 4) {
            __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            __m128i r = _mm_or_si128(_mm_and_si128(d, keepAlpha), _mm_andnot_si128(keepAlpha, s));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), r);
        }
    }
    if constexpr (P != PIX_COPY) {
        // Four pixels at a time in 16-bit lanes.
        const __m128i zero = _mm_setzero_si128(), param16 = _mm_set1_epi16(short(param));
        const __m128i keepAlpha = _mm_set1_epi32(int(0xFF000000u));
        const auto lanes = [&](__m128i s16, __m128i d16) {
            if constexpr (P == PIX_ALPHA || P == PIX_ADD || P == PIX_SUBTRACT)
                return BlendTwo<P>(s16, d16, param16);
            else
                return BlendDarken<P>(s16, d16, param16);
        };
        for (; i + 4 <= n; i += 4) {
            __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            __m128i lo = lanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            __m128i hi = lanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            __m128i r = _mm_packus_epi16(lo, hi);
            r = _mm_or_si128(_mm_and_si128(d, keepAlpha), _mm_andnot_si128(keepAlpha, r));
            if constexpr (P == PIX_MULTIPLY || P == PIX_INVERT) {
                // A fully transparent texel leaves its pixel as it is.
                __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(s, keepAlpha), zero);
                r = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, r));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), r);
        }
    }
#endif
    for (; i < n; i++)
        dst[i] = BlendOne<P>(param, src[i], dst[i]);
}
static void BlendRun(uint8_t pix, uint32_t param, const uint32_t* src, uint32_t* dst, int n) {
    switch (pix) {
    case PIX_COPY: BlendRunT<PIX_COPY>(param, src, dst, n); break;
    case PIX_ALPHA: BlendRunT<PIX_ALPHA>(param, src, dst, n); break;
    case PIX_ADD: BlendRunT<PIX_ADD>(param, src, dst, n); break;
    case PIX_SUBTRACT: BlendRunT<PIX_SUBTRACT>(param, src, dst, n); break;
    case PIX_MULTIPLY: BlendRunT<PIX_MULTIPLY>(param, src, dst, n); break;
    case PIX_INVERT: BlendRunT<PIX_INVERT>(param, src, dst, n); break;
    default: BlendRunT<PIX_MULTIPLY_ALPHA>(param, src, dst, n); break;
    }
}

// One colour over n pixels under ALPHA, ADD or SUBTRACT (fills, solid
// triangles and lines; false, nothing drawn, under the other blends). The
// source's factors are the same for every pixel, so they are worked out
// once: ADD and SUBTRACT then add or take away a fixed amount per channel,
// saturating bytewise, and ALPHA mixes in a fixed product.
static bool SolidRun(uint8_t pix, uint32_t param, uint32_t colour, uint32_t* dst, int n) {
    if (pix != PIX_ALPHA && pix != PIX_ADD && pix != PIX_SUBTRACT) return false;
    const uint32_t a = Div255((colour >> 24) * param);
    if (a == 0) return true; // changes nothing
    int i = 0;
#if defined(__SSE2__)
    const __m128i keepAlpha = _mm_set1_epi32(int(0xFF000000u));
    if (pix == PIX_ALPHA) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero);
        const __m128i mixed = _mm_mullo_epi16(s16, _mm_set1_epi16(short(a)));
        const __m128i inv = _mm_set1_epi16(short(255 - a));
        for (; i + 4 <= n; i += 4) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            __m128i lo = Div255Epi16(_mm_add_epi16(mixed, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inv)));
            __m128i hi = Div255Epi16(_mm_add_epi16(mixed, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inv)));
            __m128i r = _mm_packus_epi16(lo, hi);
            r = _mm_or_si128(_mm_and_si128(d, keepAlpha), _mm_andnot_si128(keepAlpha, r));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), r);
        }
    } else {
        // Each channel's amount, Div255(colour x a); none on the top byte.
        const uint32_t k = (Div255(Channel(colour, 16) * a) << 16) | (Div255(Channel(colour, 8) * a) << 8) |
                           Div255(Channel(colour, 0) * a);
        const __m128i kk = _mm_set1_epi32(int(k));
        for (; i + 4 <= n; i += 4) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            d = pix == PIX_ADD ? _mm_adds_epu8(d, kk) : _mm_subs_epu8(d, kk);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), d);
        }
    }
#endif
    for (; i < n; i++)
        dst[i] = BlendPixel(pix, param, colour, dst[i]);
    return true;
}

// Mask and pie shading: false when the pixel is not drawn at all.
static inline bool ShadeSpecial(const DrawCmd& c, int px, int py, int64_t u, int64_t v, uint32_t* s) {
    if (c.shade == SHADE_PIE) {
        double dx = (double(px) + 0.5) - c.pieCx, dy = (double(py) + 0.5) - c.pieCy;
        double ang = std::atan2(dx, -dy);
        if (ang < 0) ang += 2 * M_PI;
        return ang < c.pieSweep;
    }
    if (c.shade == SHADE_MASK) {
        int64_t ix = (u >> 16) % c.maskW, iy = (v >> 16) % c.maskH;
        int32_t m = c.mask[size_t(iy) * size_t(c.maskW) + size_t(ix)];
        int32_t o = std::clamp(m * 256 / c.maskDiv - c.maskBorderTerm + 256, 0, 255);
        *s = (*s & 0x00FFFFFFu) | (Div255((*s >> 24) * uint32_t(o)) << 24);
    }
    return true;
}

// ---------------------------------------------------------------- per-row set-up shared by both paths
struct RowSetup {
    int64_t u = 0, v = 0, vc[4] = {}, e[3] = {};
};

static inline void SetupRow(const DrawCmd& c, int py, RowSetup* r) {
    if (c.kind == CMD_SPRITE || (c.kind == CMD_TRIANGLE && c.tex)) {
        r->u = RowStart(c.u, py);
        r->v = RowStart(c.v, py);
    }
    if (c.kind == CMD_TRIANGLE) {
        for (int k = 0; k < 3; k++)
            r->e[k] = c.edgeA[k] * 128 + c.edgeB[k] * (int64_t(py) * 256 + 128) + c.edgeC[k];
        if (c.vertexColour)
            for (int k = 0; k < 4; k++)
                r->vc[k] = RowStart(c.vc[k], py);
    }
}

static inline int64_t ClampTex(int64_t t, int32_t side) {
    return std::clamp<int64_t>(t, 0, (int64_t(side) << 16) - 1);
}

// The source pixel of a covered textured pixel (sprites and triangles).
static inline uint32_t SourceAt(const DrawCmd& c, const RowSetup& r, int px) {
    int64_t u = r.u + int64_t(px) * c.u.step, v = r.v + int64_t(px) * c.v.step;
    if (c.kind == CMD_TRIANGLE) {
        u = ClampTex(u, c.texW);
        v = ClampTex(v, c.texH);
    }
    uint32_t t = Sample(c, u, v);
    if (c.vertexColour) {
        uint32_t col[4];
        for (int k = 0; k < 4; k++)
            col[k] = VertexChannel(c, k, r.vc[k], px);
        return ModulateVertex(c, t, col);
    }
    return Modulate(c, t);
}

// Line pixels: x-major lines take one pixel per column, y-major one per
// row, rounding half up; the end point is not drawn.
static inline bool LineCovers(const DrawCmd& c, int px, int py) {
    int64_t dx = c.lineX1 - c.lineX0, dy = c.lineY1 - c.lineY0;
    int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx >= ady) {
        int64_t i = (px - c.lineX0) * (dx < 0 ? -1 : 1);
        if (i < 0 || i >= adx) return false;
        return c.lineY0 + FloorDiv(2 * i * dy + adx, 2 * adx) == py;
    }
    int64_t i = (py - c.lineY0) * (dy < 0 ? -1 : 1);
    if (i < 0 || i >= ady) return false;
    return c.lineX0 + FloorDiv(2 * i * dx + ady, 2 * ady) == px;
}

// ---------------------------------------------------------------- reference path
void RasteriseCommandsReference(const DrawCmd* cmds, int count, const RenderTarget& t) {
    for (int n = 0; n < count; n++) {
        const DrawCmd& c = cmds[n];
        for (int py = c.top; py < c.bottom; py++) {
            uint32_t* row = t.pixels + size_t(py) * size_t(t.pitch);
            RowSetup r;
            SetupRow(c, py, &r);
            for (int px = c.left; px < c.right; px++) {
                uint32_t s = c.colour;
                switch (c.kind) {
                case CMD_CLEAR: row[px] = c.colour; continue;
                case CMD_FILL: break;
                case CMD_LINE:
                    if (!LineCovers(c, px, py)) continue;
                    break;
                case CMD_SPRITE: {
                    int64_t u = r.u + int64_t(px) * c.u.step, v = r.v + int64_t(px) * c.v.step;
                    if (u < 0 || v < 0 || u > (int64_t(c.texW) << 16) - 1 || v > (int64_t(c.texH) << 16) - 1)
                        continue;
                    s = SourceAt(c, r, px);
                    if (c.shade != SHADE_PLAIN && !ShadeSpecial(c, px, py, u, v, &s)) continue;
                    break;
                }
                case CMD_TRIANGLE: {
                    bool in = true;
                    for (int k = 0; k < 3 && in; k++) {
                        int64_t e = r.e[k] + int64_t(px) * c.edgeA[k] * 256;
                        in = e > 0 || (e == 0 && c.edgeTie[k]);
                    }
                    if (!in) continue;
                    if (c.tex) s = SourceAt(c, r, px);
                    break;
                }
                }
                row[px] = BlendPixel(c.pix, c.param, s, row[px]);
            }
        }
    }
}

// ---------------------------------------------------------------- span path
static const int CHUNK = 64;
static void SpanChunks(const DrawCmd& c, const RowSetup& r, int x0, int x1, uint32_t* row);
static void PlainSpan(const DrawCmd& c, const RowSetup& r, int x0, int x1, uint32_t* row);
static void PlainChunks(const DrawCmd& c, const RowSetup& r, int x0, int x1, uint32_t* row);
static void TriangleSpan(const DrawCmd& c, const RowSetup& r, int x0, int x1, uint32_t* row);
static void VertexChunks(const DrawCmd& c, const RowSetup& r, int x0, int x1, uint32_t* row);

// Where bilinear taps repeat edge texels of a picture whose edge is fully
// transparent, the source is transparent, and ALPHA, ADD and SUBTRACT then
// change nothing: such a plain sprite draws only where every tap is inside.
static inline bool SkipsEdges(const DrawCmd& c) {
    return c.kind == CMD_SPRITE && c.bilinear && c.clearFrame && !c.opaqueSource && !c.vertexColour &&
           c.shade == SHADE_PLAIN && (c.pix == PIX_ALPHA || c.pix == PIX_ADD || c.pix == PIX_SUBTRACT);
}

// The same for a textured triangle (vertex colour too: it multiplies alpha,
// so a transparent sample stays transparent), whose recording sets the
// summary only for a whole picture.
static inline bool TriangleSkipsClear(const DrawCmd& c) {
    return c.bilinear && c.clearFrame && c.hasTapBox && !c.opaqueSource && c.shade == SHADE_PLAIN &&
           (c.pix == PIX_ALPHA || c.pix == PIX_ADD || c.pix == PIX_SUBTRACT);
}

// Narrows [*lo, *hi) to the pixels whose four bilinear taps all lie inside
// the texture (no texel repeated past the border).
static inline void NarrowToTapsInside(const DrawCmd& c, const RowSetup& r, int64_t* lo, int64_t* hi) {
    if (c.texW < 2 || c.texH < 2) {
        *hi = *lo;
        return;
    }
    int64_t u0 = r.u + c.u.bias - 32768, v0 = r.v + c.v.bias - 32768;
    NarrowSpan(u0, c.u.step, 0, lo, hi);
    NarrowSpan((int64_t(c.texW - 1) << 16) - 1 - u0, -c.u.step, 0, lo, hi);
    NarrowSpan(v0, c.v.step, 0, lo, hi);
    NarrowSpan((int64_t(c.texH - 1) << 16) - 1 - v0, -c.v.step, 0, lo, hi);
}

// Narrows [*lo, *hi) to the pixels whose first tap lies in the command's
// tap box (the others read only transparent texels).
static inline void NarrowToTapBox(const DrawCmd& c, const RowSetup& r, int64_t* lo, int64_t* hi) {
    int64_t u0 = r.u + c.u.bias - 32768, v0 = r.v + c.v.bias - 32768;
    NarrowSpan(u0 - int64_t(c.tapBox[0]) * 65536, c.u.step, 0, lo, hi);
    NarrowSpan((int64_t(c.tapBox[2]) + 1) * 65536 - 1 - u0, -c.u.step, 0, lo, hi);
    NarrowSpan(v0 - int64_t(c.tapBox[1]) * 65536, c.v.step, 0, lo, hi);
    NarrowSpan((int64_t(c.tapBox[3]) + 1) * 65536 - 1 - v0, -c.v.step, 0, lo, hi);
}

// The textured pixels [x0, x1) of a plain sprite or a triangle whose taps
// all lie inside the texture.
static inline void SpanMiddle(const DrawCmd& c, const RowSetup& r, int x0, int x1, uint32_t* row) {
    if (c.vertexColour) {
        VertexChunks(c, r, x0, x1, row);
        return;
    }
    if (!SpriteRunVector(c, r.u + int64_t(x0) * c.u.step, r.v + int64_t(x0) * c.v.step, row + x0, x1 - x0))
        PlainChunks(c, r, x0, x1, row);
}

// [lo, hi), every tap inside the texture, drawn where the first tap lies in
// one of the command's tap rectangles (they are disjoint, so each pixel is
// drawn once at most); elsewhere every tap is transparent.
static void SpanTapRects(const DrawCmd& c, const RowSetup& r, int64_t lo, int64_t hi, uint32_t* row) {
    const int64_t u0 = r.u + c.u.bias - 32768, v0 = r.v + c.v.bias - 32768;
    // The first taps along the span, to pass over rectangles it misses
    // without dividing.
    const int64_t ua = (u0 + lo * c.u.step) >> 16, ub = (u0 + (hi - 1) * c.u.step) >> 16;
    const int64_t va = (v0 + lo * c.v.step) >> 16, vb = (v0 + (hi - 1) * c.v.step) >> 16;
    const int64_t uMin = std::min(ua, ub), uMax = std::max(ua, ub), vMin = std::min(va, vb),
                  vMax = std::max(va, vb);
    for (int k = 0; k < c.tapRectCount; k++) {
        const int32_t* t = c.tapRects + 4 * k;
        if (t[2] < uMin || t[0] > uMax || t[3] < vMin || t[1] > vMax) continue;
        int64_t a = lo, b = hi;
        NarrowSpan(u0 - int64_t(t[0]) * 65536, c.u.step, 0, &a, &b);
        NarrowSpan((int64_t(t[2]) + 1) * 65536 - 1 - u0, -c.u.step, 0, &a, &b);
        NarrowSpan(v0 - int64_t(t[1]) * 65536, c.v.step, 0, &a, &b);
        NarrowSpan((int64_t(t[3]) + 1) * 65536 - 1 - v0, -c.v.step, 0, &a, &b);
        if (a < b) SpanMiddle(c, r, int(a), int(b), row);
    }
}

static void SpanRow(const DrawCmd& c, int py, uint32_t* row) {
    int64_t lo = c.left, hi = c.right;
    RowSetup r;
    SetupRow(c, py, &r);
    switch (c.kind) {
    case CMD_CLEAR: ClearRun(row + lo, int(hi - lo), c.colour); return;
    case CMD_FILL: break;
    case CMD_LINE: {
        int64_t dx = c.lineX1 - c.lineX0, dy = c.lineY1 - c.lineY0;
        int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
        if (adx >= ady) {
            // Steps i whose row is py, then back to columns.
            int64_t k = py - c.lineY0, ilo = 0, ihi = adx;
            NarrowSpan(adx - 2 * k * adx, 2 * dy, 0, &ilo, &ihi);
            NarrowSpan(2 * (k + 1) * adx - adx - 1, -2 * dy, 0, &ilo, &ihi);
            if (ilo >= ihi) return;
            int64_t a = dx < 0 ? c.lineX0 - (ihi - 1) : c.lineX0 + ilo;
            lo = std::max(lo, a);
            hi = std::min(hi, a + (ihi - ilo));
        } else {
            int64_t i = (py - c.lineY0) * (dy < 0 ? -1 : 1);
            if (i < 0 || i >= ady) return;
            int64_t x = c.lineX0 + FloorDiv(2 * i * dx + ady, 2 * ady);
            lo = std::max(lo, x);
            hi = std::min(hi, x + 1);
        }
        break;
    }
    case CMD_SPRITE:
        if (SkipsEdges(c)) {
            // Only the pixels with every tap inside are drawn, and they are
            // all covered.
            if (c.hasTapBox)
                NarrowToTapBox(c, r, &lo, &hi); // inside the texture too
            else
                NarrowToTapsInside(c, r, &lo, &hi);
            if (c.tapRects && lo < hi) {
                SpanTapRects(c, r, lo, hi, row);
                return;
            }
            break;
        }
        NarrowSpan(r.u, c.u.step, 0, &lo, &hi);
        NarrowSpan((int64_t(c.texW) << 16) - 1 - r.u, -c.u.step, 0, &lo, &hi);
        NarrowSpan(r.v, c.v.step, 0, &lo, &hi);
        NarrowSpan((int64_t(c.texH) << 16) - 1 - r.v, -c.v.step, 0, &lo, &hi);
        break;
    case CMD_TRIANGLE:
        for (int k = 0; k < 3; k++)
            NarrowSpan(r.e[k], c.edgeA[k] * 256, c.edgeTie[k] ? 0 : 1, &lo, &hi);
        break;
    }
    if (lo >= hi) return;
    int x0 = int(lo), x1 = int(hi);
    uint32_t buf[CHUNK];
    if (!c.tex) {
        if (SolidRun(c.pix, c.param, c.colour, row + x0, x1 - x0)) return;
        std::fill(buf, buf + CHUNK, c.colour);
        for (int x = x0; x < x1; x += CHUNK)
            BlendRun(c.pix, c.param, buf, row + x, std::min(CHUNK, x1 - x));
        return;
    }
    if (c.shade != SHADE_PLAIN) {
        for (int px = x0; px < x1; px++) {
            int64_t u = r.u + int64_t(px) * c.u.step, v = r.v + int64_t(px) * c.v.step;
            uint32_t s = SourceAt(c, r, px);
            if (ShadeSpecial(c, px, py, u, v, &s)) row[px] = BlendPixel(c.pix, c.param, s, row[px]);
        }
        return;
    }
    if (c.kind == CMD_TRIANGLE) {
        TriangleSpan(c, r, x0, x1, row);
        return;
    }
    if (!c.vertexColour)
        PlainSpan(c, r, x0, x1, row);
    else
        SpanChunks(c, r, x0, x1, row);
}

// A plain source's pixels [x0, x1) (texel, then trans 0 and the tint, at the
// stepped coordinates as they are): a plain sprite's, or a textured
// triangle's where none of its coordinates needs clamping to the texture.
// The middle of the span goes through the fused vector run; for bilinear
// that is where no tap needs repeating past the border.
static void PlainSpan(const DrawCmd& c, const RowSetup& r, int x0, int x1, uint32_t* row) {
    if (c.pix <= PIX_SUBTRACT) {
        bool skipEdges = SkipsEdges(c); // then [x0, x1) is already the middle
        int64_t ilo = x0, ihi = x1;
        // (The run's ends bound its taps; only a run reaching past the
        // texture needs the divisions of the narrowing.)
        if (c.bilinear && !skipEdges &&
            !TapsInside(c, r.u + int64_t(x0) * c.u.step, r.v + int64_t(x0) * c.v.step, x1 - x0))
            NarrowToTapsInside(c, r, &ilo, &ihi);
        if (ilo < ihi) {
            int a = int(ilo), b = int(ihi);
            if (!skipEdges) PlainChunks(c, r, x0, a, row);
            if (!SpriteRunVector(c, r.u + int64_t(a) * c.u.step, r.v + int64_t(a) * c.v.step, row + a, b - a))
                PlainChunks(c, r, a, b, row);
            if (!skipEdges) PlainChunks(c, r, b, x1, row);
            return;
        }
        if (skipEdges) return;
    }
    PlainChunks(c, r, x0, x1, row);
}

// The covered pixels [x0, x1) of a textured triangle's row. Its texture
// coordinates are clamped to the texture, which changes only the pixels
// where they leave it: along the row they move linearly, so those lie at
// the ends, and between them the source is a plain sprite's (or, with
// vertex colour, goes through VertexChunks).
static void TriangleSpan(const DrawCmd& c, const RowSetup& r, int x0, int x1, uint32_t* row) {
    int64_t lo = x0, hi = x1;
    if (TriangleSkipsClear(c)) {
        // A clamped coordinate reads only edge texels, so with a clear edge
        // only the pixels whose first tap lies in the tap box can draw, and
        // there every tap lies on the texture: the coordinates are a plain
        // sprite's, and its tap rectangles apply as well.
        NarrowToTapBox(c, r, &lo, &hi);
        if (lo >= hi) return;
        if (c.tapRects)
            SpanTapRects(c, r, lo, hi, row);
        else
            SpanMiddle(c, r, int(lo), int(hi), row);
        return;
    }
    const int64_t u0 = r.u + int64_t(x0) * c.u.step, u1 = r.u + int64_t(x1 - 1) * c.u.step;
    const int64_t v0 = r.v + int64_t(x0) * c.v.step, v1 = r.v + int64_t(x1 - 1) * c.v.step;
    // A row whose ends both lie on the texture lies on it throughout.
    if (std::min(u0, u1) < 0 || std::max(u0, u1) > (int64_t(c.texW) << 16) - 1 || std::min(v0, v1) < 0 ||
        std::max(v0, v1) > (int64_t(c.texH) << 16) - 1) {
        NarrowSpan(r.u, c.u.step, 0, &lo, &hi);
        NarrowSpan((int64_t(c.texW) << 16) - 1 - r.u, -c.u.step, 0, &lo, &hi);
        NarrowSpan(r.v, c.v.step, 0, &lo, &hi);
        NarrowSpan((int64_t(c.texH) << 16) - 1 - r.v, -c.v.step, 0, &lo, &hi);
    }
    if (lo >= hi) {
        SpanChunks(c, r, x0, x1, row);
        return;
    }
    int a = int(lo), b = int(hi);
    SpanChunks(c, r, x0, a, row);
    if (c.vertexColour)
        VertexChunks(c, r, a, b, row);
    else
        PlainSpan(c, r, a, b, row);
    SpanChunks(c, r, b, x1, row);
}

// Samples n pixels of a plain source from (u, v) on into buf.
static inline void SamplePlain(const DrawCmd& c, int64_t u, int64_t v, uint32_t* buf, int n) {
    if (c.bilinear) {
        if (TapsInside(c, u, v, n)) {
            for (int i = 0; i < n; i++, u += c.u.step, v += c.v.step)
                buf[i] = SampleBilinearInside(c, u, v);
        } else {
            for (int i = 0; i < n; i++, u += c.u.step, v += c.v.step)
                buf[i] = SampleBilinearVector(c, u, v);
        }
    } else if (c.v.step == 0) {
        const uint32_t* texRow = c.tex + size_t(v >> 16) * size_t(c.texPitch);
        for (int i = 0; i < n; i++, u += c.u.step)
            buf[i] = texRow[u >> 16];
    } else {
        for (int i = 0; i < n; i++, u += c.u.step, v += c.v.step)
            buf[i] = SampleNearest(c, u, v);
    }
}

// A plain source's pixels [x0, x1) in chunks: sample, modulate, blend.
static void PlainChunks(const DrawCmd& c, const RowSetup& r, int x0, int x1, uint32_t* row) {
    uint32_t buf[CHUNK];
    for (int x = x0; x < x1; x += CHUNK) {
        int n = std::min(CHUNK, x1 - x);
        SamplePlain(c, r.u + int64_t(x) * c.u.step, r.v + int64_t(x) * c.v.step, buf, n);
        if (c.opaqueSource || c.tinted) ModulateRun(c, buf, n);
        BlendRun(c.pix, c.param, buf, row + x, n);
    }
}

// A vertex-coloured triangle's pixels [x0, x1) where no texture coordinate
// needs clamping, in chunks: sample as a plain source, then the colour
// channels stepped along the row multiply (ModulateVertex), then blend.
static void VertexChunks(const DrawCmd& c, const RowSetup& r, int x0, int x1, uint32_t* row) {
    uint32_t buf[CHUNK];
    int64_t f[4];
    for (int k = 0; k < 4; k++)
        f[k] = r.vc[k] + int64_t(x0) * c.vc[k].step + 32768;
    const uint32_t opaque = c.opaqueSource ? 0xFF000000u : 0u;
    for (int x = x0; x < x1; x += CHUNK) {
        int n = std::min(CHUNK, x1 - x);
        SamplePlain(c, r.u + int64_t(x) * c.u.step, r.v + int64_t(x) * c.v.step, buf, n);
        for (int i = 0; i < n; i++) {
            uint32_t col[4];
            for (int k = 0; k < 4; k++) {
                col[k] = uint32_t(std::clamp<int64_t>(f[k] >> 16, 0, 255));
                f[k] += c.vc[k].step;
            }
            uint32_t cr = col[2], cg = col[1], cb = col[0];
            if (c.tinted) {
                cr = Div255(cr * c.tint[0]);
                cg = Div255(cg * c.tint[1]);
                cb = Div255(cb * c.tint[2]);
            }
            // Each channel times its factor (below 65281 in its lane), then
            // Div255 in every lane.
            uint64_t t = Spread(buf[i] | opaque);
            uint64_t prod = (t & 0xFFFFull) * cb | ((t & 0xFFFF0000ull) * cg) |
                            ((t & 0xFFFF00000000ull) * cr) | ((t >> 48) * col[3]) << 48;
            buf[i] = Pack(Div255Lanes(prod));
        }
        BlendRun(c.pix, c.param, buf, row + x, n);
    }
}

// Textured pixels [x0, x1) of a row, one source pixel at a time (SourceAt),
// blended in chunks.
static void SpanChunks(const DrawCmd& c, const RowSetup& r, int x0, int x1, uint32_t* row) {
    if (c.kind == CMD_SPRITE && !c.vertexColour) {
        PlainChunks(c, r, x0, x1, row);
        return;
    }
    uint32_t buf[CHUNK];
    for (int x = x0; x < x1; x += CHUNK) {
        int n = std::min(CHUNK, x1 - x);
        for (int i = 0; i < n; i++)
            buf[i] = SourceAt(c, r, x + i);
        BlendRun(c.pix, c.param, buf, row + x, n);
    }
}

static void RasteriseBand(const DrawCmd* cmds, int count, const RenderTarget& t, int y0, int y1) {
    for (int n = 0; n < count; n++) {
        const DrawCmd& c = cmds[n];
        int a = std::max(c.top, y0), b = std::min(c.bottom, y1);
        for (int py = a; py < b; py++)
            SpanRow(c, py, t.pixels + size_t(py) * size_t(t.pitch));
    }
}

void RasteriseCommandAlone(const DrawCmd& c, const RenderTarget& t) {
    RasteriseBand(&c, 1, t, 0, t.height);
}

// ---------------------------------------------------------------- worker pool
struct WorkerPool {
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable wake, finished;
    std::function<void()> job;
    uint64_t generation = 0;
    int busy = 0;
    bool quit = false;
};
// Never destroyed: workers idle in a wait at exit, and tearing the pool down
// under them would hang the exit.
static WorkerPool& g_pool = *new WorkerPool;

static void WorkerMain(uint64_t seen) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(g_pool.mutex);
            g_pool.wake.wait(lock, [&] { return g_pool.quit || g_pool.generation != seen; });
            if (g_pool.quit) return;
            seen = g_pool.generation;
            job = g_pool.job;
        }
        job();
        std::lock_guard<std::mutex> lock(g_pool.mutex);
        if (--g_pool.busy == 0) g_pool.finished.notify_all();
    }
}

void StopRenderWorkers() {
    {
        std::lock_guard<std::mutex> lock(g_pool.mutex);
        g_pool.quit = true;
    }
    g_pool.wake.notify_all();
    for (auto& th : g_pool.threads)
        th.join();
    g_pool.threads.clear();
    g_pool.quit = false;
}

static void RunOnPool(int threads, const std::function<void()>& job) {
    if (int(g_pool.threads.size()) != threads - 1) {
        StopRenderWorkers();
        for (int i = 0; i < threads - 1; i++)
            g_pool.threads.emplace_back(WorkerMain, g_pool.generation);
    }
    {
        std::lock_guard<std::mutex> lock(g_pool.mutex);
        g_pool.job = job;
        g_pool.busy = threads - 1;
        g_pool.generation++;
    }
    g_pool.wake.notify_all();
    job();
    std::unique_lock<std::mutex> lock(g_pool.mutex);
    g_pool.finished.wait(lock, [] { return g_pool.busy == 0; });
}

// Rows per band in one thread: 32 rows of the screen are 100 KB.
static const int SOLO_BAND = 32;

// A command's estimated cost per covered pixel of its box, in units of a
// solid fill's (bilinear sampling and vertex colour cost the most, a clear
// the least). Only the split of the work into bands uses it.
static int PixelCost(const DrawCmd& c) {
    if (c.kind == CMD_CLEAR) return 1;
    if (c.kind == CMD_LINE) return 0;
    if (!c.tex) return 2;
    int cost = c.bilinear ? 8 : 4;
    if (c.kind == CMD_TRIANGLE) cost += 2;
    if (c.vertexColour || c.shade != SHADE_PLAIN) cost += 4;
    return cost;
}

// Targets up to this tall are cut by cost, taller ones into equal bands.
static const int MAX_COST_ROWS = 2048;
static const int MAX_BANDS = 256;
// Per-row cost (each row's rise over the one above while summing) and band
// starts; only the rasterising thread uses them.
static int64_t g_rowCost[MAX_COST_ROWS + 1];
static int g_bandStart[MAX_BANDS + 1];

// Cuts [0, height) into at most `bands` bands of about equal estimated cost
// (each command's box width times PixelCost on every row of its box, plus a
// little per row), into g_bandStart; returns the number of bands.
static int CutBandsByCost(const DrawCmd* cmds, int count, int height, int bands) {
    std::fill(g_rowCost, g_rowCost + height + 1, 0);
    for (int n = 0; n < count; n++) {
        const DrawCmd& c = cmds[n];
        int a = std::clamp(c.top, 0, height), b = std::clamp(c.bottom, 0, height);
        if (a >= b) continue;
        int64_t w = int64_t(std::max(c.right - c.left, 0)) * PixelCost(c) + 16;
        g_rowCost[a] += w;
        g_rowCost[b] -= w;
    }
    int64_t run = 0, total = 0;
    for (int y = 0; y < height; y++) {
        run += g_rowCost[y];
        g_rowCost[y] = run + 64; // every row costs something
        total += g_rowCost[y];
    }
    int made = 0;
    g_bandStart[0] = 0;
    int64_t sum = 0;
    for (int y = 0; y < height; y++) {
        sum += g_rowCost[y];
        // Close a band once it holds its share of the whole.
        if (made + 1 < bands && sum * bands >= total * (made + 1) && y + 1 < height)
            g_bandStart[++made] = y + 1;
    }
    g_bandStart[++made] = height;
    return made;
}

void RasteriseCommands(const DrawCmd* cmds, int count, const RenderTarget& t, int threads) {
    if (count <= 0) return;
    if (threads <= 1) {
        // Band by band even so: a band's rows stay in the cache while every
        // command passes over them.
        for (int y = 0; y < t.height; y += SOLO_BAND)
            RasteriseBand(cmds, count, t, y, std::min(t.height, y + SOLO_BAND));
        return;
    }
    // Bands of about equal cost handed out in turn, several per thread,
    // keep the threads evenly loaded when the busy part of the picture sits
    // in a few rows (a band's result never depends on the cut).
    int bands = 0;
    const int wanted = std::min(MAX_BANDS, threads * 8);
    if (t.height <= MAX_COST_ROWS) {
        bands = CutBandsByCost(cmds, count, t.height, wanted);
    } else {
        int bandHeight = (t.height + wanted - 1) / wanted;
        for (int y = 0; y < t.height; y += bandHeight)
            g_bandStart[bands++] = y;
        g_bandStart[bands] = t.height;
    }
    std::atomic<int> next{0};
    RunOnPool(threads, [&] {
        for (int b; (b = next.fetch_add(1)) < bands;)
            RasteriseBand(cmds, count, t, g_bandStart[b], g_bandStart[b + 1]);
    });
}
