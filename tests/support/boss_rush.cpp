/*
 * Plays a boss rush through the whole program, one real frame at a time, and notes it.
 * PlayBossRush writes a record block that opens the rush, then runs the program. Each frame, its
 * hook: drops the drawing, drives the selection through Choose, hands each new boss area to a
 * fresh BossFightDriver, holds or taps keys through the intros, results and endings, fills in a
 * BossAreaVisit, and appends HashRushState. The driver's notes are copied into the visit when the
 * next area begins, and once more after the run ends. FirstDifference and DescribeFrame compare
 * two runs' hash trails and place the first frame where they differ.
 */
#include "support/boss_rush.h"

#include "enemy/enemy.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "platform/platform_host.h"
#include "platform/render.h"
#include "player/player_types.h"
#include "shell/shell.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

// An FNV-1a step: each byte is XORed in, then the value is multiplied by the 64-bit FNV prime. The
// starting value comes from the caller.
void Mix(uint64_t* h, const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; i++) {
        *h ^= p[i];
        *h *= 1099511628211ull;
    }
}

template <typename T> void MixValue(uint64_t* h, const T& v) {
    // Mixes the raw bytes of the value, so the hash depends on the type's size as well as its
    // value.
    Mix(h, &v, sizeof v);
}

// In the selection: the pair's characters (the cursor moves right on the
// helper's frames for action A until it stands on the one wanted), then at
// the difficulty step down to the difficulty and left to the boss rush.
void Choose(const BossRushPlan& plan) {
    const int f = g_modeFrame;
    // Acts only from mode frame 160 onward, and only while the selection timer is at zero.
    if (g_gameMode != GAME_MODE_SELECT || f < 160 || g_selectTimer != 0) return;
    if (g_selectStep == SELECT_STEP_FIRST_CHARACTER || g_selectStep == SELECT_STEP_SECOND_CHARACTER) {
        const int wanted = g_selectStep == SELECT_STEP_FIRST_CHARACTER ? plan.first : plan.second;
        // Taps right at most once every 8 frames until the cursor reaches the wanted character.
        if (f % 8 == 0 && g_selectCursor != wanted) ProgramRun::Tap(SCANCODE_RIGHT);
    } else if (g_selectStep == SELECT_STEP_DIFFICULTY && f % 2 == 0) {
        // At the difficulty step, every other frame, taps down until the cursor matches the
        // difficulty. Left is tapped only after that, and only once g_stage is non-zero.
        if (g_selectCursor != plan.difficulty)
            ProgramRun::Tap(SCANCODE_DOWN);
        else if (g_stage != 0)
            ProgramRun::Tap(SCANCODE_LEFT);
    }
}

void CopyDriverNotes(const BossFightDriver& d, BossAreaVisit* v) {
    v->phaseStarts = d.phaseStarts;
    v->refills = d.refills;
    v->phaseEnds = d.phaseEnds;
    v->hitsLaid = d.hitsLaid;
    v->defeatFrame = d.defeatFrame;
    // Unsigned difference of two scores. For example, 120000 before the defeat and 150000 at it
    // give 30000. With no defeat noted, the gain is 0.
    v->scoreGain = d.defeatFrame >= 0 ? d.scoreAtDefeat - d.scoreBeforeDefeat : 0;
}

} // namespace

uint64_t HashRushState() {
    uint64_t h = HashRunState();
    // Until the first area is set up the slots hold whatever the last run
    // left: nothing reads them before that.
    if (g_gameMode != GAME_MODE_GAME || g_modeFrame < 2) return h;
    const SpecialSlot& p = g_bossPhase;
    MixValue(&h, p.active);
    MixValue(&h, p.kind);
    MixValue(&h, p.timeLeft);
    MixValue(&h, p.tick);
    MixValue(&h, p.hold);
    MixValue(&h, p.tick2);
    MixValue(&h, p.bonus);
    MixValue(&h, g_areaEndCounter);
    MixValue(&h, g_enemySlotCount);
    // Mixes only up to the active slot count. A free slot adds just its state, so leftovers in
    // free slots never change the hash.
    for (int i = 0; i < g_enemySlotCount && i < ENEMY_SLOT_COUNT; i++) {
        const EnemySlot& e = g_enemySlots[i];
        MixValue(&h, e.state);
        if (e.state == ENEMY_STATE_FREE) continue;
        MixValue(&h, e.type);
        MixValue(&h, e.x);
        MixValue(&h, e.y);
        MixValue(&h, e.vx);
        MixValue(&h, e.vy);
        MixValue(&h, e.hp);
        MixValue(&h, e.action);
        MixValue(&h, e.frame);
        MixValue(&h, e.age);
        MixValue(&h, e.work0);
        MixValue(&h, e.work1);
        MixValue(&h, e.phasesLeft);
    }
    // Shots and effects carry most of the random draws.
    for (const AttackObject& o : g_attackObjects) {
        MixValue(&h, o.state);
        if (o.state == ATTACK_STATE_FREE) continue;
        MixValue(&h, o.owner);
        MixValue(&h, o.ownerType);
        MixValue(&h, o.x);
        MixValue(&h, o.y);
        MixValue(&h, o.age);
        MixValue(&h, o.angle);
    }
    for (const Effect& e : g_effects) {
        MixValue(&h, e.active);
        if (e.active == 0) continue;
        MixValue(&h, e.kind);
        MixValue(&h, e.x);
        MixValue(&h, e.y);
        MixValue(&h, e.life);
        MixValue(&h, e.direction);
    }
    return h;
}

int64_t FirstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    // Compares only the shared prefix. For example, trails of 5 and 7 hashes that agree on the
    // first 5 return 5. Equal trails return -1.
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; i++)
        if (a[i] != b[i]) return (int64_t)i;
    return a.size() == b.size() ? -1 : (int64_t)n;
}

std::string DescribeFrame(const BossRushTrace& trace, int64_t index) {
    if (index < 0) return "no frame";
    // hashes[i] was taken after frame i + 1.
    const int64_t frame = index + 1;
    std::string where = "before the first boss area";
    // Visits are appended in play order, so the last one whose arrival is at or before the frame
    // sets the place.
    for (const BossAreaVisit& v : trace.areas)
        if (v.arrivalFrame <= frame)
            where = "in stage " + std::to_string(v.stage) + "'s boss area from frame " +
                    std::to_string(v.arrivalFrame);
    // Once the ending has begun, that wins over any area.
    if (trace.endingFrame >= 0 && frame >= trace.endingFrame) where = "after the ending began";
    return "frame " + std::to_string(frame) + ", " + where;
}

const BossAreaVisit* FindVisit(const BossRushTrace& trace, int stage) {
    for (const BossAreaVisit& v : trace.areas)
        if (v.stage == stage) return &v;
    return nullptr;
}

int PlayBossRush(ProgramRun* run, const BossRushPlan& plan, BossRushTrace* trace) {
    *trace = BossRushTrace{};
    trace->hashes.reserve(100000);
    // The rush is offered once the last area is cleared at the difficulty.
    const int pair = GetPairIndex(plan.first, plan.second);
    RecordBlock records{};
    // Marks the best score of stage 6 area 5 for the pair and difficulty; the index is
    // BestAreaIndex less 6. The file is written before the run starts, so the selection reads it.
    records.bestAreaScore[BestAreaIndex(pair, plan.difficulty, 6, 5) - 6] = 100;
    run->WriteData("score.sav", &records, sizeof records);

    BossFightDriver driver;
    int visitStage = -1, visitArea = -1;
    driver.wearDownLst = true;
    bool cpSet = false;
    // Stops on the plan's own test, or once an ending has been noted and the title is back.
    const auto stopped = [&] {
        if (plan.stopWhen && plan.stopWhen()) return true;
        return trace->endingMode >= 0 && g_gameMode == GAME_MODE_TITLE;
    };
    const int result = run->PlayUntil(
        [&] {
            trace->reached = stopped();
            return trace->reached;
        },
        plan.maxFrames,
        [&] {
            // Throws away the frame's queued picture and draws images on one thread. The frame's
            // draws still run.
            DiscardDrawing();
            SetRenderThreadsForTest(1);
            Choose(plan);
            const bool ending = g_gameMode == GAME_MODE_ENDING || g_gameMode == GAME_MODE_FINAL_ENDING;
            if (g_gameMode == GAME_MODE_GAME && g_modeFrame >= 2) {
                trace->rush = g_bossRush == 1;
                // A new stage or area means a new visit. The finished visit takes the driver's
                // notes first, then the driver is cleared for the new fight.
                if (g_stage != visitStage || g_area != visitArea) {
                    if (!trace->areas.empty()) CopyDriverNotes(driver, &trace->areas.back());
                    driver.Reset();
                    visitStage = g_stage;
                    visitArea = g_area;
                    trace->areas.push_back(BossAreaVisit{});
                    trace->areas.back().stage = g_stage;
                    trace->areas.back().area = g_area;
                    trace->areas.back().arrivalFrame = g_frameCount;
                }
                BossAreaVisit& v = trace->areas.back();
                // The CP total is set only once, on the first play frame seen in stage 5.
                if (plan.cpAtStage5 >= 0 && g_stage == 5 && !cpSet) {
                    g_cpTotal = plan.cpAtStage5;
                    cpSet = true;
                }
                ProgramRun::Hold(SCANCODE_F2); // the intros run fast-forward
                driver.AfterFrame();
                const int pf = PlayFrameNow();
                // Play frame 260 is where the intro is taken to have ended; slot 0's type is read
                // at that point.
                if (pf >= 260 && v.playFrame260 < 0) {
                    v.playFrame260 = g_frameCount;
                    v.bossType = g_enemySlots[0].type;
                }
                if (g_areaEndCounter > 0 && v.clearPlayFrame < 0) {
                    v.clearPlayFrame = pf;
                    v.clearTime = g_areaClearTime;
                    v.cpAtClear = g_cpTotal;
                }
                // Holds action A from area-end counter 298 so the results move on. It is released
                // once the counter is back to 0, so the next results see a fresh press.
                if (g_areaEndCounter >= 298) {
                    v.results = true;
                    ProgramRun::Hold(SCANCODE_Z); // on from the results
                } else if (g_areaEndCounter == 0) {
                    ProgramRun::Release(SCANCODE_Z);
                }
            } else if (g_gameMode != GAME_MODE_GAME) {
                ProgramRun::Release(SCANCODE_Z);
                ProgramRun::Release(SCANCODE_F2);
                // Only the first ending mode is noted, along with the frame, score and run time
                // when it began.
                if (ending && trace->endingMode < 0) {
                    trace->endingMode = g_gameMode;
                    trace->endingFrame = g_frameCount;
                    trace->finalScore = g_score;
                    trace->finalRunTime = g_runTime;
                }
                // The tag key skips the ending once its input opens.
                if (ending && g_modeFrame == 100) ProgramRun::Tap(SCANCODE_C);
                if (trace->endingMode >= 0 && g_gameMode == GAME_MODE_TITLE && trace->titleFrame < 0)
                    trace->titleFrame = g_frameCount;
            }
            // What an area pays comes up to the frame the next one (or the
            // ending) takes over.
            if (!trace->areas.empty() && (g_gameMode == GAME_MODE_GAME || ending)) {
                trace->areas.back().cpAtLeave = g_cpTotal;
                trace->areas.back().scoreAtLeave = g_score;
            }
            trace->hashes.push_back(HashRushState());
        });
    // The last area never sees a following area change, so its notes are copied here.
    if (!trace->areas.empty()) CopyDriverNotes(driver, &trace->areas.back());
    return result;
}
