// Drawing of the flyers Faa and Fab and of the spinner Kdb through the
// renderer's draw-call log: the flyers' bodies mirrored facing left and
// their down poses, Kdb's flicker while its spin marks it, and the orb
// trails of Faa's and Fab's shots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/draw_wrappers.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"
#include "support/stage_fixture.h"

namespace {

constexpr double kStep = 0.0245436875;
constexpr double kTurn = 2.0 * M_PI / 256.0; // the orbs' spin unit
constexpr int kSheetOrb = 78 + 3;            // e_ef_03
constexpr int kSheetFlicker = 78 + 11;       // e_ef_11

class EnemyDrawStage1 : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetStageState();
        for (int32_t& slot : g_enemyResourceSlot)
            slot = 0;
        const int types[] = {ENEMY_TYPE_FAA, ENEMY_TYPE_FAB, ENEMY_TYPE_KDB};
        for (int bank = 0; bank < 3; bank++) {
            g_enemyResourceSlot[types[bank]] = bank;
            RunEnemyInitActions(types[bank], bank);
            RunEnemyInitFrames(types[bank], bank);
            // One picture per image and frame of the bank, sized as its frame says.
            for (int i = 0; i < 8; i++)
                for (int f = 0; f < g_enemyActions[bank][i].cellCount; f++) {
                    const FrameRecord& r = g_enemyFrames[bank][i][f];
                    const int h = CreateBlankImage(r.cellWidth, r.cellHeight, 0);
                    if (h <= 0) GTEST_SKIP() << "the platform layer cannot make images here";
                    g_enemySprites[bank][i][f] = {h, r.cellWidth, r.cellHeight};
                }
        }
        orb = CreateBlankImage(32, 32, 0);
        g_spriteSheets[kSheetOrb][0] = {orb, 32, 32};
        flicker = CreateBlankImage(64, 64, 0);
        g_spriteSheets[kSheetFlicker][0] = {flicker, 64, 64};
        g_enemySlotCount = ENEMY_SLOT_COUNT;
        g_modeFrame = 9;
        SetBlendMode(BLEND_MODE_NONE, 255);
        SetDrawFilterMode(SAMPLING_NEAREST);
        EnableDrawLog(true);
        ClearDrawLog();
    }
    void TearDown() override {
        EnableDrawLog(false);
        for (auto& bank : g_enemySprites)
            for (auto& image : bank)
                for (SpriteCell& c : image) {
                    if (c.handle > 0) ReleaseImage(c.handle, 0);
                    c = SpriteCell{};
                }
        for (int sheet : {kSheetOrb, kSheetFlicker}) {
            if (g_spriteSheets[sheet][0].handle > 0) ReleaseImage(g_spriteSheets[sheet][0].handle, 0);
            g_spriteSheets[sheet][0] = SpriteCell{};
        }
        std::memset(g_enemyActions, 0, sizeof g_enemyActions);
        std::memset(g_enemyFrames, 0, sizeof g_enemyFrames);
        SetDrawTint(255, 255, 255);
        SetBlendMode(BLEND_MODE_NONE, 255);
        SetDrawFilterMode(SAMPLING_NEAREST);
        ResetStageState();
    }

    static EnemySlot& Slot(int type, uint8_t state, uint8_t facing, int age) {
        EnemySlot& e = g_enemySlots[0];
        e = EnemySlot{};
        e.type = (uint8_t)type;
        e.state = state;
        e.facing = facing;
        e.age = age;
        e.hp = 500;
        e.x = 300.7f;
        e.y = 300.25f;
        return e;
    }
    static int Cell(int type, int image, int frame) {
        return g_enemySprites[g_enemyResourceSlot[type]][image][frame].handle;
    }
    static std::vector<DrawLogEntry> Draw() {
        ClearDrawLog();
        DrawEnemies();
        return GetDrawLog();
    }

    int orb = 0, flicker = 0;
};

// The flyers' bodies are mirrored facing left (Kdb's facing right).
TEST_F(EnemyDrawStage1, BodiesMirroredByType) {
    struct Case {
        int type;
        uint8_t facing;
        int mirror;
    };
    const Case cases[] = {{ENEMY_TYPE_FAA, 1, 1}, {ENEMY_TYPE_FAA, 0, 0}, {ENEMY_TYPE_FAB, 1, 1},
                          {ENEMY_TYPE_FAB, 0, 0}, {ENEMY_TYPE_KDB, 0, 1}, {ENEMY_TYPE_KDB, 1, 0}};
    for (const Case& c : cases) {
        Slot(c.type, ENEMY_STATE_AIR, c.facing, 13).image = ENEMY_IMAGE_AIR;
        const auto log = Draw();
        ASSERT_EQ(log.size(), 1u) << c.type;
        const bool flyer = c.type != ENEMY_TYPE_KDB;
        EXPECT_EQ(log[0].handle, Cell(c.type, 2, flyer ? 1 : 0)) << "flyers: (13 / 8) mod 3";
        EXPECT_DOUBLE_EQ(log[0].x, 300) << "centre of the cell";
        EXPECT_DOUBLE_EQ(log[0].y, flyer ? 300 - 72 + 24 + 36 : 300 - 64 + 24 + 32) << c.type;
        EXPECT_DOUBLE_EQ(log[0].c, c.mirror) << c.type << " facing " << (int)c.facing;
    }
}

// Group B: tumbling in the air (facing left + and mirrored, facing right −
// and not), otherwise the current frame 8 px up, mirrored facing left; held
// by a player counts as on the ground.
TEST_F(EnemyDrawStage1, FlyersDownPosesOfGroupB) {
    struct Case {
        const char* what;
        int type;
        int16_t holdState;
        uint8_t airborne;
        int16_t hitStop;
        uint8_t facing;
        int age;
        int image, frame;
        int lift;
        double steps;
        int mirror;
    };
    const Case cases[] = {
        {"tumbling, facing left", ENEMY_TYPE_FAA, 0, 1, 0, 1, 3, 5, 0, 0, 48, 1},
        {"tumbling, facing right", ENEMY_TYPE_FAB, 0, 1, 0, 0, 3, 5, 0, 0, 208, 0},
        {"held in the air", ENEMY_TYPE_FAA, 2, 1, 0, 0, 3, 4, 0, -8, 0, 0},
        {"in hit-stop in the air", ENEMY_TYPE_FAB, 0, 1, 5, 1, 9, 4, 1, -8, 0, 1},
        {"on the ground, facing right", ENEMY_TYPE_FAA, 0, 0, 0, 0, 600, 4, 1, -8, 0, 0},
        {"on the ground, facing left", ENEMY_TYPE_FAB, 0, 0, 0, 1, 2, 4, 0, -8, 0, 1},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Slot(c.type, ENEMY_STATE_DOWN, c.facing, c.age);
        e.image = ENEMY_IMAGE_DOWN;
        e.holdState = c.holdState;
        e.airborne = c.airborne;
        e.hitStop = c.hitStop;
        e.hitWindow = 20; // no ring while down
        const auto log = Draw();
        ASSERT_EQ(log.size(), 1u) << c.what;
        EXPECT_EQ(log[0].handle, Cell(c.type, c.image, c.frame)) << c.what;
        EXPECT_DOUBLE_EQ(log[0].x, 300) << c.what;
        EXPECT_DOUBLE_EQ(log[0].y, 300 + c.lift) << c.what;
        EXPECT_NEAR(log[0].b, c.steps * kStep, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(log[0].c, c.mirror) << c.what;
    }
}

// In action 2 the flyers thin out to a vertical line and come back, as Fac
// does: image 6 frame 0 stretched over a box about (x, y − 12) at 34-39 and
// 44-49 (left and right swapped facing left), nothing at 40-43, all under
// the alpha of the squash.
TEST_F(EnemyDrawStage1, FlyersSquashInAction2) {
    struct Case {
        int age;
        int halfWidth, halfHeight; // 0, 0: nothing drawn
    };
    const Case cases[] = {{36, 26, 61}, {41, 0, 0}, {46, 13, 82}};
    for (int type : {ENEMY_TYPE_FAA, ENEMY_TYPE_FAB})
        for (uint8_t facing : {0, 1})
            for (const Case& c : cases) {
                EnemySlot& e = Slot(type, ENEMY_STATE_ACTION, facing, c.age);
                e.action = 2;
                e.image = 6;
                SetBlendMode(BLEND_MODE_SUBTRACT, 33);
                const auto log = Draw();
                if (c.halfWidth == 0) {
                    EXPECT_TRUE(log.empty()) << type << " age " << c.age;
                    continue;
                }
                ASSERT_EQ(log.size(), 1u) << type << " age " << c.age;
                const DrawLogEntry& body = log[0];
                EXPECT_EQ(body.op, "DrawImageStretchedF") << type << " age " << c.age;
                EXPECT_EQ(body.handle, Cell(type, 6, 0));
                EXPECT_EQ(body.blendMode, BLEND_MODE_ALPHA);
                const int alpha = (int)(255 + 128 * g_negSinTable[c.age * 128 / 96] / 256);
                EXPECT_EQ(body.blendParam, alpha < 255 ? alpha : 255) << c.age;
                const double left = facing ? 300 + c.halfWidth : 300 - c.halfWidth;
                const double right = facing ? 300 - c.halfWidth : 300 + c.halfWidth;
                EXPECT_DOUBLE_EQ(body.x, left) << type << " age " << c.age << " facing " << (int)facing;
                EXPECT_DOUBLE_EQ(body.a, right) << type << " age " << c.age;
                EXPECT_DOUBLE_EQ(body.y, 288 - c.halfHeight) << c.age;
                EXPECT_DOUBLE_EQ(body.b, 288 + c.halfHeight) << c.age;
            }
}

// Kdb's spin marks the slot when its cell is picked, so the flicker shows
// from the next drawing on: a glow at (x, y + 8) drawn smooth before the
// body, its strength, size and turn from n = trunc((age + 17) y + frame).
// The recovery frame clears the mark; the down state flickers too, the
// hidden entrance does not.
TEST_F(EnemyDrawStage1, KdbFlickersWhileItsSpinMarksIt) {
    EnemySlot& e = Slot(ENEMY_TYPE_KDB, ENEMY_STATE_ACTION, 0, 3);
    e.y = 464.25f;
    e.image = 6;
    e.frame = 2;
    g_modeFrame = 4;
    auto log = Draw();
    ASSERT_EQ(log.size(), 1u) << "not marked yet";
    EXPECT_EQ(log[0].handle, Cell(ENEMY_TYPE_KDB, 6, 2)) << "(4 / 4) mod 5 + 1";
    EXPECT_EQ(e.knockback, KNOCKBACK_STUN_2);

    struct Case {
        int modeFrame;
        int param; // (n mod 129) × 96, clamped
        double scale, steps;
    };
    // 20 × 464.25 = 9285; n = 9289 and 9294.
    const Case cases[] = {{4, 96, 0.4 + 23 * 0.01, 37}, {9, 255, 0.4 + 28 * 0.01, 42}};
    for (const Case& c : cases) {
        g_modeFrame = c.modeFrame;
        log = Draw();
        ASSERT_EQ(log.size(), 2u) << c.modeFrame;
        EXPECT_EQ(log[0].handle, flicker);
        EXPECT_EQ(log[0].blendMode, BLEND_MODE_ADD);
        EXPECT_EQ(log[0].blendParam, c.param) << c.modeFrame;
        EXPECT_EQ(log[0].sampling, SAMPLING_BILINEAR);
        EXPECT_DOUBLE_EQ(log[0].x, 300);
        EXPECT_DOUBLE_EQ(log[0].y, 464 + 8);
        EXPECT_NEAR(log[0].a, c.scale, 1e-9) << c.modeFrame;
        EXPECT_NEAR(log[0].b, c.steps * kStep, 1e-9) << c.modeFrame;
        EXPECT_DOUBLE_EQ(log[0].c, 0);
        EXPECT_EQ(log[1].sampling, SAMPLING_NEAREST) << "back to the nearest filter for the body";
        EXPECT_EQ(log[1].blendMode, BLEND_MODE_NONE);
    }

    e.frame = 5;
    log = Draw();
    EXPECT_EQ(log.size(), 2u) << "still marked from the spin";
    EXPECT_EQ(log[1].handle, Cell(ENEMY_TYPE_KDB, 6, 2)) << "the recovery shows cell 2";
    EXPECT_EQ(e.knockback, KNOCKBACK_STUN);
    EXPECT_EQ(Draw().size(), 1u) << "no flicker once recovering";

    e.state = ENEMY_STATE_DOWN;
    e.image = ENEMY_IMAGE_DOWN;
    e.knockback = KNOCKBACK_STUN_2; // as a stun-2 hit leaves it
    log = Draw();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].handle, flicker);
    EXPECT_EQ(log[1].handle, Cell(ENEMY_TYPE_KDB, 4, 0));

    e.state = ENEMY_STATE_APPEAR;
    e.age = 32;
    EXPECT_TRUE(Draw().empty());
}

// The orbs: for k = 1-8 while age >= k a copy at trail entry k − 1 with
// additive 64 − 8 (k − 1), then the body at additive 192; all smooth,
// mirrored and turned 4 units of 1/256 turn per frame. Faa's copies scale
// (9 − k) / 16 with a body of 0.5; Fab's (through Fac's drawing) 0.025 (9 − k)
// with a body of 0.2. The additive blend stays set.
TEST_F(EnemyDrawStage1, OrbTrailsOfFaaAndFabShots) {
    struct Case {
        int type, age;
        size_t draws;
        double trailScale, bodyScale;
        int turns;
    };
    const Case cases[] = {{ENEMY_TYPE_FAA, 3, 4, 1.0 / 16, 0.5, 12},
                          {ENEMY_TYPE_FAA, 70, 9, 1.0 / 16, 0.5, 24},
                          {ENEMY_TYPE_FAB, 20, 9, 0.025, 0.2, 80},
                          {ENEMY_TYPE_FAB, 0, 1, 0.025, 0.2, 0}};
    for (const Case& c : cases) {
        AttackObject obj{};
        obj.owner = ATTACK_OWNER_ENEMY;
        obj.ownerType = (uint8_t)c.type;
        obj.state = 1;
        obj.age = c.age;
        obj.x = 120.9f;
        obj.y = 210.6f;
        for (int k = 0; k < 16; k++) {
            obj.xHistory[k] = (int16_t)(120 - 4 * k);
            obj.yHistory[k] = (int16_t)(210 - 2 * k);
        }
        SetDrawFilterMode(SAMPLING_NEAREST);
        SetBlendMode(BLEND_MODE_NONE, 255);
        ClearDrawLog();
        DrawEnemyShot(&obj);
        const auto log = GetDrawLog();
        ASSERT_EQ(log.size(), c.draws) << c.type << " age " << c.age;
        for (size_t k = 1; k < c.draws; k++) {
            const DrawLogEntry& d = log[k - 1];
            EXPECT_EQ(d.handle, orb);
            EXPECT_DOUBLE_EQ(d.x, 120 - 4 * (int)(k - 1)) << k;
            EXPECT_DOUBLE_EQ(d.y, 210 - 2 * (int)(k - 1)) << k;
            EXPECT_EQ(d.blendMode, BLEND_MODE_ADD);
            EXPECT_EQ(d.blendParam, 64 - 8 * (int)(k - 1)) << k;
            EXPECT_NEAR(d.a, c.trailScale * (9 - (int)k), 1e-12) << c.type << " k " << k;
        }
        const DrawLogEntry& body = log.back();
        EXPECT_EQ(body.handle, orb);
        EXPECT_DOUBLE_EQ(body.x, 120);
        EXPECT_DOUBLE_EQ(body.y, 210);
        EXPECT_EQ(body.blendParam, 192);
        EXPECT_DOUBLE_EQ(body.a, c.bodyScale);
        for (const DrawLogEntry& d : log) {
            EXPECT_NEAR(d.b, c.turns * kTurn, 1e-12) << c.type << " age " << c.age;
            EXPECT_DOUBLE_EQ(d.c, 1) << "mirrored";
            EXPECT_EQ(d.sampling, SAMPLING_BILINEAR);
        }
    }
}

} // namespace
