// Editing a text entry as the player does: clicks through the screen's pointer pass, the
// select key through the screen's navigation, and typing as SDL text and key events pushed
// with SDL_PushEvent on the dummy video driver and handed to the view's keyboard code, whose
// text-field synchronisation runs at the start of every frame. Also the placeholder's fade,
// the caret's blink, the overlay, the screen root's move, the first-use prompt and hiding.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TextEntryFixture.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/TextEntryKeyboard.h"
#include "VunksiPhoneZIZ/Classes/ViewKeyboard.h"

namespace {

// Runs each test with a real SDL event queue but no window system. SetUp brings up SDL, then the
// keyboard's platform calls, then the screen, and TearDown goes the other way, so the screen can
// still use the keyboard while it closes.
class TextEntryEditing : public TextEntryTest::Screen {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    m_HadDriver = driver != nullptr;
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    if (driver) m_Driver = driver;
    // Must come before SDL_Init, which reads the variable to choose its video driver.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    InstallKeyboardPlatformCalls();
    Screen::SetUp();
  }
  void TearDown() override {
    Screen::TearDown();
    OSXKeyboard::SetPlatformCalls({});
    SDL_Quit();
    // A variable that was not set is removed again rather than left empty, so later tests in the
    // process find the environment as it was.
    if (m_HadDriver)
      setenv("SDL_VIDEODRIVER", m_Driver.c_str(), 1);
    else
      unsetenv("SDL_VIDEODRIVER");
  }
  // The main thread's part of a frame: the queue's events to the keyboard, then the view's
  // text-field synchronisation.
  void BeforeFrame() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleKeyboardEvent(e);
    // Comes after the queue is drained, so the text field follows what was typed for this very
    // frame.
    UpdateKeyboard();
  }
  void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is never written, so the text stays terminated,
    // and a longer one is cut.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    // SDL copies the event into its queue, so a local variable is enough. A result of 1 means that
    // it was queued, while 0 would mean that it was filtered out.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // Press and release are queued together and handled before the first of the two frames. The
  // second frame gives a callback raised by the key the logic update it needs to run.
  void Key(SDL_Scancode code) {
    PushKey(code, true);
    PushKey(code, false);
    Frames(2);
  }
  // Adds an entry wired to the fixture's counters and runs one frame. m_Placeholder is read here,
  // so a test has to set it before the call.
  ZelPtr<Q7_TextEntry> Entry(const char* name, float y = 0) {
    ScreenControlStruct_TextEntry record = Record(name, 0, y);
    record.changeCallback = m_Changes.Make();
    record.doneCallback = m_Done.Make();
    record.placeholder = m_Placeholder;
    record.placeholderIsKey = 0;
    ZelPtr<Q7_TextEntry> entry = Add(record);
    EXPECT_TRUE(entry);
    Frame();
    return entry;
  }
  // The select key, as the input translation raises it.
  void Select() {
    OSXKeyboard::SetFrontEndKey(ControlNavigationMap::kKeySelect);
    Frames(2);
  }

  TextEntryTest::Counter m_Changes, m_Done, m_FirstUse;
  const char* m_Placeholder = nullptr;
  bool m_HadDriver = false;
  std::string m_Driver;
};

TEST_F(TextEntryEditing, AClickBeginsTypingChangesTheTextAndReturnEnds) {
  ZelPtr<Q7_TextEntry> entry = Entry("Name");
  // Counted from here, so any change reported while the entry was being made does not matter.
  const int changesBefore = m_Changes.runs;
  Click(0, 0);
  ASSERT_TRUE(entry->IsEditing());
  EXPECT_TRUE(TextEntryKeyboard::GetInstance()->IsOpen());
  EXPECT_EQ(m_Screen->GetActiveTextEntry(), entry.Get());
  EXPECT_FALSE(entry->OnNavigate(BaseWindow::kDown)) << "the focus cannot leave while editing";
  // A frame is 20 ms, so 14 of them are 280 ms, just past the 250 ms that the move takes.
  Frames(14);  // the settle move
  EXPECT_TRUE(OSXKeyboard::GetInstance()->IsTextMode());
  EXPECT_TRUE(SDL_IsTextInputActive());
  for (const char* letter : {"V", "u", "n", "k"}) {
    PushText(letter);
    // One letter a frame, so that each is a change of its own and the callback count comes to 4.
    Frame();
  }
  Frame();  // the last change's callback runs in the next logic update
  EXPECT_STREQ(entry->GetText().c_str(), "Vunk");
  EXPECT_EQ(m_Changes.runs - changesBefore, 4);
  EXPECT_STREQ(entry->GetStaticText()->GetText().c_str(), "Vunk");
  Key(SDL_SCANCODE_BACKSPACE);
  EXPECT_STREQ(entry->GetText().c_str(), "Vun");
  // A multi-byte character goes whole.
  PushText("\xC3\xA9");
  Frame();
  Key(SDL_SCANCODE_BACKSPACE);
  EXPECT_STREQ(entry->GetText().c_str(), "Vun");
  const int done = m_Done.runs;
  Key(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(entry->IsEditing());
  EXPECT_EQ(m_Done.runs, done + 1);
  // The focus is free as soon as the edit ends, even though the screen is still moving back and
  // the entry is still the active one.
  EXPECT_TRUE(entry->OnNavigate(BaseWindow::kDown));
  Frames(14);  // the move back
  EXPECT_EQ(m_Screen->GetActiveTextEntry(), nullptr);
  EXPECT_FALSE(OSXKeyboard::GetInstance()->IsTextMode());
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_EQ(m_Done.runs, done + 1) << "once";
}

TEST_F(TextEntryEditing, EscapePressedAndReleasedEndsTheEdit) {
  ZelPtr<Q7_TextEntry> entry = Entry("Name");
  BeginAndSettle(*entry);
  Key(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(entry->IsEditing());
}

TEST_F(TextEntryEditing, AClickElsewhereEndsAndAnotherEntryCannotTakeOver) {
  ZelPtr<Q7_TextEntry> first = Entry("First", 100);
  ZelPtr<Q7_TextEntry> second = Entry("Second", -100);
  BeginAndSettle(*first);
  const int done = m_Done.runs;
  // The second entry's zone answers the click, but the screen's active entry is the first.
  Click(0, -100);
  EXPECT_TRUE(first->IsEditing());
  EXPECT_FALSE(second->IsEditing());
  EXPECT_EQ(m_Done.runs, done);
  // Anywhere else: zone 6 ends the first edit.
  Click(300, 250);
  EXPECT_FALSE(first->IsEditing());
  EXPECT_EQ(m_Done.runs, done + 1);
  // The first entry stays the screen's active entry until the root is back, so the second could
  // not begin before this.
  Frames(14);
  BeginAndSettle(*second);
  EXPECT_EQ(m_Screen->GetActiveTextEntry(), second.Get());
}

TEST_F(TextEntryEditing, TheSelectKeyBeginsAndEndsAnEdit) {
  ZelPtr<Q7_TextEntry> entry = Entry("Name");
  ZelPtr<Q7_TextEntry> below = Entry("Below", -100);
  ControlNavigationMap& navigation = m_Screen->GetNavigation();
  navigation.AddWindow(m_Screen->GetRootWindow());
  navigation.AddEntry("Name");
  navigation.AddEntry("Below");
  // The link down to "Below" is what gives the later down key somewhere to go. Without it the
  // selection would stay on "Name" for the wrong reason.
  navigation.SetLinks("Name", "D", "Below");
  navigation.SetSelected("Name");
  Frames(2);
  Select();
  ASSERT_TRUE(entry->IsEditing());
  // The entry ignores activation while the screen moves, so the second select has to wait for the
  // move to end.
  Frames(14);
  OSXKeyboard::SetFrontEndKey(ControlNavigationMap::kKeyDown);
  Frames(2);
  EXPECT_STREQ(navigation.GetSelected().c_str(), "Name") << "navigation stays on an entry being edited";
  const int done = m_Done.runs;
  Select();
  EXPECT_FALSE(entry->IsEditing());
  EXPECT_EQ(m_Done.runs, done + 1);
}

TEST_F(TextEntryEditing, ThePlaceholderFadesInAndTheFirstCharacterReplacesIt) {
  // Set before Entry, which copies it into the record as plain text and not as a key.
  m_Placeholder = "Your name";
  ZelPtr<Q7_TextEntry> entry = Entry("Name");
  EXPECT_STREQ(entry->GetStaticText()->GetText().c_str(), "Your name");
  const uint8_t alpha = GetColourSetColour(15, 0, true, false, false)->a;
  // The first frame started the fade; 25 more frames are half a second.
  Frames(24);
  EXPECT_NEAR(entry->GetPlaceholderFade(), 0.5f, 0.001f);
  // The fade scales the colour set's alpha and leaves its red, green and blue as they are, so
  // halfway through the alpha is half the set's.
  EXPECT_NEAR(entry->GetTextColour().a, alpha * 0.5f, 1.0f);
  EXPECT_EQ(entry->GetSecondColour().a, 0);
  const XColor4ub set = *GetColourSetColour(15, 0, true, false, false);
  EXPECT_EQ(entry->GetTextColour().r, set.r);
  // Another 600 ms would carry the fade from 0.5 to 1.1, so this also shows that it stops at 1.
  Frames(30);
  EXPECT_FLOAT_EQ(entry->GetPlaceholderFade(), 1.0f);
  EXPECT_EQ(entry->GetTextColour().a, alpha);
  BeginAndSettle(*entry);
  PushText("a");
  Frame();
  EXPECT_STREQ(entry->GetStaticText()->GetText().c_str(), "a");
  // The first character drops the fade straight to 0 within a single frame, with no fading out.
  EXPECT_FLOAT_EQ(entry->GetPlaceholderFade(), 0.0f);
}

TEST_F(TextEntryEditing, TheCaretBlinksEveryHalfSecondWhileEditing) {
  ZelPtr<Q7_TextEntry> entry = Entry("Name");
  ASSERT_TRUE(entry->GetCaret());
  EXPECT_FALSE(entry->GetCaret()->IsShown()) << "no caret while idle";
  Click(0, 0);
  ASSERT_TRUE(entry->IsEditing());
  EXPECT_TRUE(entry->GetCaret()->IsShown());
  // Count the frames between toggles.
  bool shown = entry->IsCaretShown();
  int frames = 0, toggles = 0, firstGap = 0, secondGap = 0;
  // The bound of 200 frames lets a caret that never blinks fail the checks below instead of
  // hanging the run.
  while (toggles < 2 && frames < 200) {
    Frame();
    ++frames;
    if (entry->IsCaretShown() != shown) {
      shown = entry->IsCaretShown();
      (toggles == 0 ? firstGap : secondGap) = frames;
      frames = 0;
      ++toggles;
      // The caret's window follows the flag within the same frame.
      EXPECT_EQ(entry->GetCaret()->IsShown(), shown);
    }
  }
  // Counting starts after the click's own frames, which have already used part of the first half
  // second, hence the tolerance. The second gap runs from toggle to toggle and is exact: 25 x 20
  // ms = 500 ms.
  EXPECT_NEAR(firstGap, 25, 2);
  EXPECT_EQ(secondGap, 25);
}

TEST_F(TextEntryEditing, TheOverlayIsTwelvePiecesInBin89FadingBothWays) {
  ZelPtr<Q7_TextEntry> entry = Entry("Name");
  EXPECT_EQ(entry->GetOverlayPieceCount(), 0u);
  Click(0, 0);
  ASSERT_TRUE(entry->IsEditing());
  // The click's frames have run; step until the fade has passed 0.4.
  for (int i = 0; i < 20 && entry->GetOverlayFade() < 0.4f; ++i) Frame();
  ASSERT_EQ(entry->GetOverlayPieceCount(), Q7_TextEntry::kOverlayPieces);
  const float fade = entry->GetOverlayFade();
  for (uint32_t i = 0; i < entry->GetOverlayPieceCount(); ++i) {
    Q7_StaticGraphic* piece = entry->GetOverlayPiece(i);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->GetSceneBin(), 89);
    const XColor4ub c = piece->GetColour(0, true, false, false);
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 75);
    // The alpha is the fade's share of 180, cut to a whole number: a fade of 0.5 gives 90.
    EXPECT_EQ(c.a, static_cast<uint8_t>(std::trunc(fade * 180)));
  }
  Frames(12);
  EXPECT_FLOAT_EQ(entry->GetOverlayFade(), 1.0f);
  EXPECT_EQ(entry->GetOverlayPiece(0)->GetColour(0, true, false, false).a, 180);
  // The frame pieces leave the text area (w - h/2 by h/2) uncovered and meet the surround.
  const struct {
    const char* name;
    float x, y, w, h;
  } placed[] = {{"OverlayTop", 0, 20, 180, 20},        {"OverlayLeft", -100, 0, 20, 20},
                {"OverlayBottomRight", 100, -20, 20, 20}, {"OverlayOuter_Top", 0, 384 + 30, 2048, 768},
                {"OverlayOuter_Right", 512 + 100 + 10, 0, 1024, 60}};
  // With w 200 and h 40 the free area is 180 by 20. The top piece spans y 10 to 30 and the left
  // one x -110 to -90, so the frame ends at 110 and 30. The outer top piece starts at 414 - 384 =
  // 30 and the outer right one at 622 - 512 = 110, leaving neither a gap nor an overlap at those
  // edges.
  for (const auto& p : placed) {
    SCOPED_TRACE(p.name);
    BaseWindow* piece = entry->FindChild(p.name);
    ASSERT_TRUE(piece);
    EXPECT_FLOAT_EQ(piece->GetPosition().x, p.x);
    EXPECT_FLOAT_EQ(piece->GetPosition().y, p.y);
    EXPECT_FLOAT_EQ(piece->GetSize().x, p.w);
    EXPECT_FLOAT_EQ(piece->GetSize().y, p.h);
  }
  Key(SDL_SCANCODE_RETURN);
  ASSERT_FALSE(entry->IsEditing());
  // With the two frames run by Key this is 160 ms into the fade out, so the value must lie
  // strictly between the ends.
  Frames(6);
  EXPECT_GT(entry->GetOverlayFade(), 0.0f);
  EXPECT_LT(entry->GetOverlayFade(), 1.0f);
  Frames(10);
  EXPECT_FLOAT_EQ(entry->GetOverlayFade(), 0.0f);
  // The pieces exist only around an edit: once the fade is back at 0 they are removed from the
  // entry, not just hidden.
  EXPECT_EQ(entry->GetOverlayPieceCount(), 0u);
  EXPECT_EQ(entry->FindChild("OverlayTop"), nullptr);
}

TEST_F(TextEntryEditing, TheScreenRootMovesOverAQuarterSecondAndBack) {
  ZelPtr<Q7_TextEntry> entry = Entry("Name");
  IXResourceInstance* root = entry->FindScreenRoot();
  ASSERT_TRUE(root);
  // Copied by value, because the root's own position changes during the test.
  const XVector3 home = *root->GetPosition();
  Click(0, 0);
  ASSERT_TRUE(entry->IsScreenMoving());
  // While the move runs the entry takes no activation.
  entry->Activate();
  EXPECT_TRUE(entry->IsEditing());
  Frames(14);
  EXPECT_FALSE(entry->IsScreenMoving());
  // The root stands elsewhere when the edit ends: it goes back over 250 ms.
  root->SetPosition({home.x + 100, home.y, home.z}, false);
  entry->EndEditing();
  EXPECT_TRUE(entry->IsScreenMoving());
  EXPECT_EQ(m_Screen->GetActiveTextEntry(), entry.Get()) << "held until the root is back";
  int frames = 0;
  float halfway = 0;
  while (entry->IsScreenMoving() && frames < 50) {
    Frame();
    if (++frames == 6) halfway = root->GetPosition()->x - home.x;
  }
  // 250 ms at 20 ms a frame is 12.5, so the move ends in the 13th frame.
  EXPECT_NEAR(frames, 13, 1);
  // Six frames are 120 ms, which leaves 100 x 130 / 250 = 52 units to go. One frame moves the root
  // 8 units, so the tolerance allows for being a frame off.
  EXPECT_NEAR(halfway, 100.0f * (250 - 120) / 250, 8.5f);
  EXPECT_FLOAT_EQ(root->GetPosition()->x, home.x);
  EXPECT_EQ(m_Screen->GetActiveTextEntry(), nullptr);
}

TEST_F(TextEntryEditing, TheFirstClickOnlyQueuesTheFirstUseCallback) {
  const char* key = "TextEntryTest.FirstUse";
  // Built by hand because Entry does not fill in the first-use fields.
  ScreenControlStruct_TextEntry record = Record("Name");
  record.firstUseKey = key;
  record.firstUseCallback = m_FirstUse.Make();
  ZelPtr<Q7_TextEntry> entry = Add(record);
  ASSERT_TRUE(entry);
  Frame();
  Click(0, 0);
  EXPECT_FALSE(entry->IsEditing());
  EXPECT_EQ(m_FirstUse.runs, 1);
  // The first click stores the flag under the key, and that is why the second click goes straight
  // to editing and the callback count stays at 1.
  EXPECT_TRUE(SaveDictionaryStore::GetInstance()->GetBool(key));
  Click(0, 0);
  EXPECT_TRUE(entry->IsEditing());
  EXPECT_EQ(m_FirstUse.runs, 1);
  // The store is shared by the whole process, so the flag is put back for a repeated run to see a
  // first use again.
  SaveDictionaryStore::GetInstance()->SetBool(key, false, false);
}

TEST_F(TextEntryEditing, HiddenWhileEditingTheEditEnds) {
  ZelPtr<Q7_TextEntry> entry = Entry("Name");
  BeginAndSettle(*entry);
  const int done = m_Done.runs;
  // Ends the edit as a key would: the done callback runs once and the keyboard closes.
  entry->SetShown(false);
  Frames(2);
  EXPECT_FALSE(entry->IsEditing());
  EXPECT_EQ(m_Done.runs, done + 1);
  EXPECT_FALSE(TextEntryKeyboard::GetInstance()->IsOpen());
}

TEST_F(TextEntryEditing, AMaskedEditLeavesNothingInTheBufferOrTheField) {
  ScreenControlStruct_TextEntry record = Record("Password");
  record.options = 1 | 32;
  ZelPtr<Q7_TextEntry> entry = Add(record);
  ASSERT_TRUE(entry);
  Frame();
  BeginAndSettle(*entry);
  PushText("secret");
  Frames(2);
  ASSERT_STREQ(entry->GetText().c_str(), "secret");
  // During the edit both the entry and the view's field hold the plain text, so the end of the
  // edit has something to empty.
  EXPECT_STREQ(GetViewTextField(), "secret");
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(OSXKeyboard::GetInstance()->GetText(), "");
  EXPECT_STREQ(GetViewTextField(), "") << "the field is emptied at the next frame";
  EXPECT_STREQ(entry->GetText().c_str(), "secret") << "the entry keeps its text";
  // Going while editing empties them too.
  Frames(14);
  BeginAndSettle(*entry);
  // Beginning again loads the entry's kept text into the keyboard's buffer, so the removal below
  // starts from a filled one.
  EXPECT_EQ(OSXKeyboard::GetInstance()->GetText(), "secret");
  // The test still holds the entry here, so it is the removal from its parent that ends the edit.
  // The buffer and the active entry are cleared within the call, while the field has to wait for
  // the synchronisation at the next frame.
  m_Screen->GetRootWindow()->RemoveChild(entry.Get());
  EXPECT_EQ(OSXKeyboard::GetInstance()->GetText(), "");
  EXPECT_EQ(m_Screen->GetActiveTextEntry(), nullptr);
  Frame();
  EXPECT_STREQ(GetViewTextField(), "");
}

}  // namespace
