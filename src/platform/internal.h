// Seams between the parts of the platform layer (not for game code).
#pragma once

#include <cstdint>

// Picture (render*.cpp): draws straight-alpha 0xAARRGGBB pixels like
// DrawImage with trans 1 under the current blend mode, tint and clip, in draw
// order with every other call. The pixels are copied; the caller keeps them.
void RenderDrawArgbPixels(int x, int y, int w, int h, const uint32_t* argb, int pitch);
void ResetRenderState();
// Adds one entry to the draw-call log (when enabled) with the drawing state
// in force; for draw calls made outside render*.cpp, such as text.
void RenderLogDrawCall(const char* op, int handle, double x, double y, double a, double b, double c, double d,
                       uint32_t colour);

// Sound (sound*.cpp): opened by InitLibrary, closed by ShutdownLibrary.
// Headless runs open no device; RenderAudioForTest mixes on request.
bool AudioOpenDevice(bool headless);
void AudioCloseDevice();
void ResetSoundState();
// Lets the copies started during the frame be heard: the game sets a new
// sound's volume only after it has started it, so a start waits for the end
// of the frame (the message pump) and is never heard before its volume.
void StartHeldSounds();

// Text (text.cpp)
void ResetTextState();
