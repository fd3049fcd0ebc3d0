// One frame of the stage scene, back to front, then the HUD and overlays.
#pragma once

// False when the frame abandoned the run to the title or restarted the area.
bool DrawStageFrame();
void DrawHud();
