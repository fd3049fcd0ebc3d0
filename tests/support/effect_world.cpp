/*
 * Sets up the effect pools for effect tests and inspects them. SetUp clears both effect pools, the
 * enemy slots and the attack objects, and numbers the three player records. It then installs a
 * hook that copies each effect call into `calls`, using a zeroed slot when none is passed. The
 * hook captures `this`, so TearDown must remove it before the fixture is destroyed.
 */
#include "support/effect_world.h"

#include <cstring>

#include "stage/effect_hooks.h"
#include "support/stage_fixture.h"

void EffectWorld::SetUp() {
    ResetStageState();
    InitTrigTables();
    std::memset(g_effects, 0, sizeof g_effects);
    std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
    std::memset(g_enemySlots, 0, sizeof g_enemySlots);
    std::memset(g_attackObjects, 0, sizeof g_attackObjects);
    for (int i = 0; i < 3; i++)
        g_players[i].index = (uint8_t)i;
    g_chainTarget = INDEX_NONE;
    g_seVolume = 10;
    g_bgmVolume = 10;
    ClearSoundEffectFlags();
    SetEffectCallHookForTest([this](int call, const EnemySlot* slot, int value) {
        Call c{call, EnemySlot{}, value};
        if (slot) c.slot = *slot;
        calls.push_back(c);
    });
}

void EffectWorld::TearDown() {
    SetEffectCallHookForTest(nullptr);
}

void EffectWorld::FillMainPoolExcept(const std::vector<int>& freeSlots) {
    for (Effect& e : g_effects) {
        e.active = 1;
        e.kind = 3; // a kind with no behaviour
        e.life = 1000;
    }
    // Slots are freed after the whole pool is filled, so a slot listed twice is harmless. Each
    // listed index must lie inside the pool.
    for (int slot : freeSlots)
        g_effects[slot].active = 0;
}

int EffectWorld::CountActive(int kind) {
    int n = 0;
    for (const Effect& e : g_effects)
        if (e.active && e.kind == kind) n++;
    for (const Effect& e : g_backgroundEffects)
        if (e.active && e.kind == kind) n++;
    return n;
}

namespace {
Effect& PlaceIn(Effect& e, int kind, int life, float x, float y) {
    // The record is reset first, so no field of an earlier occupant outlives the placement.
    e = Effect{};
    e.active = 1;
    e.kind = (uint16_t)kind;
    e.life = life;
    e.x = x;
    e.y = y;
    return e;
}
} // namespace

Effect& EffectWorld::Place(int slot, int kind, int life, float x, float y) {
    return PlaceIn(g_effects[slot], kind, life, x, y);
}

Effect& EffectWorld::PlaceBackground(int slot, int kind, int life, float x, float y) {
    return PlaceIn(g_backgroundEffects[slot], kind, life, x, y);
}

std::vector<int> ScriptDraws(uint32_t seed, std::initializer_list<int> maxes) {
    SeedRandom(seed);
    std::vector<int> out;
    for (int m : maxes)
        out.push_back(GetRandomUpTo(m));
    SeedRandom(seed);
    return out;
}

// Takes SPAN+3 reference draws, reseeds, runs the step, and then draws three more numbers. The
// start of that triple in the reference stream is the step's draw count: a step drawing 2 numbers
// leaves the next three equal to stream[2..4], which returns 2. The result is -1 when no match
// appears within SPAN.
int CountDraws(const std::function<void()>& run) {
    enum { SPAN = 2000, BIG = 1000000000 };
    SeedRandom(4242);
    std::vector<int> stream;
    for (int i = 0; i < SPAN + 3; i++)
        stream.push_back(GetRandomUpTo(BIG));
    SeedRandom(4242);
    run();
    const int a = GetRandomUpTo(BIG), b = GetRandomUpTo(BIG), c = GetRandomUpTo(BIG);
    for (int i = 0; i < SPAN; i++)
        if (stream[i] == a && stream[i + 1] == b && stream[i + 2] == c) return i;
    return -1;
}
