/*
 * Sets up a boss area outside the game mode for boss unit tests, built on HitWorld. SetUp and
 * TearDown clear shots, effects and special slots, and reset the difficulty to 1. TearDown also
 * clears items and resource slots. EnterBossArea loads the stage's tables and sets its slot count.
 * RunPhase starts a phase, and FightFrame steps the fight in the game's order.
 */
#include "support/boss_world.h"

#include <cstring>
#include <vector>

#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/stage.h"

void BossWorld::SetUp() {
    HitWorld::SetUp();
    ClearShots();
    std::memset(g_effects, 0, sizeof g_effects);
    std::memset(g_specialSlots, 0, sizeof g_specialSlots);
    g_difficulty = 1;
    g_inputLock = 0;
    g_bonusPauseTimer = 0;
    g_tagFlashTimer = 0;
}

void BossWorld::TearDown() {
    ClearShots();
    std::memset(g_effects, 0, sizeof g_effects);
    std::memset(g_items, 0, sizeof g_items);
    std::memset(g_specialSlots, 0, sizeof g_specialSlots);
    g_difficulty = 1;
    for (int32_t& slot : g_enemyResourceSlot)
        slot = 0;
    HitWorld::TearDown();
}

void BossWorld::EnterBossArea(int stage, int first, int second, int difficulty) {
    g_stage = stage;
    g_area = 5;
    g_bossStage = stage;
    g_difficulty = (uint8_t)difficulty;
    g_players[0].character = (uint8_t)first;
    g_players[1].character = (uint8_t)second;
    std::memset(g_enemySlots, 0, sizeof g_enemySlots);
    LoadEnemyResources();
    switch (stage) {
    case 1:
    case 2: g_enemySlotCount = 2; break;
    case 3: g_enemySlotCount = 3; break;
    case 4: g_enemySlotCount = 5; break;
    case 5: {
        const int pair = GetPairIndex(first, second);
        // Stage 5's slot count depends on the pair: 7 for pair 0, 32 for pair 1 and 1 for any
        // other pair.
        g_enemySlotCount = pair == 0 ? 7 : pair == 1 ? 32 : 1;
        break;
    }
    default: g_enemySlotCount = 1; break;
    }
}

void BossWorld::RunPhase(int kind, int tick) {
    g_bossPhase = SpecialSlot{};
    g_bossPhase.active = 1;
    g_bossPhase.kind = (uint8_t)kind;
    // Both the time limit and the time left are 5400 frames. Every other field, including the
    // hold, starts at zero.
    g_bossPhase.timeLeft = g_bossPhase.timeLimit = 5400;
    g_bossPhase.tick = (uint16_t)tick;
}

void BossWorld::FightFrame(bool clock) {
    // The specials run first, so a phase started by the clock is already in place when the attack
    // objects and enemies run.
    if (clock) UpdateSpecialSlots();
    UpdateAttackObjects();
    UpdateEnemies();
    g_modeFrame++;
}

std::vector<AttackObject*> BossWorld::ShotsOfKind(int ownerType, int kind) {
    std::vector<AttackObject*> out;
    // Only live enemy shots are returned. The match uses the owner's type and the owner's action
    // number.
    for (AttackObject& o : g_attackObjects)
        if (o.state != ATTACK_STATE_FREE && o.owner == ATTACK_OWNER_ENEMY && o.ownerType == ownerType &&
            o.ownerAction == kind)
            out.push_back(&o);
    return out;
}

void BossWorld::ClearShots() {
    std::memset(g_attackObjects, 0, sizeof g_attackObjects);
}
