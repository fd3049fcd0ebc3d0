// The enemy test arena with stage 3's own types loaded beside Kda: Fac in
// resource slot 1, Kde in 2 and Kdf in 3. The effect pools start and end
// empty, and the sound-effect volume is put back afterwards.
#pragma once

#include <cstring>

#include "enemy/enemy.h"
#include "shell/shell.h"
#include "stage/effects.h"
#include "support/enemy_world.h"

class Stage3EnemyWorld : public EnemyWorld {
  protected:
    static constexpr int kFacBank = 1, kKdeBank = 2, kKdfBank = 3;

    void SetUp() override {
        EnemyWorld::SetUp();
        InitTrigTables();
        savedSeVolume = g_seVolume;
        ClearEffects();
        LoadBank(ENEMY_TYPE_FAC, kFacBank);
        LoadBank(ENEMY_TYPE_KDE, kKdeBank);
        LoadBank(ENEMY_TYPE_KDF, kKdfBank);
    }
    void TearDown() override {
        ClearEffects();
        g_seVolume = savedSeVolume;
        EnemyWorld::TearDown();
    }
    static void LoadBank(int type, int bank) {
        RunEnemyInitActions(type, bank);
        RunEnemyInitFrames(type, bank);
        g_enemyResourceSlot[type] = bank;
    }
    static void ClearEffects() {
        std::memset(g_effects, 0, sizeof g_effects);
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
    }

  private:
    int32_t savedSeVolume = 0;
};
