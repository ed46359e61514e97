// The broadcast banner as a test makes it (nothing in the game does yet): the layout edges of a
// display (480 x 320 unless given), the banner made by class id and initialised with its three
// children under the task manager, frames of 20 ms, and everything taken down afterwards, the
// banner's global with it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "Support/EdgeFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/Q7_BroadcastPopup.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/ZelPtr.h"

namespace VunksTest {

class BannerScope {
 public:
  explicit BannerScope(float w = 480.0f, float h = 320.0f) : m_Edges(w, h) {
    m_Banner = CreateByClassId<Q7_BroadcastPopup>(CLSID_Q7_BroadcastPopup);
    EXPECT_TRUE(m_Banner);
    if (!m_Banner) return;
    m_Banner->Initialize();
    m_Banner->PostInitialize();
    // The first frame measures no time: it only settles the layout.
    Frames(1);
  }
  ~BannerScope() {
    if (!m_Banner) return;
    if (TaskMan* tasks = TaskMan::GetInstance()) tasks->KillChildren(m_Banner.Get());
    m_Banner->CleanUp();
    m_Banner.Reset();
  }
  BannerScope(const BannerScope&) = delete;
  BannerScope& operator=(const BannerScope&) = delete;

  // n frames of 20 ms each: the edges' pass, the banner, then its children.
  void Frames(uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
      m_Time += 20;
      EdgeTest::EdgeTable::Frame(m_Time);
      m_Banner->GraphicUpdate(m_Time);
      for (uint32_t c = 0; c < m_Banner->NumChildren(); ++c) m_Banner->GetChild(c)->GraphicUpdate(m_Time);
    }
  }
  // Frames until the banner is fully open, starts closing, or is hidden again (at most limit):
  // the number run, or limit + 1 when it never came to that.
  uint32_t FramesUntilOpen(uint32_t limit = 1000) {
    return FramesUntil([](const Q7_BroadcastPopup& b) { return b.IsSlideAtEnd(true); }, limit);
  }
  uint32_t FramesUntilClosing(uint32_t limit = 1000) {
    return FramesUntil([](const Q7_BroadcastPopup& b) { return b.IsClosing(); }, limit);
  }
  uint32_t FramesUntilHidden(uint32_t limit = 1000) {
    return FramesUntil([](const Q7_BroadcastPopup& b) { return b.IsSlideAtEnd(false); }, limit);
  }

  Q7_BroadcastPopup* operator->() const { return m_Banner.Get(); }
  Q7_BroadcastPopup* Get() const { return m_Banner.Get(); }

 private:
  template <class Reached>
  uint32_t FramesUntil(Reached reached, uint32_t limit) {
    for (uint32_t n = 1; n <= limit; ++n) {
      Frames(1);
      if (reached(*m_Banner)) return n;
    }
    return limit + 1;
  }

  EdgeTest::EdgeTable m_Edges;
  ZelPtr<Q7_BroadcastPopup> m_Banner;
  uint32_t m_Time = 1000;
};

}  // namespace VunksTest
