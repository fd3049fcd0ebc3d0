// Enemy slots and their per-frame update: the first wave's spawn, the
// behaviour step, the action step with its frame advance and spawn marks,
// and the countdowns every live slot runs after its step.
#include <cmath>

#include "enemy/enemy.h"
#include "player/player.h"
#include "stage/effects.h"
#include "stage/stage.h"

EnemySlot g_enemySlots[ENEMY_SLOT_COUNT];
uint8_t g_enemySlotCount;
int32_t g_enemyWave;

namespace {

// Mended: every type's behaviour and action steps keep all 16 trail
// entries. With 8 for most types the boss drawing's 16 ghosts would read
// entries 8-15 left over from an earlier occupant of the slot (or zero).
void ShiftEnemyTrail(EnemySlot* e) {
    for (int k = 15; k >= 1; k--) {
        e->xHistory[k] = e->xHistory[k - 1];
        e->yHistory[k] = e->yHistory[k - 1];
        e->imageHistory[k] = e->imageHistory[k - 1];
        e->angleHistory[k] = e->angleHistory[k - 1];
        e->frameHistory[k] = e->frameHistory[k - 1];
    }
    e->xHistory[0] = (int16_t)e->x;
    e->yHistory[0] = (int16_t)e->y;
    e->imageHistory[0] = e->image;
    e->angleHistory[0] = e->angle;
    e->frameHistory[0] = e->frame;
}

} // namespace

void UpdateEnemies() {
    if (g_modeFrame - g_bossIntroFrame == ENEMY_FIRST_WAVE_FRAME) SpawnEnemies(0, 0, 0.0f, 0.0f, 0);
    // The count is read again for every slot: a step may change it.
    for (int i = 0; i < g_enemySlotCount && i < ENEMY_SLOT_COUNT; i++) {
        EnemySlot* e = &g_enemySlots[i];
        switch (e->state) {
        case ENEMY_STATE_FREE: continue;
        case ENEMY_STATE_ACTION: UpdateEnemyAction(e); break;
        case ENEMY_STATE_HURT: UpdateEnemyHurt(e, i); break;
        case ENEMY_STATE_DOWN: UpdateEnemyDowned(e, i); break;
        default: UpdateEnemyBehaviour(e, i); break;
        }
        if (e->isBoss && e->hitWindow != e->prevHitWindow && e->hitWindow == 0) SpawnBossAfterimage(e, 1);
        e->prevHitWindow = e->hitWindow;
        if (e->hitStop != 0)
            e->hitStop--;
        else
            e->age++;
        if (e->hitWindow > 0)
            e->hitWindow--;
        else if (e->hitWindow < 0)
            e->hitWindow++;
        if (e->damageTrailTimer > 0) e->damageTrailTimer--;
    }
}

void UpdateEnemyBehaviour(EnemySlot* e, int index) {
    ShiftEnemyTrail(e);
    e->holdState = 0;
    if (e->hitStop != 0) return;
    // Practice runs leave idle enemies standing.
    if (!(g_practiceMode && e->state == ENEMY_STATE_IDLE)) RunEnemyBehaviour(e, index);
    // Any enemy's step closes a chain whose target is up again (or gone).
    if (g_chainTarget != INDEX_NONE) {
        EnemySlot* target = g_chainTarget < ENEMY_SLOT_COUNT ? &g_enemySlots[g_chainTarget] : nullptr;
        if (target == nullptr || (target->state != ENEMY_STATE_HURT && target->state != ENEMY_STATE_DOWN)) {
            CloseChain();
            if (target != nullptr) target->chainHoldTimer = 0;
        }
    }
}

void UpdateEnemyAction(EnemySlot* e) {
    ShiftEnemyTrail(e);
    if (e->hitStop != 0) return;
    RunEnemyActionHandler(e);
    if (std::fabs(e->vx) < 0.2f) e->vx = 0.0f;
    e->x += e->vx;
    e->y += e->vy;

    const int bank = GetEnemyResourceSlot(e->type);
    // A frame of duration d is left in the update whose age has reached d;
    // the age counts on after the step, so a frame of duration 0 is left in
    // the update in which it begins.
    if (e->age >= GetEnemyFrame(bank, e->image, e->frame).duration) {
        e->frame++;
        e->age = 0;
    }
    if (e->frame >= GetEnemyImage(bank, e->image).cellCount) {
        // The end of the image: no shot and no map collision in this update.
        e->age = 0;
        e->frame = 0;
        if (e->airborne == 1) {
            e->image = ENEMY_IMAGE_AIR;
            e->state = ENEMY_STATE_AIR;
        } else {
            e->image = ENEMY_IMAGE_STAND;
            e->state = ENEMY_STATE_IDLE;
        }
        return;
    }
    const FrameRecord& f = GetEnemyFrame(bank, e->image, e->frame);
    if (f.spawnsAttack == 1 && (int32_t)f.spawnTick == e->age) {
        SpawnEnemyShot(e, 0);
        // Zet fires a second box while the aide in slot 2 plays its action 2
        // in the fight's third phase.
        if (e->type == ENEMY_TYPE_ZET && g_enemySlots[0].phasesLeft == 3 &&
            g_enemySlots[2].state == ENEMY_STATE_ACTION && g_enemySlots[2].action == 2)
            SpawnEnemyShot(e, 10);
    }
    CollideEnemyWithMap(e);
}

void StartEnemyAction(EnemySlot* e, int action) {
    if (action == INDEX_NONE) return;
    e->action = (uint8_t)action;
    e->image = (uint8_t)(action + ENEMY_FIRST_ACTION_IMAGE);
    e->state = ENEMY_STATE_ACTION;
    e->age = 0;
    e->frame = 0;
    e->work0 = 0;
    e->work1 = 0;
}
