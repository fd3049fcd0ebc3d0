// Writes a complete game folder (Resource\ and Data\) of plain placeholders,
// built from the game's own tables, so the game runs with no original files.
// One function per resource family; whoever adds a file read adds its
// placeholder here.
//
// usage: make_sample_resources OUTPUT_DIR
#include "sample_writers.h"

#include "enemy/enemy.h"
#include "player/characters.h"
#include "shell/shell.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

// Every sheet of the table at its grid, under every name it takes across the
// stages and pairs (per-stage, per-pair and stage-5 variants).
static void WriteSpriteSheets() {
    BuildSheetTable();
    static const int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (int k = 0; k < SHEET_CAPACITY && g_sheetTable[k].cellCount > 0; k++) {
        const SpriteSheetDef& d = g_sheetTable[k];
        std::set<std::string> names;
        for (int stage = 0; stage <= 6; stage++)
            for (const auto& pair : kPairs) {
                char file[64];
                if (BuildSheetFileName(k, stage, pair[0], pair[1], file, sizeof file)) names.insert(file);
            }
        Picture sheet = MakeCellSheet(d.cellCount, d.columns, d.rows, d.cellWidth, d.cellHeight, k);
        for (const std::string& name : names)
            WritePng(name.c_str(), sheet);
    }
}

// Action sheets at the sizes the characters' own tables ask for, and the two
// cut-in pictures of each character.
static void WritePlayerBanks() {
    static PlayerState scratch;
    for (int c = 0; c < 3; c++) {
        std::memset(&scratch, 0, sizeof scratch);
        scratch.character = (uint8_t)c;
        switch (c) {
        case CHARACTER_KO:
            KoInitActions(&scratch);
            KoInitFrames(&scratch);
            break;
        case CHARACTER_VE:
            VeInitActions(&scratch);
            VeInitFrames(&scratch);
            break;
        case CHARACTER_DU:
            DuInitActions(&scratch);
            DuInitFrames(&scratch);
            break;
        }
        const char* tag = GetCharacterTag(c);
        for (int s = 0; s < GetCharacterSheetCount(c); s++) {
            const ActionRecord& a = scratch.actions[s];
            const FrameRecord& f = scratch.frames[s][0];
            if (a.cellCount == 0 || a.columns == 0 || a.rows == 0 || f.cellWidth == 0 || f.cellHeight == 0)
                continue;
            char file[64];
            std::snprintf(file, sizeof file, "Resource\\Player\\%s\\p_%s_%02d.dat", tag, tag, s);
            WritePng(file, MakeCellSheet(a.cellCount, a.columns, a.rows, f.cellWidth, f.cellHeight,
                                         300 + 32 * c + s));
        }
        for (int i = 0; i < 2; i++) {
            char file[64];
            std::snprintf(file, sizeof file, "Resource\\Player\\%s\\b_%s_%02d.dat", tag, tag, i);
            WritePng(file, MakeCellSheet(1, 1, 1, 320, 240, 400 + 2 * c + i));
        }
    }
}

// Enemy sheets at the grids the types' own tables ask for (a type whose
// tables are empty has none), and the boss pictures of each stage.
static void WriteEnemyBanks() {
    for (int type = 1; type <= ENEMY_TYPE_LAST; type++) {
        std::memset(g_enemyActions[0], 0, sizeof g_enemyActions[0]);
        std::memset(g_enemyFrames[0], 0, sizeof g_enemyFrames[0]);
        RunEnemyInitActions(type, 0);
        RunEnemyInitFrames(type, 0);
        for (int i = 0; i < 32; i++) {
            const ActionRecord& a = g_enemyActions[0][i];
            const FrameRecord& f = g_enemyFrames[0][i][0];
            if (f.cellWidth == 0) break;
            char file[64];
            if (!BuildEnemyImageFileName(type, i, file, sizeof file)) break;
            if (a.cellCount == 0 || a.columns == 0 || a.rows == 0 || f.cellHeight == 0) continue;
            WritePng(file, MakeCellSheet(a.cellCount, a.columns, a.rows, f.cellWidth, f.cellHeight,
                                         600 + 32 * type + i));
        }
    }
    std::set<std::string> pictures;
    for (int stage = 1; stage <= 6; stage++)
        for (int k = 0; k < 4; k++)
            if (const char* file = GetBossCutInFile(stage, k)) pictures.insert(file);
    int n = 0;
    for (const std::string& file : pictures)
        WritePng(file.c_str(), MakeCellSheet(1, 1, 1, 320, 240, 1700 + n++));
}

// Backgrounds, block sheets, tile maps and enemy layouts of every area.
void WriteStageSampleResources(const std::string& root); // stage_resources.cpp
static std::string s_root;
static void WriteStageFiles() { WriteStageSampleResources(s_root); }

static void WriteDigitSheets() {
    WritePng("Resource\\num_00.dat", MakeCellSheet(20, 10, 2, 28, 32, 500));
    WritePng("Resource\\num_01.dat", MakeCellSheet(33, 11, 3, 68, 60, 501));
}

// Transition masks: an 800×600 grey ramp across, and one down (grey in all
// three channels, so any reading of the mask value sees the same ramp).
static void WriteMasks() {
    Picture across, down;
    across.Resize(800, 600, 0);
    down.Resize(800, 600, 0);
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++) {
            uint32_t a = (uint32_t)(x * 255 / 799), d = (uint32_t)(y * 255 / 599);
            across.rgb[y * 800 + x] = a << 16 | a << 8 | a;
            down.rgb[y * 800 + x] = d << 16 | d << 8 | d;
        }
    WritePng("Resource\\bld00.dat", across);
    WritePng("Resource\\bld01.dat", down);
}

// Short tones, a semitone apart, so each effect can be told by ear.
static void WriteSoundEffects() {
    for (int id = 0; id < SE_COUNT; id++) {
        char file[64];
        std::snprintf(file, sizeof file, "Resource\\SE\\%s.wav", GetSoundEffectName(id));
        WriteWavTone(file, 220.0 * std::pow(2.0, id / 12.0), 0.12);
    }
}

// Music as intro-and-loop pairs: a short intro tone and a loop a fifth above.
static void WriteMusicPair(const char* intro, const char* loop, double frequency) {
    if (intro) WriteOggTone(intro, frequency, 0.5);
    if (loop) WriteOggTone(loop, frequency * 1.5, 1.0);
}

static void WriteMusic() {
    char intro[64], loop[64];
    WriteMusicPair("Resource\\BGM\\00.bgm", nullptr, 262.0);
    WriteMusicPair("Resource\\BGM\\00_0.bgm", nullptr, 277.0);
    WriteMusicPair("Resource\\BGM\\00_1.bgm", "Resource\\BGM\\00_1b.bgm", 294.0);
    WriteMusicPair("Resource\\BGM\\10_1.bgm", "Resource\\BGM\\10_1b.bgm", 311.0);
    WriteMusicPair("Resource\\BGM\\11_1.bgm", nullptr, 330.0);
    WriteMusicPair("Resource\\BGM\\06_3.bgm", "Resource\\BGM\\06_3b.bgm", 349.0);
    for (int stage = 1; stage <= 6; stage++) {
        std::snprintf(intro, sizeof intro, "Resource\\BGM\\%02d_1.bgm", stage);
        std::snprintf(loop, sizeof loop, "Resource\\BGM\\%02d_1b.bgm", stage);
        WriteMusicPair(intro, loop, 196.0 + 20.0 * stage);
        std::snprintf(intro, sizeof intro, "Resource\\BGM\\%02d_2.bgm", stage);
        std::snprintf(loop, sizeof loop, "Resource\\BGM\\%02d_2b.bgm", stage);
        WriteMusicPair(intro, loop, 392.0 + 20.0 * stage);
    }
    // The stage-5 boss music follows the boss variant (0-2).
    for (int variant = 0; variant <= 2; variant++) {
        std::snprintf(intro, sizeof intro, "Resource\\BGM\\%02d_2%d.bgm", 5, variant);
        std::snprintf(loop, sizeof loop, "Resource\\BGM\\%02d_2%db.bgm", 5, variant);
        WriteMusicPair(intro, loop, 440.0 + 30.0 * variant);
    }
}

// A window with vertical sync, 32-bit, presenting every frame.
static void WriteDataFiles() {
    const DisplayConfig display = {1, 0, 0, 0};
    WriteBytes("Data\\cnf.dat", &display, sizeof display);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_resources OUTPUT_DIR\n");
        return 2;
    }
    SetSampleRoot(argv[1]);
    s_root = argv[1];
    WriteSpriteSheets();
    WritePlayerBanks();
    WriteEnemyBanks();
    WriteStageFiles();
    WriteDigitSheets();
    WriteMasks();
    WriteSoundEffects();
    WriteMusic();
    WriteDataFiles();
    std::printf("make_sample_resources: %d files in %s\n", SampleFilesWritten(), argv[1]);
    return 0;
}
