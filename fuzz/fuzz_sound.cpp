// Sounds by content (WAV PCM, IMA and MS ADPCM, MPEG in WAV, MP3, Ogg): the
// whole-file decode, and the streaming pass the mixer uses for music, read in
// odd-sized pieces, rewound and read again, then resampled.
#include "platform/decode.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<int16_t> stereo;
    if (DecodeWholeSound(data, size, &stereo) && stereo.size() % 2 != 0) std::abort();

    SoundDecoder d;
    if (!OpenSoundDecoder(&d, data, size)) return 0;
    if (d.channels < 1 || d.channels > SOUND_MAX_CHANNELS || d.rate <= 0) std::abort();
    StereoResampler r;
    StartResampler(&r, d.rate);
    std::vector<int16_t> buffer((size_t)d.channels * 1031);
    std::vector<int16_t> out;
    // Bounded: a stream that never ends is cut after this many frames.
    int64_t frames = 0;
    for (int pass = 0; pass < 2; pass++) {
        for (;;) {
            int got = ReadSoundDecoder(&d, buffer.data(), pass == 0 ? 1031 : 17);
            if (got < 0 || got > 1031) std::abort();
            if (got == 0) break;
            out.clear();
            ResampleFrames(&r, d, buffer.data(), got, &out);
            frames += got;
            if (frames > (int64_t)SOUND_MAX_FRAMES) break;
        }
        if (!RewindSoundDecoder(&d)) break;
    }
    out.clear();
    FlushResampler(&r, &out);
    CloseSoundDecoder(&d);
    return 0;
}
