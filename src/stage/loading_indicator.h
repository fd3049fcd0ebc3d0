// The "load" sprite shown while a resource load is announced, and the burst
// of sparks that flies out behind an area's title card.
#pragma once

#include <cstdint>

struct TitleCardParticle {
    int32_t life; // frames left; 0 = free
    float x, y;   // screen pixels
    int32_t direction;
    float speed;
    float vx, vy;
    float scale;
    int32_t alpha;
};

enum { TITLE_CARD_PARTICLE_COUNT = 64 };

extern TitleCardParticle g_titleCardParticles[TITLE_CARD_PARTICLE_COUNT];
extern int32_t g_loadingIndicatorCount;

void SpawnTitleCardParticles(int kind);
void UpdateTitleCardParticles();
void DrawLoadingIndicator(int backwards);
void ResetLoadingIndicator();
