// Support for the hand-over band's tests: the front-end controls' world (a front end with one
// screen, the box meshes and the test font) with the bar meshes: "HealthBar" and the four
// "HealthFade" frames, each a clip whose time is the length, the segment's "locator2" at its
// right end; an edge table on a display of 1024 x 768.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "ControlsFixture.h"
#include "Support/EdgeFixture.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/ZelPtr.h"

class BaseWindow;

namespace HudBarTest {

class BarsWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  BaseWindow* Root() const;
  // n frames of the whole tree (layout, graphic pass, logic tick), 20 ms each.
  void Frames(uint32_t n);

  VunksTest::TestFontImp m_Font;
  ControlsTest::ScreenWorld m_World;
  ZelPtr<TextMan> m_Texts;
  std::unique_ptr<EdgeTest::EdgeTable> m_Edges;
  uint32_t m_Time = 0;
};

}  // namespace HudBarTest
