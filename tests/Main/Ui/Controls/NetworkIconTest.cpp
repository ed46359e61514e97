// The network icon on a screen of its own, with the online service manager on the scripted
// connection (busy while a request of it is in flight) and the transport's reachability
// answered by the test: the frame of each status, the poll on every
// tenth logic update, the slide out and back in on its edge, the class-wide values, an icon
// without a slide edge, and a new size.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ControlsFixture.h"
#include "Support/EdgeFixture.h"
#include "Support/ScriptedOnline.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_NetworkIcon.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/Ui/WidgetRecords.h"
#include "Support/MadeServerMan.h"

namespace {

TransportReach g_Reach = TransportReach::kReachable;
TransportReach Reach() { return g_Reach; }

class NetworkIcon : public ControlsTest::Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    m_Server = VunksTest::NewServerMan();
    m_Edges = std::make_unique<EdgeTest::EdgeTable>(1024.0f, 768.0f);
    m_World.Start();
    m_Screen = m_World.screen.Get();
    Q7_NetworkIcon::ResetClassStateForTests();
    g_Reach = TransportReach::kReachable;
    InstallReach(true);
  }
  void TearDown() override {
    m_Held.clear();
    SetTransportReachQuery(nullptr);
    m_World.Stop();
    m_Server->CancelAllRequests();
    m_Server.Reset();
    m_Edges.reset();
    Q7_NetworkIcon::ResetClassStateForTests();
    Controls::TearDown();
  }
  // The transport's answer: the test's, or none installed ("no transport").
  static void InstallReach(bool installed) { SetTransportReachQuery(installed ? &Reach : nullptr); }
  Q7_NetworkIcon* Make(const char* slideEdge, int32_t slideMs = 200, float w = 40, float h = 40) {
    ScreenControlStruct_NetworkIcon desc;
    desc.name = "Net";
    desc.width = w;
    desc.height = h;
    desc.introType = 0;
    desc.slideEdge = slideEdge;
    desc.slideTimeMs = slideMs;
    m_Held.push_back(m_Screen->AddControl(&desc));
    auto* icon = Q7_NetworkIcon::Cast(m_Held.back().Get());
    EXPECT_NE(icon, nullptr);
    return icon;
  }
  void Frame(uint32_t n = 1) { ControlsTest::RunFrames(m_Time, n); }
  // Up to and including the next poll of an icon made at a poll boundary.
  void ToNextPoll() { Frame(Q7_NetworkIcon::kPollInterval); }

  std::unique_ptr<EdgeTest::EdgeTable> m_Edges;
  ControlsTest::ScreenWorld m_World;
  BaseScreen* m_Screen = nullptr;
  // The manager busy (a request in flight, nothing pumps it) or idle (every request abandoned).
  void SetBusy(bool busy) {
    if (busy && !m_Server->IsBusy()) {
      ASSERT_GE(ScriptedOnline::World::StartHeldRequest(*m_Server), 0);
    }
    if (!busy) ScriptedOnline::World::EndHeldRequests(*m_Server);
    ASSERT_EQ(m_Server->IsBusy(), busy);
  }
  std::vector<ZelPtr<BaseWindow>> m_Held;
  ScriptedOnline::World m_Online;
  ZelPtr<ServerMan> m_Server;
  uint32_t m_Time = 0;
};

TEST_F(NetworkIcon, TheRecordResetsToItsDefaultsAndTheFactoryMakesTheIconWithItsThreeFrames) {
  ScreenControlStruct_NetworkIcon desc;
  for (uint32_t code = 0; code < 30; ++code) EXPECT_EQ(desc.IsOfType(code), code == 0 || code == 19) << code;
  EXPECT_EQ(desc.slideEdge, nullptr);
  EXPECT_EQ(desc.slideTimeMs, 0);
  EXPECT_EQ(desc.sceneBin, 27);
  EXPECT_EQ(desc.colourSet, 0u);
  EXPECT_FLOAT_EQ(desc.rotationMin, 0.0f);
  EXPECT_FLOAT_EQ(desc.rotationMax, 0.0f);

  Q7_NetworkIcon* icon = Make(nullptr);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetParent(), m_Screen->GetRootWindow());
  Q7_RecyclableStaticGraphic* child = icon->GetIcon();
  ASSERT_NE(child, nullptr);
  EXPECT_STREQ(child->GetName().c_str(), "NetIcon");
  EXPECT_EQ(child->GetFrames(), (std::vector<int32_t>{14, 145, 215}));
  EXPECT_EQ(child->GetFrame(), 0u);
  EXPECT_EQ(child->GetColourSet(), 9);
}

// Each row is the next poll: what the client and the transport say, the status and frame the
// icon takes, and where its slide heads.
TEST_F(NetworkIcon, EachPollShowsTheStatusFrameAndSlidesOnlyBetweenNothingAndAnIcon) {
  EdgeFixed slide;
  EdgeId edge = slide.Create("NetSlide", kEdgeAxis_Vertical, false, 100.0f, 1.0f);
  Q7_NetworkIcon* icon = Make("NetSlide", 200);
  ASSERT_NE(icon, nullptr);
  EXPECT_FLOAT_EQ(ScreenEdgeManager::GetEdgeMultiplier(edge.Get()), 0.0f);  // in at once
  struct Step {
    const char* what;
    bool busy;
    TransportReach reach;
    bool installed;
    int32_t status;
    float multiplier;  // once the slide has run its time
    bool changed;
  };
  const Step steps[] = {
      {"idle and reachable", false, TransportReach::kReachable, true, 0, 0.0f, false},
      {"busy", true, TransportReach::kReachable, true, 1, 1.0f, true},
      {"reachability lost while busy", true, TransportReach::kUnreachable, true, 2, 1.0f, true},
      {"reachable and idle again", false, TransportReach::kReachable, true, 0, 0.0f, true},
      {"unreachable while idle", false, TransportReach::kUnreachable, true, 2, 1.0f, true},
      {"no transport, idle", false, TransportReach::kUnreachable, false, 0, 0.0f, true},
      {"no transport, busy", true, TransportReach::kUnreachable, false, 1, 1.0f, true},
  };
  int32_t before = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    SetBusy(s.busy);
    g_Reach = s.reach;
    InstallReach(s.installed);
    Frame(Q7_NetworkIcon::kPollInterval - 1);
    EXPECT_EQ(icon->GetOwnStatus(), before) << "not before the tenth update";
    Frame();
    EXPECT_EQ(icon->GetOwnStatus(), s.status);
    EXPECT_EQ(Q7_NetworkIcon::GetStatus(), s.status);
    EXPECT_EQ(icon->GetIcon()->GetFrame(), static_cast<uint32_t>(s.status));
    EXPECT_EQ(Q7_NetworkIcon::HasStatusChanged(), s.changed);
    // A slide starts only when the icon appears or goes, never between busy and no connection.
    EXPECT_EQ(icon->IsSlidePending(), s.changed && (s.status == 0 || before == 0));
    Frame();
    EXPECT_FALSE(Q7_NetworkIcon::HasStatusChanged()) << "cleared by the next logic update";
    const float from = ScreenEdgeManager::GetEdgeMultiplier(edge.Get());
    Frame(5);  // part of the way through the slide's 200 ms
    const float partWay = ScreenEdgeManager::GetEdgeMultiplier(edge.Get());
    if (s.changed && (s.status == 0 || before == 0)) {
      EXPECT_GT(partWay, 0.1f);
      EXPECT_LT(partWay, 0.9f);
    } else {
      EXPECT_FLOAT_EQ(partWay, from) << "no new slide";
    }
    // Two more polls of the same answers change nothing; the slide has run its time.
    Frame(2 * Q7_NetworkIcon::kPollInterval - 6);
    EXPECT_FLOAT_EQ(ScreenEdgeManager::GetEdgeMultiplier(edge.Get()), s.multiplier);
    EXPECT_EQ(icon->GetOwnStatus(), s.status);
    before = s.status;
  }
  EXPECT_TRUE(Q7_NetworkIcon::HasShownIcon());
}

TEST_F(NetworkIcon, HasShownIsSetByTheFirstIconOfAnyControlAndNeverCleared) {
  Q7_NetworkIcon* first = Make(nullptr);
  ASSERT_NE(first, nullptr);
  ToNextPoll();
  EXPECT_FALSE(Q7_NetworkIcon::HasShownIcon());
  EXPECT_EQ(Q7_NetworkIcon::GetStatus(), 0);
  SetBusy(true);
  ToNextPoll();
  EXPECT_TRUE(Q7_NetworkIcon::HasShownIcon());
  SetBusy(false);
  ToNextPoll();
  EXPECT_EQ(Q7_NetworkIcon::GetStatus(), 0);
  EXPECT_TRUE(Q7_NetworkIcon::HasShownIcon());
  // A second icon made later still sees the class-wide values.
  first->Close();
  m_Held.clear();
  Q7_NetworkIcon* second = Make(nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(Q7_NetworkIcon::HasShownIcon());
}

TEST_F(NetworkIcon, WithoutASlideEdgeTheFramesStillChangeAndANewSizeReachesTheIcon) {
  Q7_NetworkIcon* icon = Make(nullptr, 200, 40, 30);
  ASSERT_NE(icon, nullptr);
  Frame();
  Q7_RecyclableStaticGraphic* child = icon->GetIcon();
  EXPECT_FLOAT_EQ(child->GetSize().x, 40.0f);
  EXPECT_FLOAT_EQ(child->GetSize().y, 30.0f);
  EXPECT_FLOAT_EQ(child->GetPosition().x, -20.0f);
  EXPECT_FLOAT_EQ(child->GetPosition().y, 0.0f);
  SetBusy(true);
  Frame(Q7_NetworkIcon::kPollInterval);
  EXPECT_EQ(child->GetFrame(), 1u);
  g_Reach = TransportReach::kUnreachable;
  ToNextPoll();
  EXPECT_EQ(child->GetFrame(), 2u);
  EXPECT_TRUE(icon->GetSlide().GetEdge().IsNone());

  icon->SetSize(64, 48);
  Frame();
  EXPECT_FLOAT_EQ(child->GetSize().x, 64.0f);
  EXPECT_FLOAT_EQ(child->GetSize().y, 48.0f);
  EXPECT_FLOAT_EQ(child->GetPosition().x, -32.0f);
}

}  // namespace
