// Stage 1's boss fight played by the real game frame on the sample set, the
// player's part taken by the fight driver.
#include "support/fight_harness.h"

#include <cstdio>

#include "boss/boss.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

using BossFight = FightHarness;

TEST_F(BossFight, Probe) {
    StartAtBossArea(1, CHARACTER_KO, CHARACTER_VE, 1);
    ASSERT_TRUE(RunIntro(4000));
    bool ended = RunUntil([] { return g_areaEndCounter > 0; }, 12000);
    std::printf("ended %d play %d hits %d hul %d defeat %d\n", ended, PlayFrame(), driver.hitsLaid,
                driver.hulDownedAt, driver.defeatFrame);
    for (auto& s : driver.phaseStarts)
        std::printf("start f%d idx %d limit %d bonus %u cp %d left %d\n", s.frame, s.index, s.timeLimit,
                    s.bonus, s.cpTotal, s.phasesLeft);
    for (auto& r : driver.refills)
        std::printf("refill f%d hp %d left %d\n", r.frame, r.hp, r.phasesLeft);
    for (int e : driver.phaseEnds)
        std::printf("end f%d\n", e);
    std::printf("slot0 st %d act %d age %d hp %d left %d; slot1 type %d st %d act %d age %d\n",
                g_enemySlots[0].state, g_enemySlots[0].action, g_enemySlots[0].age, g_enemySlots[0].hp,
                g_enemySlots[0].phasesLeft, g_enemySlots[1].type, g_enemySlots[1].state,
                g_enemySlots[1].action, g_enemySlots[1].age);
}

} // namespace
