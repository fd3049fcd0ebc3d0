// Loading indicator and title-card sparks.
#include "stage/loading_indicator.h"

#include <algorithm>

#include "stage/stage.h"
#include "stage/draw_wrappers.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace {
constexpr int kLoadSheet = 274; // "load": 8 cells of 256×64
}

TitleCardParticle g_titleCardParticles[TITLE_CARD_PARTICLE_COUNT];
int32_t g_loadingIndicatorCount = 0;

// Fills every free slot (life 0) with a 48-frame spark; n counts only the sparks made in this
// call, so they cycle through eight 32-step fans of direction, and the ninth spark starts again at
// fan 0.
void SpawnTitleCardParticles(int kind) {
    (void)kind; // callers pass 0; there is one kind of burst
    int n = 0;
    for (TitleCardParticle& p : g_titleCardParticles) {
        if (p.life != 0) continue;
        p.life = 48;
        p.x = (float)(350 + GetRandomUpTo(100));
        p.y = (float)(270 + GetRandomUpTo(60));
        p.direction = GetRandomUpTo(31) + (n % 8) * 32; // eight fans of 32 steps
        p.speed = (float)(GetRandomUpTo(64) * 0.5 + 16);
        p.vx = g_cosTable[p.direction] / 256 * p.speed;
        p.vy = g_negSinTable[p.direction] / 256 * p.speed;
        p.scale = (float)GetRandomUpTo(16);
        p.alpha = GetRandomUpTo(128) + 64;
        n += 1;
    }
}

void UpdateTitleCardParticles() {
    for (TitleCardParticle& p : g_titleCardParticles) {
        if (p.life <= 0) continue;
        // The second draw is made only when the first misses, so a spark turns by at most one step
        // a frame.
        if (GetRandomUpTo(8) == 0) {
            p.direction = (p.direction + 1) & 255;
        } else if (GetRandomUpTo(8) == 0) {
            p.direction = (p.direction - 1) & 255;
        }
        // Speed falls by a tenth each frame, for example 16, 14.4, 12.96, so a burst slows to a
        // drift.
        p.speed *= 0.9f;
        p.vx = g_cosTable[p.direction] / 256 * p.speed;
        p.vy = g_negSinTable[p.direction] / 256 * p.speed;
        p.life -= 1;
        p.x += p.vx;
        p.y += p.vy;
    }
}

void DrawLoadingIndicator(int backwards) {
    if (backwards == 0) g_loadingIndicatorCount += 1;
    else g_loadingIndicatorCount -= 1;
    // Counting back below zero clamps the count to 0 and draws nothing that call.
    if (g_loadingIndicatorCount < 0) {
        g_loadingIndicatorCount = 0;
        return;
    }
    SetDrawTint(255, 255, 255);
    SetDrawFilterMode(0);
    SetBlendMode(BLEND_MODE_NONE, 255);
    // The cell is min(count, 15) / 2: a count of 9 shows cell 4, and any count from 14 up holds on
    // cell 7.
    DrawSpriteCam(590, 545, &g_spriteSheets[kLoadSheet][std::min(g_loadingIndicatorCount, 15) / 2], 1, 0, 0);
}

void ResetLoadingIndicator() { g_loadingIndicatorCount = 0; }
