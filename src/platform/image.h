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
// Mask values (one byte per pixel, rows top to bottom).
bool LookupMask(int handle, const uint8_t** values, int* width, int* height);
void ResetImageStore();
