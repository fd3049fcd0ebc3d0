// The move code of character Du (CHARACTER_DU): follow-ups, per-move behaviour,
// frame pick and the hitboxes of its moves. Until the moves are written
// every function here is neutral: no follow-up, no behaviour, the frame the
// animation is on, and hitboxes that neither move nor react.
#include "stage/stage.h"
#include "stage/tiles.h"
#include "stage/specials.h"
#include "stage/effects.h"
#include "stage/camera.h"
#include "stage/ingame_menu.h"
#include "enemy/enemy.h"
#include "player/player.h"

uint16_t DuFollowUp(PlayerState*) {
    return INDEX_NONE;
}

void DuMoveBehaviour(PlayerState*) {}

uint8_t DuPickFrame(PlayerState* p) {
    p->drawnFrame = p->frame;
    return p->frame;
}

void DuInitHitbox(AttackObject*, int) {}

void DuMoveHitbox(AttackObject* obj) {
    obj->x += obj->vx;
    obj->y += obj->vy;
    if (obj->x < -64.0f || obj->x > 864.0f || obj->y < -64.0f || obj->y > 664.0f)
        obj->state = ATTACK_STATE_FREE;
}

void DuHitboxHits(AttackObject*, EnemySlot*) {}

void DuDrawHitbox(AttackObject*) {}
