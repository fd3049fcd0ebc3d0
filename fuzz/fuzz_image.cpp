// Pictures by content: whatever the bytes, the decoder either refuses them or
// hands back exactly width x height pixels within the side limit.
#include "platform/image.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodedImage img;
    if (DecodeImageBytes(data, size, &img)) {
        if (img.width <= 0 || img.height <= 0 || img.width > IMAGE_MAX_SIDE || img.height > IMAGE_MAX_SIDE ||
            img.pixels.size() != (size_t)img.width * (size_t)img.height)
            std::abort();
        // Touch every pixel so a short buffer shows up.
        uint32_t sum = 0;
        for (uint32_t p : img.pixels)
            sum += p;
        volatile uint32_t sink = sum;
        (void)sink;
    }
    return 0;
}
