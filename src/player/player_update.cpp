// The once-per-frame update of one player record, the pair's timers, and the
// swap of the character under control with the partner.
#include <cstring>

#include "player/characters.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "stage/specials.h"
#include "stage/effects.h"
#include "stage/camera.h"
#include "stage/ingame_menu.h"
#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/shell.h"

// Counts down by one on each frame of the character under control while it is above zero.
int32_t g_tagFlashTimer;
// When nonzero, the next update of the character under control starts its tag-in dash and clears
// this request.
uint8_t g_tagInDashRequest;
int32_t g_dropThroughRequest;
// Stays within 0..24: it rises while the character under control is above y 96 and falls while it
// is below y 128, and holds between them so it does not flicker near one edge.
uint32_t g_hudSlide;
uint8_t g_enemyFlightPrediction;

// The mask keeps the index at 0 or 1, so only the first two records are ever returned, although
// g_players holds three.
PlayerState* GetActivePlayer() {
    return &g_players[g_activePlayer & 1];
}
PlayerState* GetPartnerPlayer() {
    return &g_players[g_partnerPlayer & 1];
}
bool IsActivePlayer(const PlayerState* p) {
    return p->index == g_activePlayer;
}

// Rounds the gauge down to whole units and then takes one unit off. For example, with a unit of
// 100, a gauge of 250 becomes 200 and then 100.
void SpendStock() {
    g_stockGauge = (uint16_t)((g_stockGauge / STOCK_UNIT) * STOCK_UNIT - STOCK_UNIT);
    g_stockAtLastSpend = g_stockGauge;
}

// Clears the headers of all three records, but only records 0 and 1 get a start position, full HP
// and the stand state. A negative first balance entry starts the area with record 1 under control.
void ResetPlayersForArea() {
    for (int i = 0; i < 3; i++) {
        uint8_t character = g_players[i].character;
        // The character byte lies in the header and would be zeroed, so it is saved first and
        // written back.
        ClearPlayerHeader(&g_players[i]);
        g_players[i].character = character;
        g_players[i].index = (uint8_t)i;
    }
    g_players[0].x = 128.0f;
    g_players[0].y = 400.0f;
    g_players[1].x = 80.0f;
    g_players[1].y = 400.0f;
    for (int i = 0; i < 2; i++) {
        g_players[i].hp = MAX_PLAYER_HP;
        g_players[i].shownHp = MAX_PLAYER_HP;
        g_players[i].state = PLAYER_STATE_STAND;
    }
    if (g_teamBalance[0] < 0) {
        g_activePlayer = 1;
        g_partnerPlayer = 0;
    } else {
        g_activePlayer = 0;
        g_partnerPlayer = 1;
    }
}

// Besides swapping the pair, this starts a 60-frame tag cooldown and a 16-frame freeze, and zeroes
// slot 1 of every hold counter. The pause counter is zeroed only when asked.
void SwapActivePlayer(bool alsoClearPause) {
    int32_t oldActive = g_activePlayer;
    g_activePlayer = g_partnerPlayer;
    g_partnerPlayer = oldActive;
    SpawnPlayerPopup(GetActivePlayer(), POPUP_TAG_IN);
    SpawnPlayerPopup(GetPartnerPlayer(), POPUP_TAG_OUT);
    g_tagCooldown = 60;
    g_freezeTimer = 16;
    g_holdRight[1] = 0;
    g_holdLeft[1] = 0;
    g_holdUp[1] = 0;
    g_holdDown[1] = 0;
    g_holdAttack[1] = 0;
    g_holdJump[1] = 0;
    g_holdTag[1] = 0;
    g_holdSpecial[1] = 0;
    if (alsoClearPause) g_holdPause[1] = 0;
}

// Entry 7 is dropped. The loop runs from the back so each entry is copied before it is
// overwritten, and positions are truncated to whole pixels.
static void ShiftPlayerTrails(PlayerState* p) {
    for (int k = 7; k >= 1; k--) {
        p->xHistory[k] = p->xHistory[k - 1];
        p->yHistory[k] = p->yHistory[k - 1];
        p->actionHistory[k] = p->actionHistory[k - 1];
        p->frameHistory[k] = p->frameHistory[k - 1];
    }
    p->xHistory[0] = (int16_t)p->x;
    p->yHistory[0] = (int16_t)p->y;
    p->actionHistory[0] = p->action;
    p->frameHistory[0] = p->drawnFrame;
}

static void RunStateHandler(PlayerState* p) {
    // Stand and walk fall through to air, and attack falls through to air attack, so each pair
    // shares the handler and clearing that follow.
    switch (p->state) {
    case PLAYER_STATE_STAND:
    case PLAYER_STATE_WALK:
        p->holdingEnemy = 0;
        p->airDashUsed = 0;
        p->dashKind = DASH_KIND_NONE;
        [[fallthrough]];
    case PLAYER_STATE_AIR:
        p->holdingEnemy = 0;
        p->attackConnected = 0;
        UpdatePlayerGround(p);
        break;
    case PLAYER_STATE_ATTACK:
        if (!p->airborne) p->airDashUsed = 0;
        p->dashKind = DASH_KIND_NONE;
        [[fallthrough]];
    case PLAYER_STATE_AIR_ATTACK:
        // The frame pick of the renderer may have swapped the row for drawing.
        p->action = (uint8_t)(p->move + PLAYER_ACTION_FIRST_MOVE);
        UpdatePlayerAttack(p);
        break;
    case PLAYER_STATE_RUN:
    case PLAYER_STATE_DASH:
    case PLAYER_STATE_HURT:
    case PLAYER_STATE_DOWN:
    case PLAYER_STATE_KO:
        p->preJumpTimer = 0;
        p->holdingEnemy = 0;
        p->attackConnected = 0;
        p->airDashUsed = 0;
        // Run and dash both reach the dash handler, and KO uses the down action row.
        if (p->state == PLAYER_STATE_HURT) {
            p->action = PLAYER_ACTION_HURT;
            UpdatePlayerHurt(p);
        } else if (p->state == PLAYER_STATE_DOWN) {
            p->action = PLAYER_ACTION_DOWN;
            UpdatePlayerDown(p);
        } else if (p->state == PLAYER_STATE_KO) {
            p->action = PLAYER_ACTION_DOWN;
            UpdatePlayerKo(p);
        } else {
            p->action = PLAYER_ACTION_DASH;
            UpdatePlayerDash(p);
        }
        break;
    default: // PLAYER_STATE_7 and anything a script leaves behind: physics only
        break;
    }
}

// Timers of the pair that run on the frames of the character under control.
static void UpdateActiveTimers(PlayerState* p) {
    if (g_tagFlashTimer > 0) g_tagFlashTimer--;
    if (g_chainTimer != 0) g_chainTimer--;
    if (g_chainEndTimer != 0) g_chainEndTimer--;
    if (g_tagCooldown != 0) g_tagCooldown--;

    PlayerState* partner = GetPartnerPlayer();
    bool playing = g_areaEndCounter == 0 && g_inputLock == 0;
    // On frame 59 of every 60, while play runs and the partner is alive, both balance entries move
    // one step toward the record under control: +1 for record 0 and -1 for record 1, clamped to
    // ±256.
    if (g_modeFrame % 60 == 59 && playing && partner->hp > 0) {
        int step = g_activePlayer == 0 ? 1 : -1;
        for (int i = 0; i < 2; i++) {
            int v = g_teamBalance[i] + step;
            if (v > 256) v = 256;
            if (v < -256) v = -256;
            g_teamBalance[i] = (int16_t)v;
        }
    }
    if (playing) {
        g_framesSinceTag++;
        // After 960 frames of play the partner gets a penalty popup, the timeout award is given,
        // and the count starts again.
        if (g_framesSinceTag > 960) {
            AwardCp(CP_AWARD_TAG_TIMEOUT, 0);
            SpawnPlayerPopup(partner, POPUP_PENALTY);
            g_framesSinceTag = 0;
        }
    }
    // This runs after the decrement above, so while the partner attacks or is in the hurt state or
    // later, the cooldown never stays at zero.
    if (g_tagCooldown == 0 &&
        (partner->state == PLAYER_STATE_ATTACK || partner->state == PLAYER_STATE_AIR_ATTACK ||
         partner->state >= PLAYER_STATE_HURT))
        g_tagCooldown = 1;
    if (g_tagInDashRequest) {
        StartTagInDash(p);
        g_tagInDashRequest = 0;
    }
    if (p->y < 96.0f) {
        if (g_hudSlide < 24) g_hudSlide++;
    } else if (p->y > 128.0f) {
        if (g_hudSlide > 0) g_hudSlide--;
    }
}

static void RegeneratePartner(PlayerState* p) {
    // A partner in the KO state or later does not regenerate, and neither does any partner while
    // the area ends or input is locked.
    if (p->state >= PLAYER_STATE_KO || g_areaEndCounter != 0 || g_inputLock != 0) return;
    if (g_partnerMode == PARTNER_MODE_STAY) {
        // Staying partners gain 1 HP every 8 frames; others gain 1 HP every 32 frames.
        if (g_modeFrame % 8 == 1) p->hp++;
    } else if (g_modeFrame % 32 == 1) {
        p->hp++;
    }
    if (p->hp > MAX_PLAYER_HP) p->hp = MAX_PLAYER_HP;
}

static void ApplyPoison(PlayerState* p) {
    if (p->poisonTimer == 0) return;
    p->poisonTimer--;
    // On every 8th frame an effect appears at a random spot in a 32-pixel box above and left of
    // the player.
    if (g_modeFrame % 8 == 0) {
        int r3 = GetRandomUpTo(255);
        int r2 = GetRandomUpTo(32);
        int r1 = GetRandomUpTo(32);
        SpawnEffect(p->x - 16 + r1, p->y - 32 + r2, 130, 40, r3, 0);
        if (p->hp > 1) p->hp--;
    }
    // The poison never takes the last point.
    if (g_difficulty >= DIFFICULTY_VERY_HARD && g_modeFrame % 4 == 0 && p->hp > 1) p->hp--;
}

void UpdatePlayer(PlayerState* p) {
    // The AI runs first so that the partner's commands are in place before taps are read.
    if (p->index == g_partnerPlayer) UpdatePartnerAi(p);
    // The previous value is updated right after this check, so only the first update to see the
    // gauge cross a thousand shows the popup, for example when it goes from 1999 to 2000.
    if (g_specialGauge / 1000 > g_prevSpecialGauge / 1000) {
        SpawnPlayerPopup(p, POPUP_SPECIAL_LEVEL);
        SpawnPlayerFlashEffect(p, 2);
    }
    ShiftPlayerTrails(p);
    g_prevSpecialGauge = g_specialGauge;

    ReadCommandTaps(p);
    RunStateHandler(p);

    ApplyPlayerGravity(p);
    if (p->hitStop != 0) p->hitStop--;
    // The stun gauge drains only while the player is outside the hurt state and the states after
    // it.
    if (p->state < PLAYER_STATE_HURT && p->stunGauge > 0) p->stunGauge--;

    CollidePlayerWithMap(p);
    if (p->invulnerableTimer > 0) p->invulnerableTimer--;
    if (p->damageTrailTimer > 0) p->damageTrailTimer--;

    // Read again: the handler may have swapped the pair.
    if (p->index == g_activePlayer)
        UpdateActiveTimers(p);
    else
        RegeneratePartner(p);

    // A DU character adds one point to the shared gauge every 6th frame of play, capped at the
    // maximum.
    if (p->character == CHARACTER_DU && g_modeFrame % 6 == 0 && g_areaEndCounter == 0 && g_inputLock == 0) {
        g_specialGauge++;
        if (g_specialGauge > SPECIAL_GAUGE_MAX) g_specialGauge = SPECIAL_GAUGE_MAX;
    }
    ApplyPoison(p);
    if (g_hiScore < g_score) g_hiScore = g_score;
}
