// The running gauge specials and boss phase as they show on screen.
#include "stage/stage_draw.h"

void DrawSpecialSlots() {}
