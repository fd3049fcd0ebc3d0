// A seam for tests. The effects that act on the game for a boss (the
// emitters' enemy shots, the closing boss phase, the music level of the
// final fight's event) report each of those calls here just before making
// it. The game never sets the hook, and a set hook changes nothing.
#pragma once

#include <functional>

struct EnemySlot;

enum : int {
    EFFECT_CALL_ENEMY_SHOT = 0,   // slot: the borrowed slot 0; value: the shot param
    EFFECT_CALL_BOSS_PHASE = 1,   // slot: slot 0; value: the phase
    EFFECT_CALL_MUSIC_VOLUME = 2, // slot: null; value: the volume set on the music
};

using EffectCallHook = std::function<void(int call, const EnemySlot* slot, int value)>;
void SetEffectCallHookForTest(EffectCallHook hook); // an empty function removes it
