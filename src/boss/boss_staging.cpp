// Boss staging: who stands where when a boss area fills its slots, the
// boss life by difficulty, and the phase table of every fight.
#include <cmath>
#include <cstring>

#include "boss/boss.h"
#include "player/player.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

struct PhaseEntry {
    uint16_t duration;
    int32_t multiplier;
};

// Builds the fight's entries and copies them whole into the table from
// entry 0; the entries behind them keep what they held.
template <int N> void WritePhaseTable(const PhaseEntry (&phases)[N]) {
    static_assert(N >= 1 && N <= 5);
    SpecialParam built[N] = {};
    for (int k = 0; k < N; k++) {
        built[k].index = (uint8_t)k;
        built[k].duration = phases[k].duration;
        built[k].value = phases[k].multiplier;
    }
    std::memcpy(g_bossPhaseTable, built, sizeof built);
}

// What SpawnBossAreaEnemy writes per stage and slot; a field left out keeps
// what the slot held (zero after the area set-up).
struct Placement {
    uint8_t type;
    float x, y, vx, vy;
    int hp;
    bool scaled;         // hp goes through ScaleBossHp
    int airborne;        // -1: not written
    uint16_t scoreValue; //
    int phasesLeft;      // -1: not written
    int isBoss;          // -1: not written
    int sharesBossHp;    // -1: not written
};

void Apply(EnemySlot* e, const Placement& p) {
    e->type = p.type;
    e->x = p.x;
    e->y = p.y;
    e->vx = p.vx;
    e->vy = p.vy;
    e->hp = (int16_t)(p.scaled ? ScaleBossHp(p.hp) : p.hp);
    if (p.airborne >= 0) e->airborne = (uint8_t)p.airborne;
    e->scoreValue = p.scoreValue;
    if (p.phasesLeft >= 0) e->phasesLeft = (uint8_t)p.phasesLeft;
    if (p.isBoss >= 0) e->isBoss = (uint8_t)p.isBoss;
    if (p.sharesBossHp >= 0) e->sharesBossHp = (uint8_t)p.sharesBossHp;
}

// clang-format off
//                       type              x     y    vx   vy     hp   scaled air  score phases boss shares
constexpr Placement kWix  {ENEMY_TYPE_WIX, 640, 270,   0,   0, 3000, true,  -1, 5000, 3,  1, -1};
constexpr Placement kHul  {ENEMY_TYPE_HUL, 880, 385, -14,   3, 9999, false,  1,    0, -1, -1, -1};
constexpr Placement kDru  {ENEMY_TYPE_DRU, 620, 270,   0,   0, 3500, true,   1, 5000, 4,  1, -1};
constexpr Placement kPav  {ENEMY_TYPE_PAV, 180, 270,   0,   0, 9999, false,  1,    0, -1,  1,  1};
constexpr Placement kIbb  {ENEMY_TYPE_IBB, 700, 120,   0,   0, 4000, true,   1, 5000, 4,  1, -1};
constexpr Placement kZet  {ENEMY_TYPE_ZET,   0, 272,   0,   0, 9999, false,  0,    0, -1,  1,  1};
constexpr Placement kAide18{ENEMY_TYPE_AIDE18, 180, 270, 0, 0, 9999, false,  1,    0, -1, -1, -1};
constexpr Placement kVau  {ENEMY_TYPE_VAU, -100, 300, 40,  12, 5000, true,   1, 5000, 4,  1, -1};
constexpr Placement kSug  {ENEMY_TYPE_SUG, 400, 500,   0, -16, 9999, false,  1,    0, -1,  1,  1};
constexpr Placement kRv   {ENEMY_TYPE_RV1, 700, 464,   0,   0, 6000, true,   1, 5000, 3,  1, -1};
constexpr Placement kLst  {ENEMY_TYPE_LST, 401, 200,   0,   0, 6000, true,   1, 7000, 5, -1, -1};
// clang-format on

// Stage 4's aides (type 19) come out of the partner in step with its action.
void PlaceStage4Aide(EnemySlot* e, int s) {
    const EnemySlot& partner = g_enemySlots[1];
    e->type = ENEMY_TYPE_AIDE19;
    e->x = partner.x;
    e->y = partner.y;
    e->facing = partner.facing;
    const int side = 1 - 2 * ((s - 1) % 2);
    const int pace = 2 * (s / 3) + 1;
    e->vx = (float)(side * (1 - 2 * partner.facing) * pace * 8);
    e->vy = 0.0f;
    e->hp = e->maxHp = (int16_t)(150 + 30 * g_difficulty);
    e->airborne = 1;
    e->scoreValue = 0;
    e->state = ENEMY_STATE_ACTION;
    e->action = 5;
    e->image = 11;
    e->frame = partner.frame;
    e->age = partner.age;
    e->work0 = (uint16_t)s;
    e->work1 = 1;
}

// The satellites around Rv3 (type 20), evenly spaced on a circle of 230.
void PlaceSatellite(EnemySlot* e, int s) {
    const EnemySlot& boss = g_enemySlots[0];
    e->type = ENEMY_TYPE_AIDE20;
    e->work0 = 0;
    e->work1 = (uint16_t)(((1024 * s - 1024) / 6 + 256) % 1024);
    const double a = e->work1 * 0.006135921875;
    e->x = (float)(boss.x + 230 * std::cos(a));
    e->y = (float)(boss.y + 230 * std::sin(a) - 16);
    e->vx = e->vy = 0.0f;
    e->hp = 9000;
    e->scoreValue = 0;
    e->airborne = 1;
}

// The aides beside Rv2 (type 21): scattered at random, or, on the boss's
// first call, set on a circle round the active character.
void PlaceRv2Aide(EnemySlot* e, int s) {
    const EnemySlot& boss = g_enemySlots[0];
    const int l = s - 1;
    e->type = ENEMY_TYPE_AIDE21;
    e->angle = 0;
    if (g_difficulty >= 1) {
        const int spread = GetRandomUpTo(179);
        e->x = (float)(400 + (1 - 2 * (l % 2)) * (spread + 180 * ((l / 2) % 2)));
        const int drop = GetRandomUpTo(200);
        e->y = (float)(drop + 150 * ((l / 4) % 2) + 100);
    } else {
        const int spread = GetRandomUpTo(199);
        e->x = (float)(s < 4 ? spread + 200 * (l % 3) + 100 : 700 - 200 * (l % 3) - spread);
        const int drop = GetRandomUpTo(180);
        e->y = (float)(drop + 150);
    }
    e->work0 = 0;
    e->work1 = (uint16_t)((l / 8) % 3);
    e->vx = e->vy = 0.0f;
    if (boss.work0 != 0) {
        if (e->work1 == 2) {
            const int dx = GetRandomUpTo(256);
            e->x = boss.x - 128 + dx;
            const int dy = GetRandomUpTo(128);
            e->y = boss.y - 128 + dy;
            if (e->x < 16.0f) e->x = 16.0f;
            if (e->x > 784.0f) e->x = 784.0f;
        }
    } else {
        e->work0 = 2;
        e->work1 = 3;
        int a;
        switch (g_difficulty) {
        case 0: a = ((l % 3) * 256 / 3 + (s >= 4 ? 128 : 0)) % 256; break;
        case 1: a = (l % 6) * 256 / 6; break;
        case 2: a = (l % 8) * 32; break;
        default: a = (l % 12) * 256 / 12; break;
        }
        const PlayerState& p = g_players[g_activePlayer];
        e->x = p.x + 160 * g_cosTable[a] / 256;
        e->y = p.y + 160 * g_negSinTable[a] / 256;
        e->angle = (uint8_t)((a + 128) % 256);
    }
    e->hp = 9000;
    e->scoreValue = 0;
    e->airborne = 1;
    const int variant = GetRandomUpTo(255);
    SpawnEffect(e->x, e->y, EFFECT_RV2_SPARK, 8, variant, 0);
}

// The stage's own fields; false for the stage-4 aides, which skip the
// common last step.
bool PlaceForStage(EnemySlot* e, int s) {
    switch (g_stage) {
    case 1: Apply(e, s == 0 ? kWix : kHul); break;
    case 2: Apply(e, s == 0 ? kDru : kPav); break;
    case 3: Apply(e, s == 0 ? kIbb : s == 1 ? kZet : kAide18); break;
    case 4:
        if (s >= 2) {
            PlaceStage4Aide(e, s);
            return false;
        }
        Apply(e, s == 0 ? kVau : kSug);
        break;
    case 5:
        if (s == 0) {
            Apply(e, kRv);
            e->type = (uint8_t)GetStage5BossType();
        } else if (g_enemySlots[0].type == ENEMY_TYPE_RV3) {
            PlaceSatellite(e, s);
        } else if (g_enemySlots[0].type == ENEMY_TYPE_RV2) {
            PlaceRv2Aide(e, s);
        }
        // Rv1 fights alone: any other slot keeps the common fields only.
        break;
    case 6: Apply(e, kLst); break;
    default: break; // no boss stage: the common fields only
    }
    return true;
}

} // namespace

int GetStage5BossType() {
    const int c0 = g_players[0].character, c1 = g_players[1].character;
    if (c0 != 0 && c1 != 0) return ENEMY_TYPE_RV1;
    if (c0 == CHARACTER_VE || c1 == CHARACTER_VE) return ENEMY_TYPE_RV3;
    return ENEMY_TYPE_RV2;
}

// The factors are single-precision values; the product is formed in double
// precision, so a factor just below its decimal loses a point (3000 × 1.15
// gives 3449).
int ScaleBossHp(int baseHp) {
    switch (g_difficulty) {
    case 0: return (int)(baseHp * (double)0.8f);
    case 1: return baseHp;
    case 2: return (int)(baseHp * (double)1.1f);
    case 3: return (int)(baseHp * (double)1.15f);
    default: return baseHp;
    }
}

void SpawnBossAreaEnemy(int slotIndex) {
    if (g_bossStage == 0) return;
    // A slot number outside the pool places nothing.
    if (slotIndex < 0 || slotIndex >= ENEMY_SLOT_COUNT) return;
    EnemySlot* e = &g_enemySlots[slotIndex];
    if (slotIndex == 0) e->isBoss = 1;
    e->onGround = 0;
    e->hidden = 0;
    e->holdState = 0;
    e->image = ENEMY_IMAGE_STAND;
    e->hitWindow = 0;
    e->state = ENEMY_STATE_APPEAR;
    e->age = 0;
    e->slotIndex = (uint16_t)slotIndex;
    if (!PlaceForStage(e, slotIndex)) return;
    e->maxHp = e->hp;
    e->facing = e->x > 400.0f ? 1 : 0;
    if (e->isBoss) SetBossBonusTable();
}

void WixSetBonusTable() {
    static const PhaseEntry kPhases[] = {{5400, 10}, {5400, 10}, {7200, 15}};
    WritePhaseTable(kPhases);
}

void DruSetBonusTable() {
    static const PhaseEntry kPhases[] = {{5400, 20}, {5400, 20}, {7200, 20}, {7200, 25}};
    WritePhaseTable(kPhases);
}

void IbbSetBonusTable() {
    static const PhaseEntry kPhases[] = {{5400, 30}, {5400, 30}, {7200, 30}, {7200, 35}};
    WritePhaseTable(kPhases);
}

void Rv1SetBonusTable() {
    static const PhaseEntry kPhases[] = {{5400, 10}, {5400, 10}, {9800, 15}};
    WritePhaseTable(kPhases);
}

void Rv2SetBonusTable() {
    static const PhaseEntry kPhases[] = {{5400, 10}, {5400, 10}, {9600, 15}};
    WritePhaseTable(kPhases);
}

void Rv3SetBonusTable() {
    static const PhaseEntry kPhases[] = {{5400, 10}, {6400, 10}, {8800, 15}};
    WritePhaseTable(kPhases);
}

void LstSetBonusTable() {
    static const PhaseEntry kPhases[] = {{7000, 20}, {7000, 20}, {7000, 20}, {7000, 20}, {9900, 25}};
    WritePhaseTable(kPhases);
}

void SetBossBonusTable() {
    switch (g_stage) {
    case 1: WixSetBonusTable(); break;
    case 2: DruSetBonusTable(); break;
    case 3:
    case 4: IbbSetBonusTable(); break;
    case 5:
        switch (GetStage5BossType()) {
        case ENEMY_TYPE_RV1: Rv1SetBonusTable(); break;
        case ENEMY_TYPE_RV3: Rv3SetBonusTable(); break;
        default: Rv2SetBonusTable(); break;
        }
        break;
    case 6: LstSetBonusTable(); break;
    default: break;
    }
}
