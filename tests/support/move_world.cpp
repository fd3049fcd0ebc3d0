/*
 * Plays character moves to their end in the test arena and records what happened. PlayCase fills
 * the gauges, may lift the character into the air, and starts the move from pad frames or through
 * StartPlayerMove. Once an attack state is reached, PlayToEnd steps frames until that state ends.
 * It collects which animation frames ran, how many unfrozen updates passed, and the first frame
 * pick outside the character's sheet.
 */
#include "support/move_world.h"

#include <cstdio>
#include <cstring>
#include <utility>

void MoveWorld::PutInAir(PlayerState& p) {
    SetFloor(13, 0, 24, 0);
    p.y = 100.0f;
    p.vy = 0.0f;
    p.airborne = 1;
    p.state = PLAYER_STATE_AIR;
    p.action = PLAYER_ACTION_AIR;
    p.preJumpTimer = 0;
}

MovePlay MoveWorld::PlayCase(const MoveCase& c, int limit) {
    g_specialGauge = 3000;
    g_stockGauge = 300;
    PlayerState& p = Active();
    if (c.inAir) PutInAir(p);
    if (c.how == START_BY_PAD) {
        for (uint32_t bits : c.script) {
            // A zero entry stops the script only after an attack state has begun; before that it
            // is played as an empty pad frame.
            if (bits == 0 && (p.state == PLAYER_STATE_ATTACK || p.state == PLAYER_STATE_AIR_ATTACK)) break;
            Frame(bits);
        }
    } else {
        SetPad(0);
        // The rescue is asked for the partner's record; its swap makes that
        // record the active one again.
        if (c.request == MOVE_REQUEST_RESCUE) std::swap(g_activePlayer, g_partnerPlayer);
        StartPlayerMove(&p, c.request);
    }
    MovePlay play;
    // A case that never reaches an attack state returns the default play, with startedMove -1.
    if (p.state != PLAYER_STATE_ATTACK && p.state != PLAYER_STATE_AIR_ATTACK) return play;
    const int started = p.move;
    play = PlayToEnd(limit);
    play.startedMove = started;
    return play;
}

MovePlay MoveWorld::PlayToEnd(int limit) {
    MovePlay play;
    PlayerState& p = Active();
    static PlayerState s_drawn;
    for (int i = 0; i < limit; i++) {
        if (p.state != PLAYER_STATE_ATTACK && p.state != PLAYER_STATE_AIR_ATTACK) {
            play.ended = true;
            break;
        }
        // Frame numbers are folded into 32 bits, so frame 33 sets bit 1.
        play.framesSeen |= 1u << (p.frame & 31);
        // The renderer's view of the frame: the pick must name a cell of the
        // sheet it draws from.
        std::memcpy(&s_drawn, &p, sizeof p);
        PickPlayerFrame(&s_drawn);
        if (play.badPick.empty() &&
            (s_drawn.action >= 32 || s_drawn.frame >= s_drawn.actions[s_drawn.action].cellCount)) {
            char text[96];
            std::snprintf(text, sizeof text, "move %d frame %d picks action %d frame %d", p.move, p.frame,
                          s_drawn.action, s_drawn.frame);
            play.badPick = text;
        } else if (play.badPick.empty() && checkLoadedCells &&
                   (p.index >= 2 || g_playerSheets[p.index][s_drawn.action][s_drawn.frame].handle <= 0)) {
            char text[96];
            std::snprintf(text, sizeof text, "move %d frame %d: no cell %d of sheet %d", p.move, p.frame,
                          s_drawn.frame, s_drawn.action);
            play.badPick = text;
        }
        // Read before the frame: a frame that starts a freeze still counts as an update, and the
        // frame that ends one does not.
        const bool frozen = g_freezeTimer > 0;
        Frame();
        if (!frozen) play.updates++;
    }
    return play;
}

int MoveWorld::SumDurations(const PlayerState& p, int move) {
    const int action = move + PLAYER_ACTION_FIRST_MOVE;
    int sum = 0;
    for (int f = 0; f < p.actions[action].cellCount; f++)
        sum += p.frames[action][f].duration;
    return sum;
}
