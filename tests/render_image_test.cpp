// Images: decoding by content, colour key, cell sheets, handle rules,
// capture, screenshots and the draw-call log.
#include "render_test_support.h"

#include <jpeglib.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <random>

using namespace rendertest;

namespace {

// The 2x2 picture every fixture format encodes: red, green-ish, blue, grey
// (top row first), with alpha where the format has it.
const uint32_t kQuad[4] = {Argb(255, 255, 0, 0), Argb(128, 0, 200, 0), Argb(255, 0, 0, 255),
                           Argb(0, 77, 77, 77)};

std::vector<uint8_t> Bmp(int bpp, bool topDown) {
    int w = 2, h = 2;
    int stride = ((w * bpp + 31) / 32) * 4;
    // Only the 8-bit variant carries a colour table: 256 four-byte entries, so its pixel data
    // starts 1024 bytes later.
    int palette = bpp == 8 ? 256 * 4 : 0;
    std::vector<uint8_t> v = {'B', 'M'};
    // File size is header plus table plus padded rows; for 24 bpp that is 14 + 40 + 0 + 8 * 2 = 70
    // bytes.
    Put32(&v, uint32_t(14 + 40 + palette + stride * h));
    Put32(&v, 0);
    Put32(&v, uint32_t(14 + 40 + palette));
    Put32(&v, 40);
    Put32(&v, uint32_t(w));
    // A negative height marks the rows as stored top row first; -2 is written as its unsigned
    // 32-bit pattern.
    Put32(&v, uint32_t(topDown ? -h : h));
    Put16(&v, 1);
    Put16(&v, uint32_t(bpp));
    // Compression, image size, both resolutions and the two colour counts all stay zero, which
    // means uncompressed data with a full table.
    for (int i = 0; i < 6; i++)
        Put32(&v, 0);
    if (bpp == 8)
        for (int i = 0; i < 256; i++) {
            // The first four table entries hold kQuad in blue, green, red order with a zero fourth
            // byte, so the 8-bit file drops alpha and decodes as the opaque colours.
            uint32_t c = i < 4 ? kQuad[i] : 0;
            v.insert(v.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0});
        }
    for (int row = 0; row < h; row++) {
        // Bottom-up files store the last picture row first, so row 0 of the file is picture row 1.
        int y = topDown ? row : h - 1 - row;
        size_t start = v.size();
        for (int x = 0; x < w; x++) {
            uint32_t c = kQuad[y * 2 + x];
            // At 8 bpp each pixel is its palette index, which equals its kQuad index.
            if (bpp == 8)
                v.push_back(uint8_t(y * 2 + x));
            else
                v.insert(v.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
            // Only the 32-bit variant keeps alpha, as a fourth byte after blue, green and red.
            if (bpp == 32) v.push_back(uint8_t(c >> 24));
        }
        // Rows are padded to the 4-byte stride: 6 bytes of 24-bit pixels become 8, and 2 index
        // bytes become 4.
        while (v.size() - start < size_t(stride))
            v.push_back(0);
    }
    return v;
}

// Builds a 2x2 TGA of kQuad, uncompressed (type 2) or run-length (type 10), with zero ID length
// and no colour map.
std::vector<uint8_t> Tga(int bpp, bool rle) {
    std::vector<uint8_t> v = {0, 0, uint8_t(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(&v, 2);
    Put16(&v, 2);
    v.push_back(uint8_t(bpp));
    // The descriptor byte gives 8 alpha bits for 32 bpp; its two origin bits stay clear, meaning
    // rows run bottom to top and columns left to right.
    v.push_back(uint8_t(bpp == 32 ? 8 : 0)); // bottom-left origin
    auto pixel = [&](uint32_t c) {
        v.insert(v.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
        if (bpp == 32) v.push_back(uint8_t(c >> 24));
    };
    // Because the origin is bottom-left, picture row 1 is written before row 0.
    for (int y = 1; y >= 0; y--) {
        // A packet header with the high bit set is a run, and its low seven bits are the count
        // minus one, so 0x80 repeats the next pixel once.
        if (rle) v.push_back(0x80 | 0); // run of one
        pixel(kQuad[y * 2]);
        // A header without the high bit starts a raw packet, here of one pixel, so both packet
        // kinds are exercised in every row.
        if (rle) v.push_back(0); // raw packet of one
        pixel(kQuad[y * 2 + 1]);
    }
    return v;
}

// Writes the 4-byte magic and the 124-byte header, 128 bytes in all; the size fields go height
// first, then width.
std::vector<uint8_t> DdsHeader(int w, int h, uint32_t pfFlags, uint32_t fourCC, uint32_t bits) {
    std::vector<uint8_t> v = {'D', 'D', 'S', ' '};
    Put32(&v, 124);
    // These flags declare that the caps, height, width and pixel-format fields are filled in.
    Put32(&v, 0x1007);
    Put32(&v, uint32_t(h));
    Put32(&v, uint32_t(w));
    // Pitch, depth, mipmap count and the eleven reserved words are left zero.
    for (int i = 0; i < 14; i++)
        Put32(&v, 0);
    Put32(&v, 32);
    Put32(&v, pfFlags);
    Put32(&v, fourCC);
    Put32(&v, bits);
    // The red, green, blue and alpha masks are written for every caller; they match a 32-bit pixel
    // laid out as kQuad's ARGB values.
    Put32(&v, 0x00FF0000);
    Put32(&v, 0x0000FF00);
    Put32(&v, 0x000000FF);
    Put32(&v, 0xFF000000);
    // The four caps words and the last reserved word finish the header.
    for (int i = 0; i < 5; i++)
        Put32(&v, 0);
    return v;
}

std::vector<uint8_t> DdsRgba() {
    // The pixel-format flags say uncompressed RGB with an alpha channel, so kQuad's alpha is
    // expected back unchanged.
    auto v = DdsHeader(2, 2, 0x41, 0, 32);
    for (uint32_t c : kQuad)
        Put32(&v, c);
    return v;
}

// One 4x4 block whose two end colours are pure red and pure blue; the
// index rows run 0, 1, 2, 3 across (so 2/3-1/3 mixes in the middle).
std::vector<uint8_t> DdsDxt(int kind) {
    // kind picks the DXT1, DXT3 or DXT5 code, and the pixel-format flags say that code is used
    // instead of masks.
    auto v = DdsHeader(4, 4, 0x4, kind == 1 ? 0x31545844u : kind == 3 ? 0x33545844u : 0x35545844u, 0);
    if (kind == 3) {
        // DXT3 stores 4 bits of alpha per texel, low nibble first, so 0x0F gives 255 then 0; rows
        // 2 and 3 use 0xF0 and run 0, 255, 0, 255.
        for (int i = 0; i < 8; i++)
            v.push_back(i < 4 ? 0x0F : 0xF0); // rows 0-1: alpha 255, 0, 255, 0
    } else if (kind == 5) {
        // With the first alpha end above the second, index 0 means 255 and index 1 means 0.
        v.insert(v.end(), {255, 0}); // a0 255, a1 0: eight steps
        uint64_t bits = 0;
        // Each texel takes a 3-bit index; odd texels get index 1, so every odd column is fully
        // transparent.
        for (int i = 0; i < 16; i++)
            bits |= uint64_t(i & 1) << (3 * i); // alternate 255, 0
        // The 48 index bits follow as six bytes, low byte first.
        for (int i = 0; i < 6; i++)
            v.push_back(uint8_t(bits >> (8 * i)));
    }
    // With the first 565 colour greater than the second, the block uses four-colour mode and has
    // no transparent index, so DXT1 is fully opaque.
    Put16(&v, 0xF800); // red
    Put16(&v, 0x001F); // blue
    // 0xE4 is binary 11 10 01 00, read two bits at a time from the low end, giving indices 0, 1,
    // 2, 3 across each row.
    for (int r = 0; r < 4; r++)
        v.push_back(0xE4); // indices 0,1,2,3
    return v;
}

// Encodes a solid w x h colour at quality 100 through libjpeg's memory destination and returns the
// encoded bytes.
std::vector<uint8_t> Jpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Defaults depend on in_color_space, so they are set after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(w) * 3);
    for (int x = 0; x < w; x++)
        row[size_t(x) * 3] = r, row[size_t(x) * 3 + 1] = g, row[size_t(x) * 3 + 2] = b;
    // The same filled row is written once per scanline until the encoder has all h rows.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The bytes are copied out before the compressor is destroyed; the buffer libjpeg allocated is
    // then freed with free.
    std::vector<uint8_t> out(mem, mem + size);
    jpeg_destroy_compress(&cinfo);
    free(mem);
    return out;
}

class Images : public RenderTest {
  protected:
    // Writes the bytes under the given name, loads them and copies the w * h decoded pixels, or
    // returns an empty vector when no pixels come back.
    std::vector<uint32_t> Load(const std::string& name, const std::vector<uint8_t>& bytes, int* w, int* h) {
        WriteFile(name, bytes);
        int handle = LoadImageFile(name.c_str(), 0);
        EXPECT_GT(handle, 0) << name;
        const uint32_t* p = GetImagePixelsForTest(handle, w, h);
        return p ? std::vector<uint32_t>(p, p + *w * *h) : std::vector<uint32_t>();
    }
};

// Formats are recognised by content, whatever the file is called.
TEST_F(Images, DecodesEveryFormatByContent) {
    // Formats without alpha are expected to decode as opaque: kQuad[1] and kQuad[3] get alpha 255
    // instead of 128 and 0.
    const uint32_t opaque[4] = {kQuad[0], kQuad[1] | 0xFF000000u, kQuad[2], kQuad[3] | 0xFF000000u};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const uint32_t* expected;
    } cases[] = {
        {"a.dat", PngBytes(2, 2, std::vector<uint32_t>(kQuad, kQuad + 4)), kQuad},
        {"b.dat", Bmp(24, false), opaque},
        {"c.png", Bmp(24, true), opaque},
        {"d.dat", Bmp(32, false), kQuad},
        {"e.dat", Bmp(8, false), opaque},
        {"f.dat", Tga(24, false), opaque},
        {"g.dat", Tga(32, false), kQuad},
        {"h.dat", Tga(32, true), kQuad},
        {"i.dat", Tga(24, true), opaque},
        {"j.dat", DdsRgba(), kQuad},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        auto px = Load(c.name, c.bytes, &w, &h);
        // Size is asserted before indexing, so a wrong decode stops here instead of reading past
        // px.
        ASSERT_EQ(w, 2) << c.name;
        ASSERT_EQ(h, 2) << c.name;
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(px[size_t(i)], c.expected[i]) << c.name << " pixel " << i;
    }
}

TEST_F(Images, DecodesDxtBlocks) {
    const uint32_t red = Argb(255, 255, 0, 0), blue = Argb(255, 0, 0, 255);
    // The mixed columns come from four-colour interpolation: 2/3 of 255 is 170 red with 1/3, or
    // 85, blue, and the reverse for index 3.
    const uint32_t row1[4] = {red, blue, Argb(255, 170, 0, 85), Argb(255, 85, 0, 170)};
    for (int kind : {1, 3, 5}) {
        int w = 0, h = 0;
        auto px = Load("t" + std::to_string(kind) + ".dds", DdsDxt(kind), &w, &h);
        ASSERT_EQ(w, 4);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++) {
                uint32_t expect = row1[x];
                // DXT3 alternates transparency by column, with the pattern inverted in the lower
                // two rows; only alpha clears, the colour stays.
                if (kind == 3 && y < 2 && (x & 1)) expect &= 0x00FFFFFFu;
                if (kind == 3 && y >= 2 && !(x & 1)) expect &= 0x00FFFFFFu;
                if (kind == 5 && (x & 1)) expect &= 0x00FFFFFFu;
                EXPECT_EQ(px[size_t(y * 4 + x)], expect) << "DXT" << kind << " " << x << "," << y;
            }
    }
}

TEST_F(Images, DecodesJpeg) {
    int w = 0, h = 0;
    // A 9x7 picture does not fill whole 8x8 blocks, so the partial edge blocks are decoded too.
    auto px = Load("photo.dat", Jpeg(9, 7, 200, 40, 90), &w, &h);
    ASSERT_EQ(w, 9);
    ASSERT_EQ(h, 7);
    for (uint32_t p : px) {
        EXPECT_EQ(p >> 24, 255u);
        // JPEG is lossy even at quality 100, so each channel may be off by up to 3.
        EXPECT_NEAR(double((p >> 16) & 255), 200, 3);
        EXPECT_NEAR(double((p >> 8) & 255), 40, 3);
        EXPECT_NEAR(double(p & 255), 90, 3);
    }
}

// A TGA's origin bits say where its first row and column go.
TEST_F(Images, TgaOrigins) {
    struct Case {
        uint8_t originBits;
        int flipX, flipY; // against the bottom-left file
    };
    // Origin bit 0x20 means the first stored row is the top one, and 0x10 means the first column
    // is the right one; each flips the result against the bottom-left file.
    const Case cases[] = {{0x00, 0, 0}, {0x20, 0, 1}, {0x10, 1, 0}, {0x30, 1, 1}};
    for (bool rle : {false, true})
        for (const Case& c : cases) {
            // The trace value is the origin byte, plus 1000 for the run-length file.
            SCOPED_TRACE(int(c.originBits) + (rle ? 1000 : 0));
            auto file = Tga(24, rle);
            // Byte 17 is the descriptor; with 24 bpp it carries no alpha bits, so only the origin
            // changes.
            file[17] = c.originBits;
            int w = 0, h = 0;
            auto px = Load(rle ? "o.tga" : "r.tga", file, &w, &h);
            ASSERT_EQ(px.size(), 4u);
            for (int y = 0; y < 2; y++)
                for (int x = 0; x < 2; x++) {
                    uint32_t want = kQuad[(c.flipY ? 1 - y : y) * 2 + (c.flipX ? 1 - x : x)] | 0xFF000000u;
                    EXPECT_EQ(px[size_t(y * 2 + x)], want) << x << "," << y;
                }
        }
}

// Peak resident memory of the process so far, in KiB.
long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss only grows, so the difference between two readings bounds what the loads in
    // between could have added.
    return usage.ru_maxrss;
}

// Tiny files whose headers ask for the largest picture are refused before
// the picture is allocated, so they cost next to nothing (each used to cost
// a gigabyte and seconds before it was refused).
TEST_F(Images, TinyFilesClaimingHugePicturesCostNothing) {
    // Width and height are stored low byte first: 0x00, 0x40 is 16384; five pixel bytes follow the
    // 18-byte header.
    std::vector<uint8_t> tga = {0,    0,    2,    0,    0,  0, 0, 0, 0, 0, 0, 0,
                                0x00, 0x40, 0x00, 0x40, 24, 0, 1, 2, 3, 4, 5};
    std::vector<uint8_t> tgaRle = tga;
    tgaRle[2] = 10;
    std::vector<uint8_t> dds = DdsHeader(16384, 16384, 0x4, 0x31545844u, 0); // DXT1, no blocks
    // 64 bytes of data against the 16384 * 16384 * 4 the header promises.
    std::vector<uint8_t> ddsRgba = DdsHeader(16384, 16384, 0x41, 0, 32);
    ddsRgba.resize(ddsRgba.size() + 64, 0x11);
    // A real 2 x 2 PNG and JPEG whose headers are made to claim 16384 x 16384.
    std::vector<uint8_t> png = PngBytes(2, 2, std::vector<uint32_t>(kQuad, kQuad + 4));
    // IHDR width and height sit at offsets 16 and 20, big-endian, so 00 00 40 00 is 16384.
    for (int at : {16, 20}) {
        png[size_t(at)] = 0, png[size_t(at) + 1] = 0, png[size_t(at) + 2] = 0x40, png[size_t(at) + 3] = 0;
    }
    // The CRC covers the chunk type and 13 data bytes, offsets 12 to 28, and is rewritten
    // big-endian at 29, so the file passes its checksum and only the size claim is wrong.
    uint32_t crc = uint32_t(crc32(0, png.data() + 12, 17));
    for (int i = 0; i < 4; i++)
        png[size_t(29 + i)] = uint8_t(crc >> (24 - 8 * i));
    std::vector<uint8_t> jpeg = Jpeg(16, 16, 10, 20, 30);
    // After the 0xFFC0 frame marker come a 2-byte length and a precision byte, then height and
    // width, big-endian.
    for (size_t i = 0; i + 8 < jpeg.size(); i++)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = 0x40, jpeg[i + 6] = 0, jpeg[i + 7] = 0x40, jpeg[i + 8] = 0;
            break;
        }
    struct Case {
        const char* name;
        const std::vector<uint8_t>& bytes;
    };
    const Case cases[] = {
        {"23-byte TGA", tga},        {"run-length TGA", tgaRle}, {"128-byte DXT1 DDS", dds},
        {"short RGBA DDS", ddsRgba}, {"small PNG", png},         {"small JPEG", jpeg},
    };
    // A 16384 x 16384 picture at 4 bytes per pixel is 1 GiB, so growth under 64 MiB shows none was
    // allocated.
    long before = PeakKiB();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("huge.dat", c.bytes);
        EXPECT_EQ(LoadImageFile("huge.dat", 0), -1);
    }
    EXPECT_LT(PeakKiB() - before, 64 * 1024) << "no picture was allocated for them";
}

// A JPEG cut short that still ends with its end-of-image marker is a failed
// load, like one that simply stops.
TEST_F(Images, CutJpegWithItsEndMarkerIsRefused) {
    std::vector<uint8_t> whole = Jpeg(64, 64, 90, 160, 30);
    // The scan data starts after the start-of-scan segment.
    size_t scan = 0;
    // The start-of-scan segment length at i+2 counts its own two bytes, so scan data begins at i +
    // 2 + length.
    for (size_t i = 0; i + 3 < whole.size(); i++)
        if (whole[i] == 0xFF && whole[i + 1] == 0xDA) {
            scan = i + 2 + (size_t(whole[i + 2]) << 8 | whole[i + 3]);
            break;
        }
    ASSERT_GT(scan, 0u);
    ASSERT_GT(whole.size(), scan + 8);
    // The cuts fall just inside the scan data, halfway through, and 4 bytes before the end, which
    // drops the original end marker; each is then given a fresh 0xFF 0xD9.
    for (size_t keep : {scan + 2, (scan + whole.size()) / 2, whole.size() - 4}) {
        SCOPED_TRACE(keep);
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(keep));
        cut.push_back(0xFF);
        cut.push_back(0xD9);
        WriteFile("cut.jpg", cut);
        EXPECT_EQ(LoadImageFile("cut.jpg", 0), -1);
    }
    // The uncut file must still load, so a refusal above is due to the cut.
    WriteFile("whole.jpg", whole);
    EXPECT_GT(LoadImageFile("whole.jpg", 0), 0);
}

// Outside input: every truncation, garbage and absurd sizes give -1.
TEST_F(Images, RefusesShortCorruptAndOversizedFiles) {
    std::vector<std::vector<uint8_t>> files = {PngBytes(2, 2, std::vector<uint32_t>(kQuad, kQuad + 4)),
                                               Bmp(24, false),
                                               Bmp(8, false),
                                               Tga(32, true),
                                               DdsRgba(),
                                               DdsDxt(5),
                                               Jpeg(8, 8, 1, 2, 3)};
    for (size_t f = 0; f < files.size(); f++) {
        // A PNG whose pixels are all there but whose 12-byte end marker is cut
        // still loads; everything shorter must fail.
        size_t complete = f == 0 ? files[f].size() - 12 : files[f].size();
        // Every length up to 140 is tried, then every seventh, from empty up to one byte short of
        // complete.
        for (size_t len = 0; len < complete; len += (len < 140 ? 1 : 7)) {
            WriteFile("cut.dat", std::vector<uint8_t>(files[f].begin(), files[f].begin() + long(len)));
            int handle = LoadImageFile("cut.dat", 0);
            EXPECT_EQ(handle, -1) << "file " << f << " cut at " << len;
        }
    }
    // Corrupted bytes anywhere may or may not load, but never crash or read
    // outside the file (run under the sanitizer build to see the latter).
    std::mt19937 rng(99);
    for (int round = 0; round < 3000; round++) {
        // Rounds cycle through the fixtures, and each overwrites 1 to 4 random bytes.
        auto bytes = files[size_t(round) % files.size()];
        for (int k = 0; k < 1 + round % 4; k++)
            bytes[rng() % bytes.size()] = uint8_t(rng());
        WriteFile("bent.dat", bytes);
        int handle = LoadImageFile("bent.dat", 0);
        int w = 0, h = 0;
        // A corrupted file that still loads must report a size within 1 to 16384 each way and is
        // released again.
        if (handle != -1) {
            ASSERT_EQ(GetImageSize(handle, &w, &h), 0);
            ASSERT_TRUE(w > 0 && h > 0 && w <= 16384 && h <= 16384);
            ReleaseImage(handle, 0);
        }
    }
    auto huge = Bmp(24, false);
    // Bytes 18 to 21 are the BMP width field, here raised past the 16384 limit.
    huge[18] = 0xFF, huge[19] = 0xFF, huge[20] = 0x00,
    huge[21] = 0x01; // width 65535 x 256 rows... past the cap
    WriteFile("huge.bmp", huge);
    EXPECT_EQ(LoadImageFile("huge.bmp", 0), -1);
    auto dds = DdsRgba();
    // Bytes 12 to 15 hold the DDS height; 00 00 01 00 read low byte first is 65536.
    dds[12] = 0x00, dds[13] = 0x00, dds[14] = 0x01; // height 65536
    WriteFile("huge.dds", dds);
    EXPECT_EQ(LoadImageFile("huge.dds", 0), -1);
    WriteFile("junk.dat", std::vector<uint8_t>(100, 0x5A));
    EXPECT_EQ(LoadImageFile("junk.dat", 0), -1);
    EXPECT_EQ(LoadImageFile("missing.png", 0), -1);
    EXPECT_EQ(LoadImageFile(nullptr, 0), -1);
}

// Pure green becomes transparent with its colour zeroed, for images loaded
// after SetColorKey; nearly-green stays.
TEST_F(Images, ColourKeyAtLoad) {
    std::vector<uint32_t> px = {Argb(255, 0, 255, 0), Argb(255, 0, 254, 0), Argb(255, 1, 255, 0),
                                Argb(255, 9, 9, 9)};
    WriteFile("k.png", PngBytes(2, 2, px));
    int before = LoadImageFile("k.png", 0);
    // The key applies only to later loads, so before keeps its green pixel.
    SetColorKey(0, 255, 0);
    int after = LoadImageFile("k.png", 0);
    int w, h;
    const uint32_t* a = GetImagePixelsForTest(after, &w, &h);
    // Only an exact match is keyed, and it becomes 0: alpha and colour both cleared.
    EXPECT_EQ(a[0], 0u);
    EXPECT_EQ(a[1], px[1]);
    EXPECT_EQ(a[2], px[2]);
    EXPECT_EQ(a[3], px[3]);
    EXPECT_EQ(GetImagePixelsForTest(before, &w, &h)[0], px[0]);
    DrawImage(0, 0, after, 1);
    EXPECT_EQ(Pixel(0, 0), 0u);
    // Screen pixels read back without an alpha byte, so the nearly-green pixel shows as 0x0000FE00
    // while the keyed one leaves the target at 0.
    EXPECT_EQ(Pixel(1, 0), 0x0000FE00u);
}

// Cells are cut row by row, left to right; a too-small image or a grid
// that does not hold the count gives -1 and leaves the handles alone.
TEST_F(Images, CellSheets) {
    std::vector<uint32_t> px(6 * 4);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 6; x++)
            px[size_t(y * 6 + x)] = Argb(255, uint32_t(x), uint32_t(y), 0);
    WriteFile("sheet.dat", PngBytes(6, 4, px));
    int handles[6] = {7, 7, 7, 7, 7, 7};
    // Five 2x2 cells from a 3-across, 2-down grid; the sixth slot must keep its sentinel.
    ASSERT_EQ(LoadImageCells("sheet.dat", 5, 3, 2, 2, 2, handles, 0), 0);
    EXPECT_EQ(handles[5], 7);
    for (int i = 0; i < 5; i++) {
        int w, h;
        const uint32_t* c = GetImagePixelsForTest(handles[i], &w, &h);
        ASSERT_TRUE(c);
        EXPECT_EQ(w, 2);
        EXPECT_EQ(h, 2);
        // Cell i sits at column i % 3 and row i / 3; cell 4, for example, starts at x 2, y 2.
        int x0 = (i % 3) * 2, y0 = (i / 3) * 2;
        EXPECT_EQ(c[0], px[size_t(y0 * 6 + x0)]) << i;
        // c[3] is the cell's bottom-right pixel, one step right and down from c[0].
        EXPECT_EQ(c[3], px[size_t((y0 + 1) * 6 + x0 + 1)]) << i;
        for (int j = 0; j < i; j++)
            EXPECT_NE(handles[i], handles[j]);
    }
    int untouched[4] = {7, 7, 7, 7};
    EXPECT_EQ(LoadImageCells("sheet.dat", 4, 4, 1, 2, 2, untouched, 0), -1); // 8 px wide grid on 6
    EXPECT_EQ(LoadImageCells("sheet.dat", 2, 1, 1, 2, 2, untouched, 0), -1); // count past the grid
    EXPECT_EQ(LoadImageCells("sheet.dat", 1, 1, 3, 2, 2, untouched, 0), -1); // 6 rows on 4
    EXPECT_EQ(LoadImageCells("nothing.dat", 1, 1, 1, 2, 2, untouched, 0), -1);
    EXPECT_EQ(untouched[0], 7);
}

// Handles are never 0 or reused; -1, 0, released and stale handles do nothing.
TEST_F(Images, HandleRules) {
    int a = CreateBlankImage(4, 4, 0);
    int mask = -1;
    ASSERT_GT(a, 0);
    ASSERT_EQ(ReleaseImage(a, 0), 0);
    EXPECT_EQ(ReleaseImage(a, 0), -1);
    int b = CreateBlankImage(4, 4, 0);
    EXPECT_NE(a, b);
    std::vector<int> seen = {a, b};
    // Fifty create-and-release cycles each check that the new handle differs from every earlier
    // one, released ones included.
    for (int i = 0; i < 50; i++) {
        int h = CreateBlankImage(1, 1, 0);
        for (int s : seen)
            ASSERT_NE(h, s);
        seen.push_back(h);
        ReleaseImage(h, 0);
    }
    int w = 9, h = 9;
    EXPECT_EQ(GetImageSize(a, &w, &h), -1);
    EXPECT_EQ(GetImageSize(b, &w, &h), 0);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(DrawImage(0, 0, b, 0), 0);
    ClearDrawTarget();
    // Besides -1 and 0, a is released and b + 1 is not live, since b is the only image left.
    for (int bad : {-1, 0, a, b + 1, mask}) {
        EXPECT_EQ(DrawImage(0, 0, bad, 0), -1);
        DrawImageRotated(10, 10, 2.0, 1.0, bad, 0, 0);
        DrawImageQuad(0, 0, 9, 0, 9, 9, 0, 9, bad, 0);
        DrawImagePieGauge(5, 5, 50, bad);
        EXPECT_EQ(CaptureScreenToImage(0, 0, 4, 4, bad, 1), -1);
        EXPECT_EQ(SetDrawTarget(bad), -1);
    }
    // None of the refused calls drew anything, so the cleared screen stays all zero.
    EXPECT_EQ(Screen(), std::vector<uint32_t>(SCREEN_WIDTH * SCREEN_HEIGHT, 0u));
    // Releasing everything makes every earlier handle stale.
    ReleaseAllImages(0);
    EXPECT_EQ(GetImageSize(b, &w, &h), -1);
    // A zero width and a 100000 height are both refused.
    EXPECT_EQ(CreateBlankImage(0, 5, 0), -1);
    EXPECT_EQ(CreateBlankImage(5, 100000, 0), -1);
}

// Capture copies the drawn back buffer; drawing into an image target works
// and the back buffer is untouched meanwhile.
TEST_F(Images, CaptureAndImageTarget) {
    DrawRectangle(10, 10, 12, 11, MakeScreenColor(1, 2, 3), 1);
    int img = CreateBlankImage(4, 2, 0);
    // The rectangle's right and bottom edges are exclusive, so only (10,10) and (11,10) are
    // coloured; captured pixels get alpha 0xFF.
    ASSERT_EQ(CaptureScreenToImage(10, 10, 14, 12, img, 1), 0);
    int w, h;
    const uint32_t* p = GetImagePixelsForTest(img, &w, &h);
    EXPECT_EQ(p[0], 0xFF010203u);
    EXPECT_EQ(p[1], 0xFF010203u);
    EXPECT_EQ(p[2], 0xFF000000u);
    ASSERT_EQ(SetDrawTarget(img), 0);
    // Drawing is clipped to the 4x2 image; its last pixel, index 7, takes the colour.
    DrawRectangle(0, 0, 100, 100, MakeScreenColor(9, 9, 9), 1);
    ASSERT_EQ(SetDrawTarget(DRAW_TARGET_BACK_BUFFER), 0);
    EXPECT_EQ(GetImagePixelsForTest(img, &w, &h)[7], 0xFF090909u);
    EXPECT_EQ(Pixel(50, 50), 0u);
    DrawImage(100, 100, img, 0);
    // Screen pixel (103,101) is image pixel (3,1), index 7, read back without alpha.
    EXPECT_EQ(Pixel(103, 101), 0x00090909u);
    // Releasing the image being drawn into returns drawing to the back buffer.
    ASSERT_EQ(SetDrawTarget(img), 0);
    // The released image was the draw target, so the next rectangle must land on the back buffer.
    ReleaseImage(img, 0);
    DrawRectangle(700, 500, 701, 501, MakeScreenColor(5, 5, 5), 1);
    EXPECT_EQ(Pixel(700, 500), 0x00050505u);
}

// The screenshot is an 8-bit RGB PNG of the rectangle; the folder is made.
TEST_F(Images, ScreenshotReadsBackWithLibpng) {
    // Forty overlapping rectangles in changing colours make any misplaced row or column show up as
    // a mismatch.
    for (int i = 0; i < 40; i++)
        DrawRectangle(i * 20, i * 15, i * 20 + 37, i * 15 + 50, MakeScreenColor(i * 6, 255 - i * 6, i), 1);
    auto screen = Screen();
    struct Case {
        int x1, y1, x2, y2;
    } cases[] = {{0, 0, 800, 600}, {13, 7, 333, 222}};
    for (const Case& c : cases) {
        // The backslash-separated name must produce the file inside a ScreenShot folder under dir.
        ASSERT_EQ(SaveScreenAsPng(c.x1, c.y1, c.x2, c.y2, "ScreenShot\\shot.png", -1), 0);
        std::string path = (dir / "ScreenShot" / "shot.png").string();
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
        EXPECT_EQ(image.width, uint32_t(c.x2 - c.x1));
        EXPECT_EQ(image.height, uint32_t(c.y2 - c.y1));
        EXPECT_EQ(image.format, uint32_t(PNG_FORMAT_RGB));
        // Reading as BGRA puts bytes B, G, R, A in memory, which on a little-endian host forms the
        // same 0xAARRGGBB value as the screen with alpha set.
        image.format = PNG_FORMAT_BGRA;
        std::vector<uint32_t> back(size_t(image.width) * image.height);
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
        for (int y = c.y1; y < c.y2; y++)
            for (int x = c.x1; x < c.x2; x++)
                ASSERT_EQ(back[size_t((y - c.y1) * (c.x2 - c.x1) + (x - c.x1))],
                          screen[size_t(y * 800 + x)] | 0xFF000000u);
    }
    // A rectangle starting at x 900 lies off the 800-wide screen and is refused.
    EXPECT_EQ(SaveScreenAsPng(900, 0, 1000, 10, "ScreenShot\\none.png", -1), -1);
}

TEST_F(Images, DrawLogRecordsCallsAndState) {
    int img = CreateBlankImage(4, 4, 0);
    DrawImage(1, 2, img, 1); // not logged yet
    EnableDrawLog(true);
    // The log records the blend parameter clamped: 300 is logged as 255.
    SetBlendMode(BLEND_MODE_ADD, 300);
    SetDrawTint(10, 20, 30);
    SetSamplingMode(SAMPLING_BILINEAR);
    // Each entry captures the blend, tint and sampling state at the time of the call, along with
    // the call's own arguments.
    DrawImageRotated(5, 6, 1.5, 0.25, img, 1, 1);
    DrawRectangle(1, 2, 3, 4, MakeScreenColor(1, 2, 3), 0);
    // Calls are logged even when they draw nothing; this one's handle is recorded as the -1 it was
    // given.
    DrawImage(0, 0, -1, 1); // even a call that draws nothing
    const auto& log = GetDrawLog();
    // Three entries: the draw made before logging was enabled is absent.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].op, "DrawImageRotated");
    EXPECT_EQ(log[0].handle, img);
    EXPECT_EQ(log[0].x, 5);
    EXPECT_EQ(log[0].a, 1.5);
    EXPECT_EQ(log[0].b, 0.25);
    EXPECT_EQ(log[0].blendMode, BLEND_MODE_ADD);
    EXPECT_EQ(log[0].blendParam, 255);
    EXPECT_EQ(log[0].tintG, 20);
    EXPECT_EQ(log[0].sampling, SAMPLING_BILINEAR);
    EXPECT_EQ(log[1].op, "DrawRectangle");
    EXPECT_EQ(log[1].handle, -1);
    // The rectangle's colour is logged as 0x010203, with no alpha byte.
    EXPECT_EQ(log[1].colour, 0x010203u);
    EXPECT_EQ(log[2].handle, -1);
    ClearDrawLog();
    EXPECT_TRUE(GetDrawLog().empty());
}

} // namespace
