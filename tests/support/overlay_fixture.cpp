/*
 * Gives every cell of the overlay sprite sheets and of both digit tables a blank image of its own,
 * so that a draw in the platform's log can be mapped back to its table and cell. SetUp fills the
 * sheets and the cells_ map and then switches the draw log on; the query helpers read that log and
 * use CellOf to turn each entry's handle back into a (table, cell) pair. TearDown empties the same
 * cells, releases every image listed in handles_, and puts the blend mode, tint and overlay timers
 * back.
 */
#include "support/overlay_fixture.h"

#include <algorithm>

#include "player/player_types.h"
#include "shell/shell.h"
#include "stage/loading_indicator.h"
#include "stage/stage.h"
#include "support/stage_fixture.h"

namespace {

// The sheets the overlays draw from: p_ef_18, b_ef_00-03, f_ef_00,
// stef_00-03, shdw_00-01, font_01-03, font_03b, font_05, font_06, font_10,
// font_13, font_14, font_15, font_bn, font_bs, status02, rank_00-01,
// face_00-02, win.
const int kOverlaySheets[] = {18,  74,  75,  76,  77,  185, 197, 198, 199, 200, 202, 203, 206, 207, 208, 209,
                              211, 212, 216, 219, 220, 221, 225, 226, 232, 268, 269, 270, 271, 272, 273};

} // namespace

void OverlayTest::SetUp() {
    InitTrigTables();
    ResetStageState();
    g_modeFrame = 300; // past the curtains and the title card
    g_bossCardStartFrame = 0;
    g_phaseCardTimer = 0;
    g_phaseBonusPopupTimer = 0;
    g_phaseBonusPopupValue = 0;
    // Particles left by an earlier test would otherwise be drawn in this one.
    for (TitleCardParticle& p : g_titleCardParticles)
        p = TitleCardParticle{};
    // Makes one image and records its owner; a handle of zero or less means the platform could not
    // make it, and the cell is then left untouched.
    auto give = [this](SpriteCell* cell, int table, int number) {
        int h = CreateBlankImage(CELL_WIDTH, CELL_HEIGHT, 0);
        if (h <= 0) return false;
        *cell = {h, CELL_WIDTH, CELL_HEIGHT};
        cells_[h] = {table, number};
        handles_.push_back(h);
        return true;
    };
    // Any sprite-sheet cell without an image skips the test. Handles made before the skip are
    // already in handles_, so TearDown can still release them.
    for (int sheet : kOverlaySheets)
        for (int c = 0; c < CELLS_PER_SHEET; c++)
            if (!give(&g_spriteSheets[sheet][c], sheet, c))
                GTEST_SKIP() << "the platform layer cannot make images";
    // The return value is ignored here, so a digit cell without an image does not skip the test.
    for (int c = 0; c < 20; c++)
        give(&g_numberSheet0[c], NUMBER_SHEET0, c);
    for (int c = 0; c < 33; c++)
        give(&g_numberSheet1[c], NUMBER_SHEET1, c);
    // Set only once every sprite-sheet cell has its image.
    usable_ = true;
    EnableDrawLog(true);
    // Starts from an empty log, so the setup's own work leaves no entries behind.
    ClearDrawLog();
}

void OverlayTest::TearDown() {
    EnableDrawLog(false);
    for (int sheet : kOverlaySheets)
        for (int c = 0; c < CELLS_PER_SHEET; c++)
            g_spriteSheets[sheet][c] = SpriteCell{};
    for (SpriteCell& c : g_numberSheet0)
        c = SpriteCell{};
    for (SpriteCell& c : g_numberSheet1)
        c = SpriteCell{};
    // Cells are cleared first, so no sheet still refers to a handle once it is released.
    for (int h : handles_)
        ReleaseImage(h, 0);
    SetBlendMode(BLEND_MODE_NONE, 255);
    SetDrawTint(255, 255, 255);
    g_bossCardStartFrame = 0;
    g_phaseCardTimer = 0;
    g_phaseBonusPopupTimer = 0;
    g_phaseBonusPopupValue = 0;
    for (TitleCardParticle& p : g_titleCardParticles)
        p = TitleCardParticle{};
    ResetStageState();
}

std::vector<DrawLogEntry> OverlayTest::DrawsOf(int sheet, int cell) const {
    std::vector<DrawLogEntry> out;
    for (const DrawLogEntry& e : GetDrawLog())
        if (CellOf(e) == std::make_pair(sheet, cell)) out.push_back(e);
    return out;
}

std::vector<DrawLogEntry> OverlayTest::DrawsOfSheet(int sheet) const {
    std::vector<DrawLogEntry> out;
    for (const DrawLogEntry& e : GetDrawLog())
        if (CellOf(e).first == sheet) out.push_back(e);
    return out;
}

// A handle that is not in cells_ gives (-1, -1).
std::pair<int, int> OverlayTest::CellOf(const DrawLogEntry& e) const {
    auto it = cells_.find(e.handle);
    return it == cells_.end() ? std::make_pair(-1, -1) : it->second;
}

// Keeps only the entries on numberSheet at exactly this y and blend mode whose cell falls within
// firstCell to firstCell + 9. It then sorts them by x and turns each cell offset into a digit. For
// example, firstCell + 1 drawn at x 100 and firstCell + 3 drawn at x 120 give "13". An unknown
// handle reports table -1, the same as NUMBER_SHEET0, but its cell -1 lies below any firstCell of
// 0 or more, so it is dropped.
std::string OverlayTest::DigitsAt(int numberSheet, int firstCell, double y, int blendMode) const {
    std::vector<std::pair<double, int>> digits;
    for (const DrawLogEntry& e : GetDrawLog()) {
        auto [table, cell] = CellOf(e);
        if (table != numberSheet || e.y != y || e.blendMode != blendMode) continue;
        if (cell < firstCell || cell > firstCell + 9) continue;
        digits.push_back({e.x, cell - firstCell});
    }
    std::sort(digits.begin(), digits.end());
    std::string out;
    for (auto& d : digits)
        out += char('0' + d.second);
    return out;
}

std::vector<DrawLogEntry> OverlayTest::Ops(const std::string& op) const {
    std::vector<DrawLogEntry> out;
    for (const DrawLogEntry& e : GetDrawLog())
        if (e.op == op) out.push_back(e);
    return out;
}

int OverlayTest::BlendInForce() const {
    // The probe adds an entry to the log, so later counts from Ops or NoLog include it. The result
    // is -1 when the log is still empty, for example while logging is off.
    DrawRectangle(0, 0, 1, 1, MakeScreenColor(1, 2, 3), 1);
    const auto& log = GetDrawLog();
    return log.empty() ? -1 : log.back().blendMode;
}
