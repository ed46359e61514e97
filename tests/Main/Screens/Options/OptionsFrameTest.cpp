// The settings screen's frame: the eight section rows and when they are usable, page switching
// on the page base, the navigation targets (the screens it opens, the back key, a sync that
// blocks them), and the navigation table's first steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OptionsFixture.h"
#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/Q7_NetworkIcon.h"

namespace {

using FrontEndTest::WithFrontEnd;
using FrontEndTest::World;
using namespace Options;

// Position, id and section number agree: row i has id i and the name "Option" followed by i.
// Moving a row therefore changes what Choose(1) or RowEnabled(5) means in the other tests.
TEST(OptionsFrame, EightRowsInOrderWithTheirIconsAndTheOnlineRowsOffWhenSignedOut) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    Q7_OptionsScreen* s = o.Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetCurrentSection(), Q7_OptionsScreen::kSectionNone);
    struct Expected {
      const char* text;
      int32_t icon;
    } rows[] = {{"FEText.Options.GSE", 240},   {"FEText.Options.MSFX", 266}, {"FE.Text.Options.Controls", 356},
                {"FE.Text.Options.Dspl", 359}, {"FEText.Options.Acc", 38},   {"FEText.Options.Ava", 203},
                {"FEText.Options.Cloud", 363}, {"FEText.Options.Abo", 271}};
    GridList* list = s->GetRightPanel();
    ASSERT_NE(list, nullptr);
    // Asserted before the loop because the loop indexes both the list and the eight expected rows
    // by the same i.
    ASSERT_EQ(list->GetItemCount(), 8u);
    for (uint32_t i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      auto* row = Q7_IconTextGridItem::Cast(list->GetItem(i));
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->GetId(), static_cast<int32_t>(i));
      EXPECT_EQ(row->GetName(), ("Option" + std::to_string(i)).c_str());
      EXPECT_STREQ(row->GetTextControl()->GetText().c_str(), rows[i].text);
      EXPECT_EQ(row->GetIconGraphicId(), rows[i].icon);
      // Nobody is signed in here, so just the avatar row (5) and the cloud row (6) are expected
      // off. For i = 4 the expression is true, for i = 5 it is false.
      EXPECT_EQ(o.RowEnabled(i), i != 5 && i != 6);
    }
    EXPECT_EQ(o.Focus(), "GnrcScrnRightPanel");
  });
}

TEST(OptionsFrame, TheRowsFollowTheSignInEveryTick) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    o.SignIn();
    ASSERT_NE(o.Open(), nullptr);
    EXPECT_TRUE(o.RowEnabled(5));
    EXPECT_TRUE(o.RowEnabled(6));
    // A sign-in running (states 1-10) disables the account row; 0 and 11 enable it.
    struct Case {
      // In state 0 the account row is usable while the online rows stay off; state 11 is the one
      // case that turns the online rows on. It comes last, so it also shows that rows disabled by
      // the earlier cases come back on the same screen.
      uint32_t state;
      bool account, online;
    } cases[] = {{1, false, false}, {3, false, false}, {10, false, false}, {0, true, false}, {11, true, true}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.state);
      // This changes the server alone. The frame that follows lets the screen's tick carry the
      // state to the rows; without it the checks would read the previous case's rows.
      o.server->SetLoginState(c.state);
      o.ui.Frames(1);
      EXPECT_EQ(o.RowEnabled(4), c.account);
      EXPECT_EQ(o.RowEnabled(5), c.online);
      EXPECT_EQ(o.RowEnabled(6), c.online);
    }
  });
}

TEST(OptionsFrame, ALateSignInTakesTheCopyAndEnablesTheOnlineRowsInThatTick) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    // The manager busy: a request of it in flight.
    ASSERT_GE(ScriptedOnline::World::StartHeldRequest(*o.server), 0);
    // The held request has to be in flight before the screen opens, since the test needs a screen
    // that starts out waiting and has no valid copy.
    Q7_OptionsScreen* s = o.Open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsWaitingForServer());
    EXPECT_EQ(Q7_OptionsScreen::GetAccountCopy().Valid, 0);
    ScriptedOnline::World::EndHeldRequests(*o.server);
    o.SignIn("guid-late", "late@mail");
    // Exactly one frame: the end of the wait, the copy and both rows must all arrive in the same
    // tick. A second frame would hide a row that follows one tick late.
    o.ui.Frames(1);
    EXPECT_FALSE(s->IsWaitingForServer());
    EXPECT_STREQ(Q7_OptionsScreen::GetAccountCopy().Email, "late@mail");
    EXPECT_TRUE(o.RowEnabled(5));
    EXPECT_TRUE(o.RowEnabled(6));
  });
}

// GetAccountCopy() is static, so the copy outlives any one screen and can meet a different account
// at the next Open(). The Guid in it tells whose data it is.
TEST(OptionsFrame, TheCopyBelongsToTheAccountItWasTakenFromAndHoldsNoStoredPassword) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    o.SignIn("guid-a", "a@mail");
    ASSERT_NE(o.Open(), nullptr);
    EXPECT_STREQ(Q7_OptionsScreen::GetAccountCopy().Guid, "guid-a");
    EXPECT_STREQ(Q7_OptionsScreen::GetAccountCopy().Password, "") << "the stored token is not copied";
    o.Back();
    // Another account signs in while the link is busy: its own copy is taken, not the old one.
    o.SignIn("guid-b", "b@mail");
    ASSERT_GE(ScriptedOnline::World::StartHeldRequest(*o.server), 0);
    // At this point the copy still holds guid-a and the link is busy, so keeping the old copy and
    // taking a new one give different answers below.
    ASSERT_NE(o.Open(), nullptr);
    EXPECT_STREQ(Q7_OptionsScreen::GetAccountCopy().Guid, "guid-b");
    EXPECT_STREQ(Q7_OptionsScreen::GetAccountCopy().Email, "b@mail");
    // The same account while busy keeps the copy with its edits.
    std::snprintf(Q7_OptionsScreen::GetAccountCopy().Phone, ServerMan::kPhoneBytes, "%s", "999");
    o.Back();
    ASSERT_NE(o.Open(), nullptr);
    // The "999" was written into the copy alone, never to the server. Finding it after leaving and
    // reopening shows that the copy was not taken afresh.
    EXPECT_STREQ(Q7_OptionsScreen::GetAccountCopy().Phone, "999");
  });
}

TEST(OptionsFrame, ChoosingTheShownRowRebuildsNothingAndAnotherRowReplacesThePage) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    Q7_OptionsScreen* s = o.Open();
    ASSERT_NE(s, nullptr);
    // Counted before any page is built, so that both pages below can be measured against the bare
    // frame.
    const uint32_t frame = s->GetRootWindow()->GetChildCount();
    o.Choose(1);
    EXPECT_EQ(s->GetCurrentSection(), 1);
    // The page base is the index of the frame's last child: with 10 frame children it would be 9,
    // and the page's controls follow after it.
    EXPECT_EQ(s->GetPageBase(), static_cast<int32_t>(frame) - 1);
    BaseWindow* music = s->GetControl("MusicVal");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(o.Focus(), "MusicVal");
    const uint32_t withPage = s->GetRootWindow()->GetChildCount();
    EXPECT_EQ(withPage, frame + 6);
    // Focus is moved off MusicVal first. Opening the page puts focus there, so a rebuild would be
    // seen as focus jumping back from SFXVal.
    o.Key(kKeyDown);
    EXPECT_EQ(o.Focus(), "SFXVal");
    o.Choose(1);
    // The pointer is compared, not the name, because a rebuilt page would have a control of the
    // same name.
    EXPECT_EQ(s->GetControl("MusicVal"), music) << "nothing rebuilt";
    EXPECT_EQ(o.Focus(), "SFXVal") << "focus kept";
    o.Choose(2);
    EXPECT_EQ(s->GetControl("MusicVal"), nullptr);
    EXPECT_NE(s->GetControl("KeyboardText"), nullptr);
    // Measured from the bare frame, so leftovers would show: if the sound page's six controls
    // stayed, the count would be frame + 9 instead of frame + 3.
    EXPECT_EQ(s->GetRootWindow()->GetChildCount(), frame + 3);
    EXPECT_EQ(o.Focus(), "KeyboardText");
  });
}

TEST(OptionsFrame, TheTargetsOpenTheirScreensAndBackReturns) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    struct Case {
      uint32_t target;
      const char* shown;
    } cases[] = {
        {Q7_OptionsScreen::kTargetBack, "TestScreenA"},
        {Q7_OptionsScreen::kTargetCredits, "Q7_CreditsScreen"},
        {Q7_OptionsScreen::kTargetSignIn, "Q7_AccountLoginScreen2"},
        {Q7_OptionsScreen::kTargetPlayerHub, "Q7_PlayerHubScreen"},
        // Not in this program: the screen stays.
        {Q7_OptionsScreen::kTargetGameStyles, "Q7_OptionsScreen"},
        {Q7_OptionsScreen::kTargetBlockList, "Q7_OptionsScreen"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.target);
      // Each target may leave another screen on the stack, so every pass starts again with
      // TestScreenA alone beneath the settings screen. That is also the screen kTargetBack has to
      // return to.
      w.frontEnd->ClearScreenStack();
      w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("TestScreenA", FrontEndTest::CLSID_TestScreenA));
      w.frontEnd->ShowTopScreen();
      o.ui.Frames(2);
      Q7_OptionsScreen* s = o.Open();
      ASSERT_NE(s, nullptr);
      s->OnRedirectButton(c.target);
      o.ui.Frames(3);
      EXPECT_EQ(o.Shown(), c.shown);
      if (c.target == Q7_OptionsScreen::kTargetPlayerHub) {
        auto* hub = dynamic_cast<Q7_PlayerHubScreen*>(w.frontEnd->GetCurrentScreen());
        ASSERT_NE(hub, nullptr);
        EXPECT_STREQ(hub->GetCameFrom().c_str(), "Q7_OptionsScreen") << "the hub returns here";
      }
    }
    // The row of the game styles editor: nothing while its class is not in the program.
    w.frontEnd->DestroyCurrentScreen();
    ASSERT_NE(o.Open(), nullptr);
    o.Choose(0);
    EXPECT_EQ(o.Shown(), "Q7_OptionsScreen");
    // The last row leads to the same screen as kTargetCredits above, here reached through the
    // list.
    o.Choose(7);
    EXPECT_EQ(o.Shown(), "Q7_CreditsScreen");
  });
}

TEST(OptionsFrame, EscapeAndPadButtonTwoPressBackAndDownThenReturnOpensAPage) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    Q7_OptionsScreen* s = o.Open();
    ASSERT_NE(s, nullptr);
    // Focus starts on row 0, so one Down reaches row 1 and the select key opens section 1, the
    // sound page.
    o.Key(kKeyDown);
    o.Key(kKeySelect);
    EXPECT_EQ(s->GetCurrentSection(), 1) << "the second row (focus starts on the first)";
    o.Key(kKeyLeft);
    EXPECT_EQ(o.Focus(), "MusicVal");
    o.Back();
    EXPECT_EQ(o.Shown(), "TestScreenA");
  });
}

TEST(OptionsFrame, WhileAUserSyncRunsEveryTargetIsDropped) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    o.SignIn();
    Q7_OptionsScreen* s = o.Open();
    ASSERT_NE(s, nullptr);
    // The class is registered and the object created before the cloud page is chosen, and the hook
    // is set before the sync button is pressed, so the sync finds a manager that reaches the
    // scripted server.
    FrontEndTest::ReplaceClass(CLSID_CloudFileMan, CloudFileMan::StaticClass());
    ZelPtr<CloudFileMan> cloud(
        static_cast<CloudFileMan*>(static_cast<IXSerializable*>(CloudFileMan::StaticClass()->CreateInstance())));
    CloudFileMan::SetServerHook([]() -> ICloudSaveServer* { return ServerMan::GetInstance(); });
    o.Choose(6);
    o.Press("OptSyncButton");
    ASSERT_TRUE(s->IsSyncing());
    // Three ways of leaving are tried while the sync runs: a direct target, the back key and the
    // credits row. One check after all three is enough, as any of them would have changed the
    // shown screen.
    s->OnRedirectButton(Q7_OptionsScreen::kTargetBack);
    o.Back();
    o.Choose(7);
    EXPECT_EQ(o.Shown(), "Q7_OptionsScreen");
    o.Choose(1);
    EXPECT_EQ(s->GetCurrentSection(), 1) << "page rows still switch pages";
    // The page's save-version request, then the sync's: cloud saving is disabled.
    for (int i = 0; i < 4 && o.Answer(ScriptedReply::Text(ScriptedOnline::CloudFileReplyText(-999)));) ++i;
    // Gives the replies time to be handled, so that the sync has ended before it is checked.
    o.ui.Frames(5);
    EXPECT_FALSE(s->IsSyncing());
    // The hook is static and would stay set for the tests that follow, so it is cleared here.
    CloudFileMan::SetServerHook(nullptr);
  });
}

}  // namespace
