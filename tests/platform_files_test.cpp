/*
 * Exercises the game-file layer against a real temporary folder. ResolveGamePath maps
 * Windows-style game paths onto existing files and folders whatever their letter case, and refuses
 * any path that could leave the game folder. ReadGameFile, OpenGameFile, WriteGameFileAtomic and
 * EnsureGameFolder are checked to follow the same mapping. Each test makes a GameFolder first,
 * which creates the folder with mkdtemp and points the platform at it, so every later call in that
 * test resolves inside it. The save tests also check that atomic writes leave no stray files
 * behind and keep the old contents when a write fails.
 */
#include <gtest/gtest.h>

#include "platform/platform_host.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Owns one temporary game folder for a test's lifetime; the platform is configured on it while the
// object lives.
class GameFolder {
  public:
    GameFolder() {
        std::string templ = (fs::temp_directory_path() / "qv_files_XXXXXX").string();
        root_ = mkdtemp(templ.data());
        PlatformOptions o;
        o.headless = true;
        o.gameDir = root_;
        ConfigurePlatform(o);
        // The reset comes after ConfigurePlatform, so each test starts from fresh platform state
        // on the new folder.
        ResetPlatformForTest();
    }
    ~GameFolder() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing if removal fails; default
        // options are then restored so later tests do not use the deleted folder.
        fs::remove_all(root_, ec);
        ConfigurePlatform(PlatformOptions());
    }
    void Write(const std::string& relative, const std::string& text) const {
        // Parent folders are created first, so one call can lay out a nested path such as
        // Resource/BGM; binary mode writes the text byte for byte.
        fs::create_directories((fs::path(root_) / relative).parent_path());
        std::ofstream(fs::path(root_) / relative, std::ios::binary) << text;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(fs::path(root_) / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    const std::string& root() const { return root_; }

  private:
    std::string root_;
};

} // namespace

TEST(PlatformFiles, ResolverMatchesCaseAndKeepsInsideTheGameFolder) {
    GameFolder game;
    game.Write("Resource/BGM/01_1.bgm", "music");
    game.Write("Data/score.sav", "lower");
    game.Write("Data/Score.sav", "capital");
    struct Case {
        const char* gamePath;
        const char* resolved; // relative to the game folder; nullptr = refused
    };
    // Both score.sav and Score.sav exist. An exact spelling picks its own file, and a spelling
    // matching neither exactly picks Score.sav because 'S' (0x53) sorts before 's' (0x73). Refused
    // are any "." or ".." part, absolute or rooted paths, drive letters, empty parts (a doubled or
    // trailing backslash) and the empty string.
    const Case cases[] = {
        {"Resource\\BGM\\01_1.bgm", "Resource/BGM/01_1.bgm"},
        {"Resource\\Bgm\\01_1.bgm", "Resource/BGM/01_1.bgm"},
        {"resource/bgm/01_1.BGM", "Resource/BGM/01_1.bgm"},
        {"RESOURCE\\bgm/01_1.bgm", "Resource/BGM/01_1.bgm"},
        {"Data\\score.sav", "Data/score.sav"}, // exact match wins
        {"Data\\Score.sav", "Data/Score.sav"}, // exact match wins
        {"DATA\\SCORE.SAV", "Data/Score.sav"}, // first in byte order
        {"Data\\New.sav", "Data/New.sav"},     // not there yet: the name as given
        {"Nowhere\\x.dat", "Nowhere/x.dat"},
        {"..\\outside.txt", nullptr},
        {"Data\\..\\..\\outside.txt", nullptr},
        {"Data/../score.sav", nullptr},
        {"Data\\.\\score.sav", nullptr},
        {"/etc/passwd", nullptr},
        {"\\Data\\score.sav", nullptr},
        {"C:\\Data\\score.sav", nullptr},
        {"Data\\\\score.sav", nullptr},
        {"Data\\", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        std::string want = c.resolved ? game.root() + "/" + c.resolved : "";
        EXPECT_EQ(ResolveGamePath(c.gamePath), want) << c.gamePath;
    }
    // A null path is refused the same way, as an empty result.
    EXPECT_EQ(ResolveGamePath(nullptr), "");
    // An escaping path opened for writing yields null and creates nothing beside the game folder.
    EXPECT_EQ(OpenGameFile("..\\qv_escape_probe", "wb"), nullptr);
    EXPECT_FALSE(fs::exists(fs::path(game.root()).parent_path() / "qv_escape_probe"));
}

TEST(PlatformFiles, ReadHonoursTheSizeCapAndRefusesFolders) {
    GameFolder game;
    game.Write("Data/key.inf", std::string(20, 'k'));
    struct Case {
        const char* gamePath;
        size_t maxBytes;
        bool ok;
        size_t size;
    };
    // The 20-byte file reads with a cap of 20 but fails with 19. A missing file, a folder and an
    // escaping path fail too, and every failure leaves the vector empty although it started with
    // three bytes.
    const Case cases[] = {
        {"data\\KEY.INF", 20, true, 20},      {"Data\\key.inf", 19, false, 0},
        {"Data\\missing.inf", 100, false, 0}, {"Data", 100, false, 0},
        {"..\\key.inf", 100, false, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = {1, 2, 3};
        EXPECT_EQ(ReadGameFile(c.gamePath, &bytes, c.maxBytes), c.ok) << c.gamePath;
        EXPECT_EQ(bytes.size(), c.size) << c.gamePath;
    }
}

TEST(PlatformFiles, OpenAndWriteCreateInExistingFoldersOnly) {
    GameFolder game;
    game.Write("Data/score.sav", "old");
    // Saving under another spelling replaces the existing Data/score.sav rather than adding
    // Data/SCORE.sav beside it.
    ASSERT_TRUE(WriteGameFileAtomic("DATA\\SCORE.sav", "new", 3));
    EXPECT_EQ(game.Read("Data/score.sav"), "new");
    EXPECT_FALSE(fs::exists(fs::path(game.root()) / "Data/SCORE.sav"));

    // A new file lands in the existing Data folder but keeps the file name as given, Config.sav.
    ASSERT_TRUE(WriteGameFileAtomic("data\\Config.sav", "cfg", 3));
    EXPECT_EQ(game.Read("Data/Config.sav"), "cfg");

    // Neither writing nor opening creates a missing folder.
    EXPECT_FALSE(WriteGameFileAtomic("Missing\\x.sav", "x", 1));
    EXPECT_EQ(OpenGameFile("Missing\\x.sav", "wb"), nullptr);
    EXPECT_FALSE(fs::exists(fs::path(game.root()) / "Missing"));

    FILE* f = OpenGameFile("data\\Key.inf", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("keys", f);
    std::fclose(f);
    EXPECT_EQ(game.Read("Data/Key.inf"), "keys");

    // Only what is left in the folder: no temporary files.
    int entries = 0;
    // Data should hold exactly score.sav, Config.sav and Key.inf, so no temporary file from the
    // atomic writes remains.
    for (const auto& entry : fs::directory_iterator(fs::path(game.root()) / "Data"))
        entries += !entry.path().empty();
    EXPECT_EQ(entries, 3);
}

TEST(PlatformFiles, FailedSaveLeavesThePreviousFile) {
    GameFolder game;
    game.Write("Data/score.sav", "the previous good records");
    // Let no file grow past 8 bytes, so the save fails half-way (as on a full disk).
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tight = saved;
    tight.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    std::string big(4096, 'n');
    bool written = WriteGameFileAtomic("Data\\score.sav", big.data(), big.size());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(written);
    // The failed save keeps the old contents, and Data still holds only that one file.
    EXPECT_EQ(game.Read("Data/score.sav"), "the previous good records");
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(game.root()) / "Data"))
        entries += !entry.path().empty();
    EXPECT_EQ(entries, 1);
}

// A second call with another letter case reuses the existing ScreenShot folder, and later paths
// resolve into it. The call fails when a file has the name or the path leaves the game folder.
TEST(PlatformFiles, EnsureGameFolderCreatesOnceWhateverTheCase) {
    GameFolder game;
    ASSERT_TRUE(EnsureGameFolder("ScreenShot"));
    EXPECT_TRUE(fs::is_directory(fs::path(game.root()) / "ScreenShot"));
    ASSERT_TRUE(EnsureGameFolder("screenshot"));
    EXPECT_FALSE(fs::exists(fs::path(game.root()) / "screenshot"));
    EXPECT_EQ(ResolveGamePath("SCREENSHOT\\20260101000000.png"),
              game.root() + "/ScreenShot/20260101000000.png");

    game.Write("Data/score.sav", "x");
    EXPECT_FALSE(EnsureGameFolder("Data\\score.sav")); // a file is in the way
    EXPECT_FALSE(EnsureGameFolder("..\\Outside"));
    EXPECT_FALSE(fs::exists(fs::path(game.root()).parent_path() / "Outside"));
}
