// Focus navigation: links by letters, selection over comma lists with the pending retry, the
// five key flags consumed in order, the hidden highlight, activation and a window keeping a key.
#include <gtest/gtest.h>

#include <string>

#include "FrontEndFixture.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

namespace {

using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Map = ControlNavigationMap;

// A window that keeps the keys it is asked about while told to.
class KeepingWindow : public BaseWindow {
 public:
  // While true, OnNavigate returns false and the map leaves its selection on this window, though
  // the key is still used up.
  bool keep = false;
  bool OnNavigate(int32_t) override { return !keep; }
};

// A root with focusable children A, B, C, D, each with a main zone that queues a callback.
struct NavWorld {
  explicit NavWorld(World& w) : world(w) {
    // The key flags are static in OSXKeyboard and outlive a test, so they are cleared here and
    // again in the destructor.
    OSXKeyboard::ClearFrontEndKeys();
    root = ZelPtr<BaseWindow>(new BaseWindow);
    w.tasks->AddChild(w.frontEnd, root.Get());
    for (const char* name : {"A", "B", "C", "D"}) {
      ZelPtr<BaseWindow> child(new KeepingWindow);
      child->SetName(name);
      root->AddChild(child.Get());
      // The callback is made with the address of this NavWorld's recorder, so no queued call may
      // run once the NavWorld is gone.
      child->AddFingerPoints(0, true, GenericCallback::ZeroParam<Recorder>::Make(&Recorder::Zero, &recorder), 0, 0,
                             10, 10);
    }
    map.AddWindow(root.Get());
  }
  ~NavWorld() { OSXKeyboard::ClearFrontEndKeys(); }
  BaseWindow* W(const char* name) { return root->FindChild(name); }
  static void Key(uint32_t key) { OSXKeyboard::SetFrontEndKey(key); }

  World& world;
  Recorder recorder;
  ZelPtr<BaseWindow> root;
  Map map;
};

// The letters are read left to right and each direction letter uses up the next name: U takes a, x
// takes none, L takes b and the three Ds take c, d and e. Had x used a name, left would hold c.
TEST(Navigation, LinkLettersTakeOneNameEachAndOtherLettersNone) {
  Map map;
  map.SetLinks("X", "UxLDDD", "a", "b", "c", "d", "e");
  const structControlNavigation* e = map.GetEntry(map.FindEntry("X"));
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->up.size(), 1u);
  EXPECT_STREQ(e->up[0].c_str(), "a");
  ASSERT_EQ(e->left.size(), 1u);
  EXPECT_STREQ(e->left[0].c_str(), "b");
  ASSERT_EQ(e->down.size(), 3u);
  EXPECT_STREQ(e->down[2].c_str(), "e");
  EXPECT_TRUE(e->right.empty());
  EXPECT_EQ(e->shortcutButton, -1);
  map.SetShortcutButton("X", 2);
  EXPECT_EQ(map.GetEntry(0)->shortcutButton, 2);
  EXPECT_EQ(map.GetEntryCount(), 1u);
  // An empty name finds no entry and a null one makes none; both give -1 rather than an index.
  EXPECT_EQ(map.FindEntry(""), -1);
  EXPECT_EQ(map.AddEntry(nullptr), -1);
}

TEST(Navigation, ASelectionListTakesTheFirstUsableNameAndRetriesUntilOneIs) {
  WithFrontEnd([](World& w) {
    NavWorld n(w);
    n.W("A")->SetFlag(BaseWindow::kFlagDisabled, true);
    n.map.SetSelected("A,B");
    EXPECT_STREQ(n.map.GetSelected().c_str(), "B");
    // Neither there yet: pending, retried at every update.
    n.map.SetSelected("E,F");
    EXPECT_TRUE(n.map.GetSelected().IsEmpty());
    EXPECT_STREQ(n.map.GetPending().c_str(), "E,F");
    n.map.Update(true);
    EXPECT_TRUE(n.map.GetSelected().IsEmpty());
    // F joins root after root was handed to the map, so the retry has to search the windows
    // afresh. E is still missing, so the second name of the pending list wins.
    ZelPtr<BaseWindow> f(new BaseWindow);
    f->SetName("F");
    n.root->AddChild(f.Get());
    n.map.Update(true);
    EXPECT_STREQ(n.map.GetSelected().c_str(), "F");
    EXPECT_TRUE(f->IsFocused());
    EXPECT_TRUE(n.map.GetPending().IsEmpty());
    // An empty text: no selection and inactive until the next Update(true).
    n.map.SetSelected("");
    EXPECT_TRUE(n.map.GetSelected().IsEmpty());
    EXPECT_FALSE(n.map.IsActive());
    EXPECT_FALSE(f->IsFocused());
  });
}

TEST(Navigation, DirectionsFollowTheLinksPastHiddenWindowsOneKeyAnUpdate) {
  WithFrontEnd([](World& w) {
    NavWorld n(w);
    n.map.SetLinks("A", "RR", "B", "C");
    n.map.SetLinks("C", "UD", "A", "D");
    // B is the first of A's two right links; hidden, it is passed over and C is taken.
    n.W("B")->SetShown(false);
    n.map.SetSelected("A");
    // This update makes the map active and drops the keys set before it, so the key under test is
    // set afterwards.
    n.map.Update(true);
    EXPECT_TRUE(n.W("A")->IsFocused());
    NavWorld::Key(Map::kKeyRight);
    EXPECT_TRUE(n.map.Update(true));
    EXPECT_STREQ(n.map.GetSelected().c_str(), "C");
    EXPECT_FALSE(n.W("A")->IsFocused());
    EXPECT_TRUE(n.W("C")->IsFocused());
    // Up and down in one frame: up now, down next.
    NavWorld::Key(Map::kKeyUp);
    NavWorld::Key(Map::kKeyDown);
    EXPECT_TRUE(n.map.Update(true));
    EXPECT_STREQ(n.map.GetSelected().c_str(), "A");
    // Selecting by name leaves the waiting down flag alone: the next update still finds it and
    // goes from C to D. After that no flag is left and Update returns false.
    n.map.SetSelected("C");
    EXPECT_TRUE(n.map.Update(true));
    EXPECT_STREQ(n.map.GetSelected().c_str(), "D");
    EXPECT_FALSE(n.map.Update(true));
  });
}

TEST(Navigation, AnEmptyDirectionFallsThroughToSelectAndTheHiddenHighlightComesFirst) {
  WithFrontEnd([](World& w) {
    NavWorld n(w);
    // A has an entry but no links, so left finds nothing to move to and the same update goes on to
    // select, which queues A's callback.
    n.map.AddEntry("A");
    n.map.SetSelected("A");
    n.map.Update(true);
    NavWorld::Key(Map::kKeyLeft);
    NavWorld::Key(Map::kKeySelect);
    EXPECT_TRUE(n.map.Update(true));
    EXPECT_EQ(w.frontEnd->GetCallbackQueue().GetPendingCount(), 1u);
    EXPECT_TRUE(w.frontEnd->IsCallbackQueued("A"));
    n.map.SetHighlightVisible(false);
    EXPECT_FALSE(n.W("A")->IsFocused());
    // With the highlight hidden, the first select only brings it back and the count stays at 1;
    // the second queues A's callback again, making 2, as nothing here runs the queue in between.
    NavWorld::Key(Map::kKeySelect);
    EXPECT_TRUE(n.map.Update(true));
    EXPECT_TRUE(n.W("A")->IsFocused());
    EXPECT_EQ(w.frontEnd->GetCallbackQueue().GetPendingCount(), 1u);
    NavWorld::Key(Map::kKeySelect);
    EXPECT_TRUE(n.map.Update(true));
    EXPECT_EQ(w.frontEnd->GetCallbackQueue().GetPendingCount(), 2u);
  });
}

TEST(Navigation, BecomingActiveDropsTheKeysAndAWindowMayKeepAKey) {
  WithFrontEnd([](World& w) {
    NavWorld n(w);
    n.map.SetLinks("A", "R", "B");
    n.map.SetSelected("A");
    NavWorld::Key(Map::kKeyRight);
    NavWorld::Key(Map::kKeySelect);
    EXPECT_FALSE(n.map.Update(true));  // becoming active
    EXPECT_FALSE(OSXKeyboard::TakeFrontEndKey(Map::kKeyRight, false));
    EXPECT_FALSE(n.map.Update(true));
    EXPECT_STREQ(n.map.GetSelected().c_str(), "A");
    static_cast<KeepingWindow*>(n.W("A"))->keep = true;
    NavWorld::Key(Map::kKeyRight);
    // Update returns true for a key that was used, even when the window kept it and the selection
    // stood still.
    EXPECT_TRUE(n.map.Update(true));
    EXPECT_STREQ(n.map.GetSelected().c_str(), "A");
    EXPECT_FALSE(OSXKeyboard::TakeFrontEndKey(Map::kKeyRight, false));
    // Inactive: the highlight goes and keys wait.
    EXPECT_FALSE(n.map.Update(false));
    EXPECT_FALSE(n.W("A")->IsFocused());
    NavWorld::Key(Map::kKeySelect);
    EXPECT_FALSE(n.map.Update(false));
    EXPECT_TRUE(OSXKeyboard::TakeFrontEndKey(Map::kKeySelect, false));
    // Navigable: an entry and a window that can take focus.
    EXPECT_TRUE(n.map.IsNavigable("A"));
    EXPECT_FALSE(n.map.IsNavigable("C"));  // no entry
    n.W("B")->SetFlag(BaseWindow::kFlagDisabled, true);
    EXPECT_FALSE(n.map.IsNavigable("B"));
  });
}

}  // namespace
