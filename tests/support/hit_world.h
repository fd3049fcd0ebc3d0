// The enemy arena with the two characters' tables loaded, for player hits on
// enemies: an object of any move placed on an enemy and run through the
// attack-object pass, and counts of what a hit left behind.
#pragma once

#include "support/enemy_world.h"

class HitWorld : public EnemyWorld {
  protected:
    void SetUp() override { SetUpPair(CHARACTER_KO, CHARACTER_VE); }
    // The flat arena of EnemyWorld, both records with their tables (the
    // first active), the launch template, and every pool and chain value
    // a hit touches cleared.
    void SetUpPair(uint8_t first, uint8_t second);

    // A standing enemy (Kda's tables serve every type), hp 1000, score 100.
    static EnemySlot& Stand(int slot, float x, int type = ENEMY_TYPE_KDA, uint8_t facing = 0);
    // An attached object of `move` of record `player` placed on the enemy by
    // its owner's position (the owner moves there), run through the pass
    // once. `facing` is the owner's and the object's.
    static AttackObject& Strike(int player, int move, const EnemySlot& target, uint8_t facing = 0,
                                bool charged = false);
    // The same object without running the pass.
    static AttackObject& Aim(int player, int move, const EnemySlot& target, uint8_t facing = 0,
                             bool charged = false);

    static int ActiveItems();
    static int ActiveEffects(int kind);
};
