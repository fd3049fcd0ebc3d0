// Temporary stand-ins for stage-play pieces the front end calls before their
// owners land; removed when they do.
#pragma once

#include <cstdint>

#include "shell/shell.h"

extern int32_t g_stage;              // current stage 1-6 (0 on the selection screen: boss rush)
extern int32_t g_area;               // current area 1-5
extern int32_t g_stageCardCountdown; // frames left of the stage title card
extern uint8_t g_bossRush;           // run kind: boss rush
extern uint8_t g_practiceMode;       // run kind: practice

// Drawing wrappers: camFlag 1 maps through the camera, anything else draws in screen pixels.
int SetDrawFilterMode(int mode); // 0 nearest, 1 bilinear
// Top-left at (x, y).
int DrawSpriteCam(int x, int y, SpriteCell* cell, int trans, int camFlag, int seamFix);
// Stretched over the rectangle.
int DrawSpriteStretchedCam(int x1, int y1, int x2, int y2, SpriteCell* cell, int trans, int camFlag);
// Centred at (x, y), scaled, turned clockwise by angle radians.
int DrawSpriteRotatedCam(int x, int y, double scale, double angle, SpriteCell* cell, int trans, int mirror,
                         int camFlag);
// Mapped onto top-left, top-right, bottom-right, bottom-left.
int DrawSpriteQuadCam(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, SpriteCell* cell, int trans,
                      int camFlag);
// Stretched onto a w × h rectangle whose width runs along angle8.
int DrawSpriteRotatedRect(float cx, float cy, float w, float h, int angle8, SpriteCell* cell, int camFlag);
