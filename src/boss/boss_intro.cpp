// The boss-area intro: a scripted timeline between the area start and the
// fight. It places the bosses, flashes the warning, brings in the boss music,
// zooms in on the boss while its name card shows and back out, and plays
// each stage's own business with the characters, the camera and the map.
// While it runs, its clock rises with the mode frame, so the area's play
// frame stands still; the fight waits for the play frame to reach 260.
#include <cstdio>

#include "boss/boss.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "stage/tiles.h"

SpriteCell g_bossCutIns[4];
int32_t g_bossCardStartFrame;

namespace {

// The music frame M of stages 1-6: the card starts at M + 40, the zoom-out
// at M + 500, and the timeline ends at M + 525.
constexpr int kMusicFrame[7] = {-1, 675, 805, 825, 1135, 675, 1675};
enum {
    CARD_DELAY = 40,
    ZOOM_IN_FRAMES = 25,
    ZOOM_OUT_START = 500,
    ZOOM_OUT_END = 520,
    LAST_FLASH = 524,
    TIMELINE_LENGTH = 525,
};
// The mode frame on which the timeline starts, and the jump it makes once.
enum { INTRO_FIRST_MODE_FRAME = 65, INTRO_JUMP_FROM = 96, INTRO_JUMP_TO = 144 };

void Flash(int timer, int length) {
    g_flashTimer = timer;
    g_flashLength = length;
}

PlayerState& Character(int record) {
    return g_players[record];
}

void StartBossMusic() {
    char intro[64], loop[64];
    if (g_stage == 5) {
        const int variant = g_enemySlots[0].type - ENEMY_TYPE_RV1;
        std::snprintf(intro, sizeof intro, "Resource\\BGM\\%02d_2%d.bgm", g_stage, variant);
        std::snprintf(loop, sizeof loop, "Resource\\BGM\\%02d_2%db.bgm", g_stage, variant);
    } else {
        std::snprintf(intro, sizeof intro, "Resource\\BGM\\%02d_2.bgm", g_stage);
        std::snprintf(loop, sizeof loop, "Resource\\BGM\\%02d_2b.bgm", g_stage);
    }
    ReleaseSound(g_bgmHandle, 0);
    g_bgmHandle = LoadSoundWithLoop(intro, loop);
    if (g_bgmVolume > 0) {
        PlaySoundHandle(g_bgmHandle, SOUND_PLAY_BACKGROUND, 1);
        SetSoundVolume(VolumeLevel(g_bgmVolume), g_bgmHandle);
    }
}

// ---------------------------------------------------------------- each stage's own steps

void Stage1Steps(int f) {
    if (f == 360) SpawnBossAreaEnemy(0); // the partner comes with the last phase
}

void Stage2Steps(int f) {
    if (f == 360) {
        SpawnBossAreaEnemy(0);
        SpawnBossAreaEnemy(1);
    }
    if (f < 640) {
        g_cameraMode = CAMERA_MODE_HOLD;
        g_cameraY = -600.0;
    } else if (f < 720) {
        g_cameraY *= 0.9;
        if (g_cameraY > -1.0) g_cameraY = 0.0;
    } else if (f == 720) {
        g_cameraMode = CAMERA_MODE_ENEMY0;
        g_cameraY = 0.0;
    }
    if (f == 1057) g_cameraMode = CAMERA_MODE_ENEMY1;
}

void Stage3Steps(int f) {
    if (f == 400) {
        SpawnBossAreaEnemy(0);
        Flash(8, 8);
        g_slowMotionFrames = 18;
    }
    if (f == 650) Character(0).facing = Character(1).facing = 1;
    for (int k = 0; k < 2; k++) {
        PlayerState& p = Character(k);
        if (f == 660) {
            p.state = PLAYER_STATE_AIR;
            p.action = 2; // the jump
            p.preJumpTimer = 4;
        }
        if (f >= 660 && f <= 673) p.airTimer = 2;
    }
    if (f == 670) {
        SpawnBossAreaEnemy(1);
        SpawnBossAreaEnemy(2);
    }
    if (f == 740) {
        g_cameraMode = CAMERA_MODE_ENEMY0;
        g_cameraY = 0.0;
    }
    if (f == 750) Character(0).facing = Character(1).facing = 0;
    if (f == 1077) g_cameraMode = CAMERA_MODE_ENEMY1;
}

void Stage4Steps(int f) {
    if (f == 400) SpawnBossAreaEnemy(0);
    if (f >= 631 && f <= 659 && f % 4 == 0) g_shakeTimer = (f - 630) / 10 + 2;
    if (f == 700) SpawnBossAreaEnemy(1);
    if (f == 760) PlaySoundEffect(SE_ACT12, SOUND_PLAY_BACKGROUND);
    if (f >= 761 && f <= 819 && f % 4 == 0) g_shakeTimer = (f - 760) / 8 + 2;
    if (f == 820) {
        g_slowMotionFrames = 18;
        g_shakeTimer = 28;
        Flash(20, 16);
        Character(0).hidden = Character(1).hidden = 1;
    }
    if (f == 900) SpawnEffect(0.0f, 0.0f, EFFECT_INTRO_CURTAIN, 78, 0, 0);
    if (f == 946) {
        Character(0).hidden = Character(1).hidden = 0;
        PlayerState& active = g_players[g_activePlayer];
        PlayerState& partner = g_players[g_partnerPlayer];
        active.x = 430.0f;
        active.facing = 0;
        partner.x = 370.0f;
        partner.facing = 1;
        LoadTileMap("Resource\\Mpd\\34b.mpd");
        g_freezeTimer = 80;
    }
    if (f == 1050) {
        g_cameraMode = CAMERA_MODE_ENEMY0;
        g_cameraY = 0.0;
    }
    if (f == 1387) g_cameraMode = CAMERA_MODE_ENEMY1;
}

void Stage5Steps(int f) {
    if (f < 500) {
        g_cameraMode = CAMERA_MODE_POINT;
        g_zoom = 2.0;
        // The two characters walk in from the left edge.
        const bool walkIn = f >= 320 && f <= 369;
        g_holdRight[0] = walkIn && g_players[g_activePlayer].x < 300.0f ? 2 : 0;
        g_holdRight[1] = walkIn && g_players[g_partnerPlayer].x < 250.0f ? 2 : 0;
    }
    if (f == 90) SpawnBossAreaEnemy(0);
    if (f == 400) PlaySoundEffect(SE_CHRG04, SOUND_PLAY_BACKGROUND);
    if (f >= 500 && f <= 549) {
        g_cameraTargetX = 400.0;
        g_cameraTargetY = 464.0;
        g_zoom -= 0.02;
    }
    if (f == 550) g_zoom = 1.0;
}

void Stage6Steps(int f) {
    const int hold = f >= 108 && f <= 159 ? 2 : 0;
    g_holdRight[0] = g_holdRight[1] = hold;
    if (f == 160) {
        for (int k = 0; k < 2; k++) {
            PlayerState& p = Character(k);
            p.state = PLAYER_STATE_DOWN;
            p.reaction = 5;
            p.stateTick = 0;
            p.vx = 0.0f;
            p.vy = -0.2f;
            p.airborne = 1;
            p.hitStop = 42;
        }
        Flash(20, 16);
        g_shakeTimer = 28;
        g_slowMotionFrames = 16;
        PlaySoundEffect(SE_CHRG02, SOUND_PLAY_BACKGROUND);
        PlaySoundEffect(SE_CHRG02, SOUND_PLAY_BACKGROUND);
        SpawnEffect(400.0f, 200.0f, EFFECT_INTRO_EMBLEM, 10000, 0, 0);
        SpawnEffect(400.0f, 200.0f, EFFECT_BOSS_SHOCKWAVE, 56, 0, 0);
        SpawnEffect(400.0f, 200.0f, EFFECT_BOSS_SHOCKWAVE, 56, 0, 0);
        SpawnBackgroundEffect(23, 0, 0);
    }
    if (f < 1100 && f % 300 == 240) PlaySoundEffect(SE_CHRG05, SOUND_PLAY_BACKGROUND);
    if (f == 1000) {
        int record = -1;
        if (Character(0).character == CHARACTER_VE)
            record = 0;
        else if (Character(1).character == CHARACTER_VE)
            record = 1;
        if (record >= 0)
            SpawnEffect(Character(record).x, Character(record).y + 4, EFFECT_INTRO_FIGURE, 9999, 0, 0);
        else
            SpawnEffect(528.0f, 470.0f, EFFECT_INTRO_FIGURE, 9999, 0, 0);
    }
    if (f == 1153) SpawnEffect(400.0f, 200.0f, EFFECT_LST_GLARE, 48, 0, 0);
    if (f == 1180) PlaySoundEffect(SE_CHRG06, SOUND_PLAY_BACKGROUND);
    if (f == 1200) {
        for (int k = 0; k < 2; k++) {
            Character(k).state = 0;
            Character(k).action = 0;
            Character(k).stateTick = 0;
        }
        Flash(436, 96);
        g_freezeTimer = 180;
        PlayerState& active = g_players[g_activePlayer];
        PlayerState& partner = g_players[g_partnerPlayer];
        active.x = 430.0f;
        active.facing = 0;
        partner.x = 370.0f;
        partner.facing = 1;
        LoadTileMap("Resource\\Mpd\\54a.mpd");
        SpawnBossAreaEnemy(0);
    }
}

void RunStageSteps(int f) {
    switch (g_bossStage) {
    case 1: Stage1Steps(f); break;
    case 2: Stage2Steps(f); break;
    case 3: Stage3Steps(f); break;
    case 4: Stage4Steps(f); break;
    case 5: Stage5Steps(f); break;
    case 6: Stage6Steps(f); break;
    default: break;
    }
}

// Stage 6 looks at a fixed point of its arena; the others at the boss.
void AimIntroCamera() {
    if (g_stage == 6) {
        g_cameraMode = CAMERA_MODE_POINT;
        g_cameraTargetX = 200.0;
        g_cameraTargetY = 120.0;
    } else {
        g_cameraMode = CAMERA_MODE_ENEMY0;
    }
}

// The warning, the music with the zoom in on the boss, and the zoom back out.
void RunCommonSteps(int f, int m) {
    if (g_stage != 6) {
        if (f == 96) {
            Flash(16, 16);
            PlaySoundEffect(SE_WARN, SOUND_PLAY_BACKGROUND);
        }
        if (f == 160 || f == 224 || f == 288) Flash(16, 128);
    }
    if (f == m) {
        Flash(4, 4);
        StartBossMusic();
    }
    if (f == m + 8 || f == m + 16) Flash(4, 4);
    if (f >= m && f < m + ZOOM_IN_FRAMES) {
        g_zoom += 0.04;
        AimIntroCamera();
        // The step that reaches 2.0 (25 steps of 0.04 land a hair above it)
        // puts the camera on its point at once.
        if (g_zoom >= 2.0) {
            if (g_stage == 6) {
                g_cameraX = 200.0;
                g_cameraY = 120.0;
            } else {
                g_cameraX = g_enemySlots[0].x;
                g_cameraY = g_enemySlots[0].y;
            }
        }
    }
    if (f == m + ZOOM_IN_FRAMES) {
        g_zoom = 2.0;
        if (g_stage == 6) AimIntroCamera();
    }
    if (f >= m + ZOOM_OUT_START && f < m + ZOOM_OUT_END) {
        if (g_stage == 6) AimIntroCamera();
        g_zoom -= 0.05;
    }
    if (f == m + ZOOM_OUT_END) g_zoom = 1.0;
    if (f == m + LAST_FLASH) Flash(4, 4);
}

} // namespace

int GetBossIntroMusicFrame(int stage) {
    return stage >= 1 && stage <= 6 ? kMusicFrame[stage] : -1;
}

void RunBossIntro() {
    if (g_bossStage == 0) return;
    if (g_modeFrame < INTRO_FIRST_MODE_FRAME) return;
    // The timeline skips ahead once, early on: the mode frame and the clock
    // jump together, so the play frame does not move.
    if (g_modeFrame == INTRO_JUMP_FROM) {
        g_modeFrame = INTRO_JUMP_TO;
        g_bossIntroFrame += INTRO_JUMP_TO - INTRO_JUMP_FROM;
    }
    g_fastForward = IsKeyDown(SCANCODE_F2) == 1 ? 1 : 0;
    const int m = GetBossIntroMusicFrame(g_bossStage);
    // A boss stage without a timeline has nothing to play.
    const int end = m < 0 ? 0 : m + TIMELINE_LENGTH;
    const int f = g_bossIntroFrame;
    if (f >= end) {
        g_fastForward = 0;
        return;
    }
    g_bossCardStartFrame = m + CARD_DELAY;
    RunStageSteps(f);
    RunCommonSteps(f, m);
    g_bossIntroFrame += 1;
    if (g_bossIntroFrame == end) g_fastForward = 0;
}
