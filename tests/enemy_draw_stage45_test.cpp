// The drawing of Fad, Faf, Kdh and Kdg through the renderer's draw-call log:
// their body mirrors and down poses, Kdg's spin flicker keyed on the cue its
// cell pick leaves, Fad's bomb, explosion and grenade, Faf's orb, and Kdg's
// bolt in each of its phases.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "platform/platform_host.h"
#include "shell/shell.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"
#include "support/stage_fixture.h"

namespace {

// Angles in body and flicker entries are logged in units of this step, so expectations are written
// as a count of steps times kStep and checked to 1e-9.
constexpr double kStep = 0.0245436875;            // the drawing's step
constexpr double kTurn = 6.283185307179586 / 256; // 2π/256, the shots' step
constexpr int kEnemyEffectSheet = 78;             // e_ef_00

// Each test starts from a reset stage with the draw log on and empty. Blank 16×16 pictures fill
// cells 0-4 of the seven effect sheets the shots use, and the whole slot pool is in the area.
// TearDown frees every picture made here or by LoadBank.
class EnemyDrawStage45 : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetStageState();
        for (int32_t& slot : g_enemyResourceSlot)
            slot = 0;
        // A probe picture checks that the platform can make images at all. Without one, each test
        // is skipped before any sheet is filled. Only the handle's sign is needed, so the probe is
        // released at once.
        const int probe = CreateBlankImage(8, 8, 0);
        if (probe <= 0) GTEST_SKIP() << "the platform layer cannot make images here";
        ReleaseImage(probe, 0);
        // e_ef_03, 04, 06, 11, 49, 97 and 98: the cells the shots and the
        // flicker draw.
        for (int sheet : {3, 4, 6, 11, 49, 97, 98})
            for (int cell = 0; cell < 5; cell++)
                g_spriteSheets[kEnemyEffectSheet + sheet][cell] = {CreateBlankImage(16, 16, 0), 16, 16};
        // With the full pool counted, DrawEnemies reaches slot 0; with a count of 0 it draws
        // nothing, as the last test of enemy_draw_test shows.
        g_enemySlotCount = ENEMY_SLOT_COUNT;
        // A fixed mode frame keeps frame-keyed picks repeatable; the Kdg flicker test sets 108
        // because its numbers derive from it.
        g_modeFrame = 9;
        // Starting with no blend means a body that sets no blend of its own logs BLEND_MODE_NONE.
        SetBlendMode(BLEND_MODE_NONE, 255);
        EnableDrawLog(true);
        ClearDrawLog();
    }
    // Undoes SetUp and LoadBank. Only positive handles are released, and each cell is zeroed.
    // Tables, tint, blend and sampling go back to defaults so later tests inherit none of them.
    void TearDown() override {
        EnableDrawLog(false);
        ReleaseBank();
        for (int sheet : {3, 4, 6, 11, 49, 97, 98})
            for (int cell = 0; cell < 5; cell++) {
                SpriteCell& c = g_spriteSheets[kEnemyEffectSheet + sheet][cell];
                if (c.handle > 0) ReleaseImage(c.handle, 0);
                c = SpriteCell{};
            }
        std::memset(g_enemyActions, 0, sizeof g_enemyActions);
        std::memset(g_enemyFrames, 0, sizeof g_enemyFrames);
        SetDrawTint(255, 255, 255);
        SetBlendMode(BLEND_MODE_NONE, 255);
        // The shot draws can leave filtered sampling on (the bomb's last entry logs 1), so it is
        // put back here.
        SetSamplingMode(0);
        ResetStageState();
    }
    // Frees every picture in bank 0 whatever type loaded it, so switching types between cases
    // leaves no stale handle that Cell() could match.
    static void ReleaseBank() {
        for (auto& image : g_enemySprites[0])
            for (SpriteCell& c : image) {
                if (c.handle > 0) ReleaseImage(c.handle, 0);
                c = SpriteCell{};
            }
    }
    // The type's tables and one picture per image and frame in bank 0.
    static void LoadBank(int type) {
        ReleaseBank();
        RunEnemyInitActions(type, 0);
        RunEnemyInitFrames(type, 0);
        for (int i = 0; i < 10; i++)
            for (int f = 0; f < g_enemyActions[0][i].cellCount; f++) {
                const FrameRecord& r = g_enemyFrames[0][i][f];
                g_enemySprites[0][i][f] = {CreateBlankImage(r.cellWidth, r.cellHeight, 0), r.cellWidth,
                                           r.cellHeight};
            }
    }
    // Reuses slot 0 for every case. hp 500 keeps it out of the dying tint. The fractional position
    // shows that drawing truncates: x 300.7 is expected at 300, and y 464.2 appears as 464 in the
    // sums.
    static EnemySlot& Enemy(int type, uint8_t state, uint8_t facing, int age) {
        EnemySlot& e = g_enemySlots[0];
        e = EnemySlot{};
        e.type = (uint8_t)type;
        e.state = state;
        e.facing = facing;
        e.age = age;
        e.hp = 500;
        e.x = 300.7f;
        e.y = 464.2f;
        return e;
    }
    static int Cell(int image, int frame) { return g_enemySprites[0][image][frame].handle; }
    static int Effect(int sheet, int cell) { return g_spriteSheets[kEnemyEffectSheet + sheet][cell].handle; }
    // Clears first so the returned log holds only this call's entries.
    static std::vector<DrawLogEntry> DrawAll() {
        ClearDrawLog();
        DrawEnemies();
        return GetDrawLog();
    }
    static std::vector<DrawLogEntry> DrawShot(AttackObject& obj) {
        ClearDrawLog();
        RunEnemyDrawShots(&obj);
        return GetDrawLog();
    }
    // ownerAction carries the image that selects which shot drawing runs. History step k sits at
    // (x − 10(k+1), y − k), so every trail entry has its own position. For example, x 200.6 gives
    // xHistory[0] = (int16_t)190.6 = 190.
    static AttackObject Shot(int type, int image, int state, int age, float x, float y) {
        AttackObject o{};
        o.ownerType = (uint8_t)type;
        o.owner = ATTACK_OWNER_ENEMY;
        o.ownerAction = (uint8_t)image;
        o.state = (uint8_t)state;
        o.age = age;
        o.x = x;
        o.y = y;
        for (int k = 0; k < 16; k++) {
            o.xHistory[k] = (int16_t)(x - 10 * (k + 1));
            o.yHistory[k] = (int16_t)(y - k);
        }
        return o;
    }
};

// Fad and Faf draw mirrored facing left, Kdh and Kdg facing right; down,
// Fad and Faf take group D's poses 8 px up.
TEST_F(EnemyDrawStage45, BodiesAndDownPoses) {
    // y is the expected logged centre, steps the turn in kStep units, and mirror the flag logged
    // in c.
    struct Case {
        int type;
        uint8_t state, facing;
        uint8_t airborne;
        int16_t holdState;
        int image, frame;
        double y, steps, mirror;
    };
    // Standing rows read y − anchor y + 24 + half the cell height, e.g. Fad 464 − 72 + 24 + 36 =
    // 452. Downed Fad and Faf sit at 456 (8 up), Kdg at 464. Airborne downs with holdState 0
    // tumble at age 3: 48 steps facing left, 256 − 48 facing right. holdState 2 shows image 5 with
    // no turn.
    const Case cases[] = {
        {ENEMY_TYPE_FAD, ENEMY_STATE_IDLE, 1, 0, 0, 0, 0, 464 - 72 + 24 + 36, 0, 1},
        {ENEMY_TYPE_FAD, ENEMY_STATE_IDLE, 0, 0, 0, 0, 0, 464 - 72 + 24 + 36, 0, 0},
        {ENEMY_TYPE_FAF, ENEMY_STATE_MOVE, 1, 0, 0, 1, 0, 464 - 72 + 24 + 36, 0, 1},
        {ENEMY_TYPE_KDH, ENEMY_STATE_IDLE, 0, 0, 0, 0, 0, 464 - 48 + 24 + 24, 0, 1},
        {ENEMY_TYPE_KDH, ENEMY_STATE_IDLE, 1, 0, 0, 0, 0, 464 - 48 + 24 + 24, 0, 0},
        {ENEMY_TYPE_KDG, ENEMY_STATE_IDLE, 0, 0, 0, 0, 0, 464 - 64 + 24 + 32, 0, 1},
        {ENEMY_TYPE_FAD, ENEMY_STATE_DOWN, 1, 0, 0, 4, 0, 456, 0, 1},
        {ENEMY_TYPE_FAF, ENEMY_STATE_DOWN, 0, 0, 0, 4, 0, 456, 0, 0},
        {ENEMY_TYPE_FAF, ENEMY_STATE_DOWN, 1, 1, 0, 5, 0, 456, 256 - 48, 1},
        {ENEMY_TYPE_FAD, ENEMY_STATE_DOWN, 0, 1, 0, 5, 0, 456, 48, 0},
        {ENEMY_TYPE_FAD, ENEMY_STATE_DOWN, 1, 1, 2, 5, 0, 456, 0, 1},
        {ENEMY_TYPE_KDG, ENEMY_STATE_DOWN, 0, 0, 0, 4, 0, 464, 0, 1},
    };
    for (const Case& c : cases) {
        LoadBank(c.type);
        EnemySlot& e = Enemy(c.type, c.state, c.facing, 3);
        // A downed slot always holds image 4; the draw itself picks 5 for the airborne rows.
        e.image = (uint8_t)(c.state == ENEMY_STATE_DOWN ? 4 : c.image);
        e.airborne = c.airborne;
        e.holdState = c.holdState;
        const auto log = DrawAll();
        // Exactly one entry, since hitWindow and knockback are left at zero.
        ASSERT_EQ(log.size(), 1u) << c.type << " state " << (int)c.state;
        EXPECT_EQ(log[0].handle, Cell(c.image, c.frame)) << c.type << " state " << (int)c.state;
        EXPECT_DOUBLE_EQ(log[0].x, 300) << c.type;
        EXPECT_DOUBLE_EQ(log[0].y, c.y) << c.type << " state " << (int)c.state;
        EXPECT_NEAR(log[0].b, c.steps * kStep, 1e-9) << c.type;
        EXPECT_DOUBLE_EQ(log[0].c, c.mirror) << c.type << " facing " << (int)c.facing;
    }
}

// Fad's guard shows the stand in its last frame; the slot keeps its image.
TEST_F(EnemyDrawStage45, FadGuardEndShowsTheStand) {
    // Action 1 on image 7, frame 5 draws the stand's Cell(0, 0), yet the slot's image stays 7: the
    // swap exists only in drawing.
    LoadBank(ENEMY_TYPE_FAD);
    EnemySlot& e = Enemy(ENEMY_TYPE_FAD, ENEMY_STATE_ACTION, 1, 4);
    e.action = 1;
    e.image = 7;
    e.frame = 5;
    const auto log = DrawAll();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].handle, Cell(0, 0));
    EXPECT_EQ(e.image, 7);
}

// The spin's flicker comes before the body in every state while the slot's
// knockback holds the spin cue, which the cell pick writes as the spin is
// drawn: frames 1-4 set it, frame 5 clears it.
TEST_F(EnemyDrawStage45, KdgFlickerFollowsTheSpinCue) {
    // With mode frame 108 and y 100, n = 1808. The flicker takes its alpha from n mod 129 = 2 (×
    // 96 = 192), its scale from n mod 41 = 4 (0.44), and its turn from n mod 257 = 9 steps.
    LoadBank(ENEMY_TYPE_KDG);
    g_modeFrame = 108;
    EnemySlot& e = Enemy(ENEMY_TYPE_KDG, ENEMY_STATE_ACTION, 0, 0);
    e.y = 100.0f; // n = 17 × 100 + 108 = 1808
    e.image = 6;
    e.frame = 2;
    e.knockback = KNOCKBACK_STUN;
    // STUN is not the cue, so this draw shows no flicker. The cell pick for spin frame 2 writes
    // STUN_2 while drawing, so the flicker appears from the next draw on.
    auto log = DrawAll();
    ASSERT_EQ(log.size(), 1u) << "the cue is left for the next draw";
    EXPECT_EQ(e.knockback, KNOCKBACK_STUN_2);
    log = DrawAll();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].handle, Effect(11, 0));
    EXPECT_EQ(log[0].blendMode, BLEND_MODE_ADD);
    EXPECT_EQ(log[0].blendParam, 2 * 96) << "1808 mod 129 = 2";
    EXPECT_EQ(log[0].sampling, 1);
    EXPECT_DOUBLE_EQ(log[0].x, 300);
    EXPECT_DOUBLE_EQ(log[0].y, 108);
    EXPECT_NEAR(log[0].a, 0.44, 1e-9) << "0.4 + (1808 mod 41) × 0.01";
    EXPECT_NEAR(log[0].b, 9 * kStep, 1e-9) << "1808 mod 257";
    // The body's spin cell follows the mode frame: (108 / 4) % 5 + 1 = 27 % 5 + 1 = 3.
    EXPECT_EQ(log[1].handle, Cell(6, (108 / 4) % 5 + 1));
    EXPECT_EQ(log[1].sampling, 0) << "back to the nearest filter";

    // The flicker is keyed on knockback, not state, so a downed Kdg still shows it.
    e.state = ENEMY_STATE_DOWN; // knocked out of the spin: still flickers
    e.image = 4;
    log = DrawAll();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].handle, Effect(11, 0));

    e.state = ENEMY_STATE_ACTION;
    e.image = 6;
    // At frame 5 the flicker is still drawn, because the cue is tested before the cell pick clears
    // it back to STUN. Only the draw after this one loses it.
    e.frame = 5;
    log = DrawAll();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(e.knockback, KNOCKBACK_STUN);
    EXPECT_EQ(DrawAll().size(), 1u);
}

// The bomb's angle of 20 is drawn reversed as 256 − 20 = 236 turns. At age 3 the trail has three
// steps, each 20 alpha fainter (160, 140, 120). The body follows as an additive glow at 128 scaled
// 1.2, then a plain copy with filtered sampling. At age 30 the trail stops at eight, giving 8 + 2
// entries.
TEST_F(EnemyDrawStage45, FadBombTrailAndBody) {
    AttackObject b = Shot(ENEMY_TYPE_FAD, 6, 1, 3, 200.6f, 300.4f);
    b.angle = 20;
    auto log = DrawShot(b);
    ASSERT_EQ(log.size(), 5u) << "three trail steps at age 3, then the body twice";
    const int trailAlpha[3] = {160, 140, 120};
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(log[k].handle, Effect(97, 0));
        EXPECT_EQ(log[k].blendMode, BLEND_MODE_ALPHA);
        EXPECT_EQ(log[k].blendParam, trailAlpha[k]);
        EXPECT_DOUBLE_EQ(log[k].x, b.xHistory[k]);
        EXPECT_DOUBLE_EQ(log[k].y, b.yHistory[k]);
        EXPECT_DOUBLE_EQ(log[k].a, 1.0);
        EXPECT_NEAR(log[k].b, 236 * kTurn, 1e-9);
        EXPECT_DOUBLE_EQ(log[k].c, 0);
    }
    EXPECT_EQ(log[3].blendMode, BLEND_MODE_ADD);
    EXPECT_EQ(log[3].blendParam, 128);
    EXPECT_DOUBLE_EQ(log[3].a, 1.2);
    EXPECT_DOUBLE_EQ(log[3].x, 200);
    EXPECT_DOUBLE_EQ(log[3].y, 300);
    EXPECT_EQ(log[4].blendMode, BLEND_MODE_NONE);
    EXPECT_DOUBLE_EQ(log[4].a, 1.0);
    EXPECT_EQ(log[4].sampling, 1);
    b.age = 30;
    EXPECT_EQ(DrawShot(b).size(), 10u) << "eight trail steps";
}

// The explosion draws two additive copies at 245, scaled 1.25 and 0.8. A third copy at alpha 7 ×
// 128 / 12, scaled 3 and turned by the shot's own angle of 128, appears only up to age 11. In
// state 2 at age 28 the copies fade to 4 × 245 / 8.
TEST_F(EnemyDrawStage45, FadExplosionAndGrenade) {
    AttackObject x = Shot(ENEMY_TYPE_FAD, 7, 1, 5, 400.0f, 300.0f);
    x.angle = 128;
    auto log = DrawShot(x);
    ASSERT_EQ(log.size(), 3u);
    for (int k = 0; k < 2; k++) {
        EXPECT_EQ(log[k].handle, Effect(49, 0));
        EXPECT_EQ(log[k].blendMode, BLEND_MODE_ADD);
        EXPECT_EQ(log[k].blendParam, 245);
        EXPECT_NEAR(log[k].b, (256 - 870 % 255) * kTurn, 1e-9);
    }
    EXPECT_DOUBLE_EQ(log[0].a, 1.25);
    EXPECT_DOUBLE_EQ(log[1].a, 0.8);
    EXPECT_EQ(log[2].blendParam, 7 * 128 / 12);
    EXPECT_DOUBLE_EQ(log[2].a, 3.0);
    EXPECT_NEAR(log[2].b, 128 * kTurn, 1e-9);
    x.state = 2;
    x.age = 28;
    log = DrawShot(x);
    ASSERT_EQ(log.size(), 2u) << "no third copy after age 11";
    EXPECT_EQ(log[0].blendParam, 4 * 245 / 8) << "fading once it no longer hits";

    // The grenade's param0 of 2 picks cell 2 of sheet 98. Its turn is 22 − 40 + 256 = 238 steps.
    // An additive layer at 5 × 128 / 8 follows, and that blend is still set when the call returns.
    AttackObject g = Shot(ENEMY_TYPE_FAD, 9, 1, 11, 150.0f, 250.0f);
    g.param0 = 2;
    g.angle = 40;
    log = DrawShot(g);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].handle, Effect(98, 2));
    EXPECT_EQ(log[0].blendMode, BLEND_MODE_NONE);
    EXPECT_NEAR(log[0].b, (22 - 40 + 256) * kTurn, 1e-9);
    EXPECT_EQ(log[1].blendMode, BLEND_MODE_ADD);
    EXPECT_EQ(log[1].blendParam, 5 * 128 / 8);
    EXPECT_EQ(log.back().blendMode, BLEND_MODE_ADD) << "the last blend stays set";
}

// The orb: a shrinking trail, the body, and when armed a second body and a
// pulse; every layer additive, mirrored, turning a full turn every 64
// frames. The strike's box draws nothing.
TEST_F(EnemyDrawStage45, FafOrb) {
    // Spinning a full turn per 64 frames means 4 turns per frame: at age 3 every layer is at 12.
    // In state 2 the trail fades 8 alpha per step from 64, with scale 0.0875 × (8 − k), i.e. 0.7,
    // 0.6125, 0.525. The body follows at 160, scaled 0.7.
    AttackObject o = Shot(ENEMY_TYPE_FAF, 8, 2, 3, 500.0f, 200.0f);
    auto log = DrawShot(o);
    ASSERT_EQ(log.size(), 4u);
    const int alpha[3] = {64, 56, 48};
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(log[k].handle, Effect(3, 0));
        EXPECT_EQ(log[k].blendParam, alpha[k]);
        EXPECT_NEAR(log[k].a, 0.0875 * (8 - k), 1e-12);
        EXPECT_DOUBLE_EQ(log[k].x, o.xHistory[k]);
    }
    for (const DrawLogEntry& l : log) {
        EXPECT_EQ(l.blendMode, BLEND_MODE_ADD);
        EXPECT_NEAR(l.b, 12 * kTurn, 1e-9);
        EXPECT_DOUBLE_EQ(l.c, 1);
    }
    EXPECT_EQ(log[3].blendParam, 160);
    EXPECT_DOUBLE_EQ(log[3].a, 0.7);

    // Armed (state 1) at age 73 gives eight trail steps, the body, a second body at 128 and a
    // pulse: 11 entries. The turn is 73 × 4 = 292, wrapped to 36. The pulse is at 160 × 11 / 12,
    // scaled 0.8.
    o.state = 1;
    o.age = 73;
    log = DrawShot(o);
    ASSERT_EQ(log.size(), 11u);
    EXPECT_NEAR(log[0].b, (292 % 256) * kTurn, 1e-9);
    EXPECT_EQ(log[9].blendParam, 128);
    EXPECT_EQ(log[10].blendParam, 160 * 11 / 12);
    EXPECT_NEAR(log[10].a, 0.8, 1e-12);

    AttackObject box = Shot(ENEMY_TYPE_FAF, 6, 1, 3, 500.0f, 200.0f);
    EXPECT_TRUE(DrawShot(box).empty());
}

// The bolt by its phase: three narrowing yellow columns while it warns, a
// flash and the bolt while it strikes, a narrowing beam while it fades.
TEST_F(EnemyDrawStage45, KdgBoltPhases) {
    // While it warns (state 2), it draws three additive rectangles whose right and bottom edges
    // are logged in a and b. They span the truncated x ± 44, 55 and 66 over y 0-600, at alpha 40,
    // 10 and 10.
    AttackObject b = Shot(ENEMY_TYPE_KDG, 7, 2, 10, 400.5f, 402.0f);
    b.selfIndex = 2;
    auto log = DrawShot(b);
    ASSERT_EQ(log.size(), 3u);
    const double halfWidths[3] = {44, 55, 66};
    const int alpha[3] = {40, 10, 10};
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(log[k].op, "DrawRectangle");
        EXPECT_EQ(log[k].blendMode, BLEND_MODE_ADD);
        EXPECT_EQ(log[k].blendParam, alpha[k]);
        EXPECT_DOUBLE_EQ(log[k].x, (int)(400.5 - halfWidths[k]));
        EXPECT_DOUBLE_EQ(log[k].a, (int)(400.5 + halfWidths[k]));
        EXPECT_DOUBLE_EQ(log[k].y, 0);
        EXPECT_DOUBLE_EQ(log[k].b, 600);
    }

    // Striking at age 3: a flash picture stretched over x ± 67 and y from 402 − 620 to 402 + 20 at
    // alpha 80, then bolt cell (1 + 6) % 5 = 2 at y 402 − 300, scaled 2.
    b.state = 1;
    b.age = 3;
    log = DrawShot(b);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].handle, Effect(6, 0));
    EXPECT_EQ(log[0].blendParam, 80);
    EXPECT_DOUBLE_EQ(log[0].x, 400 - 67);
    EXPECT_DOUBLE_EQ(log[0].y, 402 - 620);
    EXPECT_DOUBLE_EQ(log[0].a, 400 + 67);
    EXPECT_DOUBLE_EQ(log[0].b, 402 + 20);
    EXPECT_EQ(log[1].handle, Effect(4, (1 + 6) % 5));
    EXPECT_EQ(log[1].blendParam, 224);
    EXPECT_DOUBLE_EQ(log[1].y, 402 - 300);
    EXPECT_DOUBLE_EQ(log[1].a, 2.0);
    EXPECT_DOUBLE_EQ(log[1].c, 0);
    // By age 11 the flash is gone and the bolt cell is (5 + 6) % 5 = 1, mirrored.
    b.age = 11;
    log = DrawShot(b);
    ASSERT_EQ(log.size(), 1u) << "the flash is over";
    EXPECT_EQ(log[0].handle, Effect(4, (5 + 6) % 5));
    EXPECT_DOUBLE_EQ(log[0].c, 1) << "the second half of the cycle mirrored";

    // Fading at age 4 shows cell (2 + 6) % 5 = 3 at alpha 12 × 224 / 16 = 168, narrowed to x ± 48.
    b.state = 3;
    b.age = 4;
    log = DrawShot(b);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].handle, Effect(4, (2 + 6) % 5));
    EXPECT_EQ(log[0].blendParam, 12 * 224 / 16);
    EXPECT_DOUBLE_EQ(log[0].x, 400 - 48);
    EXPECT_DOUBLE_EQ(log[0].a, 400 + 48);
}

} // namespace
