// The game information panel over a plain screen, with the real online services on the scripted
// connection and the panel's one-second step on an injected clock: the record and the records it
// refuses, the controls and their places, the time formats, the countdowns (the remaining time,
// the nudge wait, a match without an opponent), the one games check when the time runs out, the
// nudge and its reply whatever the outcome, the shared edges of a second panel, and the close
// icon that removes the panel so that a late nudge reply reaches nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Online/AsyncGameInfoPanel.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/Zelmo.h"

namespace OnlineScreensTest {
namespace {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;
using Panel = AsyncGameInfoPanel;

// A plain screen that the panels are opened on (the fixture's bottom screen takes no input).
class InfoHostScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(InfoHostScreen, XEntityClass)
};
// The id that Info both registers the class under and pushes the screen with, so the record,
// ReplaceClass and the screen stack all have to use this same constant.
const _ZELGUID kHostClsid = {0x5eb1a001, 0x7a01, 0x4e01, {0x81, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x48}};
ZEL_CLASS_RECORD(InfoHostScreen, "InfoHostScreen", kHostClsid, &g_VunksVUDUnit, 0);
XEntityClass InfoHostScreen::s_Class(&s_InfoHostScreen_Record, BaseScreen::StaticClass(),
                                     &ZelFactory<InfoHostScreen>);

// Names of the four sides. Description hands them to the record and Info makes edges under them,
// so a name changed in one place and not the other would leave the panel without that side.
constexpr const char *kTop = "infoTestTop", *kBottom = "infoTestBot", *kLeft = "infoTestLeft",
                     *kRight = "infoTestRight";

// Counts the presses of a button.
struct Presses {
  void Press() { ++count; }
  int count = 0;
};

// A record as the games panel fills it: a match against bob, the panel modal and removed once
// hidden, its bottom edge sliding down from "TOP_OFF".
struct Description {
  // A button whose counter is left out gets no callback. The callback points at the counter
  // itself, so the counter must be alive whenever the callback runs.
  explicit Description(Presses* enter = nullptr, Presses* forfeit = nullptr) {
    record.name = "gameInfoPanel";
    record.modal = 1;
    record.boxStyle = 1;
    record.removeWhenHidden = 1;
    // The bottom edge is named twice: once as a side, and last as the edge that the show and hide
    // transition moves. The top side hangs on it, so the panel slides as a whole.
    record.SetSides(kTop, kBottom, kLeft, kRight, kBottom);
    // One day, one hour, one minute and one second (86,400 + 3,600 + 60 + 1), so each part of the
    // formatted time is non-zero and a swapped or dropped part is noticed.
    record.timeRemaining = 90061;
    record.nudgeCountdown = 0;
    record.turnNumber = 4;
    record.gameId = 17;
    record.opponentName = "bob";
    record.standingText = "Winning";
    record.timeRemainingLabel = "Time left:";
    record.turnText = "bob to play";
    record.gameTypeText = "Ranked";
    record.versusText = "vs";
    record.turnNumberLabel = "Turn";
    record.enterButtonText = "Enter";
    record.forfeitButtonText = "Forfeit";
    if (enter) record.enterGameCallback = GenericCallback::ZeroParam<Presses>::Make(&Presses::Press, enter);
    if (forfeit) record.forfeitCallback = GenericCallback::ZeroParam<Presses>::Make(&Presses::Press, forfeit);
  }
  PanelStruct_AsyncGameInfo record;
};

// The panel's frame (made once per process) and the panels it opens on the current screen.
struct Info {
  // The order matters: the classes are registered before the screen is made from its id, the user
  // is signed in before the screen opens, and the edges are there before a record that names them
  // is added.
  explicit Info(OnlineScreens& online) : o(online) {
    using TeamEditor::Relative;
    FrontEndTest::ReplaceClass(CLSID_AsyncGameInfoPanel, Panel::StaticClass());
    FrontEndTest::ReplaceClass(kHostClsid, InfoHostScreen::StaticClass());
    InitAccountRequests();  // the check-games slot, as the saved account's load reserves it
    o.SignIn();
    o.w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("InfoHostScreen", kHostClsid));
    o.w.frontEnd->ShowTopScreen();
    o.ui.Frames(3);
    // Hidden at multiplier 0 on "TOP_OFF", shown 0.9 screen heights below it.
    edges.push_back(Relative(kBottom, "TOP_OFF", "TOP", "BOTTOM", -0.9f, TeamEditor::kVertical, 0.0f));
    // Placed relative to the bottom side, which therefore has to be made first. It stays 0.8
    // screen heights above it while the bottom slides.
    edges.push_back(Relative(kTop, kBottom, "TOP", "BOTTOM", 0.8f, TeamEditor::kVertical));
    // With the right side as far in from the other end, the panel is 0.8 screen widths wide.
    edges.push_back(Relative(kLeft, "LEFT", "LEFT", "RIGHT", 0.1f, TeamEditor::kHorizontal));
    edges.push_back(Relative(kRight, "RIGHT", "LEFT", "RIGHT", -0.1f, TeamEditor::kHorizontal));
  }
  // Added and shown; the panel, or null.
  Panel* Open(PanelStruct_AsyncGameInfo& record) {
    // Each call overwrites the index, so after a second Open, Get answers for the newer panel.
    index = o.Current()->AddPanelToScreen<Panel>(record);
    if (index == kScreenIndex_None) return nullptr;
    o.Current()->ShowPanel(index);
    // Enough frames for the panel to be fully shown. The panel also makes its first one-second
    // step in them, so every countdown is already one lower than the record when this returns.
    o.ui.Frames(12);
    return Get();
  }
  // Looked up afresh on each call instead of kept as a pointer, so a test can see that the panel
  // was removed by getting null.
  Panel* Get() const { return dynamic_cast<Panel*>(o.Current()->GetPanel(index)); }
  // n one-second steps on the injected clock, which runs far ahead of the frames' clock so that
  // the frames make no step of their own.
  void Step(Panel* panel, int n = 1) {
    // 1,001 ms is just over a second, so each call makes one step. The clock carries on between
    // calls and the first big jump from the frames' time still counts as a single step.
    for (int i = 0; i < n; ++i) panel->LogicUpdate(clock += 1001);
  }

  OnlineScreens& o;
  std::vector<EdgeId> edges;
  int32_t index = kScreenIndex_None;
  uint32_t clock = 100000000;
};

// The panel's windows of that name, in the order they were made.
std::vector<BaseWindow*> Named(BaseWindow* panel, const char* name) {
  // Names are not unique: "ProdIcon" is the user picture at 0 and the nudge icon at 1, and
  // "turnText" is whose turn it is at 0 and the turn number at 1. The callers rely on that order.
  std::vector<BaseWindow*> found;
  for (uint32_t i = 0; i < panel->GetChildCount(); ++i)
    if (BaseWindow* child = panel->GetChild(i); child && child->GetName() == name) found.push_back(child);
  return found;
}

std::string TextOf(BaseWindow* window) {
  // The cast gives null for a window that is no text control. The marker text then makes the
  // comparison fail with a readable message instead of a crash.
  const Q7_StaticText* text = Q7_StaticText::Cast(window);
  return text ? text->GetText().c_str() : "<no text>";
}

std::string TextOf(Panel* panel, const char* name, size_t which = 0) {
  const std::vector<BaseWindow*> found = Named(panel, name);
  return which < found.size() ? TextOf(found[which]) : "<none>";
}

bool Disabled(BaseWindow* window) { return window->HasFlag(BaseWindow::kFlagDisabled, false); }

// Answers the oldest waiting requests with a plain success until one of that endpoint, which gets
// reply; false when none came.
bool ReplyTo(OnlineScreens& o, const std::string& endpoint, const ScriptedReply& reply) {
  // Bounded, so that an endpoint that is never asked ends in false and not in an endless loop. At
  // most 16 requests are answered on the way.
  for (int i = 0; i < 16; ++i) {
    // A request may be queued and not yet sent, so up to five frames are run until one is waiting.
    for (int f = 0; f < 5 && o.Waiting() == 0; ++f) o.ui.Frames(1);
    if (o.Waiting() == 0) return false;
    const std::vector<ScriptedOnline::Request> sent = o.Sent();
    // Sent() lists every request in order and the unanswered ones are its tail. With 7 sent and 2
    // waiting, index 5 is the oldest waiting one, the one that the next answer goes to.
    if (sent[sent.size() - o.Waiting()].endpoint == endpoint) return o.Answer(reply);
    if (!o.AnswerEnciphered("0^")) return false;
  }
  return false;
}

// ---- The record and the set-up -----------------------------------------------------------------

TEST(AsyncGameInfoPanel, TheRecordAnswersItsTypeAndHoldsItsCallbacksUntilItGoes) {
  // The callbacks come from the front end's pool.
  WithOnlineScreens([](OnlineScreens&) {
    PanelStruct_AsyncGameInfo record;
    // The record answers to its own type and to the base type, but not to a sibling's. The panel's
    // refusal of foreign records rests on this.
    EXPECT_TRUE(record.IsOfType(kPanel_AsyncGameInfo));
    EXPECT_TRUE(record.IsOfType(kPanel_Base));
    EXPECT_FALSE(record.IsOfType(kPanel_InviteFriend));
    EXPECT_EQ(record.transitionMs, 150u);
    EXPECT_EQ(record.screenIndex, kScreenIndex_None);
    EXPECT_EQ(record.fadeColour[3], 230);
    EXPECT_EQ(record.timeRemaining, 0);
    EXPECT_EQ(record.opponentName, nullptr);
    EXPECT_EQ(record.forfeitButtonText, nullptr);

    Presses presses;
    ZelPtr<FrontEndCallback> callback = GenericCallback::ZeroParam<Presses>::Make(&Presses::Press, &presses);
    // The count is measured and not assumed to be 1, so the test depends on the differences alone:
    // two more while the holder has it twice, none after the release.
    const uint32_t alone = callback->GetRefCount();
    {
      PanelStruct_AsyncGameInfo holder;
      holder.enterGameCallback = callback;
      holder.forfeitCallback = callback;
      EXPECT_EQ(callback->GetRefCount(), alone + 2);
      holder.Reset();
      EXPECT_EQ(callback->GetRefCount(), alone);
      // Set once more after the Reset, so that the destructor has a reference of its own to
      // release when the block ends.
      holder.enterGameCallback = callback;
    }
    EXPECT_EQ(callback->GetRefCount(), alone) << "released by the record's end";
  });
}

TEST(AsyncGameInfoPanel, RecordsOfAnotherTypeOrWithoutTheirSidesMakeNoPanel) {
  WithOnlineScreens([](OnlineScreens& o) {
    Info info(o);
    BaseScreen* screen = o.Current();
    // Its name and sides are valid, which leaves the type code as the one reason to refuse it.
    BasePanelStruct other;
    other.typeCode = kPanel_InviteFriend;
    other.name = "gameInfoPanel";
    other.SetSides(kTop, kBottom, kLeft, kRight, kBottom);
    EXPECT_EQ(screen->AddPanelToScreen<Panel>(other), kScreenIndex_None);
    EXPECT_EQ(Panel::Create(nullptr), nullptr);

    ZelIUnknown* made = ZelCreateInstance(CLSID_AsyncGameInfoPanel);
    ASSERT_NE(made, nullptr) << "registered under its class id";
    // The downcast goes by way of IXSerializable, which is right as long as the instance is handed
    // out as that interface's ZelIUnknown part.
    ZelPtr<Panel> panel(static_cast<Panel*>(static_cast<IXSerializable*>(made)));
    EXPECT_STREQ(panel->GetClass()->GetName(), "AsyncGameInfoPanel");
    // Setup is called directly here, without AddPanelToScreen, so the parent is filled in by hand.
    // Otherwise a missing parent could be what gets the record refused.
    other.parent = screen->GetPanelParentWindow();
    EXPECT_EQ(panel->Setup(other), static_cast<ZelResult>(0x80000008u));
    Description sideless;
    sideless.record.parent = other.parent;
    // The type and the parent are right this time and one side is null, so the missing edge alone
    // has to cause the refusal.
    sideless.record.leftEdge = nullptr;
    EXPECT_EQ(panel->Setup(sideless.record), static_cast<ZelResult>(0x80000008u));
    // The refused record did name "bob", so an empty name shows that Setup checks the record
    // before it copies anything from it.
    EXPECT_TRUE(panel->GetOpponentName().IsEmpty()) << "nothing kept from a refused record";
    EXPECT_EQ(screen->AddPanelToScreen<Panel>(sideless.record), kScreenIndex_None);
  });
}

// ---- The controls ------------------------------------------------------------------------------

TEST(AsyncGameInfoPanel, TheThirteenControlsShowTheRecordInTheirPlaces) {
  WithOnlineScreens([](OnlineScreens& o) {
    Info info(o);
    Description d;
    // The texts are borrowed only until the add returns.
    std::string name = "bob";
    d.record.opponentName = name.c_str();
    Panel* panel = info.Open(d.record);
    ASSERT_NE(panel, nullptr);
    // The borrowed text is replaced once the panel is open. A panel that had kept the pointer
    // instead of a copy would fail the check for "bob" below.
    name = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
    ASSERT_TRUE(panel->HasPanelFlag(BasePanel::kShown));
    EXPECT_EQ(panel->GetBoxStyle(), 1u);

    struct Expected {
      const char* name;
      size_t count;
    };
    // The counts add up to thirteen, and a control made twice fails as well as a missing one. The
    // names, "forfitGameButton" included, have to be spelled as the panel spells them.
    for (const Expected e : {Expected{"ProdIcon", 2}, Expected{"NextNudge", 1}, Expected{"rankedText", 1},
                             Expected{"VsText", 1}, Expected{"opponentName", 1}, Expected{"turnText", 2},
                             Expected{"timeRemaining", 1}, Expected{"winningText", 1},
                             Expected{"forfitGameButton", 1}, Expected{"enterGameButton", 1},
                             Expected{"CloseIcon", 1}})
      EXPECT_EQ(Named(panel, e.name).size(), e.count) << e.name;

    EXPECT_EQ(TextOf(panel, "rankedText"), "Ranked");
    EXPECT_EQ(TextOf(panel, "VsText"), "vs");
    EXPECT_EQ(TextOf(panel, "opponentName"), "bob");
    EXPECT_EQ(TextOf(panel, "turnText", 0), "bob to play");
    // The label, a space and the number are joined by the panel; the record holds "Turn" and 4
    // apart.
    EXPECT_EQ(TextOf(panel, "turnText", 1), "Turn 4");
    EXPECT_EQ(TextOf(panel, "winningText"), "Winning");
    EXPECT_EQ(TextOf(panel, "forfitGameButton"), "Forfeit");
    EXPECT_EQ(TextOf(panel, "enterGameButton"), "Enter");
    // The first frame already made a step: 90,061 s less one.
    EXPECT_EQ(TextOf(panel, "timeRemaining"), "Time left: 01:01:01:00");
    EXPECT_EQ(panel->GetTimeRemaining(), 90060);

    const auto* forfeit = Q7_StaticText::Cast(Named(panel, "forfitGameButton").at(0));
    const auto* enter = Q7_StaticText::Cast(Named(panel, "enterGameButton").at(0));
    EXPECT_EQ(forfeit->GetBoxStyle(), 14u);
    EXPECT_EQ(enter->GetBoxStyle(), 11u);

    // Places: the user picture a square of a third of the screen's height; the nudge icon 0.45
    // of it, centred on its lower right corner; the buttons straddling the panel's bottom edge;
    // the close icon a square of 0.08 panel widths in the panel's top left corner.
    const float H = ScreenEdgeManager::FindEdgePosition("TOP") - ScreenEdgeManager::FindEdgePosition("BOTTOM");
    const float top = ScreenEdgeManager::FindEdgePosition(kTop), bottom = ScreenEdgeManager::FindEdgePosition(kBottom);
    const float left = ScreenEdgeManager::FindEdgePosition(kLeft), right = ScreenEdgeManager::FindEdgePosition(kRight);
    // The sides stand 0.1 screen widths in from either end, so this is 0.8 of the screen's width.
    // The buttons and the close icon scale with it, the two pictures with the screen's height.
    const float W = right - left;
    const std::vector<BaseWindow*> pictures = Named(panel, "ProdIcon");
    const WindowInfo user = UiWorld::Info(pictures.at(0)), nudge = UiWorld::Info(pictures.at(1));
    EXPECT_NEAR(user.top, top - H / 14, 0.05);
    EXPECT_NEAR(user.left, left + H / 14, 0.05);
    EXPECT_NEAR(user.top - user.bottom, 0.33f * H, 0.05);
    EXPECT_NEAR(user.right - user.left, 0.33f * H, 0.05);
    // 0.45 of 0.33 makes the nudge icon's side 0.1485 screen heights.
    EXPECT_NEAR(nudge.top - nudge.bottom, 0.45f * 0.33f * H, 0.05);
    EXPECT_NEAR((nudge.left + nudge.right) / 2, user.right, 0.05);
    EXPECT_NEAR((nudge.top + nudge.bottom) / 2, user.bottom, 0.05);
    for (const char* button : {"forfitGameButton", "enterGameButton"}) {
      const WindowInfo b = UiWorld::Info(Named(panel, button).at(0));
      // 0.045 panel widths above and as much below the bottom edge, so each button is 0.09 panel
      // widths tall.
      EXPECT_NEAR(b.top, bottom + 0.045f * W, 0.05) << button;
      EXPECT_NEAR(b.bottom, bottom - 0.045f * W, 0.05) << button;
    }
    const WindowInfo f = UiWorld::Info(Named(panel, "forfitGameButton").at(0));
    const WindowInfo e = UiWorld::Info(Named(panel, "enterGameButton").at(0));
    // Across the panel the buttons run from 4% to 48% and from 52% to 96%, which leaves the same
    // 4% at both sides and between them.
    EXPECT_NEAR(f.left, left + 0.04f * W, 0.05);
    EXPECT_NEAR(f.right, left + 0.48f * W, 0.05);
    EXPECT_NEAR(e.left, left + 0.52f * W, 0.05);
    EXPECT_NEAR(e.right, right - 0.04f * W, 0.05);
    const WindowInfo close = UiWorld::Info(Named(panel, "CloseIcon").at(0));
    EXPECT_NEAR(close.left, left, 0.05);
    EXPECT_NEAR(close.right, left + 0.08f * W, 0.05);
    EXPECT_NEAR(close.top - close.bottom, 0.08f * W, 0.05);
    EXPECT_NEAR(close.top, top, 0.05) << "in the panel's top left corner";
  });
}

TEST(AsyncGameInfoPanel, TheButtonsQueueTheRecordsCallbacksWhenClicked) {
  WithOnlineScreens([](OnlineScreens& o) {
    Info info(o);
    Presses enter, forfeit;
    Description d(&enter, &forfeit);
    Panel* panel = info.Open(d.record);
    ASSERT_NE(panel, nullptr);
    o.ui.Click(UiWorld::Info(Named(panel, "enterGameButton").at(0)));
    EXPECT_EQ(enter.count, 1);
    // Both counters are read after each click, so callbacks wired to the wrong button would be
    // noticed too.
    EXPECT_EQ(forfeit.count, 0);
    o.ui.Click(UiWorld::Info(Named(panel, "forfitGameButton").at(0)));
    EXPECT_EQ(forfeit.count, 1);
    EXPECT_EQ(enter.count, 1);
  });
}

TEST(AsyncGameInfoPanel, ARecordAtItsDefaultsShowsEmptyLinesAndRunsOutAtOnce) {
  WithOnlineScreens([](OnlineScreens& o) {
    Info info(o);
    // Apart from its name and sides nothing is set: the texts and labels are null and the times
    // are 0. The panel has to open all the same.
    PanelStruct_AsyncGameInfo record;
    record.name = "gameInfoPanel";
    record.SetSides(kTop, kBottom, kLeft, kRight, kBottom);
    Panel* panel = info.Open(record);
    ASSERT_NE(panel, nullptr);
    for (const char* name : {"rankedText", "VsText", "opponentName", "winningText", "forfitGameButton",
                             "enterGameButton"})
      EXPECT_EQ(TextOf(panel, name), "") << name;
    EXPECT_EQ(TextOf(panel, "turnText", 0), "");
    // A null label is taken as empty and the separating space stays.
    EXPECT_EQ(TextOf(panel, "turnText", 1), " 0");
    // 0 less the step made while opening is -1. Floored, that is day -1 plus 86,399 seconds, hence
    // 23:59:59.
    EXPECT_EQ(TextOf(panel, "timeRemaining"), " -1:23:59:59");
    // A null opponent name is not the same as a match without an opponent, so the nudge stays
    // possible.
    EXPECT_FALSE(Disabled(Named(panel, "ProdIcon").at(1)));
    EXPECT_FALSE(Named(panel, "NextNudge").at(0)->IsShown());
  });
}

TEST(AsyncGameInfoPanel, ASecondPanelReusesTheEdgesOfTheFirst) {
  WithOnlineScreens([](OnlineScreens& o) {
    Info info(o);
    Description first, second;
    ASSERT_NE(info.Open(first.record), nullptr);
    // Counted with the first panel open, so the edges it made for its controls are in the number.
    const uint32_t edges = ScreenEdgeManager::GetLiveEdgeCount();
    const int32_t userPicTop = ScreenEdgeManager::FindEdge("userPicTop");
    ASSERT_GE(userPicTop, 0);
    // The panel's name differs but its four sides are the same, so the controls of both belong in
    // the same places and can share edges such as "userPicTop".
    second.record.name = "gameInfoPanel2";
    ASSERT_NE(info.Open(second.record), nullptr);
    EXPECT_EQ(ScreenEdgeManager::GetLiveEdgeCount(), edges);
    EXPECT_EQ(ScreenEdgeManager::FindEdge("userPicTop"), userPicTop);
  });
}

// ---- The time formats and the countdowns -------------------------------------------------------

TEST(AsyncGameInfoPanel, TheTimeFormatsFloorEachPart) {
  struct Case {
    int32_t seconds;
    const char* remaining;
    const char* nudge;
  };
  // The nudge format drops whole hours: 3,700 s is 1 h 1 min 40 s and reads "01:40". Negative
  // times floor each part, so -86,401 is day -2 plus 86,399 s. Division that truncates towards
  // zero would give other digits here.
  for (const Case c : {Case{90060, "L 01:01:01:00", "01:00"}, Case{-1, "L -1:23:59:59", "59:59"},
                       Case{0, "L 00:00:00:00", "00:00"}, Case{3700, "L 00:01:01:40", "01:40"},
                       Case{59, "L 00:00:00:59", "00:59"}, Case{31536000, "L 365:00:00:00", "00:00"},
                       Case{-86401, "L -2:23:59:59", "59:59"}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_STREQ(Panel::FormatTimeRemaining("L", c.seconds).c_str(), c.remaining);
    EXPECT_STREQ(Panel::FormatNudgeTime(c.seconds).c_str(), c.nudge);
  }
  EXPECT_STREQ(Panel::FormatTimeRemaining(nullptr, 61).c_str(), " 00:00:01:01");
}

TEST(AsyncGameInfoPanel, APendingNudgeCountsDownAndEnablesTheIconOnItsLastStep) {
  WithOnlineScreens([](OnlineScreens& o) {
    Info info(o);
    Description d;
    // More than an hour, so the text also shows that the hours are left out.
    d.record.nudgeCountdown = 3700;
    Panel* panel = info.Open(d.record);
    ASSERT_NE(panel, nullptr);
    BaseWindow* icon = Named(panel, "ProdIcon").at(1);
    BaseWindow* next = Named(panel, "NextNudge").at(0);
    // One step ran in the first frame; "NextNudge" shows the count before the step.
    EXPECT_EQ(TextOf(next), "01:40");
    EXPECT_TRUE(next->IsShown());
    EXPECT_TRUE(Disabled(icon));
    EXPECT_EQ(panel->GetNudgeCountdown(), 3699);
    // With the step made while opening this makes 3,699, one short of the whole wait.
    info.Step(panel, 3698);
    EXPECT_TRUE(Disabled(icon)) << "3,699 steps";
    EXPECT_EQ(panel->GetNudgeCountdown(), 1);
    info.Step(panel);
    EXPECT_FALSE(Disabled(icon)) << "the 3,700th step";
    EXPECT_FALSE(next->IsShown());
    // No nudge reply came: the wait is 0, and every later step keeps the icon enabled.
    info.Step(panel, 5);
    EXPECT_FALSE(Disabled(icon));
    EXPECT_EQ(panel->GetNudgeCountdown(), 0);
    // 3,705 steps in all: 1 while opening, then 3,698, 1 and 5. The remaining time goes on
    // counting after the nudge wait has ended.
    EXPECT_EQ(panel->GetTimeRemaining(), 90061 - 3705);
  });
}

TEST(AsyncGameInfoPanel, NoPendingNudgeLeavesTheIconEnabledAndNoOpponentDisablesIt) {
  struct Case {
    const char* opponent;
    int32_t countdown;
    bool disabled, nextShown;
  };
  // A name that begins with "?" stands for no opponent, whatever follows it. The icon is then
  // disabled even with no wait, while "NextNudge" still depends on the countdown alone: shown at
  // 50, hidden at 0.
  for (const Case c : {Case{"bob", 0, false, false}, Case{"?", 50, true, true}, Case{"?bob", 0, true, false}}) {
    SCOPED_TRACE(std::string(c.opponent) + " " + std::to_string(c.countdown));
    WithOnlineScreens([&](OnlineScreens& o) {
      Info info(o);
      Description d;
      d.record.opponentName = c.opponent;
      d.record.nudgeCountdown = c.countdown;
      d.record.timeRemaining = 100;
      Panel* panel = info.Open(d.record);
      ASSERT_NE(panel, nullptr);
      BaseWindow* icon = Named(panel, "ProdIcon").at(1);
      EXPECT_EQ(Disabled(icon), c.disabled);
      EXPECT_EQ(Named(panel, "NextNudge").at(0)->IsShown(), c.nextShown);
      info.Step(panel, 10);
      // Checked again after ten steps, because a step that ends or skips the wait could switch the
      // icon by mistake.
      EXPECT_EQ(Disabled(icon), c.disabled);
      // 100 less the step made while opening and these ten.
      EXPECT_EQ(panel->GetTimeRemaining(), 89) << "the time still counts";
      if (c.opponent[0] == '?') {
        EXPECT_EQ(panel->GetNudgeCountdown(), c.countdown) << "the nudge wait never moves";
      }
    });
  }
}

TEST(AsyncGameInfoPanel, TheRunOutTimeAsksForOneGamesCheckOnly) {
  WithOnlineScreens([](OnlineScreens& o) {
    Info info(o);
    Description d;
    // 3 is left once the panel is open, so the third step of the loop reaches 0 and the seven
    // after it go below.
    d.record.timeRemaining = 4;
    Panel* panel = info.Open(d.record);
    ASSERT_NE(panel, nullptr);
    // Signing in and opening the screen may have asked already, so the checks are counted from
    // here.
    const size_t before = o.Sent("checkGames.php").size();
    // Every check answered at once, so that another one could start on any later step.
    for (int i = 0; i < 10; ++i) {
      info.Step(panel);
      o.ui.Frames(3);
      while (o.Waiting() > 0) ASSERT_TRUE(o.AnswerEnciphered("0^"));
      const size_t checks = o.Sent("checkGames.php").size() - before;
      // The check is due on the step that reaches 0, and the steps from -1 to -7 must not repeat
      // it although the earlier one has been answered.
      EXPECT_EQ(checks, panel->GetTimeRemaining() <= 0 ? 1u : 0u) << panel->GetTimeRemaining();
    }
    EXPECT_EQ(panel->GetTimeRemaining(), -7);
    // -7 floors to day -1 plus 86,393 seconds, which is 23:59:53.
    EXPECT_EQ(TextOf(panel, "timeRemaining"), "Time left: -1:23:59:53");
  });
}

// ---- The nudge ---------------------------------------------------------------------------------

TEST(AsyncGameInfoPanel, OnlyAnAcceptedNudgeSetsTheWaitAndAFailedOneEnablesTheIconAgain) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    bool accepted;
    int32_t countdown;
  };
  // The number after "^" is the wait in seconds. It is held between 0 and 31,536,000 (365 days),
  // so 1e30 cannot overflow the countdown and -5 becomes 0. In a refusal the number is ignored:
  // the 60 must not turn up.
  const Case cases[] = {
      {"accepted, 90 s", ScriptedReply::Text(ScriptedOnline::Enciphered("0^90")), true, 90},
      {"accepted with a huge number", ScriptedReply::Text(ScriptedOnline::Enciphered("0^1e30")), true, 31536000},
      {"accepted with a negative number", ScriptedReply::Text(ScriptedOnline::Enciphered("0^-5")), true, 0},
      {"refused", ScriptedReply::Text(ScriptedOnline::Enciphered("-1^60")), false, 0},
      {"failed", ScriptedReply::Failure(), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithOnlineScreens([&](OnlineScreens& o) {
      Info info(o);
      Description d;
      Panel* panel = info.Open(d.record);
      ASSERT_NE(panel, nullptr);
      while (o.Waiting() > 0) ASSERT_TRUE(o.AnswerEnciphered("0^"));
      BaseWindow* icon = Named(panel, "ProdIcon").at(1);
      BaseWindow* next = Named(panel, "NextNudge").at(0);
      ASSERT_FALSE(Disabled(icon));
      o.ui.Click(UiWorld::Info(icon));
      // Disabled by the click itself, before any reply, so a second click cannot send another
      // nudge meanwhile.
      EXPECT_TRUE(Disabled(icon)) << "while the request runs";
      // Pending means that the server accepted the nudge, not that a request is under way.
      EXPECT_FALSE(panel->IsNudgePending());
      const std::vector<ScriptedOnline::Request> nudges = o.Sent("nudge.php");
      ASSERT_EQ(nudges.size(), 1u);
      EXPECT_EQ(nudges[0].Param("game"), "17");
      ASSERT_TRUE(ReplyTo(o, "nudge.php", c.reply));
      // A request that fails on the way is tried again before its answer comes.
      for (int i = 0; i < 6 && !c.accepted && o.Waiting() > 0; ++i) ASSERT_TRUE(ReplyTo(o, "nudge.php", c.reply));
      EXPECT_EQ(panel->GetNudgeCountdown(), c.countdown);
      EXPECT_EQ(panel->IsNudgePending(), c.accepted);
      if (!c.accepted) {
        EXPECT_FALSE(Disabled(icon)) << "the nudge can be tried again";
        EXPECT_FALSE(next->IsShown());
        // Leaves this case's lambda and not the test, so the loop goes on with the next case.
        return;
      }
      EXPECT_EQ(panel->GetNudgeInterval(), c.countdown);
      EXPECT_TRUE(next->IsShown());
      // The other accepted waits are not walked through: one would take 31,536,000 steps and the
      // other has nothing to count.
      if (c.countdown != 90) return;
      EXPECT_TRUE(Disabled(icon));
      // The reply writes the text itself; no step has run since.
      EXPECT_EQ(TextOf(next), "01:30");
      info.Step(panel, 89);
      EXPECT_TRUE(Disabled(icon));
      // The text shows the count before the step: the 89th starts at 2 and leaves 1.
      EXPECT_EQ(TextOf(next), "00:02");
      info.Step(panel);
      EXPECT_FALSE(Disabled(icon));
      // The 90th step ends the wait and loads the interval again, ready for the next nudge.
      // Without an accepted nudge the interval is 0, and so is the countdown after its last step.
      EXPECT_EQ(panel->GetNudgeCountdown(), 90) << "reloaded from the server's wait";
    });
  }
}

TEST(AsyncGameInfoPanel, AFailedNudgeAfterAnAcceptedOneKeepsTheWaitThatRan) {
  WithOnlineScreens([](OnlineScreens& o) {
    Info info(o);
    Description d;
    Panel* panel = info.Open(d.record);
    ASSERT_NE(panel, nullptr);
    while (o.Waiting() > 0) ASSERT_TRUE(o.AnswerEnciphered("0^"));
    BaseWindow* icon = Named(panel, "ProdIcon").at(1);
    o.ui.Click(UiWorld::Info(icon));
    // A wait of two seconds, so two steps are enough to have the icon enabled for a second nudge.
    ASSERT_TRUE(ReplyTo(o, "nudge.php", ScriptedReply::Text(ScriptedOnline::Enciphered("0^2"))));
    info.Step(panel, 2);
    ASSERT_FALSE(Disabled(icon));
    ASSERT_EQ(panel->GetNudgeCountdown(), 2) << "reloaded";
    o.ui.Click(UiWorld::Info(icon));
    // The refusal carries 17, the record's game id, so a countdown of 17 would mean that a number
    // was taken over without looking at the result.
    ASSERT_TRUE(ReplyTo(o, "nudge.php", ScriptedReply::Text(ScriptedOnline::Enciphered("-1^17"))));
    EXPECT_EQ(panel->GetNudgeCountdown(), 2) << "not the game id the slot still holds";
    EXPECT_EQ(panel->GetNudgeInterval(), 2);
    EXPECT_FALSE(Disabled(icon));
    EXPECT_FALSE(Named(panel, "NextNudge").at(0)->IsShown());
    // One request for each click.
    EXPECT_EQ(o.Sent("nudge.php").size(), 2u);
  });
}

// ---- Closing -----------------------------------------------------------------------------------

// Every class's live instances by name.
std::map<std::string, uint32_t> LiveInstances() {
  // Keyed by class name, so when two of these maps are compared a leftover instance is reported
  // under its class.
  std::map<std::string, uint32_t> live;
  IZelmo* zelmo = Zelmo::GetInstance();
  for (uint32_t i = 0; i < zelmo->GetClassCount(); ++i)
    if (ZelClass* cls = zelmo->GetClassAt(i)) live[cls->GetName()] = cls->GetInstanceCount();
  return live;
}

TEST(AsyncGameInfoPanel, TheCloseIconRemovesThePanelAndALateNudgeReplyReachesNothing) {
  WithOnlineScreens([](OnlineScreens& o) {
    Info info(o);
    {
      // One opening first, so what is made once (the fonts' pictures, pooled windows) is counted.
      Description d;
      ASSERT_NE(info.Open(d.record), nullptr);
      ASSERT_TRUE(o.Click("CloseIcon"));
      // Time for the panel to slide off and be removed, which removeWhenHidden in the record asks
      // for.
      o.ui.Frames(12);
      ASSERT_EQ(info.Get(), nullptr);
      while (o.Waiting() > 0) ASSERT_TRUE(o.AnswerEnciphered("0^"));
    }
    // Both baselines are taken with no request waiting, since one under way could hold a callback
    // block of its own.
    const uint32_t blocks = CallbackPool::GetInstance()->GetFreeCount();
    const std::map<std::string, uint32_t> live = LiveInstances();
    Description d;
    Panel* panel = info.Open(d.record);
    ASSERT_NE(panel, nullptr);
    // Shows that the instance count does follow the panel, without which the equal maps at the end
    // would prove little.
    EXPECT_EQ(Panel::StaticClass()->GetInstanceCount(), live.at("AsyncGameInfoPanel") + 1);
    while (o.Waiting() > 0) ASSERT_TRUE(o.AnswerEnciphered("0^"));
    o.ui.Click(UiWorld::Info(Named(panel, "ProdIcon").at(1)));
    // Sent and left unanswered, so the panel closes while its nudge is still under way.
    ASSERT_EQ(o.Sent("nudge.php").size(), 1u);
    ASSERT_TRUE(o.Click("CloseIcon"));
    o.ui.Frames(12);
    EXPECT_EQ(info.Get(), nullptr) << "removed once hidden";
    // The reply comes after the panel went: its handler, which says so on standard output, never runs.
    testing::internal::CaptureStdout();
    // The result is kept and asserted after the capture has ended. An ASSERT that failed in
    // between would return at once and leave standard output captured for the tests that follow.
    const bool replied = ReplyTo(o, "nudge.php", ScriptedReply::Text(ScriptedOnline::Enciphered("0^60")));
    o.ui.Frames(3);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(replied);
    EXPECT_EQ(printed.find("NudgeSent"), std::string::npos) << printed;
    // The record here has no button callbacks, so the pool has to be back at its baseline although
    // the record is still alive. A block lost with the unanswered nudge would show.
    EXPECT_EQ(CallbackPool::GetInstance()->GetFreeCount(), blocks);
    EXPECT_EQ(LiveInstances(), live) << "the panel and its controls destroyed";
  });
}

}  // namespace
}  // namespace OnlineScreensTest
