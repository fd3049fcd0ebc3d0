// Items: the spawn with its phase rule, value and two draws, the fall and
// bounce, the screen edges, homing, collection and expiry, and the shots a
// phase change turns into items.
#include <gtest/gtest.h>

#include <cstring>

#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/effect_log.h"
#include "support/stage_fixture.h"

namespace {

// Fixture shared by every item test. SetUp zeroes the item, attack-object, enemy and special
// pools, so each test starts with empty pools. It sets the area bonus timer to 100, which the
// value table below shows yields CP-valued spawns in an ordinary area. It sets three stocks and
// places player 0 at (100, 400) and player 1 at (300, 400).
class ItemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetStageState();
        InitTrigTables();
        std::memset(g_items, 0, sizeof g_items);
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        std::memset(g_enemySlots, 0, sizeof g_enemySlots);
        std::memset(g_specialSlots, 0, sizeof g_specialSlots);
        g_areaBonusTimer = 100;
        g_maxStocks = 3;
        g_seVolume = 20;
        ClearSoundEffectFlags();
        for (int i = 0; i < 2; i++) {
            g_players[i].index = (uint8_t)i;
            g_players[i].x = 100.0f + 200 * i;
            g_players[i].y = 400.0f;
        }
    }
    // The item pool is global, so it is cleared again on the way out; no active item can leak into
    // a later test.
    void TearDown() override { std::memset(g_items, 0, sizeof g_items); }

    // A loose item at rest-free motion: placed, with its history at the spot.
    static Item& Place(int i, float x, float y, float vx, float vy) {
        Item& item = g_items[i];
        // Assigning a default Item first resets every field the helper does not set, including age
        // and homing, to zero.
        item = Item{};
        item.active = 1;
        item.x = x;
        item.y = y;
        item.vx = vx;
        item.vy = vy;
        item.homingSpeed = 1.0f;
        item.spinning = 1;
        // The four history entries take the position converted to int16, so a fractional spot such
        // as 300.5 is stored as 300.
        for (int k = 0; k < 4; k++) {
            item.xHistory[k] = (int16_t)x;
            item.yHistory[k] = (int16_t)y;
        }
        return item;
    }
    // Built on Place with zero velocity and age 0, so the first update homes at speed 1, per the
    // speed table in HomingSpeedsAndTarget.
    static Item& PlaceHoming(int i, float x, float y, int target) {
        Item& item = Place(i, x, y, 0, 0);
        item.homing = 1;
        item.targetPlayer = (uint16_t)target;
        return item;
    }
    // Counts over the whole pool, not just slot 0, so a conversion that landed in any slot is
    // seen.
    static int ActiveItems() {
        int n = 0;
        for (const Item& item : g_items)
            if (item.active) n++;
        return n;
    }
    // A seed whose first two draws are `first` (of 0-32) and `second` (of 0-48).
    static uint32_t SeedGiving(int first, int second) {
        // Tries seeds 0, 1, 2… and returns the first that gives both draws. The loop has no other
        // exit, so callers must pass values the two draws can produce.
        for (uint32_t seed = 0;; seed++) {
            SeedRandom(seed);
            int a = GetRandomUpTo(32);
            int b = GetRandomUpTo(48);
            if (a == first && b == second) return seed;
        }
    }
};

// Draws 16 and 48: direction 64, speed 14.8. The cosine of a quarter turn
// keeps its tiny residue, so the item drifts by a few millionths a frame.
TEST_F(ItemTest, SpawnDrawsDirectionThenSpeed) {
    // The draw that follows the two spawn draws is recorded before reseeding. SpawnItem then sees
    // the same sequence, and the final comparison proves it consumed exactly two draws.
    uint32_t seed = SeedGiving(16, 48);
    SeedRandom(seed);
    GetRandomUpTo(32);
    GetRandomUpTo(48);
    const int next = GetRandomUpTo(1000);
    SeedRandom(seed);
    SpawnItem(250.7f, 300.2f, INDEX_NONE);
    const Item& item = g_items[0];
    EXPECT_EQ(item.active, 1);
    EXPECT_EQ(item.direction, 64);
    EXPECT_EQ(item.vx, (float)(g_cosTable[64] / 256 * (10 + 0.1 * 48)));
    EXPECT_NE(item.vx, 0.0f);
    EXPECT_NEAR(item.vx, 4.8e-6, 1e-6);
    EXPECT_EQ(item.vy, (float)(-1.0 * 14.8));
    EXPECT_EQ(item.homingSpeed, 1.0f);
    EXPECT_EQ(item.spinning, 1);
    EXPECT_EQ(item.homing, 0);
    for (int k = 0; k < 4; k++) {
        // 250.7 and 300.2 are truncated by the int16 conversion to 250 and 300 in every history
        // entry.
        EXPECT_EQ(item.xHistory[k], 250);
        EXPECT_EQ(item.yHistory[k], 300);
    }
    EXPECT_EQ(GetRandomUpTo(1000), next) << "exactly two draws";

    // A full pool makes nothing and draws nothing.
    for (Item& it : g_items)
        it.active = 1;
    // The reference is the first draw from a fresh seed. If SpawnItem drew anything with the pool
    // full, the next draw would differ from it.
    SeedRandom(seed);
    const int first = GetRandomUpTo(32);
    SeedRandom(seed);
    SpawnItem(1, 1, INDEX_NONE);
    EXPECT_EQ(GetRandomUpTo(32), first);
}

// Each case sets the phase, boss stage, area timer and enemy slot 3, then spawns from the case's
// slot. In a boss area the value follows the phase's time left, not the area timer. During a
// phase, only a spawn from no slot, or from the boss with hitWindow 0, produces an item. Slot 40,
// beyond the table, produces none.
TEST_F(ItemTest, PhaseRuleAndValue) {
    struct Case {
        const char* name;
        uint8_t phaseActive;
        int slot;
        uint8_t isBoss;
        int16_t hitWindow;
        int bossStage;
        uint16_t phaseTime;
        int32_t areaTimer;
        bool spawns;
        int16_t value;
    };
    const Case cases[] = {
        {"ordinary area, timer running", 0, 3, 0, 0, 0, 0, 100, true, ITEM_VALUE_CP},
        {"ordinary area, timer out", 0, 3, 0, 0, 0, 0, 0, true, ITEM_VALUE_PLAIN},
        {"boss area before the first phase", 0, 3, 0, 0, 2, 0, 100, true, ITEM_VALUE_PLAIN},
        {"between phases, time was left", 0, 3, 0, 0, 2, 40, 0, true, ITEM_VALUE_CP},
        {"phase: from nothing", 1, INDEX_NONE, 0, 0, 2, 40, 0, true, ITEM_VALUE_CP},
        {"phase: an ordinary enemy", 1, 3, 0, 0, 2, 40, 0, false, 0},
        {"phase: the boss while hittable", 1, 3, 1, 0, 2, 40, 0, true, ITEM_VALUE_CP},
        {"phase: the boss while shielded", 1, 3, 1, 2, 2, 40, 0, false, 0},
        {"phase: the boss while armoured", 1, 3, 1, -1, 2, 40, 0, false, 0},
        {"phase: a slot past the table", 1, 40, 1, 0, 2, 40, 0, false, 0},
        {"phase out of time", 1, 3, 1, 0, 2, 0, 100, true, ITEM_VALUE_PLAIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pool is cleared per case, so slot 0 is where any spawn lands, as the spawn test
        // shows for an empty pool.
        std::memset(g_items, 0, sizeof g_items);
        g_bossPhase.active = c.phaseActive;
        g_bossPhase.timeLeft = c.phaseTime;
        g_bossStage = c.bossStage;
        g_areaBonusTimer = c.areaTimer;
        // Only slot 3 is set up. Cases that spawn from INDEX_NONE or slot 40 do not depend on it.
        g_enemySlots[3].isBoss = c.isBoss;
        g_enemySlots[3].hitWindow = c.hitWindow;
        SpawnItem(100, 100, c.slot);
        EXPECT_EQ(g_items[0].active != 0, c.spawns);
        if (c.spawns) {
            EXPECT_EQ(g_items[0].value, c.value);
        }
    }
}

// Loose items fall by 0.35 up to 16 and spin by the sign of vx; homing items
// neither fall nor bounce.
TEST_F(ItemTest, FallAndSpin) {
    // The fast item's vy is 15.9 + 0.35 = 16.25, capped at 16. Because gravity comes before the
    // move, y becomes 100 + 16 = 116.
    Item& fast = Place(0, 400, 100, -2, 15.9f);
    fast.direction = 2;
    Item& slow = Place(1, 500, 100, 3, 10);
    slow.direction = 254;
    Item& still = Place(2, 600, 100, 0, 0);
    still.spinning = 0;
    still.direction = 7;
    UpdateItems();
    EXPECT_EQ(fast.vy, 16.0f);
    EXPECT_EQ(fast.y, 116.0f);
    // A negative vx turns the direction back by 4 steps with byte wraparound: 2 − 4 gives 254. The
    // slow item's positive vx gives 254 + 4 = 258, which wraps to 2.
    EXPECT_EQ(fast.direction, 254);
    EXPECT_EQ(slow.vy, (float)(10 + 0.35));
    EXPECT_EQ(slow.direction, 2);
    // With spinning cleared and vx 0, the direction stays 7, yet gravity still adds 0.35 to vy.
    EXPECT_EQ(still.direction, 7);
    EXPECT_EQ(still.vy, (float)0.35);
    // After one update the history entries still read the starting spot (400, 100), not the new y
    // of 116.
    EXPECT_EQ(fast.xHistory[0], 400);
    EXPECT_EQ(fast.yHistory[0], 100);
    EXPECT_EQ(fast.yHistory[1], 100);
}

// On a flat floor (row 13, y 416) an item arriving faster than 1.5 bounces
// back to where it was this frame; 1.5 or slower it rests.
TEST_F(ItemTest, BounceOrRestOnTheFloor) {
    // Filling all of row 13 gives a solid floor under every column.
    for (int c = 0; c < MAP_COLUMNS; c++)
        g_tileMap[13][c] = 1;
    struct Case {
        float vy;
        bool bounces;
    };
    // The 1.5 case rests while 1.6 bounces, so the bounce needs a speed strictly above 1.5.
    const Case cases[] = {{1.6f, true}, {1.5f, false}, {8.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vy);
        // The frame started at y 409 (box clear of the floor) and moved down.
        Item& item = Place(0, 300.5f, 409.2f, 2, c.vy);
        // Place set the history to 409. Moving y by vy afterwards reproduces a frame that began
        // clear of the floor and ended inside it.
        item.y = 409.2f + c.vy;
        BounceItemOnMap(&item, 0);
        if (c.bounces) {
            // 1.6 becomes −1.36 and 8 becomes −6.8. The horizontal speed keeps 95%: 2 becomes 1.9.
            EXPECT_EQ(item.vy, (float)(-0.85 * c.vy));
            EXPECT_EQ(item.vx, (float)(0.95 * 2));
            EXPECT_EQ(item.y, 409.0f) << "back to the frame's start, truncated";
            EXPECT_EQ(item.spinning, 1);
        } else {
            EXPECT_EQ(item.vx, 0.0f);
            EXPECT_EQ(item.vy, 0.0f);
            EXPECT_EQ(item.spinning, 0);
            EXPECT_EQ(item.y, 409.0f) << "landed: box bottom on the floor";
        }
    }

    // Through the update: gravity first, then the move, then the bounce.
    Item& item = Place(0, 300, 409, 0, 1.25f); // 1.6 after gravity
    UpdateItems();
    EXPECT_EQ(item.vy, (float)(-0.85 * (float)(1.25f + 0.35)));
    // Gravity raises 1.15 to 1.5, which is not above the limit, so the item rests.
    Item& rest = Place(1, 500, 409, 0, 1.15f); // 1.5 after gravity
    UpdateItems();
    EXPECT_EQ(rest.vy, 0.0f);
    EXPECT_EQ(rest.spinning, 0);
    // At rest it stays put, frame after frame.
    for (int k = 0; k < 10; k++)
        UpdateItems();
    EXPECT_EQ(rest.y, 409.0f);
    EXPECT_EQ(rest.x, 500.0f);
}

// Slopes come first: the item's box is 14 high and sits one pixel higher.
TEST_F(ItemTest, SlopeBounceAndRest) {
    g_slopeSegments[0] = SlopeSegment{1, TILE_SLOPE_RISING, 0, 300, 128, 428};
    // Surface at x 50 is 350; the item's y there is 350 - 7 - 1 = 342.
    Item& rest = Place(0, 50.9f, 340, 3, 1.0f);
    // y moves to 345, below the slope's resting y of 342. Arriving at 1.0 is slow enough to snap
    // back to 342 and stop.
    rest.y = 345;
    BounceItemOnMap(&rest, 0);
    EXPECT_EQ(rest.y, 342.0f);
    EXPECT_EQ(rest.vx, 0.0f);
    EXPECT_EQ(rest.spinning, 0);

    // At 2.0 the item bounces: y returns to its history spot of 340, and the speeds are scaled as
    // on a flat floor.
    Item& bounce = Place(1, 50.9f, 340, 3, 2.0f);
    bounce.y = 345;
    BounceItemOnMap(&bounce, 0);
    EXPECT_EQ(bounce.y, 340.0f);
    EXPECT_EQ(bounce.vy, (float)(-0.85 * 2.0));
    EXPECT_EQ(bounce.vx, (float)(0.95 * 3.0));

    // Rising through a slope does nothing.
    Item& rising = Place(2, 50.9f, 348, 3, -2.0f);
    rising.y = 345;
    BounceItemOnMap(&rising, 0);
    EXPECT_EQ(rising.vy, -2.0f);
    EXPECT_EQ(rising.spinning, 1);
}

// Right edge: 780 + 3 passes the limit, so x is held at 778 and vx flips to −3. Left edge: 20 − 3
// is held at 21 and vx flips to 3. Bottom: 605 + 2.35 is held at 606. In every case y first gains
// gravity, giving 100 − 9.65.
TEST_F(ItemTest, ScreenEdges) {
    struct Case {
        const char* name;
        float x, y, vx, vy;
        bool homing;
        float xAfter, yAfter, vxAfter;
    };
    // Homing items head for a target far off the right edge.
    const Case cases[] = {
        {"right edge", 780, 100, 3, -10, false, 778, 100 - 10 + 0.35f, -3},
        {"left edge", 20, 100, -3, -10, false, 21, 100 - 10 + 0.35f, 3},
        {"bottom", 400, 605, 0, 2, false, 400, 606, 0},
        {"homing at the right edge", 775, 300, 0, 0, true, 778, 300, -16},
    };
    // Player 1 is the homing target, placed far past the right edge so the edge always stops the
    // item.
    g_players[1].x = 2000;
    g_players[1].y = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(g_items, 0, sizeof g_items);
        Item& item = c.homing ? PlaceHoming(0, c.x, c.y, 1) : Place(0, c.x, c.y, c.vx, c.vy);
        // Age 30 is past 24, so the item homes at full speed 16.
        if (c.homing) item.age = 30;
        UpdateItems();
        EXPECT_EQ(item.x, c.xAfter);
        if (c.homing) {
            // Direction 1 (straight right is 0 turned by one step), speed 16.
            EXPECT_EQ(item.vx, -(g_cosTable[1] / 256 * 16));
            EXPECT_EQ(item.y, c.yAfter + g_negSinTable[1] / 256 * 16);
        } else {
            EXPECT_EQ(item.vx, c.vxAfter);
            EXPECT_NEAR(item.y, c.yAfter, 1e-4);
        }
        EXPECT_EQ(item.active, 1) << "items at the edges stay";
    }
}

// The homing speed doubles up to 8, then 12 and 16; a target out of the
// fight makes the item vanish at once.
TEST_F(ItemTest, HomingSpeedsAndTarget) {
    struct Case {
        int age;
        float speed;
    };
    // The speed is 1 through age 3, 2 at age 4, 4 at 8, 8 at 12, 12 from 16 through 23, and 16
    // from 24 on.
    const Case cases[] = {{0, 1}, {3, 1}, {4, 2}, {8, 4}, {12, 8}, {16, 12}, {23, 12}, {24, 16}, {500, 16}};
    g_players[1].x = 700;
    g_players[1].y = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        std::memset(g_items, 0, sizeof g_items);
        Item& item = PlaceHoming(0, 200, 300, 1);
        item.age = c.age;
        UpdateItems();
        EXPECT_EQ(item.homingSpeed, c.speed);
        // Straight to the right: direction 1 (GetDirectionBetween 0), drawn 4 steps turned.
        EXPECT_EQ(item.direction, 5);
        EXPECT_EQ(item.vx, g_cosTable[1] / 256 * c.speed);
        EXPECT_EQ(item.x, 200 + g_cosTable[1] / 256 * c.speed);
        // Age goes up by one per update while the item is homing, too.
        EXPECT_EQ(item.age, c.age + 1);
    }

    struct TargetCase {
        uint8_t state;
        bool stays;
    };
    // A downed or hurt target keeps the item. A knocked-out target removes it before it moves, so
    // x stays 200.
    const TargetCase targets[] = {
        {PLAYER_STATE_DOWN, true}, {PLAYER_STATE_HURT, true}, {PLAYER_STATE_KO, false}};
    for (const TargetCase& t : targets) {
        SCOPED_TRACE((int)t.state);
        std::memset(g_items, 0, sizeof g_items);
        g_players[1].state = t.state;
        Item& item = PlaceHoming(0, 200, 300, 1);
        UpdateItems();
        EXPECT_EQ(item.active != 0, t.stays);
        if (!t.stays) {
            EXPECT_EQ(item.x, 200.0f) << "vanishes before it moves";
        }
    }
}

TEST_F(ItemTest, CollectionNeedsHomingAndTheRadius) {
    g_players[0].x = 300;
    g_players[0].y = 400;
    struct Case {
        const char* name;
        float dx, dy;
        bool homing;
        bool collected;
    };
    // 20² + 13² = 569 is collected and 24² = 576 is not. The item's position, not its offset, is
    // truncated: 323.9 becomes 323, 23 pixels away, so it is collected. 276.5 becomes 276, 24
    // pixels away, so it is not.
    const Case cases[] = {
        {"squared distance 569", 20, 13, true, true},
        {"squared distance 576", 24, 0, true, false},
        {"just inside, truncated", 23.9f, 0.5f, true, true},
        {"truncated toward zero on the left", -23.5f, 0, true, false},
        {"loose item on the character", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Item& item = PlaceHoming(0, 300 + c.dx, 400 + c.dy, 0);
        // An item that is not homing is never collected, even at distance 0.
        item.homing = c.homing ? 1 : 0;
        EXPECT_EQ(TryCollectItem(&item, 0), c.collected);
        EXPECT_EQ(item.active == 0, c.collected);
    }
    // A target number past the player table reads no record beyond it: the
    // item homes on the active character.
    g_activePlayer = 0;
    Item& stray = PlaceHoming(0, 305, 400, 0);
    // Target 7 is beyond the player table. The item is still collected 5 pixels from the active
    // player 0.
    stray.targetPlayer = 7;
    EXPECT_TRUE(TryCollectItem(&stray, 0));
}

TEST_F(ItemTest, CollectionPays) {
    struct Case {
        const char* name;
        int16_t value;
        int32_t cp;
        uint16_t stock, maxStocks;
        uint32_t score;
        uint16_t stockAfter;
    };
    // The score gain is 1 for a plain item, or the CP total / 100 for a CP item: 12345 gives 123,
    // 99 gives 0. The stock gauge gains 4, and its cap follows g_maxStocks: 298 stops at 300 with
    // 3 stocks but reaches 302 with 4.
    const Case cases[] = {
        {"plain", ITEM_VALUE_PLAIN, 12345, 100, 3, 1, 104},
        {"CP", ITEM_VALUE_CP, 12345, 100, 3, 123, 104},
        {"CP below 100", ITEM_VALUE_CP, 99, 100, 3, 0, 104},
        {"stock capped", ITEM_VALUE_CP, 1000, 298, 3, 10, 300},
        {"stock at a higher cap", ITEM_VALUE_CP, 1000, 298, 4, 10, 302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_score = 1000;
        g_itemCount = 7;
        g_cpTotal = c.cp;
        g_stockGauge = c.stock;
        g_maxStocks = c.maxStocks;
        ClearSoundEffectFlags();
        std::memset(g_effects, 0, sizeof g_effects);
        // The item sits on player 1 and targets player 1. The effect is checked 16 pixels above
        // that player.
        Item& item = PlaceHoming(0, g_players[1].x, g_players[1].y, 1);
        item.value = c.value;
        EXPECT_TRUE(TryCollectItem(&item, 0));
        EXPECT_EQ(g_score, 1000 + c.score);
        EXPECT_EQ(g_itemCount, 8);
        EXPECT_EQ(g_stockGauge, c.stockAfter);
        EXPECT_EQ(g_sePlayed[SE_ITEM], 1);
        {
            const Effect* e = FindEffect(26);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->x, g_players[1].x);
            EXPECT_EQ(e->y, g_players[1].y - 16);
            EXPECT_EQ(e->life, 12);
        }
    }
}

// 3600 frames from spawn while loose; an attraction restarts the count.
TEST_F(ItemTest, Expiry) {
    // The item rests at the bottom edge (y 606) with spinning cleared. At age 3599 it survives the
    // update, and the update that takes it to 3600 removes it.
    Item& loose = Place(0, 400, 606, 0, 0);
    loose.spinning = 0;
    loose.age = 3598;
    UpdateItems();
    EXPECT_EQ(loose.active, 1);
    EXPECT_EQ(loose.age, 3599);
    UpdateItems();
    EXPECT_EQ(loose.active, 0);

    // Attracted at age 3000 toward a character it cannot reach (off the
    // right edge, where the edge holds it): 3600 more frames.
    g_players[0].x = 2000;
    g_players[0].y = 300;
    g_activePlayer = 0;
    Item& old = Place(1, 700, 300, 0, 0);
    old.age = 3000;
    Item& homing = PlaceHoming(2, 700, 300, 1);
    homing.age = 77;
    // Player 1 is moved off-screen as well, so the item that was already homing cannot be
    // collected either.
    g_players[1].x = 2000;
    // Loose items become homing, with age 0 and the active player as target. Items that were
    // already homing keep their age and target.
    AttractAllItems();
    EXPECT_EQ(old.homing, 1);
    EXPECT_EQ(old.age, 0);
    EXPECT_EQ(old.targetPlayer, 0);
    EXPECT_EQ(homing.age, 77) << "already homing: target and age kept";
    EXPECT_EQ(homing.targetPlayer, 1);
    for (int k = 0; k < 3599; k++)
        UpdateItems();
    EXPECT_EQ(old.active, 1);
    EXPECT_EQ(old.age, 3599);
    UpdateItems();
    EXPECT_EQ(old.active, 0);
}

// A phase change turns the free-flying enemy shots into items, except the
// shots that open the next phase's attack.
TEST_F(ItemTest, ShotsBecomeItemsExceptTheKeptOnes) {
    // ITEM: the shot is freed (state 0) and one item appears at its position. HANDED_ON: the
    // shot's state becomes 3 and no item appears. KEPT and UNTOUCHED: state stays 2.
    enum Outcome { ITEM, KEPT, HANDED_ON, UNTOUCHED };
    struct Case {
        const char* name;
        uint8_t owner, type, action;
        uint8_t freeFlying;
        uint8_t difficulty;
        uint8_t phase;
        Outcome outcome;
    };
    // Kept shots: Pav 7 only on hard and extra; Ibb 0 and 2; Vau 6; Sug 2 and 4. Ibb 2 is
    // converted between phases. Vau 6 between phases is handed on instead. Shots still on their
    // enemy, and player hitboxes, are never touched.
    const Case cases[] = {
        {"ordinary shot", ATTACK_OWNER_ENEMY, ENEMY_TYPE_KDA, 0, 1, DIFFICULTY_NORMAL, 1, ITEM},
        {"Pav 7 on hard", ATTACK_OWNER_ENEMY, ENEMY_TYPE_PAV, 7, 1, DIFFICULTY_HARD, 1, KEPT},
        {"Pav 7 on extra", ATTACK_OWNER_ENEMY, ENEMY_TYPE_PAV, 7, 1, DIFFICULTY_EXTRA, 1, KEPT},
        {"Pav 7 on normal", ATTACK_OWNER_ENEMY, ENEMY_TYPE_PAV, 7, 1, DIFFICULTY_NORMAL, 1, ITEM},
        {"Pav 6 on hard", ATTACK_OWNER_ENEMY, ENEMY_TYPE_PAV, 6, 1, DIFFICULTY_HARD, 1, ITEM},
        {"Ibb 2", ATTACK_OWNER_ENEMY, ENEMY_TYPE_IBB, 2, 1, DIFFICULTY_NORMAL, 1, KEPT},
        {"Ibb 0", ATTACK_OWNER_ENEMY, ENEMY_TYPE_IBB, 0, 1, DIFFICULTY_NORMAL, 1, KEPT},
        {"Ibb 3", ATTACK_OWNER_ENEMY, ENEMY_TYPE_IBB, 3, 1, DIFFICULTY_NORMAL, 1, ITEM},
        {"Ibb 2 between phases", ATTACK_OWNER_ENEMY, ENEMY_TYPE_IBB, 2, 1, DIFFICULTY_NORMAL, 0, ITEM},
        {"Vau 6", ATTACK_OWNER_ENEMY, ENEMY_TYPE_VAU, 6, 1, DIFFICULTY_NORMAL, 1, KEPT},
        {"Vau 6 between phases", ATTACK_OWNER_ENEMY, ENEMY_TYPE_VAU, 6, 1, DIFFICULTY_NORMAL, 0, HANDED_ON},
        {"Vau 5", ATTACK_OWNER_ENEMY, ENEMY_TYPE_VAU, 5, 1, DIFFICULTY_NORMAL, 1, ITEM},
        {"Sug 2", ATTACK_OWNER_ENEMY, ENEMY_TYPE_SUG, 2, 1, DIFFICULTY_NORMAL, 1, KEPT},
        {"Sug 4", ATTACK_OWNER_ENEMY, ENEMY_TYPE_SUG, 4, 1, DIFFICULTY_NORMAL, 1, KEPT},
        {"Sug 1", ATTACK_OWNER_ENEMY, ENEMY_TYPE_SUG, 1, 1, DIFFICULTY_NORMAL, 1, ITEM},
        {"Sug 5", ATTACK_OWNER_ENEMY, ENEMY_TYPE_SUG, 5, 1, DIFFICULTY_NORMAL, 1, ITEM},
        {"a box on its enemy", ATTACK_OWNER_ENEMY, ENEMY_TYPE_KDA, 0, 0, DIFFICULTY_NORMAL, 1, UNTOUCHED},
        {"a player's hitbox", ATTACK_OWNER_PLAYER, 0, 0, 1, DIFFICULTY_NORMAL, 1, UNTOUCHED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(g_items, 0, sizeof g_items);
        std::memset(g_attackObjects, 0, sizeof g_attackObjects);
        g_bossPhase.active = c.phase;
        g_difficulty = c.difficulty;
        // Slot 5 holds a shot in flight, state 2.
        AttackObject& obj = g_attackObjects[5];
        obj.state = 2;
        obj.owner = c.owner;
        obj.ownerType = c.type;
        // The case's action numbers are offsets from 6, so Pav 7 is stored as ownerAction 13.
        obj.ownerAction = (uint8_t)(c.action + 6);
        obj.freeFlying = c.freeFlying;
        obj.x = 321.5f;
        obj.y = 123.25f;
        ConvertEnemyShotsToItems();
        switch (c.outcome) {
        case ITEM:
            EXPECT_EQ(obj.state, 0);
            ASSERT_EQ(ActiveItems(), 1);
            EXPECT_EQ(g_items[0].x, 321.5f);
            EXPECT_EQ(g_items[0].y, 123.25f);
            break;
        case HANDED_ON:
            EXPECT_EQ(obj.state, 3);
            EXPECT_EQ(ActiveItems(), 0);
            break;
        case KEPT:
        case UNTOUCHED:
            EXPECT_EQ(obj.state, 2);
            EXPECT_EQ(ActiveItems(), 0);
            break;
        }
    }
    // Free records are never converted.
    std::memset(g_attackObjects, 0, sizeof g_attackObjects);
    std::memset(g_items, 0, sizeof g_items);
    // Only the state is left at 0. An enemy-owned, free-flying record still yields no item, so a
    // free state alone rules it out.
    g_attackObjects[0].owner = ATTACK_OWNER_ENEMY;
    g_attackObjects[0].freeFlying = 1;
    ConvertEnemyShotsToItems();
    EXPECT_EQ(ActiveItems(), 0);
}

} // namespace
