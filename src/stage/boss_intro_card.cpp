// The boss-area intro card.
#include "stage/stage_draw.h"

void DrawBossIntro() {}
