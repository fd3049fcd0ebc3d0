// The ordinary areas of stages 4 and 5 of the sample set, their enemies and
// shots run on their own maps with the active character pacing the floor:
// every Fad, Faf, Kdh and Kdg of the layouts attacks it with what it has,
// their shots fly and land, every enemy stays in the arena, and two runs
// started alike stay alike frame by frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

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

// The loader's type lists of the two stages' ordinary areas.
constexpr uint8_t kAreaTypes[2][4][ENEMY_BANK_COUNT] = {
    {{2, 16, 5}, {2, 4, 16, 5, 11}, {1, 5, 6, 2, 16, 14}, {3, 5, 6, 4, 16, 14}},
    {{15, 13}, {3, 5, 15, 11, 12}, {6, 11, 12, 13}, {5, 6, 11, 12, 13, 2, 15}},
};

// Tallies for one run of an area. The first six counts record entries into attack actions, and the
// next five record shots as they are spawned, sorted by kind. The run also counts frames on which
// the character lost hp, and frames on which an enemy had been outside the arena for two frames
// running. It keeps a flag for each type that ever held a slot, and a running hash.
struct AreaRun {
    int throws = 0, volleys = 0, strikes = 0, orbCasts = 0, leaps = 0, spins = 0;
    int bombs = 0, grenades = 0, explosions = 0, orbs = 0, bolts = 0, hits = 0, strays = 0;
    bool typesSeen[ENEMY_TYPE_LAST + 1] = {};
    // The seed for Mix. Each frame folds in the enemy slots and then the attack objects, so two
    // hashes match only if every byte of both arrays matched on every frame.
    uint64_t hash = 1469598103934665603ull;
};

class Stage45Areas : public ::testing::Test {
  protected:
    // Skips when the stage-4 area-1 map is missing; Play's naming turns stage 4, area 1 into "30".
    // The saved options let TearDown restore the platform after the sample folder is configured
    // headless.
    void SetUp() override {
        if (!fs::exists(fs::path(QV_SAMPLE_DIR) / "Resource" / "Mpd" / "30.mpd"))
            GTEST_SKIP() << "no sample game folder";
        saved = GetPlatformOptions();
        PlatformOptions o = saved;
        o.gameDir = QV_SAMPLE_DIR;
        o.headless = true;
        ConfigurePlatform(o);
        ResetStageState();
        InitTrigTables();
    }
    // Zeroes the enemy tables and the shot and effect arrays, so the next test starts empty. Play
    // does not clear g_enemyActions or g_enemyFrames itself.
    void TearDown() override {
        ConfigurePlatform(saved);
        ResetStageState();
        std::memset(g_enemyActions, 0, sizeof g_enemyActions);
        std::memset(g_enemyFrames, 0, sizeof g_enemyFrames);
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        std::memset(g_effects, 0, sizeof g_effects);
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
    }

    // For each byte: xor it in, then multiply. Because of this, the same bytes in another order
    // give another hash.
    static void Mix(uint64_t* h, const void* data, size_t size) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; i++) {
            *h ^= p[i];
            *h *= 1099511628211ull;
        }
    }

    // Counts only objects that became live during the update just run. wasLive is a snapshot taken
    // before that update, so a shot already in flight is not counted again. The kind is read from
    // the owner's type and action: for example, a Fad shot with ownerAction 6 is a bomb and one
    // with 9 is a grenade.
    static void CountNewShots(AreaRun* run, const uint8_t (&wasLive)[ATTACK_OBJECT_COUNT]) {
        for (int i = 0; i < ATTACK_OBJECT_COUNT; i++) {
            const AttackObject& o = g_attackObjects[i];
            if (o.state == 0 || wasLive[i] || o.owner != ATTACK_OWNER_ENEMY) continue;
            if (o.ownerType == ENEMY_TYPE_FAD && o.ownerAction == 6) run->bombs++;
            if (o.ownerType == ENEMY_TYPE_FAD && o.ownerAction == 7) run->explosions++;
            if (o.ownerType == ENEMY_TYPE_FAD && o.ownerAction == 9) run->grenades++;
            if (o.ownerType == ENEMY_TYPE_FAF && o.ownerAction == 8) run->orbs++;
            if (o.ownerType == ENEMY_TYPE_KDG && o.ownerAction == 7) run->bolts++;
        }
    }

    // Frames 0 to 128 + frames of an area at a difficulty: the shots, then
    // the enemies, with the character pacing the floor and kept standing.
    static AreaRun Play(int stage, int area, int difficulty, int frames) {
        ResetStageState();
        g_stage = stage;
        g_area = area;
        g_difficulty = (uint8_t)difficulty;
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        std::memset(g_effects, 0, sizeof g_effects);
        std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
        char name[64];
        // File names are zero-based. Stage 5, area 2 loads "41.mpd" and then its layout
        // "41_e00.mpd".
        std::snprintf(name, sizeof name, "Resource\\Mpd\\%d%d.mpd", stage - 1, area - 1);
        LoadTileMap(name);
        std::snprintf(name, sizeof name, "Resource\\Mpd\\%d%d_e00.mpd", stage - 1, area - 1);
        LoadEnemyLayout(0, name);
        // Zeroed for each area, so a type loaded for an earlier area does not keep its old bank.
        for (int32_t& slot : g_enemyResourceSlot)
            slot = 0;
        // Rows start at stage 4. Each type takes the bank at its list position, and a 0 ends a
        // shorter list. For example, stage 5, area 1 puts type 15 in bank 0 and type 13 in bank 1,
        // then stops.
        const uint8_t* types = kAreaTypes[stage - 4][area - 1];
        for (int s = 0; s < ENEMY_BANK_COUNT && types[s]; s++) {
            g_enemyResourceSlot[types[s]] = s;
            RunEnemyInitActions(types[s], s);
            RunEnemyInitFrames(types[s], s);
        }
        g_enemySlotCount = ENEMY_SLOT_COUNT;
        g_chainTarget = INDEX_NONE;
        PlayerState& p = g_players[g_activePlayer];
        p.index = (uint8_t)g_activePlayer;
        g_players[g_partnerPlayer].index = (uint8_t)g_partnerPlayer;
        // Puts the partner at x 2000, well past the 776 bound that the stray check uses.
        g_players[g_partnerPlayer].x = 2000.0f;
        // A fixed seed makes the second run in the test draw the same numbers, so the hashes can
        // agree.
        SeedRandom(0);
        AreaRun run;
        bool wasOutside[ENEMY_SLOT_COUNT] = {};
        uint8_t lastAction[ENEMY_SLOT_COUNT] = {}, lastState[ENEMY_SLOT_COUNT] = {};
        // Runs 128 + frames updates in total. t walks the character from x 100 to 700 and back
        // every 1200 frames: t 300 and t 900 both give x 400. Resetting hp to 500, standing, with
        // no invulnerability each frame lets every hit show as a drop and lets the next frame be
        // hit again.
        for (g_modeFrame = 0; g_modeFrame < 128 + frames; g_modeFrame++) {
            const int t = g_modeFrame % 1200;
            p.x = (float)(100 + (t < 600 ? t : 1200 - t));
            p.y = 464.0f;
            p.hp = 500;
            p.state = PLAYER_STATE_STAND;
            p.invulnerableTimer = 0;
            uint8_t wasLive[ATTACK_OBJECT_COUNT];
            for (int i = 0; i < ATTACK_OBJECT_COUNT; i++)
                wasLive[i] = g_attackObjects[i].state != 0;
            UpdateAttackObjects();
            CountNewShots(&run, wasLive);
            // Only damage dealt during UpdateAttackObjects is counted. Any hp lost in
            // UpdateEnemies is overwritten at the top of the next frame.
            if (p.hp < 500) run.hits++;
            // A fresh snapshot, so shots spawned by the enemies are kept apart from those the shot
            // update itself created, such as explosions.
            for (int i = 0; i < ATTACK_OBJECT_COUNT; i++)
                wasLive[i] = g_attackObjects[i].state != 0;
            UpdateEnemies();
            CountNewShots(&run, wasLive);
            for (int i = 0; i < ENEMY_SLOT_COUNT; i++) {
                const EnemySlot& e = g_enemySlots[i];
                if (e.state == ENEMY_STATE_FREE) continue;
                run.typesSeen[e.type] = true;
                // An attack counts once, on the frame its slot enters the action. That happens
                // when the previous frame had another state or another action.
                const bool entering = lastState[i] != ENEMY_STATE_ACTION || lastAction[i] != e.action;
                if (e.state == ENEMY_STATE_ACTION && entering) {
                    if (e.type == ENEMY_TYPE_FAD && e.action == 0) run.throws++;
                    if (e.type == ENEMY_TYPE_FAD && e.action == 3) run.volleys++;
                    if (e.type == ENEMY_TYPE_FAF && e.action == 0) run.strikes++;
                    if (e.type == ENEMY_TYPE_FAF && e.action == 2) run.orbCasts++;
                    if (e.type == ENEMY_TYPE_KDH && e.action == 0) run.leaps++;
                    if (e.type == ENEMY_TYPE_KDG && e.action == 0) run.spins++;
                }
                lastState[i] = e.state;
                lastAction[i] = e.action;
                // A stop or an action's end moves without meeting the map; the
                // next frame pulls it back.
                const bool out = e.x < 24.0f || e.x >= 776.0f || e.y < 16.0f || e.y > 615.0f;
                // A single frame outside is tolerated. Only the second consecutive frame outside
                // counts as a stray.
                if (out && wasOutside[i]) run.strays++;
                wasOutside[i] = out;
            }
            Mix(&run.hash, g_enemySlots, sizeof g_enemySlots);
            Mix(&run.hash, g_attackObjects, sizeof g_attackObjects);
        }
        return run;
    }

    PlatformOptions saved;
};

TEST_F(Stage45Areas, EnemiesAndShotsPlayTheirOwnMaps) {
    struct Case {
        int stage, area;
        bool fad, faf, kdh, kdg;
    };
    const Case cases[] = {
        {4, 1, false, true, false, false}, {4, 2, false, true, false, false},
        {4, 3, true, true, false, false},  {4, 4, true, true, false, false},
        {5, 1, false, false, true, false}, {5, 2, false, false, false, true},
        {5, 3, false, false, true, true},  {5, 4, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " area " << c.area);
        // Each case runs 3128 frames on DIFFICULTY_HARD, which the messages below treat as
        // difficulty 2. The case's flags say which of the four types must ever appear.
        const AreaRun run = Play(c.stage, c.area, DIFFICULTY_HARD, 3000);
        EXPECT_EQ(run.strays, 0) << "frames with an enemy outside the arena two frames running";
        EXPECT_EQ(run.typesSeen[ENEMY_TYPE_FAD], c.fad);
        EXPECT_EQ(run.typesSeen[ENEMY_TYPE_FAF], c.faf);
        EXPECT_EQ(run.typesSeen[ENEMY_TYPE_KDH], c.kdh);
        EXPECT_EQ(run.typesSeen[ENEMY_TYPE_KDG], c.kdg);
        if (c.fad) {
            EXPECT_GT(run.throws + run.volleys, 0) << "the Fad attack the pacing character";
            EXPECT_GT(run.bombs + run.grenades, 0);
            // Bombs must appear exactly when throws did: either both are zero or both are
            // positive.
            EXPECT_EQ(run.bombs > 0, run.throws > 0) << "throws throw bombs";
            // Three volleys allow at most 16 × 2 × 3 = 96 grenades. Since each toss adds two, the
            // total must also be even.
            EXPECT_LE(run.grenades, 16 * 2 * run.volleys)
                << "up to 16 tosses of two a volley on difficulty 2";
            EXPECT_EQ(run.grenades % 2, 0);
        }
        if (c.faf) {
            EXPECT_GT(run.strikes + run.orbCasts, 0) << "the Faf attack the pacing character";
            EXPECT_LE(run.orbs, run.orbCasts) << "one orb a cast";
        }
        if (c.kdh) {
            EXPECT_GT(run.leaps, 0);
        }
        if (c.kdg) {
            EXPECT_GT(run.spins, 0);
            EXPECT_GT(run.bolts, 0);
            // Each spin may add at most two bolts, so 5 spins allow at most 10.
            EXPECT_LE(run.bolts, 2 * run.spins) << "two bolts a spin on difficulty 2";
        }
        EXPECT_GT(run.hits, 0) << "the character is hit";
        // A second run with identical set-up and seed. Any difference in slot or shot bytes on any
        // frame changes the hash.
        const AreaRun again = Play(c.stage, c.area, DIFFICULTY_HARD, 3000);
        EXPECT_EQ(again.hash, run.hash) << "two runs started alike stay alike";
    }
}

} // namespace
