// Sound decoding: every format the game's sound files may use, made here
// (WAV, ADPCM, Ogg Vorbis) or shipped as a fixture (a tiny MP3), decoded
// whole and streamed, and the files that must be refused.
#include <gtest/gtest.h>

#include "platform/decode.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/platform_host.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

using Bytes = std::vector<uint8_t>;
using Pcm = std::vector<int16_t>;

void Put16(Bytes* b, int v) {
    b->push_back((uint8_t)v);
    b->push_back((uint8_t)(v >> 8));
}
void Put32(Bytes* b, uint32_t v) {
    Put16(b, (int)(v & 0xFFFF));
    Put16(b, (int)(v >> 16));
}
void PutTag(Bytes* b, const char* tag) {
    for (int i = 0; i < 4; i++)
        b->push_back((uint8_t)tag[i]);
}

struct WavSpec {
    int tag, channels, rate, bits, blockAlign;
    Bytes extra; // format bytes after the 16 plain ones (cbSize written before them)
    int factFrames = -1;
    uint32_t dataSizeOverride = 0; // a header claiming more than the file holds
};

Bytes MakeWav(const WavSpec& s, const Bytes& data) {
    Bytes fmt;
    Put16(&fmt, s.tag);
    Put16(&fmt, s.channels);
    Put32(&fmt, s.rate);
    Put32(&fmt, (uint32_t)s.rate * s.blockAlign);
    Put16(&fmt, s.blockAlign);
    Put16(&fmt, s.bits);
    if (!s.extra.empty()) {
        Put16(&fmt, (int)s.extra.size());
        fmt.insert(fmt.end(), s.extra.begin(), s.extra.end());
    }
    Bytes w;
    PutTag(&w, "RIFF");
    Put32(&w, 0);
    PutTag(&w, "WAVE");
    PutTag(&w, "fmt ");
    Put32(&w, (uint32_t)fmt.size());
    w.insert(w.end(), fmt.begin(), fmt.end());
    if (s.factFrames >= 0) {
        PutTag(&w, "fact");
        Put32(&w, 4);
        Put32(&w, (uint32_t)s.factFrames);
    }
    PutTag(&w, "data");
    Put32(&w, s.dataSizeOverride ? s.dataSizeOverride : (uint32_t)data.size());
    w.insert(w.end(), data.begin(), data.end());
    uint32_t riff = (uint32_t)w.size() - 8;
    memcpy(&w[4], &riff, 4);
    return w;
}

Bytes Pcm16Bytes(const Pcm& pcm) {
    Bytes b;
    for (int16_t v : pcm)
        Put16(&b, v);
    return b;
}

// Interleaved sine, a different frequency per channel.
Pcm Tone(int frames, int channels, int rate, double freq, double amp) {
    Pcm out((size_t)frames * channels);
    for (int i = 0; i < frames; i++) {
        for (int c = 0; c < channels; c++) {
            out[(size_t)i * channels + c] =
                (int16_t)std::lrint(amp * std::sin(2 * M_PI * freq * (c + 1) * i / rate));
        }
    }
    return out;
}

// Frequency of one channel of 44.1 kHz stereo from its rising swings through
// zero (with a margin, so that near-silence at the ends counts for nothing).
double MeasureFrequency(const Pcm& stereo, int channel) {
    int rises = 0, first = -1, last = -1;
    bool high = true;
    for (size_t i = 0; i < stereo.size() / 2; i++) {
        int v = stereo[i * 2 + channel];
        if (high && v < -1000) high = false;
        if (!high && v > 1000) {
            high = true;
            if (first < 0) first = (int)i;
            last = (int)i;
            rises++;
        }
    }
    return rises > 1 ? (rises - 1) * 44100.0 / (last - first) : 0.0;
}

double Rms(const Pcm& stereo, int channel) {
    double sum = 0;
    size_t n = stereo.size() / 2;
    for (size_t i = 0; i < n; i++)
        sum += (double)stereo[i * 2 + channel] * stereo[i * 2 + channel];
    return n ? std::sqrt(sum / n) : 0.0;
}

// ---------------------------------------------------------------- encoders (reference side)
const int kImaSteps[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
const int kImaIndexStep[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

struct ImaChannel {
    int predictor = 0, index = 0;
};

// Encodes one sample and moves the state exactly as a decoder will.
int ImaEncode(ImaChannel* s, int sample) {
    int step = kImaSteps[s->index];
    int diff = sample - s->predictor;
    int nibble = diff < 0 ? 8 : 0;
    diff = std::abs(diff);
    for (int bit = 4, part = step; bit > 0; bit >>= 1, part >>= 1) {
        if (diff >= part) {
            nibble |= bit;
            diff -= part;
        }
    }
    int delta = step >> 3;
    if (nibble & 4) delta += step;
    if (nibble & 2) delta += step >> 1;
    if (nibble & 1) delta += step >> 2;
    s->predictor = std::clamp(nibble & 8 ? s->predictor - delta : s->predictor + delta, -32768, 32767);
    s->index = std::clamp(s->index + kImaIndexStep[nibble & 7], 0, 88);
    return nibble;
}

// IMA ADPCM blocks of `blockAlign` bytes; *expected gets what a decoder must
// give back.
Bytes EncodeIma(const Pcm& in, int channels, int blockAlign, Pcm* expected) {
    int perBlock = 1 + (blockAlign - 4 * channels) / (4 * channels) * 8;
    int frames = (int)(in.size() / channels);
    ImaChannel state[2];
    Bytes out;
    expected->clear();
    for (int start = 0; start < frames; start += perBlock) {
        int n = std::min(perBlock, frames - start);
        for (int c = 0; c < channels; c++) {
            state[c].predictor = in[(size_t)start * channels + c];
            Put16(&out, state[c].predictor);
            out.push_back((uint8_t)state[c].index);
            out.push_back(0);
        }
        for (int c = 0; c < channels; c++)
            expected->push_back((int16_t)state[c].predictor);
        Pcm block((size_t)(perBlock - 1) * channels, 0);
        Bytes codes((size_t)(blockAlign - 4 * channels), 0);
        for (int i = 1; i < perBlock; i++) {
            for (int c = 0; c < channels; c++) {
                int sample = i < n ? in[(size_t)(start + i) * channels + c] : 0;
                int nibble = ImaEncode(&state[c], sample);
                block[(size_t)(i - 1) * channels + c] = (int16_t)state[c].predictor;
                int k = i - 1, group = k / 8, within = k % 8;
                codes[(size_t)(group * channels + c) * 4 + within / 2] |=
                    (uint8_t)(nibble << ((within & 1) * 4));
            }
        }
        out.insert(out.end(), codes.begin(), codes.end());
        expected->insert(expected->end(), block.begin(), block.end());
    }
    return out;
}

const int kMsAdapt[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
const int kMsCoefs[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};

Bytes MsExtra(int samplesPerBlock) {
    Bytes e;
    Put16(&e, samplesPerBlock);
    Put16(&e, 7);
    for (auto& c : kMsCoefs) {
        Put16(&e, c[0]);
        Put16(&e, c[1]);
    }
    return e;
}

// Microsoft ADPCM, each block on a different predictor so that all seven
// coefficient pairs are exercised.
Bytes EncodeMs(const Pcm& in, int channels, int blockAlign, Pcm* expected) {
    int perBlock = 2 + (blockAlign - 7 * channels) * 2 / channels;
    int frames = (int)(in.size() / channels);
    Bytes out;
    expected->clear();
    for (int start = 0, blockNo = 0; start < frames; start += perBlock, blockNo++) {
        int pred = blockNo % 7;
        int s1[2], s2[2], delta[2];
        auto at = [&](int i, int c) {
            return i + start < frames ? (int)in[(size_t)(i + start) * channels + c] : 0;
        };
        for (int c = 0; c < channels; c++)
            out.push_back((uint8_t)pred);
        for (int c = 0; c < channels; c++) {
            delta[c] = std::max(16, std::abs(at(1, c) - at(0, c)));
            Put16(&out, delta[c]);
        }
        for (int c = 0; c < channels; c++) {
            s1[c] = at(1, c);
            Put16(&out, s1[c]);
        }
        for (int c = 0; c < channels; c++) {
            s2[c] = at(0, c);
            Put16(&out, s2[c]);
        }
        for (int c = 0; c < channels; c++)
            expected->push_back((int16_t)s2[c]);
        for (int c = 0; c < channels; c++)
            expected->push_back((int16_t)s1[c]);
        int nibbles = (perBlock - 2) * channels;
        Bytes codes((size_t)(nibbles + 1) / 2, 0);
        for (int k = 0; k < nibbles; k++) {
            int c = k % channels, i = 2 + k / channels;
            int predicted = (s1[c] * kMsCoefs[pred][0] + s2[c] * kMsCoefs[pred][1]) >> 8;
            int q = (int)std::lrint((double)(at(i, c) - predicted) / delta[c]);
            q = std::clamp(q, -8, 7);
            int sample = std::clamp(predicted + q * delta[c], -32768, 32767);
            int nibble = q & 15;
            s2[c] = s1[c];
            s1[c] = sample;
            delta[c] = std::max(16, (kMsAdapt[nibble] * delta[c]) >> 8);
            expected->push_back((int16_t)sample);
            codes[(size_t)k / 2] |= (uint8_t)(nibble << ((k & 1) ? 0 : 4));
        }
        out.insert(out.end(), codes.begin(), codes.end());
    }
    return out;
}

Bytes EncodeVorbis(const Pcm& in, int channels, int rate) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    EXPECT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.5f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);
    Bytes out;
    ogg_page og;
    auto writePage = [&]() {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    while (ogg_stream_flush(&os, &og))
        writePage();
    int frames = (int)(in.size() / channels);
    float** buffer = vorbis_analysis_buffer(&vd, frames);
    for (int i = 0; i < frames; i++) {
        for (int c = 0; c < channels; c++)
            buffer[c][i] = in[(size_t)i * channels + c] / 32768.0f;
    }
    vorbis_analysis_wrote(&vd, frames);
    vorbis_analysis_wrote(&vd, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        while (vorbis_bitrate_flushpacket(&vd, &packet)) {
            ogg_stream_packetin(&os, &packet);
            while (ogg_stream_pageout(&os, &og))
                writePage();
        }
    }
    while (ogg_stream_flush(&os, &og))
        writePage();
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

Bytes ReadFixture(const char* name) {
    std::ifstream f(std::string(QV_SOURCE_DIR) + "/tests/fixtures/sound/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// ---------------------------------------------------------------- fixture
class SoundDecode : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::path(QV_BINARY_DIR) / "sound_test_files" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        PlatformOptions o;
        o.headless = true;
        o.gameDir = dir.string();
        ConfigurePlatform(o);
        ResetSoundState();
    }
    void TearDown() override {
        ResetSoundState();
        ConfigurePlatform(PlatformOptions{});
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& name, const Bytes& b) {
        std::ofstream f(dir / name, std::ios::binary);
        f.write((const char*)b.data(), (std::streamsize)b.size());
    }
    // Loads in the given mode, plays once from the start and renders.
    Pcm PlayAndRender(const std::string& name, int mode, int playType, int frames) {
        SetSoundLoadMode(mode);
        int h = LoadSoundFile(name.c_str(), 3, -1);
        EXPECT_GT(h, 0) << name;
        EXPECT_EQ(PlaySoundHandle(h, playType, 1), 0);
        Pcm out((size_t)frames * 2);
        RenderAudioForTest(out.data(), frames);
        ReleaseSound(h, 0);
        return out;
    }
};

Pcm DecodeBytes(const Bytes& b) {
    Pcm out;
    EXPECT_TRUE(DecodeWholeSound(b.data(), b.size(), &out));
    return out;
}

// ---------------------------------------------------------------- PCM
TEST_F(SoundDecode, PcmWavAtEveryRateAndWidth) {
    struct Case {
        int channels, rate, bits;
    };
    const Case cases[] = {{1, 44100, 16}, {2, 44100, 16}, {1, 44100, 8}, {2, 22050, 16}, {1, 11025, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.channels << " ch " << c.rate << " Hz " << c.bits << " bit");
        Pcm tone = Tone(c.rate / 10, c.channels, c.rate, 300, 12000);
        Bytes data;
        Pcm native; // what the file holds, widened to 16 bits
        for (int16_t v : tone) {
            if (c.bits == 8) {
                uint8_t u = (uint8_t)((v >> 8) + 128);
                data.push_back(u);
                native.push_back((int16_t)((u - 128) << 8));
            } else {
                Put16(&data, v);
                native.push_back(v);
            }
        }
        Pcm out = DecodeBytes(MakeWav({1, c.channels, c.rate, c.bits, c.channels * c.bits / 8, {}}, data));
        int ratio = 44100 / c.rate;
        size_t frames = native.size() / c.channels;
        ASSERT_EQ(out.size(), frames * ratio * 2);
        // Every ratio-th output frame is an input frame exactly; between them
        // the line from one to the next. Mono comes out on both sides.
        for (size_t i = 0; i + 1 < frames; i++) {
            for (int side = 0; side < 2; side++) {
                int ch = c.channels == 1 ? 0 : side;
                int a = native[i * c.channels + ch], b = native[(i + 1) * c.channels + ch];
                for (int k = 0; k < ratio; k++) {
                    int expect = a + (int)(((int64_t)(b - a) * (k * 65536 / ratio)) >> 16);
                    ASSERT_EQ(out[(i * ratio + k) * 2 + side], expect) << "frame " << i << " step " << k;
                }
            }
        }
    }
}

// ---------------------------------------------------------------- ADPCM
TEST_F(SoundDecode, AdpcmHandMadeBlocks) {
    // Mono, header predictor 0 and index 0; the first code byte 0x07 holds
    // 7 then 0 (low nibble first): 0 + 11 = 11 (index 8), 11 + 2 = 13.
    Bytes block = {0, 0, 0, 0, 0x07, 0, 0, 0};
    Bytes wav = MakeWav({0x11, 1, 44100, 4, 8, {0xF9, 0x01}}, block);
    Pcm out = DecodeBytes(wav);
    ASSERT_EQ(out.size(), 9u * 2);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 11);
    EXPECT_EQ(out[4], 13);
    // Stereo: the right channel's 4 code bytes follow the left's.
    Bytes stereo = {0, 0, 0, 0, 0x10, 0x00, 0, 0, 0x07, 0, 0, 0, 0x70, 0, 0, 0};
    out = DecodeBytes(MakeWav({0x11, 2, 44100, 4, 16, {0xF9, 0x01}}, stereo));
    ASSERT_EQ(out.size(), 9u * 2);
    // Left as above; right starts at 16: code 0 adds 7 >> 3 = 0, then code 7
    // at index 0 again adds 11.
    const int expected[6] = {0, 16, 11, 16, 13, 27};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(out[i], expected[i]) << i;
    // Microsoft ADPCM, mono: predictor 0 (256, 0), delta 16, newer sample 100,
    // older 50 (played first); codes 1 then -1 (high nibble first):
    // 100 + 16 = 116, then 116 - 16 = 100.
    Bytes ms = {0, 16, 0, 100, 0, 50, 0, 0x1F};
    out = DecodeBytes(MakeWav({0x02, 1, 44100, 4, 8, MsExtra(4)}, ms));
    ASSERT_EQ(out.size(), 4u * 2);
    const int msExpected[4] = {50, 100, 116, 100};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(out[i * 2], msExpected[i]) << i;
}

// Bad Microsoft ADPCM data that keeps asking for the largest step grows
// the step past 32 bits; the step stops at its bound, so a following code
// -8 still swings the output to the bottom (an overflowing step would have
// wrapped to a small one). A coefficient pair at the 16-bit extremes
// predicts from two samples at the extremes without overflowing either.
TEST_F(SoundDecode, AdpcmStepStaysBounded) {
    struct Case {
        int sevens; // codes 7 before the last code -8
        uint8_t predictor;
        int16_t newer, older;
        int firstCoded; // the first sample made from a code
    };
    const Case cases[] = {
        {20, 0, 32767, 0, 32767},
        {40, 0, 32767, 0, 32767},
        {20, 7, -32768, -32768, 32767}, // (-32768 x -32768) x 2 / 256 = 8388608, then clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sevens);
        Bytes ms = {c.predictor, 16, 0};
        Put16(&ms, (uint16_t)c.newer);
        Put16(&ms, (uint16_t)c.older);
        int nibbles = c.sevens + 1;
        Bytes codes((size_t)(nibbles + 1) / 2, 0);
        for (int k = 0; k < nibbles; k++)
            codes[(size_t)k / 2] |= (uint8_t)((k < c.sevens ? 7 : 8) << ((k & 1) ? 0 : 4));
        ms.insert(ms.end(), codes.begin(), codes.end());
        Bytes extra = MsExtra(2 + nibbles);
        extra[2] = 8; // an eighth coefficient pair at the extremes: (-32768, -32768)
        Put16(&extra, 0x8000);
        Put16(&extra, 0x8000);
        Pcm out = DecodeBytes(MakeWav({0x02, 1, 44100, 4, (int)ms.size(), extra}, ms));
        ASSERT_EQ(out.size(), (size_t)(2 + nibbles) * 2);
        EXPECT_EQ(out[2 * 2], c.firstCoded);
        EXPECT_EQ(out[out.size() - 2], -32768);
    }
}

TEST_F(SoundDecode, AdpcmDecodesWhatTheEncoderMeant) {
    struct Case {
        const char* name;
        int tag, channels, blockAlign;
    };
    const Case cases[] = {{"ima mono", 0x11, 1, 256},
                          {"ima stereo", 0x11, 2, 512},
                          {"ms mono", 0x02, 1, 256},
                          {"ms stereo", 0x02, 2, 512}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pcm tone = Tone(5000, c.channels, 44100, 220, 10000); // not a whole number of blocks
        Pcm expected;
        Bytes data;
        Bytes extra;
        int perBlock;
        if (c.tag == 0x11) {
            data = EncodeIma(tone, c.channels, c.blockAlign, &expected);
            perBlock = 1 + (c.blockAlign - 4 * c.channels) / (4 * c.channels) * 8;
            extra = {(uint8_t)perBlock, (uint8_t)(perBlock >> 8)};
        } else {
            data = EncodeMs(tone, c.channels, c.blockAlign, &expected);
            perBlock = 2 + (c.blockAlign - 7 * c.channels) * 2 / c.channels;
            extra = MsExtra(perBlock);
        }
        // The fact chunk trims the last block's padding.
        Pcm out = DecodeBytes(MakeWav({c.tag, c.channels, 44100, 4, c.blockAlign, extra, 5000}, data));
        ASSERT_EQ(out.size(), 5000u * 2);
        for (int i = 0; i < 5000; i++) {
            for (int side = 0; side < 2; side++) {
                int ch = c.channels == 1 ? 0 : side;
                ASSERT_EQ(out[(size_t)i * 2 + side], expected[(size_t)i * c.channels + ch]) << "frame " << i;
            }
        }
        // And the coding is faithful enough to be the same tone.
        EXPECT_NEAR(MeasureFrequency(out, 0), 220, 3);
        // Without the fact chunk the padding of the last block plays too.
        out = DecodeBytes(MakeWav({c.tag, c.channels, 44100, 4, c.blockAlign, extra}, data));
        EXPECT_EQ(out.size(), (size_t)(5000 + perBlock - 1) / perBlock * perBlock * 2);
    }
}

// ---------------------------------------------------------------- Ogg Vorbis and MPEG
TEST_F(SoundDecode, OggVorbisMadeWithTheEncoder) {
    struct Case {
        int channels, rate;
    };
    const Case cases[] = {{2, 44100}, {1, 22050}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.channels << " ch " << c.rate << " Hz");
        Pcm tone = Tone(c.rate / 2, c.channels, c.rate, 440, 12000);
        Pcm out = DecodeBytes(EncodeVorbis(tone, c.channels, c.rate));
        // Vorbis keeps the exact length; the resampler makes it 44.1 kHz.
        EXPECT_EQ(out.size(), (size_t)(c.rate / 2) * (44100 / c.rate) * 2);
        EXPECT_NEAR(MeasureFrequency(out, 0), 440, 4);
        EXPECT_NEAR(MeasureFrequency(out, 1), c.channels == 2 ? 880 : 440, 8);
        EXPECT_NEAR(Rms(out, 0), 12000 / std::sqrt(2.0), 600);
    }
}

TEST_F(SoundDecode, Mp3FixtureAndMpegInsideWav) {
    // tone440.mp3: 0.25 s (5512 frames) of a 440 Hz sine at 22.05 kHz mono,
    // amplitude 16000, made with lame at 64 kbit/s with its gapless header, so
    // the encoder's delay and padding come off again.
    Bytes mp3 = ReadFixture("tone440.mp3");
    ASSERT_FALSE(mp3.empty());
    Pcm out = DecodeBytes(mp3);
    EXPECT_EQ(out.size() / 2, 5512u * 2);
    EXPECT_NEAR(MeasureFrequency(out, 0), 440, 5);
    EXPECT_NEAR(Rms(out, 0), 16000 / std::sqrt(2.0), 2000);
    EXPECT_EQ(Rms(out, 0), Rms(out, 1)); // mono on both sides
    // The same frames carried in a WAV (format 0x0055).
    Pcm inWav = DecodeBytes(MakeWav({0x55, 1, 22050, 0, 1, {}}, mp3));
    EXPECT_EQ(inWav, out);
}

// ---------------------------------------------------------------- streamed = decoded
TEST_F(SoundDecode, StreamingPlaysWhatDecodingPlays) {
    Pcm pcm;
    Write("pcm.wav", MakeWav({1, 2, 22050, 16, 4, {}}, Pcm16Bytes(Tone(30000, 2, 22050, 500, 9000))));
    Write("ima.wav", MakeWav({0x11, 1, 44100, 4, 256, {0xF9, 0x01}},
                             EncodeIma(Tone(40000, 1, 44100, 300, 9000), 1, 256, &pcm)));
    Write("ms.wav", MakeWav({0x02, 2, 32000, 4, 512, MsExtra(500)},
                            EncodeMs(Tone(40000, 2, 32000, 300, 9000), 2, 512, &pcm)));
    Write("tone.ogg", EncodeVorbis(Tone(50000, 2, 44100, 440, 9000), 2, 44100));
    Write("tone.mp3", ReadFixture("tone440.mp3"));
    for (const char* name : {"pcm.wav", "ima.wav", "ms.wav", "tone.ogg", "tone.mp3"}) {
        for (int playType : {SOUND_PLAY_BACKGROUND, SOUND_PLAY_LOOP}) {
            SCOPED_TRACE(::testing::Message() << name << " play " << playType);
            // Longer than the stream ring, so the feeder must keep up, and
            // longer than the shorter files, so those end or repeat.
            Pcm decoded = PlayAndRender(name, SOUND_LOAD_DECODED, playType, 70000);
            Pcm streamed = PlayAndRender(name, SOUND_LOAD_COMPRESSED, playType, 70000);
            EXPECT_GT(Rms(decoded, 0), 1000);
            EXPECT_EQ(decoded, streamed);
        }
    }
}

// ---------------------------------------------------------------- intro and loop
TEST_F(SoundDecode, IntroAndLoopJoinWithoutASeam) {
    // What the player hears equals the two files decoded back to back, the
    // second repeated, to the sample: no gap, no click at either seam, in
    // either load mode and whichever way it is played.
    struct Case {
        const char* intro;
        const char* loop;
        int mode, playType;
    };
    const Case cases[] = {
        {"intro.wav", "loop.wav", SOUND_LOAD_DECODED, SOUND_PLAY_BACKGROUND},
        {"intro.wav", "loop.wav", SOUND_LOAD_COMPRESSED, SOUND_PLAY_BACKGROUND},
        {"intro.ogg", "loop.ogg", SOUND_LOAD_DECODED, SOUND_PLAY_BACKGROUND},
        {"intro.ogg", "loop.ogg", SOUND_LOAD_COMPRESSED, SOUND_PLAY_BACKGROUND},
        {"intro.ogg", "loop.ogg", SOUND_LOAD_COMPRESSED, SOUND_PLAY_LOOP},
        {"intro.mp3", "loop22.wav", SOUND_LOAD_DECODED, SOUND_PLAY_BACKGROUND},
        {"intro.mp3", "loop22.wav", SOUND_LOAD_COMPRESSED, SOUND_PLAY_BACKGROUND},
    };
    Pcm intro = Tone(23000, 2, 44100, 330, 9000), loop = Tone(17000, 2, 44100, 523, 7000);
    Write("intro.wav", MakeWav({1, 2, 44100, 16, 4, {}}, Pcm16Bytes(intro)));
    Write("loop.wav", MakeWav({1, 2, 44100, 16, 4, {}}, Pcm16Bytes(loop)));
    Write("intro.ogg", EncodeVorbis(intro, 2, 44100));
    Write("loop.ogg", EncodeVorbis(loop, 2, 44100));
    Write("intro.mp3", ReadFixture("tone440.mp3"));
    Write("loop22.wav", MakeWav({1, 1, 22050, 16, 2, {}}, Pcm16Bytes(Tone(9000, 1, 22050, 523, 7000))));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.intro << " mode " << c.mode << " play " << c.playType);
        Bytes introBytes, loopBytes;
        {
            std::ifstream a(dir / c.intro, std::ios::binary), b(dir / c.loop, std::ios::binary);
            introBytes.assign(std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>());
            loopBytes.assign(std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>());
        }
        Pcm expected = DecodeBytes(introBytes), once = DecodeBytes(loopBytes);
        for (int i = 0; i < 4; i++)
            expected.insert(expected.end(), once.begin(), once.end());
        SetSoundLoadMode(c.mode);
        int h = LoadSoundWithLoop(c.intro, c.loop);
        ASSERT_GT(h, 0);
        ASSERT_EQ(PlaySoundHandle(h, c.playType, 1), 0);
        Pcm out(expected.size());
        RenderAudioForTest(out.data(), (int)(out.size() / 2));
        EXPECT_EQ(IsSoundPlaying(h), 1);
        size_t firstDiff = std::mismatch(out.begin(), out.end(), expected.begin()).first - out.begin();
        EXPECT_EQ(firstDiff, out.size()) << "first difference at frame " << firstDiff / 2;
        ReleaseSound(h, 0);
    }
}

// ---------------------------------------------------------------- refusals
TEST_F(SoundDecode, BrokenFilesAreRefusedInBothModes) {
    Pcm tone = Tone(1000, 1, 44100, 300, 9000);
    Bytes good = MakeWav({1, 1, 44100, 16, 2, {}}, Pcm16Bytes(tone));
    std::mt19937 random(7);
    Bytes junk(4000);
    for (auto& b : junk)
        b = (uint8_t)random();
    Bytes oggJunk = junk;
    memcpy(oggJunk.data(), "OggS", 4);
    Bytes mpegJunk = junk;
    mpegJunk[0] = 0xFF, mpegJunk[1] = 0xFB, mpegJunk[2] = 0x90, mpegJunk[3] = 0x00;
    Bytes vorbis = EncodeVorbis(Tone(20000, 1, 44100, 440, 9000), 1, 44100);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"riff only", Bytes(good.begin(), good.begin() + 12)},
        {"no data chunk", Bytes(good.begin(), good.begin() + 36)},
        {"empty data", MakeWav({1, 1, 44100, 16, 2, {}}, {})},
        {"no channels", MakeWav({1, 0, 44100, 16, 2, {}}, Pcm16Bytes(tone))},
        {"24-bit", MakeWav({1, 1, 44100, 24, 3, {}}, Bytes(300, 1))},
        {"unknown coding", MakeWav({0x0161, 1, 44100, 16, 2, {}}, Pcm16Bytes(tone))},
        {"ima block too small", MakeWav({0x11, 1, 44100, 4, 2, {}}, Bytes(300, 1))},
        {"ms bad predictor", MakeWav({0x02, 1, 44100, 4, 256, MsExtra(500)}, Bytes(256, 0x7F))},
        {"random bytes", junk},
        {"ogg junk", oggJunk},
        {"mpeg junk", mpegJunk},
        {"cut ogg", Bytes(vorbis.begin(), vorbis.begin() + 60)},
        {"mpeg in wav junk", MakeWav({0x55, 1, 44100, 0, 1, {}}, junk)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pcm out;
        EXPECT_FALSE(DecodeWholeSound(c.bytes.data(), c.bytes.size(), &out));
        Write("bad.wav", c.bytes);
        for (int mode : {SOUND_LOAD_DECODED, SOUND_LOAD_COMPRESSED}) {
            SetSoundLoadMode(mode);
            EXPECT_EQ(LoadSoundFile("bad.wav", 3, -1), -1);
        }
    }
    SetSoundLoadMode(SOUND_LOAD_DECODED);
    EXPECT_EQ(LoadSoundFile("missing.wav", 3, -1), -1);
    EXPECT_EQ(LoadSoundFile(nullptr, 3, -1), -1);
    EXPECT_EQ(LoadSoundWithLoop("missing.wav", "missing.wav"), -1);
}

TEST_F(SoundDecode, ShortAndOversizedFiles) {
    // A data chunk that claims more than the file holds plays what is there.
    Pcm tone = Tone(1000, 1, 44100, 300, 9000);
    Bytes cut = MakeWav({1, 1, 44100, 16, 2, {}, -1, 0xFFFFFFF0u}, Pcm16Bytes(tone));
    Pcm out = DecodeBytes(cut);
    EXPECT_EQ(out.size(), 1000u * 2);
    // Chunks in another order, with an odd-sized one (padded) before them.
    Bytes plain = MakeWav({1, 1, 44100, 16, 2, {}}, Pcm16Bytes(tone));
    Bytes reordered(plain.begin(), plain.begin() + 12);
    PutTag(&reordered, "LIST");
    Put32(&reordered, 3);
    reordered.insert(reordered.end(), {'a', 'b', 'c', 0});
    reordered.insert(reordered.end(), plain.begin() + 36, plain.end());        // data
    reordered.insert(reordered.end(), plain.begin() + 12, plain.begin() + 36); // fmt
    out = DecodeBytes(reordered);
    ASSERT_EQ(out.size(), 1000u * 2);
    EXPECT_EQ(out[2 * 500], tone[500]);
    // An odd byte at the end of 16-bit data is dropped, not read past.
    Bytes odd = MakeWav({1, 1, 44100, 16, 2, {}}, Bytes(7, 0x11));
    out = DecodeBytes(odd);
    EXPECT_EQ(out.size(), 3u * 2);
    // Past ten minutes of sound the decoder gives up: 601 s at 1 kHz.
    Bytes tooLong = MakeWav({1, 1, 1000, 16, 2, {}}, Bytes((size_t)601 * 1000 * 2, 0));
    EXPECT_FALSE(DecodeWholeSound(tooLong.data(), tooLong.size(), &out));
    EXPECT_TRUE(out.empty());
    Write("long.wav", tooLong);
    SetSoundLoadMode(SOUND_LOAD_DECODED);
    EXPECT_EQ(LoadSoundFile("long.wav", 1, -1), -1);
}

} // namespace
