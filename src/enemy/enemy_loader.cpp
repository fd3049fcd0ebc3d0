// The enemy resource loader: which types an area uses, one resource slot
// per type with its action and frame tables, the types' sprite sheets and the
// stage's boss pictures.
#include <cstdio>
#include <cstring>

#include "boss/boss.h"
#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/request_log.h"
#include "stage/stage.h"

ActionRecord g_enemyActions[ENEMY_BANK_COUNT][32];
FrameRecord g_enemyFrames[ENEMY_BANK_COUNT][32][32];
SpriteCell g_enemySprites[ENEMY_BANK_COUNT][32][32];
int32_t g_enemyResourceSlot[ENEMY_TYPE_LAST + 1];

namespace {

// Types by stage (1-5) and area (1-4), in resource-slot order; 0 ends a list.
constexpr uint8_t kAreaTypes[5][4][ENEMY_BANK_COUNT] = {
    {{1}, {1, 2}, {1, 2, 3}, {1, 2, 3, 4}},
    {{2, 7, 1}, {1, 7, 6}, {2, 6, 7, 8}, {2, 1, 5, 6, 7, 8}},
    {{1, 9, 10}, {2, 1, 6, 11}, {1, 5, 6, 10, 11, 2, 9}, {1, 5, 6, 10, 11, 9}},
    {{2, 16, 5}, {2, 4, 16, 5, 11}, {1, 5, 6, 2, 16, 14}, {3, 5, 6, 4, 16, 14}},
    {{15, 13}, {3, 5, 15, 11, 12}, {6, 11, 12, 13}, {5, 6, 11, 12, 13, 2, 15}},
};

// Boss areas of stages 1-4; stage 5's follows the pair, stage 6 is Lst alone.
// clang-format off
constexpr uint8_t kBossAreaTypes[4][ENEMY_BANK_COUNT] = {
    {22, 17}, {23, 24}, {25, 26, 18}, {27, 28, 19},
};

// Folder and file tag of each type; types 18-21 have no images of their own.
constexpr const char* kTypeTag[ENEMY_TYPE_LAST + 1] = {
    nullptr,
    "kda", "faa", "kdb", "fab", "kdc", "kdd", "usa", "usb",
    "fac", "kde", "kdf", "kdg", "kdh", "fad", "kdi", "faf",
    "hul", nullptr, nullptr, nullptr, nullptr, "wix", "dru", "pav",
    "ibb", "zet", "vau", "sug", "rv1", "rv2", "rv3", "lst",
};
// clang-format on

constexpr const char* kBossCutIns[7][4] = {
    {},
    {"Resource\\Enemy\\wix\\b_wix_00.dat", "Resource\\Enemy\\wix\\b_wix_01.dat"},
    {"Resource\\Enemy\\dru\\b_dru_00.dat", "Resource\\Enemy\\pav\\b_pav_00.dat"},
    {"Resource\\Enemy\\ibb\\b_ibb_00.dat", "Resource\\Enemy\\zet\\b_zet_00.dat",
     "Resource\\Enemy\\ibb\\b_ibb_01.dat"},
    {"Resource\\Enemy\\vau\\b_vau_00.dat", "Resource\\Enemy\\sug\\b_sug_00.dat",
     "Resource\\Enemy\\vau\\b_vau_01.dat", "Resource\\Enemy\\sug\\b_sug_01.dat"},
    {},
    {"Resource\\Enemy\\lst\\b_lst_00.dat"},
};

const FrameRecord kNoFrame{};
const ActionRecord kNoImage{};

// The area's type list; empty when the stage and area have none.
void ChooseTypeList(uint8_t (&list)[ENEMY_BANK_COUNT]) {
    std::memset(list, 0, sizeof list);
    if (g_stage == 6) {
        list[0] = ENEMY_TYPE_LST; // whatever the area
        return;
    }
    if (g_stage < 1 || g_stage > 5 || g_area < 1 || g_area > 5) return;
    if (g_area <= 4) {
        std::memcpy(list, kAreaTypes[g_stage - 1][g_area - 1], sizeof list);
    } else if (g_stage <= 4) {
        std::memcpy(list, kBossAreaTypes[g_stage - 1], sizeof list);
    } else {
        // Stage 5's boss follows the pair of characters.
        const int a = g_players[0].character, b = g_players[1].character;
        if (a != CHARACTER_KO && b != CHARACTER_KO) {
            list[0] = ENEMY_TYPE_RV1;
        } else if (a == CHARACTER_VE || b == CHARACTER_VE) {
            list[0] = ENEMY_TYPE_RV3;
            list[1] = ENEMY_TYPE_AIDE20;
        } else {
            list[0] = ENEMY_TYPE_RV2;
            list[1] = ENEMY_TYPE_AIDE21;
        }
    }
}

bool HasOwnImages(int type) {
    return type >= 1 && type <= ENEMY_TYPE_LAST && kTypeTag[type] != nullptr;
}

// The sheets of one resource slot, image by image up to the first image
// whose frame 0 has no width.
void LoadSlotImages(int bank, int type) {
    for (int i = 0; i < 32; i++) {
        const FrameRecord& f0 = g_enemyFrames[bank][i][0];
        if (f0.cellWidth == 0) break;
        const ActionRecord& a = g_enemyActions[bank][i];
        // The handle array and the cell row both hold 32.
        const int count = a.cellCount < 32 ? a.cellCount : 32;
        char file[64];
        BuildEnemyImageFileName(type, i, file, sizeof file);
        NoteFileRequest(file);
        int handles[32];
        const bool loaded = count > 0 && LoadImageCells(file, count, a.columns, a.rows, f0.cellWidth,
                                                        f0.cellHeight, handles, 0) != -1;
        for (int j = 0; j < count; j++) {
            SpriteCell& cell = g_enemySprites[bank][i][j];
            // A sheet that fails to load draws nothing: the failure handle, no size.
            cell = SpriteCell{-1, 0, 0};
            if (!loaded) continue;
            cell.handle = handles[j];
            GetImageSize(cell.handle, &cell.width, &cell.height);
        }
    }
}

void LoadBossCutIns() {
    for (int k = 0; k < 4; k++) {
        const char* file = GetBossCutInFile(g_stage, k);
        if (!file) break;
        NoteFileRequest(file);
        SpriteCell& cell = g_bossCutIns[k];
        cell = SpriteCell{LoadImageFile(file, 0), 0, 0};
        if (cell.handle != -1) GetImageSize(cell.handle, &cell.width, &cell.height);
    }
}

} // namespace

int GetEnemyResourceSlot(int type) {
    if (type < 0 || type > ENEMY_TYPE_LAST) return 0;
    const int bank = g_enemyResourceSlot[type];
    return bank >= 0 && bank < ENEMY_BANK_COUNT ? bank : 0;
}

const FrameRecord& GetEnemyFrame(int bank, int image, int frame) {
    if (bank < 0 || bank >= ENEMY_BANK_COUNT || image < 0 || image >= 32 || frame < 0 || frame >= 32)
        return kNoFrame;
    return g_enemyFrames[bank][image][frame];
}

const ActionRecord& GetEnemyImage(int bank, int image) {
    if (bank < 0 || bank >= ENEMY_BANK_COUNT || image < 0 || image >= 32) return kNoImage;
    return g_enemyActions[bank][image];
}

bool BuildEnemyImageFileName(int type, int image, char* out, int outSize) {
    if (!HasOwnImages(type)) return false;
    const char* tag = kTypeTag[type];
    std::snprintf(out, (size_t)outSize, "Resource\\Enemy\\%s\\e_%s_%02d.dat", tag, tag, image);
    return true;
}

const char* GetBossCutInFile(int stage, int k) {
    if (stage < 0 || stage > 6 || k < 0 || k > 3) return nullptr;
    return kBossCutIns[stage][k];
}

void LoadEnemyResources() {
    uint8_t list[ENEMY_BANK_COUNT];
    for (int32_t& slot : g_enemyResourceSlot)
        slot = 0;
    ChooseTypeList(list);
    for (int p = 0; p < ENEMY_BANK_COUNT && list[p] != 0; p++) {
        const int type = list[p];
        g_enemyResourceSlot[type] = p;
        // A builder not written yet leaves nothing of the slot's last type.
        std::memset(g_enemyActions[p], 0, sizeof g_enemyActions[p]);
        std::memset(g_enemyFrames[p], 0, sizeof g_enemyFrames[p]);
        RunEnemyInitActions(type, p);
        RunEnemyInitFrames(type, p);
    }
    for (int s = 0; s < ENEMY_BANK_COUNT; s++)
        if (HasOwnImages(list[s])) LoadSlotImages(s, list[s]);
    LoadBossCutIns();
}
