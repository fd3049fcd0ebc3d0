/*
 * Extends the enemy arena for tests of player attacks on enemies. SetUpPair runs the arena setup
 * and clears every pool and chain value a hit can change. It loads tables for the two given
 * characters and for a third record built from the launch template. Stand places an idle enemy on
 * the floor. Aim writes an attack object for a move so that its box sits on the target, and Strike
 * then runs that object once through UpdatePlayerHitbox.
 */
#include "support/hit_world.h"

#include <cstring>

#include "player/characters.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"

void HitWorld::SetUpPair(uint8_t first, uint8_t second) {
    EnemyWorld::SetUp();
    InitTrigTables();
    std::memset(g_attackObjects, 0, sizeof g_attackObjects);
    std::memset(g_effects, 0, sizeof g_effects);
    std::memset(g_items, 0, sizeof g_items);
    std::memset(g_specialSlots, 0, sizeof g_specialSlots);
    std::memset(g_chainMarkEarned, 0, sizeof g_chainMarkEarned);
    std::memset(g_chainFeats, 0, sizeof g_chainFeats);
    std::memset(g_chainBonusMarks, 0, sizeof g_chainBonusMarks);
    std::memset(g_chainBonusMarkTimers, 0, sizeof g_chainBonusMarkTimers);
    g_tagComboCount = 0;
    g_bonusPauseTimer = 0;
    g_bossStunWindow = g_bossStunWindowLength = 0;
    g_slowMotionFrames = 0;
    g_runTime = 0;
    g_enemyFlightPrediction = 0;
    g_phaseBonusPopupTimer = g_phaseBonusPopupValue = 0;
    g_seVolume = 10; // sound effects mark what they played
    ClearSoundEffectFlags();
    // Record 2 always takes the launch template. Each record's index is set before its tables are
    // built.
    const uint8_t characters[3] = {first, second, CHARACTER_LAUNCH};
    for (int i = 0; i < 3; i++) {
        g_players[i].character = characters[i];
        g_players[i].index = (uint8_t)i;
        InitCharacterTables(&g_players[i]);
    }
    // Only the pair's records get full hp.
    g_players[0].hp = g_players[1].hp = MAX_PLAYER_HP;
    g_correctionRate = 1.0f;
    g_cpBase = 1;
    g_maxStocks = 3;
    g_modeFrame = 1000;
    // Parks the active record out of reach again, now that the records are set up.
    PutTarget(2000.0f, 0.0f);
}

EnemySlot& HitWorld::Stand(int slot, float x, int type, uint8_t facing) {
    EnemySlot& e = Place(slot, type, x, kFloorY, ENEMY_STATE_IDLE, facing);
    e.maxHp = e.hp;
    e.scoreValue = 100;
    return e;
}

AttackObject& HitWorld::Aim(int player, int move, const EnemySlot& target, uint8_t facing, bool charged) {
    PlayerState& o = g_players[player];
    const int action = move + PLAYER_ACTION_FIRST_MOVE;
    const FrameRecord& f = o.frames[action][0];
    o.facing = facing;
    // Moves the owner so that the move's first-frame box offset lands on the target: facing 0 puts
    // it at target.x - boxX, facing 1 at target.x + boxX. For example, boxX 40 and target x 300
    // give 260 or 340.
    o.x = target.x - (1 - 2 * facing) * (int)f.boxX;
    o.y = target.y - f.boxY;
    // Takes the first free object; when none is free, object 0 is overwritten.
    AttackObject* obj = &g_attackObjects[0];
    for (AttackObject& candidate : g_attackObjects)
        if (candidate.state == ATTACK_STATE_FREE) {
            obj = &candidate;
            break;
        }
    *obj = AttackObject{};
    obj->state = ATTACK_STATE_ACTIVE;
    obj->owner = ATTACK_OWNER_PLAYER;
    obj->ownerType = o.character;
    obj->ownerIndex = (uint16_t)player;
    obj->ownerAction = (uint8_t)action;
    obj->facing = facing;
    obj->charged = charged ? 1 : 0;
    obj->breaksGuard = obj->charged; // as the spawner marks a charged object
    obj->width = f.boxWidth;
    obj->height = f.boxHeight;
    obj->x = target.x;
    obj->y = target.y;
    // The object's own index, from its offset in the pool.
    obj->selfIndex = (uint16_t)(obj - g_attackObjects);
    return *obj;
}

AttackObject& HitWorld::Strike(int player, int move, const EnemySlot& target, uint8_t facing, bool charged) {
    AttackObject& obj = Aim(player, move, target, facing, charged);
    UpdatePlayerHitbox(&obj);
    return obj;
}

int HitWorld::ActiveItems() {
    int n = 0;
    for (const Item& item : g_items)
        if (item.active) n++;
    return n;
}

int HitWorld::ActiveEffects(int kind) {
    int n = 0;
    for (const Effect& e : g_effects)
        if (e.active && e.kind == kind) n++;
    return n;
}
