// File writers of the sample resource generator: PNG pictures, WAV tones and
// Ogg Vorbis music, each into a path of the game folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The generator's output folder; game paths ("Resource\\SE\\jump.wav") are
// placed under it with '/' separators and their own case.
void SetSampleRoot(const std::string& root);
std::string SamplePath(const char* gamePath);
int SampleFilesWritten();

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB
    void Resize(int w, int h, uint32_t fill);
    void Fill(int x, int y, int w, int h, uint32_t colour);
    // Draws a number with the built-in 3×5 digit font, centred in the box.
    void DrawNumber(int x, int y, int w, int h, int number, uint32_t colour);
};

bool WritePng(const char* gamePath, const Picture& picture);
bool WriteWavTone(const char* gamePath, double frequency, double seconds);
bool WriteOggTone(const char* gamePath, double frequency, double seconds);
bool WriteBytes(const char* gamePath, const void* data, size_t size);

// A sheet of cells, each a distinct colour with its number, on the
// transparent pure green.
Picture MakeCellSheet(int cellCount, int columns, int rows, int cellWidth, int cellHeight, int seed);
