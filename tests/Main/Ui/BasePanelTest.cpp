// The slide-in panel on a screen, frames of 20 ms on an injected clock: the slide's timing and
// the states it reports, the callbacks of requested shows and hides, suspension and the modal
// hand-over, parking while hidden, the fade colour, the background box, and the records it
// refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "PanelRecords.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "XBase/Zelmo.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"

namespace {

using Edges = ScreenEdgeManager;
using FrontEndHarness::UiWorld;
using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Zero = GenericCallback::ZeroParam<Recorder>;

// The id under which the class record registers the panel; CreatePanel and the fixture's
// ReplaceClass call must name the same one, or the screen would be asked for a class that is not
// there.
const _ZELGUID CLSID_RecordingPanel = {0x5eb1a0b1, 0x7c01, 0x4e01, {0x81, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x81}};

// A panel that records its hooks in the order they run.
class RecordingPanel : public BasePanel {
  ZEL_DECLARE_CLASS(RecordingPanel, XEntityClass)

 public:
  // Passes this class's id to the shared Create, so the class has to be registered before the
  // first panel is made; PanelScreen sees to that in its constructor.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) {
    return Create<BasePanel>(CLSID_RecordingPanel, kPanel_Base, record);
  }
  // The overrides append a word and do not call the base's hooks. Tests compare the whole vector,
  // so a missing, repeated or misplaced hook fails as well as a wrong one.
  void OnHidden() override { hooks.push_back("hidden"); }
  void OnShown() override { hooks.push_back("shown"); }
  void OnHiding() override { hooks.push_back("hiding"); }
  void OnShowing() override { hooks.push_back("showing"); }
  void OnSuspended() override { hooks.push_back("suspended"); }
  void OnUnSuspended() override { hooks.push_back("unsuspended"); }
  // Nothing empties this, so a comparison covers everything since the panel was made.
  std::vector<std::string> hooks;
};

}  // namespace

// Stands before the definition of s_Class, which takes the address of the record made here.
ZEL_CLASS_RECORD(RecordingPanel, "RecordingPanel", CLSID_RecordingPanel, &g_VunksVUDUnit, 0);
XEntityClass RecordingPanel::s_Class(&s_RecordingPanel_Record, BasePanel::StaticClass(),
                                     &ZelFactory<RecordingPanel>);

namespace {

// "NULL" in a bundle of the test's own, so that the windows' nodes exist.
struct NodeResources {
  // The pools are sized before the descriptor is made and loaded. A gtest fatal assertion cannot
  // be used in a constructor, so the outcome is kept in loaded for PanelScreen to check.
  NodeResources() {
    XrmTest::SizePools(VunksGetSettingsTable());
    ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
    loaded = XrmTest::LoadDescriptors(kBundle, {null.Get()}) == ZEL_OK;
  }
  ~NodeResources() { GrmUnloadBundle(kBundle); }
  static constexpr const char* kBundle = "BasePanelTest";
  bool loaded = false;
};

// A plain screen whose panels lie on the display's sides and slide on edges of their own.
struct PanelScreen {
  // The resources member is built before this body runs, so the "NULL" node can be had by the time
  // the screen opens. The recording class is put in place before any panel is asked for.
  explicit PanelScreen(UiWorld& u) : ui(u) {
    EXPECT_TRUE(resources.loaded);
    FrontEndTest::ReplaceClass(CLSID_RecordingPanel, RecordingPanel::StaticClass());
    screen = ui.OpenScreen(BaseScreen::StaticClass());
  }
  // Runs before the members are destroyed, so the screen is cleaned up while the bundle is still
  // loaded.
  ~PanelScreen() {
    if (screen) screen->CleanUp();
  }
  // The default 250 ms is 12.5 frames of 20 ms, so a full slide takes 13 frames; the frame counts
  // in the tests below rest on that.
  BasePanelStruct Record(const char* name, uint32_t transitionMs = 250) {
    return records.Make(name, "LEFT", "RIGHT", transitionMs);
  }
  // The record comes by value, so changes made to it on the way leave the caller's copy alone. The
  // cast gives null when the slot holds no RecordingPanel, which is why callers assert the result.
  RecordingPanel* Add(BasePanelStruct record) {
    const int32_t index = screen->AddPanelToScreen<RecordingPanel>(record);
    return dynamic_cast<RecordingPanel*>(screen->GetPanel(index));
  }
  RecordingPanel* Add(const char* name, uint32_t transitionMs = 250) { return Add(Record(name, transitionMs)); }
  // Reads how far the slide has come from the edge itself, not from the panel: with the default
  // slide mode 0 is hidden and 1 is shown.
  static float Multiplier(const BasePanel* panel) { return Edges::GetEdgeMultiplier(panel->GetSlideEdge()); }

  // Declared first and so destroyed last: the bundle outlives the screen pointer and the records.
  NodeResources resources;
  UiWorld& ui;
  ZelPtr<BaseScreen> screen;
  FrontEndTest::PanelRecords records;
};

// Masking with all four states and comparing with one of them also proves the other three clear,
// and leaves flags such as kSuspended out of the comparison.
constexpr uint32_t kStates = BasePanel::kHidden | BasePanel::kHiding | BasePanel::kShown | BasePanel::kShowing;

TEST(BasePanel, AShowReportsShowingAtOnceAndShownInTheFrameTheSlideArrives) {
  WithFrontEnd([](World& w) {
    // Twelve steps of 0.08 reach 0.96 and the thirteenth would be 1.04, hence 13 frames. With no
    // transition time the showing state is skipped, so its hook is not expected either.
    const struct {
      uint32_t transitionMs;
      int framesToShown;
      std::vector<std::string> hooks;
    } cases[] = {
        {250, 13, {"showing", "shown"}},  // 0.08 a frame, the last step clipped to 1
        {0, 1, {"shown"}},                // written at once: shown at the next update
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.transitionMs);
      UiWorld ui(w, 480, 320);
      PanelScreen s(ui);
      Recorder r;
      BasePanelStruct record = s.Record("P", c.transitionMs);
      record.shownCallback = Zero::Make(&Recorder::Zero, &r);
      RecordingPanel* panel = s.Add(record);
      ASSERT_NE(panel, nullptr);
      // Lets the new panel settle, so that the show starts from exactly the hidden state.
      ui.Frames(2);
      ASSERT_EQ(panel->GetPanelFlags() & kStates, BasePanel::kHidden);
      ASSERT_EQ(s.screen->ShowPanel(panel->GetScreenIndex()), ZEL_OK);
      for (int frame = 1; frame <= c.framesToShown; ++frame) {
        ui.Frame();
        SCOPED_TRACE(frame);
        if (frame < c.framesToShown) {
          EXPECT_EQ(panel->GetPanelFlags() & kStates, BasePanel::kShowing);
          // The multiplier is a sum of float steps, so it is compared with a tolerance: frame 5
          // should stand near 0.40. The final value is clipped and can be compared exactly.
          EXPECT_NEAR(PanelScreen::Multiplier(panel), 0.08f * static_cast<float>(frame), 1e-4f);
        } else {
          EXPECT_EQ(panel->GetPanelFlags() & kStates, BasePanel::kShown);
          EXPECT_EQ(PanelScreen::Multiplier(panel), 1.0f);
        }
      }
      EXPECT_EQ(panel->hooks, c.hooks);
      // Frames past the arrival would expose a callback that fires again on each update while the
      // panel is up.
      ui.Frames(3);
      EXPECT_EQ(r.calls.size(), 1u) << "the shown callback once";
      // A second show of a shown panel changes nothing.
      s.screen->ShowPanel(panel->GetScreenIndex());
      ui.Frames(3);
      EXPECT_EQ(r.calls.size(), 1u);
      EXPECT_EQ(panel->hooks, c.hooks);
    }
  });
}

TEST(BasePanel, AHideTurnedBackPartWayReversesFromWhereTheSlideStands) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PanelScreen s(ui);
    RecordingPanel* panel = s.Add("P");
    ui.Frame();
    s.screen->ShowPanel(panel->GetScreenIndex());
    // Five steps of 0.08 put the slide at 0.4, well short of shown.
    ui.Frames(5);
    ASSERT_NEAR(PanelScreen::Multiplier(panel), 0.4f, 1e-4f);
    s.screen->HidePanel(panel->GetScreenIndex());
    ui.Frame();
    EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kHiding));
    EXPECT_NEAR(PanelScreen::Multiplier(panel), 0.32f, 1e-4f);
    // From 0.32 four steps reach 0, and the fifth is to spare. Had the hide started over from 1,
    // six frames would leave it at 0.52 and still hiding.
    ui.Frames(5);
    EXPECT_EQ(panel->GetPanelFlags() & kStates, BasePanel::kHidden);
    // There is no "shown" in the list, because the slide was turned back before it arrived.
    EXPECT_EQ(panel->hooks, (std::vector<std::string>{"showing", "hiding", "hidden"}));
  });
}

TEST(BasePanel, AKillWhenHiddenPanelIsRemovedOnlyAfterARequestedHide) {
  WithFrontEnd([](World& w) {
    // The ways a panel can come to be hidden: by request, by a modal panel's suspension, by
    // suspension after a request that was taken back, and by a request made while it is hidden
    // already.
    enum Way { kRequested, kSuspended, kTurnedBackThenSuspended, kAlreadyHidden };
    const struct {
      Way way;
      bool removed;
    } cases[] = {{kRequested, true}, {kSuspended, false}, {kTurnedBackThenSuspended, false}, {kAlreadyHidden, true}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.way);
      UiWorld ui(w, 480, 320);
      PanelScreen s(ui);
      Recorder hidden;
      BasePanelStruct record = s.Record("K");
      record.removeWhenHidden = 1;
      record.hiddenCallback = Zero::Make(&Recorder::Zero, &hidden);
      RecordingPanel* panel = s.Add(record);
      BasePanelStruct modalRecord = s.Record("M");
      modalRecord.modal = 1;
      RecordingPanel* modal = s.Add(modalRecord);
      ASSERT_TRUE(panel && modal);
      // Kept aside because the panel may be gone after the frames below; the slot is then looked
      // up by index and not through the pointer.
      const int32_t index = panel->GetScreenIndex();
      ui.Frame();
      if (c.way != kAlreadyHidden) {
        s.screen->ShowPanel(index);
        // Thirteen frames for the slide and two to spare.
        ui.Frames(15);
      }
      switch (c.way) {
        case kRequested:
          s.screen->HidePanel(index);
          break;
        // The modal panel's show pushes this one out of view without a hide request, so it must
        // stay in its slot to be brought back later.
        case kSuspended:
          s.screen->ShowPanel(modal->GetScreenIndex());
          break;
        // Three frames of hiding bring the slide to 0.76 before the show reverses it. The later
        // suspension then checks that the withdrawn request leaves nothing behind that would
        // remove the panel.
        case kTurnedBackThenSuspended:
          s.screen->HidePanel(index);
          ui.Frames(3);
          s.screen->ShowPanel(index);
          ui.Frames(15);
          ASSERT_TRUE(panel->HasPanelFlag(BasePanel::kShown));
          s.screen->ShowPanel(modal->GetScreenIndex());
          break;
        // With no slide to wait for, the flag is set within the call, before any frame runs.
        case kAlreadyHidden:
          s.screen->HidePanel(index);
          EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kPendingRemoval)) << "at once";
          break;
      }
      // The frames' logic updates remove a flagged panel from its slot.
      ui.Frames(16);
      EXPECT_EQ(s.screen->GetPanel(index) == nullptr, c.removed);
      // The callback belongs to a requested hide that really slides out. Hiding a panel that is
      // hidden already removes it but does not call back, and neither does a suspension.
      EXPECT_EQ(hidden.calls.size(), c.way == kRequested ? 1u : 0u);
      // The pointer is read only in the cases where the slot still holds the panel.
      if (!c.removed) {
        EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kSuspended));
      }
    }
  });
}

TEST(BasePanel, SuspensionTakesOnlyActivePanelsAndModalPanelsBringThemBackNewestFirst) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PanelScreen s(ui);
    RecordingPanel* a = s.Add("A");
    BasePanelStruct m1 = s.Record("M1"), m2 = s.Record("M2");
    m1.modal = m2.modal = 1;
    RecordingPanel* first = s.Add(m1);
    RecordingPanel* second = s.Add(m2);
    ASSERT_TRUE(a && first && second);
    // A hidden panel: nothing to suspend.
    EXPECT_FALSE(a->Suspend(7));
    EXPECT_EQ(a->GetPanelFlags() & kStates, BasePanel::kHidden);
    EXPECT_FALSE(a->HasPanelFlag(BasePanel::kSuspended));
    EXPECT_TRUE(a->hooks.empty());
    ui.Frame();
    s.screen->ShowPanel(a->GetScreenIndex());
    ui.Frames(15);
    // Each modal panel suspends what is up and waits until every panel is hidden.
    s.screen->ShowPanel(first->GetScreenIndex());
    // Checked before any frame runs: the suspension takes effect inside the modal panel's
    // ShowPanel, and only the slide out needs time.
    EXPECT_TRUE(a->HasPanelFlag(BasePanel::kSuspended));
    // A panel comes back only for the id it was suspended with, so ending one suspension cannot
    // release a panel held by another.
    EXPECT_FALSE(a->UnSuspend(a->GetSuspendId() + 1)) << "another suspension's id";
    // The outgoing panel needs 13 frames and the waiting modal panel 13 more, so 30 leave four to
    // spare.
    ui.Frames(30);
    ASSERT_TRUE(first->HasPanelFlag(BasePanel::kShown));
    s.screen->ShowPanel(second->GetScreenIndex());
    ui.Frames(30);
    ASSERT_TRUE(second->HasPanelFlag(BasePanel::kShown));
    EXPECT_TRUE(first->HasPanelFlag(BasePanel::kHidden | BasePanel::kSuspended));
    // The newest suspension comes back first.
    s.screen->HidePanel(second->GetScreenIndex());
    ui.Frames(30);
    EXPECT_TRUE(first->HasPanelFlag(BasePanel::kShown));
    // Hiding the second modal panel frees what it suspended, which is the first; this panel was
    // suspended by the first and has to wait for that one to go.
    EXPECT_TRUE(a->HasPanelFlag(BasePanel::kHidden));
    s.screen->HidePanel(first->GetScreenIndex());
    ui.Frames(30);
    EXPECT_TRUE(a->HasPanelFlag(BasePanel::kShown));
    EXPECT_FALSE(a->HasPanelFlag(BasePanel::kSuspended));
    // The order matters: the suspended hook runs before the slide out begins and the unsuspended
    // hook before the slide back in, with a full hide and a full show around them.
    EXPECT_EQ(a->hooks, (std::vector<std::string>{"showing", "shown", "suspended", "hiding", "hidden", "unsuspended",
                                                  "showing", "shown"}));
  });
}

TEST(BasePanel, AHideOfAHiddenPanelDropsItsQueuedShow) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PanelScreen s(ui);
    BasePanelStruct record = s.Record("M");
    record.modal = 1;
    RecordingPanel* modal = s.Add(record);
    RecordingPanel* other = s.Add("B");
    ui.Frame();
    s.screen->ShowPanel(other->GetScreenIndex());
    // Three frames leave the other panel at 0.24, still showing, so the modal panel cannot start
    // at once and is queued.
    ui.Frames(3);
    s.screen->ShowPanel(modal->GetScreenIndex());
    ASSERT_TRUE(modal->HasPanelFlag(BasePanel::kWaitingToShow));
    s.screen->HidePanel(modal->GetScreenIndex());
    EXPECT_FALSE(modal->HasPanelFlag(BasePanel::kWaitingToShow));
    // Time enough for the other panel to slide out and a queued show to slide in, so a request
    // left behind would be seen here.
    ui.Frames(30);
    EXPECT_EQ(modal->GetPanelFlags() & kStates, BasePanel::kHidden);
    EXPECT_TRUE(modal->hooks.empty());
  });
}

TEST(BasePanel, AHiddenPanelIsParkedWithItsTreeHiddenAndItsChildrenStandAboutTheCentre) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PanelScreen s(ui);
    // A panel on the display's right half; a child placed at (10, 20) without edges.
    BasePanelStruct record = s.Record("P");
    // Moves the panel's own centre away from the display's. On a full-width panel the two
    // coincide, and a child placed about the panel's centre would pass unnoticed.
    record.leftEdge = "CENTER_X";
    RecordingPanel* panel = s.Add(record);
    ASSERT_NE(panel, nullptr);
    ScreenControlStruct_StaticGraphic child;
    child.name = "Child";
    // Ties the control to the panel through its screen index; visibility then follows the panel.
    child.screenIndex = panel->GetScreenIndex();
    child.x = 10, child.y = 20;
    ZelPtr<BaseWindow> made = s.screen->AddControl(&child);
    ASSERT_TRUE(made);
    ui.Frame();
    const auto nodeZ = [&] { return panel->GetRootNode()->GetPosition()->z; };
    EXPECT_EQ(nodeZ(), BasePanel::kParkedZ);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_FALSE(made->IsVisible());
    s.screen->ShowPanel(panel->GetScreenIndex());
    ui.Frame();
    EXPECT_EQ(nodeZ(), 0.0f) << "back as soon as it moves";
    EXPECT_TRUE(made->IsVisible());
    ui.Frames(13);
    // Proves that the panel is off centre, which gives the child's unchanged (10, 20) below its
    // meaning.
    EXPECT_GT(panel->GetPosition().x, 0.0f);
    const XVector3 at = made->GetAbsolutePosition();
    EXPECT_FLOAT_EQ(at.x, 10);
    EXPECT_FLOAT_EQ(at.y, 20);
    // From fully shown, 13 frames take the slide back to 0, where the panel is parked again.
    s.screen->HidePanel(panel->GetScreenIndex());
    ui.Frames(13);
    EXPECT_EQ(nodeZ(), BasePanel::kParkedZ);
    EXPECT_FALSE(made->IsVisible());
    // The flag setters park and un-park as well.
    panel->ClearPanelFlags(BasePanel::kHidden);
    EXPECT_EQ(nodeZ(), 0.0f);
    EXPECT_TRUE(made->IsVisible());
    // No frame runs between the setter and the check, so parking is done by the flag change itself
    // and not by the next update.
    panel->SetPanelFlags(BasePanel::kHidden);
    EXPECT_EQ(nodeZ(), BasePanel::kParkedZ);
  });
}

TEST(BasePanel, TheFadeFollowsTheSlideInEitherDirection) {
  WithFrontEnd([](World& w) {
    for (uint32_t direction : {0u, 1u}) {
      SCOPED_TRACE(direction);
      UiWorld ui(w, 480, 320);
      PanelScreen s(ui);
      BasePanelStruct record = s.Record("F");
      // Mode 0 runs the edge from 0 up to 1 as the panel comes in, mode 1 from 1 down to 0.
      record.slideMode = direction;
      record.fadeColour[0] = 200, record.fadeColour[1] = 100, record.fadeColour[2] = 50, record.fadeColour[3] = 250;
      RecordingPanel* panel = s.Add(record);
      ASSERT_NE(panel, nullptr);
      const float hidden = direction == 0 ? 0.0f : 1.0f;
      EXPECT_EQ(PanelScreen::Multiplier(panel), hidden);
      // The fade starts fully transparent in both directions, so its alpha has to follow how far
      // the panel is shown and not the raw multiplier, which is 1 here in mode 1.
      EXPECT_EQ(panel->GetFadeColour().a, 0);
      ui.Frame();
      s.screen->ShowPanel(panel->GetScreenIndex());
      ui.Frames(13);
      EXPECT_EQ(PanelScreen::Multiplier(panel), 1.0f - hidden);
      const XColor4ub f = panel->GetFadeColour();
      EXPECT_EQ(f.r, 200);
      EXPECT_EQ(f.g, 100);
      EXPECT_EQ(f.b, 50);
      // Once shown, the alpha is the record's own 250 and not full opacity.
      EXPECT_EQ(f.a, 250);
    }
  });
}

TEST(BasePanel, TheBackgroundBoxLiesOnLayer58OnThePanelAndShowsOnlyWhileThePanelIsUp) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PanelScreen s(ui);
    BasePanelStruct plain = s.Record("Plain");
    // Without a box style in the record no box is made, and the getter answers null.
    EXPECT_EQ(s.Add(plain)->GetBackgroundBox(), nullptr);
    BasePanelStruct record = s.Record("Boxed");
    record.boxStyle = 1;
    // Keeps the panel to the upper half, so a box left at the display's centre or given the
    // display's full height would not match.
    record.bottomEdge = "CENTER_Y";
    RecordingPanel* panel = s.Add(record);
    ASSERT_NE(panel, nullptr);
    MenuBox* box = panel->GetBackgroundBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLayer(), 58);
    ui.Frame();
    EXPECT_FALSE(box->IsVisible());
    s.screen->ShowPanel(panel->GetScreenIndex());
    ui.Frame();
    EXPECT_TRUE(box->IsVisible()) << "showing";
    ui.Frames(13);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_FLOAT_EQ(box->GetPosition().y, panel->GetPosition().y);
    // The upper half of a 320-high display is 160 high and centred at 80; the bounds of 70 here
    // and 150 for the height leave some room.
    EXPECT_GT(box->GetPosition().y, 70.0f) << "the display's upper half";
    EXPECT_FLOAT_EQ(box->GetSize().x, panel->GetSize().x);
    EXPECT_FLOAT_EQ(box->GetSize().y, panel->GetSize().y);
    EXPECT_GT(box->GetSize().y, 150.0f);
    s.screen->HidePanel(panel->GetScreenIndex());
    ui.Frame();
    EXPECT_TRUE(box->IsVisible()) << "hiding";
    // With the frame before it this makes 14, one more than the slide needs.
    ui.Frames(13);
    EXPECT_FALSE(box->IsVisible());
  });
}

TEST(BasePanel, ARecordWithoutANameAParentOrOneOfItsFiveEdgesMakesNoPanel) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PanelScreen s(ui);
    // Pointers to members let one loop blank each required field in turn, starting from a record
    // that is otherwise good.
    const char* BasePanelStruct::*const fields[] = {&BasePanelStruct::name,      &BasePanelStruct::topEdge,
                                                    &BasePanelStruct::bottomEdge, &BasePanelStruct::leftEdge,
                                                    &BasePanelStruct::rightEdge, &BasePanelStruct::slideEdge};
    for (const char* BasePanelStruct::*field : fields) {
      for (const char* blank : {static_cast<const char*>(nullptr), ""}) {
        // A fresh capture each round, so the count of one belongs to this record alone.
        VunksTest::LogCapture log;
        BasePanelStruct record = s.Record("Bad");
        record.*field = blank;
        EXPECT_EQ(s.screen->AddPanelToScreen<RecordingPanel>(record), 99999);
        // The first free index is still 200, so a refused panel does not keep the slot it was to
        // have.
        EXPECT_EQ(s.screen->GetFirstFreePanelIndex(), 200);
        EXPECT_EQ(log.Count("BasePanel: panel"), 1u) << log.Text();
      }
    }
    BasePanelStruct record = s.Record("NoParent");
    // Reserving a slot succeeds without a requested parent, so the parent is cleared after that
    // step and CreatePanel called directly to meet the refusal.
    record.requestedParent = nullptr;
    ASSERT_EQ(s.screen->ReservePanelSlot(record), 0u);
    record.parent = nullptr;
    EXPECT_FALSE(RecordingPanel::CreatePanel(record));
    // The setup alone: refused with 0x80000008 and nothing taken from the record.
    ZelPtr<RecordingPanel> loose(
        static_cast<RecordingPanel*>(static_cast<IXSerializable*>(RecordingPanel::StaticClass()->CreateInstance())));
    record = s.Record("Loose");
    // The parent is valid here, which leaves the missing slide edge as the one reason to refuse.
    record.parent = s.screen->GetPanelParentWindow();
    record.slideEdge = nullptr;
    EXPECT_EQ(loose->Setup(record), static_cast<ZelResult>(0x80000008u));
    // The name stays empty although the record had one, so the checks come before anything is
    // copied; the index likewise keeps 99999, the value a failed add returns.
    EXPECT_TRUE(loose->GetName() == "");
    EXPECT_EQ(loose->GetScreenIndex(), 99999);
  });
}

TEST(BasePanel, ASlideEdgeThatDoesNotExistNeverMovesAndReportsNothing) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    PanelScreen s(ui);
    Recorder r;
    BasePanelStruct record = s.Record("Lost");
    // Unlike a blank name, an unknown one does not stop the panel from being made; it is logged
    // once and the panel has no edge to slide on.
    record.slideEdge = "NoSuchEdge";
    record.shownCallback = Zero::Make(&Recorder::Zero, &r);
    VunksTest::LogCapture log;
    RecordingPanel* panel = s.Add(record);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(log.Count("no slide edge named NoSuchEdge"), 1u) << log.Text();
    ui.Frame();
    s.screen->ShowPanel(panel->GetScreenIndex());
    // Longer than the 13 frames of a normal slide, so a show that was merely slow would have
    // arrived.
    ui.Frames(20);
    EXPECT_EQ(panel->GetPanelFlags() & kStates, BasePanel::kHidden);
    EXPECT_TRUE(panel->hooks.empty());
    EXPECT_TRUE(r.calls.empty());
  });
}

}  // namespace
