// Picture decoders. Every file is outside input: each reader checks sizes
// before it touches a byte and gives up on anything short or oversized.
#include "platform/image.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

// Takes int64_t so that negative heights, unsigned 32-bit header fields and sizes above
// IMAGE_MAX_SIDE are all refused before any of them is cast to int or used to size a buffer.
static bool SideOk(int64_t w, int64_t h) {
    return w > 0 && h > 0 && w <= IMAGE_MAX_SIDE && h <= IMAGE_MAX_SIDE;
}

// Little-endian reads for the BMP, TGA and DDS headers; the caller must have checked that the
// bytes lie inside the data.
static uint32_t Le16(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}
static uint32_t Le32(const uint8_t* p) {
    return Le16(p) | (Le16(p + 2) << 16);
}

// Packs channels into the 0xAARRGGBB word of DecodedImage; each argument must already be in 0-255
// or it spills into the next channel.
static uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// 32-bit BMP and TGA files often leave the fourth byte at zero; such a file
// is meant opaque, so an alpha plane that is zero everywhere is ignored.
static void OpaqueIfAlphaAllZero(DecodedImage* img) {
    // Returns at the first pixel with any alpha, so a picture that uses alpha is left exactly as
    // decoded.
    for (uint32_t p : img->pixels)
        if (p >> 24) return;
    for (uint32_t& p : img->pixels)
        p |= 0xFF000000u;
}

// ---------------------------------------------------------------- PNG
static uint32_t Be32(const uint8_t* p) {
    // PNG chunk lengths and header fields are big-endian, unlike the other formats here.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Whether the compressed image data can hold the picture the header asks
// for: deflate makes at most 1032 bytes of each byte it reads, so a short
// file is refused before the picture is allocated.
static bool PngDataCanFill(const uint8_t* data, size_t size) {
    // 33 bytes covers the 8-byte signature plus the IHDR chunk, whose width, height, bit depth and
    // colour type are read at fixed offsets 16 to 25.
    if (size < 33) return false;
    uint64_t w = Be32(data + 16), h = Be32(data + 20);
    uint64_t depth = data[24], type = data[25];
    // Colour type 2 has three channels, 4 has two and 6 has four; every other type, palette
    // included, counts as one sample per pixel.
    uint64_t channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
    // Each row is one filter byte plus its samples rounded up to whole bytes. For example, 100x100
    // at 8-bit depth with four channels gives 100 * (1 + 400) = 40100 bytes.
    uint64_t rawBytes = h * (1 + (w * channels * depth + 7) / 8);
    uint64_t compressed = 0;
    // Walks the chunks from just past the signature; each chunk spends 12 bytes on its length,
    // type and CRC besides its data.
    for (size_t at = 8; size - at >= 12;) {
        uint64_t length = Be32(data + at);
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) compressed += length;
        // A chunk whose stated length runs past the end stops the walk, after its length has
        // already been added if it is IDAT.
        if (length > size - at - 12) break;
        at += 12 + size_t(length);
    }
    // The 64 bytes give slack for tiny pictures. For the 40100-byte example, 38 IDAT bytes allow
    // 39280 and are refused, while 39 allow 40248 and pass.
    return compressed * 1032 + 64 >= rawBytes;
}

static bool DecodePng(const uint8_t* data, size_t size, DecodedImage* out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Only the header is read here; the size checks below run before any pixel memory is
    // allocated.
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    if (!SideOk(image.width, image.height) || !PngDataCanFill(data, size)) {
        png_image_free(&image);
        return false;
    }
    // BGRA bytes in memory read as 0xAARRGGBB words on a little-endian machine.
    image.format = PNG_FORMAT_BGRA;
    out->width = int(image.width);
    out->height = int(image.height);
    // A row stride of 0 in the finish call below means rows packed at exactly width pixels, which
    // matches this buffer.
    out->pixels.assign(size_t(out->width) * size_t(out->height), 0);
    if (!png_image_finish_read(&image, nullptr, out->pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

// Write callback for libpng: appends each piece to the vector registered as the io pointer in
// EncodePngRgb.
static void PngWriteToVector(png_structp png, png_bytep bytes, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + length);
}
// Output goes to memory, so a flush has nothing to do.
static void PngFlushNothing(png_structp) {}

bool EncodePngRgb(const uint32_t* pixels, int pitch, int w, int h, int level, std::vector<uint8_t>* out) {
    if (!SideOk(w, h)) return false;
    // Cleared first so that the encoded bytes are appended from an empty vector.
    out->clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> row(size_t(w) * 3);
    // libpng reports errors by longjmp back here; the structs are destroyed and false is returned,
    // and out may then hold a partly written PNG.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, out, PngWriteToVector, PngFlushNothing);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    // Any level outside 0-9, including -1, becomes the zlib default.
    png_set_compression_level(png, level >= 0 && level <= 9 ? level : Z_DEFAULT_COMPRESSION);
    png_write_info(png, info);
    for (int y = 0; y < h; y++) {
        // pitch counts pixels, not bytes, so rows of a larger surface can be encoded by passing
        // its full width.
        const uint32_t* src = pixels + size_t(y) * size_t(pitch);
        for (int x = 0; x < w; x++) {
            // The alpha byte is dropped; 0x00123456 becomes the bytes 0x12, 0x34, 0x56.
            row[size_t(x) * 3 + 0] = uint8_t(src[x] >> 16);
            row[size_t(x) * 3 + 1] = uint8_t(src[x] >> 8);
            row[size_t(x) * 3 + 2] = uint8_t(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// ---------------------------------------------------------------- JPEG
struct JpegError {
    // mgr must stay first: the library holds a pointer to it, and JpegFail and JpegWarning cast
    // that pointer back to the whole JpegError.
    jpeg_error_mgr mgr;
    jmp_buf jump;
    bool truncated;
};
static void JpegFail(j_common_ptr cinfo) {
    // Errors never return to the library; control jumps to the setjmp in DecodeJpeg, which
    // destroys the decompressor.
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}
// The library pads a file that ends early with grey and only warns, whether
// the data runs out or meets a marker (a cut file that still ends with its
// end-of-image marker); such a file is refused instead.
static void JpegWarning(j_common_ptr cinfo, int level) {
    // Negative levels are warnings; only these two codes mark the decode as truncated, and the
    // library goes on decoding.
    int code = cinfo->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        reinterpret_cast<JpegError*>(cinfo->err)->truncated = true;
}

// Whether the data can hold the blocks the header asks for. Huffman coding
// spends at least one bit on every block it codes (the DC difference), and
// at least the blocks of one component are coded; arithmetic coding has no
// such floor, so those files are refused.
static bool JpegDataCanFill(const jpeg_decompress_struct& cinfo, size_t size) {
    // Arithmetic-coded files are refused outright, since no lower bound on their size can be
    // derived.
    if (cinfo.arith_code) return false;
    uint64_t fewest = UINT64_MAX;
    for (int c = 0; c < cinfo.num_components; c++) {
        const jpeg_component_info& comp = cinfo.comp_info[c];
        // The component with the fewest blocks sets the floor. For example, a 640x480 grey image
        // has 80 * 60 = 4800 blocks, so it needs at least 600 bytes.
        uint64_t blocks = uint64_t(comp.width_in_blocks) * uint64_t(comp.height_in_blocks);
        if (blocks < fewest) fewest = blocks;
    }
    // With no components, fewest stays at its start value and the file is refused.
    return fewest != UINT64_MAX && uint64_t(size) * 8 >= fewest;
}

static bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage* out) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.emit_message = JpegWarning;
    err.truncated = false;
    std::vector<uint8_t> row;
    // Every JpegFail from the calls below lands here.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, (unsigned long)size);
    // Only grey, YCbCr and RGB sources are accepted; together with the RGB output request, other
    // colour spaces never reach decoding.
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || !SideOk(cinfo.image_width, cinfo.image_height) ||
        (cinfo.jpeg_color_space != JCS_GRAYSCALE && cinfo.jpeg_color_space != JCS_YCbCr &&
         cinfo.jpeg_color_space != JCS_RGB) ||
        !JpegDataCanFill(cinfo, size)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // Anything the library cannot turn into three RGB samples per pixel is refused here.
    if (cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    out->width = int(cinfo.output_width);
    out->height = int(cinfo.output_height);
    out->pixels.assign(size_t(out->width) * size_t(out->height), 0);
    row.resize(size_t(out->width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        int y = int(cinfo.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        // Once a warning marks the file short, the remaining rows are not copied; the decode
        // fails, and DecodeImageBytes then empties the picture.
        if (err.truncated) break; // the rest would be padding
        uint32_t* dst = out->pixels.data() + size_t(y) * size_t(out->width);
        for (int x = 0; x < out->width; x++)
            dst[x] = Argb(255, row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
    }
    // Skipped when truncated, because not every scanline has been read.
    if (!err.truncated) jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return !err.truncated;
}

// ---------------------------------------------------------------- BMP
// Uncompressed 8-bit (palette), 24-bit and 32-bit (plain or bitfields).
static int MaskShift(uint32_t mask) {
    // Counts the trailing zero bits; a zero mask gives 0.
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        s++;
    }
    return s;
}
static uint32_t MaskedChannel(uint32_t v, uint32_t mask) {
    if (!mask) return 0;
    int s = MaskShift(mask);
    uint32_t m = mask >> s;
    uint32_t c = (v & mask) >> s;
    // Scales a field of any width to 0-255 with rounding. A 5-bit mask such as 0x7C00 gives s=10
    // and m=31, so a field of 16 becomes (4080 + 15) / 31 = 132 and 31 becomes 255.
    return m == 255 ? c : (c * 255 + m / 2) / m;
}

static bool DecodeBmp(const uint8_t* data, size_t size, DecodedImage* out) {
    // 26 bytes covers the file header and the 12-byte core header fields that are read before
    // anything else is checked.
    if (size < 26) return false;
    uint32_t offBits = Le32(data + 10);
    uint32_t hdr = Le32(data + 14);
    int64_t w, h;
    int bpp;
    uint32_t compression = 0, paletteCount = 0;
    uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};
    size_t paletteEntry = 4;
    // A 12-byte core header has 16-bit sides (height signed) and three-byte palette entries.
    if (hdr == 12) {
        w = Le16(data + 18);
        h = int16_t(Le16(data + 20));
        bpp = int(Le16(data + 24));
        paletteEntry = 3;
    } else if (hdr >= 40 && size >= 14 + size_t(40)) {
        w = int32_t(Le32(data + 18));
        h = int32_t(Le32(data + 22));
        bpp = int(Le16(data + 28));
        compression = Le32(data + 30);
        paletteCount = Le32(data + 46);
        // Compressions 3 and 6 carry channel masks; the alpha mask is read only from a header of
        // at least 56 bytes or under compression 6.
        if (compression == 3 || compression == 6) {
            // Bitfields follow the 40-byte header (or sit inside a larger one).
            if (size < 14 + size_t(40) + 16) return false;
            for (int i = 0; i < 3; i++)
                masks[i] = Le32(data + 54 + 4 * i);
            masks[3] = (hdr >= 56 || compression == 6) ? Le32(data + 66) : 0;
        } else if (compression != 0) {
            return false;
        }
    } else {
        return false;
    }
    // A negative height means rows are stored top to bottom; otherwise the first stored row is the
    // bottom one.
    bool topDown = h < 0;
    if (topDown) h = -h;
    if (!SideOk(w, h) || (bpp != 8 && bpp != 24 && bpp != 32)) return false;
    // Masks are applied only to 32-bit pixels, so any compressed file at another depth is refused.
    if (compression != 0 && bpp != 32) return false;

    uint32_t palette[256] = {};
    if (bpp == 8) {
        // A count of 0 or above 256 means a full 256-entry palette.
        if (paletteCount == 0 || paletteCount > 256) paletteCount = 256;
        size_t palOff = 14 + size_t(hdr) + (compression == 3 && hdr == 40 ? 12 : 0);
        for (uint32_t i = 0; i < paletteCount; i++) {
            size_t o = palOff + i * paletteEntry;
            // Entries are blue, green, red, so each one needs three bytes in range.
            if (o + 3 > size) break; // a short palette leaves black entries
            palette[i] = Argb(255, data[o + 2], data[o + 1], data[o]);
        }
    }
    // Rows are padded to a multiple of 4 bytes. For example, 3 pixels at 24 bits take 72 bits,
    // which round up to 3 words, or 12 bytes.
    size_t stride = ((size_t(w) * size_t(bpp) + 31) / 32) * 4;
    // Every row must lie inside the data before allocation. This cannot overflow, because the
    // largest stride, 16384 * 4 bytes, times 16384 rows is 2^30.
    if (offBits > size || size - offBits < stride * size_t(h)) return false;
    out->width = int(w);
    out->height = int(h);
    out->pixels.assign(size_t(w) * size_t(h), 0);
    for (int64_t y = 0; y < h; y++) {
        const uint8_t* src = data + offBits + stride * size_t(topDown ? y : h - 1 - y);
        uint32_t* dst = out->pixels.data() + size_t(y) * size_t(w);
        for (int64_t x = 0; x < w; x++) {
            if (bpp == 8) {
                dst[x] = palette[src[x]];
            } else if (bpp == 24) {
                dst[x] = Argb(255, src[x * 3 + 2], src[x * 3 + 1], src[x * 3]);
            } else {
                uint32_t v = Le32(src + x * 4);
                // Without compression the top byte is alpha and the default masks place red, green
                // and blue below it; bitfield files use their own four masks.
                dst[x] =
                    Argb(compression == 0 ? (v >> 24) : MaskedChannel(v, masks[3]),
                         MaskedChannel(v, masks[0]), MaskedChannel(v, masks[1]), MaskedChannel(v, masks[2]));
            }
        }
    }
    // Only 32-bit pixels carry alpha; 8-bit and 24-bit pixels are already opaque.
    if (bpp == 32) OpaqueIfAlphaAllZero(out);
    return true;
}

// ---------------------------------------------------------------- TGA
// True-colour 24/32-bit and 8-bit grey, uncompressed or run-length coded.
static bool LooksLikeTga(const uint8_t* data, size_t size) {
    // TGA has no signature, so the header is checked for a plausible colour map flag and a
    // supported type and depth pair.
    if (size < 18) return false;
    int type = data[2];
    int bpp = data[16];
    if (data[1] != 0 && data[1] != 1) return false;
    // Types 2 and 10 are true colour, stored raw or run-length coded; types 3 and 11 are 8-bit
    // grey.
    if (type == 2 || type == 10) return bpp == 24 || bpp == 32;
    if (type == 3 || type == 11) return bpp == 8;
    return false;
}

static bool DecodeTga(const uint8_t* data, size_t size, DecodedImage* out) {
    if (!LooksLikeTga(data, size)) return false;
    int type = data[2];
    int w = int(Le16(data + 12)), h = int(Le16(data + 14));
    int bytes = data[16] / 8;
    int desc = data[17];
    if (!SideOk(w, h)) return false;
    // Skips the ID field whose length is in byte 0.
    size_t pos = 18 + size_t(data[0]);
    if (data[1] == 1)
        pos += size_t(Le16(data + 5)) * ((size_t(data[7]) + 7) / 8); // skip an unused colour map
    if (pos > size) return false;
    size_t count = size_t(w) * size_t(h);
    bool raw = type == 2 || type == 3;
    // What the data can fill, before the picture is allocated: raw pixels
    // take their bytes each; a run-length packet (a head byte and at least
    // one pixel) covers at most 128.
    if (raw ? (size - pos) / size_t(bytes) < count : (size - pos) / (1 + size_t(bytes)) < (count + 127) / 128)
        return false;
    auto read = [&](const uint8_t* p) -> uint32_t {
        // Grey fills all three channels; 24-bit and 32-bit pixels are stored blue first, and alpha
        // comes only from a fourth byte.
        if (bytes == 1) return Argb(255, p[0], p[0], p[0]);
        return Argb(bytes == 4 ? p[3] : 255, p[2], p[1], p[0]);
    };
    // Pixels come in file order; the origin bits say where file row 0 and
    // column 0 go.
    bool topOrigin = (desc & 0x20) != 0, rightOrigin = (desc & 0x10) != 0;
    out->width = w;
    out->height = h;
    out->pixels.assign(count, 0);
    auto put = [&](size_t i, uint32_t v) {
        // Maps a file-order index to its place in the picture. With w=4 and h=2, index 5 is file
        // row 1, column 1, and it lands at row 0, column 1 under the default bottom-left origin.
        size_t sy = i / size_t(w), sx = i % size_t(w);
        size_t y = topOrigin ? sy : size_t(h) - 1 - sy, x = rightOrigin ? size_t(w) - 1 - sx : sx;
        out->pixels[y * size_t(w) + x] = v;
    };
    if (raw) {
        for (size_t i = 0; i < count; i++)
            put(i, read(data + pos + i * size_t(bytes)));
    } else {
        size_t i = 0;
        while (i < count) {
            if (pos >= size) return false;
            int head = data[pos++];
            // The low 7 bits give 1 to 128 pixels; bit 7 chooses one repeated pixel over a run of
            // literal pixels.
            size_t run = size_t(head & 127) + 1;
            // A packet that would run past the last pixel is refused rather than cut short.
            if (run > count - i) return false;
            if (head & 128) {
                if (size - pos < size_t(bytes)) return false;
                uint32_t v = read(data + pos);
                pos += size_t(bytes);
                for (size_t k = 0; k < run; k++)
                    put(i++, v);
            } else {
                if ((size - pos) / size_t(bytes) < run) return false;
                for (size_t k = 0; k < run; k++, pos += size_t(bytes))
                    put(i++, read(data + pos));
            }
        }
    }
    // Only the 4-byte pixels can have a zero alpha plane.
    if (bytes == 4) OpaqueIfAlphaAllZero(out);
    return true;
}

// ---------------------------------------------------------------- DDS
static uint32_t Expand565(uint32_t c) {
    uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    // Copies each field's top bits into its low bits, so 31 and 63 both reach 255 and 0 stays 0.
    return Argb(255, (r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
}
// A weighted average of the red, green and blue bytes, with the result forced opaque; red 255
// mixed 2:1 with black gives 170.
static uint32_t Mix(uint32_t c0, uint32_t c1, int w0, int w1, int div) {
    uint32_t r = 0;
    for (int s = 0; s < 24; s += 8) {
        uint32_t v = (((c0 >> s) & 255) * uint32_t(w0) + ((c1 >> s) & 255) * uint32_t(w1)) / uint32_t(div);
        r |= v << s;
    }
    return r | 0xFF000000u;
}

// Colour half of a DXT block: 16 pixels into px (row-major 4x4).
static void DecodeDxtColour(const uint8_t* b, bool allowTransparent, uint32_t px[16]) {
    uint32_t c0 = Le16(b), c1 = Le16(b + 2);
    uint32_t pal[4];
    pal[0] = Expand565(c0);
    pal[1] = Expand565(c1);
    // Four colours when c0 > c1, or always when transparency is not allowed; otherwise three
    // colours and transparent black.
    if (c0 > c1 || !allowTransparent) {
        pal[2] = Mix(pal[0], pal[1], 2, 1, 3);
        pal[3] = Mix(pal[0], pal[1], 1, 2, 3);
    } else {
        pal[2] = Mix(pal[0], pal[1], 1, 1, 2);
        pal[3] = 0; // transparent black
    }
    uint32_t bits = Le32(b + 4);
    // Each pixel takes 2 bits of the index word, with pixel 0 in the lowest bits.
    for (int i = 0; i < 16; i++)
        px[i] = pal[(bits >> (2 * i)) & 3];
}

static bool DecodeDds(const uint8_t* data, size_t size, DecodedImage* out) {
    // The header's size field must be 124; 128 bytes covers that header plus the 4-byte signature.
    if (size < 128 || Le32(data + 4) != 124) return false;
    // The height field comes before the width.
    int64_t h = Le32(data + 12), w = Le32(data + 16);
    if (!SideOk(w, h)) return false;
    const uint8_t* pf = data + 76;
    uint32_t pfFlags = Le32(pf + 4);
    uint32_t fourCC = Le32(pf + 8);
    const uint8_t* body = data + 128;
    size_t bodySize = size - 128;
    // The sides are set before the branches; any refusal leaves them for DecodeImageBytes to
    // reset.
    out->width = int(w);
    out->height = int(h);
    // Each branch checks what the data can fill before it allocates the picture.
    if (pfFlags & 0x4) { // four-character code
        int kind = fourCC == 0x31545844u ? 1 : fourCC == 0x33545844u ? 3 : fourCC == 0x35545844u ? 5 : 0;
        if (!kind) return false;
        // Blocks cover 4x4 pixels rounded up, so a width of 5 needs 2 block columns.
        size_t bw = size_t((w + 3) / 4), bh = size_t((h + 3) / 4);
        // The first kind stores only colour in 8-byte blocks; the other two put 8 bytes of alpha
        // before the 8-byte colour half.
        size_t blockBytes = kind == 1 ? 8 : 16;
        if (bodySize / blockBytes < bw * bh) return false;
        out->pixels.assign(size_t(w) * size_t(h), 0);
        for (size_t by = 0; by < bh; by++)
            for (size_t bx = 0; bx < bw; bx++) {
                const uint8_t* b = body + (by * bw + bx) * blockBytes;
                uint32_t px[16];
                if (kind == 1) {
                    DecodeDxtColour(b, true, px);
                } else {
                    // With separate alpha, the colour half always uses four colours.
                    DecodeDxtColour(b + 8, false, px);
                    uint32_t alpha[16];
                    if (kind == 3) {
                        for (int i = 0; i < 16; i++)
                            alpha[i] = ((b[i / 2] >> (4 * (i & 1))) & 15) * 17;
                    } else {
                        uint32_t a0 = b[0], a1 = b[1], pal[8] = {a0, a1};
                        // With a0 > a1, eight levels interpolate between them (a0=255 and a1=0
                        // give pal[2] = 1530 / 7 = 218); otherwise six levels are followed by 0
                        // and 255.
                        if (a0 > a1) {
                            for (int i = 1; i < 7; i++)
                                pal[i + 1] = (a0 * uint32_t(7 - i) + a1 * uint32_t(i)) / 7;
                        } else {
                            for (int i = 1; i < 5; i++)
                                pal[i + 1] = (a0 * uint32_t(5 - i) + a1 * uint32_t(i)) / 5;
                            pal[6] = 0;
                            pal[7] = 255;
                        }
                        uint64_t bits = 0;
                        // Six bytes hold sixteen 3-bit indices, read as one little-endian 48-bit
                        // value.
                        for (int i = 0; i < 6; i++)
                            bits |= uint64_t(b[2 + i]) << (8 * i);
                        for (int i = 0; i < 16; i++)
                            alpha[i] = pal[(bits >> (3 * i)) & 7];
                    }
                    for (int i = 0; i < 16; i++)
                        px[i] = (px[i] & 0x00FFFFFFu) | (alpha[i] << 24);
                }
                for (int i = 0; i < 16; i++) {
                    size_t x = bx * 4 + size_t(i & 3), y = by * 4 + size_t(i >> 2);
                    // Pixels of edge blocks that fall past the picture's right or bottom side are
                    // dropped.
                    if (x < size_t(w) && y < size_t(h)) out->pixels[y * size_t(w) + x] = px[i];
                }
            }
        return true;
    }
    // Only DXT blocks and RGB layouts are decoded.
    if (!(pfFlags & 0x40)) return false; // only RGB(A) layouts besides DXT
    uint32_t bits = Le32(pf + 12);
    if (bits != 32 && bits != 24) return false;
    uint32_t rm = Le32(pf + 16), gm = Le32(pf + 20), bm = Le32(pf + 24),
             am = (pfFlags & 0x1) ? Le32(pf + 28) : 0;
    size_t bpp = bits / 8;
    // Rows carry no padding, and DDS files get no all-zero-alpha fix.
    size_t stride = size_t(w) * bpp;
    if (bodySize / stride < size_t(h)) return false;
    out->pixels.assign(size_t(w) * size_t(h), 0);
    for (int64_t y = 0; y < h; y++)
        for (int64_t x = 0; x < w; x++) {
            const uint8_t* p = body + size_t(y) * stride + size_t(x) * bpp;
            // A 24-bit pixel is read as three little-endian bytes.
            uint32_t v = bpp == 4 ? Le32(p) : (Le16(p) | (uint32_t(p[2]) << 16));
            out->pixels[size_t(y) * size_t(w) + size_t(x)] =
                Argb(am ? MaskedChannel(v, am) : 255, MaskedChannel(v, rm), MaskedChannel(v, gm),
                     MaskedChannel(v, bm));
        }
    return true;
}

bool DecodeImageBytes(const uint8_t* data, size_t size, DecodedImage* out) {
    *out = DecodedImage();
    bool ok = false;
    // Formats with a signature are tried first; any data without one falls through to TGA, whose
    // header check decides.
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
        ok = DecodePng(data, size, out);
    else if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        ok = DecodeJpeg(data, size, out);
    else if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        ok = DecodeBmp(data, size, out);
    else if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0)
        ok = DecodeDds(data, size, out);
    else
        ok = DecodeTga(data, size, out);
    if (!ok) *out = DecodedImage();
    return ok;
}
