// The game mode: one frame of a run, from the area's set-up through its
// intro and play to the area end, the bonus and the advance.
#include <cstdio>
#include <iterator>

#include "boss/boss.h"
#include "enemy/enemy.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "player/player_types.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/ingame_menu.h"
#include "stage/items.h"
#include "stage/loading_indicator.h"
#include "stage/renderer.h"
#include "stage/specials.h"
#include "stage/stage.h"

int32_t g_stage = 1;
int32_t g_area = 1;
int32_t g_bossStage;
int32_t g_bossIntroFrame;
int32_t g_stageCardCountdown;
int32_t g_areaEndCounter;
int32_t g_areaEndLoadCountdown;
int8_t g_zoomPulseTimer;
int32_t g_flashTimer, g_flashLength;
int32_t g_phaseBonusPopupTimer, g_phaseBonusPopupValue;
int32_t g_phaseCardTimer;
uint8_t g_bonusPauseTimer;
uint8_t g_bossStunWindow, g_bossStunWindowLength;
uint8_t g_chainBonusMarks[6], g_chainBonusMarkTimers[6];
uint8_t g_bossRush, g_practiceMode;

uint16_t g_practicePanelChain;
float g_practicePanelCorrection = 1.0f;
int16_t g_practicePanelCpBase;
int32_t g_practicePanelCpTotal;
uint16_t g_practicePanelItems;
int16_t g_practicePanelDamage;

namespace {

enum {
    AREA_END_ATTRACT = 16,   // items home in, the area-clear CP is paid
    AREA_END_LOCK = 48,      // the characters stop taking input
    AREA_END_CROSSING = 280, // the 30,000-CP flash
    AREA_END_WAIT = 298,     // results shown until action A
    AREA_END_LOAD_FRAMES = 24,
    RESULTS_SLOW_FIRST = 89, // the results rows appear at half speed
    RESULTS_SLOW_LAST = 145,
    CP_FOR_FINAL_STAGE = 30, // thousands of CP that open stage 6
};

// The results read the team through these; a record index outside the
// table reads the first record rather than past the end.
PlayerState* PlayerRecord(int32_t i) {
    return &g_players[i >= 0 && i < (int32_t)std::size(g_players) ? i : 0];
}
PlayerState* ActivePlayer() {
    return PlayerRecord(g_activePlayer);
}
PlayerState* PartnerPlayer() {
    return PlayerRecord(g_partnerPlayer);
}

void StartStageMusic() {
    char intro[64], loop[64];
    std::snprintf(intro, sizeof intro, "Resource\\BGM\\%02d_1.bgm", g_stage);
    std::snprintf(loop, sizeof loop, "Resource\\BGM\\%02d_1b.bgm", g_stage);
    ReleaseSound(g_bgmHandle, 0);
    g_bgmHandle = LoadSoundWithLoop(intro, loop);
    if (g_bgmVolume > 0) {
        PlaySoundHandle(g_bgmHandle, SOUND_PLAY_BACKGROUND, 1);
        SetSoundVolume(VolumeLevel(g_bgmVolume), g_bgmHandle);
    }
}

void RunAreaIntro() {
    if (g_freezeTimer != 0) return;
    // The stage-5 boss intro drives its own camera and zoom.
    bool bossDrivesCamera = g_stage == 5 && g_bossStage > 0;

    // The first area of a stage waits on the stage card until it has 60
    // frames left; the boss intro waits with it.
    if (g_stageCardCountdown > 60 && g_modeFrame > 2)
        g_modeFrame = 2;
    else
        RunBossIntro();

    int m = g_modeFrame;
    if (m < 40) {
        if (g_cameraMode != CAMERA_MODE_HOLD && !bossDrivesCamera) g_cameraMode = CAMERA_MODE_FIXED;
    } else if (m < 60) {
        if (!bossDrivesCamera && g_zoom > 1.0) g_zoom -= 0.05f;
    } else if (m == 60 && !bossDrivesCamera) {
        g_zoom = 1.0;
        if (g_cameraMode != CAMERA_MODE_HOLD) g_cameraMode = CAMERA_MODE_ACTIVE_PLAYER;
    }

    if (g_modeFrame - g_bossIntroFrame == 192) SpawnTitleCardParticles(0);
    UpdateTitleCardParticles();

    bool musicNow =
        (g_area == 1 && g_stageCardCountdown == 200) || (g_area >= 2 && g_area <= 4 && g_modeFrame == 1);
    if (musicNow) StartStageMusic();

    UpdateSpecialSlots();
    UpdatePlayer(&g_players[g_activePlayer]);
    UpdatePlayer(&g_players[g_partnerPlayer]); // the index is read again after the first call
    UpdateAttackObjects();
    UpdateEnemies();
    SpawnStageAmbientEffects();
    UpdateEffects();
    if (g_stage == 6) UpdateParticleBackdrop();
}

void RunAreaPlay(int playFrame) {
    if (g_inGameMenuOpen) return;
    bool bothKo = g_players[0].state == PLAYER_STATE_KO && g_players[1].state == PLAYER_STATE_KO;
    if (g_holdPause[0] == 1 && g_inputLock == 0 && g_areaEndCounter == 0 && !bothKo) {
        OpenInGameMenu(0);
        return;
    }
    if (g_freezeTimer != 0) {
        ReadCommandTaps(ActivePlayer());
        UpdateSpecialSlots();
        UpdateEffects();
        return;
    }
    if (playFrame == PLAY_FRAME_START) g_inputLock = 0;
    UpdateSpecialSlots();
    TickAreaBonus();
    UpdatePlayer(&g_players[g_activePlayer]);
    UpdatePlayer(&g_players[g_partnerPlayer]);
    UpdateAttackObjects();
    UpdateEnemies();
    UpdateItems();
    SpawnStageAmbientEffects();
    UpdateEffects();
    if (g_stage == 6) UpdateParticleBackdrop();
}

void SnapCameraToFollowed() {
    if (g_cameraMode == CAMERA_MODE_ACTIVE_PLAYER) {
        g_cameraX = ActivePlayer()->x;
        g_cameraY = ActivePlayer()->y;
    } else if (g_cameraMode == CAMERA_MODE_ENEMY) {
        g_cameraX = g_enemySlots[g_cameraEnemy].x;
        g_cameraY = g_enemySlots[g_cameraEnemy].y;
    }
}

void UpdateZoomPulse() {
    if (g_zoomPulseTimer > 0) {
        g_zoomPulseTimer--;
        if (g_zoomPulseTimer > 24) {
            g_zoom += 0.075f;
            if (g_zoom > 1.5) g_zoom = 1.5;
        } else {
            g_zoom -= 0.05f;
            if (g_zoom < 1.0) g_zoom = 1.0;
        }
    } else if (g_zoomPulseTimer < 0) {
        g_zoomPulseTimer++;
        if (g_zoomPulseTimer < -24) {
            if (g_zoom < 1.99) {
                g_zoom += 0.05f;
                if (g_zoom >= 2.0) {
                    SnapCameraToFollowed();
                    g_zoom = 2.0;
                }
            }
        } else {
            g_zoom -= 0.075f;
            if (g_zoom < 1.0) g_zoom = 1.0;
        }
    }
}

void ApplyRunCaps() {
    if (g_score > 2000000000u) g_score = g_hiScore = 2000000000u;
    if (g_cpTotal > 999999) g_cpTotal = 999999;
    if (g_cpThisArea > 999999) g_cpThisArea = 999999;
    if (g_cpBase > 2048) g_cpBase = 2048;
}

void UpdatePracticePanel() {
    if (!g_practiceMode) return;
    if (g_chainCount == 1) {
        g_cpTotal = 0;
        g_practicePanelCpTotal = 0;
    }
    if (g_chainCount > 0) {
        g_practicePanelChain = g_chainCount;
        g_practicePanelCorrection = g_correctionRate;
    }
    if (g_cpBase > 0) g_practicePanelCpBase = g_cpBase;
    if (g_cpTotal > 0) g_practicePanelCpTotal = g_cpTotal;
    if (g_itemCount > 0) g_practicePanelItems = g_itemCount;
    if (g_chainDamage > 0) g_practicePanelDamage = g_chainDamage;
}

void CountDownTimers() {
    if (g_stageCardCountdown > 0) g_stageCardCountdown--;
    if (g_flashTimer > 0) g_flashTimer--;
    if (g_phaseBonusPopupTimer > 0 && !g_practiceMode) g_phaseBonusPopupTimer--;
    if (g_phaseCardTimer > 0)
        g_phaseCardTimer--;
    else if (g_phaseCardTimer < 0)
        g_phaseCardTimer++;
    if (g_bonusPauseTimer > 0) g_bonusPauseTimer--;
    if (g_bossStunWindow > 0 && ActivePlayer()->hitStop == 0) {
        g_bossStunWindow--;
        if (g_bossStunWindow == 0) g_bossStunWindowLength = 0;
    }
    for (int i = 0; i < 6; i++) {
        uint8_t& t = g_chainBonusMarkTimers[i];
        if (t != 0 && t != 128) t++;
        if (t == 255) {
            t = 0;
            g_chainBonusMarks[i] = 0;
        }
    }
}

void UpdateAreaEnd() {
    int32_t& c = g_areaEndCounter;
    if (c >= RESULTS_SLOW_FIRST && c <= RESULTS_SLOW_LAST) {
        if (g_modeFrame % 2 != 0) c++;
    } else {
        c++;
    }
    if (c == AREA_END_ATTRACT) {
        AttractAllItems();
        AwardCp(CP_AWARD_AREA_CLEAR, 0);
    }
    if (c == AREA_END_LOCK) g_inputLock = 1;
    if (c == AREA_END_CROSSING && g_cpTotal / 1000 >= CP_FOR_FINAL_STAGE &&
        (g_cpTotal - g_cpThisArea) / 1000 < CP_FOR_FINAL_STAGE) {
        g_flashTimer = g_flashLength = 8;
        PlaySoundEffect(SE_CHRG06, SOUND_PLAY_BACKGROUND);
    }
    if (c >= AREA_END_WAIT && g_areaEndLoadCountdown == 0) {
        // The hold counters are locked by now, so the pad is read raw: a
        // button already held when the results appear counts.
        PadBits pad = GetPadBits(INPUT_PAD1_AND_KEYBOARD);
        if (pad & g_keyMap.mask[0]) {
            g_areaEndLoadCountdown = AREA_END_LOAD_FRAMES;
            ResetLoadingIndicator();
        }
    }
    if (g_areaEndLoadCountdown > 0) {
        g_areaEndLoadCountdown--;
        DrawLoadingIndicator(0);
        if (g_areaEndLoadCountdown == 0) FinishArea();
    }
}

void KeepBestRecords(uint32_t bonus) {
    int pair = GetPairIndex(g_players[0].character, g_players[1].character);
    int i = BestAreaIndex(pair, g_difficulty, g_stage, g_area);
    if (g_bossRush) {
        // A boss rush keeps only its whole score, in the score table.
        if (BestAreaScore(i) < g_score) BestAreaScore(i) = g_score;
        return;
    }
    int32_t life = ActivePlayer()->hp + PartnerPlayer()->hp;
    if (BestAreaBonus(i) < bonus) BestAreaBonus(i) = bonus;
    if (BestAreaChain(i) < g_maxChain) BestAreaChain(i) = g_maxChain;
    if (BestAreaItems(i) < g_itemCount) BestAreaItems(i) = g_itemCount;
    if ((int32_t)BestAreaLife(i) < life) BestAreaLife(i) = (uint16_t)life;
    uint32_t areaScore = g_score - g_areaStartScore;
    if (BestAreaScore(i) < areaScore) BestAreaScore(i) = areaScore;
    if (BestAreaTime(i) == 0 || BestAreaTime(i) > g_areaClearTime) BestAreaTime(i) = g_areaClearTime;
}

void AdvanceArea() {
    if ((g_stage == 5 || g_stage == 6) && g_area == 5) {
        if (g_stage == 6) {
            g_gameMode = GAME_MODE_FINAL_ENDING;
        } else if (g_cpTotal / 1000 < CP_FOR_FINAL_STAGE) {
            g_gameMode = GAME_MODE_ENDING;
        } else {
            // Quirk: the area start score is kept, so stage 6's best-area
            // score counts from the start of stage 5's boss area.
            g_stage = 6;
            g_area = 5;
            g_stageCardCountdown = 260;
        }
    } else {
        g_area += 1;
        g_areaStartScore = g_score;
        if (g_area > 5) {
            g_stage += 1;
            g_area = g_bossRush ? 5 : 1;
            g_stageCardCountdown = 260;
        }
    }
    g_modeFrame = 0;
    bool ending = g_gameMode == GAME_MODE_ENDING || g_gameMode == GAME_MODE_FINAL_ENDING;
    LoadGameResources(ending ? 0 : 1);
    g_zoomCapture = 1;
}

} // namespace

uint32_t ComputeAreaBonus() {
    int64_t timePart = 7200 - (int64_t)g_areaClearTime;
    if (timePart < 0) timePart = 0;
    timePart /= 20;
    int64_t bonus = 5 * ((int64_t)g_itemCount + 2 * (int64_t)g_maxChain) + ActivePlayer()->hp +
                    PartnerPlayer()->hp + timePart;
    if (g_bossStage > 0) bonus *= 2;
    bonus += g_areaBonus;
    // A knocked-out partner's negative life can take the sum below zero; it
    // must not wrap into billions of points. Shown and paid, it is 0 then.
    if (bonus < 0) bonus = 0;
    return (uint32_t)bonus;
}

uint32_t FinishArea() {
    uint32_t bonus = ComputeAreaBonus();
    g_score += bonus;
    if (g_hiScore < g_score) g_hiScore = g_score;
    KeepBestRecords(bonus);
    AdvanceArea();
    return bonus;
}

void UpdateGameMode() {
    if (g_modeFrame == 1) SetUpArea();
    int playFrame = g_modeFrame - g_bossIntroFrame;
    if (playFrame < PLAY_FRAME_START)
        RunAreaIntro();
    else
        RunAreaPlay(playFrame);

    UpdateZoomPulse(); // also while the menu is open
    ApplyRunCaps();
    UpdatePracticePanel();

    // An abandon or a restart ends the frame: nothing of the area that was
    // left may count down or carry its end on into the next one.
    if (!DrawStageFrame()) return;
    if (g_inGameMenuOpen) {
        UpdateInGameMenu();
        return;
    }
    CountDownTimers();
    if (g_areaEndCounter > 0) UpdateAreaEnd();
}
