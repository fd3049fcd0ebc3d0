// The gauge specials (rescue swap, revive, each character's screen special)
// in the two player slots, and the boss-phase clock in the third: the cut-in
// hold, the phase ticks the boss scripts run on, the time left and the bonus
// that falls with it.
#include "stage/specials.h"

#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/stage.h"

SpecialSlot g_specialSlots[SPECIAL_SLOT_COUNT];
SpecialParam g_specialParams[3][5];
int32_t g_dimTimer;
int32_t g_darkTimer;

namespace {

constexpr int kSpecialCost = 1000;
constexpr int kEffectRevive = 74;
constexpr int kEffectSwapFlash = 78;
constexpr int kEffectSwapRing = 79;
constexpr uint32_t kMaxPhaseBonus = 9999999;

void SetFlash(int timer, int length) {
    g_flashTimer = timer;
    g_flashLength = length;
}

// Bonus multiplier of each difficulty.
double PhaseBonusFactor(int difficulty) {
    switch (difficulty) {
    case DIFFICULTY_EASY: return 0.75;
    case DIFFICULTY_HARD: return 1.5;
    case DIFFICULTY_VERY_HARD: return 2;
    case DIFFICULTY_EXTRA: return 2.5;
    default: return 1;
    }
}

// The rescue swap: the partner drops in where the active character stands
// and takes over.
void StartSwap(SpecialSlot* slot) {
    SetFlash(12, 16);
    g_freezeTimer = 32;
    slot->hold = 96;
    PlayerState* active = GetActivePlayer();
    PlayerState* partner = GetPartnerPlayer();
    partner->x = active->x;
    partner->y = active->y - 12;
    partner->facing = active->facing;
    partner->vx = 0;
    partner->vy = 0;
    partner->airborne = 1;
    active->invulnerableTimer = 2;
    partner->invulnerableTimer = 2;
    PlaySoundEffect(SE_SPEL00, SOUND_PLAY_BACKGROUND);
    g_activePlayer = (g_activePlayer + 1) % 2;
    g_partnerPlayer = (g_partnerPlayer + 1) % 2;
    SpawnPlayerPopup(GetActivePlayer(), POPUP_TAG_IN);
    SpawnPlayerPopup(GetPartnerPlayer(), POPUP_TAG_OUT);
    if (g_partnerMode != PARTNER_MODE_STAY) g_partnerMode = PARTNER_MODE_FOLLOW;
    g_tagCooldown = 60;
    g_tagBonusArmed = 1;
    g_framesSinceTag = 0;
    g_holdRight[1] = 0;
    g_holdLeft[1] = 0;
    g_holdUp[1] = 0;
    g_holdDown[1] = 0;
    g_holdAttack[1] = 0;
    g_holdJump[1] = 0;
    g_holdTag[1] = 0;
    g_holdSpecial[1] = 0;
    g_zoomPulseTimer = 64;
    g_cameraMode = CAMERA_MODE_ACTIVE_PLAYER;
}

void StartRevive(PlayerState* player, SpecialSlot* slot) {
    slot->hold = 96;
    player->vx = (float)(player->vx * 0.2);
    SetFlash(12, 16);
    PlaySoundEffect(SE_SPEL00, SOUND_PLAY_BACKGROUND);
    const PlayerState* active = GetActivePlayer();
    const PlayerState* partner = GetPartnerPlayer();
    int x = (int)(active->x + partner->x) / 2;
    int y = (int)(active->y + partner->y) / 2 - 250;
    SpawnEffect((float)x, (float)y, kEffectRevive, 96, 0, 0);
}

void StartScreenSpecial(PlayerState* player, SpecialSlot* slot) {
    g_darkTimer = 0;
    SetFlash(12, 16);
    g_freezeTimer = 96;
    slot->hold = 128;
    SpawnSpecialStartBurst((int)player->x, (int)(player->y - 16), 0);
    PlaySoundEffect(SE_SPEL00, SOUND_PLAY_BACKGROUND);
    g_cameraMode = CAMERA_MODE_ACTIVE_PLAYER;
    // Quirk: the pulse timer is 8-bit, so 160 reads -96: the pulse that
    // zooms in to 2.0 rather than to 1.5.
    g_zoomPulseTimer = (int8_t)160;
}

// One frame of the boss-phase slot's clock.
void RunPhaseClock(SpecialSlot* phase) {
    if (phase->kind == BOSS_PHASE_CUTIN_ONLY) return;
    if (phase->timeLeft > 0 && g_chainCount == 0 && g_bonusPauseTimer == 0) phase->timeLeft--;
    // A phase without a time limit would divide by zero: it pays nothing.
    if (phase->timeLimit == 0) {
        phase->bonus = 0;
        return;
    }
    phase->bonus = (uint32_t)((double)phase->bonusFull / phase->timeLimit * phase->timeLeft);
}

void RunSwapFrame(int timeLeft) {
    PlayerState* active = GetActivePlayer();
    active->airborne = 1;
    active->onSlope = 0;
    if (timeLeft == 86) {
        g_tagFlashTimer = 480;
        SpawnEffect(active->x, active->y - 16, kEffectSwapFlash, 24, 0, 0);
        SpawnEffect(active->x, active->y - 16, kEffectSwapRing, 48, 0, 0);
        g_shakeTimer = 32;
        PlaySoundEffect(SE_CHRG02, SOUND_PLAY_BACKGROUND);
    }
    if (timeLeft == 84) SpawnPlayerHitbox(active, 0); // the incoming character's swap-in attack
}

void RunReviveFrame(int timeLeft) {
    if (timeLeft == 120) PlaySoundEffect(SE_CHRG03, SOUND_PLAY_BACKGROUND);
    if (timeLeft != 48) return;
    // The active character shares its life with the partner it picks up.
    PlayerState* active = GetActivePlayer();
    PlayerState* partner = GetPartnerPlayer();
    int h = active->hp;
    int n = h / 2 + g_cpTotal / 4000;
    if (n > h - 1) n = h - 1;
    PlayerState* both[2] = {active, partner};
    for (PlayerState* p : both) {
        p->shownHp = p->hp;
        p->damageTrailTimer = 48;
        p->hp = (int16_t)n;
    }
    partner->state = PLAYER_STATE_DOWN;
    partner->stateTick = 0;
    AwardCp(CP_AWARD_SPECIAL, 0);
}

// A screen special lasts as long as its character's move: it ends once the
// character leaves the attack states.
void RunScreenSpecialFrame(SpecialSlot* slot, int slotIndex) {
    // Below 10,000 CP no tag switch is possible during the special.
    if (g_cpTotal / 1000 < 10 && g_practiceMode == 0 && g_tagCooldown < 2) g_tagCooldown = 2;
    const PlayerState& owner = g_players[slotIndex];
    if (owner.state != PLAYER_STATE_ATTACK && owner.state != PLAYER_STATE_AIR_ATTACK) {
        slot->active = 0;
        SetFlash(10, 12);
        if (g_tagFlashTimer < 48) g_tagFlashTimer = 48;
    }
}

} // namespace

void InitPlayerSpecialTable(int playerIndex) {
    // Row 2 is the boss-phase table: only the two characters have a row here.
    if (playerIndex < 0 || playerIndex > 1) return;
    static const uint16_t kDurations[3] = {96, 128, 6000};
    for (int k = 0; k < 3; k++) {
        SpecialParam& e = g_specialParams[playerIndex][k];
        e.index = (uint8_t)k;
        e.duration = kDurations[k];
        e.value = 0;
    }
}

void StartSpecialMove(PlayerState* player, int special) {
    if (player->state >= PLAYER_STATE_HURT || g_specialGauge < kSpecialCost) return;
    // Only the two characters own a slot (slot 2 is the boss phase), and only
    // the five entries of a row name a special.
    if (player->index > 1 || special < 0 || special > 4) return;
    SpecialSlot* slot = &g_specialSlots[player->index];
    slot->active = 1;
    slot->kind = (uint8_t)special;
    slot->tick = 0;
    slot->tick2 = 0;
    slot->timeLeft = g_specialParams[player->index][special].duration;
    slot->timeLimit = slot->timeLeft;
    g_specialGauge -= kSpecialCost;
    switch (special) {
    case SPECIAL_SWAP: StartSwap(slot); break;
    case SPECIAL_REVIVE: StartRevive(player, slot); break;
    case SPECIAL_SCREEN: StartScreenSpecial(player, slot); break;
    default: break;
    }
}

void StartBossPhase(EnemySlot* boss, int phase) {
    if (boss->state >= ENEMY_STATE_HURT || boss->phasesLeft == 0) return;
    // The table has five phases; any other number starts nothing.
    if (phase < 0 || phase > BOSS_PHASE_CUTIN_ONLY) return;
    if (phase == BOSS_PHASE_CUTIN_ONLY) {
        g_bossPhase.hold = BOSS_PHASE_HOLD_FRAMES;
        g_bossPhase.kind = BOSS_PHASE_CUTIN_ONLY;
    } else {
        const SpecialParam& e = g_bossPhaseTable[phase];
        g_bossPhase.kind = (uint8_t)phase;
        g_bossPhase.timeLeft = e.duration;
        g_bossPhase.timeLimit = e.duration;
        g_bossPhase.active = 1;
        g_bossPhase.tick = 0;
        g_bossPhase.tick2 = 0;
        g_bossPhase.hold = BOSS_PHASE_HOLD_FRAMES;
        uint32_t b = (uint32_t)e.value * (uint32_t)g_cpTotal;
        double scaled = (double)b * PhaseBonusFactor(g_difficulty);
        b = scaled > kMaxPhaseBonus ? kMaxPhaseBonus : (uint32_t)scaled;
        g_bossPhase.bonus = b;
        g_bossPhase.bonusFull = b;
    }
    SetFlash(12, 16);
    PlaySoundEffect(SE_SPEL00, SOUND_PLAY_BACKGROUND);
}

void UpdateSpecialSlots() {
    bool phaseRan = false, screenRan = false;
    for (int i = 0; i < SPECIAL_SLOT_COUNT; i++) {
        SpecialSlot* slot = &g_specialSlots[i];
        if (i == 2 && g_freezeTimer > 0) continue;
        if (!slot->active) continue;
        if (slot->hold > 0) {
            slot->hold--;
            if (slot->hold == 0) {
                slot->tick = 0;
                slot->tick2 = 0;
            }
        } else {
            slot->tick++;
            slot->tick2++;
        }
        if (i == 2) {
            phaseRan = true;
            RunPhaseClock(slot);
            continue;
        }
        // No enemy shot hits either character while a special runs, frozen or not.
        GetActivePlayer()->invulnerableTimer = 2;
        GetPartnerPlayer()->invulnerableTimer = 2;
        switch (slot->kind) {
        case SPECIAL_SWAP:
            if (g_freezeTimer > 0) continue; // stands still, its time too
            RunSwapFrame(slot->timeLeft);
            break;
        case SPECIAL_REVIVE:
            if (g_freezeTimer > 0) continue;
            RunReviveFrame(slot->timeLeft);
            break;
        case SPECIAL_SCREEN:
            screenRan = true; // counted before it may end below
            RunScreenSpecialFrame(slot, i);
            break;
        default: break;
        }
        if (slot->timeLeft > 0) {
            slot->timeLeft--;
            if (slot->timeLeft == 0) slot->active = 0;
        }
    }
    if (g_freezeTimer == 0) {
        if (phaseRan)
            g_dimTimer++;
        else if (g_dimTimer > 0)
            g_dimTimer = (g_dimTimer < 32 ? g_dimTimer : 32) - 1;
    }
    if (screenRan)
        g_darkTimer++;
    else if (g_darkTimer > 0 && g_freezeTimer == 0)
        g_darkTimer = 0;
}
