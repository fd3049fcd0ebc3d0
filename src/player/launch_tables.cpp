// Tables of player record 2, the launch hitbox that rides a flung enemy.
// Only move 0 (action 7) is ever spawned; rows 0-6 exist so that the record
// has the same shape as a character's.
#include "player/characters.h"
#include "player/table_builder.h"

namespace {

constexpr ActionRow LAUNCH_ACTION_ROWS[] = {
    PlainAction(0, 1, 1, 1),
    PlainAction(1, 1, 1, 1),
    PlainAction(2, 1, 1, 1),
    PlainAction(3, 1, 1, 1),
    PlainAction(4, 1, 1, 1),
    PlainAction(5, 1, 1, 1),
    PlainAction(6, 1, 1, 1),
    // move 0: pops every enemy it meets up for 500 damage
    {7, 1, 1, 1, 38, 20, 72, 500, 0, 1, 200, 5, 1, 0, 0, 0.0f},
};

constexpr FrameRow LAUNCH_FRAME_ROWS[] = {
    {"0, 2, 3, 5", "4", "96 x 96, (48, 96)", "0, 0, 0 x 0"},
    {"1", "6", "96 x 96, (48, 96)", "same"},
    {"4", "4", "64 x 64, (16, 16)", "same"},
    {"6", "4", "96 x 96, (48, 82)", "same"},
    {"7", "4", "96 x 96, (48, 96)", "0, 0, 48 x 48"},
};

constexpr ActionTable LAUNCH_ACTIONS = ExpandActionRows(LAUNCH_ACTION_ROWS);
constexpr FrameTable LAUNCH_FRAMES = ExpandFrameRows(LAUNCH_FRAME_ROWS);

}  // namespace

void LaunchInitActions(PlayerState* p) { CopyActionTable(p, LAUNCH_ACTIONS); }

void LaunchInitFrames(PlayerState* p) { CopyFrameTable(p, LAUNCH_FRAMES); }
