// What the ordinary enemy drawing and the boss-area drawing share.
#pragma once

#include "enemy/enemy.h"

// The bank a type draws from, or -1 for a type outside 1-32 or a resource
// slot outside the banks: such a slot draws nothing, never another bank.
inline int GetEnemyDrawBank(int type) {
    if (type < 1 || type > ENEMY_TYPE_LAST) return -1;
    const int bank = g_enemyResourceSlot[type];
    return bank >= 0 && bank < ENEMY_BANK_COUNT ? bank : -1;
}

// Types 17-32: the bosses, their partners and aides, each by its own recipe.
void DrawBossAreaEnemy(EnemySlot* e, int shake);
