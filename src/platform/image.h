// Image and mask store shared by the loaders (image*.cpp) and the renderer
// (render*.cpp). Not for game code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Largest width or height accepted from any file or request; anything
// larger is refused as corrupt rather than allocated.
enum { IMAGE_MAX_SIDE = 16384 };

// A decoded picture: 0xAARRGGBB, straight alpha, rows top to bottom.
struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// Recognises PNG, JPEG, BMP, DDS and TGA by content. False for anything
// unreadable, truncated or larger than IMAGE_MAX_SIDE; never reads past size.
bool DecodeImageBytes(const uint8_t* data, size_t size, DecodedImage* out);

// Encodes w x h pixels (0x00RRGGBB, pitch in pixels) as an 8-bit RGB PNG
// with every row filter tried and the given zlib level (-1 = default).
bool EncodePngRgb(const uint32_t* pixels, int pitch, int w, int h, int level, std::vector<uint8_t>* out);

// A read view of an image's pixels. Views stay valid until the image is
// released; releases flush queued drawing first.
struct ImageView {
    uint32_t* pixels = nullptr; // top-left pixel
    int pitch = 0;              // in pixels
    int width = 0, height = 0;
};

bool LookupImage(int handle, ImageView* out);

// Where an image is transparent, for the renderer's bilinear runs to pass
// over: made from the pixels on first use and made again after they change.
// A tile holds ALPHA_TILE x ALPHA_TILE texels; it is clear when those texels
// and the column to their right and the row below (the other bilinear taps
// of its texels) all have alpha 0.
enum { ALPHA_TILE_SHIFT = 4, ALPHA_TILE = 1 << ALPHA_TILE_SHIFT };
struct ImageAlpha {
    bool frameClear = false; // every edge texel has alpha 0
    bool any = false;        // some texel has alpha above 0
    uint8_t maxAlpha = 0;    // the highest alpha of any texel
    uint8_t maxColour = 0;   // the highest red, green or blue of any texel (whatever its alpha)
    int32_t box[4] = {};     // when any: every such texel lies in columns box[0]-box[2], rows box[1]-box[3]
    int32_t cols = 0;        // tiles per row
    std::vector<uint8_t> clearTiles;
    // The tiles that are not clear as rectangles of first taps, four values
    // each (first column, first row, last column, last row); disjoint, so a
    // pixel falls in one at most. Empty when there would be too many.
    std::vector<int32_t> rects;
};
enum { ALPHA_RECTS_MAX = 48 };
// Null for a handle that is not an image. Valid until the image's pixels
// change or it is released; both come after a flush of the queued drawing.
const ImageAlpha* GetImageAlpha(int handle);
// The image's pixels changed (drawn into as a target, captured into).
void ImagePixelsChanged(int handle);
// Mask values (one byte per pixel, rows top to bottom).
bool LookupMask(int handle, const uint8_t** values, int* width, int* height);
void ResetImageStore();
