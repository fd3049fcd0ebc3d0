// Digests of the game state and the picture, and the per-frame log of them.
// Records are digested as their bytes: every record here lives in a static
// table that starts zeroed and is filled by whole-record copies or field
// writes, so padding holds the same bytes on every build.
#include "shell/state_hash.h"

#include <cstdio>

#include "enemy/enemy.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

constexpr uint64_t kOffset = 1469598103934665603ull;
constexpr uint64_t kPrime = 1099511628211ull;

void Mix(uint64_t* h, const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; i++) {
        *h ^= p[i];
        *h *= kPrime;
    }
}

template <typename T> void MixValue(uint64_t* h, const T& value) {
    Mix(h, &value, sizeof value);
}

FILE* s_log = nullptr;

} // namespace

void HashGameStateParts(uint64_t out[STATE_HASH_PART_COUNT]) {
    for (int i = 0; i < STATE_HASH_PART_COUNT; i++)
        out[i] = kOffset;
    uint64_t* h = &out[STATE_HASH_MODE];
    MixValue(h, g_gameMode);
    MixValue(h, g_modeFrame);
    MixValue(h, g_frameCount);
    MixValue(h, g_freezeTimer);
    MixValue(h, g_inGameMenuOpen);
    MixValue(h, g_fastForward);
    MixValue(h, g_stage);
    MixValue(h, g_area);
    MixValue(h, g_bossStage);
    MixValue(h, g_bossIntroFrame);
    MixValue(h, g_stageCardCountdown);
    MixValue(h, g_areaEndCounter);
    MixValue(h, g_areaEndLoadCountdown);
    MixValue(h, g_flashTimer);
    MixValue(h, g_dimTimer);
    MixValue(h, g_darkTimer);
    MixValue(h, g_runTime);

    h = &out[STATE_HASH_PLAYERS];
    MixValue(h, g_players);
    MixValue(h, g_activePlayer);
    MixValue(h, g_attackObjects);

    h = &out[STATE_HASH_ENEMIES];
    MixValue(h, g_enemySlotCount);
    MixValue(h, g_enemyWave);
    MixValue(h, g_enemySlots);

    h = &out[STATE_HASH_EFFECTS];
    MixValue(h, g_effects);
    MixValue(h, g_backgroundEffects);
    MixValue(h, g_items);
    MixValue(h, g_specialSlots);
    MixValue(h, g_specialParams);

    h = &out[STATE_HASH_RECORDS];
    MixValue(h, g_records);
    MixValue(h, g_bestNormal);
    MixValue(h, g_bestBossRush);

    h = &out[STATE_HASH_CAMERA];
    MixValue(h, g_cameraX);
    MixValue(h, g_cameraY);
    MixValue(h, g_cameraTargetX);
    MixValue(h, g_cameraTargetY);
    MixValue(h, g_cameraMode);
    MixValue(h, g_zoom);
    MixValue(h, g_shakeTimer);

    out[STATE_HASH_RANDOM] = HashRandomState();
}

uint64_t HashGameState() {
    uint64_t parts[STATE_HASH_PART_COUNT];
    HashGameStateParts(parts);
    uint64_t h = kOffset;
    Mix(&h, parts, sizeof parts);
    return h;
}

// Word at a time: the picture is large and hashed every frame of a log.
uint64_t HashPicture() {
    const uint32_t* p = GetBackBufferPixels();
    uint64_t h = kOffset;
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; i++)
        h = (h ^ p[i]) * kPrime;
    return h;
}

bool OpenStateHashLog(const char* path) {
    CloseStateHashLog();
    s_log = std::fopen(path, "w");
    if (!s_log) return false;
    std::fputs(
        "# frame mode stage area state | mode players enemies effects records camera random | picture\n",
        s_log);
    return true;
}

void WriteStateHashLine() {
    if (!s_log) return;
    uint64_t parts[STATE_HASH_PART_COUNT];
    HashGameStateParts(parts);
    uint64_t all = kOffset;
    Mix(&all, parts, sizeof parts);
    std::fprintf(s_log, "%d %d %d %d %016llx |", g_frameCount, g_gameMode, g_stage, g_area,
                 (unsigned long long)all);
    for (uint64_t part : parts)
        std::fprintf(s_log, " %016llx", (unsigned long long)part);
    // With only every nth picture rasterised, only every nth frame's is digested.
    const int every = GetPlatformOptions().pictureEvery;
    if (every > 1 && g_frameCount % every != 0)
        std::fputs(" | -\n", s_log);
    else
        std::fprintf(s_log, " | %016llx\n", (unsigned long long)HashPicture());
}

void CloseStateHashLog() {
    if (s_log) std::fclose(s_log);
    s_log = nullptr;
}
