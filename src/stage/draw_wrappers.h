// Drawing through the camera. Every wrapper takes a sprite cell in place of
// an image handle and a final camera flag: exactly 1 maps world coordinates
// through the camera, anything else draws in screen coordinates.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "shell/shell.h"

struct AttackObject;
struct Effect;

int SetDrawFilterMode(int mode);
int DrawSpriteCam(int x, int y, SpriteCell* cell, int trans, int camFlag, int seamFix);
int DrawSpriteStretchedCam(int x1, int y1, int x2, int y2, SpriteCell* cell, int trans, int camFlag);
int DrawSpriteRotatedCam(int x, int y, double scale, double angle, SpriteCell* cell, int trans, int mirror,
                         int camFlag);
int DrawSpriteRotatedPivotCam(int x, int y, int pivotX, int pivotY, double scale, double angle,
                              SpriteCell* cell, int trans, int mirror, int camFlag);
int DrawSpriteRectCam(int x, int y, int srcX, int srcY, int w, int h, SpriteCell* cell, int trans, int mirror,
                      int camFlag);
int DrawSpriteQuadCam(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, SpriteCell* cell,
                      int trans, int camFlag);
int DrawSpriteMirroredCam(int x, int y, SpriteCell* cell, int trans, int camFlag);
int DrawBoxCam(int x1, int y1, int x2, int y2, ScreenColor colour, int fill, int camFlag);
int DrawQuadrangleCam(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, ScreenColor colour,
                      int fill, int camFlag);
int DrawSpriteRotatedRect(float cx, float cy, float w, float h, int angle8, SpriteCell* cell, int camFlag);
int DrawSpriteBetweenPoints(float x1, float y1, float x2, float y2, float thickness, int angle8,
                            SpriteCell* cell, int camFlag);
int DrawShotTrailRibbon(const AttackObject* shot, int yOffset, int halfWidth, int triangleCount,
                        SpriteCell* cell, int trans, int camFlag);
int DrawEffectTrailRibbon(const Effect* effect, int yOffset, int halfWidth, int triangleCount,
                          SpriteCell* cell, int trans, int camFlag);

// The scale DrawSpriteCam uses through the camera: zooms between 1 and 2
// draw tiles and backgrounds slightly larger so neighbours overlap.
double GetSpriteCamScale(int seamFix);
