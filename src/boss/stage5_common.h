// Small pieces the three stage-5 bosses and their aides share.
#pragma once

#include <cmath>

#include "boss/boss.h"
#include "player/player.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/stage.h"

namespace stage5 {

enum { POPUP_OPEN_WINDOW = 12 };                       // the open-window sign
enum { SPARK_KIND = EFFECT_SPARK_F, SPARK_LIFE = 24 }; // sparks gathering on the boss

inline PlayerState& ActivePlayer() {
    return g_players[g_activePlayer];
}

inline void Flash(int timer, int length) {
    g_flashTimer = timer;
    g_flashLength = length;
}

inline void Move(EnemySlot* e) {
    e->x += e->vx;
    e->y += e->vy;
}

// A phase script runs only while the boss stands outside its actions and
// its hurt and down states.
inline void RunScript(void (*script)(EnemySlot*, int), EnemySlot* e, int index) {
    if (e->state >= ENEMY_STATE_IDLE && e->state <= ENEMY_STATE_AIR) script(e, index);
}

// The hover: while |vy| ≤ 0.3, vy follows a slow wave of ±0.3 over 96
// frames of age. The bound is the single-precision 0.3 that a full swing
// stores, so the hover keeps swinging instead of holding its full speed.
inline void Hover(EnemySlot* e, int step) {
    if (std::fabs(e->vy) <= 0.3f) e->vy = (float)(g_negSinTable[step & 255] * 0.001171875);
}
inline int HoverStep(int age) {
    return (int)(age * 2.6666666);
}

// The items home in and the life is full again with a value that the
// difficulty does not scale.
inline void RefillBossHpTo(EnemySlot* boss, int hp) {
    AttractAllItems();
    boss->hp = boss->maxHp = (int16_t)hp;
}

// The third of slot 0's life the boss is in: 0 bottom, 1 middle, 2 and up
// top. Mended: a maximum below 3 would divide by zero; the third is then
// counted in single points.
inline int HpThird(const EnemySlot* e) {
    int third = e->maxHp / 3;
    if (third == 0) third = 1;
    return (e->hp - 1) / third;
}

// The bosses' scripts turn toward the player: facing 0 when the active
// character is right of the boss, else 1.
inline void FacePlayer(EnemySlot* e) {
    e->facing = ActivePlayer().x - e->x > 0 ? 0 : 1;
}

inline int DifficultyRow() {
    return g_difficulty > 4 ? 4 : g_difficulty;
}

} // namespace stage5
