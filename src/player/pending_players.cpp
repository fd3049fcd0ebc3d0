// Temporary stand-ins for what the player code calls in the shell, stage play
// and the enemies before those land. Each definition is replaced by its
// owner's; where the player code needs the behaviour (tile collision, the
// direction helper, the down-state flight) a plain working version stands here.
#include "player/pending_players.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "player/player.h"

// ---------------------------------------------------------------- shell (declared in shell.h)
RecordBlock g_records;                                             // shell data files: the run state
ConfigBlock g_config;                                              // shell data files: options
PadBits g_padBits;                                                 // shell pad input: this frame's pad word
int32_t g_holdDown[2], g_holdUp[2], g_holdLeft[2], g_holdRight[2]; // shell hold counters
int32_t g_holdAttack[2], g_holdJump[2], g_holdTag[2], g_holdSpecial[2], g_holdPause[2];
int32_t g_gameMode;         // shell frame loop: current mode
int32_t g_modeFrame;        // shell frame loop: frames in the mode
int32_t g_freezeTimer;      // shell frame loop: freeze frames
uint8_t g_zoomCapture;      // shell frame loop: zoom-out capture request
int32_t g_runTime;          // shell data files: run play time
int32_t g_slowMotionFrames; // shell frame loop: slow-motion frames
int32_t g_bgmHandle = -1;   // shell sound: music handle
float g_cosTable[256];      // shell directions
float g_negSinTable[256];   // shell directions
uint16_t g_atanTable[513];  // shell directions

// PlaySoundEffect(int id, int playType): starts an effect at most once a frame.
int32_t PlaySoundEffect(int, int) {
    return 0;
}

// IsDirectionHeld(): exactly one of down/up, or exactly one of left/right, in the pad word.
bool IsDirectionHeld() {
    bool down = (g_padBits & 0x1) != 0, up = (g_padBits & 0x8) != 0;
    bool left = (g_padBits & 0x2) != 0, right = (g_padBits & 0x4) != 0;
    if (down != up) return true;
    return left != right;
}

// LoadGameResources(int set): loads the front-end (0) or game (1) resource set.
void LoadGameResources(int) {}

// InitTrigTables(): the direction tables.
void InitTrigTables() {
    for (int i = 0; i < 256; i++) {
        double angle = i * 0.0245436875;
        g_negSinTable[i] = (float)(-(std::sin(angle) * 256.0));
        g_cosTable[i] = (float)(std::cos(angle) * 256.0);
    }
    g_negSinTable[64] = -256.0f;
    g_negSinTable[192] = 256.0f;
    g_cosTable[128] = -256.0f;
    for (int j = 0; j <= 512; j++)
        g_atanTable[j] = (uint16_t)std::trunc(std::atan2(j * 0.001953125, 1.0) * 40.743673908005874);
}

// GetDirectionBetween(int x1, int y1, int x2, int y2) -> 0-255, y as given.
int32_t GetDirectionBetween(int x1, int y1, int x2, int y2) {
    static const uint16_t kOctantBase[8] = {0, 128, 256, 128, 64, 64, 192, 192};
    int64_t dx = (int64_t)x2 - x1, dy = (int64_t)y2 - y1;
    int octant = 0, sign = 1;
    if (dx < 0) {
        octant += 1;
        sign = -sign;
        dx = -dx;
    }
    if (dy < 0) {
        octant += 2;
        sign = -sign;
        dy = -dy;
    }
    int64_t major = dx, minor = dy;
    if (dx < dy) {
        major = dy;
        minor = dx;
        octant += 4;
        sign = -sign;
    }
    if (major == 0) return 0;
    int64_t index = (minor * 512) / major;
    return ((kOctantBase[octant] & 0xff) + sign * (int)g_atanTable[index]) & 255;
}

// GetDistanceSquared(int x1, int y1, int x2, int y2) -> int32.
int32_t GetDistanceSquared(int x1, int y1, int x2, int y2) {
    int64_t dx = (int64_t)x1 - x2, dy = (int64_t)y1 - y2;
    uint64_t d = (uint64_t)(dx * dx) + (uint64_t)(dy * dy);
    return d > (uint64_t)INT32_MAX ? INT32_MAX : (int32_t)d;
}

// ---------------------------------------------------------------- stage play
int32_t g_stage = 1;                 // area flow
int32_t g_area = 1;                  // area flow
int32_t g_bossStage;                 // area flow
int32_t g_bossIntroFrame;            // area flow
int32_t g_areaEndCounter;            // area flow
int32_t g_shakeTimer;                // camera
int32_t g_flashTimer, g_flashLength; // specials' screen timers
SpecialSlot g_specialSlots[3];       // specials and the boss-phase clock

// AwardCp(int kind, int second): CP awards and penalties.
void AwardCp(int, int) {}
// OpenInGameMenu(int kind): the in-game menu.
void OpenInGameMenu(int) {}
// StartSpecialMove(PlayerState* player, int special): starts a special in the player's slot.
void StartSpecialMove(PlayerState*, int) {}

// Effect spawners (the effect pools).
void SpawnEffect(float, float, int, int, int, int) {}
void SpawnPlayerPopup(PlayerState*, int) {}
void SpawnPlayerFlashEffect(PlayerState*, int) {}
void SpawnStayMarkerEffect(PlayerState*) {}
void SpawnJumpDust(PlayerState*) {}
void SpawnDashBurst(PlayerState*) {}
void SpawnDashDebris(PlayerState*) {}
void SpawnChargeStartEffect(PlayerState*) {}

// Tile map and tile collision: floors only, no slopes.
int32_t g_tileMap[MAP_ROWS][MAP_COLUMNS];

static bool IsSolidCode(int c) {
    return (c >= 1 && c <= 4) || (c >= 9 && c <= 12) || c == 25;
}
static bool IsPlatformCode(int c) {
    return c >= 19 && c <= 24;
}

// QueryTilesInBox(int cx, int cy, int width, int height, int yOffset, int direction) -> 0 / 1 / 2.
int QueryTilesInBox(int cx, int cy, int w, int h, int yOffset, int) {
    int top = (cy - h / 2 + yOffset) / 32, bottom = (cy + h / 2 + yOffset - 1) / 32;
    int left = (cx - w / 2) / 32, right = (cx + w / 2 - 1) / 32;
    if (right > 24 || right < 0 || bottom > 18 || bottom < 0) return 0;
    int best = 9999;
    for (int c = left; c <= right; c++) {
        if (c < 0 || c >= MAP_COLUMNS) continue;
        for (int r = top; r <= bottom; r++) {
            if (r < 0 || r >= MAP_ROWS) continue;
            int code = g_tileMap[r][c];
            if (code == 44 || code <= 0 || code >= best) continue;
            if (IsSolidCode(code)) {
                best = 1;
                break;
            }
            if (IsPlatformCode(code)) {
                best = 2;
                break;
            }
        }
    }
    return best == 9999 ? 0 : best;
}

// CollideWithGround(float* x, float* y, int oldX, int oldY, int width, int height, int yOffset,
//                   int passPlatforms, int boxMode) -> 1 when landed.
int CollideWithGround(float* x, float* y, int oldX, int oldY, int w, int h, int yOffset, int passPlatforms,
                      int boxMode) {
    if (boxMode) {
        int d = (*y > oldY) ? 1 : (*y < oldY ? -1 : 0);
        if (QueryTilesInBox((int)*x, (int)*y, w, h, yOffset, d) == 0) return 0;
        if ((int)*x == oldX && (int)*y == oldY) return 0;
        int k = QueryTilesInBox(oldX, (int)*y, w, h, yOffset, d);
        if (k == 1 && !(d == 1 && passPlatforms == 0 && QueryTilesInBox(oldX, oldY, w, h, yOffset, d) == 0))
            return 0;
        if (k == 2 && d != 1) return 0;
        if (k == 0) return 0;
        int row = ((int)*y + h / 2 + yOffset) / 32;
        *y = (float)(row * 32 - h / 2 - yOffset);
        return 1;
    }
    int foot = (int)*y + h / 2 + yOffset;
    int c = (int)(*x * 0.03125), r = (foot - 1) / 32;
    if (c < 0 || c >= MAP_COLUMNS || r < 0 || r >= MAP_ROWS) return 0;
    int code = g_tileMap[r][c];
    if (IsSolidCode(code)) {
        *y = (float)(32 * r - h / 2 - yOffset);
    } else if ((code == 0 || (code >= 13 && code <= 16)) && r + 1 < MAP_ROWS &&
               IsSolidCode(g_tileMap[r + 1][c])) {
        *y = (float)(32 * r + 32 - h / 2 - yOffset);
    }
    return 0;
}

// CollideWithSlopes(int x, float* y, int, int, int, int height, int yOffset, int noEdgeSnap) -> kind or 0.
int CollideWithSlopes(int, float*, int, int, int, int, int, int) {
    return 0;
}

// ---------------------------------------------------------------- enemies
EnemySlot g_enemySlots[ENEMY_SLOT_COUNT];
uint8_t g_enemySlotCount;

// UpdateEnemyShot(AttackObject* obj): enemy shots.
void UpdateEnemyShot(AttackObject*) {}

// UpdateEnemyDowned(EnemySlot* e, int index): the flight of a downed enemy (gravity by
// knock-back kind, drag on the ground, landing on floors). Honours the prediction flag:
// with it set only the slot given changes; the trail's random draw is still made.
void UpdateEnemyDowned(EnemySlot* e, int index) {
    (void)index;
    for (int k = 7; k >= 1; k--) {
        e->xHistory[k] = e->xHistory[k - 1];
        e->yHistory[k] = e->yHistory[k - 1];
    }
    e->xHistory[0] = (int16_t)e->x;
    e->yHistory[0] = (int16_t)e->y;
    e->image = 4;
    bool stopped = e->hitStop != 0;
    float step = e->vy;
    if (e->airborne) {
        if (e->heavyFall && !stopped && e->age % 2 == 1) {
            int variant = GetRandomUpTo(255);
            if (!g_enemyFlightPrediction) SpawnEffect(e->x, e->y, 73, 12, variant, 0);
        }
        switch (e->knockback) {
        case KNOCKBACK_BLOW_AWAY:
            if (!stopped) e->vy += e->heavyFall ? 0.6f : 0.5f;
            if (e->vy > (e->heavyFall ? 8.0f : 12.0f)) e->vy = e->heavyFall ? 8.0f : 12.0f;
            break;
        case KNOCKBACK_LAUNCH:
        case KNOCKBACK_POP_UP:
            if (!stopped) e->vy += e->vy < -1.0f ? 0.35f : 0.6f;
            if (e->vy > 8.0f) e->vy = 8.0f;
            break;
        case KNOCKBACK_SLAM: break;
        case KNOCKBACK_FLING:
            if (!stopped) e->vy += 0.3f;
            if (e->vy > 8.0f) e->vy = 8.0f;
            break;
        default:
            if (!stopped) e->vy += 0.56f;
            if (e->vy > 7.0f) e->vy = 7.0f;
            break;
        }
        step = e->vy;
    } else {
        e->heavyFall = 0;
        if (!stopped) {
            e->vy = 0.0f;
            e->vx = 4.0f * e->vx / 5.0f;
        }
        if (std::fabs(e->vx) < 0.2f) e->vx = 0.0f;
        if (e->knockback != KNOCKBACK_SLAM && e->age < 500) e->age = 500;
        step = 0.0f;
    }
    if (!stopped) {
        e->x += e->vx;
        e->y += step;
    }
    if (CollideWithGround(&e->x, &e->y, e->xHistory[0], e->yHistory[0], 20, 32, 0, e->passPlatforms,
                          e->airborne)) {
        e->vy = 0.0f;
        e->airborne = 0;
    }
}
