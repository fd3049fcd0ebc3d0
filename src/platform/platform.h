// The game's boundary to window, picture, text, input, sound, time and chance.
// Game code includes this header only; no SDL or codec type crosses it.
// Handles are int32: -1 is failure, 0 is never a live handle, and a handle
// is never reused, so operations on -1, 0, a released or a stale handle do
// nothing (and draw nothing).
#pragma once

#include <cstdint>

// ---------------------------------------------------------------- values
using ScreenColor = uint32_t; // 0x00RRGGBB
using PadBits = int32_t;
using LibraryHandle = int32_t;

struct DateTimeRecord {
    int32_t year, month, day, hour, minute, second;
};

// Textured-triangle vertex: position in screen pixels, texture coordinates
// 0..1 across and down the image, then a colour that multiplies the texel.
struct Vertex2D {
    float x, y;
    // Multiplied by the image's width and height, so 1 is the far edge of the image.
    float u, v;
    // Blue, green, red, alpha byte order; DrawTexturedTriangles interpolates these across a
    // triangle only when some vertex has a byte below 255, and otherwise draws the texels
    // unshaded.
    uint8_t b, g, r, a;
};

enum : int32_t {
    // Target value for the 800x600 back buffer; it is negative and not -1, so it is never taken
    // for an image handle or for a failure.
    DRAW_TARGET_BACK_BUFFER = -2,
    INPUT_PAD1_AND_KEYBOARD = 0x1001,
};

// SetBlendMode accepts only these seven values and returns -1 for any other, leaving the mode as
// it was.
enum : int32_t {
    // Copies the source, except that an image draw with trans set or a masked draw blends by
    // source alpha at full strength; the blend parameter is ignored.
    BLEND_MODE_NONE = 0,
    BLEND_MODE_ALPHA = 1,
    BLEND_MODE_ADD = 2,
    BLEND_MODE_SUBTRACT = 3,
    BLEND_MODE_MULTIPLY = 4,
    BLEND_MODE_INVERT = 9,
    BLEND_MODE_MULTIPLY_ALPHA = 11,
};

// SetSamplingMode returns -1 for any other value.
enum : int32_t {
    SAMPLING_NEAREST = 0,
    SAMPLING_BILINEAR = 1,
};

enum : int32_t {
    SOUND_LOAD_DECODED = 0,
    SOUND_LOAD_COMPRESSED = 2,
};

enum : int32_t {
    SOUND_PLAY_NORMAL = 0, // blocks until the sound ends
    SOUND_PLAY_BACKGROUND = 1,
    SOUND_PLAY_LOOP = 3,
};

// DirectInput scan codes (the full standard keyboard is in input.cpp).
enum : int32_t {
    SCANCODE_ESCAPE = 0x01,
    SCANCODE_1 = 0x02,
    SCANCODE_2 = 0x03,
    SCANCODE_3 = 0x04,
    SCANCODE_4 = 0x05,
    SCANCODE_5 = 0x06,
    SCANCODE_6 = 0x07,
    SCANCODE_7 = 0x08,
    SCANCODE_8 = 0x09,
    SCANCODE_9 = 0x0A,
    SCANCODE_0 = 0x0B,
    SCANCODE_MINUS = 0x0C,
    SCANCODE_EQUALS = 0x0D,
    SCANCODE_BACK = 0x0E,
    SCANCODE_TAB = 0x0F,
    SCANCODE_Q = 0x10,
    SCANCODE_W = 0x11,
    SCANCODE_E = 0x12,
    SCANCODE_R = 0x13,
    SCANCODE_T = 0x14,
    SCANCODE_Y = 0x15,
    SCANCODE_U = 0x16,
    SCANCODE_I = 0x17,
    SCANCODE_O = 0x18,
    SCANCODE_P = 0x19,
    SCANCODE_LBRACKET = 0x1A,
    SCANCODE_RBRACKET = 0x1B,
    SCANCODE_RETURN = 0x1C,
    SCANCODE_LCONTROL = 0x1D,
    SCANCODE_A = 0x1E,
    SCANCODE_S = 0x1F,
    SCANCODE_D = 0x20,
    SCANCODE_F = 0x21,
    SCANCODE_G = 0x22,
    SCANCODE_H = 0x23,
    SCANCODE_J = 0x24,
    SCANCODE_K = 0x25,
    SCANCODE_L = 0x26,
    SCANCODE_SEMICOLON = 0x27,
    SCANCODE_APOSTROPHE = 0x28,
    SCANCODE_GRAVE = 0x29,
    SCANCODE_LSHIFT = 0x2A,
    SCANCODE_BACKSLASH = 0x2B,
    SCANCODE_Z = 0x2C,
    SCANCODE_X = 0x2D,
    SCANCODE_C = 0x2E,
    SCANCODE_V = 0x2F,
    SCANCODE_B = 0x30,
    SCANCODE_N = 0x31,
    SCANCODE_M = 0x32,
    SCANCODE_COMMA = 0x33,
    SCANCODE_PERIOD = 0x34,
    SCANCODE_SLASH = 0x35,
    SCANCODE_RSHIFT = 0x36,
    SCANCODE_MULTIPLY = 0x37,
    SCANCODE_LMENU = 0x38,
    SCANCODE_SPACE = 0x39,
    SCANCODE_CAPITAL = 0x3A,
    // F1 to F10 are consecutive from here; F11 and F12 resume at 0x57.
    SCANCODE_F1 = 0x3B,
    SCANCODE_F2 = 0x3C,
    SCANCODE_F3 = 0x3D,
    SCANCODE_F4 = 0x3E,
    SCANCODE_F5 = 0x3F,
    SCANCODE_F6 = 0x40,
    SCANCODE_F7 = 0x41,
    SCANCODE_F8 = 0x42,
    SCANCODE_F9 = 0x43,
    SCANCODE_F10 = 0x44,
    SCANCODE_NUMLOCK = 0x45,
    SCANCODE_SCROLL = 0x46,
    SCANCODE_NUMPAD7 = 0x47,
    SCANCODE_NUMPAD8 = 0x48,
    SCANCODE_NUMPAD9 = 0x49,
    SCANCODE_SUBTRACT = 0x4A,
    SCANCODE_NUMPAD4 = 0x4B,
    SCANCODE_NUMPAD5 = 0x4C,
    SCANCODE_NUMPAD6 = 0x4D,
    SCANCODE_ADD = 0x4E,
    SCANCODE_NUMPAD1 = 0x4F,
    SCANCODE_NUMPAD2 = 0x50,
    SCANCODE_NUMPAD3 = 0x51,
    SCANCODE_NUMPAD0 = 0x52,
    SCANCODE_DECIMAL = 0x53,
    SCANCODE_F11 = 0x57,
    SCANCODE_F12 = 0x58,
    // Codes from here on are above 0x80.
    SCANCODE_NUMPADENTER = 0x9C,
    SCANCODE_RCONTROL = 0x9D,
    SCANCODE_DIVIDE = 0xB5,
    SCANCODE_SYSRQ = 0xB7,
    SCANCODE_RMENU = 0xB8,
    SCANCODE_PAUSE = 0xC5,
    SCANCODE_HOME = 0xC7,
    SCANCODE_UP = 0xC8,
    SCANCODE_PRIOR = 0xC9,
    SCANCODE_LEFT = 0xCB,
    SCANCODE_RIGHT = 0xCD,
    SCANCODE_END = 0xCF,
    SCANCODE_DOWN = 0xD0,
    SCANCODE_NEXT = 0xD1,
    SCANCODE_INSERT = 0xD2,
    SCANCODE_DELETE = 0xD3,
    SCANCODE_LWIN = 0xDB,
    SCANCODE_RWIN = 0xDC,
    SCANCODE_APPS = 0xDD,
};

// ---------------------------------------------------------------- lifetime
// (input.cpp / window.cpp / clock.cpp)
int SetImagesInVideoMemory(int flag);
int SetWindowIconResource(int id);
int SetScreenMode(int width, int height, int bits, int refresh);
int ChangeWindowMode(int windowed);
int SetWindowCaption(const char* text);
int SetCursorVisible(int flag);
int InitLibrary();     // 0, or -1 on failure
int ShutdownLibrary(); // 0
int PumpWindowMessages(); // 0, or -1 once the window has closed (sticky)
int SetRunWhenInactive(int flag);
int SetFlipWaitsVSync(int flag);
// Accepted and ignored; the call returns 0.
int SetHardwarePrimitives(int flag);
int WaitMilliseconds(int ms); // pumps messages; 0 pumps once, no sleep

// ---------------------------------------------------------------- time and chance
uint64_t GetTickMicroseconds(int unused);
uint32_t GetMillisecondClock(); // the multimedia millisecond clock; >= 1000 at first use
int GetLocalDateTime(DateTimeRecord* out);
// Fills the generator's whole state from the seed; a draw made before any seeding first seeds with
// a fixed default.
int SeedRandom(uint32_t seed);
// The result includes max: with max 2 and a raw word of 0x80000000, (0x80000000 x 3) >> 32 gives
// 1.
int GetRandomUpTo(int max);

// ---------------------------------------------------------------- input
int IsKeyDown(int scanCode); // 1 while the key is down
PadBits GetPadBits(int kind);

// ---------------------------------------------------------------- display and drawing state
int SetDrawTarget(int target);
// Stored unchecked, with x2 and y2 exclusive; each draw narrows it to the current target, and
// SetDrawTarget resets it to the whole target.
int SetClipRect(int x1, int y1, int x2, int y2);
// Drops every queued draw, then clears the target to 0 on the back buffer or to opaque black,
// 0xFF000000, on an image.
int ClearDrawTarget();
int PresentBackBuffer();
// Keeps only the low eight bits of each channel, so 256 becomes 0 and -1 becomes 255.
ScreenColor MakeScreenColor(int r, int g, int b);
// param is clamped to 0..255; at 0, the modes that scale by it (ALPHA, ADD, SUBTRACT,
// MULTIPLY_ALPHA) record no draw at all.
int SetBlendMode(int mode, int param);
// Each channel is clamped to 0..255; 255 in all three means untinted.
int SetDrawTint(int r, int g, int b);
int SetSamplingMode(int mode);
int SetColorKey(int r, int g, int b);
int SetImageConvertMode(int mode);

// ---------------------------------------------------------------- images
int LoadImageFile(const char* file, int flags);
int LoadImageCells(const char* file, int count, int columns, int rows, int cellWidth, int cellHeight,
                   int* handlesOut, int flags);
int LoadTransitionMask(const char* file);
int ReleaseTransitionMask(int mask);
int ReleaseAllMasks();
int GetImageSize(int handle, int* width, int* height);
int ReleaseImage(int handle, int flags);
int ReleaseAllImages(int flags);
int CreateBlankImage(int width, int height, int flags);
int CaptureScreenToImage(int x1, int y1, int x2, int y2, int handle, int flags);
int SaveScreenAsPng(int x1, int y1, int x2, int y2, const char* file, int compression);

// ---------------------------------------------------------------- drawing
int DrawImage(int x, int y, int handle, int trans);
// Flipped left-right in place, so the picture still covers x to x + width; like every image draw,
// it returns -1 for a handle that is not a live image.
int DrawImageMirrored(int x, int y, int handle, int trans);
// The part of the source rectangle inside the image is drawn where it would have landed anyway,
// e.g. srcX -4 puts the image's column 0 at x + 4.
int DrawImagePart(int x, int y, int srcX, int srcY, int w, int h, int handle, int trans, int mirror);
int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int trans);
int DrawImageStretchedF(float x1, float y1, float x2, float y2, int handle, int trans);
// The angle is in radians and turns clockwise on screen about the image centre; mirror flips the
// picture inside the same outline.
int DrawImageRotated(int x, int y, double scale, double angle, int handle, int trans, int mirror);
int DrawImageRotatedF(float x, float y, double scale, double angle, int handle, int trans, int mirror);
int DrawImageRotatedAt(int x, int y, int pivotX, int pivotY, double scale, double angle, int handle, int trans,
                       int mirror);
int DrawImageRotatedAtF(float x, float y, float pivotX, float pivotY, double scale, double angle, int handle,
                        int trans, int mirror);
int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle, int trans);
int DrawImageQuadF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int handle,
                   int trans);
// Reads 3 x triangleCount vertices; null vertices or a count of 0 or less draws nothing.
int DrawTexturedTriangles(const Vertex2D* vertices, int triangleCount, int handle, int trans);
// A percent of 25 draws the quarter clockwise from 12 o'clock; 100 or more draws the whole image,
// and 0 or less draws nothing.
int DrawImagePieGauge(int cx, int cy, double percent, int handle);
// Returns -1 when either the image or the mask is not live; the mask repeats when it is smaller
// than the image.
int DrawBlendGraph(int x, int y, int handle, int trans, int mask, int border, int range);
// The corners are put in order first; fill covers x1 to x2 - 1 and y1 to y2 - 1, the outline is
// that area's border, and zero width or height draws nothing.
int DrawRectangle(int x1, int y1, int x2, int y2, ScreenColor colour, int fill);
int DrawQuadrilateral(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, ScreenColor colour,
                      int fill);
// A thickness of 1 or less draws a one-pixel line without its end point; anything thicker is a
// rectangle of that width centred on the segment.
int DrawLineSegment(int x1, int y1, int x2, int y2, ScreenColor colour, int thickness);

// ---------------------------------------------------------------- text
int SetDefaultFontSize(int size);
int SetDefaultFontWeight(int weight);
int SetDefaultFontStyle(int style); // 3: edged and antialiased
int DrawTextFormat(int x, int y, ScreenColor colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// ---------------------------------------------------------------- sound
int SetSoundLoadMode(int mode);
int LoadSoundFile(const char* file, int copies, int share);
int LoadSoundWithLoop(const char* introFile, const char* loopFile);
int PlaySoundHandle(int handle, int playType, int fromStart);
int StopSoundHandle(int handle);
int IsSoundPlaying(int handle);
int ReleaseSound(int handle, int flags);
int ReleaseAllSounds(int flags);
int SetSoundVolume(int volume, int handle);
int PlayMusicFile(const char* file, int playType);
int StopMusicFile();
int StopMidiMusic();
