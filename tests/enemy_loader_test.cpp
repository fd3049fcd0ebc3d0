// The enemy resource loader: the type lists and resource slots by stage,
// area and pair, the sheets and boss pictures each area asks for, a slot
// reused by another type, and sheets or pictures that fail to load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "enemy/enemy.h"
#include "render_test_support.h"
#include "shell/request_log.h"
#include "shell/shell.h"
#include "stage/stage.h"
#include "support/stage_fixture.h"

namespace {

class EnemyLoader : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetStageState();
        EnableFileRequestLog(true);
    }
    void TearDown() override {
        EnableFileRequestLog(false);
        std::memset(g_enemyActions, 0, sizeof g_enemyActions);
        std::memset(g_enemyFrames, 0, sizeof g_enemyFrames);
        std::memset(g_enemySprites, 0, sizeof g_enemySprites);
        std::memset(g_bossCutIns, 0, sizeof g_bossCutIns);
        for (int32_t& slot : g_enemyResourceSlot)
            slot = 0;
        g_players[0].character = g_players[1].character = 0;
        ResetStageState();
    }
    static void Load(int stage, int area, int first = 0, int second = 1) {
        g_stage = stage;
        g_area = area;
        g_players[0].character = (uint8_t)first;
        g_players[1].character = (uint8_t)second;
        ClearFileRequestLog();
        LoadEnemyResources();
    }
    static int CountAsked(const std::string& prefix) {
        int n = 0;
        for (const std::string& f : GetFileRequestLog())
            n += f.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(EnemyLoader, TypeListsGiveTheResourceSlots) {
    struct Case {
        int stage, area, first, second;
        std::vector<int> types; // in slot order
    };
    const Case cases[] = {
        {1, 1, 0, 1, {1}},
        {2, 4, 0, 1, {2, 1, 5, 6, 7, 8}},
        {3, 3, 0, 2, {1, 5, 6, 10, 11, 2, 9}},
        {5, 1, 1, 2, {15, 13}},
        {1, 5, 0, 1, {22, 17}},
        {3, 5, 0, 1, {25, 26, 18}},
        {4, 5, 0, 1, {27, 28, 19}},
        {5, 5, 1, 2, {29}},
        {5, 5, 2, 1, {29}},
        {5, 5, 0, 1, {31, 20}},
        {5, 5, 0, 2, {30, 21}},
        {6, 3, 0, 1, {32}},
        {6, 5, 0, 1, {32}},
    };
    for (const Case& c : cases) {
        Load(c.stage, c.area, c.first, c.second);
        for (int t = 0; t <= ENEMY_TYPE_LAST; t++) {
            const auto at = std::find(c.types.begin(), c.types.end(), t);
            const int slot = at == c.types.end() ? 0 : (int)(at - c.types.begin());
            EXPECT_EQ(g_enemyResourceSlot[t], slot)
                << "stage " << c.stage << " area " << c.area << " type " << t;
        }
    }
    // An unlisted type reads slot 0; a value outside the table too.
    Load(1, 1);
    EXPECT_EQ(GetEnemyResourceSlot(ENEMY_TYPE_FAB), 0);
    EXPECT_EQ(GetEnemyResourceSlot(40), 0);
    EXPECT_EQ(GetEnemyResourceSlot(-3), 0);
    Load(7, 1);
    EXPECT_EQ(GetFileRequestLog().size(), 0u) << "no list and no pictures outside stages 1-6";
}

// Sheets stop at the first image whose frame 0 has no width; types 18-21
// have none; the boss pictures come in every area of stages 1-4 and 6.
TEST_F(EnemyLoader, FilesAskedForByArea) {
    Load(1, 1);
    EXPECT_EQ(CountAsked("Resource\\Enemy\\kda\\e_kda_"), 8);
    EXPECT_EQ(GetFileRequestLog()[0], "Resource\\Enemy\\kda\\e_kda_00.dat");
    EXPECT_EQ(GetFileRequestLog()[7], "Resource\\Enemy\\kda\\e_kda_07.dat");
    EXPECT_EQ(GetFileRequestLog()[8], "Resource\\Enemy\\wix\\b_wix_00.dat");
    EXPECT_EQ(GetFileRequestLog()[9], "Resource\\Enemy\\wix\\b_wix_01.dat");
    EXPECT_EQ(GetFileRequestLog().size(), 10u);

    Load(5, 1);
    EXPECT_EQ(CountAsked("Resource\\Enemy\\kdi\\e_kdi_"), 8) << "Kda's tables, Kdi's own sheets";
    EXPECT_EQ(CountAsked("Resource\\Enemy\\kda\\"), 0);
    EXPECT_EQ(CountAsked("Resource\\Enemy\\kdh\\e_kdh_"), 8) << "Kdh's sheets, in slot 1";
    EXPECT_EQ(CountAsked("Resource\\Enemy\\") - 16, 0) << "no boss pictures on stage 5";

    // Stage 4's boss area: Vau's and Sug's 17 sheets each (the aides, type
    // 19, have none of their own), then the boss pictures.
    Load(4, 5);
    EXPECT_EQ(CountAsked("Resource\\Enemy\\vau\\e_vau_"), 17);
    EXPECT_EQ(CountAsked("Resource\\Enemy\\sug\\e_sug_"), 17);
    const std::vector<std::string> pictures = {
        "Resource\\Enemy\\vau\\b_vau_00.dat", "Resource\\Enemy\\sug\\b_sug_00.dat",
        "Resource\\Enemy\\vau\\b_vau_01.dat", "Resource\\Enemy\\sug\\b_sug_01.dat"};
    ASSERT_EQ(GetFileRequestLog().size(), 34u + pictures.size());
    EXPECT_EQ(std::vector<std::string>(GetFileRequestLog().end() - 4, GetFileRequestLog().end()), pictures);

    Load(3, 2);
    EXPECT_EQ(CountAsked("Resource\\Enemy\\ibb\\b_ibb_"), 2);
    EXPECT_EQ(CountAsked("Resource\\Enemy\\zet\\b_zet_00"), 1);
    Load(6, 1);
    std::vector<std::string> lst;
    for (int i = 0; i <= 20; i++) {
        char file[64];
        std::snprintf(file, sizeof file, "Resource\\Enemy\\lst\\e_lst_%02d.dat", i);
        lst.push_back(file);
    }
    lst.push_back("Resource\\Enemy\\lst\\b_lst_00.dat");
    EXPECT_EQ(GetFileRequestLog(), lst) << "Lst's 21 sheets, then its picture";
}

// Nothing of Kda's tables survives in slot 0 once a type whose builders
// write nothing yet takes it over.
TEST_F(EnemyLoader, AReusedSlotStartsClean) {
    Load(1, 1);
    ASSERT_EQ(g_enemyActions[0][6].cellCount, 5);
    ASSERT_EQ(g_enemyFrames[0][6][4].duration, 320);
    // Whatever the last type left anywhere in the slot is gone: the boss
    // area's type in slot 0 stands exactly as built into a clean bank.
    std::memset(g_enemyActions[0], 0xAB, sizeof g_enemyActions[0]);
    std::memset(g_enemyFrames[0], 0xAB, sizeof g_enemyFrames[0]);
    Load(1, 5);
    const int clean = ENEMY_BANK_COUNT - 1;
    std::memset(g_enemyActions[clean], 0, sizeof g_enemyActions[clean]);
    std::memset(g_enemyFrames[clean], 0, sizeof g_enemyFrames[clean]);
    RunEnemyInitActions(ENEMY_TYPE_WIX, clean);
    RunEnemyInitFrames(ENEMY_TYPE_WIX, clean);
    for (int i = 0; i < 32; i++) {
        EXPECT_EQ(std::memcmp(&g_enemyActions[0][i], &g_enemyActions[clean][i], sizeof(ActionRecord)), 0)
            << i;
        for (int f = 0; f < 32; f++)
            ASSERT_EQ(std::memcmp(&g_enemyFrames[0][i][f], &g_enemyFrames[clean][i][f], sizeof(FrameRecord)),
                      0)
                << i << "/" << f;
    }
    EXPECT_EQ(g_enemyActions[0][18].cellCount, 0) << "rows past the type's last image are zero";
}

// A sheet or boss picture that fails to load leaves the failure handle and
// no size in its cells, never a stale handle.
TEST_F(EnemyLoader, MissingSheetsAndPicturesDrawNothing) {
    ScratchGameFolder folder;
    RunEnemyInitActions(ENEMY_TYPE_KDA, 0);
    RunEnemyInitFrames(ENEMY_TYPE_KDA, 0);
    for (int i = 0; i < 8; i++) {
        if (i == 3) continue;
        const ActionRecord& a = g_enemyActions[0][i];
        const FrameRecord& f = g_enemyFrames[0][i][0];
        const int w = a.columns * f.cellWidth, h = a.rows * f.cellHeight;
        char file[64];
        ASSERT_TRUE(BuildEnemyImageFileName(ENEMY_TYPE_KDA, i, file, sizeof file));
        folder.Write(
            file, rendertest::RenderTest::PngBytes(w, h, std::vector<uint32_t>((size_t)w * h, 0xff8040c0u)));
    }
    folder.Write("Resource\\Enemy\\wix\\b_wix_00.dat",
                 rendertest::RenderTest::PngBytes(40, 30, std::vector<uint32_t>(40 * 30, 0xff204060u)));
    for (SpriteCell& c : g_enemySprites[0][3])
        c = {4242, 9, 9};
    g_bossCutIns[1] = {4343, 9, 9};

    Load(1, 1);
    const SpriteCell& first = g_enemySprites[0][0][2];
    if (first.handle <= 0) GTEST_SKIP() << "the platform layer loads no images here";
    EXPECT_EQ(first.width, 64);
    EXPECT_EQ(first.height, 64);
    EXPECT_EQ(g_enemySprites[0][4][5].width, 72);
    EXPECT_EQ(g_enemySprites[0][4][5].height, 40);
    for (int j = 0; j < 3; j++) {
        EXPECT_EQ(g_enemySprites[0][3][j].handle, -1) << j;
        EXPECT_EQ(g_enemySprites[0][3][j].width, 0) << j;
        EXPECT_EQ(g_enemySprites[0][3][j].height, 0) << j;
    }
    EXPECT_EQ(g_enemySprites[0][3][3].handle, 4242) << "past the image's cells nothing is touched";
    EXPECT_GT(g_bossCutIns[0].handle, 0);
    EXPECT_EQ(g_bossCutIns[0].width, 40);
    EXPECT_EQ(g_bossCutIns[1].handle, -1);
    EXPECT_EQ(g_bossCutIns[1].width, 0);
    EXPECT_EQ(g_bossCutIns[1].height, 0);
    ReleaseAllImages(0);
}

} // namespace
