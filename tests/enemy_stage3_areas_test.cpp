// Stage 3's ordinary areas of the sample set, their enemies run on their
// own maps with the active character pacing the floor: every Fac summons its
// familiars and teleports, the familiars keep their life, every enemy stays
// in the arena, and two runs started alike stay alike frame by frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "enemy/enemy.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/stage_fixture.h"

namespace {

namespace fs = std::filesystem;

// One row per area (row area-1), listing enemy types in bank order; Play gives the type at index s
// bank slot s and stops at the first zero, so area 1 loads three types and area 3 loads seven.
constexpr uint8_t kStage3Types[4][ENEMY_BANK_COUNT] = {
    {1, 9, 10}, {2, 1, 6, 11}, {1, 5, 6, 10, 11, 2, 9}, {1, 5, 6, 10, 11, 9}};

struct AreaRun {
    int familiarsSummoned = 0, teleports = 0, rolls = 0, slams = 0, strays = 0;
    bool kdeLifeKept = true;
    std::set<int> types;
    // Starts at the 64-bit FNV-1a offset basis, which Mix continues with the FNV prime, so the
    // hash depends on every byte of every frame's slots and on their order.
    uint64_t hash = 1469598103934665603ull;
};

class Stage3Areas : public ::testing::Test {
  protected:
    // Skips when the sample maps are absent; the current platform options are kept so TearDown can
    // restore them after the headless run.
    void SetUp() override {
        if (!fs::exists(fs::path(QV_SAMPLE_DIR) / "Resource" / "Mpd" / "20.mpd"))
            GTEST_SKIP() << "no sample game folder";
        saved = GetPlatformOptions();
        PlatformOptions o = saved;
        o.gameDir = QV_SAMPLE_DIR;
        o.headless = true;
        ConfigurePlatform(o);
        ResetStageState();
        InitTrigTables();
    }
    void TearDown() override {
        ConfigurePlatform(saved);
        ResetStageState();
        std::memset(g_enemyActions, 0, sizeof g_enemyActions);
        std::memset(g_enemyFrames, 0, sizeof g_enemyFrames);
        std::memset(g_effects, 0, sizeof g_effects);
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
    }

    // FNV-1a over raw bytes: each byte is xored in, then the hash is multiplied, so two runs match
    // only if their enemy slot arrays are byte-identical frame after frame.
    static void Mix(uint64_t* h, const void* data, size_t size) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; i++) {
            *h ^= p[i];
            *h *= 1099511628211ull;
        }
    }

    // Play frames 0 to 128 + frames of the area at a difficulty.
    static AreaRun Play(int area, int difficulty, int frames) {
        ResetStageState();
        g_stage = 3;
        g_area = area;
        g_difficulty = (uint8_t)difficulty;
        std::memset(g_effects, 0, sizeof g_effects);
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
        char name[64];
        // The map number is 2 followed by area-1: area 1 reads 20.mpd and area 4 reads 23.mpd,
        // with the layout taken from the matching _e00 file.
        std::snprintf(name, sizeof name, "Resource\\Mpd\\2%d.mpd", area - 1);
        LoadTileMap(name);
        std::snprintf(name, sizeof name, "Resource\\Mpd\\2%d_e00.mpd", area - 1);
        LoadEnemyLayout(0, name);
        for (int32_t& slot : g_enemyResourceSlot)
            slot = 0;
        // Each loaded type's resource slot is set before its actions and frames are initialised;
        // every other type keeps slot 0 from the reset above.
        for (int s = 0; s < ENEMY_BANK_COUNT && kStage3Types[area - 1][s]; s++) {
            const int type = kStage3Types[area - 1][s];
            g_enemyResourceSlot[type] = s;
            RunEnemyInitActions(type, s);
            RunEnemyInitFrames(type, s);
        }
        g_enemySlotCount = ENEMY_SLOT_COUNT;
        g_chainTarget = INDEX_NONE;
        // Reseeding before each run lets the second Play of an area start from the same random
        // state as the first, which the hash comparison relies on.
        SeedRandom(0);
        AreaRun run;
        bool wasOutside[ENEMY_SLOT_COUNT] = {};
        uint8_t lastAction[ENEMY_SLOT_COUNT] = {};
        uint8_t lastState[ENEMY_SLOT_COUNT] = {};
        for (g_modeFrame = 0; g_modeFrame < 128 + frames; g_modeFrame++) {
            // The character paces the floor from one side to the other.
            const int t = g_modeFrame % 1200;
            // A triangle wave over 1200 frames: t 0 puts the character at x 100, t 600 at 700, and
            // t 900 back at 400 on the way left.
            g_players[g_activePlayer].x = (float)(100 + (t < 600 ? t : 1200 - t));
            g_players[g_activePlayer].y = 464.0f;
            const int before = CountType(ENEMY_TYPE_KDE);
            UpdateEnemies();
            const int after = CountType(ENEMY_TYPE_KDE);
            // Kde that appear up to the first wave frame are not counted, so only familiars added
            // later by summons go into the tally.
            if (after > before && g_modeFrame > ENEMY_FIRST_WAVE_FRAME)
                run.familiarsSummoned += after - before;
            for (int i = 0; i < ENEMY_SLOT_COUNT; i++) {
                const EnemySlot& e = g_enemySlots[i];
                if (e.state == ENEMY_STATE_FREE) continue;
                run.types.insert(e.type);
                // True on the first frame in an action or when the action changes, so each
                // teleport, roll or slam is counted once rather than every frame it lasts.
                const bool entering = lastState[i] != ENEMY_STATE_ACTION || lastAction[i] != e.action;
                if (e.state == ENEMY_STATE_ACTION && entering) {
                    if (e.type == ENEMY_TYPE_FAC && e.action == 2) run.teleports++;
                    if (e.type == ENEMY_TYPE_KDF && e.action == 2) run.rolls++;
                    if (e.type == ENEMY_TYPE_KDF && e.action == 0) run.slams++;
                }
                lastState[i] = e.state;
                lastAction[i] = e.action;
                // Any Kde in a state from appear through air must still hold 9999 hp; one frame
                // below that clears the flag for the whole run.
                if (e.type == ENEMY_TYPE_KDE && e.state >= ENEMY_STATE_APPEAR && e.state <= ENEMY_STATE_AIR &&
                    e.hp != 9999)
                    run.kdeLifeKept = false;
                // A stop or an action's end moves without meeting the map; the
                // next frame pulls it back.
                const bool out = e.x < 24.0f || e.x >= 776.0f || e.y < 16.0f || e.y > 615.0f;
                // A single frame outside the bounds is allowed; only the second and later frames
                // in a row outside add to strays.
                if (out && wasOutside[i]) run.strays++;
                wasOutside[i] = out;
            }
            Mix(&run.hash, g_enemySlots, sizeof g_enemySlots);
        }
        return run;
    }
    static int CountType(int type) {
        int n = 0;
        for (const EnemySlot& e : g_enemySlots)
            if (e.state != ENEMY_STATE_FREE && e.type == type) n++;
        return n;
    }

    PlatformOptions saved;
};

TEST_F(Stage3Areas, EnemiesPlayTheirOwnMaps) {
    struct Case {
        int area;
        bool fac, kdf;
    };
    const Case cases[] = {{1, true, false}, {2, false, true}, {3, true, true}, {4, true, true}};
    for (const Case& c : cases) {
        // Each run plays 128 lead-in frames plus 4000 on hard difficulty.
        const AreaRun run = Play(c.area, DIFFICULTY_HARD, 4000);
        SCOPED_TRACE(testing::Message() << "area " << c.area);
        EXPECT_EQ(run.strays, 0) << "frames with an enemy outside the arena two frames running";
        EXPECT_TRUE(run.kdeLifeKept);
        EXPECT_EQ(run.types.count(ENEMY_TYPE_FAC) > 0, c.fac);
        EXPECT_EQ(run.types.count(ENEMY_TYPE_KDF) > 0, c.kdf);
        if (c.fac) {
            // Two Fac in the layout, two familiars each on difficulty 2 (the
            // layout's own two come with the first wave).
            EXPECT_EQ(run.familiarsSummoned, 4);
            EXPECT_GT(run.teleports, 0);
        }
        if (c.kdf) {
            EXPECT_GT(run.slams + run.rolls, 0) << "the Kdf attack the pacing character";
        }
        // Replays the area from a fresh reset; any difference in slot bytes on any frame changes
        // the hash.
        const AreaRun again = Play(c.area, DIFFICULTY_HARD, 4000);
        EXPECT_EQ(again.hash, run.hash) << "two runs started alike stay alike";
    }
}

} // namespace
