// The auto-save manager against a scripted save sequence and auto-save screen.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "VunksVUD/Data/AutoSaveMan.h"
#include "XBase/ZelAlloc.h"
#include "XBase/ZelPtr.h"

namespace {

// A save sequence that runs for a chosen number of frames once started.
struct ScriptedSequence {
  // Both bits are set at the start, so a request can be served at once unless a test clears one of
  // them or raises the screen.
  uint32_t flags = AutoSaveMan::kIdleBit | AutoSaveMan::kSwitchBit;
  uint32_t started = 0;
  uint32_t framesPerRun = 2;
  uint32_t framesLeft = 0;
  bool screen = false;
};
ScriptedSequence g_Seq;

// Starts from a fresh script, so nothing carries over between tests. The three hooks report the
// flags, start a run and advance it by one step. They are static on the manager, which is why the
// script has to be a global.
void Install() {
  g_Seq = ScriptedSequence();
  AutoSaveMan::SetSaveSequence({[] { return g_Seq.flags; },
                                [] {
                                  ++g_Seq.started;
                                  g_Seq.framesLeft = g_Seq.framesPerRun;
                                  g_Seq.flags &= ~AutoSaveMan::kIdleBit;
                                },
                                [] {
                                  // The first test keeps the unsigned count from wrapping when no
                                  // run is active. With framesPerRun at 2, the second step after a
                                  // start sets the idle bit again.
                                  if (g_Seq.framesLeft && --g_Seq.framesLeft == 0) g_Seq.flags |= AutoSaveMan::kIdleBit;
                                }});
  AutoSaveMan::SetAutoSaveScreenQuery([] { return g_Seq.screen; });
}

class AutoSaveManTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Install();
    m_Man = ZelPtr<AutoSaveMan>(new (ZelAlloc(sizeof(AutoSaveMan))) AutoSaveMan());
  }
  void TearDown() override {
    // The manager is released before its hooks are cleared. The hooks are static and would
    // otherwise stay in place for later tests.
    m_Man = nullptr;
    AutoSaveMan::SetSaveSequence({nullptr, nullptr, nullptr});
    AutoSaveMan::SetAutoSaveScreenQuery(nullptr);
  }
  void Frames(uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) EXPECT_EQ(m_Man->GraphicUpdate(0), 0u);
  }
  ZelPtr<AutoSaveMan> m_Man;
};

TEST_F(AutoSaveManTest, TwoRequestsInOneFrameStartOneSequence) {
  EXPECT_EQ(AutoSaveMan::GetInstance(), m_Man.Get());
  EXPECT_EQ(m_Man->GetUpdateType(), 6u);
  EXPECT_EQ(m_Man->LogicUpdate(0), 20u);
  AutoSaveMan::RequestAutoSave();
  AutoSaveMan::RequestAutoSave();
  Frames(1);
  EXPECT_EQ(g_Seq.started, 1u);
  EXPECT_TRUE(m_Man->IsSaving());
  EXPECT_FALSE(m_Man->CanStartAutoSave());
  // Five frames outlast the two-frame run, so a second sequence from the doubled request would
  // show here.
  Frames(5);
  EXPECT_EQ(g_Seq.started, 1u);
  EXPECT_FALSE(m_Man->IsSaving());
  EXPECT_TRUE(m_Man->CanStartAutoSave());
}

TEST_F(AutoSaveManTest, ARequestDuringASequenceRunsOneMoreAfterIt) {
  AutoSaveMan::RequestAutoSave();
  Frames(1);
  // Both requests arrive while a sequence runs and merge into one pending request, so the total
  // ends at two starts and not three.
  AutoSaveMan::RequestAutoSave();
  AutoSaveMan::RequestAutoSave();
  EXPECT_TRUE(m_Man->IsPending());
  Frames(1);  // the first sequence ends in this frame
  EXPECT_EQ(g_Seq.started, 1u);
  Frames(1);
  EXPECT_EQ(g_Seq.started, 2u);
  Frames(6);
  EXPECT_EQ(g_Seq.started, 2u);
  EXPECT_FALSE(m_Man->IsPending());
}

TEST_F(AutoSaveManTest, TheSwitchOffDropsAndAScreenHoldsTheRequest) {
  // With the switch off the frame discards the request, and turning the switch on again does not
  // revive it. The screen further down only delays its request.
  g_Seq.flags &= ~AutoSaveMan::kSwitchBit;
  AutoSaveMan::RequestAutoSave();
  Frames(1);
  EXPECT_FALSE(m_Man->IsPending());
  g_Seq.flags |= AutoSaveMan::kSwitchBit;
  Frames(2);
  EXPECT_EQ(g_Seq.started, 0u);

  g_Seq.screen = true;
  AutoSaveMan::RequestAutoSave();
  EXPECT_FALSE(m_Man->CanStartAutoSave());
  Frames(3);
  EXPECT_TRUE(m_Man->IsPending());
  EXPECT_EQ(g_Seq.started, 0u);
  g_Seq.screen = false;
  Frames(1);
  EXPECT_EQ(g_Seq.started, 1u);
}

TEST_F(AutoSaveManTest, WithoutTheSavePromptsARequestIsDropped) {
  AutoSaveMan::SetSaveSequence({nullptr, nullptr, nullptr});
  AutoSaveMan::RequestAutoSave();
  Frames(1);
  EXPECT_FALSE(m_Man->IsPending());
  EXPECT_FALSE(m_Man->IsSaving());
}

}  // namespace
