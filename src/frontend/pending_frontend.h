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
int SetDrawFilterMode(int mode);
int DrawSpriteCam(int x, int y, SpriteCell* cell, int trans, int camFlag, int seamFix);
int DrawSpriteStretchedCam(int x1, int y1, int x2, int y2, SpriteCell* cell, int trans, int camFlag);
int DrawSpriteRotatedCam(int x, int y, double scale, double angle, SpriteCell* cell, int trans, int mirror,
                         int camFlag);
int DrawSpriteQuadCam(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, SpriteCell* cell, int trans,
                      int camFlag);
int DrawSpriteRotatedRect(float cx, float cy, float w, float h, int angle8, SpriteCell* cell, int camFlag);
