// The generated sample set holds every file the loader asks for, at the
// grid the sheet table gives.
#include <gtest/gtest.h>

#include "frontend/frontend.h"
#include "stage/stage.h"
#include "stage/specials.h"
#include "enemy/enemy.h"
#include "boss/boss.h"
#include "shell/request_log.h"
#include "shell/shell.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Finds a game path under the folder, each component matched without case.
bool ExistsInSample(const std::string& gamePath) {
    // Walks the game path one backslash-separated part at a time, stepping into the first
    // directory entry whose name matches that part ignoring case, so "DATA\\Cnf.dat" finds
    // "Data/cnf.dat".
    fs::path at = QV_SAMPLE_DIR;
    size_t start = 0;
    // Using <= means a trailing backslash yields an empty last part, which matches no entry, so
    // such a path is reported missing.
    while (start <= gamePath.size()) {
        size_t end = gamePath.find('\\', start);
        std::string part = gamePath.substr(start, end == std::string::npos ? std::string::npos : end - start);
        bool found = false;
        // If a middle part has resolved to a file rather than a directory, nothing is searched and
        // the path fails.
        if (fs::is_directory(at))
            for (auto& entry : fs::directory_iterator(at)) {
                std::string name = entry.path().filename().string();
                // The four-iterator form of std::equal also compares lengths, so "num_0" does not
                // match "num_00.dat".
                if (std::equal(name.begin(), name.end(), part.begin(), part.end(), [](char a, char b) {
                        return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
                    })) {
                    at = entry.path();
                    found = true;
                    break;
                }
            }
        if (!found) return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return fs::is_regular_file(at);
}

TEST(SampleSet, HoldsEveryFileTheLoaderAsksFor) {
    // The loads below overwrite these globals; they are saved here and restored after the loop.
    int mode = g_gameMode, stage = g_stage, area = g_area;
    std::set<std::string> asked;
    EnableFileRequestLog(true);
    struct Setup {
        int set, mode, stage, area;
    };
    // Set 0 covers the logo and the two endings; set 1 covers every game area, with stage 6 only
    // at area 5, giving 26 areas and 29 setups in all.
    std::vector<Setup> setups = {
        {0, GAME_MODE_LOGO, 0, 0}, {0, GAME_MODE_ENDING, 5, 5}, {0, GAME_MODE_FINAL_ENDING, 6, 5}};
    for (int s = 1; s <= 6; s++)
        for (int a = (s == 6 ? 5 : 1); a <= 5; a++)
            setups.push_back({1, GAME_MODE_GAME, s, a});
    // Each unordered pair of the three characters, so every setup is loaded three times, 87 loads
    // in total.
    static const int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const Setup& setup : setups)
        for (const auto& pair : kPairs) {
            g_gameMode = setup.mode;
            g_stage = setup.stage;
            g_area = setup.area;
            g_firstCharacter = (uint8_t)pair[0];
            g_secondCharacter = (uint8_t)pair[1];
            // The log is cleared before each load, and the set merges the loads, so a file asked
            // for many times is checked once.
            ClearFileRequestLog();
            LoadGameResources(setup.set);
            asked.insert(GetFileRequestLog().begin(), GetFileRequestLog().end());
        }
    EnableFileRequestLog(false);
    g_gameMode = mode;
    g_stage = stage;
    g_area = area;
    // These four paths are added directly so that the sample set is checked for them as well.
    for (const char* f :
         {"Resource\\num_00.dat", "Resource\\num_01.dat", "Resource\\Bgm\\00.bgm", "Data\\cnf.dat"})
        asked.insert(f);
    int missing = 0;
    for (const std::string& f : asked)
        if (!ExistsInSample(f)) {
            ADD_FAILURE() << "missing from the sample set: " << f;
            // Reporting stops after the 21st missing file to keep the output short.
            if (++missing > 20) break;
        }
    // A floor on the count, so a request log that stayed empty cannot pass by checking nothing.
    EXPECT_GT(asked.size(), 300u);
}

TEST(SampleSet, SheetPicturesMatchTheirGrids) {
    BuildSheetTable();
    for (int k : {0, 37, 183, 209, 234, 239, 276}) {
        const SpriteSheetDef& d = g_sheetTable[k];
        char file[64];
        ASSERT_TRUE(BuildSheetFileName(k, 1, 0, 1, file, sizeof file));
        std::string path = std::string(QV_SAMPLE_DIR) + "/" + file;
        std::replace(path.begin(), path.end(), '\\', '/');
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        // Zeroed first, so a file shorter than 24 bytes gives a size of 0 and fails rather than
        // reading garbage.
        unsigned char h[24] = {};
        in.read(reinterpret_cast<char*>(h), sizeof h);
        // Reads big-endian 32-bit values at offsets 16 and 20; for example, 4 columns of 32-pixel
        // cells must give a width of 128.
        EXPECT_EQ(h[16] << 24 | h[17] << 16 | h[18] << 8 | h[19], d.columns * d.cellWidth) << d.name;
        EXPECT_EQ(h[20] << 24 | h[21] << 16 | h[22] << 8 | h[23], d.rows * d.cellHeight) << d.name;
    }
}

} // namespace
