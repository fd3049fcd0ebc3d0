// The player record, and the action and frame tables that players and
// enemy types share.
#pragma once

#include <cstddef>
#include <cstdint>

enum : uint8_t {
    CHARACTER_KO = 0,
    CHARACTER_VE = 1,
    CHARACTER_DU = 2,
    CHARACTER_LAUNCH = 3,
};

// One action row: a player move (row = move + 7) or an enemy image.
struct ActionRecord {
    uint8_t cellCount;
    uint8_t columns;
    uint8_t rows;
    uint16_t hurtTime;
    uint16_t hitStop;
    uint16_t chainHold;
    uint16_t damage;
    uint16_t gauge;
    uint16_t correctionDecay;
    uint16_t score;
    uint8_t reaction;
    uint8_t freeFlying;
    uint8_t hitsMap;
    uint8_t launchAngle;
    float launchSpeed;
};
static_assert(sizeof(ActionRecord) == 28);
static_assert(offsetof(ActionRecord, hurtTime) == 4);
static_assert(offsetof(ActionRecord, reaction) == 18);
static_assert(offsetof(ActionRecord, launchSpeed) == 24);

// One animation frame.
struct FrameRecord {
    uint16_t duration;
    uint16_t cellWidth;
    uint16_t cellHeight;
    uint16_t anchorX;
    uint16_t anchorY;
    uint16_t boxX; // forward offset, mirrored by facing
    int16_t boxY;
    uint16_t boxWidth;
    uint16_t boxHeight;
    uint8_t spawnsAttack;
    uint16_t spawnTick;
    uint16_t attackLife;
    uint16_t bufferTick;
    uint16_t cancelTick;
    uint8_t holdFrames;
};
static_assert(sizeof(FrameRecord) == 30);
static_assert(offsetof(FrameRecord, spawnTick) == 20);
static_assert(offsetof(FrameRecord, holdFrames) == 28);

struct PlayerState {
    uint8_t character;
    float x, y;
    float vx, vy;
    int16_t xHistory[8], yHistory[8];
    int16_t invulnerableTimer;
    int32_t stateTick;
    int16_t hp;
    int16_t shownHp;
    int8_t damageTrailTimer;
    int16_t stunGauge;
    uint8_t state;
    uint8_t move;
    uint8_t bufferedMove;
    uint8_t hasBufferedMove;
    uint8_t action;
    uint8_t actionHistory[8];
    uint8_t reaction;
    uint8_t dashAngle;
    uint8_t frame;
    uint8_t frameHistory[8];
    uint8_t drawnFrame;
    uint8_t tapWindow;
    uint8_t lastTap, prevTap, olderTap;
    uint8_t index;
    uint16_t airTimer;
    uint8_t preJumpTimer;
    uint16_t hitStop;
    uint16_t hurtTime;
    uint16_t moveWork;
    uint8_t dashKind;
    uint8_t chargeFrames;
    uint16_t homingTime;
    float homingTargetY;
    float homingCurve;
    float moveWorkX, moveWorkY;
    uint8_t facing;
    uint8_t airborne;
    uint8_t onSlope;
    uint8_t attackConnected;
    uint8_t launcherHit;
    uint8_t moveFlag;
    uint8_t airDashUsed;
    uint8_t dashAttack;
    uint8_t hidden;
    uint8_t holdingEnemy;
    int16_t poisonTimer;

    // The tables of the character (header fields above are cleared at every
    // area start; the tables are kept).
    ActionRecord actions[32];
    FrameRecord frames[32][32];
};

extern PlayerState g_players[3];
extern int32_t g_activePlayer;
extern int32_t g_partnerPlayer;

// Columns of a motion row.
enum : int {
    MOTION_WALK = 0,
    MOTION_JUMP = 1, // also the fastest fall
    MOTION_GRAVITY = 2,
    MOTION_DASH = 3,
};

// Motion of player records 0 and 1, copied from their characters' rows of
// g_characterMotion whenever resources load.
extern float g_playerMotion[2][4];
// One row per playable character (CHARACTER_KO, _VE, _DU).
extern const float g_characterMotion[3][4];

// Clears the header fields of a record, keeping its tables.
inline void ClearPlayerHeader(PlayerState* p) {
    char* begin = reinterpret_cast<char*>(p);
    char* end = reinterpret_cast<char*>(&p->actions[0]);
    for (char* c = begin; c != end; ++c) *c = 0;
}
