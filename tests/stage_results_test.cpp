// The area results screen as the platform sees it: the grades of each row,
// the bonus and the score count-up, the CP gauge, the team balance, the
// panel's tint and what the final stage leaves out. These read the
// platform's draw log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "player/player_types.h"
#include "shell/shell.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"
#include "support/overlay_fixture.h"

namespace {

// Sheet indices that the tests use to pick out draws in the log. kRowY holds the y of the four
// grade rows: time, life, chain and items, in the order the GradesAtTheirEdges cases index them.
constexpr int kPlayerEffect18 = 18, kFrameEffect0 = 185, kFont03 = 208, kFont05 = 211, kFont06 = 212;
constexpr int kFont13 = 219, kStatus02 = 232, kRank0 = 268, kRank1 = 269, kFace0 = 270, kFace1 = 271;
constexpr int kFace2 = 272, kWin = 273;
constexpr int kRowY[4] = {144, 194, 244, 294};

// Before each test, records 0 and 1 get characters 0 and 2. FacesByCharacter expects those values
// back as face cells.
class ResultsTest : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        g_players[0].character = 0;
        g_players[1].character = 2;
    }
    // Clears the log before each draw, so that the log holds only the frame drawn at counter c.
    // This is why a test can call it several times in a row and read each frame on its own.
    void Results(int c) {
        g_areaEndCounter = c;
        ClearDrawLog();
        DrawAreaSequences();
    }
    // The cell of a rank sheet drawn at a row, -1 when none or several differ.
    int GradeAt(int sheet, int y) const {
        int cell = -1;
        for (const DrawLogEntry& e : DrawsOfSheet(sheet)) {
            if (e.y != y || e.x != 515) continue;
            // Two draws at the grade point with different cells return -2. A mismatch can
            // therefore never equal an expected letter or glow, which are 0 to 5, nor the -1 that
            // means nothing was drawn there.
            if (cell >= 0 && cell != CellOf(e).second) return -2;
            cell = CellOf(e).second;
        }
        return cell;
    }
    // Zero-pads v to at least digits places; for example Padded(10100, 11) gives "00000010100". A
    // wider value is printed in full, not cut.
    static std::string Padded(unsigned long long v, int digits) {
        char text[32];
        std::snprintf(text, sizeof text, "%0*llu", digits, v);
        return text;
    }
};

TEST_F(ResultsTest, GradesAtTheirEdges) {
    struct Case {
        const char* name;
        int stage, bossStage;
        int time, hp0, hp1, chain, items, stocks;
        int row, letter, glow;
    };
    // Each case puts one stat on a grade edge. For example, stage 1's time limit is (1 + 9) × 360
    // = 3600, so 3600 frames grades 4 and 3599 grades 5. On boss stage 2 the limit doubles to 11 ×
    // 360 × 2 = 7920. Row picks the kRowY entry; letter and glow are the expected cells on kRank0
    // and kRank1.
    const Case cases[] = {
        {"time of exactly (st + 9) x 360", 1, 0, 3600, 0, 0, 0, 0, 1, 0, 4, 4},
        {"one frame faster", 1, 0, 3599, 0, 0, 0, 0, 1, 0, 5, 5},
        {"a boss area doubles the limits", 2, 2, 11 * 360 * 2, 0, 0, 0, 0, 1, 0, 4, 4},
        {"a boss area, one frame faster", 2, 2, 11 * 360 * 2 - 1, 0, 0, 0, 0, 1, 0, 5, 5},
        {"the slowest time", 3, 0, 60000, 0, 0, 0, 0, 1, 0, 0, 0},
        {"stage 5's glow uses stage 4's limits", 5, 0, 5000, 0, 0, 0, 0, 1, 0, 5, 4},
        {"life 999", 1, 0, 0, 500, 499, 0, 0, 1, 1, 4, 4},
        {"life 1000", 1, 0, 0, 500, 500, 0, 0, 1, 1, 5, 5},
        {"life 399", 1, 0, 0, 399, 0, 0, 0, 1, 1, 0, 0},
        {"a knocked-out partner", 1, 0, 0, 100, -300, 0, 0, 1, 1, 0, 0},
        {"chain 10S - 1", 1, 0, 0, 0, 0, 29, 0, 3, 2, 4, 4},
        {"chain 10S", 1, 0, 0, 0, 0, 30, 0, 3, 2, 5, 5},
        {"no chain", 1, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0},
        {"items: the glow asks for more", 1, 0, 0, 0, 0, 0, 60, 1, 3, 5, 4},
        {"items 10S", 1, 0, 0, 0, 0, 0, 20, 2, 3, 1, 0},
        {"no items", 1, 0, 0, 0, 0, 0, 0, 1, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_stage = c.stage;
        g_bossStage = c.bossStage;
        g_areaClearTime = (uint16_t)c.time;
        g_players[0].hp = (int16_t)c.hp0;
        g_players[1].hp = (int16_t)c.hp1;
        g_maxChain = (uint16_t)c.chain;
        g_itemCount = (uint16_t)c.items;
        g_maxStocks = (uint16_t)c.stocks;
        // Counter 300 is past every row's arrival; the time row's grade first shows at 210.
        Results(300);
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        EXPECT_EQ(GradeAt(kRank0, kRowY[c.row]), c.letter);
        EXPECT_EQ(GradeAt(kRank1, kRowY[c.row]), c.glow);
    }
}

// The bonus shown is the one the area end pays; the score counts it up.
TEST_F(ResultsTest, BonusAndScoreCountUp) {
    struct Case {
        const char* name;
        int time, hp0, hp1, items, chain, areaBonus, bossStage;
        uint32_t bonus;
    };
    const Case cases[] = {
        {"no items and no chain", 3000, 400, 400, 0, 0, 0, 0, 210 + 800},
        {"items, chain and the timed bonus", 8000, 300, 200, 12, 7, 1234, 0, 5 * (12 + 14) + 500 + 1234},
        {"a boss area doubles all but the timed bonus", 1200, 500, 500, 0, 0, 10, 2, (300 + 1000) * 2 + 10},
        {"a knocked-out partner leaves no bonus", 7200, 100, -300, 0, 0, 0, 0, 0},
        {"the timed bonus still counts", 7200, 100, -300, 0, 0, 500, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_areaClearTime = (uint16_t)c.time;
        g_players[0].hp = (int16_t)c.hp0;
        g_players[1].hp = (int16_t)c.hp1;
        g_itemCount = (uint16_t)c.items;
        g_maxChain = (uint16_t)c.chain;
        g_areaBonus = (uint32_t)c.areaBonus;
        g_bossStage = c.bossStage;
        g_score = 12345;
        // The bonus is checked against ComputeAreaBonus before any drawing. This ties the number
        // on screen to the value the area end pays.
        ASSERT_EQ(ComputeAreaBonus(), c.bonus);
        Results(300);
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        // The bonus row shows the bonus in tens, as 11 digits at y 364. A bonus of 1010 reads
        // "00000010100".
        EXPECT_EQ(DigitsAt(NUMBER_SHEET1, 11, 364, BLEND_MODE_ALPHA), Padded(c.bonus * 10ull, 11));
        // The life row never shows a negative sum.
        int life = c.hp0 + c.hp1;
        // Expected as 10 × (hp0 + hp1). For example, 400 + 400 shows "8000", while 100 + -300
        // shows "0".
        EXPECT_EQ(DigitsAt(NUMBER_SHEET0, 0, 194, BLEND_MODE_ALPHA),
                  std::to_string(life > 0 ? 10 * life : 0));
        struct Step {
            int c;
            unsigned long long score;
        };
        // The count-up runs over the 30 frames after 246. With a bonus of 1010, frame 260 shows
        // 12345 + 14 × 1010 / 30 = 12345 + 471. From 276 the whole bonus has been added.
        const Step steps[] = {{245, 12345},
                              {246, 12345},
                              {260, 12345 + 14ull * c.bonus / 30},
                              {275, 12345 + 29ull * c.bonus / 30},
                              {276, 12345ull + c.bonus}};
        for (const Step& s : steps) {
            Results(s.c);
            // The score is kept in tens: a fixed zero follows its ten digits.
            EXPECT_EQ(DigitsAt(NUMBER_SHEET1, 22, 414, BLEND_MODE_ALPHA), Padded(s.score, 10) + "0") << s.c;
        }
    }
}

// The time row's label slides in and fades in over the 16 frames from 194, with alpha (c − 194) ×
// 255 / 16. At 202 that is 127. At 210 the label rests at x 332.
TEST_F(ResultsTest, RowsSlideInAndFade) {
    struct Case {
        int c;
        int draws;
        double x;
        int alpha;
    };
    // The time row's label: final x 332 from c0 194.
    const Case cases[] = {
        {193, 0, 0, 0},
        {194, 1, 332 - 64, 0},
        {202, 1, 332 - 64 + 16, 8 * 255 / 16},
        {209, 1, 332 - 64 + 56, 15 * 255 / 16},
        {210, 1, 332, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        Results(c.c);
        // Cell 4 of kFont03 is taken as the time row's label.
        auto label = DrawsOf(kFont03, 4);
        ASSERT_EQ((int)label.size(), c.draws);
        if (!c.draws) continue;
        EXPECT_EQ(label[0].x, c.x);
        EXPECT_EQ(label[0].y, 144);
        EXPECT_EQ(label[0].blendMode, BLEND_MODE_ALPHA);
        EXPECT_EQ(label[0].blendParam, c.alpha);
    }
    // The grade arrives 16 frames after its row: glow first, then the letter.
    auto timeRow = [this](int sheet) {
        std::vector<DrawLogEntry> out;
        for (const DrawLogEntry& e : DrawsOfSheet(sheet))
            if (e.y == 144) out.push_back(e);
        return out;
    };
    Results(209);
    EXPECT_TRUE(timeRow(kRank0).empty());
    EXPECT_TRUE(timeRow(kRank1).empty());
    Results(210);
    auto letter = timeRow(kRank0);
    auto glow = timeRow(kRank1);
    ASSERT_EQ(letter.size(), 1u);
    ASSERT_EQ(glow.size(), 1u);
    // At 210 the letter starts at scale 1.8 with alpha 0.
    EXPECT_DOUBLE_EQ(letter[0].a, 1 + 8 * 0.1);
    EXPECT_EQ(letter[0].blendMode, BLEND_MODE_ALPHA);
    EXPECT_EQ(letter[0].blendParam, 0);
    const auto& log = GetDrawLog();
    // Compares the first log positions of the two handles, so the glow must be drawn before the
    // letter.
    EXPECT_LT(std::find_if(log.begin(), log.end(),
                           [&](const DrawLogEntry& e) { return e.handle == glow[0].handle; }),
              std::find_if(log.begin(), log.end(),
                           [&](const DrawLogEntry& e) { return e.handle == letter[0].handle; }));
    // By 220 the letter is opaque and the glow is additive at 48. The glow's b grows with the
    // counter, as c × 0.0245436875.
    Results(220);
    letter = timeRow(kRank0);
    glow = timeRow(kRank1);
    ASSERT_EQ(letter.size(), 1u);
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(letter[0].blendMode, BLEND_MODE_NONE);
    EXPECT_EQ(glow[0].blendMode, BLEND_MODE_ADD);
    EXPECT_EQ(glow[0].blendParam, 48);
    EXPECT_DOUBLE_EQ(glow[0].b, 220 * 0.0245436875);
}

TEST_F(ResultsTest, PanelDarkensAsTheRowsArrive) {
    struct Case {
        int c, tint;
    };
    // The panel stays white up to 194, darkens to 96 by 206 and holds that level. At 200 it is 255
    // − 79.
    const Case cases[] = {{178, 255}, {193, 255}, {194, 255}, {200, 255 - 79},
                          {205, 110}, {206, 96},  {400, 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        Results(c.c);
        auto panel = DrawsOf(kWin, 0);
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ(panel.size(), 2u);
        // Both panel draws share the tint.
        for (const DrawLogEntry& e : panel) {
            EXPECT_EQ(e.tintR, c.tint);
            EXPECT_EQ(e.tintG, c.tint);
            EXPECT_EQ(e.tintB, c.tint);
        }
        // The tint is white again for the header.
        auto header = DrawsOfSheet(kFont05);
        ASSERT_FALSE(header.empty());
        EXPECT_EQ(header[0].tintR, 255);
    }
}

TEST_F(ResultsTest, CpGaugeFillsAndCountsUp) {
    struct Case {
        int c;
        int total, gained;
        int dx;   // slide offset
        int fill; // F
        const char* level;
        int outlineAlpha;
    };
    // Fill is the shown CP below 1000, scaled to 300 px; the level is the shown CP / 1000. For
    // example, 12345 gives a fill of 345 × 300 / 1000 = 103 and level "12". During the count-up
    // the shown CP lags behind the total: at 240 it is 12345 − 3000 = 9345, level "09", while the
    // gauge is still 55 px short of its place. A total of 5000000 shows "999" with no fill.
    const Case cases[] = {
        {300, 12345, 3000, 0, 345 * 300 / 1000, "12", 164},
        {265, 12345, 3000, 0, 845 * 300 / 1000, "10", 164},
        {279, 12345, 3000, 0, 245 * 300 / 1000, "12", 164},
        {240, 12345, 3000, -64 + 36 / 4, 345 * 300 / 1000, "09", 164 * 6 / 16},
        {300, 123456, 0, 0, 456 * 300 / 1000, "123", 164},
        {300, 5000000, 0, 0, 0, "999", 164},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        g_cpTotal = c.total;
        g_cpThisArea = c.gained;
        Results(c.c);
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        auto base = DrawsOf(kStatus02, 0); // the gauge, then the fill
        auto glow = DrawsOf(kStatus02, 2);
        ASSERT_EQ(base.size(), 2u);
        ASSERT_EQ(glow.size(), 1u);
        EXPECT_EQ(base[0].a, 546 + c.dx);
        // The gauge's alpha follows the slide: 64 × 6 / 16 while sliding in at 240, and 64 once in
        // place.
        EXPECT_EQ(base[0].blendParam, 64 * (c.dx ? 6 : 16) / 16);
        // The fill and its glow share one shape. The left edge is at 246 + dx, the top-right
        // corner at 246 + fill and the bottom-right corner at 240 + fill, giving a 6 px slant.
        for (const DrawLogEntry* e : {&base[1], &glow[0]}) {
            EXPECT_EQ(e->x, 246 + c.dx);
            EXPECT_EQ(e->a, 246 + c.fill + c.dx); // top-right corner
            EXPECT_EQ(e->c, 240 + c.fill + c.dx); // bottom-right corner
        }
        auto lines = Ops("DrawLineSegment");
        ASSERT_EQ(lines.size(), 4u);
        for (const DrawLogEntry& e : lines) {
            EXPECT_EQ(e.colour, MakeScreenColor(224, 224, 255));
            EXPECT_EQ(e.blendParam, c.outlineAlpha);
        }
        // The level's digits sit at y 488.
        EXPECT_EQ(DigitsAt(NUMBER_SHEET0, 10, 488, BLEND_MODE_ALPHA), c.level);
    }
}

TEST_F(ResultsTest, TeamBalanceMarkerAndLeader) {
    struct Case {
        int c, balance, active;
        double markerX;
        int leftMark, rightMark; // f_ef_00 cells at 246 and 554, -1 none
        int marks;               // f_ef_00 draws
    };
    // The marker x is 400 − balance × 50 / 128. For example, 128 gives 350, 100 gives 400 − 39 and
    // −256 gives 500. The marks at 246 and 554 take cells 0 and 1, swapped by the balance's sign.
    // At a balance of 0 they are swapped by the active record instead. No marks show at 283, and
    // four draws show at 288.
    const Case cases[] = {
        {300, 128, 0, 400 - 50, 0, 1, 2},   {300, -256, 0, 500, 1, 0, 2},
        {300, 0, 1, 400, 1, 0, 2},          {300, 0, 0, 400, 0, 1, 2},
        {283, 100, 0, 400 - 39, -1, -1, 0}, {288, 100, 0, 400 - 39, 0, 1, 4},
        {300, 0, 70, 400, -1, -1, 0}, // an active record past the sheet marks nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "c " << c.c << " balance " << c.balance);
        g_teamBalance[0] = (int16_t)c.balance;
        g_activePlayer = c.active;
        Results(c.c);
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        auto marker = DrawsOf(kFace2, 0);
        ASSERT_EQ(marker.size(), 1u);
        EXPECT_EQ(marker[0].x, c.markerX);
        EXPECT_EQ(marker[0].y, 518);
        auto marks = DrawsOfSheet(kFrameEffect0);
        // Counts every f_ef_00 draw; none are filtered out.
        int inRange = 0;
        for (const DrawLogEntry& e : marks) {
            inRange++;
            EXPECT_EQ(CellOf(e).second, e.x == 246 ? c.leftMark : c.rightMark);
            EXPECT_EQ(e.y, 527);
        }
        EXPECT_EQ(inRange, c.marks);
    }
    g_activePlayer = 0;
}

TEST_F(ResultsTest, FacesByCharacter) {
    struct Case {
        int first, second;
        int draws;
    };
    // The face cell is the character number. A character of 200 or 64 draws no face, so only the
    // other record's face is logged.
    const Case cases[] = {{0, 2, 2}, {1, 0, 2}, {200, 1, 1}, {0, 64, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
        g_players[0].character = (uint8_t)c.first;
        g_players[1].character = (uint8_t)c.second;
        Results(300);
        auto faces = DrawsOfSheet(kFace0);
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ((int)faces.size(), c.draws);
        for (const DrawLogEntry& e : faces) {
            bool second = e.x == 500;
            EXPECT_EQ(CellOf(e).second, second ? c.second : c.first);
            EXPECT_EQ(e.c, second ? 1 : 0); // record 1's face is mirrored
        }
    }
}

TEST_F(ResultsTest, FinalStageShowsOnlyHeaderRowsBonusAndScore) {
    struct Case {
        int stage;
        bool full;
    };
    // Stage 6 keeps the header, the four grades, the bonus and the score. It drops the band, the
    // boxes, the gauge outline and every other sheet listed below.
    for (const Case& c : {Case{1, true}, Case{6, false}}) {
        SCOPED_TRACE(c.stage);
        g_stage = c.stage;
        g_areaClearTime = 1000;
        Results(300);
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        EXPECT_FALSE(DrawsOfSheet(kFont05).empty());
        EXPECT_EQ(DrawsOfSheet(kRank0).size(), 4u);
        EXPECT_EQ(DigitsAt(NUMBER_SHEET1, 11, 364, BLEND_MODE_ALPHA).size(), 11u);
        EXPECT_EQ(DigitsAt(NUMBER_SHEET1, 22, 414, BLEND_MODE_ALPHA).size(), 11u);
        EXPECT_EQ(!Ops("DrawRectangle").empty(), c.full);   // band and team boxes
        EXPECT_EQ(!Ops("DrawLineSegment").empty(), c.full); // the CP gauge's outline
        for (int sheet : {kWin, kFont13, kStatus02, kFace0, kFace1, kFace2, kFrameEffect0})
            EXPECT_EQ(!DrawsOfSheet(sheet).empty(), c.full) << sheet;
        // Before the header there is nothing at all on the final stage.
        Results(100);
        EXPECT_EQ(!DrawsOfSheet(kFont06).empty(), c.full);
        EXPECT_EQ(!NoLog(), c.full);
    }
    // The caption's flare shows only early in the band.
    g_stage = 1;
    // The flare is drawn at 60 but gone by 88.
    Results(60);
    EXPECT_EQ(DrawsOf(kPlayerEffect18, 0).size(), 1u);
    Results(88);
    EXPECT_TRUE(DrawsOf(kPlayerEffect18, 0).empty());
}

TEST_F(ResultsTest, BandOpensAndCovers) {
    struct Case {
        int c;
        double top, bottom;
    };
    // Nothing is drawn at 48. From 49 the band opens around y 300, at 295..305, and widens to
    // 260..340 by 56. Later its edges move outward toward 0..600; at 150 the top is 12 × 260 / 16
    // = 195. By 162 it spans the whole screen.
    const Case cases[] = {{48, -1, -1},
                          {49, 295, 305},
                          {56, 260, 340},
                          {150, 12 * 260 / 16, 600 - 12 * 260 / 16},
                          {162, 0, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        Results(c.c);
        auto band = Ops("DrawRectangle");
        if (c.top < 0) {
            EXPECT_TRUE(NoLog());
            continue;
        }
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ(band.size(), 1u);
        EXPECT_EQ(band[0].y, c.top);
        EXPECT_EQ(band[0].b, c.bottom);
        EXPECT_EQ(band[0].blendMode, BLEND_MODE_ALPHA);
        EXPECT_EQ(band[0].blendParam, 160);
    }
}

} // namespace
