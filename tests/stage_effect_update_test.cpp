// The effect update: the order of a record's update, the freeze, the
// behaviours that end a pass, links checked before use, the emitters that
// fire through the boss's slot, the currents and the final fight's event.
#include <cstring>
#include <vector>

#include "stage/effect_hooks.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "support/effect_world.h"
#include "support/stage_fixture.h"

namespace {

class EffectUpdate : public EffectWorld {
  protected:
    // The calls of one kind the hook saw.
    std::vector<Call> CallsOf(int call) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.call == call) out.push_back(c);
        return out;
    }
};

std::vector<unsigned char> Bytes(const void* p, size_t n) {
    return std::vector<unsigned char>((const unsigned char*)p, (const unsigned char*)p + n);
}

// A 44.1 kHz stereo 16-bit WAV of silence.
std::vector<uint8_t> SilentWav(int frames) {
    std::vector<uint8_t> w(44 + (size_t)frames * 4, 0);
    const uint32_t dataBytes = (uint32_t)frames * 4, riff = 36 + dataBytes, fmtSize = 16, rate = 44100,
                   byteRate = 44100 * 4;
    const uint16_t tag = 1, channels = 2, align = 4, bits = 16;
    std::memcpy(&w[0], "RIFF", 4);
    std::memcpy(&w[4], &riff, 4);
    std::memcpy(&w[8], "WAVEfmt ", 8);
    std::memcpy(&w[16], &fmtSize, 4);
    std::memcpy(&w[20], &tag, 2);
    std::memcpy(&w[22], &channels, 2);
    std::memcpy(&w[24], &rate, 4);
    std::memcpy(&w[28], &byteRate, 4);
    std::memcpy(&w[32], &align, 2);
    std::memcpy(&w[34], &bits, 2);
    std::memcpy(&w[36], "data", 4);
    std::memcpy(&w[40], &dataBytes, 4);
    return w;
}

} // namespace

// Trail first (from the position at the start of the frame), then the
// behaviour, then life and the move with the velocity just set.
TEST_F(EffectUpdate, RecordUpdateOrder) {
    Effect& e = Place(5, EFFECT_RING_PARTICLE, 16, 10.7f, 20.2f);
    e.vx = 3;
    e.vy = -2;
    e.direction = 40;
    e.xHistory[0] = 1;
    e.directionHistory[0] = 9;
    UpdateEffects();
    EXPECT_EQ(e.xHistory[1], 1);
    EXPECT_EQ(e.directionHistory[1], 9);
    EXPECT_EQ(e.xHistory[0], 10);
    EXPECT_EQ(e.yHistory[0], 20);
    EXPECT_EQ(e.directionHistory[0], 40);
    EXPECT_EQ(e.vx, (float)(3 * 0.98));
    EXPECT_EQ(e.x, 10.7f + (float)(3 * 0.98));
    EXPECT_EQ(e.life, 15);
}

// While frozen only the special's start burst changes, trail included; the
// background pool stands.
TEST_F(EffectUpdate, FreezeRunsOnlyTheSpecialStart) {
    Effect& spark = Place(0, EFFECT_RING_PARTICLE, 10, 50, 60);
    spark.vx = 2;
    Effect& start = Place(1, EFFECT_SPECIAL_START, 20, 70, 80);
    start.direction = 10;
    start.param = 4;
    Effect& band = PlaceBackground(0, BACKGROUND_EFFECT_STAGE1_BAND, 99, 5, 5);
    band.vx = 1;
    g_freezeTimer = 3;
    g_modeFrame = 1;
    const auto sparkBefore = Bytes(&spark, sizeof spark), bandBefore = Bytes(&band, sizeof band);
    UpdateEffects();
    EXPECT_EQ(Bytes(&spark, sizeof spark), sparkBefore);
    EXPECT_EQ(Bytes(&band, sizeof band), bandBefore);
    EXPECT_EQ(start.life, 19);
    EXPECT_EQ(start.xHistory[0], 70);
    EXPECT_EQ(start.directionHistory[0], 10);
    EXPECT_EQ(start.direction, (10 + 248 + 2) & 255);
}

// A rising pop-up slows by 0.93 a frame and stops once slower than 0.5; the
// open-window sign is cut to 8 frames once its enemy is hittable or hurt.
TEST_F(EffectUpdate, PopupsSlowAndSignsEnd) {
    PlayerState& p = g_players[0];
    SpawnPlayerPopup(&p, 5);
    const Effect& e = g_effects[0];
    float vy = -9;
    int frames = 0;
    while (vy != 0 && frames < 100) {
        UpdateEffects();
        vy = (float)(vy * 0.93);
        if (vy > -0.5) vy = 0;
        EXPECT_EQ(e.vy, vy);
        frames++;
    }
    EXPECT_EQ(frames, 40);

    struct Case {
        const char* name;
        int16_t hitWindow;
        uint8_t state;
        int life;
    };
    const Case cases[] = {
        {"closed", 0, ENEMY_STATE_IDLE, 127},  {"hittable", 2, ENEMY_STATE_IDLE, 7},
        {"armoured", -1, ENEMY_STATE_IDLE, 7}, {"hurt", 0, ENEMY_STATE_HURT, 7},
        {"down", 0, ENEMY_STATE_DOWN, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(g_effects, 0, sizeof g_effects);
        EnemySlot& enemy = g_enemySlots[4];
        enemy.slotIndex = 4;
        enemy.hitWindow = c.hitWindow;
        enemy.state = c.state;
        SpawnEnemyPopup(&enemy, 12);
        UpdateEffects();
        EXPECT_EQ(g_effects[0].life, c.life);
    }
}

// Kinds 111 and 121 free themselves once the boss is hurt, and nothing after
// them is updated that frame, in either pool.
TEST_F(EffectUpdate, TurretsEndTheWholeUpdate) {
    for (int kind : {EFFECT_RV2_TURRET, EFFECT_LST_TURRET}) {
        SCOPED_TRACE(kind);
        std::memset(g_effects, 0, sizeof g_effects);
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
        Place(0, EFFECT_RING_PARTICLE, 10).vx = 1;
        Place(1, kind, 40);
        Place(2, EFFECT_RING_PARTICLE, 10).vx = 1;
        PlaceBackground(0, BACKGROUND_EFFECT_STAGE1_BAND, 99).vx = 1;
        g_enemySlots[0].state = ENEMY_STATE_HURT;
        g_modeFrame = 1;
        UpdateEffects();
        EXPECT_EQ(g_effects[0].life, 9);
        EXPECT_EQ(g_effects[1].active, 0);
        EXPECT_EQ(g_effects[2].life, 10);
        EXPECT_EQ(g_effects[2].x, 100.0f);
        EXPECT_EQ(g_backgroundEffects[0].life, 99);
        EXPECT_TRUE(calls.empty());
    }
}

// The background pass ends at the first mote on even mode frames, and at
// the records that free themselves with their boss or intro.
TEST_F(EffectUpdate, BackgroundPassEnds) {
    PlaceBackground(0, BACKGROUND_EFFECT_STAGE1_BAND, 99);
    Effect& mote = PlaceBackground(1, BACKGROUND_EFFECT_STAGE1_MOTE, 100);
    mote.speed = 2;
    mote.direction = 60;
    PlaceBackground(2, BACKGROUND_EFFECT_STAGE1_BAND, 99);
    g_modeFrame = 2;
    UpdateEffects();
    EXPECT_EQ(g_backgroundEffects[0].life, 98);
    EXPECT_EQ(g_backgroundEffects[1].life, 100);
    EXPECT_EQ(g_backgroundEffects[2].life, 99);
    g_modeFrame = 3;
    UpdateEffects();
    EXPECT_EQ(g_backgroundEffects[0].life, 97);
    EXPECT_EQ(g_backgroundEffects[1].life, 99);
    EXPECT_EQ(g_backgroundEffects[2].life, 98);

    struct Case {
        int kind;
        uint8_t bossState;
        int introFrame;
        bool ends;
    };
    const Case cases[] = {
        {BACKGROUND_EFFECT_RV3_BATTERY, ENEMY_STATE_HURT, 0, true},
        {BACKGROUND_EFFECT_RV3_MARK, ENEMY_STATE_DOWN, 0, true},
        {BACKGROUND_EFFECT_WHEEL, ENEMY_STATE_HURT, 0, true},
        {BACKGROUND_EFFECT_FIELD, ENEMY_STATE_HURT, 0, true},
        {BACKGROUND_EFFECT_FIELD, ENEMY_STATE_ACTION, 0, false},
        {BACKGROUND_EFFECT_STAGE4_BOSS_LAYER, 0, 820, true},
        {BACKGROUND_EFFECT_STAGE4_BOSS_LAYER, 0, 819, false},
        {BACKGROUND_EFFECT_INTRO_LAYER, 0, 1200, true},
        {BACKGROUND_EFFECT_INTRO_LAYER, 0, 1199, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at intro frame " << c.introFrame);
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
        g_enemySlots[0].state = c.bossState;
        g_bossIntroFrame = c.introFrame;
        PlaceBackground(0, c.kind, 2000);
        PlaceBackground(1, BACKGROUND_EFFECT_STAGE1_BAND, 99);
        UpdateEffects();
        EXPECT_EQ(g_backgroundEffects[0].active, c.ends ? 0 : 1);
        EXPECT_EQ(g_backgroundEffects[1].life, c.ends ? 99 : 98);
    }
}

// The emitters fire through slot 0: the shot code sees the slot moved to the
// emitter (the battery leaves it where the boss is) and set up for the shot,
// and the slot is byte for byte as it was afterwards.
TEST_F(EffectUpdate, EmittersBorrowTheBossSlot) {
    struct Case {
        const char* name;
        int kind, life, difficulty;
        int direction, variant, variant2;
        bool background;
        int image, angle, work0, work1;
        std::vector<int> params;
    };
    const Case cases[] = {
        {"111 in its window", EFFECT_RV2_TURRET, 60, 0, 10, 0, 0, false, 10, 14, 0, 88, {3}},
        {"111 off its period", EFFECT_RV2_TURRET, 61, 0, 10, 0, 0, false, 0, 0, 0, 0, {}},
        {"111 before its window", EFFECT_RV2_TURRET, 64, 0, 10, 0, 0, false, 0, 0, 0, 0, {}},
        {"121", EFFECT_LST_TURRET, 63, 1, 200, 0, 5, false, 13, 200, 5, 88, {103}},
        {"121 after its window", EFFECT_LST_TURRET, 12, 1, 200, 0, 5, false, 0, 0, 0, 0, {}},
        {"125", EFFECT_LST_SPINNER, 120, 2, 0, 0, 128, false, 16, 128, 77, 88, {124}},
        {"125 before its window", EFFECT_LST_SPINNER, 150, 2, 0, 0, 128, false, 0, 0, 0, 0, {}},
        {"517 volley",
         BACKGROUND_EFFECT_RV3_BATTERY,
         697,
         3,
         0,
         1,
         0,
         true,
         7,
         33,
         1,
         0,
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"517 between volleys", BACKGROUND_EFFECT_RV3_BATTERY, 698, 3, 0, 1, 0, true, 0, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(g_effects, 0, sizeof g_effects);
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
        calls.clear();
        EnemySlot& boss = g_enemySlots[0];
        boss = EnemySlot{};
        boss.x = 111;
        boss.y = 222;
        boss.angle = 33;
        boss.state = ENEMY_STATE_IDLE;
        boss.image = 4;
        boss.frame = 5;
        boss.age = 66;
        boss.work0 = 77;
        boss.work1 = 88;
        boss.hp = 500;
        boss.xHistory[3] = 9;
        g_difficulty = (uint8_t)c.difficulty;
        g_modeFrame = 1;
        Effect& e =
            c.background ? PlaceBackground(3, c.kind, c.life, 400, 300) : Place(3, c.kind, c.life, 400, 300);
        e.direction = (uint16_t)c.direction;
        e.variant = (uint16_t)c.variant;
        e.variant2 = (uint16_t)c.variant2;
        const auto before = Bytes(&boss, sizeof boss);
        UpdateEffects();
        EXPECT_EQ(Bytes(&boss, sizeof boss), before);
        const std::vector<Call> shots = CallsOf(EFFECT_CALL_ENEMY_SHOT);
        ASSERT_EQ(shots.size(), c.params.size());
        for (size_t i = 0; i < shots.size(); i++) {
            const EnemySlot& s = shots[i].slot;
            EXPECT_EQ(shots[i].value, c.params[i]);
            // The battery's darts leave from the boss itself; the others
            // fire from where they stand.
            const bool atBoss = c.kind == BACKGROUND_EFFECT_RV3_BATTERY;
            EXPECT_EQ(s.x, atBoss ? 111.0f : 400.0f);
            EXPECT_EQ(s.y, atBoss ? 222.0f : 300.0f);
            EXPECT_EQ(s.angle, c.angle);
            EXPECT_EQ(s.state, ENEMY_STATE_ACTION);
            EXPECT_EQ(s.image, c.image);
            EXPECT_EQ(s.frame, 0);
            EXPECT_EQ(s.age, 0);
            EXPECT_EQ(s.work0, c.work0);
            EXPECT_EQ(s.work1, c.work1);
            EXPECT_EQ(s.hp, 500);
        }
    }
}

// The battery: volleys every period from life 719, the volley size and the
// early stop by difficulty; its target is the active character at 720.
TEST_F(EffectUpdate, BatteryVolleysByDifficulty) {
    struct Case {
        int difficulty, shots, volley, frames;
    };
    const Case cases[] = {
        {0, 92, 4, 417}, {1, 168, 4, 517}, {2, 312, 6, 617}, {3, 616, 8, 717}, {4, 704, 8, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
        calls.clear();
        g_difficulty = (uint8_t)c.difficulty;
        g_activePlayer = 1;
        g_enemySlots[0].work0 = 3; // variant2 = work0 mod 2
        SpawnBackgroundEffect(17, 0, 0);
        ASSERT_EQ(g_backgroundEffects[0].life, 800);
        int frames = 0;
        while (g_backgroundEffects[0].active && frames < 1000) {
            g_modeFrame = frames + 1;
            UpdateEffects();
            frames++;
        }
        EXPECT_EQ(frames, c.frames);
        const std::vector<Call> shots = CallsOf(EFFECT_CALL_ENEMY_SHOT);
        ASSERT_EQ((int)shots.size(), c.shots);
        EXPECT_EQ(shots[0].slot.work0, 1);
        EXPECT_EQ(shots[0].slot.work1, 1);
        EXPECT_EQ(shots[c.volley - 1].value, c.volley - 1);
        EXPECT_EQ(shots[c.volley].value, 0);
    }
}

// The final fight's event: the music fades over 240 frames (silent at once
// for volume 1), and 300 frames in the music is swapped and the closing
// phase starts.
TEST_F(EffectUpdate, StageSixEventFadesAndSwapsTheMusic) {
    struct Case {
        int setting, volume;
    };
    for (const Case& c : {Case{20, 127}, Case{10, 31}, Case{1, 0}}) {
        SCOPED_TRACE(c.setting);
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
        calls.clear();
        g_bgmVolume = c.setting;
        PlaceBackground(0, BACKGROUND_EFFECT_STAGE6_EVENT, 9880, 400, 284);
        UpdateEffects();
        const std::vector<Call> set = CallsOf(EFFECT_CALL_MUSIC_VOLUME);
        ASSERT_EQ(set.size(), 1u);
        EXPECT_EQ(set[0].value, c.volume);
    }

    for (bool loads : {false, true}) {
        SCOPED_TRACE(loads ? "music loads" : "music missing");
        ScratchGameFolder folder;
        if (loads) {
            folder.Write("Resource\\BGM\\06_3.bgm", SilentWav(100));
            folder.Write("Resource\\BGM\\06_3b.bgm", SilentWav(100));
        }
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
        calls.clear();
        g_bgmVolume = 10;
        g_bgmHandle = -1;
        SpawnBackgroundEffect(24, 0, 0);
        const Effect& e = g_backgroundEffects[0];
        for (int frame = 1; frame <= 300; frame++)
            UpdateEffects();
        EXPECT_TRUE(CallsOf(EFFECT_CALL_BOSS_PHASE).empty());
        EXPECT_EQ(CallsOf(EFFECT_CALL_MUSIC_VOLUME).back().value, 0); // silent from 9760
        EXPECT_NE(e.y, 284.0f);
        calls.clear();
        UpdateEffects(); // life 9700
        const std::vector<Call> phase = CallsOf(EFFECT_CALL_BOSS_PHASE);
        ASSERT_EQ(phase.size(), 1u);
        EXPECT_EQ(phase[0].value, 5);
        EXPECT_EQ(g_enemySlots[0].work0, 1);
        EXPECT_EQ(e.y, 284.0f);
        EXPECT_EQ(g_bgmHandle != -1, loads);
        const std::vector<Call> set = CallsOf(EFFECT_CALL_MUSIC_VOLUME);
        if (loads) {
            ASSERT_EQ(set.size(), 1u);
            EXPECT_EQ(set[0].value, VolumeLevel(10));
        } else {
            EXPECT_TRUE(set.empty()); // a failed load is neither played nor set
        }
        ReleaseSound(g_bgmHandle, 0);
    }
}

// Kind 104 glides toward the point (variant2, direction) with the direction
// read as a coordinate, then back to the boss, and goes when the boss's
// work0 is no longer 1.
TEST_F(EffectUpdate, BeaconGlidesToItsPoint) {
    EnemySlot& boss = g_enemySlots[0];
    boss.work0 = 1;
    boss.work1 = INDEX_NONE;
    boss.x = 700;
    boss.y = 100;
    Effect& e = Place(2, EFFECT_RV1_ANCHOR, 480, 100, 100);
    e.variant2 = 300;
    e.direction = 480;
    UpdateEffects();
    UpdateEffects(); // lives 480 and 479 only mark the boss
    EXPECT_EQ(boss.work1, 2);
    EXPECT_EQ(e.x, 100.0f);
    UpdateEffects();
    EXPECT_EQ(e.vy, (480 - 100.0f) / 18);
    while (e.life > 81)
        UpdateEffects();
    // The glide stops once both steps are under 0.2, 3.6 px short at most.
    EXPECT_NEAR(e.x, 300.0f, 3.6f);
    EXPECT_NEAR(e.y, 480.0f, 3.6f);
    while (e.life > 2)
        UpdateEffects();
    // 1/24 of the way a frame for 79 frames leaves under 4% of it.
    EXPECT_NEAR(e.x, 700.0f, 16.0f);
    EXPECT_NEAR(e.y, 100.0f, 16.0f);
    boss.work0 = 0;
    UpdateEffects();
    EXPECT_EQ(e.active, 0);
}

// Links to slots, records and objects outside their tables free the record
// (kind 118 without its burst); kinds 52 and 83 count such a player as not
// attacking.
TEST_F(EffectUpdate, LinksAreCheckedBeforeUse) {
    struct Case {
        int kind, link;
    };
    const Case cases[] = {
        {EFFECT_DU_LOCK, 32},          {EFFECT_TRAIL_RIBBON, 512}, {EFFECT_VE_CURTAIN, 512},
        {EFFECT_RV1_SHOT_GLOW, 60000}, {EFFECT_LST_BIND, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::memset(g_effects, 0, sizeof g_effects);
        Place(7, c.kind, 100).variant2 = (uint16_t)c.link;
        EXPECT_EQ(CountDraws([] { UpdateEffects(); }), 0);
        EXPECT_EQ(g_effects[7].active, 0);
        EXPECT_EQ(CountActive(EFFECT_LST_PARTICLE), 0);
    }

    struct OwnerCase {
        const char* name;
        int kind, life;
        float y;
        int link;
        bool attacking;
        int after; // 0: freed
    };
    const OwnerCase owners[] = {
        {"52, no such player, young", EFFECT_DU_PILLAR, 120, 7.0f, 0, false, 0},
        {"52, no such player", EFFECT_DU_PILLAR, 90, -3.0f, 0, false, 7},
        {"52, owner attacking", EFFECT_DU_PILLAR, 90, 0.5f, 0, true, 89},
        {"83, no such player", EFFECT_DU_SPECIAL, 100, 0, 9, false, 11},
        {"83, owner in move 20", EFFECT_DU_SPECIAL, 100, 0, 1, true, 99},
    };
    for (const OwnerCase& c : owners) {
        SCOPED_TRACE(c.name);
        std::memset(g_effects, 0, sizeof g_effects);
        for (PlayerState* p : {&g_players[0], &g_players[1]}) {
            p->state = c.attacking ? PLAYER_STATE_ATTACK : PLAYER_STATE_STAND;
            p->move = 20;
        }
        Effect& e = Place(0, c.kind, c.life, 100, c.y);
        e.variant2 = (uint16_t)c.link;
        UpdateEffects();
        EXPECT_EQ(e.active, c.after != 0 ? 1 : 0);
        if (c.after) {
            EXPECT_EQ(e.life, c.after);
        }
    }
}

// Du's lock follows its enemy; with no chain target the hold counts as run
// out and the lock fades.
TEST_F(EffectUpdate, LockWithoutChainTargetFades) {
    EnemySlot& target = g_enemySlots[3];
    target.x = 250;
    target.y = 260;
    target.chainHoldTimer = 5;
    for (int chain : {(int)INDEX_NONE, 3}) {
        std::memset(g_effects, 0, sizeof g_effects);
        g_chainTarget = (uint16_t)chain;
        Effect& e = Place(0, EFFECT_DU_LOCK, 40);
        e.variant2 = 3;
        UpdateEffects();
        EXPECT_EQ(e.x, 250.0f);
        EXPECT_EQ(e.life, chain == 3 ? 39 : 7);
    }
}

// When the caught character is let go, kind 118 bursts into sixteen
// particles; they take the first free records, its own included, and those
// after it are updated in the same pass.
TEST_F(EffectUpdate, BindReleaseBurstsIntoParticles) {
    std::vector<int> freeSlots;
    for (int i = 10; i < 26; i++)
        freeSlots.push_back(i);
    FillMainPoolExcept(freeSlots);
    Effect& bind = Place(10, EFFECT_LST_BIND, 1500, 300, 200);
    bind.variant2 = 1;
    g_players[1].reaction = PLAYER_REACTION_HELD;
    UpdateEffects();
    EXPECT_EQ(bind.life, 4999);
    g_players[1].reaction = 0;
    EXPECT_EQ(CountDraws([] { UpdateEffects(); }), 32);
    EXPECT_EQ(CountActive(EFFECT_LST_PARTICLE), 16);
    EXPECT_EQ(g_effects[10].kind, EFFECT_LST_PARTICLE);
    EXPECT_EQ(g_effects[10].life, 40);
    EXPECT_EQ(g_effects[10].x, 300 + g_effects[10].vx);
    for (int i = 11; i < 26; i++)
        EXPECT_EQ(g_effects[i].life, 39) << i;
}

// The revive effect starts its glow and ribbons at its set lives; the ones
// in later slots run in the same pass.
TEST_F(EffectUpdate, ReviveStartsGlowAndRibbons) {
    Place(5, EFFECT_REVIVE, 95, 300, 100);
    UpdateEffects();
    EXPECT_EQ(g_effects[0].kind, EFFECT_REVIVE_GLOW); // earlier slot: not yet updated
    EXPECT_EQ(g_effects[0].life, 80);
    EXPECT_EQ(g_effects[0].y, 350.0f);
    EXPECT_EQ(g_effects[1].kind, EFFECT_TRAIL_HEAD);
    EXPECT_EQ(g_effects[6].kind, EFFECT_TRAIL_RIBBON);
    EXPECT_EQ(g_effects[6].life, 127); // after the revive: updated
    EXPECT_EQ(g_effects[5].life, 94);
    for (int i = 0; i < 8; i++)
        UpdateEffects();
    EXPECT_EQ(CountActive(EFFECT_TRAIL_HEAD), 2); // the second at life 87
}

// The currents push the active character along them while it is in reach,
// standing or walking, and has no special running.
TEST_F(EffectUpdate, CurrentsPushTheActiveCharacter) {
    struct Case {
        const char* name;
        int current;
        uint8_t difficulty;
        bool airborne;
        float px, py, vx;
        uint8_t state;
        bool special;
        float wantVx, wantVy;
    };
    const Case cases[] = {
        {"0 on the ground", 0, 0, false, 400, 300, 0, 0, false, (float)(0.3 * 1 + 0.9), 0},
        {"1 in the air", 1, 2, true, 400, 448, 0, 2, false, (float)-(0.1 * 2 + 0.3), 0},
        {"2 out of reach", 2, 0, false, 400, 300, 0, 0, false, 0, 0},
        {"3 downward", 3, 4, false, 60, 100, 0, 0, false, 0, (float)(0.3 * 3 + 0.8)},
        {"0 during a special", 0, 0, false, 400, 300, 0, 0, true, 0, 0},
        {"0 while downed", 0, 0, false, 400, 300, 0, PLAYER_STATE_DOWN, false, 0, 0},
        {"4 while hurt", 4, 0, false, 752, 300, 0, PLAYER_STATE_HURT, false, 0, 0},
        {"0 capped", 0, 0, false, 400, 300, 14.5f, 0, false, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(g_effects, 0, sizeof g_effects);
        PlayerState& p = g_players[0];
        p.x = c.px;
        p.y = c.py;
        p.vx = c.vx;
        p.vy = 0;
        p.state = c.state;
        p.airborne = c.airborne;
        g_specialSlots[0].active = c.special;
        g_difficulty = c.difficulty;
        Effect& e = Place(0, EFFECT_LST_CURRENT, 9999, 10000, 10000);
        e.variant2 = (uint16_t)c.current;
        UpdateEffects(); // placed
        EXPECT_EQ(p.vx, c.vx);
        UpdateEffects();
        EXPECT_EQ(p.vx, c.wantVx);
        EXPECT_EQ(p.vy, c.wantVy);
    }
    const float scrolled[5][2] = {{32, 288}, {768, 448}, {368, 128}, {48, 32}, {752, 432}};
    for (int current = 0; current < 5; current++) {
        Effect& e = Place(0, EFFECT_LST_CURRENT, 9999, 10000, 10000);
        e.variant2 = (uint16_t)current;
        UpdateEffects();
        UpdateEffects();
        EXPECT_EQ(e.x, scrolled[current][0]) << current;
        EXPECT_EQ(e.y, scrolled[current][1]) << current;
    }
}

// The fountain's particles wander on odd lives only: one draw, a unit turn,
// and a steer from the slowed speed.
TEST_F(EffectUpdate, FountainParticleWandersOnOddLives) {
    Effect& e = Place(0, EFFECT_FOUNTAIN_PARTICLE, 31);
    e.speed = 5;
    e.direction = 64;
    e.vx = 1;
    e.vy = -7;
    EXPECT_EQ(CountDraws([] { UpdateEffects(); }), 1);
    EXPECT_TRUE(e.direction == 63 || e.direction == 65);
    const float speed = (float)(5 * 0.98);
    EXPECT_EQ(e.speed, speed);
    EXPECT_EQ(e.vx, speed * g_cosTable[e.direction] / 256);
    const float vx = e.vx;
    EXPECT_EQ(CountDraws([] { UpdateEffects(); }), 0);
    EXPECT_EQ(e.vx, vx);
}

// A stage-3 panel falls when the partner boss lands its action 2 close by,
// runs its 128 frames and then stays down.
TEST_F(EffectUpdate, PanelFallsAndStays) {
    Effect& panel = PlaceBackground(4, BACKGROUND_EFFECT_STAGE3_TILE, 99999, 400, 300);
    EnemySlot& partner = g_enemySlots[1];
    partner.state = ENEMY_STATE_ACTION;
    partner.action = 2;
    partner.frame = 1;
    partner.x = 450;
    partner.y = 200;
    g_modeFrame = 1;
    UpdateEffects();
    EXPECT_EQ(panel.variant, 0);
    EXPECT_EQ(panel.life, 99998);
    partner.frame = 2;
    UpdateEffects();
    EXPECT_EQ(panel.variant, 1);
    int frames = 1;
    while (panel.variant == 1 && frames < 200) {
        UpdateEffects();
        frames++;
    }
    EXPECT_EQ(frames, 128);
    EXPECT_EQ(panel.variant, 2);
    EXPECT_EQ(panel.active, 1);
}
