// Screen-space sequences over the stage: curtains, title and stage cards,
// area results, the final boss's cards and the phase-bonus popup.
#include "stage/stage_draw.h"

void DrawFinalBossCards() {}
void DrawPhaseBonusPopup() {}
void DrawAreaSequences() {}
