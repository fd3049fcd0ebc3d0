// The fused sprite run: sample, trans 0 and tint, blend, store, all in
// 16-bit lanes, N pixels at a time. Included once per instruction set by
// render_span.cpp, inside a namespace that defines the vector type V, the
// lane count N and the primitives used below. Each step repeats the scalar
// arithmetic of render_raster.cpp lane for lane; nothing here may round
// differently.
//
// Besides the plain lane operations each namespace gives CopyPart (the
// first n < N pixels), SpreadWeights (a coordinate's 8-bit fraction, bits
// 8-15 of each 32-bit lane, into the four 16-bit lanes of its pixel, per
// half), SplitPairs (a half's texel pairs as the left and the right texels
// in 16-bit lanes), GatherTaps (the texel pairs at the given indices and a
// row below, in the halves' order) and BroadcastAlpha16.
//
// Pixel order: a vector of N pixels splits into a "low" half (pixels 0, 1
// and, with 256 bits, 4, 5) and a "high" half (2, 3 and 6, 7) of 16-bit
// lanes, the way the byte unpacks split them; every per-pixel vector below
// follows the same split so that PackUs16 puts the pixels back in order.

// Div255 in every 16-bit lane (lanes below 65281): with s = t + 128,
// (s + (s >> 8)) >> 8 equals (s x 257) >> 16, the high half of one multiply
// (s x 257 = s x 256 + s, and adding the fraction s / 256 in place of its
// floor never crosses a multiple of 256 on its own).
//
// The blend's constants are made once per run and hidden from the
// compiler's view of their values, so that it keeps them (in registers or on
// the stack) instead of building each again in every pass of a loop.
struct BlendConsts {
    V half, m257, max255;
};
static inline BlendConsts MakeBlendConsts() {
    BlendConsts b = {Set16(128), Set16(257), Set16(255)};
    __asm__("" : "+x"(b.half), "+x"(b.m257), "+x"(b.max255));
    return b;
}
static inline V Div255V(V t, const BlendConsts& b) {
    return MulHiU16(Add16(t, b.half), b.m257);
}

// The blend of BlendOne for ALPHA, ADD and SUBTRACT (COPY takes the source).
// Opaque: every source alpha is 255, so a = Div255(255 x param) = param.
template <int P, bool Opaque = false>
static inline V BlendHalf(V s16, V d16, V param16, const BlendConsts& b) {
    if constexpr (P == PIX_COPY) {
        return s16;
    } else {
        V a = param16;
        if constexpr (!Opaque) a = Div255V(Mullo16(BroadcastAlpha16(s16), param16), b);
        if constexpr (P == PIX_ALPHA) {
            V inv = Sub16(b.max255, a);
            return Div255V(Add16(Mullo16(s16, a), Mullo16(d16, inv)), b);
        } else {
            V k = Div255V(Mullo16(s16, a), b);
            if constexpr (P == PIX_ADD) return Min16(Add16(d16, k), b.max255);
            return SubsU16(d16, k);
        }
    }
}

// (p0 x (256 - w) + p1 x w + 128) >> 8 in every lane, as
// (p0 x 256 + 128 + (p1 - p0) x w) >> 8: the sum lies in 0-65408, so 16-bit
// lanes that wrap on the way still end on it exactly.
static inline V Lerp16(V p0, V p1, V w, V half) {
    return Srli16(Add16(Or(Slli16(p0, 8), half), Mullo16(Sub16(p1, p0), w)), 8);
}

struct RunFactors {
    V param16, tint16, opaque16, keepAlpha, alphaLanes;
    BlendConsts b;
    bool tinted, opaque;
};

static inline RunFactors MakeFactors(const DrawCmd& c) {
    RunFactors f;
    f.param16 = Set16(short(c.param));
    f.tint16 = Set4x16(255, c.tint[0], c.tint[1], c.tint[2]);
    f.opaque16 = Set4x16(255, 0, 0, 0);
    f.alphaLanes = f.opaque16;
    f.keepAlpha = Set32(int(0xFF000000u));
    __asm__("" : "+x"(f.opaque16), "+x"(f.alphaLanes), "+x"(f.keepAlpha)); // kept, not built again (see BlendConsts)
    f.b = MakeBlendConsts();
    f.tinted = c.tinted;
    f.opaque = c.opaqueSource;
    return f;
}

// Trans 0, tint and blend of one vector of pixels whose source sits in the
// two halves sLo, sHi; writes dst. SkipClear: first look whether every
// source pixel is fully transparent (bilinear runs look at the taps
// instead, before sampling). Opaque: the caller knows every source alpha is
// 255 (every tap's is), so the blend's alpha factor is the parameter itself.
template <int P, bool SkipClear = true, bool Opaque = false>
static inline void Finish(const RunFactors& f, V sLo, V sHi, uint32_t* dst) {
    if constexpr (Opaque) {
        // The blend never reads the source's alpha lanes then.
    } else if (f.opaque) {
        sLo = Or(sLo, f.opaque16);
        sHi = Or(sHi, f.opaque16);
    } else if constexpr (P != PIX_COPY && SkipClear) {
        // Every texel fully transparent: the blend leaves the destination.
        if (AlphaLanesZero(Or(sLo, sHi), f.alphaLanes)) return;
    }
    if (f.tinted) {
        sLo = Div255V(Mullo16(sLo, f.tint16), f.b);
        sHi = Div255V(Mullo16(sHi, f.tint16), f.b);
    }
    V d = LoadU(dst);
    V lo = BlendHalf<P, Opaque>(sLo, UnpackLo8(d, Zero()), f.param16, f.b);
    V hi = BlendHalf<P, Opaque>(sHi, UnpackHi8(d, Zero()), f.param16, f.b);
    V r = PackUs16(lo, hi);
    StoreU(dst, Or(And(d, f.keepAlpha), AndNot(f.keepAlpha, r)));
}

struct BilinearConsts {
    V pitchAndOne, highHalf, half;
};

// One vector of bilinear pixels sampled at the 16.16 points (vu, vv),
// already shifted by half a texel.
template <int P>
__attribute__((always_inline)) static inline void BilinearGroup(const RunFactors& f, const BilinearConsts& k, const uint32_t* tex, int pitch, V vu,
                                 V vv, uint32_t* dst) {
    // Texel index y x pitch + x by one multiply-add per lane (both below
    // 2^14, so they fit the signed 16-bit operands).
    V topLo, topHi, botLo, botHi;
    GatherTaps(tex, pitch, MAddPairs(Or(Srli32(vv, 16), And(vu, k.highHalf)), k.pitchAndOne), &topLo, &topHi,
               &botLo, &botHi);
    // Every tap fully transparent: so is every sample.
    if (!f.opaque && P != PIX_COPY && AlphaLanesZero(Or(Or(topLo, topHi), Or(botLo, botHi)), f.keepAlpha)) return;
    V wxLo, wxHi, wyLo, wyHi;
    SpreadWeights(vu, &wxLo, &wxHi);
    SpreadWeights(vv, &wyLo, &wyHi);
    V l, r;
    SplitPairs(topLo, &l, &r);
    V tLo = Lerp16(l, r, wxLo, k.half);
    SplitPairs(botLo, &l, &r);
    V bLo = Lerp16(l, r, wxLo, k.half);
    SplitPairs(topHi, &l, &r);
    V tHi = Lerp16(l, r, wxHi, k.half);
    SplitPairs(botHi, &l, &r);
    V bHi = Lerp16(l, r, wxHi, k.half);
    V sLo = Lerp16(tLo, bLo, wyLo, k.half), sHi = Lerp16(tHi, bHi, wyHi, k.half);
    // Every tap opaque (or trans 0): every sample is too, and the blend
    // needs no alpha of its own.
    if (P != PIX_COPY &&
        (f.opaque || AlphaLanesFull(And(And(topLo, topHi), And(botLo, botHi)), f.keepAlpha)))
        Finish<P, false, true>(f, sLo, sHi, dst);
    else
        Finish<P, false>(f, sLo, sHi, dst);
}

// True when every tap of the lanes from the shifted points (ua, va) to
// (ub, vb) lies in clear tiles of the texture (so is alpha 0). The lanes'
// first taps lie in the box those two points span; each tile's clear mark
// covers the taps to the right and below as well. Spans of more than two
// tiles a side (strong shrinking) are not looked at.
static inline bool TapsClear(const uint8_t* tiles, int cols, uint32_t ua, uint32_t ub, uint32_t va,
                             uint32_t vb) {
    const int shift = 16 + ALPHA_TILE_SHIFT;
    uint32_t x0 = std::min(ua, ub) >> shift, x1 = std::max(ua, ub) >> shift;
    uint32_t y0 = std::min(va, vb) >> shift, y1 = std::max(va, vb) >> shift;
    if (x1 - x0 > 1 || y1 - y0 > 1) return false;
    const uint8_t* r0 = tiles + size_t(y0) * size_t(cols);
    const uint8_t* r1 = tiles + size_t(y1) * size_t(cols);
    return (r0[x0] & r0[x1] & r1[x0] & r1[x1]) != 0;
}

// Destination pixels an ADD (every colour channel 255) or SUBTRACT (every
// colour channel 0) cannot change: saturating arithmetic keeps them.
template <int P> static inline bool DestinationSettled(const uint32_t* dst) {
    if constexpr (P == PIX_ADD) return RgbAllFull(LoadU(dst));
    if constexpr (P == PIX_SUBTRACT) return RgbAllEmpty(LoadU(dst));
    return false;
}

// Bilinear, every tap inside the texture: (u, v) is the sample point of the
// first pixel. A last part shorter than N runs with its lanes past the end
// repeating the last pixel (so every read stays on the texture) into a
// scratch copy of the destination.
template <int P> static void BilinearRun(const DrawCmd& c, int64_t u, int64_t v, uint32_t* dst, int n) {
    const RunFactors f = MakeFactors(c);
    BilinearConsts k = {Set32(c.texPitch | (1 << 16)), Set32(int(0xFFFF0000u)), Set16(128)};
    __asm__("" : "+x"(k.highHalf), "+x"(k.half));
    // Inside the texture the shifted coordinates are below 2^30; unsigned,
    // so that stepping past the run's end wraps harmlessly.
    const uint32_t tu = uint32_t(u + c.u.bias - 32768), tv = uint32_t(v + c.v.bias - 32768);
    const uint32_t su = uint32_t(c.u.step), sv = uint32_t(c.v.step);
    V vu = Ramp32(tu, su), vv = Ramp32(tv, sv);
    const V stepU = Set32(int(su * N)), stepV = Set32(int(sv * N));
    // Groups whose taps are all transparent, or whose destination the blend
    // cannot move, are passed over: drawing them would store what is there.
    const uint8_t* tiles = (P != PIX_COPY && !f.opaque) ? c.clearTiles : nullptr;
    const uint32_t lastU = (N - 1) * su, lastV = (N - 1) * sv;
    int done = 0;
    for (; done + N <= n; done += N) {
        const uint32_t ua = tu + uint32_t(done) * su, va = tv + uint32_t(done) * sv;
        const bool skip = (tiles && TapsClear(tiles, c.tileCols, ua, ua + lastU, va, va + lastV)) ||
                          DestinationSettled<P>(dst + done);
        if (!skip) BilinearGroup<P>(f, k, c.tex, c.texPitch, vu, vv, dst + done);
        vu = Add32(vu, stepU);
        vv = Add32(vv, stepV);
    }
    if (done < n) {
        alignas(32) uint32_t lu[N], lv[N], scratch[N] = {};
        int rest = n - done;
        for (int i = 0; i < N; i++) {
            uint32_t at = uint32_t(done + std::min(i, rest - 1));
            lu[i] = tu + at * su;
            lv[i] = tv + at * sv;
        }
        CopyPart(scratch, dst + done, rest);
        BilinearGroup<P>(f, k, c.tex, c.texPitch, LoadU(lu), LoadU(lv), scratch);
        CopyPart(dst + done, scratch, rest);
    }
}

// Nearest: (u, v) is the sample point of the first pixel; every pixel of
// the run lies on the texture.
template <int P> static void NearestRun(const DrawCmd& c, int64_t u, int64_t v, uint32_t* dst, int n) {
    const RunFactors f = MakeFactors(c);
    int done = 0;
    if (c.v.step == 0 && c.u.step == 65536) {
        // Unscaled and unturned: the texels lie side by side.
        const uint32_t* src = c.tex + size_t(v >> 16) * size_t(c.texPitch) + size_t(u >> 16);
        for (; done + N <= n; done += N) {
            V s = LoadU(src + done);
            Finish<P>(f, UnpackLo8(s, Zero()), UnpackHi8(s, Zero()), dst + done);
        }
        u += int64_t(done) * 65536;
    }
    while (done < n) {
        int rest = std::min(N, n - done);
        alignas(32) uint32_t t[N] = {}, scratch[N] = {};
        for (int i = 0; i < rest; i++) {
            t[i] = c.tex[size_t(v >> 16) * size_t(c.texPitch) + size_t(u >> 16)];
            u += c.u.step;
            v += c.v.step;
        }
        V s = LoadU(t);
        if (rest == N) {
            Finish<P>(f, UnpackLo8(s, Zero()), UnpackHi8(s, Zero()), dst + done);
        } else {
            CopyPart(scratch, dst + done, rest);
            Finish<P>(f, UnpackLo8(s, Zero()), UnpackHi8(s, Zero()), scratch);
            CopyPart(dst + done, scratch, rest);
        }
        done += rest;
    }
}

// The whole run; false when the command is not one of these.
static bool SpriteRun(const DrawCmd& c, int64_t u, int64_t v, uint32_t* dst, int n) {
    auto run = [&](auto bilinear, auto nearest) {
        if (c.bilinear)
            bilinear(c, u, v, dst, n);
        else
            nearest(c, u, v, dst, n);
        return true;
    };
    switch (c.pix) {
    case PIX_COPY: return run(BilinearRun<PIX_COPY>, NearestRun<PIX_COPY>);
    case PIX_ALPHA: return run(BilinearRun<PIX_ALPHA>, NearestRun<PIX_ALPHA>);
    case PIX_ADD: return run(BilinearRun<PIX_ADD>, NearestRun<PIX_ADD>);
    case PIX_SUBTRACT: return run(BilinearRun<PIX_SUBTRACT>, NearestRun<PIX_SUBTRACT>);
    default: return false;
    }
}
