// Background effects, drawn in two passes around the tile map.
#include "stage/stage_draw.h"

void DrawBackgroundEffects(int, int) {}
