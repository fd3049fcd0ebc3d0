// One frame of the stage scene, back to front, then the HUD and overlays.
#pragma once

void DrawStageFrame();
void DrawHud();
