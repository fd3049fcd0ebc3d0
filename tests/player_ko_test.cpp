// Ko's moves: how each starts and plays, the chain's timing, command moves
// and charge, the beam, bomb, spin and special objects, their reactions on a
// hit and their drawing.
#include <cstring>
#include <vector>

#include "platform/platform_host.h"
#include "stage/items.h"
#include "support/move_world.h"

namespace {

// Fixture for Ko's moves: every test starts from a pair with Ko first and Ve second, and tests
// that loop over cases call SetUp again so each case gets a fresh world.
class KoMoves : public MoveWorld {
  protected:
    void SetUp() override { SetUpPair(CHARACTER_KO, CHARACTER_VE); }

    // Live objects of one action row.
    int CountObjects(int action) {
        // Counts the occupied slots of g_attackObjects owned by one action row. Callers pass raw
        // rows such as 7 for strike 1 (move 0 plus the first-move offset, as the strike case of
        // FramePick shows) and 8 for strike 2.
        int n = 0;
        for (const AttackObject& o : g_attackObjects)
            if (o.state != ATTACK_STATE_FREE && o.ownerAction == action) n++;
        return n;
    }
};

// Command inputs over four frames: a direction, a neutral frame so the next press counts as a
// separate tap, then forward, then forward with attack. Right is forward because Ko starts facing
// right (facing 0).
constexpr uint32_t DOWN_FORWARD[4] = {PAD_DOWN, 0, PAD_RIGHT, PAD_RIGHT | PAD_ATTACK};
constexpr uint32_t UP_FORWARD[4] = {PAD_UP, 0, PAD_RIGHT, PAD_RIGHT | PAD_ATTACK};
constexpr uint32_t DOWN_UP[4] = {PAD_DOWN, 0, PAD_UP, PAD_UP | PAD_ATTACK};

} // namespace

// Each case either presses pads or sends a request code, then checks the move that starts, that it
// runs to its end and shows every one of its frames. Only the rising spin opts out of the
// exact-length check.
TEST_F(KoMoves, EveryMoveStartsFromItsInputAndPlaysToItsEnd) {
    // Fields in order: name, airborne at the start, how the move starts, pad frames, request code,
    // expected move, and an optional exact-length flag. Some inputs land on a different move: an
    // air up-tap and the dash-attack request both start air strike 1.
    const MoveCase cases[] = {
        {"attack", false, START_BY_PAD, {PAD_ATTACK}, 0, KO_MOVE_STRIKE_1},
        {"quick tap sideways", false, START_BY_PAD, {PAD_RIGHT | PAD_ATTACK}, 0, KO_MOVE_BLOW_AWAY},
        {"quick tap up", false, START_BY_PAD, {PAD_UP | PAD_ATTACK}, 0, KO_MOVE_LAUNCHER},
        {"quick tap down", false, START_BY_PAD, {PAD_DOWN | PAD_ATTACK}, 0, KO_MOVE_SLAM},
        {"air attack", true, START_BY_PAD, {PAD_ATTACK}, 0, KO_MOVE_AIR_STRIKE_1},
        {"air quick tap up", true, START_BY_PAD, {PAD_UP | PAD_ATTACK}, 0, KO_MOVE_AIR_STRIKE_1},
        {"air quick tap sideways", true, START_BY_PAD, {PAD_LEFT | PAD_ATTACK}, 0, KO_MOVE_AIR_BLOW_AWAY},
        {"air quick tap down", true, START_BY_PAD, {PAD_DOWN | PAD_ATTACK}, 0, KO_MOVE_AIR_SLAM},
        {"down, forward",
         false,
         START_BY_PAD,
         {DOWN_FORWARD[0], 0, DOWN_FORWARD[2], DOWN_FORWARD[3]},
         0,
         KO_MOVE_BEAM},
        {"up, forward",
         false,
         START_BY_PAD,
         {UP_FORWARD[0], 0, UP_FORWARD[2], UP_FORWARD[3]},
         0,
         KO_MOVE_BOMB},
        {"down, up",
         false,
         START_BY_PAD,
         {DOWN_UP[0], 0, DOWN_UP[2], DOWN_UP[3]},
         0,
         KO_MOVE_RISING_SPIN,
         false},
        {"special", false, START_BY_PAD, {PAD_SPECIAL}, 0, KO_MOVE_SCREEN_SPECIAL},
        {"special in the air", true, START_BY_PAD, {PAD_SPECIAL}, 0, KO_MOVE_AIR_SCREEN_SPECIAL},
        {"team move", false, START_BY_REQUEST, {}, MOVE_REQUEST_TEAM_MOVE, KO_MOVE_TEAM},
        {"rescue", false, START_BY_REQUEST, {}, MOVE_REQUEST_RESCUE, KO_MOVE_RESCUE},
        {"dash attack", true, START_BY_REQUEST, {}, MOVE_REQUEST_DASH_ATTACK, KO_MOVE_AIR_STRIKE_1},
        {"strike 2", false, START_BY_REQUEST, {}, KO_MOVE_STRIKE_2, KO_MOVE_STRIKE_2},
        {"strike 3", false, START_BY_REQUEST, {}, KO_MOVE_STRIKE_3, KO_MOVE_STRIKE_3},
        {"air strike 2", true, START_BY_REQUEST, {}, KO_MOVE_AIR_STRIKE_2, KO_MOVE_AIR_STRIKE_2},
        {"air strike 3", true, START_BY_REQUEST, {}, KO_MOVE_AIR_STRIKE_3, KO_MOVE_AIR_STRIKE_3},
        {"move 10", true, START_BY_REQUEST, {}, 10, 10},
        {"falling slam", false, START_BY_REQUEST, {}, KO_MOVE_FALLING_SLAM, KO_MOVE_FALLING_SLAM},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the world before each case so that buffered moves, stock or objects from the
        // previous case cannot change the result.
        SetUp();
        MovePlay play = PlayCase(c);
        ASSERT_EQ(play.startedMove, c.expectedMove);
        EXPECT_TRUE(play.ended);
        // The action row of a move is the move number plus PLAYER_ACTION_FIRST_MOVE, and its
        // cellCount is the number of animation frames it has.
        const int cells = P(0).actions[c.expectedMove + PLAYER_ACTION_FIRST_MOVE].cellCount;
        // framesSeen is a bit mask of the frames shown, so all cells must appear: with 4 cells the
        // mask must be 1111 in binary, which is 15.
        EXPECT_EQ(play.framesSeen, (1u << cells) - 1);
        if (c.exactLength) {
            // The count of updates must equal the summed frame durations of the move plus one.
            EXPECT_EQ(play.updates, SumDurations(P(0), c.expectedMove) + 1);
        }
        EXPECT_EQ(play.badPick, "");
    }
}

// Strike 1 spawns its hitbox 4 frames after the press; a press during it is
// buffered from frame 1 and strike 2 starts at frame 3's cancel tick 2.
TEST_F(KoMoves, ChainTiming) {
    // Attack is pressed on frames 1 and 6 only. Each time is the first frame on which its event
    // was seen; 0 means it has not been seen yet.
    int spawn1 = 0, start2 = 0, spawn2 = 0;
    for (int frame = 1; frame <= 30; frame++) {
        Frame(frame == 1 || frame == 6 ? (uint32_t)PAD_ATTACK : 0u);
        if (spawn1 == 0 && CountObjects(7) > 0) spawn1 = frame;
        if (start2 == 0 && P(0).move == KO_MOVE_STRIKE_2) start2 = frame;
        if (spawn2 == 0 && CountObjects(8) > 0) spawn2 = frame;
    }
    // Both hitboxes appear four frames after their move starts: strike 1 starts on frame 1 and
    // strike 2 on frame 12.
    EXPECT_EQ(spawn1, 5);
    EXPECT_EQ(start2, 12);
    EXPECT_EQ(spawn2, 16);

    // A press before the buffer tick of frame 1 is lost.
    SetUp();
    Frame(PAD_ATTACK);
    Frame();
    Frame(PAD_ATTACK);
    EXPECT_EQ(P(0).hasBufferedMove, 0);
}

// The follow-up a press buffers, by current move, held direction, taps and stock.
TEST_F(KoMoves, FollowUpChoice) {
    // One row describes the move being played, the airborne flag, the held pad, the three most
    // recent taps (oldest first) and the stock. It then gives the expected follow-up, and the
    // stock and facing after the call.
    struct Case {
        const char* name;
        uint8_t move;
        bool airborne;
        uint32_t held;
        uint8_t older, prev, last;
        int stock;
        uint16_t expected;
        int stockAfter;
        uint8_t facingAfter;
    };
    // Moves are written as raw numbers: 0 to 3 are strike 1 to 3 and the blow-away, and 6 to 8 are
    // the air strikes. The costs follow from the stock columns: the beam takes 150 (250 to 100),
    // and the bomb and spin take 100 each. With 99 in stock the command fails, but Ko still turns
    // to face the tap and the chain goes on.
    const Case cases[] = {
        {"strike 1 chains", 0, false, 0, 0, 0, 0, 300, KO_MOVE_STRIKE_2, 300, 0},
        {"strike 2 plain", 1, false, 0, 0, 0, 0, 300, KO_MOVE_STRIKE_3, 300, 0},
        {"strike 2 up", 1, false, PAD_UP, 0, 0, 0, 300, KO_MOVE_LAUNCHER, 300, 0},
        {"strike 2 down", 1, false, PAD_DOWN, 0, 0, 0, 300, KO_MOVE_SLAM, 300, 0},
        {"strike 3 plain", 2, false, 0, 0, 0, 0, 300, KO_MOVE_BLOW_AWAY, 300, 0},
        {"strike 3 up before down", 2, false, PAD_UP | PAD_DOWN, 0, 0, 0, 300, KO_MOVE_LAUNCHER, 300, 0},
        {"air strike 1", 6, true, 0, 0, 0, 0, 300, KO_MOVE_AIR_STRIKE_2, 300, 0},
        {"air strike 2 down", 7, true, PAD_DOWN, 0, 0, 0, 300, KO_MOVE_AIR_SLAM, 300, 0},
        {"air strike 3", 8, true, 0, 0, 0, 0, 300, KO_MOVE_AIR_BLOW_AWAY, 300, 0},
        {"ground move in the air", 0, true, 0, 0, 0, 0, 300, INDEX_NONE, 300, 0},
        {"blow-away ends the chain", 3, false, 0, 0, 0, 0, 300, INDEX_NONE, 300, 0},
        {"down, left: beam", 0, false, 0, 0, TAP_DOWN, TAP_LEFT, 250, KO_MOVE_BEAM, 100, 1},
        {"down, left with down held: chain", 0, false, PAD_DOWN, 0, TAP_DOWN, TAP_LEFT, 250, KO_MOVE_STRIKE_2,
         250, 0},
        {"up, right: bomb", 1, false, 0, 0, TAP_UP, TAP_RIGHT, 100, KO_MOVE_BOMB, 0, 0},
        {"down, up: spin", 2, false, 0, 0, TAP_DOWN, TAP_UP, 100, KO_MOVE_RISING_SPIN, 0, 0},
        {"down, left, up: spin facing left", 6, true, 0, TAP_DOWN, TAP_LEFT, TAP_UP, 100, KO_MOVE_RISING_SPIN,
         0, 1},
        {"no stock: turned, chain goes on", 0, false, 0, 0, TAP_DOWN, TAP_LEFT, 99, KO_MOVE_STRIKE_2, 99, 1},
        {"not from a special", KO_MOVE_BOMB, false, 0, 0, TAP_DOWN, TAP_LEFT, 300, INDEX_NONE, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PlayerState& p = P(0);
        // The held pad is set before the call because held up or down changes the choice. Holding
        // down even blocks the beam command.
        SetPad(c.held);
        p.move = c.move;
        p.airborne = c.airborne;
        p.olderTap = c.older;
        p.prevTap = c.prev;
        p.lastTap = c.last;
        // A tap window of 6 marks the tap history as fresh whenever there is a last tap. With no
        // tap it stays 0.
        p.tapWindow = c.last != TAP_NONE ? 6 : 0;
        g_stockGauge = (uint16_t)c.stock;
        // KoFollowUp is called directly, outside the frame loop, so the only thing under test is
        // the choice and the side effects it has.
        EXPECT_EQ(KoFollowUp(&p), c.expected);
        EXPECT_EQ(g_stockGauge, c.stockAfter);
        EXPECT_EQ(p.facing, c.facingAfter);
        // When a command is paid for, the stock level after spending is also kept in
        // g_stockAtLastSpend, and the tap window and last tap are cleared.
        if (c.stockAfter != c.stock) {
            EXPECT_EQ(g_stockAtLastSpend, c.stockAfter);
            EXPECT_EQ(p.tapWindow, 0);
            EXPECT_EQ(p.lastTap, TAP_NONE);
        }
    }
}

// Scripted: the command entered during strike 1 is buffered and starts at
// the cancel tick, paid from the stock.
TEST_F(KoMoves, CommandFollowUpFromStock) {
    // The stock starts at 250, enough for the beam's cost of 150.
    g_stockGauge = 250;
    Frame(PAD_ATTACK);
    Frames(4);
    // Frames 6 to 9 enter down, neutral, right, then right with attack, all while strike 1 is
    // still playing.
    Frame(PAD_DOWN);
    Frame();
    Frame(PAD_RIGHT);
    Frame(PAD_RIGHT | PAD_ATTACK);
    // The beam is buffered on the frame the command completes, and its cost has already been
    // taken: 250 − 150 = 100, before the move starts.
    EXPECT_EQ(P(0).hasBufferedMove, 1);
    EXPECT_EQ(P(0).bufferedMove, KO_MOVE_BEAM);
    EXPECT_EQ(g_stockGauge, 100);
    Frames(4);
    EXPECT_EQ(P(0).move, KO_MOVE_BEAM);
}

// Holding attack stops the blow-away's frame 0 until the charge reaches 20;
// its hitbox is charged and its hit raises the shake to 27.
TEST_F(KoMoves, ChargedBlowAway) {
    // The pad is cleared before the move starts so that no input left over from SetUp counts as
    // holding attack.
    SetPad(0);
    StartPlayerMove(&P(0), KO_MOVE_BLOW_AWAY);
    int frame0Frames = 0;
    // Counts the updates that end with Ko still on frame 0 while attack is held. The loop stops
    // once the blow-away hitbox (row 10) exists, or after 60 updates.
    for (int i = 0; i < 60 && CountObjects(10) == 0; i++) {
        Frame(PAD_ATTACK);
        if (P(0).frame == 0) frame0Frames++;
    }
    ASSERT_EQ(CountObjects(10), 1);
    EXPECT_EQ(frame0Frames, 8 + 19);
    AttackObject& obj = g_attackObjects[0];
    // The object is the only one alive, so it sits in the first slot.
    EXPECT_EQ(obj.charged, 21); // and one more at the end of frame 1
    EnemySlot& e = g_enemySlots[0];
    // The enemy is put 10 px ahead of the hitbox, at the same height, before the hit is applied by
    // hand.
    e.x = obj.x + 10;
    e.y = obj.y;
    g_shakeTimer = 0;
    KoHitboxHits(&obj, &e);
    EXPECT_EQ(g_shakeTimer, 27);
    // The same hit with no charge leaves the shake at 0, so the 27 comes only from the charge.
    obj.charged = 0;
    g_shakeTimer = 0;
    KoHitboxHits(&obj, &e);
    EXPECT_EQ(g_shakeTimer, 0);
}

// The beam's pieces come one per tick of frame 6 up to tick 16, each with
// its tick, and each lives until it is 16 frames old.
TEST_F(KoMoves, BeamPieces) {
    SetPad(0);
    StartPlayerMove(&P(0), KO_MOVE_BEAM);
    // Pieces are counted on their first update (age 1). param0 carries the tick that spawned the
    // piece and must rise strictly from one piece to the next.
    int pieces = 0, lastTick = -1;
    for (int i = 0; i < 80; i++) {
        Frame();
        for (const AttackObject& o : g_attackObjects)
            if (o.state != ATTACK_STATE_FREE && o.ownerAction == 19 && o.age == 1) {
                pieces++;
                EXPECT_GT(o.param0, lastTick);
                lastTick = o.param0;
                // param1 of each piece stays between its lower bound and 3.
                EXPECT_LE(o.param1, 3);
            }
    }
    EXPECT_EQ(pieces, 16); // the behaviour first sees tick 1 of a new frame
    EXPECT_EQ(lastTick, 16);
    EXPECT_EQ(CountObjects(19), 0);

    // Spawns one piece by hand at the beam's frame 6, so its whole life can be counted alone. All
    // pieces from the run above are already gone.
    P(0).action = 19;
    P(0).frame = 6;
    SpawnPlayerHitbox(&P(0), 0);
    int life = 0;
    // Counts UpdateAttackObjects calls until the slot is freed, capped at 40.
    while (g_attackObjects[0].state != ATTACK_STATE_FREE && life < 40) {
        UpdateAttackObjects();
        life++;
    }
    EXPECT_EQ(life, 18); // moved at ages 0-16, ended at 17
}

// The bomb flies harmless, explodes where it lands and hurts for 24 frames;
// thrown over no floor it ends once it has fallen out of the arena.
TEST_F(KoMoves, BombFliesExplodesAndEnds) {
    // Runs once with the arena floor and once with the floor row cleared to code 0, so that the
    // bomb has nothing to land on.
    for (bool floor : {true, false}) {
        SCOPED_TRACE(floor ? "over the floor" : "over nothing");
        SetUp();
        if (!floor) SetFloor(13, 0, 24, 0);
        P(0).action = 20;
        P(0).frame = 6;
        SetPad(0);
        SpawnPlayerHitbox(&P(0), 0);
        AttackObject& obj = g_attackObjects[0];
        // While it flies the bomb is SPENT, which is the harmless state. It is set to break guard
        // and is thrown upward, since its vy is negative.
        ASSERT_EQ(obj.state, ATTACK_STATE_SPENT);
        EXPECT_EQ(obj.flagA, 1);
        EXPECT_EQ(obj.breaksGuard, 1);
        EXPECT_LT(obj.vy, 0.0f);
        int flight = 0;
        // Steps the bomb until it leaves the SPENT state; 400 updates is the limit for a bomb that
        // never lands.
        while (obj.state == ATTACK_STATE_SPENT && flight < 400) {
            UpdateAttackObjects();
            flight++;
        }
        ASSERT_LT(flight, 400);
        // With no floor the slot is freed only after the bomb has fallen below y 640.
        if (!floor) {
            EXPECT_EQ(obj.state, ATTACK_STATE_FREE);
            EXPECT_GT(obj.y, 640.0f);
            continue;
        }
        // Landing turns the bomb ACTIVE (the explosion), sets flagB and starts a 16-frame shake.
        // It then stays ACTIVE for exactly 24 updates.
        EXPECT_EQ(obj.state, ATTACK_STATE_ACTIVE);
        EXPECT_EQ(obj.flagB, 1);
        EXPECT_EQ(g_shakeTimer, 16);
        int hurting = 0;
        while (obj.state == ATTACK_STATE_ACTIVE && hurting < 100) {
            hurting++;
            UpdateAttackObjects();
        }
        EXPECT_EQ(hurting, 24);
    }
}

// The flying bomb falls by 0.8 a frame, added in double and kept as float
// (-1.89 + 0.8 rounds differently when added in float).
TEST_F(KoMoves, BombGravityIsAddedInDouble) {
    // The floor is removed so that the single step below cannot land the bomb and change its speed
    // in another way.
    SetFloor(13, 0, 24, 0);
    P(0).action = 20;
    P(0).frame = 6;
    SetPad(0);
    SpawnPlayerHitbox(&P(0), 0);
    AttackObject& obj = g_attackObjects[0];
    ASSERT_EQ(obj.state, ATTACK_STATE_SPENT);
    // The position and speed are set by hand so the one step of gravity can be checked exactly.
    obj.y = 100;
    obj.vy = -1.89f;
    KoMoveHitbox(&obj);
    // The float speed is widened to double, 0.8 is added as a double, and the sum is narrowed back
    // to float. The next line shows that a float-only sum gives a different float.
    EXPECT_EQ(obj.vy, (float)(-1.89f + 0.8));
    EXPECT_NE(obj.vy, -1.89f + 0.8f);
}

// Attack held at tick 23 of the spin's rise turns it into the falling slam;
// released, the spin ends when Ko lands.
TEST_F(KoMoves, RisingSpinTurnsIntoFallingSlam) {
    // In the held case attack is held on every frame, so it is held at tick 23 of the rise. In the
    // released case it is never held.
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "released");
        SetUp();
        SetPad(0);
        StartPlayerMove(&P(0), KO_MOVE_RISING_SPIN);
        int spinObjects = 0;
        bool slam = false;
        // The loop ends at the falling slam, on a return to standing, or after 200 frames.
        for (int i = 0; i < 200 && !slam; i++) {
            Frame(held ? (uint32_t)PAD_ATTACK : 0u);
            if (P(0).move == KO_MOVE_FALLING_SLAM) slam = true;
            for (const AttackObject& o : g_attackObjects)
                if (o.state != ATTACK_STATE_FREE && o.ownerAction == 21 && o.age == 1) spinObjects++;
            if (P(0).state == PLAYER_STATE_STAND) break;
        }
        // Spin objects of row 21 are counted on their first update. Both cases see all nine before
        // the rise ends.
        EXPECT_EQ(spinObjects, 9); // even ticks 2-18 of the rise
        EXPECT_EQ(slam, held);
        if (!held) {
            EXPECT_EQ(P(0).airborne, 0);
            continue;
        }
        // PlayToEnd plays the falling slam through to its end. All ten of its frames must show,
        // which is the mask (1 << 10) − 1 = 1023.
        MovePlay play = PlayToEnd(400);
        EXPECT_TRUE(play.ended);
        EXPECT_EQ(play.framesSeen, (1u << 10) - 1);
        EXPECT_EQ(play.badPick, "");
    }
}

// The screen special sends a beam piece on every third tick from frame 6,
// aimed up and forward (down and forward in the air), the last one at 160.
TEST_F(KoMoves, ScreenSpecialPieces) {
    // angle is a byte in which 256 steps make a full turn, as the ring particles spaced 32 apart
    // in HitReactions also show.
    struct Case {
        const char* name;
        bool inAir;
        uint8_t facing;
        uint8_t angle;
    };
    // The left-facing angles mirror the right ones: 128 − 32 = 96, and 128 − 224 = −96, which is
    // 160 mod 256.
    const Case cases[] = {
        {"ground, right", false, 0, 32},
        {"ground, left", false, 1, 96},
        {"air, right", true, 0, 224},
        {"air, left", true, 1, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.inAir) PutInAir(P(0));
        P(0).facing = c.facing;
        SetPad(0);
        // The move is started through the screen-special request. The action row it ends up on is
        // read back afterwards, so the same loop serves both the ground and the air version.
        StartPlayerMove(&P(0), MOVE_REQUEST_SCREEN_SPECIAL);
        const int action = P(0).action;
        int pieces = 0, last = -1, firstFrame = -1;
        // The loop runs while Ko is in one of the attack states (ATTACK through AIR_ATTACK), up to
        // 400 frames.
        for (int i = 0; i < 400 && P(0).state >= PLAYER_STATE_ATTACK && P(0).state <= PLAYER_STATE_AIR_ATTACK;
             i++) {
            Frame();
            for (const AttackObject& o : g_attackObjects)
                if (o.state != ATTACK_STATE_FREE && o.ownerAction == action && o.age == 1) {
                    // The first piece must come from Ko's frame 6, have round 1, break guard and
                    // trigger a 6-frame flash.
                    if (pieces == 0) {
                        firstFrame = o.ownerFrame;
                        EXPECT_EQ(o.angle, c.angle);
                        EXPECT_EQ(o.round, 1);
                        EXPECT_EQ(o.breaksGuard, 1);
                        EXPECT_EQ(g_flashLength, 6);
                    }
                    pieces++;
                    last = o.param0;
                }
        }
        EXPECT_EQ(firstFrame, 6);
        // 57 pieces in all, the last one spawned at tick 160.
        EXPECT_EQ(pieces, 3 + 54);
        EXPECT_EQ(last, 160);
    }
}

// Reactions on a hit that the move itself adds to the common hit code.
TEST_F(KoMoves, HitReactions) {
    // All hit tests use enemy slot 3. Its slot index must match, since resetEnemy rebuilds it from
    // scratch.
    EnemySlot& e = g_enemySlots[3];
    // Clears every attack object, then builds slot 0 as an active Ko object of the given move.
    // param0 is the piece's tick, so 16 is the beam's last piece and 160 the special's last.
    auto makeObject = [&](int move, int param0) -> AttackObject& {
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        AttackObject& o = g_attackObjects[0];
        o.state = ATTACK_STATE_ACTIVE;
        o.ownerAction = (uint8_t)(move + PLAYER_ACTION_FIRST_MOVE);
        o.ownerType = CHARACTER_KO;
        o.ownerIndex = 0;
        o.param0 = (int16_t)param0;
        return o;
    };
    // A hurt enemy at (300, 400), to the right of Ko. A hit window of −1 marks the enemy as
    // armoured.
    auto resetEnemy = [&](int16_t hitWindow) {
        e = EnemySlot{};
        e.type = 1;
        e.x = 300;
        e.y = 400;
        e.slotIndex = 3;
        e.hitWindow = hitWindow;
        e.state = ENEMY_STATE_HURT;
    };

    // The beam: ordinary pieces cancel Ko's hit-stop; the last one stuns and
    // knocks back, away from Ko.
    resetEnemy(0);
    // Ko is given 12 frames of hit-stop so that the plain piece can be seen clearing it.
    P(0).hitStop = 12;
    KoHitboxHits(&makeObject(KO_MOVE_BEAM, 5), &e);
    EXPECT_EQ(P(0).hitStop, 0);
    EXPECT_EQ(e.hitStop, 0);
    // Tick 16 is the beam's last piece. It gives both sides 18 frames of hit-stop and pushes the
    // enemy right at 5, away from Ko, and counts a chain feat.
    KoHitboxHits(&makeObject(KO_MOVE_BEAM, 16), &e);
    EXPECT_EQ(P(0).hitStop, 18);
    EXPECT_EQ(e.hitStop, 18);
    EXPECT_EQ(e.vx, 5.0f);
    EXPECT_EQ(g_chainFeats[0][0], 1);
    // The armoured enemy takes the same stun but gets no push (vx stays 0).
    resetEnemy(-1); // armoured: no knock-back
    KoHitboxHits(&makeObject(KO_MOVE_BEAM, 16), &e);
    EXPECT_EQ(e.vx, 0.0f);

    // The bomb: sign, speed and rise are drawn in that order, then the eight
    // items, then the hit spark's direction and the ring's particles and centre.
    resetEnemy(0);
    // The effects are cleared so that the bomb's spark lands in slot 0, its ring particles in 1 to
    // 8 and the ring centre in 9.
    std::memset(g_effects, 0, sizeof g_effects);
    // The test makes the draws itself with seed 77 in the order the hit will make them, then
    // reseeds and lets the hit draw the same values.
    SeedRandom(77);
    const int negative = GetRandomUpTo(1);
    const int speed = GetRandomUpTo(64);
    const int rise = GetRandomUpTo(32);
    // Each item draws its direction, then its speed.
    int itemDirections[8];
    // Each item draws its direction as 48 plus up to 32, then a speed that the test does not
    // check.
    for (int& d : itemDirections) {
        d = 48 + GetRandomUpTo(32);
        GetRandomUpTo(48);
    }
    const int spark = GetRandomUpTo(255);
    int ring[9];
    for (int k = 0; k < 9; k++)
        ring[k] = GetRandomUpTo(k < 8 ? 24 : 255);
    // One more draw taken after all the others. The hit must leave the generator at exactly this
    // point, so it makes no extra draws and skips none.
    const int after = GetRandomUpTo(1000);
    for (Item& item : g_items)
        item = Item{};
    SeedRandom(77);
    KoHitboxHits(&makeObject(KO_MOVE_BOMB, 0), &e);
    // The knock-back is 0.01 × speed with the drawn sign, and the rise is 11 plus 0.02 × rise,
    // both worked in double and narrowed to float. For example, speed 40 gives vx ±0.4, and rise
    // 10 gives vy −11.2.
    EXPECT_EQ(e.vx, (float)((negative ? -0.01 : 0.01) * speed));
    EXPECT_EQ(e.vy, (float)(-11 - 0.02 * rise));
    for (int k = 0; k < 8; k++) {
        EXPECT_EQ(g_items[k].active, 1);
        EXPECT_EQ(g_items[k].direction, itemDirections[k]);
    }
    // Exactly eight items are spawned: the ninth slot stays inactive.
    EXPECT_EQ(g_items[8].active, 0);
    EXPECT_EQ(g_effects[0].kind, EFFECT_HIT);
    EXPECT_EQ(g_effects[0].direction, spark);
    // The ring particles start at 32 × k, eight of them 32 apart around the full 256, each offset
    // by its own draw of up to 24.
    for (int k = 0; k < 8; k++) {
        EXPECT_EQ(g_effects[1 + k].kind, EFFECT_RING_PARTICLE);
        EXPECT_EQ(g_effects[1 + k].direction, 32 * k + ring[k]);
    }
    EXPECT_EQ(g_effects[9].kind, EFFECT_RING_CENTRE);
    EXPECT_EQ(g_effects[9].direction, ring[8]);
    EXPECT_EQ(GetRandomUpTo(1000), after);

    // The special's last piece throws the enemy down: up and away on the
    // ground, slammed down from the air.
    for (int move : {KO_MOVE_SCREEN_SPECIAL, KO_MOVE_AIR_SCREEN_SPECIAL}) {
        resetEnemy(0);
        // Because the enemy is on Ko's other side, "away" here means a negative vx in both cases.
        e.x = 50; // behind Ko
        KoHitboxHits(&makeObject(move, 160), &e);
        EXPECT_EQ(e.state, ENEMY_STATE_DOWN);
        EXPECT_EQ(e.airborne, 1);
        EXPECT_EQ(e.hitStop, 36);
        EXPECT_EQ(P(0).hitStop, 24);
        // The ground version blows the enemy away upward (vy −10, vx −12). The air version slams
        // it down (vy +12, vx −10). Both knock it down into the air with 36 frames of stun against
        // Ko's 24.
        EXPECT_EQ(e.knockback, move == KO_MOVE_SCREEN_SPECIAL ? KNOCKBACK_BLOW_AWAY : KNOCKBACK_SLAM);
        EXPECT_EQ(e.vy, move == KO_MOVE_SCREEN_SPECIAL ? -10.0f : 12.0f);
        EXPECT_EQ(e.vx, move == KO_MOVE_SCREEN_SPECIAL ? -12.0f : -10.0f);
    }

    // The first hit of a command move earns CP once, never from type 17.
    struct CpCase {
        int move;
        uint8_t type;
        int cpRise;
    };
    // Only the command moves earn CP here (the beam and the rising spin), and none of them earns
    // it from an enemy of type 17.
    const CpCase cpCases[] = {{KO_MOVE_BEAM, 1, 1},
                              {KO_MOVE_RISING_SPIN, 1, 1},
                              {KO_MOVE_BEAM, 17, 0},
                              {KO_MOVE_STRIKE_1, 1, 0},
                              {KO_MOVE_FALLING_SLAM, 1, 0}};
    for (const CpCase& c : cpCases) {
        resetEnemy(0);
        e.type = c.type;
        // moveFlag and the CP base are cleared for each case. Each object then hits twice, and the
        // expected rise of at most 1 shows that the second hit earns nothing.
        P(0).moveFlag = 0;
        g_cpBase = 0;
        KoHitboxHits(&makeObject(c.move, 0), &e);
        KoHitboxHits(&makeObject(c.move, 0), &e);
        EXPECT_EQ(g_cpBase, c.cpRise) << c.move << " " << (int)c.type;
    }
}

// What each object draws, through the draw log.
TEST_F(KoMoves, HitboxesDraw) {
    // Each case builds a lone object of the given move, state, age and tick (param0). It also sets
    // Ko's stateTick, then lists the draw calls it expects by name, in order.
    struct Case {
        const char* name;
        int move;
        uint8_t state;
        int age, param0, ownerTick;
        std::vector<const char*> ops;
    };
    // The beam piece with tick 5 draws two extra images. The flying bomb draws three images and
    // the exploded one draws none. A special beam draws two images at age 4 and one at age 20, and
    // nothing once Ko's tick is past 174. A strike draws nothing.
    const Case cases[] = {
        {"beam piece", KO_MOVE_BEAM, ATTACK_STATE_ACTIVE, 3, 2, 0, {"DrawImageStretchedF"}},
        {"marked beam piece",
         KO_MOVE_BEAM,
         ATTACK_STATE_ACTIVE,
         3,
         5,
         0,
         {"DrawImageStretchedF", "DrawImageStretchedF", "DrawImageRotatedF"}},
        {"flying bomb",
         KO_MOVE_BOMB,
         ATTACK_STATE_SPENT,
         2,
         0,
         0,
         {"DrawImageRotatedF", "DrawImageRotatedF", "DrawImageRotatedF"}},
        {"exploded bomb", KO_MOVE_BOMB, ATTACK_STATE_ACTIVE, 2, 0, 0, {}},
        {"young special beam",
         KO_MOVE_SCREEN_SPECIAL,
         ATTACK_STATE_ACTIVE,
         4,
         1,
         100,
         {"DrawImageRotatedF", "DrawImageRotatedF"}},
        {"old special beam",
         KO_MOVE_AIR_SCREEN_SPECIAL,
         ATTACK_STATE_ACTIVE,
         20,
         1,
         100,
         {"DrawImageRotatedF"}},
        {"special beam after its tick 174", KO_MOVE_SCREEN_SPECIAL, ATTACK_STATE_ACTIVE, 20, 1, 175, {}},
        {"strike", KO_MOVE_STRIKE_1, ATTACK_STATE_ACTIVE, 1, 0, 0, {}},
    };
    // Draw logging is on only for this test and is switched off at the end.
    EnableDrawLog(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttackObject o{};
        o.state = c.state;
        o.ownerAction = (uint8_t)(c.move + PLAYER_ACTION_FIRST_MOVE);
        o.ownerType = CHARACTER_KO;
        o.age = c.age;
        o.param0 = (int16_t)c.param0;
        o.width = 60;
        o.x = 300;
        o.y = 300;
        // The special beams read Ko's state tick: tick 175 already hides them.
        P(0).stateTick = c.ownerTick;
        ClearDrawLog();
        DrawPlayerHitbox(&o);
        const auto& log = GetDrawLog();
        ASSERT_EQ(log.size(), c.ops.size());
        for (size_t i = 0; i < log.size(); i++) {
            EXPECT_EQ(log[i].op, c.ops[i]);
            // The bomb is drawn with nearest sampling and everything else with bilinear.
            EXPECT_EQ(log[i].sampling, c.move == KO_MOVE_BOMB ? SAMPLING_NEAREST : SAMPLING_BILINEAR);
        }
        if (c.move == KO_MOVE_BOMB && !log.empty()) {
            // Two afterimages in blue, fading, then the bomb itself plain.
            EXPECT_EQ(log[0].tintB, 255);
            EXPECT_EQ(log[0].tintR, 0);
            EXPECT_EQ(log[0].blendParam, 128);
            EXPECT_EQ(log[1].blendParam, 112);
            EXPECT_EQ(log[2].tintR, 255);
            EXPECT_EQ(log[2].blendMode, BLEND_MODE_NONE);
        }
        if (c.move == KO_MOVE_BEAM) {
            EXPECT_EQ(log[0].blendMode, BLEND_MODE_ADD);
            // The beam's additive strength pulses with its age. For age 3: 3 / 2 = 1, 1 % 2 = 1,
            // 96 + 48 = 144, and 144 × 13 / 16 = 117.
            EXPECT_EQ(log[0].blendParam, ((3 / 2) % 2 * 96 + 48) * 13 / 16);
        }
    }
    EnableDrawLog(false);
}

TEST_F(KoMoves, FramePick) {
    // Sets up a player state and checks the frame and action row that PickPlayerFrame chooses. The
    // action column is the row expected after the pick, and is also the starting row outside the
    // attack states.
    struct Case {
        const char* name;
        uint8_t state, move, frame;
        int tick;
        bool airborne;
        float vy;
        uint8_t action, picked;
    };
    // The pick may move an attack onto another row. The spin's wind-up and its fall, and the
    // slam's fall, all come out on row 2 (the air row), while the spin's rise stays on its own
    // row, 21.
    const Case cases[] = {
        {"stand", PLAYER_STATE_STAND, 0, 0, 37, false, 0, 0, 0},
        {"stand wraps", PLAYER_STATE_STAND, 0, 0, 35, false, 0, 0, 5},
        {"walk", PLAYER_STATE_WALK, 0, 0, 9, false, 0, 1, 2},
        {"air rising", PLAYER_STATE_AIR, 0, 0, 3, true, -2, 2, 1},
        {"air falling", PLAYER_STATE_AIR, 0, 0, 3, true, 4, 2, 2},
        {"dash start", PLAYER_STATE_DASH, 0, 0, 4, false, 0, 3, 0},
        {"dash odd", PLAYER_STATE_DASH, 0, 0, 7, false, 0, 3, 2},
        {"hurt", PLAYER_STATE_HURT, 0, 0, 40, false, 0, 5, 3},
        {"down in the air", PLAYER_STATE_DOWN, 0, 0, 11, true, 0, 6, 0},
        {"down in the air later", PLAYER_STATE_DOWN, 0, 0, 30, true, 0, 6, 3},
        {"down on the ground", PLAYER_STATE_DOWN, 0, 0, 507, false, 0, 6, 5},
        {"down on the ground early", PLAYER_STATE_DOWN, 0, 0, 100, false, 0, 6, 4},
        {"spin wind-up", PLAYER_STATE_ATTACK, KO_MOVE_RISING_SPIN, 1, 0, false, 0, 2, 0},
        {"spin rise", PLAYER_STATE_ATTACK, KO_MOVE_RISING_SPIN, 3, 7, true, 0, 21, 3},
        {"spin fall", PLAYER_STATE_ATTACK, KO_MOVE_RISING_SPIN, 3, 31, true, 0, 2, 2},
        {"slam fall", PLAYER_STATE_AIR_ATTACK, KO_MOVE_FALLING_SLAM, 9, 23, true, 0, 2, 1},
        {"special loop", PLAYER_STATE_ATTACK, KO_MOVE_SCREEN_SPECIAL, 9, 10, false, 0, 25, 9},
        {"strike", PLAYER_STATE_ATTACK, KO_MOVE_STRIKE_1, 2, 1, false, 0, 7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerState& p = P(0);
        p.state = c.state;
        p.move = c.move;
        // In the attack states the starting row is the move's own row, computed from the move,
        // rather than the action column.
        p.action = c.state <= PLAYER_STATE_AIR_ATTACK && c.state >= PLAYER_STATE_ATTACK
                       ? (uint8_t)(c.move + PLAYER_ACTION_FIRST_MOVE)
                       : c.action;
        p.frame = c.frame;
        p.stateTick = c.tick;
        p.airborne = c.airborne;
        p.vy = c.vy;
        // No jump is pending in any of the cases.
        p.preJumpTimer = 0;
        PickPlayerFrame(&p);
        EXPECT_EQ(p.frame, c.picked);
        // The picked frame must also be the one recorded as drawn.
        EXPECT_EQ(p.drawnFrame, c.picked);
        EXPECT_EQ(p.action, c.action);
    }
}
