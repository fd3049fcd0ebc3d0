// Helpers for stage tests: a scratch game folder for map files, and one
// frame of the game mode as the frame loop runs it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform_host.h"

// A temporary game folder that the platform's file layer points at while
// the object lives; the previous options come back afterwards.
class ScratchGameFolder {
  public:
    ScratchGameFolder();
    ~ScratchGameFolder();
    // Writes bytes to a game path such as "Resource\\Mpd\\00.mpd".
    void Write(const std::string& gamePath, const std::vector<uint8_t>& bytes);
    const std::string& root() const { return root_; }

  private:
    std::string root_;
    PlatformOptions saved_;
};

// A ".mpd" file: the header, then the cells column by column.
std::vector<uint8_t> MakeMpd(int columns, int rows, const std::vector<uint8_t>& cells);

// One frame as the shell's loop runs it around the game mode.
void StepGameFrame();

// Clears the run and area state the stage tests touch.
void ResetStageState();
