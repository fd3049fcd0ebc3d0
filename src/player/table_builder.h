// The characters' and enemy types' action and frame tables are written as
// short rows in the same shorthand the move sheets use, and expanded here at
// compile time into the 32 ActionRecords and 32 x 32 FrameRecords a
// PlayerState (or an enemy resource slot) carries. A malformed row stops the
// build instead of producing a wrong table.
//
// Frame-row shorthand (spaces and commas separate numbers freely):
//   actions    "7" or "7, 8"            the rows that share this line
//   durations  "2 4 2 16"               one duration per frame
//              "4 x6", "2 x7, 5, 2, 46" a duration repeated n times
//              "6: 4 4 4 4 4 4"         frame count first (checked)
//              "same"                   the previous line's durations
//   cell       "96 x 72, (48, 72)"      cell width x height, anchor x, y
//   box        "24, -8, 52 x 36"        box x, y, width x height
//              "same"                   the previous line's box
//              "-"                      no box (all zero)
//   spawn      "1: 1, 2"                frame: spawn tick, attack life
//              "3: life 2"              frame: attack life, no spawn mark
//              "2: 1, 96; box 8, 4, 32 x 32"
//                                       ... and a box on that frame alone
//   marks      "1-2: 1/0; 3: 1/2"       frames: buffer tick / cancel tick
//   hold       "0: 20"                  frame: hold frames
// An empty string, "-" or a column left out means none. Every frame listed in durations takes
// the line's cell, anchor and box; frames not listed stay all zero.
#pragma once

#include <cstdint>
#include <span>

#include "player/player_types.h"

struct ActionRow {
    uint8_t action;
    uint8_t cellCount, columns, rows;
    uint16_t hurtTime, hitStop, chainHold, damage, gauge, correctionDecay, score;
    uint8_t reaction, freeFlying, hitsMap, launchAngle;
    float launchSpeed;
};

// Rows 0-6 (stand, walk, air, dash, spare, hurt, down) differ only in their
// sheet grid; their attack values are the harmless defaults.
constexpr ActionRow PlainAction(uint8_t action, uint8_t cells, uint8_t columns, uint8_t rows) {
    return {action, cells, columns, rows, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f};
}

// An enemy image that spawns nothing: only its sheet grid, every attack
// value zero.
constexpr ActionRow PlainImage(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows) {
    return {image, cells, columns, rows, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f};
}

struct FrameRow {
    const char* actions;
    const char* durations;
    const char* cell;
    const char* box;
    const char* spawn = nullptr;
    const char* marks = nullptr;
    const char* hold = nullptr;
};

struct ActionTable {
    ActionRecord action[32];
};

struct FrameTable {
    FrameRecord frame[32][32];
};

// Copies a built table into a record, replacing all 32 (or 32 x 32) entries.
void CopyActionTable(PlayerState* p, const ActionTable& table);
void CopyFrameTable(PlayerState* p, const FrameTable& table);
// The same for one enemy resource slot.
void CopyActionTable(ActionRecord (&rows)[32], const ActionTable& table);
void CopyFrameTable(FrameRecord (&frames)[32][32], const FrameTable& table);

namespace table_notation {

// Thrown only during constant evaluation, where it turns into a build error
// that points at the offending check.
struct NotationError {
    const char* what;
};

constexpr void Require(bool ok, const char* what) {
    if (!ok) throw NotationError{what};
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Cursor {
    const char* s;

    constexpr bool AtEnd() const { return *s == '\0'; }
    constexpr void SkipBlanks() {
        while (*s == ' ') ++s;
    }
    constexpr void SkipSeparators() {
        while (*s == ' ' || *s == ',' || *s == ';') ++s;
    }
    constexpr bool Accept(char c) {
        SkipBlanks();
        if (*s != c) return false;
        ++s;
        return true;
    }
    constexpr void Expect(char c) { Require(Accept(c), "unexpected character in table row"); }
    constexpr bool AcceptWord(const char* word) {
        SkipBlanks();
        const char* t = s;
        for (const char* w = word; *w; ++w, ++t)
            if (*t != *w) return false;
        s = t;
        return true;
    }
    constexpr long Number() {
        SkipBlanks();
        bool negative = false;
        if (*s == '-') {
            negative = true;
            ++s;
        }
        Require(IsDigit(*s), "number expected in table row");
        long v = 0;
        while (IsDigit(*s)) v = v * 10 + (*s++ - '0');
        return negative ? -v : v;
    }
    // The next number, past any "x", "(", ")" and separators before it.
    constexpr long NextNumber() {
        while (*s == ' ' || *s == ',' || *s == 'x' || *s == '(' || *s == ')') ++s;
        return Number();
    }
};

constexpr bool IsNone(const char* text) {
    if (text == nullptr) return true;
    Cursor c{text};
    c.SkipBlanks();
    if (c.AtEnd()) return true;
    return c.AcceptWord("-") && (c.SkipBlanks(), c.AtEnd());
}

constexpr uint16_t U16(long v) {
    Require(v >= 0 && v <= 65535, "value out of range for an unsigned 16-bit field");
    return static_cast<uint16_t>(v);
}
constexpr int16_t S16(long v) {
    Require(v >= -32768 && v <= 32767, "value out of range for a signed 16-bit field");
    return static_cast<int16_t>(v);
}
constexpr uint8_t U8(long v) {
    Require(v >= 0 && v <= 255, "value out of range for an 8-bit field");
    return static_cast<uint8_t>(v);
}

struct Durations {
    uint16_t value[32];
    int count;
};

constexpr Durations ParseDurations(const char* text, const Durations& previous) {
    Require(text != nullptr, "an action row without durations");
    Cursor c{text};
    if (c.AcceptWord("same")) {
        c.SkipBlanks();
        Require(c.AtEnd() && previous.count > 0, "\"same\" durations without a previous line");
        return previous;
    }
    Durations d{};
    long declared = -1;
    bool first = true;
    while (c.SkipSeparators(), !c.AtEnd()) {
        long v = c.Number();
        if (first && c.Accept(':')) {
            declared = v;
            first = false;
            continue;
        }
        first = false;
        long repeat = 1;
        if (c.Accept('x')) repeat = c.Number();
        Require(repeat >= 1 && d.count + repeat <= 32, "more than 32 frames in one action");
        for (long i = 0; i < repeat; ++i) d.value[d.count++] = U16(v);
    }
    Require(d.count > 0, "an action row without durations");
    Require(declared < 0 || declared == d.count, "frame count does not match the durations");
    return d;
}

struct Geometry {
    long v[4];
    bool set;
};

// Four numbers in order, whatever punctuation stands between them.
constexpr Geometry ReadFour(Cursor& c) {
    Geometry g{};
    for (long& v : g.v) v = c.NextNumber();
    g.set = true;
    c.SkipBlanks();
    while (*c.s == ')') ++c.s;
    c.SkipBlanks();
    return g;
}

constexpr Geometry ParseFour(const char* text) {
    Require(text != nullptr, "a cell or box column left out");
    Cursor c{text};
    const Geometry g = ReadFour(c);
    Require(c.AtEnd(), "more than four numbers in a cell or box column");
    return g;
}

constexpr void SetBox(FrameRecord& r, const Geometry& box) {
    r.boxX = U16(box.v[0]);
    r.boxY = S16(box.v[1]);
    r.boxWidth = U16(box.v[2]);
    r.boxHeight = U16(box.v[3]);
}

// Writes one line's frames into every action it names.
constexpr void ExpandRow(FrameTable& t, const FrameRow& row, Durations& durations, Geometry& box,
                         bool (&seen)[32]) {
    durations = ParseDurations(row.durations, durations);
    const Geometry cell = ParseFour(row.cell);
    Require(row.actions != nullptr, "a frame line without its actions");
    if (IsNone(row.box)) {
        box = Geometry{{0, 0, 0, 0}, true};
    } else {
        Cursor boxText{row.box};
        if (boxText.AcceptWord("same")) {
            boxText.SkipBlanks();
            Require(boxText.AtEnd() && box.set, "\"same\" box without a previous line");
        } else {
            box = ParseFour(row.box);
        }
    }
    const int frames = durations.count;

    Cursor actions{row.actions};
    int actionCount = 0;
    while (actions.SkipSeparators(), !actions.AtEnd()) {
        const long a = actions.Number();
        Require(a >= 0 && a < 32, "action row outside 0-31");
        Require(!seen[a], "an action written twice");
        seen[a] = true;
        ++actionCount;
        for (int f = 0; f < frames; ++f) {
            FrameRecord& r = t.frame[a][f];
            r.duration = durations.value[f];
            r.cellWidth = U16(cell.v[0]);
            r.cellHeight = U16(cell.v[1]);
            r.anchorX = U16(cell.v[2]);
            r.anchorY = U16(cell.v[3]);
            SetBox(r, box);
        }

        if (!IsNone(row.spawn)) {
            Cursor c{row.spawn};
            const long f = c.Number();
            Require(f >= 0 && f < frames, "spawn mark on a frame the action does not have");
            c.Expect(':');
            if (c.AcceptWord("life")) {
                t.frame[a][f].attackLife = U16(c.Number());
            } else {
                t.frame[a][f].spawnsAttack = 1;
                t.frame[a][f].spawnTick = U16(c.Number());
                t.frame[a][f].attackLife = U16(c.NextNumber());
            }
            c.SkipSeparators();
            if (c.AcceptWord("box")) SetBox(t.frame[a][f], ReadFour(c));
            c.SkipBlanks();
            Require(c.AtEnd(), "trailing text after a spawn mark");
        }

        if (!IsNone(row.marks)) {
            Cursor c{row.marks};
            while (c.SkipSeparators(), !c.AtEnd()) {
                const long from = c.Number();
                long to = from;
                if (c.Accept('-')) to = c.Number();
                c.Expect(':');
                const long buffer = c.Number();
                c.Expect('/');
                const long cancel = c.Number();
                Require(from >= 0 && from <= to && to < frames,
                        "buffer/cancel ticks on a frame the action does not have");
                for (long f = from; f <= to; ++f) {
                    t.frame[a][f].bufferTick = U16(buffer);
                    t.frame[a][f].cancelTick = U16(cancel);
                }
            }
        }

        if (!IsNone(row.hold)) {
            Cursor c{row.hold};
            while (c.SkipSeparators(), !c.AtEnd()) {
                const long f = c.Number();
                c.Expect(':');
                Require(f >= 0 && f < frames, "hold on a frame the action does not have");
                t.frame[a][f].holdFrames = U8(c.Number());
            }
        }
    }
    Require(actionCount > 0, "a frame line that names no action");
}

}  // namespace table_notation

consteval FrameTable ExpandFrameRows(std::span<const FrameRow> rows) {
    using namespace table_notation;
    FrameTable t{};
    Durations durations{};
    Geometry box{};
    bool seen[32] = {};
    for (const FrameRow& row : rows) ExpandRow(t, row, durations, box, seen);
    return t;
}

consteval ActionTable ExpandActionRows(std::span<const ActionRow> rows) {
    using table_notation::Require;
    ActionTable t{};
    bool seen[32] = {};
    for (const ActionRow& row : rows) {
        Require(row.action < 32, "action row outside 0-31");
        Require(!seen[row.action], "an action written twice");
        Require(row.cellCount <= 32, "more than 32 cells in one sheet");
        Require(row.cellCount <= row.columns * row.rows, "more cells than the sheet grid holds");
        seen[row.action] = true;
        ActionRecord& r = t.action[row.action];
        r.cellCount = row.cellCount;
        r.columns = row.columns;
        r.rows = row.rows;
        r.hurtTime = row.hurtTime;
        r.hitStop = row.hitStop;
        r.chainHold = row.chainHold;
        r.damage = row.damage;
        r.gauge = row.gauge;
        r.correctionDecay = row.correctionDecay;
        r.score = row.score;
        r.reaction = row.reaction;
        r.freeFlying = row.freeFlying;
        r.hitsMap = row.hitsMap;
        r.launchAngle = row.launchAngle;
        r.launchSpeed = row.launchSpeed;
    }
    return t;
}
