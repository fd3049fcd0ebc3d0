// The timed area bonus and CP awards.
#include <cstdlib>

#include "player/player_types.h"
#include "player/player.h"
#include "enemy/enemy.h"
#include "boss/boss.h"
#include "frontend/frontend.h"
#include "stage/loading_indicator.h"
#include "stage/stage.h"

// In a boss stage, only the bonus is set, to stage × 50000; g_areaBonusFull and the timers keep
// their old values, so TickAreaBonus never runs it down there.
void InitAreaBonus() {
    if (g_bossStage > 0) {
        // The boss-area bonus does not run down; the timers keep their values.
        g_areaBonus = (uint32_t)(g_stage * 50000);
        return;
    }
    // A 32-bit product that wraps like the stored total it comes from.
    uint32_t cp = (uint32_t)g_cpTotal;
    // Example: stage 3 with 1,000 CP gives 2 × 1000 × 10 = 20000, which hard difficulty raises to
    // 30000.
    int32_t b = (int32_t)(g_stage == 1 ? cp * 5u : (uint32_t)(g_stage - 1) * cp * 10u);
    double factor = 1.0;
    switch (g_difficulty) {
    case DIFFICULTY_EASY: factor = 0.75; break;
    case DIFFICULTY_NORMAL: factor = 1.0; break;
    case DIFFICULTY_HARD: factor = 1.5; break;
    case DIFFICULTY_VERY_HARD: factor = 2.0; break;
    case DIFFICULTY_EXTRA: factor = 2.5; break;
    }
    b = (int32_t)(b * factor);
    if (b > 9999999) b = 9999999;
    g_areaBonus = g_areaBonusFull = (uint32_t)b;
    // The bonus above is computed from the unclamped total.
    if (g_cpTotal > 999999) g_cpTotal = 999999;

    static const int32_t kTimerByStage[6] = {6000, 6300, 6600, 6800, 6900, 7000};
    // A stage outside 1 to 6 uses stage 1's timer. Area 4 adds a quarter: stage 2 gives 6300 +
    // 1575 = 7875.
    int32_t timer = (g_stage >= 1 && g_stage <= 6) ? kTimerByStage[g_stage - 1] : kTimerByStage[0];
    if (g_area == 4) timer += (int32_t)(timer * 0.25);
    g_areaBonusTimer = g_areaBonusTimerTotal = timer;
}

void TickAreaBonus() {
    if (g_bossStage > 0 || g_bonusPauseTimer > 0 || g_practiceMode || g_areaEndCounter != 0 ||
        g_chainCount != 0 || g_areaBonusTimer == 0)
        return;
    g_areaBonusTimer -= 1;
    // The bonus falls linearly with the timer. Example: full 30000, total 6000, timer 3000 gives
    // 15000. It reaches 0 with the timer and then stops.
    g_areaBonus = (uint32_t)((double)g_areaBonusFull / g_areaBonusTimerTotal * g_areaBonusTimer);
}

static bool PairHasKo() {
    return g_players[g_activePlayer].character == CHARACTER_KO ||
           g_players[g_partnerPlayer].character == CHARACTER_KO;
}

void AwardCp(int kind, int /*unused*/) {
    // While an area is ending, only the area-clear award is given.
    if (kind != CP_AWARD_AREA_CLEAR && g_areaEndCounter > 0) return;
    if (g_modeFrame - g_bossIntroFrame < PLAY_FRAME_START) return;

    int32_t areaCp = g_cpThisArea;
    int32_t a = 0;
    switch (kind) {
    case CP_AWARD_AREA_CLEAR:
        // Example: stage 3 gives 400. In a boss stage it becomes the area's CP plus 800.
        a = 100 << (g_stage - 1);
        if (g_bossStage > 0) a = areaCp + 2 * a;
        break;
    case CP_AWARD_TAG_TIMEOUT:
        if (!g_practiceMode) a = (int32_t)(areaCp * (double)-0.3f);
        break;
    case CP_AWARD_MOVE_HIT:
        g_cpBase += 1;
        a = g_cpBase * 20;
        break;
    case CP_AWARD_TAG_COMBO:
        // The base is truncated to int16 after scaling. Example: a base of 10 with a combo of 2
        // becomes 20, for an award of 200.
        if (g_tagComboCount > 6)
            g_cpBase = (int16_t)(g_cpBase * 1.1);
        else if (g_tagComboCount >= 4)
            g_cpBase = (int16_t)(g_cpBase * 1.5);
        else
            g_cpBase = (int16_t)(g_cpBase * 2);
        a = g_cpBase * 10;
        break;
    case CP_AWARD_RESCUE:
        if (!g_practiceMode) {
            int d = std::abs(g_players[g_activePlayer].hp - g_players[g_partnerPlayer].hp);
            a = (int32_t)((d / 100 + 1) * areaCp * (double)-0.1f);
        }
        break;
    case CP_AWARD_SPECIAL: a = areaCp / 3; break;
    case CP_AWARD_HIT:
        g_cpBase += 1;
        a = g_cpBase * 10;
        break;
    case CP_AWARD_CHAIN_END: {
        int marks = 0;
        for (int i = 0; i < 5; i++)
            if (g_chainBonusMarks[i]) marks++;
        // Example: 3 marks with 2 stocks give 4 × 2 × 100 = 800 before the multipliers below.
        a = marks == 0 ? 0 : (1 << (marks - 1)) * g_maxStocks * 100;
        break;
    }
    default: break;
    }
    // These multipliers apply in order after the kind's amount is set. The KO bonus is applied
    // only to gains, and outside boss stages every award, loss included, is halved.
    if ((kind == CP_AWARD_MOVE_HIT || kind == CP_AWARD_TAG_COMBO || kind == CP_AWARD_HIT) &&
        g_partnerMode == PARTNER_MODE_STAY)
        a = (int32_t)(a * 1.25);
    if (a > 0 && PairHasKo()) a = (int32_t)(a * (double)1.2f);
    if (g_bossStage == 0) a = (int32_t)(a * 0.5);

    g_cpThisArea += a;
    g_cpTotal += a;
    if (g_practiceMode) g_practicePanelCpTotal = g_cpTotal;
    // The floors come after the addition, so a loss larger than the current total leaves 0.
    if (g_cpThisArea < 0) g_cpThisArea = 0;
    if (g_cpTotal < 0) g_cpTotal = 0;
}
