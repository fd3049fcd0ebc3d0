/*
 * Gives each cell of the chosen sprite sheets a blank 8x8 image of its own, so draw-log entries
 * can be traced back to a sheet and cell. Make records every cell it replaces together with its
 * handle. Release blanks those cells and frees the images, and Describe matches a logged handle
 * against the record.
 */
#include "support/hud_pictures.h"

#include "platform/platform.h"
#include "shell/shell.h"

// Rebuilds the table, then searches it by name; -1 when no entry matches.
int FindSheet(const std::string& name) {
    BuildSheetTable();
    for (int k = 0; k < SHEET_COUNT; k++)
        if (name == g_sheetTable[k].name) return k;
    return -1;
}

namespace {

SpriteCell* CellOf(const std::string& sheet, int cell) {
    if (sheet == "num0") return &g_numberSheet0[cell];
    if (sheet == "num1") return &g_numberSheet1[cell];
    // Make has already rejected names FindSheet does not know, so the index here is valid.
    return &g_spriteSheets[FindSheet(sheet)][cell];
}

} // namespace

bool HudPictures::Make(const std::vector<std::string>& sheets, bool digitSheets) {
    std::vector<std::pair<std::string, int>> cells;
    for (const std::string& name : sheets) {
        int k = FindSheet(name);
        // An unknown name fails before any cell changes. A failed image creation later leaves the
        // earlier cells filled and recorded, so Release still undoes them.
        if (k < 0) return false;
        for (int c = 0; c < g_sheetTable[k].cellCount; c++)
            cells.push_back({name, c});
    }
    if (digitSheets) {
        for (int c = 0; c < 20; c++)
            cells.push_back({"num0", c});
        for (int c = 0; c < 33; c++)
            cells.push_back({"num1", c});
    }
    for (const auto& [sheet, cell] : cells) {
        int handle = CreateBlankImage(8, 8, 0);
        if (handle <= 0) return false;
        *CellOf(sheet, cell) = SpriteCell{handle, 8, 8};
        slots_.push_back({sheet, cell, handle});
    }
    return true;
}

void HudPictures::Release() {
    for (const Slot& s : slots_) {
        *CellOf(s.sheet, s.cell) = SpriteCell{};
        ReleaseImage(s.handle, 0);
    }
    slots_.clear();
}

DrawnCell HudPictures::Describe(const DrawLogEntry& e) const {
    // Handles of zero or below, as primitives log, never match a slot.
    if (e.handle > 0)
        for (const Slot& s : slots_)
            if (s.handle == e.handle) return {s.sheet, s.cell, e};
    return {"", -1, e};
}

std::vector<DrawnCell> HudPictures::Of(const std::string& sheet, int cell) const {
    std::vector<DrawnCell> out;
    for (const DrawLogEntry& e : GetDrawLog()) {
        DrawnCell d = Describe(e);
        if (d.sheet == sheet && (cell < 0 || d.cell == cell)) out.push_back(d);
    }
    return out;
}

std::vector<DrawnCell> HudPictures::All() const {
    std::vector<DrawnCell> out;
    for (const DrawLogEntry& e : GetDrawLog())
        out.push_back(Describe(e));
    return out;
}
