// The head-up display. It arrives with the HUD work.
#include "stage/renderer.h"

// Stub: life bars, gauges, chain counter, panels and the bottom bar.
void DrawHud() {}
