#include "soak_assist.h"

#include <algorithm>

#include "boss/lst.h"
#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

// Frames between two blows on ordinary enemies: the random player still
// plays the area between them.
constexpr int kOrdinaryBlowGap = 45;

int PlayFrame() {
    return g_modeFrame - g_bossIntroFrame;
}

// The last phase of these bosses ends by its own rule while they are armoured.
bool EndsByLastPhaseRule(const EnemySlot& e) {
    const bool type = e.type == ENEMY_TYPE_IBB || e.type == ENEMY_TYPE_RV1 || e.type == ENEMY_TYPE_RV2 ||
                      e.type == ENEMY_TYPE_RV3;
    return type && e.phasesLeft == 1 && e.hitWindow < 0;
}

// The last boss volleying in its last phase is armoured: only the armour
// damage of blows takes its life below half, which starts the survival.
bool WornDownByArmour(const EnemySlot& e) {
    return e.type == ENEMY_TYPE_LST && e.state == ENEMY_STATE_ACTION && e.action == LST_ACTION_LAST_PHASE &&
           e.hitWindow < 0;
}

bool Hittable(const EnemySlot& e) {
    return e.state >= ENEMY_STATE_IDLE && e.state <= ENEMY_STATE_DOWN && e.holdState == 0 && !e.hidden &&
           e.x >= 0 && e.x < 800; // a boss waiting outside the arena is out of reach
}

// The active character's first move that blows an enemy away.
int BlowAwayAction(const PlayerState& p) {
    for (int r = PLAYER_ACTION_FIRST_MOVE; r < 32; r++)
        if (p.actions[r].reaction == KNOCKBACK_BLOW_AWAY && p.actions[r].damage > 0) return r;
    return PLAYER_ACTION_FIRST_MOVE;
}

// A still hitbox of that move on the enemy, as if the character had struck:
// from the character's side, or (fromBehind) at the enemy's back, where a
// guard does not block it.
void LayBlow(SoakAssist* a, const EnemySlot& e, bool fromBehind) {
    const PlayerState& p = g_players[g_activePlayer & 1];
    for (int i = 0; i < ATTACK_OBJECT_COUNT; i++) {
        AttackObject& o = g_attackObjects[i];
        if (o.state != ATTACK_STATE_FREE) continue;
        o = AttackObject{};
        o.state = ATTACK_STATE_ACTIVE;
        o.owner = ATTACK_OWNER_PLAYER;
        o.ownerType = p.character;
        o.ownerIndex = (uint16_t)(g_activePlayer & 1);
        o.ownerAction = (uint8_t)BlowAwayAction(p);
        o.facing = fromBehind ? e.facing : e.x < p.x ? 1 : 0;
        o.freeFlying = 1;
        o.x = e.x;
        o.y = e.y;
        o.width = o.height = 64;
        o.selfIndex = (uint16_t)i;
        for (int k = 0; k < 16; k++) {
            o.xHistory[k] = (int16_t)o.x;
            o.yHistory[k] = (int16_t)o.y;
        }
        a->laid = i;
        a->blows++;
        return;
    }
}

void Win(SoakAssist* a) {
    for (PlayerState& p : g_players)
        if (p.hp > 0) p.hp = MAX_PLAYER_HP;
    if (a->laid >= 0 || g_modeFrame < 2 || PlayFrame() < PLAY_FRAME_START || g_areaEndCounter > 0) return;
    const int slots = std::min<int>(g_enemySlotCount, ENEMY_SLOT_COUNT);
    if (g_bossStage != 0) {
        if (!g_bossPhase.active) return;
        for (int s = 0; s < slots; s++) {
            EnemySlot& e = g_enemySlots[s];
            if (!e.isBoss || !Hittable(e)) continue;
            const bool armour = WornDownByArmour(e);
            if (e.hitWindow != 0 && !EndsByLastPhaseRule(e) && !armour) continue;
            if (!armour) {
                g_enemySlots[0].hp = 1; // the phase's life is slot 0's
                e.hp = 1;
            }
            LayBlow(a, e, false);
            return;
        }
        return;
    }
    if (PlayFrame() < a->nextLay || slots <= 0) return;
    // The enemies take their turns, so that one the blow cannot reach (it
    // passes by some, as by a down one already beaten) holds up none other.
    for (int k = 0; k < slots; k++) {
        const int s = (a->nextSlot + k) % slots;
        EnemySlot& e = g_enemySlots[s];
        if (!Hittable(e) || e.hitWindow > 0 || e.hp <= 0 || e.state == ENEMY_STATE_DOWN) continue;
        a->nextSlot = s + 1;
        e.hp = 1;
        LayBlow(a, e, true);
        a->nextLay = PlayFrame() + kOrdinaryBlowGap;
        return;
    }
}

} // namespace

void AssistAfterFrame(SoakAssist* a, std::mt19937_64* rng) {
    if (!a->enabled) return;
    if (g_gameMode != GAME_MODE_GAME) {
        a->inRun = false;
        a->laid = -1;
        return;
    }
    if (!a->inRun) {
        // A new run: half of them are won, a quarter fall, the rest are played.
        a->inRun = true;
        const uint64_t pick = (*rng)() % 4;
        a->intent = pick < 2 ? INTENT_WIN : pick == 2 ? INTENT_FALL : INTENT_PLAY;
        // The play frame starts again with the run, even in the same area
        // (practice): a blow time kept from the last run would hold every
        // blow back for as long as that run lasted.
        a->stage = -1;
    }
    if (g_stage != a->stage || g_area != a->area) {
        a->stage = g_stage;
        a->area = g_area;
        a->laid = -1;
        a->nextLay = 0;
    }
    if (a->laid >= 0) {
        // A laid blow is taken away once it has been through an attack pass.
        AttackObject& o = g_attackObjects[a->laid];
        if (o.state == ATTACK_STATE_FREE || o.owner != ATTACK_OWNER_PLAYER || o.age >= 1) {
            o.state = ATTACK_STATE_FREE;
            a->laid = -1;
        }
    }
    switch (a->intent) {
    case INTENT_WIN: Win(a); break;
    case INTENT_FALL:
        for (PlayerState& p : g_players)
            if (p.hp > 1) p.hp = 1;
        break;
    default: break;
    }
}
