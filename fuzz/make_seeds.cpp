// Writes the seed corpus of every fuzz target into corpus/<target>/: small
// files of each format a reader knows, made here from scratch, plus copies
// of a few files of the sample resource set and the test fixtures (all of
// them our own). Run by tools/fuzz.sh --seeds; the output is committed.
//   make_seeds OUT_DIR SAMPLE_GAME_DIR FIXTURE_DIR
#include "platform/image.h"
#include "shell/shell.h"

#include <cmath>
#include <cstdio> // before jpeglib.h, which uses FILE
#include <jpeglib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Little-endian, low byte first; Put32 writes the low half first, so 0x12345678 becomes 78 56 34
// 12.
void Put16(Bytes* b, uint32_t v) {
    b->push_back(uint8_t(v));
    b->push_back(uint8_t(v >> 8));
}
void Put32(Bytes* b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(Bytes* b, const char* tag) {
    b->insert(b->end(), tag, tag + 4);
}

// A 4x4 picture with alpha: a colour ramp, the last column transparent.
uint32_t Pixel(int x, int y) {
    // Pixel(1, 2) is alpha 255, red 80, green 160, blue 90, which gives 0xFF50A05A.
    uint32_t a = x == 3 ? 0 : 255;
    return (a << 24) | (uint32_t(x * 80) << 16) | (uint32_t(y * 80) << 8) | uint32_t(40 + 50 * ((x + y) & 1));
}

Bytes Bmp(int bpp, bool topDown) {
    // Rows pad to whole 4-byte words: 4 pixels make 12 bytes at 24 bits, 4 bytes at 8 bits and 16
    // bytes at 32 bits.
    const int w = 4, h = 4, stride = ((w * bpp + 31) / 32) * 4, palette = bpp == 8 ? 256 * 4 : 0;
    Bytes v = {'B', 'M'};
    // A 14-byte file header, a 40-byte info header, the palette and the rows: 102 bytes for 24
    // bits.
    Put32(&v, uint32_t(14 + 40 + palette + stride * h));
    Put32(&v, 0);
    Put32(&v, uint32_t(14 + 40 + palette));
    Put32(&v, 40);
    Put32(&v, w);
    // A negative height marks a top-down file; the cast keeps its two's complement bits.
    Put32(&v, uint32_t(topDown ? -h : h));
    Put16(&v, 1);
    Put16(&v, uint32_t(bpp));
    // Compression 0 (uncompressed) and the other five info fields, all zero.
    for (int i = 0; i < 6; i++)
        Put32(&v, 0);
    for (int i = 0; i < palette / 4; i++)
        v.insert(v.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0});
    for (int row = 0; row < h; row++) {
        int y = topDown ? row : h - 1 - row;
        size_t start = v.size();
        for (int x = 0; x < w; x++) {
            uint32_t c = Pixel(x, y);
            if (bpp == 8)
                v.push_back(uint8_t(y * 4 + x));
            else
                v.insert(v.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
            if (bpp == 32) v.push_back(uint8_t(c >> 24));
        }
        while (v.size() - start < size_t(stride))
            v.push_back(0);
    }
    return v;
}

Bytes Tga(int bpp, bool rle) {
    // Image type 10 is run-length true colour and 2 is uncompressed; the zero bytes leave out an
    // ID and a colour map.
    Bytes v = {0, 0, uint8_t(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(&v, 4);
    Put16(&v, 4);
    v.push_back(uint8_t(bpp));
    v.push_back(uint8_t(bpp == 32 ? 8 : 0x20)); // 32-bit bottom-up, 24-bit top-down
    for (int y = 0; y < 4; y++) {
        if (rle) {
            v.push_back(0x80 | 1); // a run of two
            uint32_t c = Pixel(0, y);
            v.insert(v.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
            if (bpp == 32) v.push_back(uint8_t(c >> 24));
            // Header 1 is a raw packet of two, so column 1 repeats column 0's colour in the RLE
            // file, and the loop below starts at column 2.
            v.push_back(1); // two raw pixels
        }
        for (int x = rle ? 2 : 0; x < 4; x++) {
            uint32_t c = Pixel(x, y);
            v.insert(v.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
            if (bpp == 32) v.push_back(uint8_t(c >> 24));
        }
    }
    return v;
}

// A 4-byte magic and a 124-byte header: height comes before width, then 14 zero words, the 32-byte
// pixel format with its four channel masks, and 5 zero words, 128 bytes in all.
Bytes DdsHeader(int w, int h, uint32_t pfFlags, uint32_t fourCC, uint32_t bits) {
    Bytes v = {'D', 'D', 'S', ' '};
    Put32(&v, 124);
    Put32(&v, 0x1007);
    Put32(&v, uint32_t(h));
    Put32(&v, uint32_t(w));
    for (int i = 0; i < 14; i++)
        Put32(&v, 0);
    Put32(&v, 32);
    Put32(&v, pfFlags);
    Put32(&v, fourCC);
    Put32(&v, bits);
    for (uint32_t m : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
        Put32(&v, m);
    for (int i = 0; i < 5; i++)
        Put32(&v, 0);
    return v;
}

Bytes Dds(int kind) { // 0 = 32-bit RGBA, else DXT1 / DXT3 / DXT5
    if (kind == 0) {
        // 16 pixels as little-endian words, so each 0xAARRGGBB lands as B, G, R, A under the masks
        // in the header.
        Bytes v = DdsHeader(4, 4, 0x41, 0, 32);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++)
                Put32(&v, Pixel(x, y));
        return v;
    }
    // One 4x4 block follows the header: 8 colour bytes, preceded by 8 alpha bytes for kinds 3 and
    // 5, for 136 or 144 bytes in all.
    Bytes v = DdsHeader(4, 4, 0x4, kind == 1 ? 0x31545844u : kind == 3 ? 0x33545844u : 0x35545844u, 0);
    if (kind == 3)
        for (int i = 0; i < 8; i++)
            v.push_back(i < 4 ? 0x0F : 0xF0);
    if (kind == 5) v.insert(v.end(), {255, 0, 0x88, 0x88, 0x88, 0x11, 0x11, 0x11});
    // Two 16-bit endpoint colours, then one index byte per row, the same for all four rows.
    Put16(&v, 0xF800);
    Put16(&v, 0x001F);
    for (int r = 0; r < 4; r++)
        v.push_back(0xE4);
    return v;
}

// Compresses a 12x10 RGB picture at quality 75 into a buffer that jpeg_mem_dest allocates; the
// bytes are copied out before the buffer is freed.
Bytes Jpeg(bool progressive) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = 12;
    cinfo.image_height = 10;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 75, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(12 * 3);
    // next_scanline advances with each written row; green rises 25 per row, to at most 225 on row
    // 9.
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < 12; x++) {
            row[size_t(x) * 3] = uint8_t(x * 20);
            row[size_t(x) * 3 + 1] = uint8_t(cinfo.next_scanline * 25);
            row[size_t(x) * 3 + 2] = 128;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes out(mem, mem + size);
    jpeg_destroy_compress(&cinfo);
    free(mem);
    return out;
}

// 6x5 pixels, each i times a step whose three bytes never carry: i = 29 gives 0xCB9157.
Bytes Png() {
    uint32_t px[6 * 5];
    for (int i = 0; i < 30; i++)
        px[i] = uint32_t(i * 0x070503);
    Bytes out;
    EncodePngRgb(px, 6, 6, 5, 9, &out);
    return out;
}

Bytes Wav(int tag, int channels, int rate, int bits, int blockAlign, const Bytes& extra, int factFrames,
          const Bytes& data) {
    Bytes fmt;
    Put16(&fmt, uint32_t(tag));
    Put16(&fmt, uint32_t(channels));
    Put32(&fmt, uint32_t(rate));
    // The byte rate is the rate times the block size: 22050 * 4 = 88200 for 16-bit stereo.
    Put32(&fmt, uint32_t(rate * blockAlign));
    Put16(&fmt, uint32_t(blockAlign));
    Put16(&fmt, uint32_t(bits));
    if (!extra.empty()) {
        Put16(&fmt, uint32_t(extra.size()));
        fmt.insert(fmt.end(), extra.begin(), extra.end());
    }
    Bytes w;
    PutTag(&w, "RIFF");
    // Patched below once the whole file is known: the total minus the 8 bytes of tag and size
    // word.
    Put32(&w, 0);
    PutTag(&w, "WAVE");
    PutTag(&w, "fmt ");
    Put32(&w, uint32_t(fmt.size()));
    w.insert(w.end(), fmt.begin(), fmt.end());
    // A negative count leaves out the fact chunk, as the PCM seeds do.
    if (factFrames >= 0) {
        PutTag(&w, "fact");
        Put32(&w, 4);
        Put32(&w, uint32_t(factFrames));
    }
    PutTag(&w, "data");
    Put32(&w, uint32_t(data.size()));
    w.insert(w.end(), data.begin(), data.end());
    uint32_t riff = uint32_t(w.size() - 8);
    std::memcpy(&w[4], &riff, 4);
    return w;
}

Bytes Tone(int frames, int channels, int bytesPerSample) {
    Bytes b;
    for (int i = 0; i < frames; i++)
        for (int c = 0; c < channels; c++) {
            // Amplitude 9000; channel c runs at c+1 times the base step, so the two stereo
            // channels differ.
            int v = int(9000 * std::sin(0.07 * i * (c + 1)));
            // 8-bit samples are unsigned around 128, and v/256 keeps them within about 128 ± 35.
            if (bytesPerSample == 1)
                b.push_back(uint8_t(128 + v / 256));
            else
                Put16(&b, uint32_t(v));
        }
    return b;
}

// ADPCM blocks: the headers start at silence, the codes wander.
Bytes ImaBlocks(int channels, int blockAlign, int blocks) {
    Bytes b;
    for (int k = 0; k < blocks; k++) {
        for (int c = 0; c < channels; c++)
            b.insert(b.end(), {0, 0, uint8_t(10 + c), 0});
        for (int i = 4 * channels; i < blockAlign; i++)
            b.push_back(uint8_t(0x17 * i + k));
    }
    return b;
}

// Samples per block, the pair count 7, then seven coefficient pairs; negative values keep their
// low 16 bits, and the extra comes to 32 bytes.
Bytes MsExtra(int samplesPerBlock) {
    static const int kCoefs[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                     {240, 0}, {460, -208}, {392, -232}};
    Bytes e;
    Put16(&e, uint32_t(samplesPerBlock));
    Put16(&e, 7);
    for (auto& c : kCoefs) {
        Put16(&e, uint32_t(c[0]));
        Put16(&e, uint32_t(c[1]));
    }
    return e;
}

Bytes MsBlocks(int channels, int blockAlign, int blocks) {
    Bytes b;
    for (int k = 0; k < blocks; k++) {
        for (int c = 0; c < channels; c++)
            b.push_back(uint8_t((k + c) % 7)); // predictor
        for (int c = 0; c < channels; c++)
            Put16(&b, 16); // delta
        for (int c = 0; c < channels; c++)
            Put16(&b, 100); // sample 1
        for (int c = 0; c < channels; c++)
            Put16(&b, 50); // sample 2
        // Blocks start on multiples of blockAlign, so padding the whole buffer to the next
        // multiple fills this block: 7 header bytes plus 249 filler bytes for mono at 256.
        while (b.size() % size_t(blockAlign) != 0)
            b.push_back(uint8_t(0x3C + b.size()));
    }
    return b;
}

Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

fs::path g_out;
int g_written = 0;

// Stops with status 1 on an empty seed, so a missing sample or fixture file ends the run; an
// existing seed of the same name is overwritten.
void Seed(const char* target, const std::string& name, const Bytes& bytes) {
    if (bytes.empty()) {
        std::fprintf(stderr, "make_seeds: %s/%s is empty\n", target, name.c_str());
        std::exit(1);
    }
    fs::create_directories(g_out / target);
    std::ofstream(g_out / target / name, std::ios::binary)
        .write((const char*)bytes.data(), std::streamsize(bytes.size()));
    g_written++;
}

// A Data-file seed: the file number, a run's score and time, the file.
Bytes DataSeed(int file, uint32_t score, int32_t runTime, const void* record, size_t size) {
    // The layout fuzz_data_files reads: byte 0 picks the file, bytes 1 to 4 hold the score, 5 to 8
    // the run time, and the rest is the record.
    Bytes b = {uint8_t(file)};
    Put32(&b, score);
    Put32(&b, uint32_t(runTime));
    const uint8_t* p = (const uint8_t*)record;
    b.insert(b.end(), p, p + size);
    return b;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_seeds OUT_DIR SAMPLE_GAME_DIR FIXTURE_DIR\n");
        return 2;
    }
    g_out = argv[1];
    const fs::path sample = argv[2], fixtures = argv[3];

    Seed("fuzz_image", "bmp24.bmp", Bmp(24, false));
    Seed("fuzz_image", "bmp32_topdown.bmp", Bmp(32, true));
    Seed("fuzz_image", "bmp8.bmp", Bmp(8, false));
    Seed("fuzz_image", "tga24.tga", Tga(24, false));
    Seed("fuzz_image", "tga32_rle.tga", Tga(32, true));
    for (int k : {0, 1, 3, 5})
        Seed("fuzz_image", "dds" + std::to_string(k) + ".dds", Dds(k));
    Seed("fuzz_image", "base.jpg", Jpeg(false));
    Seed("fuzz_image", "progressive.jpg", Jpeg(true));
    Seed("fuzz_image", "rgb.png", Png());
    // fuzz_image decodes by content and never sees the name, so the extension here is only a
    // label.
    Seed("fuzz_image", "sample_sheet.png", ReadAll(sample / "Resource" / "font_18.dat"));

    Seed("fuzz_sound", "pcm8.wav", Wav(1, 1, 11025, 8, 1, {}, -1, Tone(300, 1, 1)));
    Seed("fuzz_sound", "pcm16.wav", Wav(1, 2, 22050, 16, 4, {}, -1, Tone(300, 2, 2)));
    Seed("fuzz_sound", "ima.wav", Wav(0x11, 2, 22050, 4, 256, {0xF9, 0x00}, 500, ImaBlocks(2, 256, 2)));
    Seed("fuzz_sound", "ms.wav", Wav(0x02, 1, 22050, 4, 256, MsExtra(500), 900, MsBlocks(1, 256, 2)));
    const Bytes mp3 = ReadAll(fixtures / "sound" / "tone440.mp3");
    Seed("fuzz_sound", "tone.mp3", mp3);
    // The MP3 bytes again, this time as a WAV's data chunk.
    Seed("fuzz_sound", "mpeg_in.wav", Wav(0x55, 1, 22050, 0, 1, {}, -1, mp3));
    Seed("fuzz_sound", "tone.ogg", ReadAll(sample / "Resource" / "BGM" / "06_2.bgm"));

    for (const char* m : {"00.mpd", "00_e00.mpd", "03_e01.mpd", "54.mpd"}) {
        Bytes map = ReadAll(sample / "Resource" / "Mpd" / m);
        // fuzz_mpd takes the stage as 1 + byte % 6: "54.mpd" gives '4', and 52 % 6 = 4 gives stage
        // 5; "00.mpd" gives stage 1. An empty map stays empty, for Seed to refuse.
        if (!map.empty()) map.insert(map.begin(), uint8_t(m[1])); // the stage byte
        Seed("fuzz_mpd", m, map);
    }
    Seed("fuzz_mpd", "short.mpd", Bytes{3, 30, 0, 40, 0, 1, 2, 3, 4, 5, 6, 7});

    // These values pass the fuzzer's range checks: each display flag is at most 1, and each key
    // mask has a bit above 0xF.
    DisplayConfig display{1, 0, 1, 1};
    KeyMap keys{{0x40, 0x20, 0x10, 0x200, 0x100}};
    ConfigBlock config{};
    for (int i = 0; i < 11; i++)
        config.word[i] = i < 7 ? 1 : 0;
    config.word[7] = 12;
    config.word[8] = 20;
    static RecordBlock records{};
    // Characters 2 and 0 differ and lie within 0 to 2; chain target 999 is the one allowed value
    // above 31.
    records.firstCharacter = 2;
    records.secondCharacter = 0;
    records.difficulty = 3;
    records.score = 123456;
    records.chainTarget = 999;
    for (int i = 0; i < 450; i += 7)
        records.bestAreaScore[i] = uint32_t(1000 + i);
    BestTable best{};
    best.bestScore[1][2] = 5000;
    best.bestTime[1][2] = 90000;
    Seed("fuzz_data_files", "cnf.dat", DataSeed(0, 0, 0, &display, sizeof display));
    Seed("fuzz_data_files", "key.inf", DataSeed(1, 0, 0, &keys, sizeof keys));
    Seed("fuzz_data_files", "score.sav", DataSeed(2, 0, 0, &records, sizeof records));
    Seed("fuzz_data_files", "config.sav", DataSeed(3, 0, 0, &config, sizeof config));
    // The best tables carry a run to merge: score 7000 and time 80000, beside the stored 5000 and
    // 90000.
    Seed("fuzz_data_files", "score2.sav", DataSeed(4, 7000, 80000, &best, sizeof best));
    Seed("fuzz_data_files", "score3.sav", DataSeed(5, 300, 0, &best, sizeof best));
    std::printf("make_seeds: %d seeds written into %s\n", g_written, g_out.c_str());
    return 0;
}
