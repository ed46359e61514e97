// The forgotten-password screen pushed by its entry over a screen double, with the online
// services on the scripted connection (the real request builders and reply parsers run): its
// layout at 480 x 320, the entries' checks, both requests and their completions, the failures
// and their pop-ups, Resend's guard on the task-tree clock, Next following the entries, a
// completion reading its own request's answer, leaving at any point, and a screen with no free
// panel slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Support/LogCapture.h"
#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Screens/Account/Q7_ForgotPasswordScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/TextEntryKeyboard.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_ForgotPasswordScreen;
using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;

// A frame moves the game clock on by 20 ms, as Resend's asserts on the clock show, so 20 frames
// are 400 ms and outlast the 250 ms move.
constexpr int kSettle = 20;  // the entry's 250 ms move for the keyboard, and some
constexpr const char* kAddress = "alice@example.test";
// Sixteen characters, above the code entry's minimum of 13, so typing it enables Next.
constexpr const char* kCode = "ABCDEFGHJKLMNPQR";

OnlineOptions Options() {
  OnlineOptions options;
  // The first text is the title of the e-mail step, the second that of the code step. The screen
  // replaces %email% with the address that was typed, not with the masked one from the reply;
  // Requests checks this.
  options.texts = {{"FEText.ForgotPwd.EnterEmail", "Type your address"},
                   {"FEText.ForgotPwd.EnterConf", "A code is on its way to %email% if it has an account"}};
  return options;
}

float P(const char* edge) { return ScreenEdgeManager::FindEdgePosition(edge); }

// The fields of a request's form body as the web service deciphers it, in order and as sent
// (names and values still percent-encoded).
std::vector<std::string> PlainFields(const PreparedHTTPRequest& prepared) {
  // Works in two passes: the outer body is split at "&" to find the "s" field, whose value is
  // percent-decoded and then deciphered; the plain text inside is split at "&" again. The inner
  // values stay encoded on purpose, so that an "&" that slipped through unencoded shows up as an
  // extra field.
  std::string cipher;
  for (size_t at = 0; at <= prepared.body.size();) {
    // Without a further "&", find gives npos and min turns it into the body's size, so the last
    // pair is taken whole. For "s=AB&x=1" (8 characters) the pairs end at 4 and 8, then at becomes
    // 9 and the loop stops.
    const size_t end = std::min(prepared.body.find('&', at), prepared.body.size());
    const std::string pair = prepared.body.substr(at, end - at);
    if (pair.compare(0, 2, "s=") == 0) {
      EXPECT_TRUE(PercentDecode(pair.substr(2), cipher));
    }
    at = end + 1;
  }
  std::string plain;
  // EXPECT and not ASSERT, because a fatal gtest assertion can't be used in a function that
  // returns a value. A failed decipherment therefore still goes on to the split below.
  EXPECT_TRUE(DecipherFrame(cipher, ScriptedOnline::Key().data(), ScriptedOnline::Key().size(), plain));
  std::vector<std::string> fields;
  for (size_t at = 0; at <= plain.size();) {
    const size_t end = std::min(plain.find('&', at), plain.size());
    // Empty pieces are dropped: "a=1&&b=2" gives two fields, and an empty plain text gives none.
    if (end > at) fields.push_back(plain.substr(at, end - at));
    at = end + 1;
  }
  return fields;
}

// Drives the screen for the tests: it finds the current screen anew on each call, types and
// presses through the fixture, and runs the frames a press needs. It only refers to the fixture,
// so it has to stay within the body that WithOnlineScreens runs.
struct Forgot {
  explicit Forgot(OnlineScreens& online) : o(online) {
    // Has to come before Push, which creates the screen through this class id. NoFreePanelSlot
    // replaces the class once more after constructing Forgot, so that its own subclass is the one
    // pushed.
    FrontEndTest::ReplaceClass(CLSID_Q7_ForgotPasswordScreen, Screen::StaticClass());
  }
  // Returns null when the screen on show after three frames is of another class, which is why the
  // tests assert on the result before they go on.
  Screen* Push() {
    Screen::ScreenStackPush();
    o.ui.Frames(3);
    return S();
  }
  // Looked up each time instead of being kept, so it turns null once another screen is shown. The
  // typing helpers use it unchecked and may be called only while the forgotten-password screen is
  // up. The dynamic_cast accepts subclasses too, which PanelsTakenScreen relies on.
  Screen* S() const { return dynamic_cast<Screen*>(o.Current()); }
  WindowInfo Info(const char* name) const { return o.Find(name); }
  // Also false when the screen has gone, so a false result proves a disabled button only while the
  // screen is known to be there.
  bool NextEnabled() const { return S() && !S()->GetNextButton()->HasFlag(BaseWindow::kFlagDisabled, true); }
  // Typed into the entry as the platform's keyboard hands it over, the edit then ended.
  void Type(Q7_TextEntry* entry, const std::string& text) { o.Type(entry, text); }
  void TypeEmail(const std::string& text) { Type(S()->GetEmailEntry(), text); }
  void TypeCode(const std::string& text) { Type(S()->GetCodeEntry(), text); }
  void Press(const char* name) {
    // A failed ASSERT leaves only this helper; the calling test carries on, with the failure
    // recorded. The same goes for CloseByItsPress and ToCodeStep.
    ASSERT_TRUE(o.Click(name)) << name;
    o.ui.Frames(2);
  }
  // The close button's press as the window fires it (while a panel shows, the screen's input
  // pass hands the pointer and the keys to the panel alone).
  void CloseByItsPress() {
    BaseWindow* close = o.Find(Screen::kCloseName).window;
    ASSERT_NE(close, nullptr);
    close->Activate();
    o.ui.Frames(3);
  }
  bool PanelShown() const {
    // The index is checked before it is used, so a screen that got no panel slot simply reports
    // that no panel is shown.
    return S() && S()->GetConnectingPanelIndex() != kScreenIndex_None &&
           S()->IsPanelShown(S()->GetConnectingPanelIndex());
  }
  // Only requests to this one page count. An empty op matches every operation, which Requests uses
  // to count the total.
  std::vector<ScriptedOnline::Request> Sent(const char* op) const { return o.Sent("initUser.php", op); }
  // The e-mail step done: the address typed, Next pressed and "ConfCode" answered 0.
  void ToCodeStep(const std::string& address = kAddress) {
    // Starts from the e-mail step and needs an address that passes the check, since Next would
    // otherwise be disabled. It leaves one "ConfCode" request in the record, so later counts in
    // the tests start from 1. In the reply, "0" is the result and the masked address follows the
    // "^".
    TypeEmail(address);
    Press(Screen::kNextName);
    ASSERT_TRUE(o.AnswerEnciphered("0^a***@example.test"));
    o.ui.Frames(2);
    ASSERT_EQ(S()->GetState(), Screen::kStateCode);
  }
  // The pop-up's one button pressed.
  void PressOk() { o.PressPopUp(); }
  std::string Title() const {
    Q7_MultiLineText* title = S() ? S()->GetTitle() : nullptr;
    // The placeholder keeps a missing title apart from an empty one in a failure's output.
    return title ? title->GetText().c_str() : "(none)";
  }

  OnlineScreens& o;
};

// The edge positions are checked first, then the controls derived from them, so a wrong edge shows
// up before the controls that hang from it. Y grows upwards from the middle of the screen, so a
// window's top is greater than its bottom.
TEST(ForgotPasswordScreen, Layout) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Forgot f(o);
        Screen* s = f.Push();
        ASSERT_NE(s, nullptr);
        o.ui.Frames(2);
        EXPECT_NEAR(P("TOP"), 159, 0.01);
        EXPECT_NEAR(P("Main_AS_Padding"), 9.54, 0.01);
        EXPECT_NEAR(P("Main_AS_In_Left"), -204.02, 0.01);
        EXPECT_NEAR(P("Main_AS_In_Right"), 189.71, 0.01);
        EXPECT_NEAR(P("Main_AS_Entry_Left"), -47.13, 0.01);
        // W is 189.71 + 204.02 = 393.73. The e-mail entry is then 0.65 * 393.73 - 2 * 9.54 =
        // 236.84 wide, which matches its sides: 189.71 + 47.13.
        const float W = P("Main_AS_In_Right") - P("Main_AS_In_Left"), pad = P("Main_AS_Padding");
        const WindowInfo email = f.Info(Screen::kEmailEntryName);
        EXPECT_NEAR(email.left, -47.13, 0.01);
        EXPECT_NEAR(email.right, 189.71, 0.01);
        EXPECT_NEAR(email.right - email.left, 0.65f * W - 2 * pad, 0.01);
        for (const char* name : {Screen::kCodeEntryName, Screen::kResendName}) {
          const WindowInfo w = f.Info(name);
          EXPECT_NEAR(w.left, -47.13, 0.01) << name;
          EXPECT_NEAR(w.right - w.left, 215.95, 0.01) << name;
          // In numbers: 0.5 * 393.73 + 2 * 9.54 = 215.95. The code entry and Resend share this
          // width and the left edge of the e-mail entry.
          EXPECT_NEAR(w.right - w.left, 0.5f * W + 2 * pad, 0.01) << name;
        }
        EXPECT_NEAR(s->GetTitle()->GetTextSize(), 20.35, 0.01);

        // The controls under their names in the table's order, on the screen's root.
        const std::vector<std::string> names = {Screen::kBackingBoxName, Screen::kCloseName,     Screen::kLogoName,
                                                Screen::kTitleName,      Screen::kEmailTitleName, Screen::kEmailEntryName,
                                                Screen::kCodeTitleName,  Screen::kCodeEntryName,  Screen::kResendName,
                                                Screen::kBackName,       Screen::kNextName};
        // Comparing the whole list catches a missing, an additional or a reordered child alike.
        // The connecting panel isn't among the names, so it must not be a child of this root.
        std::vector<std::string> made;
        BaseWindow* root = s->GetRootWindow();
        for (uint32_t i = 0; i < root->NumChildren(); ++i) made.emplace_back(root->GetChild(i)->GetName().c_str());
        EXPECT_EQ(made, names);
        for (const char* hidden : {Screen::kCodeTitleName, Screen::kCodeEntryName, Screen::kResendName})
          EXPECT_FALSE(f.Info(hidden).visible) << hidden;
        for (const char* shown : {Screen::kEmailTitleName, Screen::kEmailEntryName, Screen::kBackName})
          EXPECT_TRUE(f.Info(shown).visible) << shown;
        // Nothing has been typed yet, and an empty address doesn't pass the check.
        EXPECT_FALSE(f.NextEnabled());
        EXPECT_EQ(f.Title(), "Type your address");
        // The two option values differ in 0x40 and 0x10. The 0x40 bit, set here and absent from
        // the code entry's 0x20, is the one whose effect on the keyboard Checks looks at.
        EXPECT_EQ(s->GetEmailEntry()->GetOptions(), 0x70u);
        // Three is the length of the shortest address that passes, "a@b".
        EXPECT_EQ(s->GetEmailEntry()->GetMinimumLength(), 3);
        EXPECT_EQ(s->GetEmailEntry()->GetMaximumLength(), 256);
        EXPECT_EQ(s->GetCodeEntry()->GetOptions(), 0x20u);
        EXPECT_EQ(s->GetCodeEntry()->GetMinimumLength(), 13);

        // The focus and the navigation table.
        EXPECT_TRUE(f.Info(Screen::kEmailEntryName).focused);
        const ControlNavigationMap& nav = s->GetNavigation();
        // Each name has to be found before links uses the index it gets to fetch the entry.
        for (const char* name : {"Close Button", "Email Entry", "Back button", "Next button"})
          ASSERT_GE(nav.FindEntry(name), 0) << name;
        // Writes an entry's neighbours as up|down|left|right, with a comma after each name. "Close
        // Button,|Back button,Next button,|Close Button,||" thus reads: up to Close, down to Back
        // and then Next, left to Close, nothing to the right.
        const auto links = [&](const char* name) {
          const structControlNavigation* e = nav.GetEntry(nav.FindEntry(name));
          std::string out;
          for (const auto* list : {&e->up, &e->down, &e->left, &e->right}) {
            for (const XString& n : *list) out += std::string(n.c_str()) + ",";
            out += "|";
          }
          return out;
        };
        EXPECT_EQ(links("Close Button"), "|Back button,||Email Entry,|");
        EXPECT_EQ(links("Email Entry"), "Close Button,|Back button,Next button,|Close Button,||");
        EXPECT_EQ(links("Back button"), "Email Entry,Close Button,||Close Button,|Next button,|");
        EXPECT_EQ(links("Next button"), "Email Entry,Close Button,||Back button,||");
        // Down from the e-mail entry lists Back before Next, and Back takes the focus; Next is
        // disabled at this point. The two keys after it follow Back's left link to Close and
        // Close's right link to the entry.
        o.Key(kKeyDown);
        EXPECT_TRUE(f.Info(Screen::kBackName).focused);
        o.Key(kKeyLeft);
        EXPECT_TRUE(f.Info(Screen::kCloseName).focused);
        o.Key(kKeyRight);
        EXPECT_TRUE(f.Info(Screen::kEmailEntryName).focused);

        // The connecting panel: hidden wholly below "BOTTOM", shown a band across the middle.
        BasePanel* panel = s->GetPanel(s->GetConnectingPanelIndex());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(std::string(panel->GetName().c_str()), Screen::kPanelName);
        // Its rectangle hangs from its top edge, the slide edge.
        EXPECT_NEAR(P("Main_Connecting_Top"), P("BOTTOM"), 0.01);
        EXPECT_FALSE(panel->HasPanelFlag(BasePanel::kShown));
        // Called directly, so the panel's two positions can be measured without a request running.
        s->ShowConnecting(true);
        o.ui.Frames(2);
        const WindowInfo shown = UiWorld::Info(panel);
        // The band is centred on 0 and 63.6 high; 31.8 is a fifth of the 159 at "TOP".
        EXPECT_NEAR(shown.top, 31.8, 0.01);
        EXPECT_NEAR(shown.bottom, -31.8, 0.01);
        EXPECT_NEAR(shown.left, -119.5, 0.01);
        EXPECT_NEAR(shown.right, 119.5, 0.01);
        EXPECT_TRUE(f.Info(Screen::kPanelTextName).visible);
        s->ShowConnecting(false);
        o.ui.Frames(2);
        EXPECT_NEAR(P("Main_Connecting_Top"), P("BOTTOM"), 0.01);
      },
      Options());
}

TEST(ForgotPasswordScreen, Checks) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Forgot f(o);
        ASSERT_NE(f.Push(), nullptr);
        // The address needs exactly one "@" with text on both sides. "@ab" and "ab@" have the
        // required three characters, so it is the place of the "@" that fails them, while "ab" is
        // too short as well. The valid address stands last because the loop after this one expects
        // it as the text left in the entry.
        const struct {
          const char* typed;
          bool next;
        } emails[] = {{"a@b", true},  {"@ab", false},  {"ab@", false}, {"ab", false},
                      {"a@b@c", false}, {"", false}, {kAddress, true}};
        for (const auto& c : emails) {
          f.TypeEmail(c.typed);
          EXPECT_EQ(f.NextEnabled(), c.next) << c.typed;
        }
        // Refused by the entry: the previous text stays.
        for (const char* refused : {"a^b@c", "a%b@c", "a\\b@c"}) {
          // These texts don't reach the address check: the entry rejects them and keeps kAddress,
          // so Next stays enabled for the old text.
          f.TypeEmail(refused);
          EXPECT_EQ(std::string(f.S()->GetEmailEntry()->GetText().c_str()), kAddress) << refused;
          EXPECT_TRUE(f.NextEnabled()) << refused;
        }
        f.Press(Screen::kNextName);
        ASSERT_TRUE(o.AnswerEnciphered("0^a***@example.test"));
        ASSERT_EQ(f.S()->GetState(), Screen::kStateCode);
        // The boundary pair: 12 characters leave Next disabled, 13 enable it. The last row leaves
        // a passing code in the entry.
        const struct {
          const char* typed;
          bool next;
        } codes[] = {{"ABCDEFGHJKLM", false}, {"ABCDEFGHJKLMN", true}, {"", false}, {kCode, true}};
        for (const auto& c : codes) {
          f.TypeCode(c.typed);
          EXPECT_EQ(f.NextEnabled(), c.next) << c.typed;
        }
        // The keyboard-mode hints the two entries hand the platform's text input as they edit.
        TextEntryKeyboard* keyboard = TextEntryKeyboard::GetInstance();
        for (Q7_TextEntry* entry : {f.S()->GetEmailEntry(), f.S()->GetCodeEntry()}) {
          const bool email = entry == f.S()->GetEmailEntry();
          // The code step hides the e-mail entry, so it is shown again before it is edited.
          if (email) f.S()->GetEmailEntry()->SetShown(true);
          entry->BeginEditing();
          o.ui.Frames(2);
          EXPECT_TRUE(keyboard->IsOpen());
          // Only the e-mail entry asks for style 2; the code entry asks for neither of the two
          // styles checked here.
          EXPECT_EQ(keyboard->IsStyle(2), email);
          EXPECT_FALSE(keyboard->IsStyle(1));
          EXPECT_EQ(keyboard->GetOption(), !email) << "option 0x40 leaves the further hint off";
          entry->EndEditing();
          // Lets the entry finish its move back before the next entry begins editing.
          o.ui.Frames(kSettle);
        }
        // "+", "&" and "=" are accepted in an address, so the request has to encode them; Requests
        // sends this same address to prove it. A null pointer counts as malformed and is not an
        // error.
        EXPECT_TRUE(Screen::IsWellFormedEmail("a+b&op=x@c.test"));
        EXPECT_FALSE(Screen::IsWellFormedEmail(nullptr));
      },
      Options());
}

TEST(ForgotPasswordScreen, Requests) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Forgot f(o);
        // This run signs in first and checks the value of guid. The one below doesn't sign in and
        // checks only that the field is sent.
        o.SignIn();
        ASSERT_NE(f.Push(), nullptr);
        f.TypeEmail(kAddress);
        f.Press(Screen::kNextName);
        std::vector<ScriptedOnline::Request> sent = f.Sent("ConfCode");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(sent[0].form);
        EXPECT_TRUE(sent[0].enciphered);
        EXPECT_EQ(sent[0].Param("email"), kAddress);
        EXPECT_EQ(sent[0].Param("guid"), ScriptedOnline::kTestGuid);
        EXPECT_TRUE(sent[0].Has("version"));
        EXPECT_TRUE(sent[0].Has("lang"));
        EXPECT_TRUE(f.PanelShown());
        // The back key does nothing while the request runs.
        o.Back();
        EXPECT_EQ(o.Shown(), "Q7_ForgotPasswordScreen");
        EXPECT_TRUE(f.PanelShown());

        ASSERT_TRUE(o.AnswerEnciphered("0^a***@example.test"));
        EXPECT_FALSE(f.PanelShown());
        EXPECT_EQ(f.S()->GetState(), Screen::kStateCode);
        // The reply carried "a***@example.test", but the title shows the address as typed.
        EXPECT_EQ(f.Title(), "A code is on its way to alice@example.test if it has an account");
        EXPECT_FALSE(f.Info(Screen::kEmailEntryName).visible);
        EXPECT_TRUE(f.Info(Screen::kCodeEntryName).visible);
        EXPECT_TRUE(f.Info(Screen::kResendName).visible);
        // The code entry is still empty, and Next now follows that entry instead of the address.
        EXPECT_FALSE(f.NextEnabled());

        f.TypeCode(kCode);
        f.Press(Screen::kNextName);
        sent = f.Sent("ResetPwd");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Param("ConfCode"), kCode);
        // The code alone is sent in this request. The total of two that follows shows that neither
        // step sent anything else to the page.
        EXPECT_FALSE(sent[0].Has("email"));
        EXPECT_EQ(f.Sent("").size(), 2u);
        // Success at the code step leaves the screen by itself, with no pop-up, and takes it off
        // the stack.
        ASSERT_TRUE(o.AnswerEnciphered("0"));
        o.ui.Frames(3);
        EXPECT_EQ(o.Shown(), "TestScreenA");
        EXPECT_EQ(o.PopUp(), nullptr);
        EXPECT_EQ(o.Stack(), std::vector<std::string>{"TestScreenA"});
      },
      Options());
  // The address travels percent-encoded: "&", "=" and "+" in it change no other field.
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Forgot f(o);
        ASSERT_NE(f.Push(), nullptr);
        f.TypeEmail("a+b&op=x@c.test");
        ASSERT_TRUE(f.NextEnabled());
        f.Press(Screen::kNextName);
        const std::vector<ScriptedOnline::Request> sent = f.Sent("ConfCode");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Param("email"), "a+b&op=x@c.test");
        // Param above gives the decoded value, which alone wouldn't show how it travelled, so the
        // raw fields of the last attempt are read as well.
        const std::vector<std::string> fields = PlainFields(o.online.connector.Attempts().back());
        EXPECT_EQ(std::count_if(fields.begin(), fields.end(), [](const std::string& x) { return x.rfind("op=", 0) == 0; }),
                  1);
        std::vector<std::string> names;
        for (const std::string& field : fields) names.push_back(field.substr(0, field.find('=')));
        // The order of the fields is part of the check, not just their presence.
        EXPECT_EQ(names, (std::vector<std::string>{"op", "email", "guid", "version", "lang"}));
      },
      Options());
  // The close button leaves during a request too.
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Forgot f(o);
        ASSERT_NE(f.Push(), nullptr);
        f.TypeEmail(kAddress);
        f.Press(Screen::kNextName);
        ASSERT_TRUE(f.PanelShown());
        f.CloseByItsPress();
        EXPECT_EQ(o.Shown(), "TestScreenA");
      },
      Options());
}

// Each case runs in a fresh world, and every failure has to end alike: pop-up shown, panel hidden,
// step unchanged and Next usable for another try.
TEST(ForgotPasswordScreen, Failures) {
  struct Case {
    const char* what;
    bool codeStep;
    int answer;  // 0 a reply, 1 the exchange fails, 2 offline
    std::string reply;
    const char* message;
  };
  const Case cases[] = {
      {"ConfCode -1", false, 0, ScriptedOnline::Enciphered("-1^"), Screen::kEmailRefusedKey},
      {"ConfCode empty", false, 0, ScriptedOnline::Enciphered(""), Screen::kEmailRefusedKey},
      {"ConfCode failed", false, 1, "", Screen::kConnectionLostKey},
      {"ConfCode offline", false, 2, "", Screen::kConnectionLostKey},
      {"ResetPwd -2", true, 0, ScriptedOnline::Enciphered("-2"), Screen::kWrongCodeKey},
      {"ResetPwd failed", true, 1, "", Screen::kConnectionLostKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Forgot f(o);
          ASSERT_NE(f.Push(), nullptr);
          if (c.codeStep) {
            f.ToCodeStep();
            f.TypeCode(kCode);
          } else {
            f.TypeEmail(kAddress);
          }
          // Reported only after the text is typed and just before the press, so that the request
          // itself is what meets the missing connection.
          if (c.answer == 2) o.online.reachability.Report(false);
          f.Press(Screen::kNextName);
          if (c.answer == 0) {
            ASSERT_TRUE(o.Answer(ScriptedReply::Text(c.reply)));
          } else if (c.answer == 1) {
            // Every attempt fails (the retries too).
            for (int i = 0; i < 10 && o.PopUp() == nullptr; ++i) (void)o.Answer(ScriptedReply::Failure());
          } else {
            // No reply is scripted when offline; the pop-up has to come by itself within this
            // bound.
            ASSERT_TRUE(o.Until([&] { return o.PopUp() != nullptr; }, 50));
          }
          ASSERT_NE(o.PopUp(), nullptr);
          EXPECT_EQ(o.PopUpMessage(), c.message);
          EXPECT_FALSE(f.PanelShown());
          EXPECT_EQ(f.S()->GetState(), c.codeStep ? Screen::kStateCode : Screen::kStateEmail);
          f.PressOk();
          EXPECT_EQ(o.Shown(), "Q7_ForgotPasswordScreen");
          EXPECT_EQ(f.S()->GetState(), c.codeStep ? Screen::kStateCode : Screen::kStateEmail);
          EXPECT_TRUE(f.Info(c.codeStep ? Screen::kCodeEntryName : Screen::kEmailEntryName).visible);
          EXPECT_TRUE(f.NextEnabled()) << "the entry's text still passes";
        },
        Options());
  }
  // Every request slot busy: the connection-lost pop-up at once, no panel, the back key free.
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Forgot f(o);
        ASSERT_NE(f.Push(), nullptr);
        f.TypeEmail(kAddress);
        // Occupies every slot of the pool, so the press below finds none for its request.
        for (int i = 0; i < OnlineRequestHandler::kSlotCount; ++i)
          ASSERT_GE(ScriptedOnline::World::StartHeldRequest(*o.server), 0);
        f.Press(Screen::kNextName);
        EXPECT_EQ(f.S()->GetRequestId(), -1);
        EXPECT_FALSE(f.PanelShown());
        // The handler that makes the back key do nothing is installed only along with the panel.
        // Left in place here, it would keep the o.Back() below from leaving the screen.
        EXPECT_EQ(f.S()->GetConnectingBackHandlerId(), -1);
        ASSERT_NE(o.PopUp(), nullptr);
        EXPECT_EQ(o.PopUpMessage(), Screen::kConnectionLostKey);
        f.PressOk();
        EXPECT_TRUE(f.NextEnabled());
        // The held slots are given back before the world ends, since no reply will ever free them.
        ScriptedOnline::World::EndHeldRequests(*o.server);
        o.Back();
        EXPECT_EQ(o.Shown(), "TestScreenA");
      },
      Options());
}

TEST(ForgotPasswordScreen, Resend) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Forgot f(o);
        ASSERT_NE(f.Push(), nullptr);
        f.ToCodeStep();
        TaskMan* tasks = TaskMan::GetInstance();
        const uint32_t start = 50000;
        // A known clock: after the next frame pressed is 50020, which keeps the guard's time far
        // from 0, the value it has before any Resend.
        tasks->SetGameTime(start);
        o.ui.Frame();
        const uint32_t pressed = TaskMan::CurrentGameTime();
        f.Press(Screen::kResendName);
        ASSERT_EQ(f.Sent("ConfCode").size(), 2u);
        EXPECT_EQ(f.Sent("ConfCode").back().Param("email"), kAddress);
        EXPECT_TRUE(f.PanelShown());
        const uint32_t guard = f.S()->GetResendTime();
        EXPECT_GE(guard, pressed + Screen::kResendGuardMs);
        // The click is handled in a frame after pressed was read; the 100 ms of slack are five
        // frames of 20 ms.
        EXPECT_LE(guard, pressed + Screen::kResendGuardMs + 100);
        ASSERT_TRUE(o.AnswerEnciphered("0^a***@example.test"));
        EXPECT_FALSE(f.PanelShown());
        // The answer has come and the panel is gone, yet the button stays disabled: the guard
        // depends on the clock and not on the request.
        EXPECT_TRUE(f.Info(Screen::kResendName).disabled);
        // Pressed again within the ten seconds: nothing.
        f.S()->OnResend();
        o.ui.Frames(3);
        EXPECT_EQ(f.Sent("ConfCode").size(), 2u);
        // Disabled while the clock is below the guard, enabled in the update after.
        tasks->SetGameTime(guard - 40);
        o.ui.Frame();
        // Pins the step of one frame: guard - 40 becomes guard - 20, still below the guard, and
        // the next frame reaches it exactly. The limit is inclusive, so the button is enabled when
        // the clock equals the guard.
        ASSERT_EQ(TaskMan::CurrentGameTime(), guard - 20);
        EXPECT_TRUE(f.Info(Screen::kResendName).disabled);
        o.ui.Frame();
        ASSERT_EQ(TaskMan::CurrentGameTime(), guard);
        EXPECT_FALSE(f.Info(Screen::kResendName).disabled);
        f.Press(Screen::kResendName);
        EXPECT_EQ(f.Sent("ConfCode").size(), 3u);
      },
      Options());
  // With an empty address: the pop-up, and nothing sent.
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Forgot f(o);
        ASSERT_NE(f.Push(), nullptr);
        f.ToCodeStep();
        f.Press(Screen::kBackName);
        f.TypeEmail("");
        // Called directly, as the e-mail step doesn't show the Resend button.
        f.S()->OnResend();
        o.ui.Frames(3);
        EXPECT_EQ(o.PopUpMessage(), Screen::kNoEmailKey);
        // The one request is the one from ToCodeStep. The guard is still 0 below because neither
        // Next's "ConfCode" nor a refused Resend sets it.
        EXPECT_EQ(f.Sent("ConfCode").size(), 1u);
        EXPECT_EQ(f.S()->GetResendTime(), 0u);
      },
      Options());
}

// Next has no state of its own to restore: after each change of step or finished request it must
// match the text of the entry on show. One screen is taken through all the changes in turn.
TEST(ForgotPasswordScreen, NextFollowsTheEntries) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Forgot f(o);
        ASSERT_NE(f.Push(), nullptr);
        f.ToCodeStep();
        f.TypeCode(kCode);
        EXPECT_TRUE(f.NextEnabled());
        // A successful Resend with the code typed leaves Next enabled.
        f.Press(Screen::kResendName);
        ASSERT_TRUE(o.AnswerEnciphered("0^a***@example.test"));
        EXPECT_TRUE(f.NextEnabled());
        // Back from the code step with the address typed: Next enabled, the address kept.
        f.Press(Screen::kBackName);
        EXPECT_EQ(f.S()->GetState(), Screen::kStateEmail);
        EXPECT_EQ(std::string(f.S()->GetEmailEntry()->GetText().c_str()), kAddress);
        EXPECT_EQ(f.Title(), "Type your address");
        EXPECT_TRUE(f.NextEnabled());
        // After a failed completion Next follows the entry's text again.
        f.Press(Screen::kNextName);
        ASSERT_TRUE(o.AnswerEnciphered("-1^"));
        // Checked with the refusal's pop-up still up, so Next doesn't wait for OK to be pressed.
        EXPECT_TRUE(f.NextEnabled());
      },
      Options());
}

// Both runs act in the short time when a slot has its result and is idle again but the screen's
// completion hasn't run yet. The first lets a foreign request start then, the second the screen's
// own.
TEST(ForgotPasswordScreen, TheSlotsAnswer) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Forgot f(o);
        ASSERT_NE(f.Push(), nullptr);
        f.TypeEmail(kAddress);
        f.Press(Screen::kNextName);
        const int32_t slot = f.S()->GetRequestId();
        ASSERT_GE(slot, 0);
        // Another request starts between the answer's posting and its callback: it must not
        // take the slot whose answer the screen is about to read.
        int32_t later = -2;
        o.ui.SetFrameTick([&] {
          // The tick set here replaces the usual one, so it has to go on updating match itself.
          o.match.Update();
          OnlineRequestHandler& pool = *g_pOnlineRequestHandler;
          if (later == -2 && pool.GetResult(slot) != 0 && pool.GetState(slot) == OnlineRequestHandler::kStateIdle)
            later = ScriptedOnline::World::StartHeldRequest(*o.server);
        });
        // Answered at the connector, with the frames run by the test afterwards, so that the tick
        // sees the moment between posting and callback.
        ASSERT_TRUE(o.online.connector.AnswerOldest(ScriptedReply::Text(ScriptedOnline::Enciphered("0^a***@e"))));
        o.ui.Frames(5);
        // Puts the plain tick back, since the one above refers to local variables of this body.
        o.ui.SetFrameTick([&] { o.match.Update(); });
        ASSERT_GE(later, 0) << "the later request started";
        // An idle slot with an unread answer must not be handed out. If it were, the screen would
        // read the state of the held request in place of its own answer.
        EXPECT_NE(later, slot);
        EXPECT_EQ(o.PopUp(), nullptr);
        EXPECT_EQ(f.S()->GetState(), Screen::kStateCode);
        ScriptedOnline::World::EndHeldRequests(*o.server);
      },
      Options());
  // The screen's own later request (Resend while a completion waits in the queue): the earlier
  // completion is over, the later one's answer decides.
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Forgot f(o);
        ASSERT_NE(f.Push(), nullptr);
        f.ToCodeStep();
        f.TypeCode(kCode);
        f.Press(Screen::kNextName);  // "ResetPwd"
        const int32_t first = f.S()->GetRequestId();
        bool resent = false;
        o.ui.SetFrameTick([&] {
          o.match.Update();
          OnlineRequestHandler& pool = *g_pOnlineRequestHandler;
          // The same moment as in the first run. OnResend goes through because the guard is unset:
          // so far only Next has sent "ConfCode". The flag limits it to one call.
          if (!resent && pool.GetResult(first) != 0 && pool.GetState(first) == OnlineRequestHandler::kStateIdle) {
            resent = true;
            f.S()->OnResend();
          }
        });
        ASSERT_TRUE(o.online.connector.AnswerOldest(ScriptedReply::Text(ScriptedOnline::Enciphered("-2"))));
        o.ui.Frames(5);
        o.ui.SetFrameTick([&] { o.match.Update(); });
        ASSERT_TRUE(resent);
        EXPECT_EQ(o.PopUp(), nullptr) << "the replaced request's answer shows nothing";
        EXPECT_TRUE(f.PanelShown()) << "the later request runs";
        // Only this reply may end the wait. The "-2" given to the replaced request would have
        // brought up the wrong-code pop-up.
        ASSERT_TRUE(o.AnswerEnciphered("0^a***@e"));
        EXPECT_FALSE(f.PanelShown());
        EXPECT_EQ(o.PopUp(), nullptr);
        EXPECT_EQ(f.S()->GetState(), Screen::kStateCode);
      },
      Options());
}

TEST(ForgotPasswordScreen, Leaving) {
  // The close button and the back key in the e-mail step.
  for (int by = 0; by < 2; ++by) {
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Forgot f(o);
          ASSERT_NE(f.Push(), nullptr);
          if (by == 0)
            f.Press(Screen::kCloseName);
          else
            o.Back();
          EXPECT_EQ(o.Shown(), "TestScreenA");
          EXPECT_EQ(o.w.frontEnd->GetBackStackDepth(), 0u);
        },
        Options());
  }
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Forgot f(o);
        // Recording starts before the push, so the search at the end covers the screen's whole
        // life.
        VunksTest::LogCapture log;
        ASSERT_NE(f.Push(), nullptr);
        f.ToCodeStep("bob+x@example.test");
        // The back key in the code step: the e-mail step with the address still there.
        o.Back();
        EXPECT_EQ(f.S()->GetState(), Screen::kStateEmail);
        EXPECT_EQ(std::string(f.S()->GetEmailEntry()->GetText().c_str()), "bob+x@example.test");
        f.Press(Screen::kNextName);
        ASSERT_TRUE(o.AnswerEnciphered("0^b***@example.test"));
        // Unlike kCode, so a match in the log could come only from this entry.
        f.TypeCode("QRSTUVWXYZ23456789");
        f.Press(Screen::kNextName);
        EXPECT_EQ(f.Sent("ResetPwd").size(), 1u);
        // Leaving during the request: its answer, when it comes, reaches nobody.
        ZelPtr<Q7_TextEntry> email(f.S()->GetEmailEntry()), code(f.S()->GetCodeEntry());
        ASSERT_TRUE(f.PanelShown());
        f.CloseByItsPress();
        EXPECT_EQ(o.Shown(), "TestScreenA");
        // With the screen still there, "-2" would bring up the wrong-code pop-up; its absence
        // shows that the completion was dropped on leaving.
        ASSERT_TRUE(o.AnswerEnciphered("-2"));
        o.ui.Frames(5);
        EXPECT_EQ(o.Shown(), "TestScreenA");
        EXPECT_EQ(o.PopUp(), nullptr);
        // What was typed went with the screen, and no log line holds it.
        EXPECT_TRUE(email->GetText().IsEmpty());
        // The two ZelPtr taken before leaving still reach the entries here. The platform
        // keyboard's own copy of the text has to be emptied too.
        EXPECT_TRUE(code->GetText().IsEmpty());
        EXPECT_EQ(OSXKeyboard::GetInstance()->GetText(), "");
        // A control for the loop below: an empty log would pass it without proving anything.
        EXPECT_NE(log.Text().find("Q7_Logo"), std::string::npos) << "the log is recorded";
        // "example.test" also occurs in the masked replies, so logging a reply's address would
        // fail here too.
        for (const char* typed : {"bob+x", "example.test", "QRSTUVWXYZ"})
          EXPECT_EQ(log.Text().find(typed), std::string::npos) << typed << " in:\n" << log.Text();
      },
      Options());
}

// A screen whose ten panel slots are taken before it builds its layout.
class PanelsTakenScreen : public Q7_ForgotPasswordScreen {
  ZEL_DECLARE_CLASS(PanelsTakenScreen, XEntityClass)

 public:
  // Calls BaseScreen::Initialize directly and bypasses that of the forgotten-password screen,
  // because the panels have to be added between the base set-up and BuildLayout. The order
  // matters: once BuildLayout has run, the connecting panel would already hold a slot.
  void Initialize() override {
    BaseScreen::Initialize();
    for (uint32_t i = 0; i < BaseScreen::kMaxPanels; ++i) {
      BasePanelStruct record;
      const std::string name = "Taken" + std::to_string(i);
      record.name = name.c_str();
      record.SetSides("TOP", "BOTTOM", "LEFT", "RIGHT", "TOP");
      // Each of these has to get a slot, or one would be left for the connecting panel and the
      // test would prove nothing.
      EXPECT_NE(AddPanelToScreen<BasePanel>(record), kScreenIndex_None);
    }
    BuildLayout();
    SetupNavigation();
  }
};
// Registered under the real screen's class id and with its class as parent, so the usual push
// creates this subclass.
ZEL_CLASS_RECORD(PanelsTakenScreen, "Q7_ForgotPasswordScreen", CLSID_Q7_ForgotPasswordScreen, &g_VunksVUDUnit, 0);
XEntityClass PanelsTakenScreen::s_Class(&s_PanelsTakenScreen_Record, Q7_ForgotPasswordScreen::StaticClass(),
                                        &ZelFactory<PanelsTakenScreen>);

TEST(ForgotPasswordScreen, NoFreePanelSlot) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Forgot f(o);
        // After Forgot's constructor, whose own replacement of the same class id would otherwise
        // undo this one.
        FrontEndTest::ReplaceClass(CLSID_Q7_ForgotPasswordScreen, PanelsTakenScreen::StaticClass());
        ASSERT_NE(f.Push(), nullptr);
        EXPECT_EQ(f.S()->GetConnectingPanelIndex(), kScreenIndex_None);
        EXPECT_EQ(o.Find(Screen::kPanelTextName).window, nullptr);
        f.TypeEmail(kAddress);
        f.Press(Screen::kNextName);
        // The request doesn't depend on the panel: both steps run to the end without it, up to
        // leaving the screen.
        EXPECT_EQ(f.Sent("ConfCode").size(), 1u);
        EXPECT_EQ(f.S()->GetConnectingBackHandlerId(), -1) << "nothing shown, no key ignored";
        ASSERT_TRUE(o.AnswerEnciphered("0^a***@example.test"));
        EXPECT_EQ(f.S()->GetState(), Screen::kStateCode);
        f.TypeCode(kCode);
        f.Press(Screen::kNextName);
        ASSERT_TRUE(o.AnswerEnciphered("0"));
        EXPECT_EQ(o.Shown(), "TestScreenA");
      },
      Options());
}

}  // namespace
}  // namespace OnlineScreensTest
