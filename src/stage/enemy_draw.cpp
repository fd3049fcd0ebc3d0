// Enemy drawing: the body, trails and markers of every slot in use.
#include "stage/stage_draw.h"

void DrawEnemies() {}
