// Boss staging services used by the area flow and the loader.
#pragma once

#include "shell/shell.h"

extern SpriteCell g_bossCutIns[4];

// One frame of the boss-area intro timeline (nothing outside boss areas).
void RunBossIntro();
