// The boss-area intro timeline. The boss types are not built yet: the intro
// does nothing, so the area's play frame runs straight on.
#include "boss/boss.h"

SpriteCell g_bossCutIns[4];

void RunBossIntro() {}
