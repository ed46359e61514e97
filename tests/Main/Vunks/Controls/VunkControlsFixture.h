// Support for the creature controls' tests: the front-end controls' world (a front end with one
// screen, the box meshes and the test font, the clock held by the case) over fixture class
// meshes that hold every idle clip, an accessory mesh of every catalogue item for each class,
// and the picture cache's placeholders, with the accessories' pictures read from the runtime
// tree. The local generator is seeded by each case and the idle table forgotten after it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "XBase/IXStorage.h"
#include "XBase/ZelPtr.h"

class BaseWindow;
class Q7_VunkControl;
struct ScreenControlStruct_Vunk;

namespace VunkControlTest {

// Every clip name of the idle table, once each.
std::vector<std::string> IdleClipNames();
// The class meshes with "Base" and the idle clips (each 0.1 s long) but those of leave[class].
std::vector<ControlsTest::FixtureMesh> ClassMeshes(const std::vector<std::vector<std::string>>& leave = {});

// One start of a clip in a preview: the clip and how often in a row it has played.
struct Play {
  int32_t clip;
  uint32_t count;
  bool operator==(const Play&) const = default;
};

class CreatureWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Files the class meshes (without the clips of leave[class]) again, with everything else.
  void LoadCreatures(const std::vector<std::vector<std::string>>& leave = {});
  BaseWindow* Root() const;
  // A preview of the record under the screen's root window.
  ZelPtr<Q7_VunkControl> Make(ScreenControlStruct_Vunk& desc);
  // A shown preview of the class, w x h at the display centre, facing 1, placement 2.
  ZelPtr<Q7_VunkControl> MakeShown(uint32_t vunkClass, float w = 100, float h = 100);
  // n frames of the whole tree (layout, graphic pass, logic tick), 20 ms each.
  void Frames(uint32_t n);
  // A press and release at the display centre through the screen's pointer pass, and the
  // front end's queue run.
  void Click();
  // The clips the preview starts over n frames, in order.
  std::vector<Play> RecordPlays(Q7_VunkControl& preview, uint32_t frames);

  VunksTest::TestFontImp m_Font;
  ControlsTest::ScreenWorld m_World;
  ZelPtr<TextMan> m_Texts;
  ZelPtr<IXStorage> m_Storage;
  uint32_t m_Time = 1000;
};

// The same world over the built content instead of the fixture meshes: the bundles of the boot
// and of the front end loaded, in the order the game flow loads them, and none of a match's.
class BuiltContentWorld : public CreatureWorld {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace VunkControlTest
