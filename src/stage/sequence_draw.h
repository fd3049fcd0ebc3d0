// What the screen-space sequences share: the sheets they draw from, cell
// look-ups that refuse numbers taken from state when they fall outside a
// sheet, and the small drawing steps they all use. Every draw here is in
// screen coordinates, trans 1.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "shell/shell.h"

// Sheet numbers in the sheet table.
constexpr int kSheetPlayerEffect18 = 18; // p_ef_18
constexpr int kSheetBossEffect0 = 74;    // b_ef_00 .. b_ef_03
constexpr int kSheetFrameEffect0 = 185;  // f_ef_00
constexpr int kSheetStageEffect0 = 197;  // stef_00 .. stef_03
constexpr int kSheetShadow0 = 202;       // shdw_00, shdw_01
constexpr int kSheetFont01 = 206;        // font_01, font_02, font_03
constexpr int kSheetFont03b = 209;       // font_03b
constexpr int kSheetFont04 = 210;        // font_04 .. font_18
constexpr int kSheetFontBossName = 225;  // font_bn
constexpr int kSheetFontBossText = 226;  // font_bs
constexpr int kSheetStatus0 = 230;       // status00 .. status03
constexpr int kSheetRank0 = 268;         // rank_00, rank_01
constexpr int kSheetFace0 = 270;         // face_00 .. face_02
constexpr int kSheetWin = 273;           // win

constexpr double kSequenceAngleStep = 0.0245436875; // radians per 1/256 of a turn

// font_NN for NN 4-18; font_01 .. font_03 go through kSheetFont01.
constexpr int FontSheet(int n) {
    return kSheetFont04 + n - 4;
}

// Cell `cell` of a sheet, or null when the number lies outside the sheet's
// cells (a number read from state: such a cell draws nothing).
SpriteCell* SequenceCell(int sheet, int cell);
// Cell `cell` of the large digit sheet, or null outside it.
SpriteCell* NumberSheet1Cell(int cell);

float SequenceWave(int n); // −sin of n/256 of a turn
int SequenceFloorMod(int64_t a, int m);

// Centred, unmirrored sprite at a scale, angle 0. A null cell draws nothing.
void DrawSequenceSprite(int x, int y, double scale, SpriteCell* cell);
// Centred sprite turned by `steps` 1/256 turns, optionally mirrored.
void DrawSequenceSpriteTurned(int x, int y, double scale, double steps, int mirror, SpriteCell* cell);
// The cell stretched over a w × h rectangle centred at (cx, cy), its width
// along direction angle8.
void DrawSequenceRect(int cx, int cy, int w, int h, int angle8, SpriteCell* cell);
void FillSequenceScreen(int r, int g, int b);

// The graded results of a won area, on the area-end counter c (≥ 49).
void DrawAreaResults(int c);
