// The menu particle field, the title-card sparks and the loading indicator:
// random draws in their fixed order, and the counters.
#include "frontend_driver.h"
#include "stage/loading_indicator.h"

using FrontEndParticles = FrontEndTest;

// Seeding 99 and making the spawn's draws by hand gives the expected values. After reseeding, the
// spawn must reproduce them, and a sixth draw shows exactly five were used.
TEST_F(FrontEndParticles, RisingParticleDrawsXDirectionSpeedSizeAlpha) {
    SeedRandom(99);
    const int x = GetRandomUpTo(800);
    const int direction = GetRandomUpTo(24) + 52;
    // The draw is scaled and then narrowed to float as the spawn does, so EXPECT_EQ compares exact
    // floats. A draw of 10 gives 2.3.
    const float speed = (float)(GetRandomUpTo(32) * 0.03 + 2);
    const int size = GetRandomUpTo(16);
    const int alpha = GetRandomUpTo(96) + 36;
    const int after = GetRandomUpTo(1 << 30);

    // Entry 0 is busy, so the spawn must skip it and use entry 1.
    g_menuParticles.life[0] = 5; // entry 0 busy: the first free one is 1
    SeedRandom(99);
    SpawnMenuParticles(MENU_PARTICLE_RISE, 0);
    const MenuParticleField& m = g_menuParticles;
    EXPECT_EQ(m.life[1], 480);
    EXPECT_EQ(m.x[1], (float)x);
    EXPECT_EQ(m.y[1], 650.0f);
    EXPECT_EQ(m.direction[1], direction);
    EXPECT_EQ(m.speed[1], speed);
    EXPECT_EQ(m.vx[1], speed * g_cosTable[direction] / 256);
    EXPECT_EQ(m.size[1], (float)size);
    EXPECT_EQ(m.alphaBase[1], alpha);
    EXPECT_EQ(m.life[2], 0) << "one entry per call";
    EXPECT_EQ(GetRandomUpTo(1 << 30), after) << "exactly five draws";
}

TEST_F(FrontEndParticles, BurstFillsOneEntryPerQuarterRacingToTheCentre) {
    SeedRandom(7);
    struct Expected {
        int direction;
        float speed;
        float x, y;
        int size, alpha;
    } e[4];
    for (int k = 0; k < 4; k++) {
        // 64 * k puts one entry in each quarter of the 256 directions, each within 64k to 64k +
        // 62.
        e[k].direction = GetRandomUpTo(63) + 64 * k;
        e[k].speed = (float)(GetRandomUpTo(32) * 0.03 + 24);
        const int bx = GetRandomUpTo(16);
        // Each burst particle starts away from the point (400, 300), along its own direction. The
        // distance is the drawn offset plus 100, plus 24 frames at its speed. With bx 0 and speed
        // 24 that is 100 + 576 = 676 units, scaled by the cosine entry over 256.
        e[k].x = 400 - ((float)(bx + 100) + 24 * e[k].speed) * g_cosTable[e[k].direction] / 256;
        const int by = GetRandomUpTo(16);
        e[k].y = 300 - ((float)(by + 100) + 24 * e[k].speed) * g_negSinTable[e[k].direction] / 256;
        e[k].size = GetRandomUpTo(16);
        e[k].alpha = GetRandomUpTo(96) + 36;
    }
    // Entry 1 is busy, so the four entries land in 0, 2, 3 and 4.
    g_menuParticles.life[1] = 9;
    SeedRandom(7);
    SpawnMenuParticles(MENU_PARTICLE_BURST, 100);
    const int slots[4] = {0, 2, 3, 4};
    for (int k = 0; k < 4; k++) {
        const int i = slots[k];
        EXPECT_EQ(g_menuParticles.life[i], 24);
        EXPECT_EQ(g_menuParticles.direction[i], e[k].direction) << k;
        EXPECT_EQ(g_menuParticles.x[i], e[k].x) << k;
        EXPECT_EQ(g_menuParticles.y[i], e[k].y) << k;
        EXPECT_EQ(g_menuParticles.size[i], (float)e[k].size) << k;
        EXPECT_EQ(g_menuParticles.alphaBase[i], e[k].alpha) << k;
    }
    EXPECT_EQ(g_menuParticles.life[5], 0);

    // Any other kind spawns nothing and draws nothing.
    SeedRandom(7);
    // Kind 3 is neither rise nor burst. Comparing the next draw against a fresh seed-7 draw proves
    // that no random number was used.
    SpawnMenuParticles(3, 0);
    const int next = GetRandomUpTo(1000);
    SeedRandom(7);
    EXPECT_EQ(GetRandomUpTo(1000), next);
    // A full field takes no more.
    for (int i = 0; i < MENU_PARTICLE_COUNT; i++) g_menuParticles.life[i] = 3;
    SpawnMenuParticles(MENU_PARTICLE_BURST, 0);
    for (int i = 0; i < MENU_PARTICLE_COUNT; i++) EXPECT_EQ(g_menuParticles.life[i], 3);
}

TEST_F(FrontEndParticles, WanderingTurnsOnTheFirstOrSecondDraw) {
    g_menuParticles.life[0] = 10;
    g_menuParticles.direction[0] = 0;
    g_menuParticles.speed[0] = 2;
    g_menuParticles.x[0] = 100;
    g_menuParticles.y[0] = 100;
    g_menuParticles.vx[0] = 2;
    g_menuParticles.vy[0] = 0;
    SeedRandom(1234);
    int expectedDirection = 0;
    for (int frame = 0; frame < 10; frame++) {
        // Each frame the first draw turns the particle by +1 on a 0. Only otherwise is a second
        // draw made, turning it by -1 on a 0. The & 255 wraps direction 0 - 1 to 255.
        if (GetRandomUpTo(8) == 0) expectedDirection = (expectedDirection + 1) & 255;
        else if (GetRandomUpTo(8) == 0) expectedDirection = (expectedDirection - 1) & 255;
    }
    SeedRandom(1234);
    // Life starts at 10 and goes down once per call, so after 10 calls it is 0.
    for (int frame = 0; frame < 10; frame++) UpdateMenuParticles(0);
    EXPECT_EQ(g_menuParticles.direction[0], expectedDirection);
    EXPECT_EQ(g_menuParticles.life[0], 0);
    // Steady particles draw nothing and keep their course.
    g_menuParticles.life[0] = 2;
    SeedRandom(5);
    const float x = g_menuParticles.x[0];
    const float vx = g_menuParticles.vx[0];
    // With argument 1 the update draws nothing and only adds vx to x.
    UpdateMenuParticles(1);
    EXPECT_EQ(g_menuParticles.x[0], x + vx);
    const int next = GetRandomUpTo(1000);
    SeedRandom(5);
    EXPECT_EQ(GetRandomUpTo(1000), next);
}

TEST_F(FrontEndParticles, BackdropWaitsForFrame121AndBurstsTowardTheStepCentre) {
    g_gameMode = GAME_MODE_SELECT;
    g_modeFrame = 120;
    // At frame 120 the backdrop spawns nothing. At frame 121 it bursts four entries and moves them
    // in the same call.
    UpdateParticleBackdrop();
    for (int i = 0; i < MENU_PARTICLE_COUNT; i++) EXPECT_EQ(g_menuParticles.life[i], 0);
    g_modeFrame = 121;
    UpdateParticleBackdrop();
    int live = 0;
    for (int i = 0; i < MENU_PARTICLE_COUNT; i++) live += g_menuParticles.life[i] > 0;
    EXPECT_EQ(live, 4);
    EXPECT_EQ(g_menuParticles.life[0], 23) << "spawned with 24, moved once";
}

TEST_F(FrontEndParticles, ZoomOutOverlayRunsSixtyFrames) {
    g_zoomOutCounter = 60;
    int frames = 0;
    while (g_zoomOutCounter > 0 && frames < 100) {
        // Each call lowers the counter by one, so 60 calls empty it. A 61st call leaves it at 0
        // rather than going below.
        DrawZoomOutOverlay();
        frames++;
    }
    EXPECT_EQ(frames, 60);
    DrawZoomOutOverlay();
    EXPECT_EQ(g_zoomOutCounter, 0);
}

TEST_F(FrontEndParticles, TitleCardSparksAndLoadingIndicator) {
    SeedRandom(42);
    for (TitleCardParticle& p : g_titleCardParticles) p.life = 0;
    g_titleCardParticles[3].life = 7;
    // The spawn fills every free entry and leaves busy entry 3 alone. n counts only the filled
    // entries, so the directions spread over 8 sectors of 32 by n % 8.
    SpawnTitleCardParticles(0);
    SeedRandom(42);
    int n = 0;
    for (int i = 0; i < TITLE_CARD_PARTICLE_COUNT; i++) {
        if (i == 3) {
            EXPECT_EQ(g_titleCardParticles[i].life, 7);
            continue;
        }
        const TitleCardParticle& p = g_titleCardParticles[i];
        EXPECT_EQ(p.life, 48);
        EXPECT_EQ(p.x, (float)(350 + GetRandomUpTo(100)));
        EXPECT_EQ(p.y, (float)(270 + GetRandomUpTo(60)));
        EXPECT_EQ(p.direction, GetRandomUpTo(31) + (n % 8) * 32) << i;
        EXPECT_EQ(p.speed, (float)(GetRandomUpTo(64) * 0.5 + 16));
        EXPECT_EQ(p.scale, (float)GetRandomUpTo(16));
        EXPECT_EQ(p.alpha, GetRandomUpTo(128) + 64);
        n++;
    }

    ResetLoadingIndicator();
    // Argument 0 adds one to the count and argument 1 takes one away, with no step below 0.
    DrawLoadingIndicator(1); // rewinding from 0 stays at 0
    EXPECT_EQ(g_loadingIndicatorCount, 0);
    for (int i = 0; i < 24; i++) DrawLoadingIndicator(0);
    EXPECT_EQ(g_loadingIndicatorCount, 24);
    DrawLoadingIndicator(1);
    EXPECT_EQ(g_loadingIndicatorCount, 23);
}
