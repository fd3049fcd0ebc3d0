// The move code of character Ko (CHARACTER_KO): follow-ups, per-move behaviour,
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

uint16_t KoFollowUp(PlayerState*) {
    return INDEX_NONE;
}

void KoMoveBehaviour(PlayerState*) {}

uint8_t KoPickFrame(PlayerState* p) {
    p->drawnFrame = p->frame;
    return p->frame;
}

void KoInitHitbox(AttackObject*, int) {}

void KoMoveHitbox(AttackObject* obj) {
    obj->x += obj->vx;
    obj->y += obj->vy;
    if (obj->x < -64.0f || obj->x > 864.0f || obj->y < -64.0f || obj->y > 664.0f)
        obj->state = ATTACK_STATE_FREE;
}

void KoHitboxHits(AttackObject*, EnemySlot*) {}

void KoDrawHitbox(AttackObject*) {}
