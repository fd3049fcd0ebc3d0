#include "support/autopilot.h"

#include <algorithm>
#include <cmath>

#include "enemy/enemy.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "platform/platform_host.h"
#include "player/characters.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/ingame_menu.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

enum Key { K_LEFT, K_RIGHT, K_UP, K_DOWN, K_Z, K_X, K_C, K_A, K_S, K_F2, K_P };

const struct {
    int scanCode;
    const char* name;
} kKeys[] = {
    {SCANCODE_LEFT, "LEFT"}, {SCANCODE_RIGHT, "RIGHT"}, {SCANCODE_UP, "UP"}, {SCANCODE_DOWN, "DOWN"},
    {SCANCODE_Z, "Z"},       {SCANCODE_X, "X"},         {SCANCODE_C, "C"},   {SCANCODE_A, "A"},
    {SCANCODE_S, "S"},       {SCANCODE_F2, "F2"},       {SCANCODE_P, "P"},
};

int PlayFrameOfArea() {
    return g_modeFrame - g_bossIntroFrame;
}

bool Live(const EnemySlot& e) {
    return e.state != ENEMY_STATE_FREE && e.state != ENEMY_STATE_APPEAR && !e.hidden;
}

// The enemies whose shield takes a blow from the side they face.
bool Guards(const EnemySlot& e) {
    return e.type == ENEMY_TYPE_FAB || e.type == ENEMY_TYPE_FAC || e.type == ENEMY_TYPE_FAD ||
           e.type == ENEMY_TYPE_FAF;
}

// Whether a blow struck facing the enemy from where the character stands
// meets its shield (the shield goes by facings alone).
bool ShieldFaces(const EnemySlot& e, const PlayerState& p) {
    const int strikeFacing = e.x - p.x >= 0 ? 0 : 1;
    return Guards(e) && e.state < ENEMY_STATE_HURT && strikeFacing != e.facing;
}

bool Cornered(const EnemySlot& e);

// A caster's familiar cannot be worn down (its life is topped up while it
// flies): it goes with the caster.
bool Familiar(const EnemySlot& e) {
    return e.type == ENEMY_TYPE_KDE;
}

// The live enemy the player goes for: the nearest, heights counting double,
// a cornered guard only when no other is left, a familiar last.
const EnemySlot* Target(const PlayerState& p) {
    const EnemySlot* best = nullptr;
    float bestDistance = 0.0f;
    for (int i = 0; i < g_enemySlotCount && i < ENEMY_SLOT_COUNT; i++) {
        const EnemySlot& e = g_enemySlots[i];
        if (!Live(e)) continue;
        const float d = std::fabs(e.x - p.x) + 2 * std::fabs(e.y - p.y) + (Cornered(e) ? 4000.0f : 0.0f) +
                        (Familiar(e) ? 8000.0f : 0.0f);
        if (best == nullptr || d < bestDistance) {
            best = &e;
            bestDistance = d;
        }
    }
    return best;
}

bool IsFloor(int c, int r) {
    if (c < 0 || c >= MAP_COLUMNS || r < 0 || r >= MAP_ROWS) return false;
    return QueryTilesInBox(32 * c + 16, 32 * r + 16, 2, 2, 0, 1) != 0;
}

// For a target higher than a jump reaches: the x of the floor 40-130 px
// above the character's feet that lies best between it and the target.
bool FloorToClimb(const PlayerState& p, const EnemySlot& e, float* x) {
    const int feet = (int)p.y + 16;
    int bestScore = 1 << 30;
    for (int r = 1; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++) {
            if (!IsFloor(c, r) || IsFloor(c, r - 1)) continue;
            const int rise = feet - 32 * r;
            if (rise < 40 || rise > 130) continue;
            const int cx = 32 * c + 16;
            const int score = (int)(std::fabs(cx - p.x) + std::fabs(cx - e.x));
            if (score < bestScore) {
                bestScore = score;
                *x = (float)cx;
            }
        }
    return bestScore < (1 << 30);
}

// A bolt about to strike, or striking, close to the character's x.
const AttackObject* BoltNear(const PlayerState& p) {
    for (const AttackObject& o : g_attackObjects)
        if (o.state != 0 && o.owner == ATTACK_OWNER_ENEMY && o.ownerType == ENEMY_TYPE_KDG &&
            o.ownerAction == 7 && std::fabs(o.x - p.x) < 44.0f)
            return &o;
    return nullptr;
}

// A guard by a side of the screen cannot be reached from behind: the player
// waits off it until it comes out on its patrol. The flying caster is
// cornered only with its back to that side; it is not waited out but
// crowded, for it hops away when the character comes close in front.
bool Cornered(const EnemySlot& e) {
    if (!Guards(e) || e.state >= ENEMY_STATE_HURT) return false;
    if (e.type == ENEMY_TYPE_FAC) return (e.x < 56.0f && e.facing == 0) || (e.x > 744.0f && e.facing == 1);
    return e.x < 56.0f || e.x > 744.0f;
}

} // namespace

// ---------------------------------------------------------------- the switch

void TeamAssist::AfterFrame() {
    boss.AfterFrame();
    if (g_gameMode != GAME_MODE_GAME || g_modeFrame < 2) return;
    if (g_stage != lastStage_ || g_area != lastArea_) {
        lastStage_ = g_stage;
        lastArea_ = g_area;
        fieldHp_ = 0;
        progressFrame_ = PlayFrameOfArea();
    }
    for (PlayerState& p : g_players)
        if (p.hp > 0) p.hp = MAX_PLAYER_HP;
    if (cp != AUTOPILOT_CP_AS_PLAYED && !cpDone_ && g_stage == 5 && g_bossStage == 5 &&
        PlayFrameOfArea() >= 260) {
        // Before the stage-5 boss can fall: the CP decides what follows it.
        cpDone_ = true;
        const int32_t wanted =
            cp == AUTOPILOT_CP_BELOW_30000 ? std::min(g_cpTotal, 29000) : std::max(g_cpTotal, 31000);
        cpSteered = wanted - g_cpTotal;
        g_cpTotal = wanted;
    }
    if (g_bossStage != 0 || g_areaEndCounter > 0) return;
    // Ordinary enemies fall to the first blow that lands. A blow on a
    // familiar is no progress.
    int fieldHp = 0;
    for (int i = 0; i < g_enemySlotCount && i < ENEMY_SLOT_COUNT; i++) {
        EnemySlot& e = g_enemySlots[i];
        if (e.state == ENEMY_STATE_APPEAR && e.hp > 1) e.hp = 1;
        if (e.state != ENEMY_STATE_FREE && !Familiar(e)) fieldHp += e.hp + 1;
    }
    const int f = PlayFrameOfArea();
    if (fieldHp != fieldHp_) progressFrame_ = f;
    fieldHp_ = fieldHp;
    if (f < 262 || f - progressFrame_ < 600) return;
    // Nothing fell for ten seconds (a guard held, a floor no jump reaches, a
    // flyer too high, the character down in a gap below the floors): the
    // active character is set down beside the target, behind a guard, on
    // the other side at each try.
    PlayerState& p = g_players[g_activePlayer];
    const EnemySlot* e = Target(p);
    if (e == nullptr || (p.airborne && p.y < 560.0f)) return;
    if (Cornered(*e)) {
        progressFrame_ = f; // the player waits it out
        return;
    }
    float side = (float)warpSide_;
    if (Guards(*e)) side = e->facing == 0 ? -1.0f : 1.0f;
    warpSide_ = -warpSide_;
    p.x = std::clamp(e->x + 36.0f * side, 30.0f, 770.0f);
    p.y = e->y - 24.0f;
    p.vx = p.vy = 0.0f;
    p.facing = p.x < e->x ? 0 : 1;
    progressFrame_ = f;
    warps++;
}

// ---------------------------------------------------------------- the player

void Autopilot::Hold(int key, bool down) {
    if (down)
        held_ |= (uint16_t)(1u << key);
    else
        held_ &= (uint16_t) ~(1u << key);
}

void Autopilot::Tap(int key) {
    taps_ |= (uint16_t)(1u << key);
}

void Autopilot::Note() {
    if (g_gameMode != lastMode_) {
        modes.push_back({g_gameMode, PlatformFrameNumber()});
        lastMode_ = g_gameMode;
    }
    const int previousModeFrame = lastModeFrame_;
    lastModeFrame_ = g_modeFrame;
    if (!areas.empty() && areas.back().results && areas.back().scoreAfter == 0 &&
        (g_gameMode != GAME_MODE_GAME || g_modeFrame == 2))
        areas.back().scoreAfter = g_score; // paid with the advance
    if (g_gameMode != GAME_MODE_GAME) return;
    // The area is set up in mode frame 1, and the frame loop moves it on to
    // 2 (the stage card holds it at 3 and later).
    if (g_modeFrame == 2 && previousModeFrame != 2) {
        AreaSeen a;
        a.stage = g_stage;
        a.area = g_area;
        a.firstFrame = PlatformFrameNumber();
        a.playFrames = -1;
        areas.push_back(a);
    }
    if (areas.empty()) return;
    AreaSeen& a = areas.back();
    if (g_areaEndCounter > 0 && a.playFrames < 0) {
        a.playFrames = PlayFrameOfArea() - 261; // the mode frame has moved on
        a.clearTime = g_areaClearTime;
    }
    if (g_areaEndCounter >= 298 && !a.results) {
        a.results = true;
        a.scoreAtResults = g_score;
        a.cpAtEnd = g_cpTotal;
    }
    const bool bothOut = g_players[0].hp <= 0 && g_players[1].hp <= 0;
    if (bothOut && !bothOutBefore_) knockOuts++;
    bothOutBefore_ = bothOut;
}

void Autopilot::Select() {
    const int f = g_modeFrame;
    if (f < 160 || g_selectTimer != 0 || f % 8 != 0) return;
    switch (g_selectStep) {
    case SELECT_STEP_FIRST_CHARACTER: Tap(g_selectCursor == first ? K_Z : K_RIGHT); break;
    case SELECT_STEP_SECOND_CHARACTER: Tap(g_selectCursor == second ? K_Z : K_RIGHT); break;
    case SELECT_STEP_DIFFICULTY:
        if (g_selectCursor != difficulty)
            Tap(K_DOWN);
        else if (g_stage != startStage || g_area != startArea)
            Tap(K_RIGHT);
        else
            Tap(K_Z);
        break;
    default: break;
    }
}

void Autopilot::AfterFrame() {
    frames = PlatformFrameNumber();
    taps_ = 0;
    Note();
    switch (g_gameMode) {
    case GAME_MODE_LOGO:
        if (g_modeFrame == 30 && !logoDone_) {
            logoDone_ = true;
            Tap(K_Z);
        }
        break;
    case GAME_MODE_TITLE:
        held_ = 0;
        if (g_modeFrame == 40 && g_titleStartFade == 0 && g_titleCursor == 0 && !titleDone_) {
            titleDone_ = true;
            Tap(K_Z);
        }
        break;
    case GAME_MODE_SELECT: Select(); break;
    case GAME_MODE_GAME: Play(); break;
    case GAME_MODE_ENDING:
    case GAME_MODE_FINAL_ENDING:
        // Action A held runs the ending four times as fast.
        held_ = 0;
        Hold(K_Z, true);
        break;
    default: held_ = 0; break;
    }
    const uint16_t next = held_ | taps_;
    for (int k = 0; k < KEY_COUNT; k++)
        SetKeyDownForTest(kKeys[k].scanCode, (next >> k) & 1);
    // Frame n + 1 reads what was chosen at the end of frame n.
    const size_t index = (size_t)PlatformFrameNumber();
    if (keys_.size() < index + 1) keys_.resize(index + 1, 0);
    keys_[index] = next;
}

void Autopilot::Play() {
    if (g_inGameMenuOpen) {
        held_ = 0;
        // The continue question takes answers from its frame 32: yes.
        if (g_inGameMenuState == MENU_CONTINUE_YES && g_inGameMenuFrame == 32) {
            continuesTaken++;
            Tap(K_Z);
        }
        return;
    }
    if (g_modeFrame < 2) {
        held_ = 0;
        return;
    }
    const int f = PlayFrameOfArea();
    if (g_areaEndCounter > 0) {
        // Action A through the results.
        held_ = 0;
        Hold(K_Z, true);
        return;
    }
    if (f < 260) {
        held_ = 0;
        if (g_bossStage != 0 && holdF2InBossIntros) Hold(K_F2, true); // the intro runs fast-forward
        return;
    }
    Hold(K_F2, false);
    Fight(f);
}

// One frame of the player: keep out from under a bolt, tag a hurt character
// out, climb toward a target out of reach above or drop to one below, walk
// up to it and strike, jumping over a guard that faces the character.
void Autopilot::Fight(int f) {
    const PlayerState& p = g_players[g_activePlayer];
    const PlayerState& partner = g_players[g_partnerPlayer];
    Hold(K_DOWN, false);
    Hold(K_Z, false);
    const bool attack = fight && (fightAfterContinue || continuesTaken == 0);
    if (p.hp > 0 && p.hp < 150 && partner.hp > p.hp + 150 && g_stockGauge >= STOCK_UNIT &&
        p.state <= PLAYER_STATE_WALK && !p.airborne && f % 4 == 0) {
        tags++;
        Hold(K_LEFT, false);
        Hold(K_RIGHT, false);
        Tap(K_C);
        return;
    }
    auto walk = [this](float dx) {
        Hold(dx > 0 ? K_RIGHT : K_LEFT, true);
        Hold(dx > 0 ? K_LEFT : K_RIGHT, false);
    };
    auto stand = [this] {
        Hold(K_LEFT, false);
        Hold(K_RIGHT, false);
    };
    if (attack)
        if (const AttackObject* bolt = BoltNear(p)) {
            walk(p.x - bolt->x >= 0 ? 1.0f : -1.0f);
            Hold(K_X, false);
            return;
        }
    const EnemySlot* e = Target(p);
    if (e == nullptr) {
        stand();
        Hold(K_X, false);
        return;
    }
    const float dx = e->x - p.x, dy = e->y - p.y;
    if (!attack) {
        // Into the enemy's blows: stand against it.
        if (std::fabs(dx) > 24.0f)
            walk(dx);
        else
            stand();
        return;
    }
    // The caster's shield faces the character: no blow from this side.
    // Pinned with its back to a side of the screen it is crowded until it
    // hops away; else the character goes round to its back (it turns only
    // as it settles into a hover) and strikes from there.
    const bool shielded = e->type == ENEMY_TYPE_FAC && ShieldFaces(*e, p);
    if (shielded && !Cornered(*e)) {
        const float goal = e->x + (e->facing == 0 ? -48.0f : 48.0f);
        if (std::fabs(goal - p.x) > 12.0f)
            walk(goal - p.x);
        else
            stand();
        Hold(K_X, false);
        return;
    }
    if (Cornered(*e) && e->type != ENEMY_TYPE_FAC) {
        // Off it, facing it, until it comes out.
        const float goal = e->x + (e->x > 400.0f ? -140.0f : 140.0f);
        if (std::fabs(goal - p.x) > 16.0f)
            walk(goal - p.x);
        else if ((dx >= 0) != (p.facing == 0))
            walk(dx);
        else
            stand();
        Hold(K_X, false);
        return;
    }
    if (passDir_ != 0) {
        // Over a guarding enemy to strike its back: a held jump, walking on
        // until well past it.
        const int t = f - passStart_;
        walk((float)passDir_);
        Hold(K_X, t < 14 && (t > 0 || !p.airborne));
        if (t > 90 || (t > 14 && !p.airborne && (p.x - e->x) * (float)passDir_ > 24.0f)) passDir_ = 0;
        return;
    }
    if (dy < -120.0f && !p.airborne) {
        float floorX = 0.0f;
        if (FloorToClimb(p, *e, &floorX)) {
            if (std::fabs(floorX - p.x) > 8.0f) {
                walk(floorX - p.x);
                Hold(K_X, false);
            } else {
                stand();
                Hold(K_X, true); // up through the floor, falling back onto it
            }
            return;
        }
    }
    if (p.airborne && dy < -120.0f) return; // rising to a floor
    if (dy > 48.0f && std::fabs(dx) < 40.0f && !p.airborne && p.y < 440.0f && f % 20 == 0) {
        // Down through the floor; on a slope the character jumps off instead.
        if (!p.onSlope) Hold(K_DOWN, true);
        Tap(K_X);
        return;
    }
    const bool facing = (dx >= 0) == (p.facing == 0);
    if (std::fabs(dx) < 10.0f && std::fabs(dy) < 48.0f) {
        walk(-dx); // on top of it: step off to face it from a little way
        return;
    }
    if (std::fabs(dx) >= 32.0f || !facing)
        walk(dx);
    else
        stand();
    // Up to a higher floor: a held jump rises through platforms from below,
    // let go once above the enemy's feet.
    if (dy < -48.0f && std::fabs(dx) < 64.0f && !p.airborne && f % 20 == 0) Hold(K_X, true);
    if (p.airborne && p.y < e->y - 8.0f) Hold(K_X, false);
    if (!p.airborne && dy >= -48.0f) Hold(K_X, false);
    const bool inReach = std::fabs(dx) < 64.0f && std::fabs(dy) < 48.0f;
    if (inReach) lastInReach_ = f;
    if (!inReach) return;
    const bool guarded = Guards(*e) && e->state < ENEMY_STATE_HURT && e->facing != p.facing;
    const float behind = e->x + (dx >= 0 ? 56.0f : -56.0f);
    if (guarded && e->type != ENEMY_TYPE_FAC && e->state == ENEMY_STATE_ACTION && e->action == 1 &&
        !e->airborne && !p.airborne && behind > 56.0f && behind < 744.0f && p.state <= PLAYER_STATE_WALK) {
        passDir_ = dx >= 0 ? 1 : -1;
        passStart_ = f;
        walk(dx);
        Hold(K_X, true);
        return;
    }
    if (f % 6 == 0 && !shielded) Tap(K_Z);
}

void Autopilot::ScreenshotNow() {
    SetKeyDownForTest(SCANCODE_P, true);
    const size_t index = (size_t)PlatformFrameNumber() - 1;
    if (keys_.size() < index + 1) keys_.resize(index + 1, 0);
    keys_[index] |= (uint16_t)(1u << K_P);
}

std::string Autopilot::Script() const {
    struct Span {
        size_t first, last;
        int key;
    };
    std::vector<Span> spans;
    for (int k = 0; k < KEY_COUNT; k++) {
        size_t start = 0;
        bool down = false;
        for (size_t n = 1; n <= keys_.size(); n++) {
            const bool now = n < keys_.size() && ((keys_[n] >> k) & 1);
            if (now && !down) start = n + 1;
            if (!now && down) spans.push_back({start, n, k});
            down = now;
        }
    }
    std::stable_sort(spans.begin(), spans.end(),
                     [](const Span& a, const Span& b) { return a.first < b.first; });
    std::string out;
    for (const Span& s : spans) {
        out += std::to_string(s.first);
        if (s.last > s.first) out += "-" + std::to_string(s.last);
        out += ' ';
        out += kKeys[s.key].name;
        out += '\n';
    }
    return out;
}

void OfferStartPoint(RecordBlock* records, int first, int second, int difficulty, int stage, int area) {
    const int pair = GetPairIndex(first, second);
    for (int s = 1; s <= stage; s++)
        for (int a = 1; a <= 5; a++) {
            if (s == stage && a >= area) break;
            if (s == 6 && a < 5) continue;
            records->bestAreaScore[BestAreaIndex(pair, difficulty, s, a) - 6] = 500;
        }
}
