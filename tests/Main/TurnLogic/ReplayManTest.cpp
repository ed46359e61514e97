// The replay manager in the smallest real match: recording the players of the turn, playing
// the frames back through the player manager ahead of it in the tree, and the skip prompt.
#include <gtest/gtest.h>

#include <vector>

#include "ServiceFixture.h"
#include "TurnLogicFixture.h"
#include "VunksVUD/AI/AIPadPresses.h"
#include "VunksVUD/Framework/TextMan.h"
#include "Main/Ui/EdgeFixture.h"
#include "VunksVUD/Ui/Q7_Box.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace TurnLogicTest {
namespace {

class ReplayManTest : public TurnLogicWorld {
 protected:
  void SetUp() override {
    TurnLogicWorld::SetUp();
    Start();
    ASSERT_TRUE(RunTo(BaseTurnLogic::kStateInTurn));
  }
  Player& Game(uint32_t i) { return *players->GetGamePlayer(i); }
  // Local pad 0's sample with an analogue byte that tells the ticks apart (buttons would move
  // the turn on).
  void LocalPad(uint8_t mark) {
    RawPadRecord s = Sample(0, PadSource::kInputLocal, mark);
    players->InputPad(0, s);
  }
  static RawPadRecord Sample(uint32_t buttons, uint32_t kind, uint8_t analogue = 0) {
    RawPadRecord s;
    s.buttons = buttons;
    s.analogue[0] = analogue;
    s.inputKind = static_cast<uint8_t>(kind);
    return s;
  }
  // A tick of the replay alone, 20 ms of game time on.
  void ReplayTick() {
    tasks->SetGameTime(tasks->GetGameTime() + 20);
    replay->LogicUpdate(0);
  }
  // The screen's edges on the design display, for the prompt to be laid out on.
  EdgeTest::EdgeTable edges;
};

TEST_F(ReplayManTest, OneTickAFrameIsRecordedAndPlayedBackOneATickUntilItEnds) {
  replay->StartRecording();
  std::vector<uint8_t> pads;
  for (uint32_t i = 0; i < 100; ++i) {
    pads.push_back(static_cast<uint8_t>(i + 1));
    LocalPad(pads.back());
    Tick();
  }
  ASSERT_EQ(replay->GetFrameCount(), 100u);
  for (uint32_t i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(replay->GetFrame(i)->samplesInTick, 1u);
    EXPECT_EQ(replay->GetFrame(i)->sample.analogue[0], pads[i]);
    EXPECT_EQ(replay->GetFrame(i)->sample.inputKind, PadSource::kInputReplay);
  }

  // During playback the local pad reaches no game player and nothing is recorded.
  replay->StartPlayback();
  AIReplayWalkLeft = AIReplayFire = AIReplayAimDown = true;
  for (uint32_t i = 0; i < PlayerMan::kGamePlayers; ++i)
    EXPECT_NE(Game(i).flags & Player::kFlagRecordedInput, 0u) << i;
  for (uint32_t i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(replay->IsShowingReplay());
    LocalPad(200);
    Tick();
    EXPECT_EQ(Game(0).input.analogue[0], pads[i]);
    EXPECT_EQ(replay->GetPlayIndex(), i + 1);
  }
  EXPECT_EQ(replay->GetReplayState(), ReplayMan::kStateIdle);
  EXPECT_EQ(replay->GetFrameCount(), 100u);
  // The computer player's replay flags were all put down when the playback ended.
  EXPECT_FALSE(AIReplayWalkLeft || AIReplayWalkRight || AIReplayFaceLeft || AIReplayFaceRight || AIReplayFire ||
               AIReplayAimUp || AIReplayAimDown);
  // The replay marker is gone: the local pad works again on the next tick.
  for (uint32_t i = 0; i < PlayerMan::kGamePlayers; ++i)
    EXPECT_EQ(Game(i).flags & Player::kFlagRecordedInput, 0u) << i;
  LocalPad(200);
  Tick();
  EXPECT_EQ(Game(0).input.analogue[0], 200u);
}

TEST_F(ReplayManTest, TwoPlayersOfOneTickShareAHeadAndArePlayedInOneTickInTheirOrder) {
  replay->StartRecording();
  replay->RecordPad(500, Sample(0x1, PadSource::kInputLocal));
  replay->RecordPad(500, Sample(0x2, PadSource::kInputLocal));
  replay->RecordPad(520, Sample(0x4, PadSource::kInputLocal));
  ASSERT_EQ(replay->GetFrameCount(), 3u);
  EXPECT_EQ(replay->GetFrame(0)->samplesInTick, 2u);
  EXPECT_EQ(replay->GetFrame(2)->samplesInTick, 1u);

  replay->StartPlayback();
  replay->LogicUpdate(0);
  EXPECT_EQ(replay->GetPlayIndex(), 2u);
  EXPECT_EQ(Game(0).GetPreviousInput().buttons, 0x1u);
  EXPECT_EQ(Game(0).input.buttons, 0x2u);
  replay->LogicUpdate(0);
  EXPECT_EQ(Game(0).input.buttons, 0x4u);
  EXPECT_EQ(replay->GetReplayState(), ReplayMan::kStateIdle);
}

TEST_F(ReplayManTest, TheCurrentPlayersOfATickAreRecordedTogether) {
  Game(0).SetCurrent(true);
  Game(1).SetCurrent(true);
  replay->StartRecording();
  LocalPad(1);
  players->RecordReplayPads(500);
  ASSERT_EQ(replay->GetFrameCount(), 2u);
  EXPECT_EQ(replay->GetFrame(0)->samplesInTick, 2u);
}

TEST_F(ReplayManTest, AComputerSampleIsKeptNeutral) {
  replay->StartRecording();
  replay->RecordPad(500, Sample(0x10, PadSource::kInputComputer, 7));
  replay->RecordPad(520, Sample(0x10, PadSource::kInputLocal, 7));
  const RawPadRecord& computer = replay->GetFrame(0)->sample;
  EXPECT_EQ(computer.buttons, 0u);
  EXPECT_EQ(computer.analogue[0], 0u);
  EXPECT_EQ(computer.inputKind, PadSource::kInputReplay);
  EXPECT_EQ(replay->GetFrame(1)->sample.buttons, 0x10u);
  EXPECT_EQ(replay->GetFrame(1)->sample.analogue[0], 7u);
}

TEST_F(ReplayManTest, TheRecordingStopsAtItsLastFrameAndAnEmptyPlaybackEndsAtOnce) {
  replay->StartRecording();
  for (uint32_t i = 0; i < ReplayMan::kMaxFrames; ++i) replay->RecordPad(20 * i, Sample(i, PadSource::kInputLocal));
  EXPECT_TRUE(replay->IsRecording());
  replay->RecordPad(20 * ReplayMan::kMaxFrames, Sample(1, PadSource::kInputLocal));
  EXPECT_EQ(replay->GetReplayState(), ReplayMan::kStateIdle);
  EXPECT_EQ(replay->GetFrameCount(), ReplayMan::kMaxFrames);

  replay->StartRecording();
  replay->StartPlayback();
  replay->LogicUpdate(0);
  EXPECT_EQ(replay->GetReplayState(), ReplayMan::kStateIdle);
  EXPECT_EQ(Game(0).flags & Player::kFlagRecordedInput, 0u);
}

TEST_F(ReplayManTest, ATickOfMoreSamplesThanItsCountHoldsGoesOnUnderANewHead) {
  replay->StartRecording();
  for (uint32_t i = 0; i < 300; ++i) replay->RecordPad(500, Sample(i, PadSource::kInputLocal));
  ASSERT_EQ(replay->GetFrameCount(), 300u);
  EXPECT_EQ(replay->GetFrame(0)->samplesInTick, 255u);
  EXPECT_EQ(replay->GetFrame(255)->samplesInTick, 45u);
  replay->StartPlayback();
  replay->LogicUpdate(0);
  replay->LogicUpdate(0);
  EXPECT_EQ(replay->GetReplayState(), ReplayMan::kStateIdle);
}

TEST_F(ReplayManTest, ThePromptSlidesInIn350MsAndOutAgain) {
  using Edges = ScreenEdgeManager;
  const int32_t edge = Edges::FindEdge(ReplayMan::kPromptBottomEdge);
  ASSERT_NE(edge, -1);
  const auto bottom = [edge] { return Edges::GetEdgeMultiplier(edge); };
  EXPECT_FLOAT_EQ(bottom(), -0.15f);
  // Hidden, the bottom stands above the top: TOP + 318 x (-2 x 7.95 / 318 - 0.15) x -0.15.
  EXPECT_FLOAT_EQ(Edges::GetEdgePosition(edge), 159.0f + (-15.9f - 47.7f) * -0.15f);
  replay->StartRecording();
  for (uint32_t i = 0; i < 50; ++i) replay->RecordPad(20 * i, Sample(0, PadSource::kInputLocal));
  replay->StartPlayback();
  // The first tick takes the time stamp; 340 ms later it is nearly in.
  for (uint32_t i = 0; i < 18; ++i) ReplayTick();
  EXPECT_GT(bottom(), 0.9f);
  EXPECT_LT(bottom(), 1.0f);
  ReplayTick();
  EXPECT_FLOAT_EQ(bottom(), 1.0f);
  replay->EndPlayback();
  for (uint32_t i = 0; i < 18; ++i) ReplayTick();
  EXPECT_GT(bottom(), -0.15f);
  ReplayTick();
  EXPECT_FLOAT_EQ(bottom(), -0.15f);
  EXPECT_FALSE(replay->GetPromptAnimator().IsRunning());
  // The edge above it follows once the pass recomputes.
  EdgeTest::EdgeTable::Frame();
  EXPECT_FLOAT_EQ(Edges::GetEdgePosition(Edges::FindEdge(ReplayMan::kPromptTopEdge)),
                  Edges::GetEdgePosition(edge) + 0.15f * 318.0f);
}

TEST_F(ReplayManTest, TheSkipPromptIsATextInTheTinyFontOverABoxBothOnThePromptsEdges) {
  // Both controls are bound to the four edges the manager lays out and are child tasks of it.
  const auto onPromptEdges = [this](BaseWindow* control) {
    const auto name = [](int32_t id) { return std::string(ScreenEdgeManager::GetEdgeName(id)); };
    EXPECT_EQ(name(control->m_Anchor.GetLeftEdge()), "BaseRepPromptLeft");
    EXPECT_EQ(name(control->m_Anchor.GetRightEdge()), "BaseRepPromptRight");
    EXPECT_EQ(name(control->m_Anchor.GetTopEdge()), "BaseRepPromptTop");
    EXPECT_EQ(name(control->m_Anchor.GetBottomEdge()), ReplayMan::kPromptBottomEdge);
    bool child = false;
    for (TaskObject* t = replay->GetFirstChild(); t; t = t->GetNextSibling()) child = child || t == control;
    EXPECT_TRUE(child);
  };
  ASSERT_NE(replay->GetPrompt(), nullptr);
  ASSERT_NE(replay->GetPromptBox(), nullptr);
  EXPECT_STREQ(replay->GetPrompt()->GetName().c_str(), "ReplayPrompt");
  EXPECT_STREQ(ScreenEdgeManager::GetEdgeName(replay->GetPrompt()->m_Anchor.GetTextSizeEdge()), "TinyFont");
  onPromptEdges(replay->GetPrompt());
  EXPECT_STREQ(replay->GetPromptBox()->GetName().c_str(), "ReplayPromptBg");
  onPromptEdges(replay->GetPromptBox());
  // The box lies between the edges: its rectangle once the layout has run.
  EdgeTest::EdgeTable::Frame();
  replay->GetPromptBox()->GraphicUpdate(0);
  const float left = ScreenEdgeManager::FindEdgePosition("BaseRepPromptLeft");
  const float right = ScreenEdgeManager::FindEdgePosition("BaseRepPromptRight");
  EXPECT_FLOAT_EQ(replay->GetPromptBox()->GetSize().x, right - left);
  // No text manager: the prompt shows its key.
  EXPECT_STREQ(replay->GetPrompt()->GetText().c_str(), "FEText.SkipReplay");
  // The text comes from the string tables once they are there.
  ZelPtr<TextMan> texts = CreateService<TextMan>(CLSID_TextMan);
  AddText("FEText.SkipReplay", "Tap to skip");
  ZelPtr<ReplayMan> other = VunkTest::New<ReplayMan>(CLSID_ReplayMan);
  tasks->AddChild(root.Get(), other.Get());
  other->Initialize();
  ASSERT_NE(other->GetPrompt(), nullptr);
  EXPECT_STREQ(other->GetPrompt()->GetText().c_str(), "Tap to skip");
  // The controls go with the manager's clean-up.
  other->CleanUp();
  EXPECT_EQ(other->GetPrompt(), nullptr);
  EXPECT_EQ(other->GetPromptBox(), nullptr);
  tasks->KillChildren(other.Get());
}

TEST(ReplayPromptTest, TheBottomEdgeTakesTheMarginsShareOfTheSpanAndNoneWithoutASpan) {
  const struct {
    float margin, height, fraction;
  } cases[] = {
      {0.0f, 0.0f, -0.15f}, {0.1f, 0.0f, -0.15f}, {0.1f, 1.0f, -0.35f}, {0.05f, 0.5f, -0.35f}, {0.0f, 2.0f, -0.15f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(ReplayMan::PromptBottomFraction(c.margin, c.height), c.fraction) << c.margin << " " << c.height;
}

}  // namespace
}  // namespace TurnLogicTest
