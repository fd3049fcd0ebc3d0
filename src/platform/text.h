// The default font's rasteriser behind DrawTextFormat, open to tests (the
// renderer draws the pictures it makes).
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>
#include <vector>

// A string as the default font draws it: straight-alpha 0xAARRGGBB pixels,
// the edge included; the picture's top-left is the (x, y) of DrawTextFormat.
struct TextPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

// UTF-8 text in the current size, weight and style; false (and an empty
// picture) when no font could be opened or the text is empty.
bool RasteriseText(const char* utf8, ScreenColor colour, TextPicture* out);

// The file of the font in use, "" when none was found.
std::string GetTextFontFile();

// Coverage (0-255, width × height) of the glyph the font maps a code point
// to, or of its .notdef glyph when notdef is true, at the current size and
// weight; false without a font. For tests that tell real glyphs from boxes.
bool RasteriseGlyphCoverage(uint32_t codePoint, bool notdef, std::vector<uint8_t>* coverage, int* width,
                            int* height);
// True when the font has a glyph of its own for the code point.
bool FontHasGlyph(uint32_t codePoint);

// Closes the font; the next text looks again, through fontconfig, or when
// onlyFile is given only at that file (tests of a machine without the font).
void ReopenFontForTest(const char* onlyFile);
