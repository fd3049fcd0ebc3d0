// Gauge specials and the boss-phase clock.
#pragma once

#include <cstdint>

struct SpecialSlot {
    uint8_t active;
    uint8_t kind;
    uint16_t timeLeft;
    uint16_t timeLimit;
    uint16_t tick;
    uint16_t hold;
    uint16_t tick2;
    uint32_t bonus;
    uint32_t bonusFull;
};

struct SpecialParam {
    uint8_t index;
    uint16_t duration;
    int32_t value;
};

enum { SPECIAL_SLOT_COUNT = 3 };
enum : int { SPECIAL_SWAP = 0, SPECIAL_REVIVE = 1, SPECIAL_SCREEN = 2 };
enum : int {
    BOSS_PHASE_CUTIN_ONLY = 5,   // replays the phase's cut-in and stops its clock for good
    BOSS_PHASE_HOLD_FRAMES = 128 // the cut-in hold at every phase start
};

extern SpecialSlot g_specialSlots[SPECIAL_SLOT_COUNT];
inline SpecialSlot& g_bossPhase = g_specialSlots[2];
extern SpecialParam g_specialParams[3][5];
inline SpecialParam (&g_bossPhaseTable)[5] = g_specialParams[2];

extern int32_t g_dimTimer;  // frames of the running boss phase; dims the scene
extern int32_t g_darkTimer; // frames of the running screen special; darkens the scene

struct PlayerState;

void UpdateSpecialSlots();
// Starts gauge special `special` (SPECIAL_SWAP, SPECIAL_REVIVE, SPECIAL_SCREEN) for a character.
void StartSpecialMove(PlayerState* player, int special);
// Writes the special-table row of player record `playerIndex`.
void InitPlayerSpecialTable(int playerIndex);
struct EnemySlot;
// Starts boss phase `phase` (0-4, or BOSS_PHASE_CUTIN_ONLY) for `boss`.
void StartBossPhase(EnemySlot* boss, int phase);

// The presentations of the player slots (DrawSpecialSlots calls them).
void DrawSwapSpecialBanner(SpecialSlot* slot);
void DrawReviveBanner(SpecialSlot* slot);
void DrawScreenSpecialCutIn(SpecialSlot* slot, int slotIndex);
