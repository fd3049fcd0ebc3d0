/*
 * Plays the player's side of a boss fight by editing game state between real frames and notes what
 * the fight did. BossFightDriver::AfterFrame first resets its per-area notes when the stage or
 * area changes, then frees the hitbox it laid once that hitbox has been through an attack pass. It
 * records phase starts, phase ends, life refills and the defeat, all keyed by play frame. Finally
 * it lays at most one new hitbox through Lay. BossPhaseHold wraps a driver: it stops the driver's
 * blows once a chosen phase starts and keeps boss lives from dropping below what they were at that
 * start.
 */
#include "support/boss_fight_driver.h"

#include "boss/lst.h"
#include "shell/shell.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

// Counts play frames from the boss intro's frame. For example, with the intro frame at 100 and the
// mode frame at 361, this returns 261.
int PlayFrameOfArea() {
    return g_modeFrame - g_bossIntroFrame;
}

// True for the four listed boss types once only one phase is left and the hit window is negative.
// In that case a full hit is laid even though the window is not 0.
bool EndsByLastPhaseRule(const EnemySlot& e) {
    const bool type = e.type == ENEMY_TYPE_IBB || e.type == ENEMY_TYPE_RV1 || e.type == ENEMY_TYPE_RV2 ||
                      e.type == ENEMY_TYPE_RV3;
    return type && e.phasesLeft == 1 && e.hitWindow < 0;
}

// Lst volleying in its last phase: armoured, and only armour damage takes
// its life below half, which starts the survival.
bool WornDownByArmour(const EnemySlot& e) {
    return e.type == ENEMY_TYPE_LST && e.state == ENEMY_STATE_ACTION && e.action == LST_ACTION_LAST_PHASE &&
           e.hitWindow < 0;
}

// The first move row of the character that blows an enemy away.
int BlowAwayAction(const PlayerState& p) {
    // Returns the first move row from PLAYER_ACTION_FIRST_MOVE up to row 31 that blows an enemy
    // away and does damage. If no row qualifies, it returns the first move row.
    for (int r = PLAYER_ACTION_FIRST_MOVE; r < 32; r++)
        if (p.actions[r].reaction == KNOCKBACK_BLOW_AWAY && p.actions[r].damage > 0) return r;
    return PLAYER_ACTION_FIRST_MOVE;
}

} // namespace

void BossFightDriver::Reset() {
    // Keeps only the four switches; the whole struct is rebuilt, so every note and every private
    // tracker goes back to its default.
    const bool lands = landHits, downs = downHulOnce, alive = keepTeamAlive, wears = wearDownLst;
    *this = BossFightDriver{};
    landHits = lands;
    downHulOnce = downs;
    keepTeamAlive = alive;
    wearDownLst = wears;
}

void BossFightDriver::Lay(int slot) {
    const EnemySlot& e = g_enemySlots[slot];
    const PlayerState& p = g_players[g_activePlayer];
    // Takes the first free attack object. When none is free, nothing is laid and hitsLaid stays
    // unchanged.
    for (int i = 0; i < ATTACK_OBJECT_COUNT; i++) {
        AttackObject& o = g_attackObjects[i];
        if (o.state != ATTACK_STATE_FREE) continue;
        o = AttackObject{};
        o.state = ATTACK_STATE_ACTIVE;
        o.owner = ATTACK_OWNER_PLAYER;
        o.ownerType = p.character;
        o.ownerIndex = (uint16_t)g_activePlayer;
        o.ownerAction = (uint8_t)BlowAwayAction(p);
        // Faces toward the enemy: 1 when the enemy stands left of the character.
        o.facing = e.x < p.x ? 1 : 0;
        o.freeFlying = 1; // still: it stays where it is laid
        o.x = e.x;
        o.y = e.y;
        o.width = o.height = 64;
        o.selfIndex = (uint16_t)i;
        // Fills all 16 history entries with the laid spot, so the history reads as if the object
        // never moved.
        for (int k = 0; k < 16; k++) {
            o.xHistory[k] = (int16_t)o.x;
            o.yHistory[k] = (int16_t)o.y;
        }
        laid_ = i;
        hitsLaid++;
        return;
    }
}

void BossFightDriver::AfterFrame() {
    if (g_gameMode != GAME_MODE_GAME) return;
    if (g_stage != lastStage_ || g_area != lastArea_) {
        lastStage_ = g_stage;
        lastArea_ = g_area;
        laid_ = -1;
        wasActive_ = false;
        lastHp_ = 0;
        lastBossState_ = ENEMY_STATE_FREE;
        hulHitPending_ = false;
        hulDownedAt = -1;
    }
    if (laid_ >= 0) {
        AttackObject& o = g_attackObjects[laid_];
        // A laid hitbox is released once it has aged one pass, or once its slot has been freed or
        // taken by a non-player owner.
        if (o.state == ATTACK_STATE_FREE || o.owner != ATTACK_OWNER_PLAYER || o.age >= 1) {
            o.state = ATTACK_STATE_FREE;
            laid_ = -1;
        }
    }
    if (keepTeamAlive)
        for (int k = 0; k < 2; k++)
            if (g_players[k].hp > 0) g_players[k].hp = MAX_PLAYER_HP;
    // The frame loop moves the mode frame on after the game mode's frame
    // unless a freeze held it.
    const bool advanced = g_modeFrame != lastModeFrame_;
    lastModeFrame_ = g_modeFrame;
    if (g_bossStage == 0 || g_modeFrame < 2) return;

    // When the mode frame moved this frame, it already counts the next frame, so one is taken off
    // to name the frame that actually ran. For example, a mode frame of 361 with intro frame 100
    // gives 260. Under a freeze the mode frame did not move, so nothing is subtracted.
    const int pf = PlayFrameOfArea() - (advanced ? 1 : 0);
    EnemySlot& boss = g_enemySlots[0];
    const bool active = g_bossPhase.active != 0;
    // Notes a phase start only on its first frame at the full hold. The check against last frame's
    // active-and-hold state keeps a start from being noted twice.
    if (active && g_bossPhase.hold == BOSS_PHASE_HOLD_FRAMES && !(wasActive_ && lastStartHold_))
        phaseStarts.push_back(
            {pf, g_bossPhase.kind, g_bossPhase.timeLimit, g_bossPhase.bonusFull, g_cpTotal, boss.phasesLeft});
    lastStartHold_ = active && g_bossPhase.hold == BOSS_PHASE_HOLD_FRAMES;
    if (wasActive_ && !active) phaseEnds.push_back(pf);
    // A refill is slot 0 staying live across two frames while its life rises from 0 or below to
    // above 0.
    if (lastBossState_ != ENEMY_STATE_FREE && boss.state != ENEMY_STATE_FREE && lastHp_ <= 0 && boss.hp > 0)
        refills.push_back({pf, boss.hp, boss.phasesLeft});
    // Only the first time slot 0 goes from live to free is noted. lastScore_ still holds the score
    // from before this frame.
    if (lastBossState_ != ENEMY_STATE_FREE && boss.state == ENEMY_STATE_FREE && defeatFrame < 0) {
        defeatFrame = pf;
        scoreBeforeDefeat = lastScore_;
        scoreAtDefeat = g_score;
        areaEndAtDefeat = g_areaEndCounter;
    }
    if (hulHitPending_ && g_enemySlots[1].state == ENEMY_STATE_DOWN) {
        hulDownedAt = pf;
        hulHitPending_ = false;
    }
    wasActive_ = active;
    lastHp_ = boss.hp;
    lastBossState_ = boss.state;
    lastScore_ = g_score;

    if (!landHits || laid_ >= 0 || !active) return;
    for (int s = 0; s < g_enemySlotCount && s < ENEMY_SLOT_COUNT; s++) {
        EnemySlot& e = g_enemySlots[s];
        // Only unheld boss slots in states IDLE through DOWN are considered.
        if (!e.isBoss || e.holdState != 0 || e.state < ENEMY_STATE_IDLE || e.state > ENEMY_STATE_DOWN)
            continue;
        // A boss waiting outside the arena (stage 3's, during its partner's
        // phases) is out of the characters' reach.
        if (e.x < 0 || e.x >= 800) continue;
        const bool rule = EndsByLastPhaseRule(e);
        const bool armour = wearDownLst && WornDownByArmour(e);
        // Outside a full-hit window, a hitbox is laid only by the last-phase rule or for Lst's
        // armour.
        if (e.hitWindow != 0 && !rule && !armour) continue;
        if (armour) {
            armouredHitsLaid++;
        } else {
            // Armour hits leave Lst's life alone so the real armour damage wears it down. Any
            // other hit sets both slot 0's life and this slot's life to 1, so the one hit ends the
            // phase.
            boss.hp = 1;
            e.hp = 1;
        }
        Lay(s);
        return;
    }
    // Hul is downed at most once, only in stage 1, and only while no earlier downing is waiting to
    // show.
    if (!downHulOnce || hulDownedAt >= 0 || hulHitPending_ || g_stage != 1) return;
    const EnemySlot& hul = g_enemySlots[1];
    const bool barrage = boss.type == ENEMY_TYPE_WIX && boss.phasesLeft == 1 &&
                         boss.state == ENEMY_STATE_ACTION && boss.action == 8;
    if (barrage && hul.type == ENEMY_TYPE_HUL && hul.state == ENEMY_STATE_IDLE && hul.hitWindow == 0) {
        Lay(1);
        hulHitPending_ = true;
    }
}

bool BossPhaseRunningNow(int phase) {
    return g_bossPhase.active != 0 && g_bossPhase.kind == phase;
}

void BossPhaseHold::AfterFrame() {
    if (!holding_ && BossPhaseRunningNow(phase_)) {
        holding_ = true;
        for (int s = 0; s < ENEMY_SLOT_COUNT; s++) {
            const EnemySlot& e = g_enemySlots[s];
            floor_[s] = e.isBoss && e.state != ENEMY_STATE_FREE ? e.hp : 0;
        }
    }
    // Blows land only until the held phase starts.
    driver_.landHits = !holding_;
    driver_.AfterFrame();
    if (!holding_ || g_gameMode != GAME_MODE_GAME) return;
    // Raises each live boss slot's life back up to its floor, so hits taken during the held phase
    // never bring it lower.
    for (int s = 0; s < ENEMY_SLOT_COUNT; s++) {
        EnemySlot& e = g_enemySlots[s];
        if (e.isBoss && e.state != ENEMY_STATE_FREE && e.hp < floor_[s]) e.hp = floor_[s];
    }
}
