// Sprite sheets swapped for fakes in drawing tests: every cell of a faked
// sheet gets a handle of its own, so a draw-log entry names the sheet and
// cell it drew. Restore() puts the real cells back.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "shell/shell.h"

inline int SheetHandle(int sheet, int cell) {
    return (1 << 29) + sheet * 64 + cell;
}

struct FakeSheets {
    std::vector<std::pair<int, SpriteCell>> saved;

    template <class Sheets> void Fake(const Sheets& sheets) {
        for (int sheet : sheets)
            for (int c = 0; c < SHEET_CELLS; c++) {
                saved.push_back({sheet * SHEET_CELLS + c, g_spriteSheets[sheet][c]});
                g_spriteSheets[sheet][c] = {SheetHandle(sheet, c), 32, 32};
            }
    }
    void Fake(std::initializer_list<int> sheets) { Fake<std::initializer_list<int>>(sheets); }
    void Restore() {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it)
            g_spriteSheets[it->first / SHEET_CELLS][it->first % SHEET_CELLS] = it->second;
        saved.clear();
    }
};
