// A fixture for the screen-space overlays (boss card, curtains, title and
// stage cards, results): every cell of the sheets they draw from gets an
// image of its own, so each draw in the platform's log can be traced back
// to its sheet and cell. The digit sheets get images too, and numbers can
// be read back from their digit draws.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform_host.h"

class OverlayTest : public ::testing::Test {
  protected:
    enum { CELLS_PER_SHEET = 8, CELL_WIDTH = 100, CELL_HEIGHT = 48 };
    // Which table a handle belongs to.
    enum { SPRITE_SHEETS = 0, NUMBER_SHEET0 = -1, NUMBER_SHEET1 = -2 };

    void SetUp() override;
    void TearDown() override;

    // Log entries that drew the given cell of a sprite sheet.
    std::vector<DrawLogEntry> DrawsOf(int sheet, int cell) const;
    // Log entries that drew any cell of a sprite sheet.
    std::vector<DrawLogEntry> DrawsOfSheet(int sheet) const;
    // The (sheet, cell) an entry drew, or (-1, -1) for none of ours.
    std::pair<int, int> CellOf(const DrawLogEntry& e) const;
    // The digits drawn at y from the digit sheet (cells firstCell … firstCell + 9)
    // under the given blend mode, left to right. Empty when none.
    std::string DigitsAt(int numberSheet, int firstCell, double y, int blendMode) const;
    // Entries of one operation.
    std::vector<DrawLogEntry> Ops(const std::string& op) const;
    bool NoLog() const { return GetDrawLog().empty(); }

    // Draws a probe rectangle and returns the blend mode it was drawn under.
    int BlendInForce() const;

    std::map<int, std::pair<int, int>> cells_; // handle → (sheet or digit table, cell)
    std::vector<int> handles_;
    bool usable_ = false;
};
