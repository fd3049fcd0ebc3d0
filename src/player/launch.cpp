// The launch hitbox: a knocked-down enemy flying through the air carries a
// player hitbox that hits every other enemy it touches.
#include "enemy/enemy.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/ingame_menu.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {
constexpr int kSheetSpinningRing = 118; // e_ef_40
constexpr double kAngleStep = 2.0 * 3.14159265358979323846 / 256.0;

bool IsLaunchMove(const AttackObject* obj) {
    return obj->ownerAction == PLAYER_ACTION_FIRST_MOVE;
}

// The carrying enemy, or null when the kept slot number is not a slot.
EnemySlot* GetCarrier(const AttackObject* obj) {
    if (obj->param0 < 0 || obj->param0 >= ENEMY_SLOT_COUNT) return nullptr;
    return &g_enemySlots[obj->param0];
}

bool IsFlyingDownedKdf(const EnemySlot& e) {
    return e.type == ENEMY_TYPE_KDF && e.state == ENEMY_STATE_DOWN && e.airborne;
}
} // namespace

// Mended: a flung enemy knocks at most one flying Kdf between take-off and
// landing. Two flung Kdf would knock each other up again and again, each
// knock bringing a new flight and a new hitbox, and a pair pinned under the
// top of the arena would never land: the area could never clear. The count
// is kept on the carrier's slot, since every knock starts a new hitbox; the
// down state clears it on the ground.
bool LaunchMayHit(const AttackObject* obj, const EnemySlot& e) {
    if (!IsLaunchMove(obj) || !IsFlyingDownedKdf(e)) return true;
    const EnemySlot* carrier = GetCarrier(obj);
    return carrier == nullptr || carrier->launchKnocks == 0;
}

void CountLaunchHit(const AttackObject* obj, const EnemySlot& e) {
    if (!IsLaunchMove(obj) || !IsFlyingDownedKdf(e)) return;
    EnemySlot* carrier = GetCarrier(obj);
    if (carrier != nullptr && carrier->launchKnocks < 255) carrier->launchKnocks++;
}

void LaunchInitHitbox(AttackObject* obj, int slot) {
    if (!IsLaunchMove(obj)) {
        PlaySoundEffect(SE_ACT02, 1);
        return;
    }
    obj->round = 1;
    obj->param0 = (int16_t)slot;
    if (slot >= 0 && slot < ENEMY_SLOT_COUNT) obj->hitEnemy[slot] = 1;
}

void LaunchMoveHitbox(AttackObject* obj) {
    if (!IsLaunchMove(obj)) return;
    EnemySlot* carrier = GetCarrier(obj);
    if (carrier == nullptr) {
        obj->state = ATTACK_STATE_FREE;
        return;
    }
    obj->x = carrier->x;
    obj->y = carrier->y;
    if (!carrier->airborne || carrier->heavyFall || (carrier->age == 0 && carrier->hitStop == 0) ||
        obj->age > 192)
        obj->state = ATTACK_STATE_FREE;
    obj->x += obj->vx;
    obj->y += obj->vy;
}

// Every enemy the flying carrier strikes is flung up and along with it; the
// carrier shares the struck enemy's hit-stop.
void LaunchHitboxHits(AttackObject* obj, EnemySlot* e) {
    if (!IsLaunchMove(obj)) {
        PlaySoundEffect(SE_HIT00, 1);
        return;
    }
    SpawnHitEffect(e, 0, 0);
    SpawnHitRing(e);
    EnemySlot* carrier = GetCarrier(obj);
    if (e->hitWindow == 0 && carrier != nullptr) {
        carrier->hitStop = e->hitStop;
        const int drift = GetRandomUpTo(20);
        e->vx = (float)(carrier->vx * 0.4 - 2 + 0.2 * drift);
        const int rise = GetRandomUpTo(20);
        e->vy = (float)(carrier->vy * 0.2 + 0.1 * rise - 12);
    }
    PlaySoundEffect(SE_HIT01, 1);
}

void LaunchDrawHitbox(AttackObject* obj) {
    if (!IsLaunchMove(obj)) return;
    SetDrawFilterMode(SAMPLING_BILINEAR);
    SetDrawTint(255, 64, 64);
    SetBlendMode(BLEND_MODE_ADD, 160);
    const double turn = (256 - (obj->age * 8) % 256) * kAngleStep;
    DrawSpriteRotatedCam((int)obj->x, (int)obj->y + GetScreenShakeOffset(), 0.65, turn,
                         &g_spriteSheets[kSheetSpinningRing][0], 1, 0, 1);
    SetDrawTint(255, 255, 255);
}
