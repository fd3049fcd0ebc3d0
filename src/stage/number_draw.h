// Numbers and frame clocks drawn with the two digit sheets.
#pragma once

#include <cstdint>

// The decimal value right-aligned so that its last digit ends at xRight, in
// digit style 0-9; minDigits above 0 pads with leading zeros.
void DrawNumber(int xRight, int y, uint64_t value, int minDigits, int style);
// A frame count (60 per second) as minutes, seconds and frames, right-aligned
// at xRight; style 0 full size, 1 at 0.75, 4 the minutes only.
void DrawFrameClock(int xRight, int y, uint64_t frames, int style);
