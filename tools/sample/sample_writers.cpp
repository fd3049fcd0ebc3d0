/*
 * Writes the generator's output files under one root folder. Each game path has its backslashes
 * mapped to '/' under the root, its folders created, and the opened file counted. Pictures are
 * 0xRRGGBB pixel buffers of coloured, numbered cells, written as 8-bit RGB PNG through libpng.
 * Tones are faded sine samples at 22050 Hz, written as mono 16-bit WAV or encoded to Ogg Vorbis.
 * Call SetSampleRoot before any writer, because each path is built from the root when its file is
 * opened.
 */
#include "sample_writers.h"

#include <png.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

// Until SetSampleRoot is called, files land under the current directory.
static std::string s_root = ".";
// Counts every successful open in CreateSampleFile, so a file whose later write fails is still
// counted.
static int s_written;

void SetSampleRoot(const std::string& root) {
    s_root = root;
}
int SampleFilesWritten() {
    return s_written;
}

// Root "out" and "Resource\\SE\\jump.wav" give "out/Resource/SE/jump.wav"; letter case is kept as
// given.
std::string SamplePath(const char* gamePath) {
    std::string s = s_root + "/";
    for (const char* c = gamePath; *c; c++)
        s += *c == '\\' ? '/' : *c;
    return s;
}

static FILE* CreateSampleFile(const char* gamePath) {
    std::string path = SamplePath(gamePath);
    // Folders must exist before fopen; this overload throws std::filesystem::filesystem_error if
    // they cannot be made.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    // On failure the caller gets null and returns false; nothing is counted.
    if (!f)
        std::fprintf(stderr, "make_sample_resources: cannot write %s\n", path.c_str());
    else
        s_written++;
    return f;
}

// ---------------------------------------------------------------- pictures

void Picture::Resize(int w, int h, uint32_t fill) {
    width = w;
    height = h;
    // Every pixel, old or new, becomes the fill colour.
    rgb.assign((size_t)w * h, fill);
}

void Picture::Fill(int x, int y, int w, int h, uint32_t colour) {
    // Clips to the picture: x = -3, w = 5 paints only columns 0 and 1, and anything past width or
    // height is skipped.
    for (int j = y < 0 ? 0 : y; j < y + h && j < height; j++)
        for (int i = x < 0 ? 0 : x; i < x + w && i < width; i++)
            rgb[(size_t)j * width + i] = colour;
}

// Each glyph is 15 characters, read as 5 rows of 3 columns in row order, where '1' marks a lit
// square.
static const char* const kDigitFont[10] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111",
};

void Picture::DrawNumber(int x, int y, int w, int h, int number, uint32_t colour) {
    char text[16];
    int n = std::snprintf(text, sizeof text, "%d", number);
    // A digit takes 4 units across (3 plus a gap) and 6 down (5 plus margin). For a 24×28 box and
    // number 7: min(22/4, 26/6) = 4, so the text is 12×20 and starts 6 in and 4 down.
    int scale = std::min((w - 2) / (4 * n), (h - 2) / 6);
    // A box too small for scale 1 still draws at 1; Fill clips what overflows the picture.
    if (scale < 1) scale = 1;
    int textW = (4 * n - 1) * scale, textH = 5 * scale;
    int left = x + (w - textW) / 2, top = y + (h - textH) / 2;
    for (int d = 0; d < n; d++) {
        const char* glyph = kDigitFont[text[d] - '0'];
        for (int r = 0; r < 5; r++)
            for (int c = 0; c < 3; c++)
                if (glyph[r * 3 + c] == '1')
                    Fill(left + (4 * d + c) * scale, top + r * scale, scale, scale, colour);
    }
}

// Colours walk round the hue circle; none is the transparent pure green.
static uint32_t CellColour(int index) {
    // Steps of the golden ratio spread neighbouring indices far apart on the hue circle; h lies in
    // [0, 6).
    double h = std::fmod(index * 0.61803398875, 1.0) * 6.0;
    int sector = (int)h;
    double f = h - sector;
    // Every channel stays between 60 and 230, which rules out pure green. For index 1: h = 3.708,
    // sector 3, f = 0.708, giving r 60, g 109, b 230.
    int hi = 230, lo = 60, up = (int)(lo + (hi - lo) * f), down = (int)(hi - (hi - lo) * f);
    int r, g, b;
    switch (sector) {
    case 0:
        r = hi;
        g = up;
        b = lo;
        break;
    case 1:
        r = down;
        g = hi;
        b = lo;
        break;
    case 2:
        r = lo;
        g = hi;
        b = up;
        break;
    case 3:
        r = lo;
        g = down;
        b = hi;
        break;
    case 4:
        r = up;
        g = lo;
        b = hi;
        break;
    default:
        r = hi;
        g = lo;
        b = down;
        break;
    }
    return (uint32_t)r << 16 | (uint32_t)g << 8 | (uint32_t)b;
}

Picture MakeCellSheet(int cellCount, int columns, int rows, int cellWidth, int cellHeight, int seed) {
    Picture p;
    // The key-colour background shows through unused cells and cell borders.
    p.Resize(columns * cellWidth, rows * cellHeight, 0x00ff00);
    // Cells run left to right, then down; any count beyond columns × rows is dropped.
    for (int c = 0; c < cellCount && c < columns * rows; c++) {
        int x = (c % columns) * cellWidth, y = (c / columns) * cellHeight;
        // A 28×32 cell gets a 2-pixel key border and a 24×28 coloured box; cells under 16 pixels
        // on their short side are filled edge to edge.
        int inset = std::min(cellWidth, cellHeight) >= 16 ? 2 : 0;
        // seed * 7 + c gives each sheet its own run of colours.
        p.Fill(x + inset, y + inset, cellWidth - 2 * inset, cellHeight - 2 * inset, CellColour(seed * 7 + c));
        p.DrawNumber(x + inset, y + inset, cellWidth - 2 * inset, cellHeight - 2 * inset, c, 0x101010);
    }
    return p;
}

// bytes must hold height packed rows of width × bytesPerPixel bytes each.
static bool WritePngRows(const char* gamePath, int width, int height, int colourType,
                         const std::vector<uint8_t>& bytes, int bytesPerPixel) {
    FILE* f = CreateSampleFile(gamePath);
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any error; the structs and file are released, but the file stays
    // counted.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; y++)
        png_write_row(png, (png_const_bytep)&bytes[(size_t)y * width * bytesPerPixel]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The fclose result matters because buffered data may fail to flush there.
    return std::fclose(f) == 0;
}

bool WritePng(const char* gamePath, const Picture& picture) {
    // The top byte of each pixel is dropped.
    std::vector<uint8_t> bytes((size_t)picture.width * picture.height * 3);
    for (size_t i = 0; i < picture.rgb.size(); i++) {
        bytes[3 * i] = (uint8_t)(picture.rgb[i] >> 16);
        bytes[3 * i + 1] = (uint8_t)(picture.rgb[i] >> 8);
        bytes[3 * i + 2] = (uint8_t)picture.rgb[i];
    }
    return WritePngRows(gamePath, picture.width, picture.height, PNG_COLOR_TYPE_RGB, bytes, 3);
}

bool WriteBytes(const char* gamePath, const void* data, size_t size) {
    FILE* f = CreateSampleFile(gamePath);
    if (!f) return false;
    // Success needs both the full byte count and a clean close.
    bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// ---------------------------------------------------------------- sounds

static std::vector<int16_t> Tone(int rate, double frequency, double seconds) {
    // 22050 × 0.12 s truncates to 2646 samples.
    int n = (int)(rate * seconds);
    std::vector<int16_t> s(n);
    for (int i = 0; i < n; i++) {
        // A linear ramp over the first and last 10 ms, which is 220.5 samples.
        double fade = std::min(1.0, std::min(i, n - 1 - i) / (rate * 0.01)); // no clicks at either end
        // Peak 8000 is about a quarter of full 16-bit scale.
        s[i] = (int16_t)(std::sin(2.0 * M_PI * frequency * i / rate) * 8000.0 * fade);
    }
    return s;
}

// Little-endian, as RIFF requires.
static void Put32(std::vector<uint8_t>* b, uint32_t v) {
    for (int i = 0; i < 4; i++)
        b->push_back((uint8_t)(v >> (8 * i)));
}
static void Put16(std::vector<uint8_t>* b, uint16_t v) {
    b->push_back((uint8_t)v);
    b->push_back((uint8_t)(v >> 8));
}
static void PutTag(std::vector<uint8_t>* b, const char* tag) {
    b->insert(b->end(), tag, tag + 4);
}

bool WriteWavTone(const char* gamePath, double frequency, double seconds) {
    const int rate = 22050;
    std::vector<int16_t> samples = Tone(rate, frequency, seconds);
    std::vector<uint8_t> b;
    // Two bytes per mono 16-bit sample.
    uint32_t dataSize = (uint32_t)samples.size() * 2;
    PutTag(&b, "RIFF");
    // The RIFF size counts everything after this field: 4 for "WAVE", 24 for the fmt chunk and 8
    // for the data header, which is 36, plus the data.
    Put32(&b, 36 + dataSize);
    PutTag(&b, "WAVE");
    PutTag(&b, "fmt ");
    Put32(&b, 16);
    // PCM format 1, one channel, then byte rate rate × 2, block align 2 and 16 bits.
    Put16(&b, 1);
    Put16(&b, 1);
    Put32(&b, rate);
    Put32(&b, rate * 2);
    Put16(&b, 2);
    Put16(&b, 16);
    PutTag(&b, "data");
    Put32(&b, dataSize);
    for (int16_t s : samples)
        Put16(&b, (uint16_t)s);
    return WriteBytes(gamePath, b.data(), b.size());
}

bool WriteOggTone(const char* gamePath, double frequency, double seconds) {
    const int rate = 22050;
    std::vector<int16_t> samples = Tone(rate, frequency, seconds);
    FILE* f = CreateSampleFile(gamePath);
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.0f) != 0) {
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The stream serial comes from the frequency; 262 Hz gives 262000.
    ogg_stream_init(&os, (int)(frequency * 1000));
    ogg_packet header, headerComment, headerCode;
    // The three header packets must precede audio; the flush puts them on pages of their own.
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComment);
    ogg_stream_packetin(&os, &headerCode);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
    }
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        // Samples go in chunks of up to 1024. Once all are in, a chunk of 0 tells the encoder the
        // stream has ended.
        size_t chunk = std::min<size_t>(1024, samples.size() - done);
        if (chunk == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, (int)chunk);
            for (size_t i = 0; i < chunk; i++)
                buffer[0][i] = samples[done + i] / 32768.0f;
            vorbis_analysis_wrote(&vd, (int)chunk);
            done += chunk;
        }
        // Each round drains every finished block into packets and pages, so buffered output does
        // not pile up.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    std::fwrite(og.header, 1, og.header_len, f);
                    std::fwrite(og.body, 1, og.body_len, f);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // If end was signalled but no end-of-stream page came out, the remaining pages are flushed
        // and the loop stops.
        if (chunk == 0 && !eos) {
            while (ogg_stream_flush(&os, &og)) {
                std::fwrite(og.header, 1, og.header_len, f);
                std::fwrite(og.body, 1, og.body_len, f);
            }
            eos = true;
        }
    }
    // Releases in reverse order of setup.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0;
}
