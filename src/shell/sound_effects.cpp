// Sound effects: 77 short sounds by fixed number, each started at most once a
// frame, all silenced by an effect volume of 0.
#include "shell/request_log.h"
#include "shell/shell.h"

#include <cstdio>
#include <cstring>

int32_t g_seHandles[128];
uint8_t g_sePlayed[128];
int32_t g_bgmHandle;

// The names in number order, as 16-byte names ended by an empty one.
static char s_seNames[128][16];

// Numbered families are written as a stem and a range; "act15b" sits between
// act15 and act16, so the act family comes in two runs.
struct SoundNameRun {
    const char* format;
    int first, last;
};
// clang-format off
static const SoundNameRun kSoundNameRuns[] = {
    {"select", 0, 0}, {"enter", 0, 0}, {"cancel", 0, 0}, {"jump", 0, 0}, {"jump2", 0, 0},
    {"burst", 0, 0},  {"dmg", 0, 0},   {"item", 0, 0},   {"edead", 0, 0}, {"warn", 0, 0},
    {"act%02d", 0, 15}, {"act15b", 0, 0}, {"act%02d", 16, 19}, {"hit%02d", 0, 7},
    {"shot%02d", 0, 23}, {"chrg%02d", 0, 7}, {"spel%02d", 0, 5},
};
// clang-format on

static void BuildSoundEffectNames() {
    if (s_seNames[0][0]) return;
    int n = 0;
    for (const SoundNameRun& run : kSoundNameRuns)
        for (int i = run.first; i <= run.last; i++)
            std::snprintf(s_seNames[n++], 16, run.format, i);
}

const char* GetSoundEffectName(int id) {
    BuildSoundEffectNames();
    if (id < 0 || id >= 128) return "";
    return s_seNames[id];
}

int32_t VolumeLevel(int setting) {
    if (setting == 1) return 1;
    return setting * setting * 255 / 400;
}

void ClearSoundEffectFlags() {
    std::memset(g_sePlayed, 0, sizeof g_sePlayed);
}

int32_t PlaySoundEffect(int id, int playType) {
    if (g_seVolume == 0) return 1;
    if (id < 0 || id >= 128) return 0;
    if (g_sePlayed[id]) return 0;
    // A new start cuts the previous play of the same effect short.
    StopSoundHandle(g_seHandles[id]);
    PlaySoundHandle(g_seHandles[id], playType, 1);
    g_sePlayed[id] = 1;
    return 1;
}

void LoadSoundEffects() {
    BuildSoundEffectNames();
    SetSoundLoadMode(SOUND_LOAD_DECODED);
    for (int n = 0; n < 128 && s_seNames[n][0]; n++) {
        char path[64];
        std::snprintf(path, sizeof path, "Resource\\SE\\%.15s.wav", s_seNames[n]);
        NoteFileRequest(path);
        g_seHandles[n] = LoadSoundFile(path, 3, -1);
        SetSoundVolume(VolumeLevel(g_seVolume), g_seHandles[n]);
    }
    SetSoundLoadMode(SOUND_LOAD_COMPRESSED);
}
