// A run played from program start through the real frame loop on a copy of
// the sample folder: the run start from the selection, stage 1 area 1 set up
// from its files through its intro into play with the map on screen, the team
// moving, a forced area end advancing, and a lost run going back through the
// game-over screen to the title with the records kept.
#include "support/program_run.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "enemy/enemy.h"
#include "frontend/frontend.h"
#include "platform/image.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "player/player_types.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/ingame_menu.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

using AcceptanceRun = ProgramRun;

std::vector<uint8_t> ReadSample(const char* relative) {
    std::ifstream in(std::string(QV_SAMPLE_DIR) + "/" + relative, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The loaded grid against the map file (header, then cells column by column).
void ExpectMapIs(const char* relative) {
    std::vector<uint8_t> file = ReadSample(relative);
    ASSERT_GE(file.size(), 4u) << relative;
    const int columns = file[0] | file[1] << 8, rows = file[2] | file[3] << 8;
    ASSERT_EQ(g_mapColumns, columns) << relative;
    ASSERT_EQ(g_mapRows, rows) << relative;
    for (int c = 0; c < columns; c++)
        for (int r = 0; r < rows; r++)
            ASSERT_EQ(g_tileMap[r][c], file[4 + c * rows + r]) << relative << " " << c << "," << r;
}

// Whether a screen point lies under the HUD drawn over the map: the bottom
// bar, or the stock ring (radius 85 + 4 and half a ball) around the active
// character.
bool UnderHud(int x, int y) {
    if (y >= 560) return true;
    const PlayerState& p = g_players[g_activePlayer & 1];
    const double dx = x - (p.x * g_zoom - g_cameraX), dy = y - ((p.y - 16) * g_zoom - g_cameraY);
    return dx * dx + dy * dy <= 112.0 * 112.0;
}

// Whether a world point lies under the body of an enemy drawn this frame
// (the area's walkers stand in front of the map).
bool UnderAnEnemy(int x, int y) {
    for (int i = 0; i < g_enemySlotCount; i++) {
        const EnemySlot& e = g_enemySlots[i];
        if (e.state == ENEMY_STATE_FREE || e.hidden || (e.state == ENEMY_STATE_APPEAR && e.age <= 32))
            continue;
        const FrameRecord& f = GetEnemyFrame(GetEnemyResourceSlot(e.type), e.image, 0);
        const int x0 = (int)e.x - f.cellWidth / 2, y0 = (int)e.y - f.anchorY + 24;
        if (x >= x0 && x < x0 + f.cellWidth && y >= y0 && y < y0 + f.cellHeight) return true;
    }
    return false;
}

// Where a cell of a drawn tile lands on screen, every visible block tile
// not under the HUD or behind an enemy shows its block picture: the screen
// pixel at the tile's centre is the block image's pixel there.
void ExpectMapOnScreen() {
    ASSERT_DOUBLE_EQ(g_zoom, 1.0);
    const uint32_t* screen = GetBackBufferPixels();
    int checked = 0;
    for (int r = 0; r < g_mapRows; r++) {
        for (int c = 0; c < g_mapColumns; c++) {
            const int code = g_tileMap[r][c];
            if (code < 1 || code > 28) continue;
            const int x = (int)(TILE_SIZE * c + 16 - g_cameraX), y = (int)(TILE_SIZE * r + 16 - g_cameraY);
            if (x < 0 || x >= SCREEN_WIDTH || y < 0 || y >= SCREEN_HEIGHT || UnderHud(x, y)) continue;
            if (UnderAnEnemy(TILE_SIZE * c + 16, TILE_SIZE * r + 16)) continue;
            ImageView block;
            ASSERT_TRUE(LookupImage(g_blockCells[code].handle, &block)) << "block " << code << " loaded";
            ASSERT_GE(block.width, 32);
            ASSERT_GE(block.height, 32);
            const uint32_t expected = block.pixels[16 * block.pitch + 16];
            if ((expected >> 24) != 255) continue;
            EXPECT_EQ(screen[y * SCREEN_WIDTH + x] & 0xFFFFFF, expected & 0xFFFFFF) << "tile " << c << "," << r;
            checked++;
        }
    }
    EXPECT_GE(checked, 25) << "at least a row of ground on screen";
}

struct RunStartSeen {
    bool seen = false;
    bool scoreSavedBefore = false;
    int32_t cpInFile = -1;
    int32_t cp = 0, inputLock = 0, card = 0, stage = 0, area = 0, continues = 0;
    uint32_t score = 1, hiScore = 0;
    int draws[8] = {};
};

// The frame the selection hands over to the game mode.
void NoteRunStart(const std::filesystem::path& gameDir, RunStartSeen* s, int* previousMode, bool draw) {
    if (!s->seen && *previousMode == GAME_MODE_SELECT && g_gameMode == GAME_MODE_GAME) {
        s->seen = true;
        std::vector<uint8_t> file;
        {
            std::ifstream in(gameDir / "Data" / "score.sav", std::ios::binary);
            file.assign(std::istreambuf_iterator<char>(in), {});
        }
        s->scoreSavedBefore = file.size() == sizeof(RecordBlock);
        if (s->scoreSavedBefore) std::memcpy(&s->cpInFile, file.data() + offsetof(RecordBlock, cpTotal), 4);
        s->cp = g_cpTotal;
        s->inputLock = g_inputLock;
        s->card = g_stageCardCountdown;
        s->stage = g_stage;
        s->area = g_area;
        s->continues = g_continues;
        s->score = g_score;
        s->hiScore = g_hiScore;
        if (draw)
            for (int& d : s->draws)
                d = GetRandomUpTo(1000000);
    }
    *previousMode = g_gameMode;
}

TEST_F(AcceptanceRun, RunStartsFromTheSelectionAndStage1Area1EntersPlay) {
    RunStartSeen start;
    int previousMode = -1;
    int lockAt259 = -1, lockAt260 = -1, modeFrameAtFirstSetUp = -1;
    ASSERT_EQ(PlayUntil([&] { return g_gameMode == GAME_MODE_GAME && PlayFrameNow() == 261; }, 3000,
                        [&] {
                            NoteRunStart(dir, &start, &previousMode, false);
                            if (g_gameMode != GAME_MODE_GAME) return;
                            if (modeFrameAtFirstSetUp < 0 && g_mapColumns > 0) modeFrameAtFirstSetUp = g_modeFrame;
                            if (PlayFrameNow() == 260) lockAt259 = g_inputLock;
                            if (PlayFrameNow() == 261) {
                                lockAt260 = g_inputLock;
                                ExpectMapOnScreen(); // before the images are released at the end
                            }
                        }),
              0);
    ASSERT_TRUE(start.seen) << "the selection started a run";
    EXPECT_TRUE(start.scoreSavedBefore) << "score.sav is written first";
    EXPECT_EQ(start.cpInFile, 0) << "...with the records as they were before the run values";
    EXPECT_EQ(start.cp, 1000);
    EXPECT_EQ(start.score, 0u);
    EXPECT_EQ(start.hiScore, 1000u);
    EXPECT_EQ(start.inputLock, 1);
    EXPECT_EQ(start.card, 210);
    EXPECT_EQ(start.stage, 1);
    EXPECT_EQ(start.area, 1);
    EXPECT_EQ(start.continues, 9) << "easy";
    EXPECT_EQ(g_firstCharacter, CHARACTER_KO);
    EXPECT_EQ(g_secondCharacter, CHARACTER_VE);

    EXPECT_EQ(modeFrameAtFirstSetUp, 2) << "the area is set up in mode frame 1";
    EXPECT_EQ(lockAt259, 1) << "input locked through the intro";
    EXPECT_EQ(lockAt260, 0) << "play frame 260 lifts the lock";
    EXPECT_EQ(g_gameMode, GAME_MODE_GAME);
    EXPECT_EQ(g_cameraMode, CAMERA_MODE_ACTIVE_PLAYER);
    ExpectMapIs("Resource/Mpd/00.mpd");
    EXPECT_EQ(g_players[0].hp, 500);
    EXPECT_EQ(g_players[1].hp, 500);
    EXPECT_EQ(g_players[0].character, CHARACTER_KO);
    EXPECT_EQ(g_players[1].character, CHARACTER_VE);
    EXPECT_EQ(g_players[0].airborne, 0) << "standing on the ground after the intro";
}

// Walk, jump, run, air dash and tag, each from the player's keys, and the
// positions they give.
TEST_F(AcceptanceRun, TheTeamWalksJumpsRunsDashesAndTags) {
    struct Sample {
        float x = 0, y = 0;
        int state = -1, active = -1;
        uint8_t airborne = 0;
    };
    Sample at[1000];
    float partnerStart = 0, minJumpY = 1e9f;
    int stockBeforeTag = -1, tagFrameCount = 0;
    ASSERT_EQ(PlayUntil([&] { return g_gameMode == GAME_MODE_GAME && PlayFrameNow() >= 640; }, 4000,
                        [&] {
                            if (g_gameMode != GAME_MODE_GAME) return;
                            const int f = PlayFrameNow();
                            if (f < 262 || f >= 1000) return;
                            const PlayerState& p = g_players[g_activePlayer];
                            // A tag freezes the mode counter: the first sample of a play frame counts.
                            if (at[f].state >= 0) return;
                            at[f] = {p.x, p.y, p.state, g_activePlayer, p.airborne};
                            if (f == 270) {
                                partnerStart = g_players[g_partnerPlayer].x;
                                Hold(SCANCODE_RIGHT); // walk
                            }
                            if (f == 310) Release(SCANCODE_RIGHT);
                            if (f == 330) Tap(SCANCODE_X); // jump
                            if (f > 330 && f < 420 && p.y < minJumpY) minJumpY = p.y;
                            if (f == 440) Tap(SCANCODE_RIGHT); // run: right twice
                            if (f == 443) Hold(SCANCODE_RIGHT);
                            if (f == 470) Release(SCANCODE_RIGHT);
                            if (f == 500) Tap(SCANCODE_X); // jump, then dash in the air
                            if (f == 512) {
                                Hold(SCANCODE_LEFT);
                                Tap(SCANCODE_X);
                            }
                            if (f == 530) Release(SCANCODE_LEFT);
                            if (f == 600) {
                                stockBeforeTag = g_stockGauge;
                                tagFrameCount = g_frameCount;
                                Tap(SCANCODE_C); // tag
                            }
                        }),
              0);
    ASSERT_GE(PlayFrameNow(), 640);
    // Walking right (the ramp ahead lifts Ko onto it, as slopes lift any
    // body below them in their range): state walk, Ko's 5 pixels a frame once up to speed.
    EXPECT_EQ(at[300].state, PLAYER_STATE_WALK);
    EXPECT_NEAR(at[309].x - at[300].x, 45.0f, 0.5f);
    EXPECT_GT(at[310].x - at[270].x, 150.0f);
    EXPECT_GT(g_players[1].x, partnerStart + 50.0f) << "the partner follows";
    EXPECT_EQ(at[320].state, PLAYER_STATE_STAND);
    // The jump leaves the ground and comes back to the same height.
    EXPECT_LT(minJumpY, at[330].y - 40.0f);
    EXPECT_FLOAT_EQ(at[430].y, at[330].y);
    EXPECT_EQ(at[430].airborne, 0);
    // The run: faster than the walk.
    EXPECT_EQ(at[446].state, PLAYER_STATE_RUN);
    EXPECT_GT(at[465].x - at[450].x, 15 * 5.0f);
    // The air dash goes left, fast.
    EXPECT_EQ(at[511].airborne, 1);
    EXPECT_EQ(at[514].state, PLAYER_STATE_DASH);
    EXPECT_LT(at[525].x, at[514].x - 60.0f);
    // The tag hands control to Ve, and the game holds still 16 frames.
    EXPECT_GE(stockBeforeTag, STOCK_UNIT);
    EXPECT_EQ(at[600].active, 0);
    EXPECT_EQ(at[602].active, 1);
    EXPECT_EQ(g_players[g_activePlayer].character, CHARACTER_VE);
    EXPECT_EQ(g_frameCount - PlayFrameNow(), tagFrameCount - 600 + 16) << "frozen frames";
}

TEST_F(AcceptanceRun, ForcedAreaEndsAdvanceAndLoadTheNextAreas) {
    int forced = 0;
    ASSERT_EQ(PlayUntil([&] { return g_area == 3 && PlayFrameNow() == 261; }, 5000,
                        [&] {
                            if (g_area == 3 && PlayFrameNow() == 261) ExpectMapOnScreen();
                            if (g_gameMode != GAME_MODE_GAME) return;
                            if (PlayFrameNow() == 270 && g_areaEndCounter == 0 && forced < 2) {
                                if (forced == 1) {
                                    EXPECT_EQ(g_area, 2);
                                    ExpectMapIs("Resource/Mpd/01.mpd");
                                    EXPECT_EQ(g_inputLock, 0);
                                }
                                g_areaEndCounter = 1;
                                forced++;
                                Hold(SCANCODE_Z); // action A through the results
                            }
                            if (g_areaEndCounter == 0 && g_modeFrame == 2) Release(SCANCODE_Z);
                        }),
              0);
    EXPECT_EQ(forced, 2);
    EXPECT_EQ(g_stage, 1);
    EXPECT_EQ(g_area, 3);
    EXPECT_EQ(g_inputLock, 0);
    ExpectMapIs("Resource/Mpd/02.mpd");
    EXPECT_GT(g_score, 0u) << "the area bonuses were paid";
}

TEST_F(AcceptanceRun, LosingTheRunGoesThroughGameOverToTheTitleKeepingTheRecords) {
    // Records of earlier runs: a best area score and a best run score.
    RecordBlock records{};
    records.bestAreaScore[BestAreaIndex(0, DIFFICULTY_EASY, 2, 3) - 6] = 43210;
    records.bestAreaScore[BestAreaIndex(1, DIFFICULTY_HARD, 4, 5) - 6] = 777;
    WriteData("score.sav", &records, sizeof records);
    BestTable best{};
    best.bestScore[2][DIFFICULTY_NORMAL] = 55555;
    WriteData("score3.sav", &best, sizeof best);

    int gameOverAt = -1, titleAt = -1, runs = 0, previousMode = -1;
    uint32_t area1Best = 0, runScore = 0;
    bool filesAtGameOver = true;
    uint32_t centre = 0, corner = 1;
    // After the title, the player starts again: the second run enters play like the first.
    ASSERT_EQ(PlayUntil([&] { return runs == 2 && PlayFrameNow() == 261; }, 6000,
                        [&] {
                            if (previousMode == GAME_MODE_SELECT && g_gameMode == GAME_MODE_GAME) runs++;
                            previousMode = g_gameMode;
                            // Area 1 cleared (its best records kept), then the team lost in area 2.
                            if (runs == 1 && g_gameMode == GAME_MODE_GAME && g_area == 1 && PlayFrameNow() == 270 &&
                                g_areaEndCounter == 0) {
                                g_areaEndCounter = 1;
                                Hold(SCANCODE_Z);
                            }
                            if (g_areaEndCounter == 0 && g_modeFrame == 2) Release(SCANCODE_Z);
                            if (runs == 1 && g_gameMode == GAME_MODE_GAME && g_area == 2 && PlayFrameNow() == 270) {
                                area1Best = BestAreaScore(BestAreaIndex(0, DIFFICULTY_EASY, 1, 1));
                                runScore = g_score;
                                g_continues = 0; // the last life: no continue offered
                                for (int i = 0; i < 2; i++) {
                                    g_players[i].hp = 0;
                                    g_players[i].state = PLAYER_STATE_KO;
                                    g_players[i].stateTick = 0;
                                }
                            }
                            if (g_gameMode == GAME_MODE_GAME_OVER && gameOverAt < 0) {
                                gameOverAt = g_frameCount;
                                // The game-over screen must write them again.
                                std::filesystem::remove(dir / "Data" / "score.sav");
                                std::filesystem::remove(dir / "Data" / "score3.sav");
                            }
                            if (g_gameMode == GAME_MODE_GAME_OVER && g_modeFrame == 100) {
                                filesAtGameOver = DataExists("score.sav") || DataExists("score3.sav");
                                const uint32_t* screen = GetBackBufferPixels();
                                centre = screen[300 * SCREEN_WIDTH + 400] & 0xFFFFFF;
                                corner = screen[5 * SCREEN_WIDTH + 5] & 0xFFFFFF;
                            }
                            if (gameOverAt > 0 && titleAt < 0 && g_gameMode == GAME_MODE_TITLE) titleAt = g_frameCount;
                        }),
              0);
    ASSERT_GT(gameOverAt, 0) << "both characters knocked out ends the run";
    EXPECT_EQ(titleAt, gameOverAt + 220) << "game-over frame 220 returns to the title";
    EXPECT_FALSE(filesAtGameOver) << "nothing written before frame 220";
    EXPECT_NE(centre, 0u) << "the game-over banner is shown";
    EXPECT_EQ(corner, 0u);
    EXPECT_EQ(g_gameMode, GAME_MODE_GAME) << "a second run";
    EXPECT_EQ(g_inputLock, 0);
    EXPECT_EQ(g_players[0].hp, 500);
    EXPECT_EQ(g_players[1].hp, 500);
    EXPECT_EQ(g_players[0].state, PLAYER_STATE_STAND);
    EXPECT_EQ(g_cpTotal, 1000);

    std::vector<uint8_t> saved = ReadData("score.sav");
    ASSERT_EQ(saved.size(), sizeof(RecordBlock));
    RecordBlock after;
    std::memcpy(&after, saved.data(), sizeof after);
    EXPECT_EQ(after.bestAreaScore[BestAreaIndex(0, DIFFICULTY_EASY, 2, 3) - 6], 43210u);
    EXPECT_EQ(after.bestAreaScore[BestAreaIndex(1, DIFFICULTY_HARD, 4, 5) - 6], 777u);
    EXPECT_EQ(after.inputLock, 0);
    EXPECT_EQ(after.firstCharacter, CHARACTER_KO);
    EXPECT_GT(area1Best, 0u) << "clearing area 1 kept its best score";
    EXPECT_EQ(after.bestAreaScore[BestAreaIndex(0, DIFFICULTY_EASY, 1, 1) - 6], area1Best);

    std::vector<uint8_t> best3 = ReadData("score3.sav");
    ASSERT_EQ(best3.size(), sizeof(BestTable));
    BestTable bestAfter;
    std::memcpy(&bestAfter, best3.data(), sizeof bestAfter);
    EXPECT_EQ(bestAfter.bestScore[2][DIFFICULTY_NORMAL], 55555u);
    EXPECT_GT(runScore, 0u);
    EXPECT_EQ(bestAfter.bestScore[0][DIFFICULTY_EASY], runScore) << "the run's score is the pair's best";
    EXPECT_FALSE(DataExists("score2.sav")) << "a normal run leaves the boss-rush table alone";
}

// Knocked out with continues left (easy: 9), the game-over question comes
// up and the player answers it with action A once it takes answers: the
// team gets up with full life, the score starts again and a continue is
// used. With the last continue gone the next knock-out ends the run.
TEST_F(AcceptanceRun, AKnockOutWithContinuesLeftUsesOneAndTheRunGoesOn) {
    int knockOuts = 0, gameOverAt = -1, questions = 0;
    int continuesAfter[2] = {-1, -1};
    uint32_t scoreAfter = 1;
    int hpAfter[2] = {};
    ASSERT_EQ(PlayUntil([&] { return gameOverAt > 0; }, 4000,
                        [&] {
                            if (g_gameMode == GAME_MODE_GAME_OVER && gameOverAt < 0) gameOverAt = g_frameCount;
                            if (g_gameMode != GAME_MODE_GAME) return;
                            if (g_inGameMenuOpen && g_inGameMenuState == MENU_CONTINUE_YES) {
                                if (g_inGameMenuFrame == 1) questions++;
                                if (g_inGameMenuFrame == 32) Tap(SCANCODE_Z); // action A for the next frame
                                return;
                            }
                            const bool bothOut = g_players[0].hp <= 0 && g_players[1].hp <= 0;
                            if (knockOuts > 0 && knockOuts <= 2 && !bothOut && continuesAfter[knockOuts - 1] < 0) {
                                continuesAfter[knockOuts - 1] = g_continues;
                                if (knockOuts == 1) {
                                    scoreAfter = g_score;
                                    hpAfter[0] = g_players[0].hp;
                                    hpAfter[1] = g_players[1].hp;
                                }
                            }
                            if (PlayFrameNow() >= 270 && !bothOut && knockOuts < 3 &&
                                (knockOuts == 0 || continuesAfter[knockOuts - 1] >= 0)) {
                                if (knockOuts == 0) {
                                    g_continues = 1; // the last continue
                                    g_score = 1234;
                                }
                                knockOuts++;
                                for (int i = 0; i < 2; i++) {
                                    g_players[i].hp = 0;
                                    g_players[i].state = PLAYER_STATE_KO;
                                    g_players[i].stateTick = 0;
                                }
                            }
                        }),
              0);
    EXPECT_EQ(continuesAfter[0], 0) << "one continue used";
    EXPECT_EQ(scoreAfter, 0u);
    EXPECT_EQ(hpAfter[0], 500);
    EXPECT_EQ(hpAfter[1], 500);
    EXPECT_EQ(knockOuts, 2) << "the second knock-out, without continues, ends the run";
    EXPECT_EQ(questions, 1) << "only the first knock-out asks";
    EXPECT_GT(gameOverAt, 0);
}

// With the areas before it cleared at this difficulty, the selection offers a
// later start point: seven steps right from stage 1 area 1 is stage 2 area 3,
// and the run sets up that area from its own files.
TEST_F(AcceptanceRun, ALaterStartPointFromTheRecordsStartsThere) {
    RecordBlock records{};
    const int cleared[][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 1}, {2, 2}};
    for (const auto& c : cleared)
        records.bestAreaScore[BestAreaIndex(0, DIFFICULTY_EASY, c[0], c[1]) - 6] = 500;
    WriteData("score.sav", &records, sizeof records);
    int rightPresses = 0;
    RunStartSeen start;
    int previousMode = -1;
    ASSERT_EQ(PlayUntil([&] { return g_gameMode == GAME_MODE_GAME && PlayFrameNow() == 261; }, 4000,
                        [&] {
                            NoteRunStart(dir, &start, &previousMode, false);
                            if (g_gameMode == GAME_MODE_SELECT && g_selectStep == SELECT_STEP_DIFFICULTY &&
                                g_selectTimer == 0 && rightPresses < 7 && g_modeFrame % 2 == 0) {
                                rightPresses++;
                                Tap(SCANCODE_RIGHT);
                            }
                        }),
              0);
    ASSERT_TRUE(start.seen);
    EXPECT_EQ(start.stage, 2);
    EXPECT_EQ(start.area, 3);
    EXPECT_EQ(start.cp, 1000);
    EXPECT_EQ(g_inputLock, 0);
    ExpectMapIs("Resource/Mpd/12.mpd");
}

// F1 in play gives the run up: black title frames counting up from -30, then
// the title as after start-up, and the next run starts as the first did.
TEST_F(AcceptanceRun, F1GivesUpToTheTitleAndTheNextRunStartsAlike) {
    int runs = 0, previousMode = -1, titleFrameAfterF1 = 0, titleAgainAt = -1, givenUpAt = -1;
    uint32_t blackAtMinus10 = 1;
    ASSERT_EQ(PlayUntil([&] { return runs == 2 && PlayFrameNow() == 261; }, 5000,
                        [&] {
                            if (previousMode == GAME_MODE_SELECT && g_gameMode == GAME_MODE_GAME) runs++;
                            if (previousMode == GAME_MODE_GAME && g_gameMode == GAME_MODE_TITLE) {
                                titleFrameAfterF1 = g_modeFrame;
                                givenUpAt = g_frameCount;
                            }
                            previousMode = g_gameMode;
                            if (runs == 1 && g_gameMode == GAME_MODE_GAME && PlayFrameNow() == 300) Tap(SCANCODE_F1);
                            if (g_gameMode == GAME_MODE_TITLE && g_modeFrame == -10) {
                                const uint32_t* screen = GetBackBufferPixels();
                                blackAtMinus10 = 0;
                                for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; i += 97)
                                    blackAtMinus10 |= screen[i] & 0xFFFFFF;
                            }
                            if (givenUpAt > 0 && titleAgainAt < 0 && g_gameMode == GAME_MODE_TITLE &&
                                g_modeFrame == 1)
                                titleAgainAt = g_frameCount;
                        }),
              0);
    EXPECT_EQ(titleFrameAfterF1, -29);
    EXPECT_EQ(blackAtMinus10, 0u) << "the screen stays black below title frame 0";
    EXPECT_EQ(titleAgainAt, givenUpAt + 30);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(g_inputLock, 0);
    EXPECT_EQ(g_players[0].hp, 500);
    EXPECT_EQ(g_cpTotal, 1000);
}

// A boss rush offered by the records (the final area cleared) starts at
// stage 1 area 5 with 20000 CP and no continues, and its area end leads to
// the next stage's boss area.
TEST_F(AcceptanceRun, BossRushStartsAtTheFirstBossAreaAndGoesBossToBoss) {
    RecordBlock records{};
    records.bestAreaScore[BestAreaIndex(0, DIFFICULTY_EASY, 6, 5) - 6] = 100;
    WriteData("score.sav", &records, sizeof records);
    bool leftPressed = false;
    RunStartSeen start;
    int previousMode = -1;
    ASSERT_EQ(PlayUntil([&] { return g_stage == 2 && PlayFrameNow() == 261; }, 8000,
                        [&] {
                            NoteRunStart(dir, &start, &previousMode, false);
                            // Left from stage 1 area 1 at the difficulty step: the boss rush.
                            if (g_gameMode == GAME_MODE_SELECT && g_selectStep == SELECT_STEP_DIFFICULTY &&
                                g_selectTimer == 0 && !leftPressed) {
                                leftPressed = true;
                                Tap(SCANCODE_LEFT);
                            }
                            if (g_gameMode == GAME_MODE_GAME && PlayFrameNow() == 270 && g_areaEndCounter == 0) {
                                g_areaEndCounter = 1;
                                Hold(SCANCODE_Z);
                            }
                            if (g_areaEndCounter == 0 && g_modeFrame == 2) Release(SCANCODE_Z);
                        }),
              0);
    ASSERT_TRUE(start.seen);
    EXPECT_EQ(start.stage, 1);
    EXPECT_EQ(start.area, 5);
    EXPECT_EQ(start.cp, 20000);
    EXPECT_EQ(start.continues, 0);
    EXPECT_EQ(g_bossRush, 1);
    EXPECT_EQ(g_stage, 2);
    EXPECT_EQ(g_area, 5);
    EXPECT_EQ(g_bossStage, 2);
    EXPECT_EQ(g_inputLock, 0);
}

} // namespace
