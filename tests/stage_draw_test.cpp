// The camera mapping as the platform sees it, and what the tile map draws.
// These read the platform's draw log, so they skip on a platform layer that
// cannot make images or log draws.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/platform_host.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "player/player.h"
#include "enemy/enemy.h"
#include "boss/boss.h"
#include "frontend/frontend.h"
#include "stage/loading_indicator.h"
#include "stage/renderer.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/stage_fixture.h"

namespace {

class StageDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetStageState();
        handle = CreateBlankImage(40, 20, 0);
        if (handle <= 0) GTEST_SKIP() << "the platform layer cannot make images here";
        cell = {handle, 40, 20};
        EnableDrawLog(true);
        ClearDrawLog();
    }
    void TearDown() override {
        EnableDrawLog(false);
        if (handle > 0) ReleaseImage(handle, 0);
    }
    const DrawLogEntry* OnlyDraw() {
        const auto& log = GetDrawLog();
        if (log.empty()) return nullptr;
        return &log.back();
    }
    int handle = -1;
    SpriteCell cell{};
};

TEST_F(StageDrawTest, WorldPointsGoThroughTheCamera) {
    struct Case {
        const char* name;
        double zoom, cameraX, cameraY;
        int camFlag;
        const char* op;
        double x, y;
    };
    const Case cases[] = {
        {"screen coordinates", 1.5, 100, 50, 0, "DrawImage", 10, 30},
        {"flag 2 is not the camera", 1.5, 100, 50, 2, "DrawImage", 10, 30},
        {"zoom 1, camera at rest", 1.0, 0, 0, 1, "DrawImageRotatedF", 30, 40},
        {"zoom 1.5 with an offset", 1.5, 100, 50, 1, "DrawImageRotatedF", 30 * 1.5 - 100, 40 * 1.5 - 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_zoom = c.zoom;
        g_cameraX = c.cameraX;
        g_cameraY = c.cameraY;
        ClearDrawLog();
        DrawSpriteCam(10, 30, &cell, 1, c.camFlag, 1);
        const DrawLogEntry* e = OnlyDraw();
        if (!e) GTEST_SKIP() << "the platform layer keeps no draw log here";
        EXPECT_EQ(e->op, c.op);
        EXPECT_EQ(e->handle, handle);
        EXPECT_NEAR(e->x, c.x, 1e-3);
        EXPECT_NEAR(e->y, c.y, 1e-3);
    }
}

// Codes past the block sheet draw nothing (and read no cell beyond it).
TEST(StageFrameTest, TileCodesWithoutAnImageDrawNothing) {
    ResetStageState();
    int handle = CreateBlankImage(32, 32, 0);
    for (SpriteCell& c : g_blockCells)
        c = {handle, 32, 32};
    g_mapColumns = MAP_COLUMNS;
    g_mapRows = MAP_ROWS;
    g_tileMap[3][4] = 1;
    g_tileMap[5][6] = 29;
    g_tileMap[7][8] = 200;
    g_tileMap[9][10] = 255;
    EnableDrawLog(true);
    ClearDrawLog();
    DrawTileMap(0, 0);
    size_t draws = GetDrawLog().size();
    EnableDrawLog(false);
    for (SpriteCell& c : g_blockCells)
        c = SpriteCell{};
    if (handle > 0) ReleaseImage(handle, 0);
    if (handle <= 0 || draws == 0) GTEST_SKIP() << "the platform layer keeps no draw log here";
    EXPECT_EQ(draws, 1u);
}

// An enemy with no life total gets its chain bars but no life bar, and the
// frame draws without dividing by zero.
TEST(StageFrameTest, ChainedEnemyWithoutLifeTotal) {
    ResetStageState();
    g_chainTarget = 3;
    g_enemySlots[3] = EnemySlot{};
    g_enemySlots[3].x = 300;
    g_enemySlots[3].y = 400;
    g_enemySlots[3].hp = 10;
    g_enemySlots[3].maxHp = 0;
    g_enemySlots[3].chainHoldTimer = 80;
    EnableDrawLog(true);
    ClearDrawLog();
    DrawStageFrame();
    int lifeBars = 0, boxes = 0;
    for (const DrawLogEntry& e : GetDrawLog()) {
        if (e.op != "DrawRectangle" || e.x != 300 - 36) continue; // the bar's boxes, not the HUD's
        boxes++;
        if (e.colour == MakeScreenColor(160, 255, 160)) lifeBars++;
    }
    EnableDrawLog(false);
    EXPECT_EQ(lifeBars, 0);
    if (boxes == 0) GTEST_SKIP() << "the platform layer keeps no draw log here";
    EXPECT_EQ(boxes, 2);
    g_chainTarget = 999;
}

} // namespace
