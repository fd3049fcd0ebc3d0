// RIFF WAVE: plain PCM, the two ADPCM codings that the Windows audio
// compression manager writes (IMA and Microsoft), and MPEG audio carried in
// a WAV. Every length in the file is checked against the bytes really there;
// a short file plays what it holds.
#include "platform/decode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Format tags from the fmt chunk; an EXTENSIBLE file is mapped onto one of the others through its
// sub-format.
enum : int32_t {
    WAVE_FORMAT_PCM = 0x0001,
    WAVE_FORMAT_MS_ADPCM = 0x0002,
    WAVE_FORMAT_IMA_ADPCM = 0x0011,
    WAVE_FORMAT_MPEG = 0x0050,
    WAVE_FORMAT_MPEGLAYER3 = 0x0055,
    WAVE_FORMAT_EXTENSIBLE = 0xFFFE,
};

// Indexed by the step index, which DecodeImaBlock keeps clamped to 0..88, the table's full range.
static const int16_t kImaStepTable[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the whole 4-bit code; bit 3 is the sign, so both halves of the table are equal.
static const int8_t kImaIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// The largest kMsAdaptTable entry is 768, so 768 times any delta up to this bound stays within
// INT32_MAX.
static const int kMsMaxDelta = INT32_MAX / 768;
static const int16_t kMsAdaptTable[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                          768, 614, 512, 409, 307, 230, 230, 230};
// Default predictor pairs, used when the fmt chunk supplies none; a block's predictor byte picks
// one pair and must be below coefCount.
static const int16_t kMsStandardCoefs[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                               {240, 0}, {460, -208}, {392, -232}};

static uint16_t ReadU16(const uint8_t* p) {
    return (uint16_t)(p[0] | (p[1] << 8));
}
static uint32_t ReadU32(const uint8_t* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}
static int16_t Clamp16(int v) {
    return (int16_t)std::clamp(v, -32768, 32767);
}

// Reads the fixed fields at their offsets (tag 0, channels 2, rate 4, block align 12, bits 14) and
// the extra bytes after the size word at 16. extraSize is clipped to what the chunk actually
// holds, so later reads of `extra` stay inside it.
static bool ParseFormat(SoundDecoder* d, const uint8_t* fmt, uint32_t fmtSize) {
    if (fmtSize < 16) return false;
    int tag = ReadU16(fmt);
    int channels = ReadU16(fmt + 2);
    uint32_t rate = ReadU32(fmt + 4);
    int blockAlign = ReadU16(fmt + 12);
    int bits = ReadU16(fmt + 14);
    int extraSize = fmtSize >= 18 ? std::min<int>(ReadU16(fmt + 16), (int)fmtSize - 18) : 0;
    const uint8_t* extra = fmt + 18;
    if (tag == WAVE_FORMAT_EXTENSIBLE) {
        if (extraSize < 22) return false;
        // The tag sits 6 bytes into the extra area, after the valid-bits word and the 4-byte
        // channel mask.
        tag = ReadU16(extra + 6); // the sub-format GUID starts with the plain tag
    }
    if (channels < 1 || channels > SOUND_MAX_CHANNELS || rate < 1000 || rate > 192000) return false;
    d->channels = channels;
    d->rate = (int)rate;
    d->leftChannel = 0;
    // Mono feeds channel 0 to both sides.
    d->rightChannel = channels > 1 ? 1 : 0;
    d->blockAlign = blockAlign;
    switch (tag) {
    case WAVE_FORMAT_PCM:
        if (bits != 8 && bits != 16) return false;
        d->codec = bits == 8 ? SOUND_CODEC_PCM8 : SOUND_CODEC_PCM16;
        // Example: 16-bit stereo gives 4 bytes per frame.
        d->blockAlign = channels * bits / 8; // frames are packed whatever the header says
        return true;
    case WAVE_FORMAT_IMA_ADPCM: {
        // Per channel a 4-byte header (the first sample and the step index),
        // then groups of 4 bytes = 8 samples per channel.
        if (channels > 2 || bits != 4) return false;
        int body = blockAlign - 4 * channels;
        if (body <= 0 || body % (4 * channels) != 0) return false;
        d->codec = SOUND_CODEC_IMA_ADPCM;
        // Example: stereo with blockAlign 1024 leaves 1016 body bytes, which is 127 groups, so
        // each block holds 1 + 127 * 8 = 1017 frames.
        d->samplesPerBlock = 1 + body / (4 * channels) * 8;
        return true;
    }
    case WAVE_FORMAT_MS_ADPCM: {
        // A 7-byte header per channel (predictor, delta, two samples), then
        // one nibble per sample, channels interleaved.
        if (channels > 2 || bits != 4 || blockAlign < 7 * channels) return false;
        // Example: mono with blockAlign 256 gives 2 + 249 * 2 = 500 samples, and a header value
        // outside 2..500 is replaced by 500.
        int maxSamples = 2 + (blockAlign - 7 * channels) * 2 / channels;
        int samples = extraSize >= 2 ? ReadU16(extra) : 0;
        if (samples < 2 || samples > maxSamples) samples = maxSamples;
        d->codec = SOUND_CODEC_MS_ADPCM;
        d->samplesPerBlock = samples;
        int count = extraSize >= 4 ? ReadU16(extra + 2) : 0;
        // The file's coefficient table is used only if all its entries are present, and at most 32
        // of them fit in coefs.
        if (count >= 1 && extraSize >= 4 + 4 * count) {
            d->coefCount = std::min(count, 32);
            for (int i = 0; i < d->coefCount; i++) {
                d->coefs[i][0] = (int16_t)ReadU16(extra + 4 + 4 * i);
                d->coefs[i][1] = (int16_t)ReadU16(extra + 6 + 4 * i);
            }
        } else {
            d->coefCount = 7;
            memcpy(d->coefs, kMsStandardCoefs, sizeof kMsStandardCoefs);
        }
        return true;
    }
    case WAVE_FORMAT_MPEG:
    // The header's channels and rate are kept for now; OpenWavDecoder then hands the data chunk to
    // mpg123, which sets the real values.
    case WAVE_FORMAT_MPEGLAYER3: d->codec = SOUND_CODEC_MPEG; return true;
    default: return false;
    }
}

// Walks the chunks from offset 12, keeping the first fmt chunk, the first data chunk and the last
// fact count; each chunk is padded to an even size.
bool OpenWavDecoder(SoundDecoder* d) {
    const uint8_t* b = d->bytes;
    size_t size = d->size;
    if (size < 12 || memcmp(b, "RIFF", 4) != 0 || memcmp(b + 8, "WAVE", 4) != 0) return false;
    // The chunks may come in any order; the format is needed before the data
    // makes sense, so find both first.
    size_t fmtAt = 0, fmtSize = 0, dataAt = 0, dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        uint32_t chunkSize = ReadU32(b + pos + 4);
        size_t body = pos + 8;
        // A chunk that claims more bytes than the file holds keeps only what is there.
        size_t avail = std::min<size_t>(chunkSize, size - body); // a cut-off file keeps what it has
        if (memcmp(b + pos, "fmt ", 4) == 0 && fmtAt == 0) {
            fmtAt = body;
            fmtSize = avail;
        } else if (memcmp(b + pos, "fact", 4) == 0 && avail >= 4) {
            d->totalFrames = ReadU32(b + body);
        } else if (memcmp(b + pos, "data", 4) == 0 && dataAt == 0) {
            dataAt = body;
            dataSize = avail;
        }
        // Such a chunk is also the last one read, so pos never runs past the end.
        if (chunkSize > size - body) break;
        pos = body + chunkSize + (chunkSize & 1);
    }
    if (fmtAt == 0 || dataAt == 0 || !ParseFormat(d, b + fmtAt, (uint32_t)fmtSize)) return false;
    d->dataStart = dataAt;
    d->dataEnd = dataAt + dataSize;
    d->readPos = d->dataStart;
    // For MPEG the rest is left to mpg123 over the data chunk alone, and its open sets the rate,
    // channels and length.
    if (d->codec == SOUND_CODEC_MPEG) return OpenMpegDecoder(d, b + d->dataStart, dataSize);
    if (d->codec == SOUND_CODEC_PCM8 || d->codec == SOUND_CODEC_PCM16) {
        d->totalFrames = -1;
        // PCM ignores any fact chunk, and a trailing partial frame is not counted.
        d->lengthHint = (int64_t)(dataSize / d->blockAlign);
    } else {
        // A partial last block counts as a whole one, and the fact count then trims the total.
        // Example: 10000 bytes at blockAlign 1024 make 10 blocks, which at 1017 frames each gives
        // 10170.
        int64_t blocks = (int64_t)((dataSize + d->blockAlign - 1) / d->blockAlign);
        d->lengthHint = blocks * d->samplesPerBlock;
        if (d->totalFrames >= 0) d->lengthHint = std::min(d->lengthHint, d->totalFrames);
    }
    return true;
}

// One IMA ADPCM block (possibly cut short) into d->block; false at the end.
static bool DecodeImaBlock(SoundDecoder* d) {
    int ch = d->channels;
    size_t avail = std::min<size_t>(d->blockAlign, d->dataEnd - d->readPos);
    if (avail < (size_t)(4 * ch)) return false;
    const uint8_t* p = d->bytes + d->readPos;
    d->readPos += avail;
    int groups = (int)((avail - 4 * ch) / (4 * ch));
    int frames = 1 + groups * 8;
    d->block.assign((size_t)frames * ch, 0);
    for (int c = 0; c < ch; c++) {
        int predictor = (int16_t)ReadU16(p + 4 * c);
        int index = std::clamp<int>(p[4 * c + 2], 0, 88);
        d->block[c] = (int16_t)predictor;
        for (int g = 0; g < groups; g++) {
            const uint8_t* q = p + 4 * ch + (g * ch + c) * 4;
            for (int k = 0; k < 8; k++) {
                int nibble = (q[k / 2] >> ((k & 1) * 4)) & 15;
                int step = kImaStepTable[index];
                // Example: step 16 and nibble 5 give 2 + 16 + 4 = 22, which is added because bit 3
                // is clear.
                int diff = step >> 3;
                if (nibble & 4) diff += step;
                if (nibble & 2) diff += step >> 1;
                if (nibble & 1) diff += step >> 2;
                predictor = std::clamp(nibble & 8 ? predictor - diff : predictor + diff, -32768, 32767);
                index = std::clamp(index + kImaIndexTable[nibble], 0, 88);
                d->block[(size_t)(1 + g * 8 + k) * ch + c] = (int16_t)predictor;
            }
        }
    }
    return true;
}

// One Microsoft ADPCM block (possibly cut short) into d->block.
static bool DecodeMsBlock(SoundDecoder* d) {
    int ch = d->channels;
    size_t avail = std::min<size_t>(d->blockAlign, d->dataEnd - d->readPos);
    if (avail < (size_t)(7 * ch)) return false;
    const uint8_t* p = d->bytes + d->readPos;
    d->readPos += avail;
    int coef1[2], coef2[2], delta[2], s1[2], s2[2];
    for (int c = 0; c < ch; c++) {
        int predictor = p[c];
        if (predictor >= d->coefCount) return false; // corrupt: end the pass here
        coef1[c] = d->coefs[predictor][0];
        coef2[c] = d->coefs[predictor][1];
        delta[c] = (int16_t)ReadU16(p + ch + 2 * c);
        s1[c] = (int16_t)ReadU16(p + 3 * ch + 2 * c);
        s2[c] = (int16_t)ReadU16(p + 5 * ch + 2 * c);
    }
    // Limited both by the bytes present and by samplesPerBlock. Example: a mono 256-byte block
    // with 500 samples per block gives min(498, 498) = 498 nibbles, so 500 frames.
    int nibbleCount = std::min<int>((int)(avail - 7 * ch) * 2, (d->samplesPerBlock - 2) * ch);
    int frames = 2 + nibbleCount / ch;
    d->block.assign((size_t)frames * ch, 0);
    for (int c = 0; c < ch; c++) {
        d->block[c] = (int16_t)s2[c]; // the older sample comes first
        d->block[ch + c] = (int16_t)s1[c];
    }
    const uint8_t* q = p + 7 * ch;
    // Nibbles alternate channels, so nibble i belongs to channel i % ch.
    for (int i = 0; i < (frames - 2) * ch; i++) {
        int c = i % ch;
        int nibble = (q[i / 2] >> ((i & 1) ? 0 : 4)) & 15; // high nibble first
        int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
        // The file's coefficients and samples may take the sum past 32 bits.
        int predicted = (int)(((int64_t)s1[c] * coef1[c] + (int64_t)s2[c] * coef2[c]) >> 8);
        int sample = Clamp16(predicted + signedNibble * delta[c]);
        s2[c] = s1[c];
        s1[c] = sample;
        // Bad data can grow the step without end; it is bounded where the
        // next growth still fits in 32 bits (the output is clamped long before).
        delta[c] = std::clamp((kMsAdaptTable[nibble] * delta[c]) >> 8, 16, kMsMaxDelta);
        d->block[(size_t)(2 * ch + i)] = (int16_t)sample;
    }
    return true;
}

// Output stops at the fact count when the file has one. PCM is converted straight from the data
// chunk. ADPCM hands out the current decoded block and decodes the next one when it runs out; a
// block that cannot be decoded moves readPos to the end, so every later call returns 0.
int ReadWavDecoder(SoundDecoder* d, int16_t* out, int maxFrames) {
    int ch = d->channels;
    int64_t limit = maxFrames;
    if (d->totalFrames >= 0) limit = std::min<int64_t>(limit, d->totalFrames - d->framesOut);
    if (limit <= 0) return 0;
    int done = 0;
    switch (d->codec) {
    case SOUND_CODEC_PCM8:
    case SOUND_CODEC_PCM16: {
        size_t frameBytes = (size_t)d->blockAlign;
        // A trailing partial frame is never read.
        int64_t frames = std::min<int64_t>(limit, (int64_t)((d->dataEnd - d->readPos) / frameBytes));
        const uint8_t* p = d->bytes + d->readPos;
        for (int64_t i = 0; i < frames * ch; i++) {
            // 8-bit samples are unsigned and centred on 128, so 255 becomes 32512 and 0 becomes
            // -32768.
            out[i] =
                d->codec == SOUND_CODEC_PCM8 ? (int16_t)((p[i] - 128) << 8) : (int16_t)ReadU16(p + 2 * i);
        }
        d->readPos += (size_t)frames * frameBytes;
        done = (int)frames;
        break;
    }
    case SOUND_CODEC_IMA_ADPCM:
    case SOUND_CODEC_MS_ADPCM:
        while (done < limit) {
            // The block starts out empty, so the first pass through the loop decodes the first
            // block.
            size_t blockFrames = d->block.size() / ch;
            if (d->blockPos >= blockFrames) {
                bool ok = d->codec == SOUND_CODEC_IMA_ADPCM ? DecodeImaBlock(d) : DecodeMsBlock(d);
                d->blockPos = 0;
                if (!ok) {
                    d->block.clear();
                    d->readPos = d->dataEnd;
                    break;
                }
                // Loops back to hand out frames from the new block.
                continue;
            }
            int n = (int)std::min<int64_t>(limit - done, (int64_t)(blockFrames - d->blockPos));
            memcpy(out + (size_t)done * ch, d->block.data() + d->blockPos * ch, sizeof(int16_t) * n * ch);
            d->blockPos += n;
            done += n;
        }
        break;
    default: break;
    }
    d->framesOut += done;
    return done;
}
