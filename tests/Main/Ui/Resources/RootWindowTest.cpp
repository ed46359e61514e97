// The root window's scene node: made from "NULL" at the display centre, moved by the ratio of
// the display's new size to its previous one, its own node answered even under another window.
#include <gtest/gtest.h>

#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "XBase/ZelPtr.h"
#include "XInput/DisplayMetrics.h"
#include "XrmBundleWriter.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"

namespace {

constexpr const char* kBundle = "RootWindowTest";

// Each test starts with a bundle holding the one descriptor "NULL" and with known display sizes,
// because the display metrics are global and outlive a test.
class RootWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    XrmTest::SizePools(VunksGetSettingsTable());
    ZelPtr<XNullDescriptor> d = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
    ASSERT_EQ(XrmTest::LoadDescriptors(kBundle, {d.Get()}), ZEL_OK);
    // 480 x 320, after 240 x 160: each axis has a previous size.
    SetDisplayWidth(240);
    SetDisplayHeight(160);
    // The size being replaced becomes the previous one, so the small size has to be set first.
    SetDisplayWidth(480);
    SetDisplayHeight(320);
    // Clears the change those four calls raised, so that the first GraphicUpdate finds nothing to
    // follow.
    ClearDisplaySizeChanged();
  }
  void TearDown() override {
    GrmUnloadBundle(kBundle);
    ClearDisplaySizeChanged();
  }
};

TEST_F(RootWindows, TheNodeStartsAtTheCentreAndFollowsTheDisplayByItsRatio) {
  ZelPtr<RootWindow> root(new RootWindow);
  EXPECT_TRUE(root->IsFocusable());
  EXPECT_EQ(root->GetUpdateType(), 6u);
  root->Initialize();
  IXResourceInstance* node = root->GetRootNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(root->pResource(), node);
  // Half of 480 x 320.
  EXPECT_FLOAT_EQ(node->GetPosition()->x, 240);
  EXPECT_FLOAT_EQ(node->GetPosition()->y, 160);
  root->GraphicUpdate(0);  // no change: stays
  EXPECT_FLOAT_EQ(node->GetPosition()->x, 240);
  SetDisplayWidth(960);
  SetDisplayHeight(640);
  // The ratio is 960 / 480 = 2 across and 640 / 320 = 2 down, taking (240, 160) to (480, 320).
  root->GraphicUpdate(0);
  EXPECT_FLOAT_EQ(node->GetPosition()->x, 480);
  EXPECT_FLOAT_EQ(node->GetPosition()->y, 320);
  ClearDisplaySizeChanged();
  // A node the screen moved elsewhere keeps its relative place.
  node->SetPosition({100, 80, 3}, false);
  SetDisplayWidth(480);
  SetDisplayHeight(320);
  // Both ratios are now 0.5, so (100, 80) becomes (50, 40), while z has no display axis and stays
  // 3.
  root->GraphicUpdate(20);
  EXPECT_FLOAT_EQ(node->GetPosition()->x, 50);
  EXPECT_FLOAT_EQ(node->GetPosition()->y, 40);
  EXPECT_FLOAT_EQ(node->GetPosition()->z, 3);
  root->CleanUp();
}

TEST_F(RootWindows, APreviousWidthOfZeroCountsAsOne) {
  SetDisplayWidth(0);
  ZelPtr<RootWindow> root(new RootWindow);
  root->Initialize();
  IXResourceInstance* node = root->GetRootNode();
  ASSERT_NE(node, nullptr);
  // A non-zero x makes the ratio visible: with 0 counted as 1 it is 480 / 1, and 2 * 480 = 960.
  node->SetPosition({2, 0, 0}, false);
  SetDisplayWidth(480);
  ASSERT_EQ(GetPreviousDisplayWidth(), 0.0f);
  // Called directly, without GraphicUpdate; the pointer fetched earlier is then read again, so the
  // same node must have moved.
  root->ReplaceRootNode();
  EXPECT_FLOAT_EQ(node->GetPosition()->x, 960);
  root->CleanUp();
}

TEST_F(RootWindows, UnderAnotherWindowItAnswersItsOwnNodeAndWithoutNULLTheAncestors) {
  ZelPtr<RootWindow> outer(new RootWindow), inner(new RootWindow);
  outer->Initialize();
  inner->Initialize();
  ASSERT_NE(outer->GetRootNode(), inner->GetRootNode());
  EXPECT_EQ(inner->pResource(), inner->GetRootNode());
  // A window initialised from here on has no "NULL" to make its node from; TearDown unloads the
  // same name again.
  GrmUnloadBundle(kBundle);
  ZelPtr<RootWindow> bare(new RootWindow);
  bare->Initialize();
  EXPECT_EQ(bare->GetRootNode(), nullptr);
  EXPECT_EQ(bare->pResource(), nullptr);
  // Updating and cleaning up must both cope with a null node.
  bare->GraphicUpdate(0);
  bare->CleanUp();
  outer->CleanUp();
  inner->CleanUp();
}

}  // namespace
