// Every pair on the sample resource set: each character, as the active one
// and as the partner's record, plays every move from its first frame to its
// last, and every frame its frame pick names is a loaded cell of its sheets.
#include <filesystem>

#include "platform/platform_host.h"
#include "support/move_world.h"

namespace {

class SampleMoves : public MoveWorld {
  protected:
    void SetUp() override {
        dir = QV_SAMPLE_DIR;
        if (!std::filesystem::exists(dir + "/Resource/Player/ko/p_ko_00.dat"))
            GTEST_SKIP() << "no sample player sheets in " << dir;
        saved = GetPlatformOptions();
        PlatformOptions options;
        options.gameDir = dir;
        options.headless = true;
        ConfigurePlatform(options);
        ResetPlatformForTest();
        ASSERT_EQ(InitLibrary(), 0);
        started = true;
    }
    void TearDown() override {
        if (!started) return;
        ShutdownLibrary();
        ConfigurePlatform(saved);
    }
    std::string dir;
    PlatformOptions saved;
    bool started = false;
};

} // namespace

TEST_F(SampleMoves, EveryPairPlaysEveryMove) {
    const uint8_t pairs[3][2] = {
        {CHARACTER_KO, CHARACTER_VE}, {CHARACTER_KO, CHARACTER_DU}, {CHARACTER_VE, CHARACTER_DU}};
    checkLoadedCells = true;
    for (const auto& pair : pairs) {
        g_firstCharacter = pair[0];
        g_secondCharacter = pair[1];
        g_gameMode = GAME_MODE_GAME;
        g_stage = 1;
        g_area = 1;
        LoadGameResources(1);
        for (int record = 0; record < 2; record++) {
            const uint8_t character = pair[record];
            const int moves = GetCharacterSheetCount(character) - PLAYER_ACTION_FIRST_MOVE;
            for (int move = 0; move < moves; move++) {
                SCOPED_TRACE(testing::Message() << "pair " << (int)pair[0] << (int)pair[1] << " record "
                                                << record << " move " << move);
                SetUpPair(pair[0], pair[1]);
                g_activePlayer = record;
                g_partnerPlayer = 1 - record;
                PlayerState& p = P(record);
                SetPad(0);
                StartPlayerMove(&p, (uint16_t)move);
                ASSERT_EQ(p.move, move);
                // The clutch's pummel holds until its hold object lets go.
                const bool holds = character == CHARACTER_VE && move == VE_MOVE_CLUTCH_PUMMEL;
                if (holds) p.frames[move + PLAYER_ACTION_FIRST_MOVE][2].duration = 3;
                MovePlay play = PlayToEnd(holds ? 60 : 1200);
                EXPECT_EQ(play.ended, !holds);
                const int cells = p.actions[move + PLAYER_ACTION_FIRST_MOVE].cellCount;
                EXPECT_EQ(play.framesSeen, (1u << cells) - 1);
                EXPECT_EQ(play.badPick, "");
            }
        }
    }
}
