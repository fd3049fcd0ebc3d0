// Boss-area enemy drawing through the draw-call log, on fixture banks: every
// cell of banks 0-2 carries a handle that names its bank, image and frame,
// the frame records give three shapes (the ordinary images, the pose, image
// 20), and a test anim frame picks the cell, so no boss behaviour is needed.
// The handles name no loaded picture: the log records each call all the same.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "enemy/enemy.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"
#include "support/fake_sheets.h"
#include "support/stage_fixture.h"

namespace {

// The angle of one rotation step in radians. Expected angles are written as step counts times
// this, so 64 steps must log 1.570796 and 192 steps 4.712388, as the Vau cases check.
constexpr double kStep = 0.0245436875;
// Resource slots that SetUp gives Zet and Sug. Their cells come from banks 1 and 2, and every
// other type stays on bank 0.
constexpr int kZetBank = 1, kSugBank = 2;
// The expected positions use 300 and 400 although the slot stands at fractional coordinates, so
// the draw must drop the fraction. Rounding 300.7 up would move every placement check by one
// pixel.
constexpr int kX = 300, kY = 400; // the slot stands at (300.7, 400.2)

// Packs bank, image and frame into one number. SetUp keeps image and frame below 32, so each cell
// of the three banks gets a handle of its own. Example: bank 1, image 7, frame 2 gives 268435456 +
// 1024 + 224 + 2 = 268436706.
int BankHandle(int bank, int image, int frame) {
    return (1 << 28) + bank * 1024 + image * 32 + frame;
}
// p_ef_NN is sheet NN, e_ef_NN sheet 78 + NN.
constexpr int P = 0, E = 78;

// Cell size and anchor, copied into both the frame record and the sprite entry. A body placed by
// its anchor starts ax to the left of the slot, or w − ax to the left when mirrored.
struct Shape {
    int w, h, ax, ay;
};
// An odd width, and an anchor x that is not half of it.
constexpr Shape kBody{41, 60, 12, 50};
// kPose and kDash differ from kBody, so a draw that read the wrong image's record would land
// elsewhere. Only kDash's anchor y (66, halved for Zet's dash body) shows in an expectation; no
// kPose value does.
constexpr Shape kPose{45, 40, 20, 36};
constexpr Shape kDash{51, 70, 25, 66};
// Chooses the shape by image index alone: ENEMY_IMAGE_POSE gets kPose, image 20 gets kDash and any
// other image kBody. The same shape therefore holds in all three banks and all 32 frames.
Shape ShapeOf(int image) {
    return image == ENEMY_IMAGE_POSE ? kPose : image == 20 ? kDash : kBody;
}

// The frame TestAnimFrame returns. SetUp resets it to 2, which is why most expected handles end in
// frame 2. OutOfRangeIndicesDrawNothing sets it to 40 to step past the 32 frames.
int g_testFrame = 2;
// Installed as g_enemyAnimFrameForTest. It ignores the slot, so the frame drawn is set by
// g_testFrame and not by any action timeline.
int TestAnimFrame(EnemySlot*) {
    return g_testFrame;
}

// The sheets FakeSheets registers in SetUp. Each SheetHandle the tests expect is among these: the
// P + 16 ring, the E + 11 flicker, the E + 34 glows, the E + 61 and E + 68 orb layers, and the
// aide 21 sheets.
const int kSheets[] = {P + 16, P + 19, P + 20, P + 30, P + 32, P + 33, P + 34,
                       P + 71, E + 11, E + 34, E + 61, E + 68, E + 73};

class BossDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        // The stage reset comes first so the settings after it are not wiped. InitTrigTables fills
        // g_negSinTable, which AuraScale reads.
        ResetStageState();
        InitTrigTables();
        g_bossPhase = SpecialSlot{};
        // Every type starts on resource slot 0, that is bank 0. AIDE19 still expects bank 2 in its
        // handles, so its cells follow Sug's slot and not its own.
        for (int32_t& slot : g_enemyResourceSlot)
            slot = 0;
        g_enemyResourceSlot[ENEMY_TYPE_ZET] = kZetBank;
        g_enemyResourceSlot[ENEMY_TYPE_SUG] = kSugBank;
        // Fills all 3 × 32 × 32 cells. Each frame record gets its image's shape, and each sprite
        // gets the packed handle with the same width and height.
        for (int b = 0; b < 3; b++)
            for (int i = 0; i < 32; i++)
                for (int f = 0; f < 32; f++) {
                    const Shape s = ShapeOf(i);
                    FrameRecord& r = g_enemyFrames[b][i][f];
                    // Cleared first so no field left by an earlier test survives beside the four
                    // set here.
                    r = FrameRecord{};
                    r.cellWidth = uint16_t(s.w);
                    r.cellHeight = uint16_t(s.h);
                    r.anchorX = uint16_t(s.ax);
                    r.anchorY = uint16_t(s.ay);
                    g_enemySprites[b][i][f] = {BankHandle(b, i, f), s.w, s.h};
                }
        sheets.Fake(kSheets);
        // Reset each time because OutOfRangeIndicesDrawNothing changes it.
        g_testFrame = 2;
        g_enemyAnimFrameForTest = TestAnimFrame;
        // Two slots are drawn. Slot 1 holds the partner boss in the aide tests and the second
        // enemy in the blend-carry check.
        g_enemySlotCount = 2;
        // Mode frame 9 feeds AuraScale's wave. With tick 0 from the cleared g_bossPhase, it also
        // keeps the blink off, so most bodies end on BLEND_MODE_NONE.
        g_modeFrame = 9;
        // White tint and no blend as the starting draw state, because a draw can inherit the blend
        // left by the one before it.
        SetDrawTint(255, 255, 255);
        SetBlendMode(BLEND_MODE_NONE, 255);
        EnableDrawLog(true);
        ClearDrawLog();
    }
    // Undoes the hook, the faked sheets and the fixture banks, so nothing from these tests reaches
    // another fixture.
    void TearDown() override {
        EnableDrawLog(false);
        g_enemyAnimFrameForTest = nullptr;
        sheets.Restore();
        // The banks are zeroed after Restore, so no fixture handle stays in g_enemySprites.
        std::memset(g_enemyFrames, 0, sizeof g_enemyFrames);
        std::memset(g_enemySprites, 0, sizeof g_enemySprites);
        g_bossPhase = SpecialSlot{};
        SetDrawTint(255, 255, 255);
        SetBlendMode(BLEND_MODE_NONE, 255);
        ResetStageState();
    }

    // Gives a slot a fresh enemy: alive (hp 900), settled at age 40, with phasesLeft 3 so Lst
    // never looks beaten by accident, and at fractional coordinates. It returns a reference so
    // each test tweaks fields afterwards.
    static EnemySlot& Put(int type, uint8_t state = ENEMY_STATE_IDLE, uint8_t facing = 0, int slot = 0) {
        EnemySlot& e = g_enemySlots[slot];
        e = EnemySlot{};
        e.type = uint8_t(type);
        e.state = state;
        e.facing = facing;
        e.age = 40;
        e.hp = 900;
        e.phasesLeft = 3;
        e.x = 300.7f;
        e.y = 400.2f;
        return e;
    }
    // Clears first, so each returned log holds only this DrawEnemies pass.
    static std::vector<DrawLogEntry> Draw() {
        ClearDrawLog();
        DrawEnemies();
        return GetDrawLog();
    }
    // The aura's expected scale: 1.1 plus a tenth of g_negSinTable at 4 × g_modeFrame mod 256,
    // divided by 256. It reads g_modeFrame when called, so tests must set the frame before calling
    // it. At the default frame 9 it reads entry 36.
    static double AuraScale() { return 1.1 + 0.1 * (g_negSinTable[(4 * g_modeFrame) % 256] / 256); }

    FakeSheets sheets;
};

// A cell centred on (x, y) with DrawSpriteRotatedCam.
void ExpectCentred(const DrawLogEntry& l, int handle, double x, double y, double scale, double steps,
                   int mirror, const std::string& what) {
    // Both wrappers log as DrawImageRotatedF, with a the scale, b the angle (steps × kStep) and c
    // the mirror flag.
    EXPECT_EQ(l.op, "DrawImageRotatedF") << what;
    EXPECT_EQ(l.handle, handle) << what;
    EXPECT_DOUBLE_EQ(l.x, x) << what;
    EXPECT_DOUBLE_EQ(l.y, y) << what;
    EXPECT_NEAR(l.a, scale, 1e-9) << what;
    EXPECT_NEAR(l.b, steps * kStep, 1e-9) << what;
    EXPECT_DOUBLE_EQ(l.c, mirror) << what;
}
// A cell drawn by its top-left corner (the wrappers log its centre).
void ExpectTopLeft(const DrawLogEntry& l, int handle, int x0, int y0, Shape s, int mirror,
                   const std::string& what) {
    EXPECT_EQ(l.op, "DrawImageRotatedF") << what;
    EXPECT_EQ(l.handle, handle) << what;
    // Integer division: width 41 gives 20, so a top-left x of 271 logs a centre x of 291, and
    // height 60 adds 30 to y.
    EXPECT_DOUBLE_EQ(l.x, x0 + s.w / 2) << what;
    EXPECT_DOUBLE_EQ(l.y, y0 + s.h / 2) << what;
    // Top-left draws are neither scaled nor turned.
    EXPECT_DOUBLE_EQ(l.a, 1.0) << what;
    EXPECT_DOUBLE_EQ(l.b, 0.0) << what;
    EXPECT_DOUBLE_EQ(l.c, mirror) << what;
}
void ExpectBlend(const DrawLogEntry& l, int mode, int param, const std::string& what) {
    EXPECT_EQ(l.blendMode, mode) << what;
    EXPECT_EQ(l.blendParam, param) << what;
}
void ExpectTint(const DrawLogEntry& l, int r, int g, int b, const std::string& what) {
    EXPECT_EQ(l.tintR, r) << what;
    EXPECT_EQ(l.tintG, g) << what;
    EXPECT_EQ(l.tintB, b) << what;
}

// Per type: the appear limit, the bank, the body's placement (centred by its
// width, or by its anchor) and the facing that mirrors it.
TEST_F(BossDraw, AppearLimitPlacementAndMirrorByType) {
    // appearLimit −1 marks types with no appear check. anchored says whether x is placed by anchor
    // x. lift is added to y − anchorY.
    struct Case {
        int type, appearLimit;
        bool anchored, mirroredLeft;
        int bank, lift;
    };
    const Case cases[] = {
        {ENEMY_TYPE_WIX, 250, false, true, 0, 24},       {ENEMY_TYPE_DRU, 250, false, false, 0, 24},
        {ENEMY_TYPE_PAV, 250, false, false, 0, 24},      {ENEMY_TYPE_IBB, -1, false, true, 0, 24},
        {ENEMY_TYPE_ZET, -1, true, false, kZetBank, 24}, {ENEMY_TYPE_VAU, -1, true, false, 0, 24},
        {ENEMY_TYPE_SUG, -1, true, false, kSugBank, 28}, {ENEMY_TYPE_AIDE19, -1, true, false, kSugBank, 28},
        {ENEMY_TYPE_RV1, 250, true, true, 0, 24},        {ENEMY_TYPE_RV2, 250, true, true, 0, 24},
        {ENEMY_TYPE_RV3, 250, true, true, 0, 24},        {ENEMY_TYPE_LST, 32, true, false, 0, 24},
    };
    for (const Case& c : cases) {
        const std::string what = "type " + std::to_string(c.type);
        // In APPEAR the enemy logs nothing while age equals the limit and shows at limit + 1. A −1
        // type already shows at age 0.
        if (c.appearLimit >= 0) {
            Put(c.type, ENEMY_STATE_APPEAR).age = c.appearLimit;
            EXPECT_TRUE(Draw().empty()) << what;
        }
        Put(c.type, ENEMY_STATE_APPEAR).age = c.appearLimit + 1;
        EXPECT_FALSE(Draw().empty()) << what << " shows once past its limit";
        for (uint8_t facing : {0, 1}) {
            EnemySlot& e = Put(c.type, ENEMY_STATE_IDLE, facing);
            e.image = 7;
            const auto log = Draw();
            // At least an aura and the body, with the body last.
            ASSERT_GE(log.size(), 2u) << what;
            const bool mirror = c.mirroredLeft ? facing == 1 : facing == 0;
            // For kBody, centring by width gives 300 − 20 = 280. Placing by anchor gives 300 − 12
            // = 288 unmirrored, or 300 + 12 − 41 = 271 mirrored, where the anchor is counted from
            // the right edge.
            const int x0 = !c.anchored ? kX - 41 / 2 : mirror ? kX + 12 - 41 : kX - 12;
            // y0 is 400 − 50 + lift: 374 for lift 24, and 378 for Sug and aide 19.
            ExpectTopLeft(log.back(), BankHandle(c.bank, 7, 2), x0, kY - 50 + c.lift, kBody, mirror,
                          what + " facing " + std::to_string(facing));
            EXPECT_EQ(log.back().blendMode, BLEND_MODE_NONE) << what;
        }
    }
}

// The aura sets a red tint of its own and the body follows the reset to
// white, so a dying boss never blinks red; Hul, with no aura, does.
TEST_F(BossDraw, AuraThenWhiteBodyWhileDyingAndHulKeepsTheDyingTint) {
    // Wix facing 1 is mirrored, as in its case row. hp 0 at age 4 gives the dying look.
    EnemySlot& wix = Put(ENEMY_TYPE_WIX, ENEMY_STATE_IDLE, 1);
    wix.hp = 0;
    wix.age = 4;
    auto log = Draw();
    ASSERT_EQ(log.size(), 2u);
    // Centred draws sit at y − anchorY/2 + lift: 400 − 25 + 24 = 399, using half the anchor y
    // (50), not half the height (60).
    ExpectCentred(log[0], BankHandle(0, 0, 2), kX, kY - 50 / 2 + 24, AuraScale(), 0, 1, "aura");
    ExpectTint(log[0], 255, 0, 0, "aura");
    ExpectBlend(log[0], BLEND_MODE_ADD, 96, "aura");
    ExpectTint(log[1], 255, 255, 255, "body");
    ExpectBlend(log[1], BLEND_MODE_NONE, 255, "body");

    // Hul facing 0 is still mirrored (x 271). Even with hitWindow 20 it logs a single draw.
    EnemySlot& hul = Put(ENEMY_TYPE_HUL);
    hul.hp = 0;
    hul.age = 4;
    hul.hitWindow = 20; // no ring either
    log = Draw();
    ASSERT_EQ(log.size(), 1u);
    ExpectTopLeft(log[0], BankHandle(0, 0, 2), kX + 12 - 41, kY - 50 + 24, kBody, 1, "Hul's body");
    // The body keeps the dying tint 255,160,160 because no aura draws before it to reset the tint.
    ExpectTint(log[0], 255, 160, 160, "Hul's body");
    ExpectBlend(log[0], BLEND_MODE_NONE, 255, "Hul's body");
}

// The ring 12 pixels up while the boss cannot be hit; the blink only while
// a phase's tick runs (not in its cut-in hold), and for Zet only alive.
TEST_F(BossDraw, RingAndBlinkNeedThePhaseTick) {
    // hp lets Zet be compared at 0 and 1. mode and param are the expected blend of the last draw.
    struct Case {
        int type, hitWindow, tick, hp, modeFrame;
        int mode, param;
    };
    const Case cases[] = {
        {ENEMY_TYPE_WIX, 10, 0, 900, 8, BLEND_MODE_NONE, 255},
        {ENEMY_TYPE_WIX, 10, 3, 900, 8, BLEND_MODE_ALPHA, 192},
        {ENEMY_TYPE_WIX, 10, 3, 900, 9, BLEND_MODE_NONE, 255},
        {ENEMY_TYPE_WIX, -2, 3, 900, 8, BLEND_MODE_NONE, 255},
        {ENEMY_TYPE_ZET, 10, 3, 0, 8, BLEND_MODE_NONE, 255},
        {ENEMY_TYPE_ZET, 10, 3, 1, 8, BLEND_MODE_ALPHA, 192},
        {ENEMY_TYPE_LST, 10, 3, 900, 12, BLEND_MODE_ALPHA, 192},
        {ENEMY_TYPE_SUG, 30, 1, 900, 4, BLEND_MODE_ALPHA, 192},
    };
    for (const Case& c : cases) {
        const std::string what = "type " + std::to_string(c.type) + " window " + std::to_string(c.hitWindow) +
                                 " tick " + std::to_string(c.tick) + " frame " + std::to_string(c.modeFrame);
        EnemySlot& e = Put(c.type);
        e.hitWindow = int16_t(c.hitWindow);
        e.hp = int16_t(c.hp);
        g_bossPhase.tick = uint16_t(c.tick);
        g_modeFrame = c.modeFrame;
        const auto log = Draw();
        ASSERT_FALSE(log.empty()) << what;
        const bool ring = c.hitWindow > 0;
        EXPECT_EQ(log[0].handle == SheetHandle(P + 16, 1), ring) << what;
        if (ring) {
            const int w = c.hitWindow;
            // Ring scale is 0.8 − (24 − w) × 0.003, turned 2w steps: w 10 gives 0.758 and 20
            // steps.
            ExpectCentred(log[0], SheetHandle(P + 16, 1), kX, kY - 12, 0.8 - (24 - w) * 0.003, 2 * w, 0,
                          what);
            // Add strength is w × 128 / 24 below 25 (w 10 gives 53 after integer division) and 128
            // from 25 on (w 30).
            ExpectBlend(log[0], BLEND_MODE_ADD, w < 25 ? w * 128 / 24 : 128, what);
        }
        // The blink shows as alpha 192 on the last draw. With tick 3 it is on at frames 8, 12 and
        // 4 and off at 9. It is also off at tick 0, with hitWindow −2, and for Zet at hp 0, but on
        // at hp 1.
        ExpectBlend(log.back(), c.mode, c.param, what);
    }
}

// Thrown: landed, held or in hit-stop, the current frame 8 pixels up; in the
// air the pose, tumbling one turn every 16 frames, its sense and mirroring
// per type (facing right the opposite of facing left).
TEST_F(BossDraw, ThrownBoss) {
    struct Ground {
        const char* what;
        uint8_t airborne;
        int16_t holdState, hitStop;
    };
    // Landed (airborne 0), held (holdState 1) and hit-stop all draw the current image centred 8
    // pixels up, aura then body, with the same cell for both.
    for (const Ground& g :
         {Ground{"landed", 0, 0, 0}, Ground{"held", 1, 1, 0}, Ground{"hit-stop", 1, 0, 3}}) {
        EnemySlot& e = Put(ENEMY_TYPE_DRU, ENEMY_STATE_DOWN, 0);
        e.heavyFall = 1;
        e.airborne = g.airborne;
        e.holdState = g.holdState;
        e.hitStop = g.hitStop;
        e.hitWindow = 20; // no ring when thrown
        e.image = ENEMY_IMAGE_DOWN;
        const auto log = Draw();
        ASSERT_EQ(log.size(), 2u) << g.what;
        // The aura is red and additive at 96. The body that follows is reset to white and no
        // blend.
        ExpectCentred(log[0], BankHandle(0, 4, 2), kX, kY - 8, AuraScale(), 0, 1, g.what);
        ExpectTint(log[0], 255, 0, 0, g.what);
        ExpectBlend(log[0], BLEND_MODE_ADD, 96, g.what);
        ExpectCentred(log[1], BankHandle(0, 4, 2), kX, kY - 8, 1, 0, 1, g.what);
        ExpectTint(log[1], 255, 255, 255, g.what);
        ExpectBlend(log[1], BLEND_MODE_NONE, 255, g.what);
    }
    // In the air the tumble turns 16 steps a frame: age 3 gives 48 steps in one sense and 256 − 48
    // = 208 in the other. Which sense and mirror apply depends on type and facing.
    struct Air {
        int type;
        uint8_t facing;
        int steps, mirror;
    };
    // age 3: 48 steps (+) or 208 (−).
    const Air cases[] = {
        {ENEMY_TYPE_WIX, 1, 48, 1}, {ENEMY_TYPE_WIX, 0, 208, 0}, {ENEMY_TYPE_DRU, 1, 208, 1},
        {ENEMY_TYPE_DRU, 0, 48, 0}, {ENEMY_TYPE_PAV, 1, 48, 0},  {ENEMY_TYPE_IBB, 1, 208, 1},
        {ENEMY_TYPE_ZET, 1, 48, 0}, {ENEMY_TYPE_VAU, 1, 208, 0}, {ENEMY_TYPE_VAU, 0, 48, 1},
        {ENEMY_TYPE_RV2, 1, 48, 1}, {ENEMY_TYPE_SUG, 1, 48, 0},  {ENEMY_TYPE_SUG, 0, 208, 1},
    };
    for (const Air& c : cases) {
        const std::string what = "type " + std::to_string(c.type) + " facing " + std::to_string(c.facing);
        EnemySlot& e = Put(c.type, ENEMY_STATE_DOWN, c.facing);
        e.heavyFall = 1;
        e.airborne = 1;
        e.age = 3;
        // The bank comes from the resource slot table, so Zet reads bank 1 and Sug bank 2. The
        // pose is image 5 frame 0 although g_testFrame is 2.
        const int bank = g_enemyResourceSlot[c.type];
        const auto log = Draw();
        ASSERT_EQ(log.size(), 2u) << what;
        // Aura and pose share the centre (300, 400), with no lift, the same turn and the same
        // mirror.
        ExpectCentred(log[0], BankHandle(bank, 5, 0), kX, kY, AuraScale(), c.steps, c.mirror, what + " aura");
        ExpectCentred(log[1], BankHandle(bank, 5, 0), kX, kY, 1, c.steps, c.mirror, what + " pose");
        ExpectBlend(log[1], BLEND_MODE_NONE, 255, what);
    }
    // Sug landed is drawn as usual: its pivoted aura and its body.
    EnemySlot& sug = Put(ENEMY_TYPE_SUG, ENEMY_STATE_DOWN, 0);
    // heavyFall with airborne 0, facing 0: landed, so the tumble does not apply.
    sug.heavyFall = 1;
    const auto log = Draw();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].op, "DrawImageRotatedAtF");
    EXPECT_EQ(log[0].mirror, 1) << "Sug's pivoted aura is mirrored facing right, as its body";
    // The body is mirrored at 271 with Sug's lift of 28.
    ExpectTopLeft(log[1], BankHandle(kSugBank, 0, 2), kX + 12 - 41, kY - 50 + 28, kBody, 1, "Sug landed");
}

// Hul thrown: its current frame 8 up mirrored facing left, or in the air
// image 5 frame 3 tumbling + and mirrored facing left.
TEST_F(BossDraw, HulThrownAndStunFlicker) {
    EnemySlot& e = Put(ENEMY_TYPE_HUL, ENEMY_STATE_DOWN, 1);
    e.heavyFall = 1;
    auto log = Draw();
    ASSERT_EQ(log.size(), 1u);
    // Landed Hul: centred 8 up, with no aura, mirrored facing left.
    ExpectCentred(log[0], BankHandle(0, 0, 2), kX, kY - 8, 1, 0, 1, "landed");
    e.airborne = 1;
    e.age = 3;
    log = Draw();
    ASSERT_EQ(log.size(), 1u);
    // In the air Hul uses image 5 frame 3 instead of frame 0, turning 48 steps at age 3.
    ExpectCentred(log[0], BankHandle(0, 5, 3), kX, kY, 1, 48, 1, "in the air, facing left");
    e.facing = 0;
    log = Draw();
    ASSERT_EQ(log.size(), 1u);
    ExpectCentred(log[0], BankHandle(0, 5, 3), kX, kY, 1, 208, 0, "in the air, facing right");

    // Stunned: the flicker 12 pixels up, bilinear, then the body nearest.
    EnemySlot& s = Put(ENEMY_TYPE_HUL);
    s.knockback = KNOCKBACK_STUN_2;
    s.age = 3;
    // y is exactly 400 so n is whole: 20 × 400 + 100 = 8100 at mode frame 100. The default 400.2
    // would change it.
    s.y = 400.0f;
    g_modeFrame = 100;
    log = Draw();
    ASSERT_EQ(log.size(), 2u);
    const int n = 20 * 400 + 100; // 8100
    // Scale 0.5 + (8100 mod 61) × 0.01 = 0.5 + 48 × 0.01 = 0.98. Turn 8100 mod 257 = 133 steps.
    ExpectCentred(log[0], SheetHandle(E + 11, 0), kX, kY - 12, 0.5 + (n % 61) * 0.01, n % 257, 0, "flicker");
    EXPECT_EQ(log[0].blendMode, BLEND_MODE_ADD);
    EXPECT_EQ(log[0].sampling, SAMPLING_BILINEAR);
    EXPECT_EQ(log[1].sampling, SAMPLING_NEAREST);
    ExpectBlend(log[1], BLEND_MODE_NONE, 255, "Hul's body is solid");
}

// Three copies for k = 0, 4 and 8 at n = (age + k) mod 16: add 96 − 6n,
// scale 1.1 + n × growth. At age 5, n is 5, 9 and 13.
TEST_F(BossDraw, ShockCopiesAtAge5) {
    struct Case {
        int type, action, frame;
        uint8_t airborne;
        double growth;
        bool beforeAura;
    };
    // Dru action 1 from frame 4, Ibb actions 3 and 4, and Pav action 6 in the air. Pav's copies
    // grow by 0.14 and come after the aura.
    const Case cases[] = {
        {ENEMY_TYPE_DRU, 1, 4, 0, 0.12, false},
        {ENEMY_TYPE_IBB, 3, 9, 0, 0.12, false},
        {ENEMY_TYPE_IBB, 4, 0, 0, 0.12, false},
        {ENEMY_TYPE_PAV, 6, 0, 1, 0.14, true},
    };
    for (const Case& c : cases) {
        const std::string what = "type " + std::to_string(c.type) + " action " + std::to_string(c.action);
        EnemySlot& e = Put(c.type, ENEMY_STATE_ACTION, 0);
        e.action = uint8_t(c.action);
        e.frame = uint8_t(c.frame);
        e.airborne = c.airborne;
        e.age = 5;
        e.image = uint8_t(c.action + 6);
        const auto log = Draw();
        ASSERT_EQ(log.size(), 5u) << what;
        // Five draws: the three copies plus aura and body. The copies start at 0 when they precede
        // the aura, otherwise at 1.
        const int first = c.beforeAura ? 0 : 1;
        EXPECT_NEAR(log[c.beforeAura ? 3 : 0].a, AuraScale(), 1e-9) << what << ": the aura";
        // Facing 0 is mirrored for Dru and Pav but not for Ibb.
        const int mirror = c.type == ENEMY_TYPE_IBB ? 0 : 1; // facing right
        const int n[3] = {5, 9, 13};
        for (int k = 0; k < 3; k++) {
            const DrawLogEntry& l = log[first + k];
            // For Dru the scales are 1.1 + 5 × 0.12 = 1.7, then 2.18 and 2.66, and the add
            // strengths are 66, 42 and 18.
            ExpectCentred(l, BankHandle(0, c.action + 6, 2), kX, kY - 25 + 24, 1.1 + n[k] * c.growth, 0,
                          mirror, what);
            ExpectTint(l, 255, 64, 64, what);
            ExpectBlend(l, BLEND_MODE_ADD, 96 - n[k] * 6, what);
        }
    }
    // Outside their windows: Dru before frame 4, Pav's action 8 before age 72.
    EnemySlot& dru = Put(ENEMY_TYPE_DRU, ENEMY_STATE_ACTION);
    dru.action = 1;
    dru.frame = 3;
    // Dru at frame 3 logs only aura and body.
    EXPECT_EQ(Draw().size(), 2u);
    EnemySlot& pav = Put(ENEMY_TYPE_PAV, ENEMY_STATE_ACTION);
    pav.action = 8;
    pav.age = 71;
    EXPECT_EQ(Draw().size(), 2u);
    // Pav's action 8 copies start at age 72; 72 mod 16 = 8 gives the first copy 96 − 48 = 48.
    pav.age = 72;
    const auto log = Draw();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].blendParam, 96 - 8 * 6) << "n = 72 mod 16";
}

// Pav's red trail: 16 ghosts, oldest first at alpha 8 up to the newest at
// 128, each at a history position of its own and placed by its anchor.
TEST_F(BossDraw, PavAndHulTrailsComeFrom16DistinctPositions) {
    // Pav uses action 6 frame 6 and Hul action 0 frame 2. Both are dying (hp 0, age 4).
    for (int type : {ENEMY_TYPE_PAV, ENEMY_TYPE_HUL}) {
        const std::string what = "type " + std::to_string(type);
        EnemySlot& e = Put(type, ENEMY_STATE_ACTION, 0);
        e.action = type == ENEMY_TYPE_PAV ? 6 : 0;
        e.frame = type == ENEMY_TYPE_PAV ? 6 : 2;
        e.hp = 0;
        e.age = 4; // dying: the trail ends on white all the same
        // History entry k holds x 100 + 10k and y 300 + k, with images cycling 6, 7, 8 and frames
        // 0 to 3, so each ghost's handle and place can be told apart.
        for (int k = 0; k < 16; k++) {
            e.xHistory[k] = int16_t(100 + 10 * k);
            e.yHistory[k] = int16_t(300 + k);
            e.imageHistory[k] = uint8_t(6 + k % 3);
            e.frameHistory[k] = uint8_t(k % 4);
        }
        const auto log = Draw();
        // Pav logs 16 ghosts, aura and body (18). Hul has no aura (17).
        ASSERT_EQ(log.size(), type == ENEMY_TYPE_PAV ? 18u : 17u) << what;
        std::set<std::pair<double, double>> places;
        for (int j = 1; j <= 16; j++) {
            // Ghost j reads history 16 − j: the first draw is entry 15 at alpha 8 and the last is
            // entry 0 at alpha 128, so entry 0 is the newest.
            const int k = 16 - j;
            const DrawLogEntry& l = log[j - 1];
            // Placed by anchor and mirrored: entry 15 gives x0 = 250 + 12 − 41 = 221 and y0 = 315
            // − 50 + 24 = 289.
            ExpectTopLeft(l, BankHandle(0, 6 + k % 3, k % 4), 100 + 10 * k + 12 - 41, 300 + k - 50 + 24,
                          kBody, 1, what + " ghost " + std::to_string(j));
            ExpectBlend(l, BLEND_MODE_ALPHA, 8 * j, what);
            ExpectTint(l, 255, 0, 0, what);
            places.insert({l.x, l.y});
        }
        EXPECT_EQ(places.size(), 16u) << what;
        ExpectTint(log.back(), 255, 255, 255, what + ": the body after the trail");
        ExpectBlend(log.back(), BLEND_MODE_NONE, 255, what);
    }
    EnemySlot& early = Put(ENEMY_TYPE_PAV, ENEMY_STATE_ACTION);
    early.action = 6;
    early.frame = 5;
    EXPECT_EQ(Draw().size(), 2u) << "no trail before frame 6";
}

// Zet: a green trail in actions 7-14 before the ring; in action 14 the
// ghosts and the body (image 20) are centred.
TEST_F(BossDraw, ZetGreenTrailAndDashBody) {
    // Actions 9 and 14 use images 15 and 20. hitWindow 5 puts a ring between the trail and the
    // aura.
    for (int action : {9, 14}) {
        const std::string what = "action " + std::to_string(action);
        EnemySlot& e = Put(ENEMY_TYPE_ZET, ENEMY_STATE_ACTION, 0);
        e.action = uint8_t(action);
        e.image = uint8_t(action + 6);
        e.hitWindow = 5;
        for (int k = 0; k < 16; k++) {
            e.xHistory[k] = int16_t(100 + 10 * k);
            e.yHistory[k] = int16_t(300 + k);
            e.imageHistory[k] = 8;
            e.frameHistory[k] = uint8_t(k);
        }
        const auto log = Draw();
        ASSERT_EQ(log.size(), 19u) << what; // 16 ghosts, ring, aura, body
        for (int j = 1; j <= 16; j++) {
            const int k = 16 - j;
            const DrawLogEntry& l = log[j - 1];
            // Every ghost is image 8, with frame equal to its history index.
            const int handle = BankHandle(kZetBank, 8, k);
            if (action == 14)
                ExpectCentred(l, handle, 100 + 10 * k, 300 + k - 25 + 24, 1, 0, 1, what);
            else
                ExpectTopLeft(l, handle, 100 + 10 * k + 12 - 41, 300 + k - 50 + 24, kBody, 1, what);
            // Zet's ghosts add with strength 2j, from 2 up to 32.
            ExpectBlend(l, BLEND_MODE_ADD, 2 * j, what);
            ExpectTint(l, 0, 255, 128, what);
        }
        EXPECT_EQ(log[16].handle, SheetHandle(P + 16, 1)) << what;
        // Nothing resets the tint between the trail and the ring.
        ExpectTint(log[16], 0, 255, 128, what + ": the ring keeps the trail's tint");
        ExpectTint(log[17], 255, 0, 0, what + ": aura");
        if (action == 14)
            ExpectCentred(log[18], BankHandle(kZetBank, 20, 2), kX, kY - 66 / 2 + 24, 1, 0, 1,
                          what + ": dash body");
        else
            ExpectTopLeft(log[18], BankHandle(kZetBank, 15, 2), kX + 12 - 41, kY - 50 + 24, kBody, 1, what);
        EXPECT_EQ(e.image, action + 6) << "the slot keeps its image";
    }
}

// Vau's aura turns about a pivot of its cell; diving it lies on its side,
// in actions 4 and 8 it is turned by its angle 16 pixels up.
TEST_F(BossDraw, VauAuraPivotAndTurns) {
    // pivotX and pivotY are offsets within the cell. auraSteps 256 is a full turn. bodyAngle −1
    // marks a body drawn by its top-left corner.
    struct Case {
        const char* what;
        uint8_t facing;
        int action;
        uint8_t airborne;
        int work0;
        int pivotX, pivotY, auraSteps;
        double bodyAngle;
        int bodyMirror;
    };
    // Standing, the pivot x is anchor x (12) facing left and 41 − 12 = 29 facing right, and the
    // pivot y is 26. Diving in the air, work0 14 adds 16 and turns 192 steps, and work0 18 adds 48
    // and turns 64 steps. work0 15, or being on the ground, looks like standing.
    const Case cases[] = {
        {"standing, facing right", 0, -1, 0, 0, 41 - 12, 50 - 24, 256, -1, 1},
        {"standing, facing left", 1, -1, 0, 0, 12, 50 - 24, 256, -1, 0},
        {"diving, facing left", 1, 3, 1, 14, 12, 50 - 24 + 16, 192, 4.712388, 0},
        {"diving, facing right", 0, 3, 1, 18, 41 - 12, 50 - 24 + 48, 64, 1.570796, 1},
        {"action 3 off the beat", 0, 3, 1, 15, 41 - 12, 50 - 24, 256, -1, 1},
        {"action 3 on the ground", 0, 3, 0, 14, 41 - 12, 50 - 24, 256, -1, 1},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Put(ENEMY_TYPE_VAU, c.action < 0 ? ENEMY_STATE_IDLE : ENEMY_STATE_ACTION, c.facing);
        e.action = uint8_t(c.action < 0 ? 0 : c.action);
        e.airborne = c.airborne;
        e.work0 = uint16_t(c.work0);
        const auto log = Draw();
        ASSERT_EQ(log.size(), 2u) << c.what;
        EXPECT_EQ(log[0].op, "DrawImageRotatedAtF") << c.what;
        EXPECT_DOUBLE_EQ(log[0].x, kX) << c.what;
        EXPECT_DOUBLE_EQ(log[0].y, kY) << c.what;
        // For the pivoted op, a and b are the pivot, c the scale and d the angle.
        EXPECT_DOUBLE_EQ(log[0].a, c.pivotX) << c.what;
        EXPECT_DOUBLE_EQ(log[0].b, c.pivotY) << c.what;
        EXPECT_NEAR(log[0].c, AuraScale(), 1e-9) << c.what;
        EXPECT_NEAR(log[0].d, c.auraSteps * kStep, 1e-9) << c.what;
        EXPECT_EQ(log[0].mirror, c.facing == 0 ? 1 : 0) << c.what << ": the aura mirrored facing right";
        ExpectBlend(log[0], BLEND_MODE_ADD, 96, c.what);
        if (c.bodyAngle >= 0) {
            EXPECT_NEAR(log[1].b, c.bodyAngle, 1e-9) << c.what;
            // 4.712388 is 192 steps and 1.570796 is 64 steps. The turned body is centred on (300,
            // 400).
            ExpectCentred(log[1], BankHandle(0, 0, 2), kX, kY, 1, log[1].b / kStep, c.bodyMirror, c.what);
        } else {
            const int x0 = c.bodyMirror ? kX + 12 - 41 : kX - 12;
            ExpectTopLeft(log[1], BankHandle(0, 0, 2), x0, kY - 50 + 24, kBody, c.bodyMirror, c.what);
        }
    }
    for (uint8_t facing : {0, 1}) {
        EnemySlot& e = Put(ENEMY_TYPE_VAU, ENEMY_STATE_ACTION, facing);
        e.action = 8;
        e.angle = 10;
        const auto log = Draw();
        ASSERT_EQ(log.size(), 2u);
        // Angle 10 gives 118 steps facing left and 246 facing right, 128 apart. Both aura and body
        // are centred 16 up, mirrored when facing is 1.
        const int steps = facing == 1 ? 118 : 246;
        ExpectCentred(log[0], BankHandle(0, 0, 2), kX, kY - 16, AuraScale(), steps, facing, "action 8 aura");
        ExpectCentred(log[1], BankHandle(0, 0, 2), kX, kY - 16, 1, steps, facing, "action 8 body");
    }
}

// Vau's action 6: no aura; by frame and age it darkens and fades out, is
// gone, and fades back in dark before it brightens. The ring still shows.
TEST_F(BossDraw, VauVanishingAct) {
    struct Case {
        int frame, age;
        bool drawn;
        int mode, param, grey;
    };
    // Frame 10 darkens (age 20: 12 × 255 / 32 = 95), stays black, then fades by alpha (age 100:
    // 111) and is gone at 129. Frame 11 is gone. Frame 12 returns black (age 32: alpha 127), is
    // solid black at 96, then brightens (age 100: 31) to white at 129.
    const Case cases[] = {
        {10, 20, true, BLEND_MODE_NONE, 255, (32 - 20) * 255 / 32},
        {10, 40, true, BLEND_MODE_NONE, 255, 0},
        {10, 100, true, BLEND_MODE_ALPHA, 28 * 255 / 64, 0},
        {10, 129, false, 0, 0, 0},
        {11, 50, false, 0, 0, 0},
        {12, 32, true, BLEND_MODE_ALPHA, 32 * 255 / 64, 0},
        {12, 96, true, BLEND_MODE_NONE, 255, 0},
        {12, 100, true, BLEND_MODE_NONE, 255, 4 * 255 / 32},
        {12, 129, true, BLEND_MODE_NONE, 255, 255},
        {7, 5, true, BLEND_MODE_NONE, 255, 255},
    };
    for (const Case& c : cases) {
        const std::string what = "frame " + std::to_string(c.frame) + " age " + std::to_string(c.age);
        EnemySlot& e = Put(ENEMY_TYPE_VAU, ENEMY_STATE_ACTION, 0);
        e.action = 6;
        e.frame = uint8_t(c.frame);
        e.age = c.age;
        // hitWindow 30 at tick 1 puts the ring first in every case, even when the body is gone.
        e.hitWindow = 30;
        g_bossPhase.tick = 1;
        g_modeFrame = 8;
        const auto log = Draw();
        ASSERT_EQ(log.size(), c.drawn ? 2u : 1u) << what;
        EXPECT_EQ(log[0].handle, SheetHandle(P + 16, 1)) << what;
        if (!c.drawn) continue;
        ExpectTopLeft(log[1], BankHandle(0, 0, 2), kX + 12 - 41, kY - 50 + 24, kBody, 1, what);
        ExpectBlend(log[1], c.mode, c.param, what);
        ExpectTint(log[1], c.grey, c.grey, c.grey, what);
    }
}

// Lst: two pale copies in place of the aura (also when thrown), faint once
// beaten, and its long fade in action 14.
TEST_F(BossDraw, LstPaleCopiesBeatenAndFade) {
    g_modeFrame = 11; // m = 11 and 3
    EnemySlot& e = Put(ENEMY_TYPE_LST, ENEMY_STATE_IDLE, 0);
    auto log = Draw();
    ASSERT_EQ(log.size(), 3u);
    // Copy m has scale 1.1 + 0.04m and add strength (1280 − 80m)/16: m 11 gives 1.54 and 25, and m
    // 3 gives 1.22 and 65. Both are centred at 399.
    ExpectCentred(log[0], BankHandle(0, 0, 2), kX, kY - 25 + 24, 1.1 + 0.04 * 11, 0, 1, "first copy");
    ExpectBlend(log[0], BLEND_MODE_ADD, (1280 - 80 * 11) / 16, "first copy");
    ExpectTint(log[0], 255, 224, 224, "first copy");
    ExpectCentred(log[1], BankHandle(0, 0, 2), kX, kY - 25 + 24, 1.1 + 0.04 * 3, 0, 1, "second copy");
    ExpectBlend(log[1], BLEND_MODE_ADD, (1280 - 80 * 3) / 16, "second copy");
    ExpectTint(log[2], 255, 255, 255, "body");

    g_modeFrame = 3; // the second copy's phase wraps: (3 − 8) mod 16 = 11
    EXPECT_EQ(Draw()[1].blendParam, (1280 - 80 * 11) / 16);

    e.state = ENEMY_STATE_DOWN;
    e.heavyFall = 1;
    log = Draw();
    ASSERT_EQ(log.size(), 3u) << "thrown: the pale copies stand in for the aura";
    // Thrown, the copies move to 8 up; at mode frame 3 the first copy's m is 3.
    ExpectCentred(log[0], BankHandle(0, 0, 2), kX, kY - 8, 1.1 + 0.04 * 3, 0, 1, "thrown copy");

    struct Case {
        const char* what;
        int hitWindow, tick, phasesLeft, hp, action, work0, age, modeFrame;
        int mode, param;
    };
    // Beaten means hp 0 with one phase left: alpha 64, even in the cut-in hold (tick 0 with a
    // ring). With two phases left it stays solid. Action 14 with work0 1 fades from alpha 255 at
    // age 0 to 159 at age 2000; work0 0 leaves the ordinary blink of 192.
    const Case cases[] = {
        {"beaten", 0, 0, 1, 0, 0, 0, 40, 8, BLEND_MODE_ALPHA, 64},
        {"beaten in the cut-in hold", 10, 0, 1, 0, 0, 0, 40, 8, BLEND_MODE_ALPHA, 64},
        {"down but phases left", 0, 0, 2, 0, 0, 0, 40, 8, BLEND_MODE_NONE, 255},
        {"the fade at age 2000", 10, 5, 3, 900, 14, 1, 2000, 9, BLEND_MODE_ALPHA, 159},
        {"the fade's start", 10, 5, 3, 900, 14, 1, 0, 9, BLEND_MODE_ALPHA, 255},
        {"action 14 without the fade", 10, 5, 3, 900, 14, 0, 2000, 8, BLEND_MODE_ALPHA, 192},
    };
    for (const Case& c : cases) {
        EnemySlot& s = Put(ENEMY_TYPE_LST, c.action ? ENEMY_STATE_ACTION : ENEMY_STATE_IDLE);
        s.hitWindow = int16_t(c.hitWindow);
        s.phasesLeft = uint8_t(c.phasesLeft);
        s.hp = int16_t(c.hp);
        s.action = uint8_t(c.action);
        s.work0 = uint16_t(c.work0);
        s.age = c.age;
        g_bossPhase.tick = uint16_t(c.tick);
        g_modeFrame = c.modeFrame;
        log = Draw();
        ASSERT_FALSE(log.empty()) << c.what;
        ExpectBlend(log.back(), c.mode, c.param, c.what);
    }
}

// Sug and aide 19: Sug's bank, the aura about a pivot 28 up from the
// anchor, the body 4 pixels lower; in action 8 turned 16 pixels up.
TEST_F(BossDraw, SugPivotAuraAndTurn) {
    for (int type : {ENEMY_TYPE_SUG, ENEMY_TYPE_AIDE19}) {
        // Facing 1 is not mirrored for these two, and both read bank 2.
        EnemySlot& e = Put(type, ENEMY_STATE_IDLE, 1);
        auto log = Draw();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].op, "DrawImageRotatedAtF");
        EXPECT_EQ(log[0].handle, BankHandle(kSugBank, 0, 2));
        EXPECT_DOUBLE_EQ(log[0].a, 12) << "anchor x facing left";
        // The pivot y is anchor y minus Sug's lift of 28: 22.
        EXPECT_DOUBLE_EQ(log[0].b, 50 - 28);
        EXPECT_DOUBLE_EQ(log[0].d, 0);
        // The body's top-left is (288, 378).
        ExpectTopLeft(log[1], BankHandle(kSugBank, 0, 2), kX - 12, kY - 50 + 28, kBody, 0, "body");
        e.state = ENEMY_STATE_ACTION;
        e.action = 8;
        e.angle = 20;
        log = Draw();
        ASSERT_EQ(log.size(), 2u);
        // Angle 20 gives 108 steps facing left, centred 16 up and mirrored.
        ExpectCentred(log[0], BankHandle(kSugBank, 0, 2), kX, kY - 16, AuraScale(), 108, 1, "action 8 aura");
        ExpectCentred(log[1], BankHandle(kSugBank, 0, 2), kX, kY - 16, 1, 108, 1, "action 8 body");
    }
}

// Rv1 spins 32 steps every second frame in actions 1 and 7 at frame 4.
TEST_F(BossDraw, Rv1Spin) {
    for (uint8_t facing : {0, 1}) {
        EnemySlot& e = Put(ENEMY_TYPE_RV1, ENEMY_STATE_ACTION, facing);
        e.action = 7;
        e.frame = 4;
        e.age = 5;
        auto log = Draw();
        ASSERT_EQ(log.size(), 2u);
        // 64 steps facing left and 256 − 64 = 192 facing right, both centred 16 up.
        const int steps = facing == 1 ? 64 : 192;
        ExpectCentred(log[0], BankHandle(0, 0, 2), kX, kY - 16, AuraScale(), steps, facing, "spin aura");
        ExpectCentred(log[1], BankHandle(0, 0, 2), kX, kY - 16, 1, steps, facing, "spin body");
        e.frame = 3;
        log = Draw();
        ASSERT_EQ(log.size(), 2u);
        // At frame 3 the spin is off: the aura is back at 400 − 25 + 24 = 399, unturned.
        ExpectCentred(log[0], BankHandle(0, 0, 2), kX, kY - 1, AuraScale(), 0, facing, "off the spin");
    }
}

// Aide 18: two glows, or in action 2 a copy of slot 1 from Zet's bank.
TEST_F(BossDraw, Aide18ShadowOfSlot1) {
    g_modeFrame = 64; // the slow wave at its top: 3 × 64 is 192 steps
    ASSERT_FLOAT_EQ(g_negSinTable[192], 256.0f);
    EnemySlot& e = Put(ENEMY_TYPE_AIDE18, ENEMY_STATE_IDLE, 0);
    auto log = Draw();
    ASSERT_EQ(log.size(), 2u);
    // Two glow cells at scale 0.8, unturned, with add strength 124 at the wave's top.
    ExpectCentred(log[0], SheetHandle(E + 34, 4), kX, kY, 0.8, 0, 0, "glow");
    ExpectCentred(log[1], SheetHandle(E + 34, 5), kX, kY, 0.8, 0, 0, "glow");
    ExpectBlend(log[0], BLEND_MODE_ADD, 124, "glow");

    // A Zet partner in slot 1. Action 2 copies its cells from Zet's bank.
    EnemySlot& partner = Put(ENEMY_TYPE_ZET, ENEMY_STATE_ACTION, 1, 1);
    partner.hidden = 1; // keep the log to the aide
    partner.image = 23;
    partner.frame = 4;
    partner.imageHistory[15] = 7;
    partner.frameHistory[15] = 3;
    partner.imageHistory[14] = 9;
    struct Case {
        int work0, image, frame;
        bool centred;
    };
    // work0 0 copies history entry 15 (image 7, frame 3) by anchor. work0 1 centres the partner's
    // current image 23 frame 4. work0 3 draws image 17 frame 1.
    for (const Case& c : {Case{0, 7, 3, false}, Case{1, 23, 4, true}, Case{3, 17, 1, false}}) {
        const std::string what = "work0 " + std::to_string(c.work0);
        e.state = ENEMY_STATE_ACTION;
        e.action = 2;
        e.work0 = uint16_t(c.work0);
        log = Draw();
        ASSERT_EQ(log.size(), 1u) << what;
        const int handle = BankHandle(kZetBank, c.image, c.frame);
        if (c.centred)
            ExpectCentred(log[0], handle, kX, kY - 25 + 24, 1, 0, 1, what);
        else
            ExpectTopLeft(log[0], handle, kX + 12 - 41, kY - 50 + 24, kBody, 1, what);
        // Each copy adds at 208.
        ExpectBlend(log[0], BLEND_MODE_ADD, 208, what);
    }
}

// Aide 20, the orb: multiply-alpha halo and additive core, growing in over
// its first 16 frames. At mode frame 64 the slow wave s is 1.
TEST_F(BossDraw, Aide20MultiplyAlphaLayers) {
    g_modeFrame = 64;
    struct Layer {
        int sheet, mode, param;
        double scale, steps;
    };
    struct Case {
        int work0, age, slot0Age;
        std::vector<Layer> layers;
    };
    const int halo = E + 68, core = E + 61;
    // At age 8, half of 16, the halo is 216 × 8/16 = 108 at scale 2.8 and the core 92 at scale
    // 0.76. At age 20 a third layer uses 20 mod 16 = 4: (384 − 192)/8 = 24 at scale 0.8. With
    // work0 2 and slot 0 at age 516, two more cores at 60 appear, scaled 0.9 and 1.2; at age 517
    // they do not.
    const Case cases[] = {
        {0,
         8,
         0,
         {{halo, BLEND_MODE_MULTIPLY_ALPHA, 216 * 8 / 16, 2 + 8 * 0.1, 8},
          {core, BLEND_MODE_ADD, 184 * 8 / 16, 0.6 + 8 * 0.02, 16}}},
        {0,
         20,
         0,
         {{halo, BLEND_MODE_MULTIPLY_ALPHA, 216, 2, 20},
          {core, BLEND_MODE_ADD, 184, 0.6, 40},
          {core, BLEND_MODE_ADD, (384 - 48 * 4) / 8, 0.6 + 0.05 * 4, 40}}},
        {2,
         3,
         516,
         {{halo, BLEND_MODE_MULTIPLY_ALPHA, 216, 2, 3},
          {core, BLEND_MODE_ADD, 184, 0.6, 24},
          {core, BLEND_MODE_ADD, (768 - 96 * 3) / 8, 0.6 + 0.1 * 3, 24},
          {core, BLEND_MODE_ADD, (768 - 96 * 3) / 8, 0.6 + 0.2 * 3, 24}}},
        {2, 3, 517, {{halo, BLEND_MODE_MULTIPLY_ALPHA, 216, 2, 3}, {core, BLEND_MODE_ADD, 184, 0.6, 24}}},
    };
    for (const Case& c : cases) {
        const std::string what = "work0 " + std::to_string(c.work0) + " age " + std::to_string(c.age);
        // Slot 0 is hidden so only the orb logs, yet its age and action still shape the orb.
        EnemySlot& boss = Put(ENEMY_TYPE_WIX, ENEMY_STATE_IDLE, 0, 0);
        boss.hidden = 1;
        boss.age = c.slot0Age;
        EnemySlot& e = Put(ENEMY_TYPE_AIDE20, ENEMY_STATE_IDLE, 1, 1);
        e.work0 = uint16_t(c.work0);
        e.age = c.age;
        const auto log = Draw();
        ASSERT_EQ(log.size(), c.layers.size()) << what;
        for (size_t i = 0; i < c.layers.size(); i++) {
            const Layer& l = c.layers[i];
            ExpectCentred(log[i], SheetHandle(l.sheet, 0), kX, kY, l.scale, l.steps, 0, what);
            ExpectBlend(log[i], l.mode, l.param, what + " layer " + std::to_string(i));
        }
    }
    // Gathered (work0 1): a second, pulsing halo while slot 0 plays action 5 from frame 5.
    EnemySlot& boss = Put(ENEMY_TYPE_WIX, ENEMY_STATE_ACTION, 0, 0);
    boss.hidden = 1;
    boss.action = 5;
    boss.frame = 5;
    EnemySlot& e = Put(ENEMY_TYPE_AIDE20, ENEMY_STATE_IDLE, 1, 1);
    e.work0 = 1;
    e.age = 3;
    auto log = Draw();
    ASSERT_EQ(log.size(), 2u);
    ExpectBlend(log[0], BLEND_MODE_MULTIPLY_ALPHA, 248, "halo");
    // The pulse has scale 2 + 0.1 × 3 = 2.3, turns 6 steps and has strength (1792 − 672)/8 = 140.
    // The halo shows 248 here.
    ExpectCentred(log[1], SheetHandle(halo, 0), kX, kY, 2 + 0.1 * 3, 6, 0, "pulse");
    ExpectBlend(log[1], BLEND_MODE_MULTIPLY_ALPHA, (1792 - 224 * 3) / 8, "pulse");
    boss.frame = 4;
    // At frame 4 there is no pulse, only the halo.
    EXPECT_EQ(Draw().size(), 1u);
}

// Aide 21 by work0 and work1.
TEST_F(BossDraw, Aide21Looks) {
    // Idle: a 3-pixel bob over 48 frames, the cell every 8 frames.
    struct Bob {
        int age, cell, y;
    };
    // The cell is age / 8 (12 gives 1, 36 gives 4) and y moves 0, −3, +2.
    for (const Bob& b : {Bob{0, 0, kY}, Bob{12, 1, kY - 3}, Bob{36, 4, kY + 2}}) {
        EnemySlot& e = Put(ENEMY_TYPE_AIDE21, ENEMY_STATE_IDLE, 1);
        e.age = b.age;
        const auto log = Draw();
        ASSERT_EQ(log.size(), 1u);
        ExpectCentred(log[0], SheetHandle(P + 33, b.cell), kX, b.y, 1, 0, 1,
                      "bob at " + std::to_string(b.age));
        ExpectBlend(log[0], BLEND_MODE_NONE, 255, "bob");
    }
    EnemySlot& e = Put(ENEMY_TYPE_AIDE21, ENEMY_STATE_MOVE, 0);
    e.vx = -0.5f;
    auto log = Draw();
    ASSERT_EQ(log.size(), 1u);
    ExpectCentred(log[0], SheetHandle(P + 32, 0), kX, kY, 1, 0, 0, "moving");

    e.work0 = 1;
    e.age = 5;
    log = Draw();
    ASSERT_EQ(log.size(), 1u);
    // Spinning at age 5: cell 4 of P + 71 turned 192 steps, tinted 128,96,32.
    ExpectCentred(log[0], SheetHandle(P + 71, 4), kX, kY, 1, 256 - 64, 0, "spinning");
    ExpectTint(log[0], 128, 96, 32, "spinning");

    e.work0 = 2;
    e.work1 = 0;
    e.age = 7;
    log = Draw();
    ASSERT_EQ(log.size(), 3u);
    ExpectCentred(log[0], SheetHandle(P + 34, 1), kX, kY - 4, 1, 0, 0, "work1 0");
    ExpectCentred(log[1], SheetHandle(P + 30, 3), kX, kY, 0.5, 0, 0, "work1 0");
    ExpectBlend(log[1], BLEND_MODE_ADD, 224, "work1 0");
    // The third layer at age 7 has scale 0.64 and strength (1296 − 756)/12 = 45.
    ExpectCentred(log[2], SheetHandle(P + 30, 3), kX, kY, 0.5 + 0.02 * 7, 0, 0, "work1 0");
    ExpectBlend(log[2], BLEND_MODE_ADD, (1296 - 108 * 7) / 12, "work1 0");

    e.work1 = 1;
    // With work1 1 the cell of E + 73 goes 0, 1, 2 as age passes 4, 30 and 42.
    const std::pair<int, int> ageCells[] = {{4, 0}, {30, 1}, {42, 2}};
    for (const auto& [age, cell] : ageCells) {
        e.age = age;
        log = Draw();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].handle, SheetHandle(E + 73, cell)) << "age " << age;
    }

    // The blue ghost trail: one ghost per frame lived, up to 8, newest first.
    EnemySlot& g = Put(ENEMY_TYPE_AIDE21, ENEMY_STATE_APPEAR, 1);
    g.work0 = 2;
    g.work1 = 3;
    g.age = 3;
    // Angle 10 gives 118 steps facing left, as for Vau.
    g.angle = 10;
    for (int k = 0; k < 16; k++) {
        g.xHistory[k] = int16_t(200 + k);
        g.yHistory[k] = int16_t(100 - k);
    }
    log = Draw();
    ASSERT_EQ(log.size(), 5u);
    // Age 3 gives three ghosts. Entry k sits at (200 + k, 100 − k) with alpha 128 − 16k, tinted
    // blue, entry 0 first.
    for (int k = 0; k < 3; k++) {
        ExpectCentred(log[k], SheetHandle(P + 19, 0), 200 + k, 100 - k, 1, 118, 1, "ghost");
        ExpectBlend(log[k], BLEND_MODE_ALPHA, 128 - 16 * k, "ghost");
        ExpectTint(log[k], 0, 0, 255, "ghost");
    }
    ExpectCentred(log[3], SheetHandle(P + 19, 0), kX, kY, 1, 118, 1, "the bolt itself");
    ExpectTint(log[3], 255, 255, 255, "the bolt itself");
    // The appearing layer on P + 20 turns 256 − 10 = 246 steps, unmirrored, adding at 224.
    ExpectCentred(log[4], SheetHandle(P + 20, 0), kX, kY, 1, 246, 0, "appearing");
    ExpectBlend(log[4], BLEND_MODE_ADD, 224, "appearing");
    g.work1 = 4;
    // work1 4 draws nothing.
    EXPECT_TRUE(Draw().empty());
}

// Indices from state are checked against the bank: an anim frame, a
// history entry, a copied image or a resource slot outside draws nothing.
TEST_F(BossDraw, OutOfRangeIndicesDrawNothing) {
    // Frame 40 lies past the 32 frames of each image.
    g_testFrame = 40;
    Put(ENEMY_TYPE_WIX);
    EXPECT_TRUE(Draw().empty()) << "anim frame past the bank";
    EnemySlot& zet = Put(ENEMY_TYPE_ZET, ENEMY_STATE_ACTION);
    zet.action = 17;
    EXPECT_TRUE(Draw().empty()) << "image 20 at frame 40";
    g_testFrame = 2;

    EnemySlot& pav = Put(ENEMY_TYPE_PAV, ENEMY_STATE_ACTION);
    pav.action = 6;
    pav.frame = 6;
    pav.imageHistory[3] = 40;
    pav.frameHistory[9] = 200;
    // Entries 3 and 9 are bad, so two of the 16 ghosts drop out.
    EXPECT_EQ(Draw().size(), 16u) << "14 ghosts, the aura and the body";

    EnemySlot& aide = Put(ENEMY_TYPE_AIDE18, ENEMY_STATE_ACTION);
    aide.action = 2;
    // Slot 1's entry 15, which work0 0 copies, names image 99.
    g_enemySlots[1].imageHistory[15] = 99;
    EXPECT_TRUE(Draw().empty());

    // 9 and −1 are resource slots outside the banks, tried for both a boss and an ordinary type.
    for (int32_t bad : {9, -1}) {
        g_enemyResourceSlot[ENEMY_TYPE_WIX] = bad;
        Put(ENEMY_TYPE_WIX);
        EXPECT_TRUE(Draw().empty()) << "resource slot " << bad;
        g_enemyResourceSlot[ENEMY_TYPE_KDA] = bad;
        Put(ENEMY_TYPE_KDA);
        EXPECT_TRUE(Draw().empty()) << "an ordinary type, resource slot " << bad;
    }
}

// The common loop: the slot's image is put back after an anim frame picked
// another row (a store into `frame` stays), and one enemy's blend carries
// into the next unless that one has hit the floor twice.
TEST_F(BossDraw, LoopRestoresImageAndLeaksBlend) {
    // A hook that rewrites image and frame and returns frame 1.
    g_enemyAnimFrameForTest = [](EnemySlot* e) {
        e->image = 9;
        e->frame = 11;
        return 1;
    };
    for (int type : {ENEMY_TYPE_KDA, ENEMY_TYPE_WIX}) {
        EnemySlot& e = Put(type);
        e.image = 2;
        const auto log = Draw();
        ASSERT_FALSE(log.empty());
        // The cell drawn is the hook's image 9 at frame 1.
        EXPECT_EQ(log.back().handle, BankHandle(0, 9, 1)) << type;
        // The image is put back to 2, but the frame store of 11 stays.
        EXPECT_EQ(e.image, 2) << type;
        EXPECT_EQ(e.frame, 11) << type;
    }
    g_enemyAnimFrameForTest = TestAnimFrame;

    // The beaten Lst in slot 0 ends on alpha 64.
    EnemySlot& lst = Put(ENEMY_TYPE_LST, ENEMY_STATE_IDLE, 0, 0);
    lst.phasesLeft = 1;
    lst.hp = 0;
    EnemySlot& kda = Put(ENEMY_TYPE_KDA, ENEMY_STATE_DOWN, 0, 1);
    kda.image = ENEMY_IMAGE_DOWN;
    auto log = Draw();
    // Two pale copies and Lst's body, then KDA's down draw.
    ASSERT_EQ(log.size(), 4u);
    ExpectBlend(log[3], BLEND_MODE_ALPHA, 64, "the down draw sets no blend of its own");
    kda.floorHits = 2;
    log = Draw();
    // With floorHits 2 the down draw resets the blend to none.
    ExpectBlend(log[3], BLEND_MODE_NONE, 255, "floorHits 2");
}

} // namespace
