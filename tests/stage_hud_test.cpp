// The head-up display and the digit drawing, read from the platform's draw
// log: every cell the HUD can show has its own picture, so each draw names
// its sheet and cell. The tests skip on a platform layer that cannot make
// images or keeps no draw log.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "enemy/enemy.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/number_draw.h"
#include "stage/renderer.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "support/hud_pictures.h"
#include "support/stage_fixture.h"

namespace {

class HudTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetStageState();
        InitTrigTables();
        g_chainTarget = 999;
        g_enemySlots[0] = EnemySlot{};
        g_bossPhase = SpecialSlot{};
        g_hudSlide = 0;
        g_bossStunWindow = g_bossStunWindowLength = 0;
        for (int i = 0; i < 6; i++)
            g_chainBonusMarks[i] = g_chainBonusMarkTimers[i] = 0;
        if (!pictures.Make({"p_ef_08", "p_ef_73", "spef_00", "f_ef_00", "f_ef_02", "name_00", "name_01",
                            "font_03", "font_03b", "font_04", "font_12", "font_18", "status00", "status01",
                            "status02", "status03"},
                           true))
            GTEST_SKIP() << "the platform layer cannot make images here";
        // A plain frame of play: the panels are in, the pair stands in the open.
        g_modeFrame = 400;
        PlacePlayer(0, CHARACTER_KO, 400, 400);
        PlacePlayer(1, CHARACTER_VE, 300, 400);
        g_maxStocks = 3;
        // Inside a counting second: the frames-per-second figure holds still.
        g_fpsFrames = g_fpsLast = 0;
        g_fpsSecondStart = (int32_t)GetMillisecondClock();
        EnableDrawLog(true);
        ClearDrawLog();
    }
    void TearDown() override {
        EnableDrawLog(false);
        pictures.Release();
        g_hudSlide = 0;
        g_enemySlots[0] = EnemySlot{};
        g_bossPhase = SpecialSlot{};
        for (int i = 0; i < 6; i++)
            g_chainBonusMarks[i] = g_chainBonusMarkTimers[i] = 0;
        ResetStageState();
    }
    static void PlacePlayer(int r, uint8_t character, float x, float y) {
        PlayerState& p = g_players[r];
        p.character = character;
        p.x = x;
        p.y = y;
        p.hp = p.shownHp = 500;
    }
    // One HUD with the log cleared first; false when nothing was logged.
    bool Draw() {
        ClearDrawLog();
        DrawHud();
        return !GetDrawLog().empty();
    }
    // The play frame pf at mode frame f (the intro took the difference).
    static void SetFrames(int f, int pf) {
        g_modeFrame = f;
        g_bossIntroFrame = f - pf;
    }

    HudPictures pictures;
};

// The digits a call drew, in drawing order, as "digit@offset" with offset
// the distance left of xRight.
std::string DigitsDrawn(const HudPictures& pictures, const char* sheet, int firstCell, int xRight) {
    std::string out;
    for (const DrawnCell& d : pictures.All()) {
        if (d.sheet != sheet) continue;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s%d@%d", out.empty() ? "" : " ", d.cell - firstCell,
                      xRight - (int)d.entry.x);
        out += buf;
    }
    return out;
}

TEST_F(HudTest, NumbersDrawTheirDigitsRightToLeft) {
    struct Case {
        const char* name;
        uint64_t value;
        int minDigits, style;
        const char* sheet;
        int firstCell;
        const char* op;
        double scale; // 0 for top-left draws
        const char* digits;
    };
    const Case cases[] = {
        {"zero", 0, 0, 0, "num0", 0, "DrawImage", 0, "0@0"},
        {"123 padded to ten digits", 123, 9, 2, "num0", 0, "DrawImageRotated", 1.0,
         "3@0 2@16 1@32 0@48 0@64 0@80 0@96 0@112 0@128 0@144"},
        {"eleven digits capped at ten nines", 12345678901ull, 0, 5, "num1", 0, "DrawImageRotated", 1.0,
         "9@0 9@30 9@60 9@90 9@120 9@150 9@180 9@210 9@240 9@270"},
        {"minDigits counts the digits after the first", 5, 1, 1, "num1", 0, "DrawImage", 0, "5@0 0@9"},
        {"style 3", 42, 0, 3, "num0", 10, "DrawImageRotated", 1.0, "2@0 4@16"},
        {"style 4", 42, 0, 4, "num0", 10, "DrawImageRotated", 0.75, "2@0 4@12"},
        {"style 6", 42, 0, 6, "num1", 11, "DrawImageRotated", 1.0, "2@0 4@30"},
        {"style 7", 42, 0, 7, "num0", 0, "DrawImageRotated", 0.75, "2@0 4@12"},
        {"style 8 at the single-precision 0.4", 42, 0, 8, "num1", 11, "DrawImageRotated", (double)0.4f,
         "2@0 4@11"},
        {"style 9", 42, 0, 9, "num1", 22, "DrawImageRotated", 1.0, "2@0 4@30"},
        {"style 10 draws nothing", 42, 0, 10, "num0", 0, "", 0, ""},
        {"a negative style draws nothing", 42, 0, -1, "num0", 0, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDrawLog();
        DrawNumber(500, 77, c.value, c.minDigits, c.style);
        const auto& log = GetDrawLog();
        EXPECT_EQ(DigitsDrawn(pictures, c.sheet, c.firstCell, 500), c.digits);
        EXPECT_EQ(pictures.Of(c.sheet).size(), log.size()) << "nothing but digits of the style's sheet";
        for (const DrawLogEntry& e : log) {
            EXPECT_EQ(e.op, c.op);
            if (c.scale > 0) {
                EXPECT_EQ(e.y, 77);
                EXPECT_EQ(e.a, c.scale);
            }
        }
    }
}

TEST_F(HudTest, FrameClocksShowMinutesSecondsAndFrames) {
    struct Case {
        const char* name;
        uint64_t frames;
        int style;
        double scale;
        const char* digits;
    };
    const Case cases[] = {
        {"one hour is sixty minutes", 216000, 0, 1.0, "0@0 0@16 0@48 0@64 0@96 6@112"},
        // 999,999,999 frames: 277,777 minutes, 46 seconds, 39 frames.
        {"minutes shown at most 99", 999999999, 0, 1.0, "9@0 3@16 6@48 4@64 9@96 9@112"},
        {"the small clock", 3725, 1, 0.75, "5@0 0@12 2@36 0@48 1@72 0@84"},
        {"minutes only, their last two digits", 999999999, 4, 0.75, "7@0 7@12"},
        {"minutes only, from a count past the cap", 2000000000, 4, 0.75, "7@0 7@12"},
        {"other styles draw nothing", 3725, 2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDrawLog();
        DrawFrameClock(600, 46, c.frames, c.style);
        EXPECT_EQ(DigitsDrawn(pictures, "num0", 0, 600), c.digits);
        for (const DrawLogEntry& e : GetDrawLog()) {
            EXPECT_EQ(e.op, "DrawImageRotated");
            EXPECT_EQ(e.a, c.scale);
        }
    }
}

// The side panels slide in over play frames 70-180 and out from area-end
// frame 147; the bottom bar stays put, and from 162 nothing is drawn and the
// frame counter is not called.
TEST_F(HudTest, PanelsSlideAndStopForTheResults) {
    struct Case {
        int pf, areaEnd;
        int D; // -1: no HUD at all
    };
    const Case cases[] = {
        {69, 0, 600},  {70, 0, 600},  {160, 0, 400},   {179, 0, 1},     {180, 0, 0},
        {400, 146, 0}, {400, 147, 2}, {400, 160, 392}, {400, 161, 450}, {400, 162, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pf " << c.pf << ", area end " << c.areaEnd);
        SetFrames(600, c.pf);
        g_areaEndCounter = c.areaEnd;
        g_fpsFrames = 0;
        g_fpsSecondStart = (int32_t)GetMillisecondClock(); // inside the second: the count just grows
        bool drew = Draw();
        if (c.D < 0) {
            EXPECT_FALSE(drew);
            EXPECT_EQ(g_fpsFrames, 0) << "frames are counted only by a drawn HUD";
            continue;
        }
        if (!drew) GTEST_SKIP() << "the platform layer keeps no draw log here";
        EXPECT_EQ(g_fpsFrames, 1) << "one frame counted per HUD";
        auto panels = pictures.Of("status00", 0);
        ASSERT_GE(panels.size(), 2u);
        EXPECT_EQ(panels[0].entry.op, "DrawImage");
        EXPECT_EQ(panels[0].entry.x, -c.D);
        EXPECT_EQ(panels[1].entry.op, "DrawImageMirrored");
        EXPECT_EQ(panels[1].entry.x, 500 + c.D);
        auto score = pictures.Of("font_03", 0);
        ASSERT_EQ(score.size(), 1u);
        EXPECT_EQ(score[0].entry.x, 5);
        EXPECT_EQ(score[0].entry.y, 564);
    }
    g_areaEndCounter = 0;
}

// The ring's draws as "cell@scale/alpha" (scale at zoom 1).
std::string RingDrawn(const HudPictures& pictures) {
    std::string out;
    for (const DrawnCell& d : pictures.Of("p_ef_08")) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%s%d@%.2f/%d", out.empty() ? "" : " ", d.cell, d.entry.a,
                      d.entry.blendParam);
        out += buf;
    }
    return out;
}

TEST_F(HudTest, StockRingShowsBallsSocketsAndSparks) {
    struct Case {
        const char* name;
        uint16_t gauge, maxStocks, cooldown;
        int pf, areaEnd, freeze;
        const char* ring;
    };
    // Mode frame 512: slot 0 stands at angle 0 and the sparks start at cell 1.
    const Case cases[] = {
        {"empty: sockets, the first ball at scale 0", 0, 3, 0, 400, 0, 0,
         "7@0.00/96 5@0.25/96 5@0.25/96 5@0.25/96"},
        {"two and a half stocks", 250, 3, 0, 400, 0, 0,
         "3@0.60/128 1@0.50/160 3@0.60/128 2@0.50/160 3@0.25/96 1@0.25/96"},
        {"blocked by the tag cooldown", 250, 3, 30, 400, 0, 0,
         "7@0.60/128 5@0.50/160 7@0.60/128 6@0.50/160 7@0.25/96 5@0.25/96"},
        {"fading in", 250, 3, 0, 170, 0, 0, "3@0.60/64 1@0.50/80 3@0.60/64 2@0.50/80 3@0.25/48 1@0.25/48"},
        {"before the fade-in", 250, 3, 0, 159, 0, 0, ""},
        {"fading out", 100, 3, 0, 400, 30, 0, "3@0.60/115 1@0.50/144 3@0.00/86 1@0.25/86 1@0.25/86"},
        {"gone once the area is won", 250, 3, 0, 400, 49, 0, ""},
        {"a tag switch shows it in full", 250, 2, 60, 400, 60, 12,
         "7@0.60/128 5@0.50/160 7@0.60/128 6@0.50/160"},
        {"no stock slots: no ring", 250, 0, 0, 400, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFrames(512, c.pf);
        g_stockGauge = c.gauge;
        g_maxStocks = c.maxStocks;
        g_tagCooldown = c.cooldown;
        g_areaEndCounter = c.areaEnd;
        g_freezeTimer = c.freeze;
        if (!Draw()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        EXPECT_EQ(RingDrawn(pictures), c.ring);
    }
    g_areaEndCounter = 0;
    g_freezeTimer = 0;
}

// The ring alone goes through the camera and shakes; every other piece is
// screen space and stands still.
TEST_F(HudTest, OnlyTheStockRingIsInTheWorld) {
    SetFrames(512, 400); // slot 0 at angle 0: 85 right of the character, 16 up
    g_stockGauge = 300;
    g_chainCount = 12;
    if (!Draw()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    auto plain = pictures.All();
    ASSERT_FALSE(pictures.Of("p_ef_08").empty());
    EXPECT_EQ(pictures.Of("p_ef_08")[0].entry.x, 485);
    EXPECT_EQ(pictures.Of("p_ef_08")[0].entry.y, 384);

    g_zoom = 2.0;
    g_cameraX = 100;
    g_cameraY = 50;
    g_shakeTimer = 9; // offset -4
    Draw();
    auto moved = pictures.All();
    ASSERT_EQ(moved.size(), plain.size());
    for (size_t i = 0; i < moved.size(); i++) {
        SCOPED_TRACE(i);
        const DrawLogEntry &a = plain[i].entry, &b = moved[i].entry;
        if (moved[i].sheet == "p_ef_08") {
            EXPECT_EQ(b.op, "DrawImageRotatedF");
            EXPECT_NEAR(b.x, a.x * 2 - 100, 1e-3);
            EXPECT_NEAR(b.y, (a.y - 4) * 2 - 50, 1e-3);
            EXPECT_NEAR(b.a, a.a * 2, 1e-6);
        } else {
            EXPECT_EQ(b.op, a.op);
            EXPECT_NE(b.op, "DrawImageRotatedF");
            EXPECT_EQ(b.x, a.x);
            EXPECT_EQ(b.y, a.y);
        }
    }
    g_shakeTimer = 0;
}

// During a tag switch the progress k stays fractional and every coordinate
// taken from it is truncated on its own; the name plate turns over between
// the two characters, and once the freeze is down to 8 the ordinary plate
// stands again though the cooldown still reads 60.
TEST_F(HudTest, TagSwitchSlidesBarsAndTurnsThePlate) {
    struct Case {
        const char* name;
        int freeze, cooldown, pf;
        int portraitX, activeBarX, activeBarY, partnerBarX, partnerBarY;
        int plateCell;
        int plateY1, plateY2;
        const char* plateOp;
    };
    const Case cases[] = {
        {"steady", 0, 0, 400, 0, 100, 23, 96, 18, CHARACTER_KO, 7, 7, "DrawImage"},
        {"switch, k = 7/12", 15, 60, 400, -3, 97, 20, 98, 20, CHARACTER_VE, 15, 18, "DrawImageStretched"},
        {"switch, k = 1/2: the plate is flat", 14, 60, 400, -3, 98, 20, 98, 20, CHARACTER_KO, 17, 17,
         "DrawImageStretched"},
        {"swap special, k = 2: the plate is taller", 32, 60, 400, -12, 92, 13, 104, 28, CHARACTER_VE, -13, 47,
         "DrawImageStretched"},
        {"freeze down to 8, cooldown still 60: the ordinary plate", 8, 60, 400, 0, 100, 23, 96, 18,
         CHARACTER_KO, 7, 7, "DrawImage"},
        {"a special's freeze, no switch: the ordinary plate", 32, 2, 400, 0, 100, 23, 96, 18, CHARACTER_KO, 7,
         7, "DrawImage"},
        {"sliding in with a switch", 15, 60, 160, -403, -302, 20, -301, 20, CHARACTER_VE, 15, 18,
         "DrawImageStretched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFrames(601, c.pf); // f mod 60 = 1: the steady plate flashes
        g_freezeTimer = c.freeze;
        g_tagCooldown = c.cooldown;
        if (!Draw()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        auto portrait = pictures.Of("status01");
        ASSERT_EQ(portrait.size(), 1u);
        EXPECT_EQ(portrait[0].entry.x, c.portraitX);
        auto backs = pictures.Of("status02", 1);
        ASSERT_EQ(backs.size(), 2u); // partner first, then the active character
        EXPECT_EQ(backs[0].entry.x, c.partnerBarX);
        EXPECT_EQ(backs[0].entry.y, c.partnerBarY);
        EXPECT_EQ(backs[1].entry.x, c.activeBarX);
        EXPECT_EQ(backs[1].entry.y, c.activeBarY);
        EXPECT_EQ(backs[0].entry.tintR, 160);
        EXPECT_EQ(backs[1].entry.tintR, 255);
        auto plates = pictures.Of("name_00");
        ASSERT_FALSE(plates.empty());
        EXPECT_EQ(plates[0].cell, c.plateCell);
        EXPECT_EQ(plates[0].entry.op, c.plateOp);
        EXPECT_EQ(plates[0].entry.y, c.plateY1);
        if (std::string(c.plateOp) == "DrawImageStretched") {
            EXPECT_EQ(plates.size(), 1u);
            EXPECT_EQ(plates[0].entry.x, 88 - (c.pf < 180 ? 400 : 0));
            EXPECT_EQ(plates[0].entry.a, 266) << "the right edge does not slide";
            EXPECT_EQ(plates[0].entry.b, c.plateY2);
        } else {
            EXPECT_EQ(plates.size(), 2u) << "the flash";
        }
    }
    g_freezeTimer = 0;
}

// A swap sets the freeze to 16 and the cooldown to 60, and the cooldown only
// starts counting once the freeze is over. Every frame of it shows one plate:
// turning while the freeze is above 8, the active character's from 8 down.
TEST_F(HudTest, SwapFreezeShowsAPlateOnEveryFrame) {
    SetFrames(610, 400); // f mod 60 = 10: the steady plate does not flash
    g_tagCooldown = 60;
    for (int t = 16; t >= 0; t--) {
        SCOPED_TRACE(t);
        g_freezeTimer = t;
        if (!Draw()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        auto plates = pictures.Of("name_00");
        ASSERT_EQ(plates.size(), 1u);
        const DrawLogEntry& e = plates[0].entry;
        if (t > 8) {
            EXPECT_EQ(plates[0].cell, t >= 15 ? CHARACTER_VE : CHARACTER_KO);
            EXPECT_EQ(e.op, "DrawImageStretched");
            const int q = t >= 15 ? 10 * (20 - t) : 10 * (t - 8);
            EXPECT_EQ(e.y, (int)(7 + (float)q / 6.0f));
            EXPECT_EQ(e.b, (int)(27 - (float)q / 6.0f));
        } else {
            EXPECT_EQ(plates[0].cell, CHARACTER_KO);
            EXPECT_EQ(e.op, "DrawImage");
            EXPECT_EQ(e.x, 88);
            EXPECT_EQ(e.y, 7);
        }
    }
    g_freezeTimer = 0;
}

// A fill of N pixels puts the bar's right corners N pixels from its left
// ones; a knocked-out character's negative life fills nothing.
TEST_F(HudTest, LifeBarsFillTrailAndShare) {
    struct Case {
        const char* name;
        int16_t hp, shownHp;
        int8_t trail;
        int modeFrame;
        const char* fills; // active bar: "alpha:from+width" per draw of status02 cell 0
    };
    const Case cases[] = {
        {"full life, glow at its top", 500, 500, 0, 600, "255:0+220 32:0+220"},
        {"half life", 250, 250, 0, 600, "255:0+110 32:0+110"},
        {"knocked out below zero", -40, 0, 0, 600, "255:0+0 32:0+0"},
        // Lost 200 of 450 with 24 of 48 frames left: 100 lost pixels worth, 44 shown.
        {"a hit just taken blinks beyond the fill", 250, 450, 24, 600, "128:110+44 255:0+110 32:0+110"},
        // A life share: ((48 - 24) * 300 / 48 + 200) * 220 / 500 = 154.
        {"a life share blinks over its growing fill", 300, 200, 24, 602, "160:0+154 255:0+132 28:0+132"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFrames(c.modeFrame, 400);
        PlayerState& p = g_players[0];
        p.hp = c.hp;
        p.shownHp = c.shownHp;
        p.damageTrailTimer = c.trail;
        if (!Draw()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        std::string fills;
        for (const DrawnCell& d : pictures.Of("status02", 0)) {
            if (d.entry.tintR != 255) continue; // the partner's bar is tinted
            char buf[40];
            std::snprintf(buf, sizeof buf, "%s%d:%d+%d", fills.empty() ? "" : " ",
                          d.entry.blendMode == BLEND_MODE_NONE ? 255 : d.entry.blendParam,
                          (int)d.entry.x - 100, (int)(d.entry.a - d.entry.x));
            fills += buf;
        }
        EXPECT_EQ(fills, c.fills);
    }
}

TEST_F(HudTest, ChainCounterAndItsFlash) {
    struct Case {
        const char* name;
        float activeX, activeY;
        int pf;
        int alpha;            // the panel's
        int numberX, numberY; // the count's last digit
        int flashX, flashY;   // its flash copy's
    };
    const Case cases[] = {
        // 123 is three digits (class 2); the chain timer 8 slides by 8² / 16 = 4.
        {"in the open", 400, 400, 400, 192, 35 + 60 - 4, 104, 35 + 56 - 4, 104},
        {"behind the panel: half see-through", 65, 95, 400, 96, 35 + 60 - 4, 104, 35 + 56 - 4, 104},
        {"sliding in: the flash copy takes D on its y", 400, 400, 170, 192, 35 + 60 - 4 - 100, 104,
         35 + 56 - 4, 104 - 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFrames(600, c.pf);
        g_players[0].x = c.activeX;
        g_players[0].y = c.activeY;
        g_chainCount = 123;
        g_chainTimer = 8;
        if (!Draw()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        auto panel = pictures.Of("status00", 0);
        ASSERT_GE(panel.size(), 2u);
        EXPECT_EQ(panel[1].entry.op, "DrawImageStretched");
        EXPECT_EQ(panel[1].entry.blendParam, c.alpha);
        std::vector<DrawnCell> units;
        for (const DrawnCell& d : pictures.Of("num1", 3))
            units.push_back(d);
        ASSERT_EQ(units.size(), 2u);
        EXPECT_EQ(units[0].entry.x, c.numberX);
        EXPECT_EQ(units[0].entry.y, c.numberY);
        EXPECT_EQ(units[1].entry.x, c.flashX);
        EXPECT_EQ(units[1].entry.y, c.flashY);
        EXPECT_EQ(units[1].entry.blendMode, BLEND_MODE_ADD);
        EXPECT_EQ(units[1].entry.blendParam, 128 / (c.alpha == 96 ? 2 : 1) * 8 / 16);
    }
    g_chainCount = 0;
}

TEST_F(HudTest, AreaBonusRankAndValue) {
    struct Case {
        uint32_t full;
        int rank;
    };
    const Case cases[] = {{20000, 0}, {20001, 1}, {60000, 1}, {60001, 2}, {600000, 4}, {600001, 5}};
    g_areaBonus = 12345;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full);
        g_areaBonusFull = c.full;
        if (!Draw()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        auto rank = pictures.Of("font_12");
        ASSERT_EQ(rank.size(), 2u);
        EXPECT_EQ(rank[0].cell, c.rank);
        EXPECT_EQ(rank[0].entry.blendMode, BLEND_MODE_NONE);
        EXPECT_EQ(rank[1].entry.blendMode, BLEND_MODE_ADD);
        EXPECT_EQ(rank[0].entry.y, 88);
    }
    // Ten times the bonus in eight digits, at y 110 whatever the slide h.
    g_hudSlide = 10;
    Draw();
    std::string value;
    for (const DrawnCell& d : pictures.Of("num0"))
        if (d.entry.y == 110 && d.entry.blendMode == BLEND_MODE_NONE) value = std::to_string(d.cell) + value;
    EXPECT_EQ(value, "00123450");
    // Practice shows its own label instead of the rank and the bonus.
    g_practiceMode = 1;
    Draw();
    EXPECT_TRUE(pictures.Of("font_12").empty());
    EXPECT_EQ(pictures.Of("font_18").size(), 1u);
}

TEST_F(HudTest, BossLifeBarAndPhaseIcons) {
    struct Case {
        const char* name;
        int stage;
        int16_t hp, maxHp, shownHp;
        int8_t trail;
        const char* fills; // "from+width" leftward from x 700
        int icons;
    };
    const Case cases[] = {
        {"no life total: no fill", 1, 10, 0, 10, 0, "", 3},
        {"half life", 2, 500, 1000, 500, 0, "0+110", 4},
        {"below zero counts as zero", 3, -20, 1000, 0, 0, "0+0", 4},
        // 200 lost with 24 of 48 frames left: 100 * 220 / 1000 = 22 pixels beyond the fill.
        {"a hit just taken blinks first", 4, 500, 1000, 700, 24, "110+22 0+110", 4},
        {"stage 5", 5, 500, 1000, 500, 0, "0+110", 3},
        {"the final boss", 6, 500, 1000, 500, 0, "0+110", 5},
    };
    g_maxStocks = 0; // no stock ring: its cells are the icons' cells
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_stage = c.stage;
        g_area = 5;
        g_bossStage = c.stage;
        EnemySlot& boss = g_enemySlots[0];
        boss.type = ENEMY_TYPE_RV2;
        boss.hp = c.hp;
        boss.maxHp = c.maxHp;
        boss.shownHp = c.shownHp;
        boss.damageTrailTimer = c.trail;
        boss.phasesLeft = 1;
        if (!Draw()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        std::string fills;
        for (const DrawnCell& d : pictures.Of("status02", 0)) {
            if (d.entry.x < 470) continue; // the characters' bars
            fills += (fills.empty() ? "" : " ") + std::to_string(700 - (int)d.entry.x) + "+" +
                     std::to_string((int)(d.entry.x - d.entry.a));
        }
        EXPECT_EQ(fills, c.fills);
        EXPECT_EQ(pictures.Of("p_ef_08", 5).size() + pictures.Of("p_ef_08", 7).size(), (size_t)c.icons);
        EXPECT_EQ(pictures.Of("p_ef_08", 7).size(), 1u) << "one phase left to fight";
        if (c.stage == 5) {
            auto plate = pictures.Of("status01", ENEMY_TYPE_RV2 - 29);
            ASSERT_EQ(plate.size(), 1u);
            EXPECT_EQ(plate[0].entry.op, "DrawImageMirrored");
            // Ko and Ve in the pair: Du's name plate, cell 2, unshifted.
            auto name = pictures.Of("name_00", 2);
            ASSERT_GE(name.size(), 1u);
            EXPECT_EQ(name[0].entry.x, 534);
        } else {
            EXPECT_EQ(pictures.Of("status03", c.stage - 1).size(), 1u);
            EXPECT_GE(pictures.Of("name_01", c.stage - 1).size(), 1u);
        }
    }
}

// While the top panels slide up a faint copy stays behind; its phase icons
// count 3 on stage 1 and 4 on every other stage.
TEST_F(HudTest, FaintCopyWhileThePanelsSlideUp) {
    struct Case {
        int stage;
        size_t faintIcons;
    };
    const Case cases[] = {{1, 3}, {2, 4}, {5, 4}, {6, 4}};
    g_hudSlide = 6; // h = 18
    g_maxStocks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        g_stage = c.stage;
        g_area = 5;
        g_bossStage = c.stage;
        g_enemySlots[0].type = ENEMY_TYPE_RV1;
        g_enemySlots[0].maxHp = 100;
        g_enemySlots[0].hp = 100;
        if (!Draw()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        size_t faint = 0;
        for (const DrawnCell& d : pictures.Of("p_ef_08"))
            if (d.entry.y == 49) faint++;
        EXPECT_EQ(faint, c.faintIcons) << "all spent: one sprite each";
        auto backs = pictures.Of("status02", 1);
        ASSERT_EQ(backs.size(), 5u) << "partner, faint active, faint boss, active, boss";
        EXPECT_EQ(backs[1].entry.y, 23);
        EXPECT_EQ(backs[1].entry.blendParam, 64);
        EXPECT_EQ(backs[3].entry.y, 23 - 18);
    }
}

TEST_F(HudTest, FinalBossCountdownNeverGoesNegative) {
    struct Case {
        int32_t age;
        const char* digits; // by drawing order, the NONE copy
    };
    const Case cases[] = {{1000, "0@0 5@30"}, {3999, "0@0 0@30"}, {4100, "0@0 0@30"}, {9000, "0@0 0@30"}};
    g_stage = 6;
    g_area = 5;
    g_bossStage = 6;
    g_bossPhase.active = 1;
    EnemySlot& boss = g_enemySlots[0];
    boss.action = 14;
    boss.work0 = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        boss.age = c.age;
        if (!Draw()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        std::string digits;
        for (const DrawnCell& d : pictures.Of("num1")) {
            if (d.entry.y != 35 || d.entry.blendMode != BLEND_MODE_NONE) continue;
            digits += (digits.empty() ? "" : " ") + std::to_string(d.cell - 11) + "@" +
                      std::to_string(411 - (int)d.entry.x);
        }
        EXPECT_EQ(digits, c.digits);
    }
}

// Cell numbers taken from the game's state draw nothing when they fall
// outside their sheet.
TEST_F(HudTest, CellsOutsideTheirSheetsDrawNothing) {
    struct Case {
        const char* name;
        void (*set)();
        const char* sheet;
        size_t draws;
    };
    const Case cases[] = {
        {"portrait and plate of an unknown character", [] { g_players[0].character = 9; }, "name_00", 0},
        {"boss plate and name of an unknown stage",
         [] {
             g_stage = 9;
             g_area = 5;
             g_bossStage = 9;
         },
         "status03", 0},
        {"boss name of an unknown stage",
         [] {
             g_stage = 9;
             g_area = 5;
             g_bossStage = 9;
         },
         "name_01", 0},
        {"a stage-5 boss plate from an ordinary type",
         [] {
             g_stage = 5;
             g_area = 5;
             g_bossStage = 5;
             g_enemySlots[0].type = ENEMY_TYPE_KDA;
         },
         "status01", 1},
        {"a chain bonus mark past the sheet",
         [] {
             g_chainBonusMarks[0] = 17;
             g_chainBonusMarkTimers[0] = 100;
         },
         "f_ef_02", 0},
        // Eleven stocks of a capacity of 30: only the separator is a real cell.
        {"stock digits past the digit sheet",
         [] {
             g_stockGauge = 1100;
             g_maxStocks = 30;
         },
         "num1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStageState();
        g_modeFrame = 400;
        PlacePlayer(0, CHARACTER_KO, 400, 400);
        PlacePlayer(1, CHARACTER_VE, 300, 400);
        c.set();
        if (!Draw()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        size_t n = 0;
        for (const DrawnCell& d : pictures.Of(c.sheet))
            if (std::string(c.sheet) != "num1" || d.entry.y == 50 || d.entry.y == 54 || d.entry.y == 56) n++;
        EXPECT_EQ(n, c.draws);
    }
    g_chainBonusMarks[0] = g_chainBonusMarkTimers[0] = 0;
}

TEST_F(HudTest, StunPieOnlyWithAWindowLength) {
    g_bossStunWindow = 30;
    g_bossStunWindowLength = 120;
    if (!Draw()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    auto pie = pictures.Of("p_ef_73");
    ASSERT_EQ(pie.size(), 1u);
    EXPECT_EQ(pie[0].entry.op, "DrawImagePieGauge");
    EXPECT_EQ(pie[0].entry.a, 25);
    g_bossStunWindowLength = 0; // a window without a length shows no pie
    Draw();
    EXPECT_TRUE(pictures.Of("p_ef_73").empty());
}

// Practice replaces the score line by six lines of the default font.
TEST_F(HudTest, PracticePanelLines) {
    g_practiceMode = 1;
    if (!Draw()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    std::vector<std::pair<int, int>> lines;
    for (const DrawLogEntry& e : GetDrawLog())
        if (e.op == "DrawTextFormat") lines.push_back({(int)e.x, (int)e.y});
    EXPECT_TRUE(pictures.Of("font_03", 0).empty()) << "no score line";
    EXPECT_EQ(pictures.Of("font_03", 2).size(), 1u) << "the frames-per-second label stays";
    if (lines.empty()) GTEST_SKIP() << "no font to draw text with here";
    const std::vector<std::pair<int, int>> expected = {{30, 565}, {180, 565}, {350, 565},
                                                       {30, 581}, {180, 581}, {350, 581}};
    EXPECT_EQ(lines, expected);
}

} // namespace
