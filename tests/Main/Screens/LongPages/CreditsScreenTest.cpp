// The credits screen on the front end's harness: the version line (with and without a server
// id, with ids that may not be shown, without a text manager), the credits text that scrolls,
// the row of logos and the pages they open (by a press and by the keyboard, refused for a host
// that is not configured), and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LongPagesFixture.h"
#include "Support/LogCapture.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"
#include "Xrm/XDataResourceManager.h"
#include "Support/MadeServerMan.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using LongPages::PagesWorld;

constexpr uint8_t kTextSection = 79;  // the tests' own; the guard takes its texts away

// The texts the screen shows, in the tests' own section.
struct Texts {
  // The guard is declared before the text manager, so it is in place before the body adds the
  // first text. Members go in reverse order, and the destructor also drops the manager itself, so
  // the guard is the last to go.
  Texts() {
    texts = CreateByClassId<TextMan>(CLSID_TextMan);
    Add("FEText.ApplicationName", "Vunks");
    // The doubled backslash puts a backslash and the letter n into the store, not a line break.
    // The expected text in the scrolling test is spelled the same way.
    Add("FEXText.OSXCredits", "Made by the Vunks team.\\n\\n");
  }
  ~Texts() { texts.Reset(); }
  // Static, so that a test can replace a text while its Texts object is alive. The scrolling test
  // adds the credits key a second time this way, and a negative result fails the test.
  static void Add(const char* key, const char* text) {
    EXPECT_GE(GetDataResourceManager()->AddResource(key, text, kTextSection, XDataResourceManager::kFlagAllowChange), 0);
  }
  VunksTest::TextStoreGuard store;
  ZelPtr<TextMan> texts;
};

// The list lives in a static because the opener is a plain function with no object to write to. It
// is shared by the whole test process, so Links empties it when it is made and when it goes.
std::vector<std::string>& Opened() {
  static std::vector<std::string> urls;
  return urls;
}
// Stands in for the real opener: it keeps the address, opens nothing and reports success.
bool RecordUrl(const char* url) {
  Opened().push_back(url);
  return true;
}

// The three pages configured (their hosts among the allowed ones unless told otherwise) and
// the opener recording; both put back afterwards.
struct Links {
  // The three addresses are set in both cases. With false only the host list stays empty, which is
  // what the refusal test needs.
  explicit Links(bool hostsAllowed = true) {
    LinkConfiguration links;
    links.newsPage = "https://news.vunks.example/latest";
    links.communityPage = "https://community.vunks.example/";
    links.webSite = "https://www.vunks.example/";
    if (hostsAllowed) links.hosts = {"news.vunks.example", "community.vunks.example", "www.vunks.example"};
    SetLinkConfiguration(links);
    SetUrlOpener(&RecordUrl);
    Opened().clear();
  }
  ~Links() {
    SetUrlOpener(nullptr);
    SetLinkConfiguration({});
    Opened().clear();
  }
};

TEST(CreditsScreen, TheVersionLineEndsWithTheServerIdOnlyWhenItIsAPlainName) {
  WithFrontEnd([](World&) {
    // This has to come before Texts is made, since Texts creates the text manager whose absence is
    // checked here.
    EXPECT_EQ(std::string(Q7_CreditsScreen::MakeVersionLine().c_str()), "") << "no text manager";
    Texts texts;
    // "Vunks" comes from FEText.ApplicationName in Texts. The trailing space belongs to the line
    // even when no id follows it.
    const std::string start = "Vunks V[1.0] Bld[0.250140] CL[347256] TV[20] ";
    EXPECT_EQ(std::string(Q7_CreditsScreen::MakeVersionLine().c_str()), start) << "no online services";
    // The sign-in reply carries no server id: with the online services the id stays empty.
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    EXPECT_EQ(server->GetServerId(), "");
    EXPECT_EQ(std::string(Q7_CreditsScreen::MakeVersionLine().c_str()), start);
    // The length limit lies between the sixth and seventh rows: 32 digits are shown whole, 33 give
    // an empty string and not a shortened one. Markup such as %COL and a space also empty the id.
    // The last row is a plain name that is held back only because it is flagged as a credential.
    const struct {
      const char* id;
      bool credential;
      const char* shown;
    } cases[] = {
        {"", false, ""},
        {"eu3", false, "eu3"},
        {"eu-3_b.x", false, "eu-3_b.x"},
        {"12345678901234567890123456789012", false, "12345678901234567890123456789012"},
        {"123456789012345678901234567890123", false, ""},
        {"eu3%COL(255,0,0)%", false, ""},
        {"eu 3", false, ""},
        {"a1b2c3", true, ""},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.id);
      // The filter is called directly because the server manager made above has an empty id, so
      // the version line alone could not exercise these cases.
      EXPECT_EQ(std::string(Q7_CreditsScreen::ShownServerId(c.id, c.credential).c_str()), c.shown);
    }
  });
}

TEST(CreditsScreen, TheCreditsTextEndsWithTheVersionLineAndALongOneScrolls) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    PagesWorld pages(ui);
    Texts texts;
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    ZelPtr<Q7_CreditsScreen> screen = pages.Open<Q7_CreditsScreen>();
    ASSERT_TRUE(screen);
    pages.Frames(2);
    auto* credits = dynamic_cast<Q7_MultiLineText*>(pages.Find(screen.Get(), "Credits").window);
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(std::string(credits->GetText().c_str()),
              "Made by the Vunks team.\\n\\nVunks V[1.0] Bld[0.250140] CL[347256] TV[20] ");
    EXPECT_EQ(credits->GetJustification(), 8u);
    EXPECT_TRUE(credits->IsLooping());
    EXPECT_EQ(credits->GetColourSet(), 19);
    // The layer is compared through ResolveSceneBin, so the test fixes the bin number 28 and not
    // the value it resolves to.
    EXPECT_EQ(credits->GetRenderLayer(), credits->ResolveSceneBin(28));
    EXPECT_NEAR(credits->GetTextSize(), ScreenEdgeManager::FindEdgePosition("SmallFont"), 0.01f);
    const FrontEndHarness::WindowInfo panel = pages.Find(screen.Get(), "Credits");
    EXPECT_NEAR(panel.top, ScreenEdgeManager::FindEdgePosition("GnrcScrnFullPanelTop"), 0.05f);
    EXPECT_NEAR(panel.left, ScreenEdgeManager::FindEdgePosition("GnrcScrnFullPanelLeft"), 0.05f);
    // The first screen is cleaned up and taken out of the front end's children before the second
    // one opens, so the two are never there together.
    screen->CleanUp();
    w.tasks->RemoveChild(w.frontEnd, screen.Get());

    // Credits longer than the panel scroll once their first rest is over.
    std::string longer;
    for (int i = 0; i < 40; ++i) longer += "Another line of thanks.\\n";
    Texts::Add("FEXText.OSXCredits", longer.c_str());
    screen = pages.Open<Q7_CreditsScreen>();
    pages.Frames(2);
    credits = dynamic_cast<Q7_MultiLineText*>(pages.Find(screen.Get(), "Credits").window);
    ASSERT_NE(credits, nullptr);
    // Makes sure that the 40 lines really overflow the panel; if they fitted, the scroll check
    // below would say nothing.
    EXPECT_LT(credits->GetLinesThatFit(), credits->GetLineCount());
    EXPECT_EQ(credits->GetScrollOffset(), 0);
    // Two frames in, the offset is still 0; 260 more must outlast the rest. Only the fact of
    // movement is checked, not its distance.
    pages.Frames(260);
    EXPECT_NE(credits->GetScrollOffset(), 0);
    screen->CleanUp();
  });
}

TEST(CreditsScreen, TheLogosStandInTheBottomRowAndEachOpensItsPageOnce) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    PagesWorld pages(ui);
    Links links;
    ZelPtr<Q7_CreditsScreen> screen = pages.Open<Q7_CreditsScreen>();
    ASSERT_TRUE(screen);
    pages.Frames(2);
    // Slot 16 gives the right edge of the row, slot 22 its left edge, top and bottom. Slots hold
    // edges that GetEdgePosition turns into positions, and top is the larger number.
    const Q7_GenericScreen::Slot& first = screen->GetSlot(16);
    const Q7_GenericScreen::Slot& last = screen->GetSlot(22);
    const float top = ScreenEdgeManager::GetEdgePosition(last.top);
    const float bottom = ScreenEdgeManager::GetEdgePosition(last.bottom);
    const float h = top - bottom;
    const float rowRight = ScreenEdgeManager::GetEdgePosition(first.right);
    const float w22 = rowRight - ScreenEdgeManager::GetEdgePosition(last.left);
    ASSERT_GT(h, 0);
    ASSERT_GT(w22, 0);
    const FrontEndHarness::WindowInfo maker = pages.Find(screen.Get(), "HalvexButton");
    const FrontEndHarness::WindowInfo twitter = pages.Find(screen.Get(), "twitterGraphic");
    const FrontEndHarness::WindowInfo facebook = pages.Find(screen.Get(), "FacebookButton");
    ASSERT_TRUE(maker.window && twitter.window && facebook.window);
    // The row is laid out from the right: the maker's logo is two heights wide, the others one,
    // with gaps of 5% of the row's width. With h 40, a row width of 600 and a right edge at 700,
    // the logos span 620 to 700, 550 to 590 and 480 to 520.
    EXPECT_NEAR(maker.right, rowRight, 0.05f);
    EXPECT_NEAR(maker.right - maker.left, 2 * h, 0.05f);
    EXPECT_NEAR(twitter.right, maker.left - 0.05f * w22, 0.05f);
    EXPECT_NEAR(twitter.right - twitter.left, h, 0.05f);
    EXPECT_NEAR(facebook.right, twitter.left - 0.05f * w22, 0.05f);
    EXPECT_NEAR(facebook.right - facebook.left, h, 0.05f);
    for (const auto* logo : {&maker, &twitter, &facebook}) {
      EXPECT_NEAR(logo->top, top, 0.05f);
      EXPECT_NEAR(logo->bottom, bottom, 0.05f);
    }
    EXPECT_EQ(screen->GetMakerLogo(), maker.window);
    // Their pictures, over the bottom row at layer 32.
    const struct {
      const FrontEndHarness::WindowInfo* at;
      int32_t graphic;
    } pictures[] = {{&maker, 329}, {&twitter, 301}, {&facebook, 142}};
    for (const auto& p : pictures) {
      auto* logo = dynamic_cast<Q7_StaticGraphic*>(p.at->window);
      ASSERT_NE(logo, nullptr);
      EXPECT_EQ(logo->GetFrames(), std::vector<int32_t>{p.graphic});
      EXPECT_EQ(logo->GetFitMode(), 3);
      EXPECT_EQ(logo->GetLayer(), logo->ResolveSceneBin(32));
    }

    // A press opens one page; the keyboard from the back button reaches the community page.
    const struct {
      const char* name;
      const char* url;
    } presses[] = {{"HalvexButton", "https://www.vunks.example/"},
                   {"twitterGraphic", "https://news.vunks.example/latest"},
                   {"FacebookButton", "https://community.vunks.example/"}};
    for (const auto& p : presses) {
      SCOPED_TRACE(p.name);
      // Emptied before each press, so the comparison below fails on a leftover address as well as
      // on a page opened twice.
      Opened().clear();
      ASSERT_TRUE(ui.Click(screen->GetRootWindow(), p.name));
      pages.Frames(2);
      EXPECT_EQ(Opened(), std::vector<std::string>{p.url});
    }
    Opened().clear();
    // The clicks above must have left the selection on the back button, as the single step to the
    // right is counted from there.
    EXPECT_EQ(std::string(screen->GetNavigation().GetSelected().c_str()), "BackButton");
    pages.Key(LongPages::kKeyRight);
    EXPECT_EQ(std::string(screen->GetNavigation().GetSelected().c_str()), "FacebookButton");
    pages.Key(LongPages::kKeySelect);
    pages.Frames(2);
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://community.vunks.example/"});
    screen->CleanUp();
  });
}

TEST(CreditsScreen, APageOnAHostThatIsNotConfiguredIsRefusedAndLogged) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    PagesWorld pages(ui);
    Links links(false);
    ZelPtr<Q7_CreditsScreen> screen = pages.Open<Q7_CreditsScreen>();
    ASSERT_TRUE(screen);
    pages.Frames(2);
    // The capture starts once the screen is open, just ahead of the press whose message is
    // counted.
    VunksTest::LogCapture log;
    ASSERT_TRUE(ui.Click(screen->GetRootWindow(), "HalvexButton"));
    pages.Frames(2);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(log.Count("OpenURL: refusing \"https://www.vunks.example/\": not a configured host\n"), 1u);
    screen->CleanUp();
  });
}

TEST(CreditsScreen, NavigationStartsOnTheBackButtonAndBackReturnsToTheScreenBelow) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w);
    PagesWorld pages(ui);
    // A screen has to lie underneath first, or going back would have nothing to return to.
    BaseScreen::ScreenStackPushT<BaseScreen>(FrontEndTest::CLSID_TestScreenA, "TestScreenA", true);
    Q7_CreditsScreen::ScreenStackPush();
    pages.Frames(2);
    auto* screen = dynamic_cast<Q7_CreditsScreen*>(w.frontEnd->GetCurrentScreen());
    ASSERT_NE(screen, nullptr);
    ControlNavigationMap& navigation = screen->GetNavigation();
    std::vector<std::string> entries;
    for (uint32_t i = 0; i < navigation.GetEntryCount(); ++i) entries.push_back(navigation.GetEntry(i)->name.c_str());
    EXPECT_EQ(entries, (std::vector<std::string>{"BackButton", "NotificationButton", "FacebookButton", "HalvexButton",
                                                 "twitterGraphic"}));
    const structControlNavigation* halvex = navigation.GetEntry(navigation.FindEntry("HalvexButton"));
    ASSERT_NE(halvex, nullptr);
    // The order matters: the targets to the left run from the nearest logo outwards and end at the
    // back button, matching the row's layout.
    std::vector<std::string> left;
    for (const XString& name : halvex->left) left.push_back(name.c_str());
    EXPECT_EQ(left, (std::vector<std::string>{"twitterGraphic", "FacebookButton", "BackButton"}));
    EXPECT_EQ(navigation.GetEntry(navigation.FindEntry("BackButton"))->shortcutButton, 2);
    EXPECT_EQ(std::string(navigation.GetSelected().c_str()), "BackButton");
    w.frontEnd->RequestBack();
    // After going back the checks ask the front end and no longer touch the screen pointer or the
    // navigation reference taken from it.
    pages.Frames(3);
    EXPECT_STREQ(w.frontEnd->GetTopScreenName(), "TestScreenA");
    EXPECT_EQ(dynamic_cast<Q7_CreditsScreen*>(w.frontEnd->GetCurrentScreen()), nullptr);
  });
}

}  // namespace
