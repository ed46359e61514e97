// The platform keyboard: usages to key codes, the keys it pushes into the engine keyboard and
// the shortcuts, the text buffer and text mode, and the display names.
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/TextEntryKeyboard.h"
#include "XApp/InputMessages.h"
#include "XApp/InputService.h"
#include "XApp/Message.h"

namespace {

// USB usages (SDL's scancodes).
enum : uint32_t {
  kUsageA = 4,
  kUsageQ = 20,
  kUsageReturn = 40,
  kUsageEscape = 41,
  kUsageBackspace = 42,
  kUsageTab = 43,
  kUsageSemicolon = 51,
  kUsageQuote = 52,
  kUsageRight = 79,
  kUsageLeftShift = 225,
  kUsageLeftCommand = 227,
  kUsageRightCommand = 231,
};

// The key codes by usage, row by row as the keyboard's reference gives them; every usage not
// listed has none (255).
std::vector<uint32_t> ReferenceKeyCodes() {
  std::vector<uint32_t> t(256, 255);
  // Fills usages upwards from first, one code each: row(30, {18, 19, ...}) gives usage 30 the code
  // 18, usage 31 the code 19, and so on to usage 39 with 29.
  const auto row = [&t](uint32_t first, std::initializer_list<uint32_t> codes) {
    for (uint32_t c : codes) t[first++] = c;
  };
  // The letters in alphabetical order, usages 4 to 29: A gives 0 and Z gives 6, so the codes
  // follow no order of their own.
  row(4, {0, 11, 8, 2, 14, 3, 5, 4, 34, 38, 40, 37, 46, 45, 31, 35, 12, 15, 1, 17, 32, 9, 13, 7, 16, 6});
  row(30, {18, 19, 20, 21, 23, 22, 26, 28, 25, 29});
  row(40, {36, 53, 51, 48, 49, 27, 24, 33, 30, 42});
  // Usages 50 to 52, semicolon and quote among them, have no code. The row repeats the 255 of the
  // fill to show that the gap is meant.
  row(50, {255, 255, 255});
  row(53, {50, 43, 47, 44, 57});
  row(58, {122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111});
  row(70, {105, 107, 113, 63});
  row(74, {115, 116, 117, 119, 121});
  row(79, {124, 123, 125, 126});
  row(83, {71, 75, 255, 78, 69, 76});
  row(89, {83, 84, 85, 86, 87, 88, 89, 91, 92, 82, 65});
  // The second usage with code 42; usage 49 has it too, so the way back from 42 has two
  // candidates.
  row(100, {42});
  // The modifiers, 224 to 231. The left and right Command keys share 55, while the two Shift keys
  // differ: 225 gives 56 and 229 gives 60.
  row(224, {59, 56, 58, 55, 62, 60, 61, 55});
  return t;
}

// The loop compares the whole table. The pairs after it are written out by hand, so a slip in the
// row helper cannot hide there, and they go past the table: 256 and 0xFFFFFFFF must give 255 and
// not read beyond its 256 entries.
TEST(HidUsageToKeyCodeTest, EveryUsageGivesItsKeyCode) {
  const std::vector<uint32_t> expected = ReferenceKeyCodes();
  for (uint32_t u = 0; u < 256; ++u) EXPECT_EQ(OSXKeyboard::HidUsageToKeyCode(u), expected[u]) << "usage " << u;
  const std::pair<uint32_t, uint32_t> named[] = {
      {4, 0}, {40, 36}, {41, 53}, {58, 122}, {100, 42}, {51, 255}, {52, 255}, {85, 255},
      {224, 59}, {227, 55}, {231, 55}, {232, 255}, {255, 255}, {256, 255}, {0xFFFFFFFFu, 255}};
  for (const auto& [usage, code] : named) EXPECT_EQ(OSXKeyboard::HidUsageToKeyCode(usage), code) << usage;
  // Back from a key code: the first usage that has it.
  EXPECT_EQ(OSXKeyboard::KeyCodeToUsage(42), 49u);
  // Usages 227 and 231 both give 55, and the lower one wins.
  EXPECT_EQ(OSXKeyboard::KeyCodeToUsage(55), 227u);
  EXPECT_EQ(OSXKeyboard::KeyCodeToUsage(10), 0u);
  // Many usages give 255, 51 for one, but it stands for no key code, so it must not lead back to
  // one of them.
  EXPECT_EQ(OSXKeyboard::KeyCodeToUsage(255), 0u);
}

// The keyboard messages the engine's input service sends its observers.
class KeyRecorder : public BaseTask {
 public:
  // The cast is valid only after the type check, as other messages of the service can arrive here
  // too.
  int32_t HandleMessage(const Message* msg) override {
    if (msg && msg->type == kMsgKeyboard) {
      const auto* key = static_cast<const KeyboardMessage*>(msg);
      keys.emplace_back(key->keyCode, key->pressed != 0);
    }
    return 0;
  }
  std::vector<std::pair<uint32_t, bool>> keys;
};

// The platform calls used here have no parameter that could carry the fixture, so the counts live
// at file scope and SetUp clears them.
uint32_t g_Quits = 0;
void CountQuit() { ++g_Quits; }
uint32_t g_TextInputStarts = 0, g_TextInputStops = 0;

class OSXKeyboardTest : public ::testing::Test {
 protected:
  using Keys = std::vector<std::pair<uint32_t, bool>>;

  // The keyboard, the input and the text entry are single instances shared by the tests, so
  // whatever an earlier test may have left is put back through their own calls.
  void SetUp() override {
    OSXKeyboard::PlatformCalls calls;
    calls.quit = &CountQuit;
    calls.startTextInput = [] { ++g_TextInputStarts; };
    calls.stopTextInput = [] { ++g_TextInputStops; };
    OSXKeyboard::SetPlatformCalls(calls);
    g_Quits = g_TextInputStarts = g_TextInputStops = 0;
    // The input has to be active and not idle before the releases below: a release dropped by
    // OnKeyValue would leave Command held, and the next Q would quit.
    OSXInput::GetInstance()->Activate();
    OSXInput::GetInstance()->DisableSpecialKeys();
    OSXInput::GetInstance()->SetIdle(false);
    kb = OSXKeyboard::GetInstance();
    kb->LeaveTextMode();
    kb->SetText("", false);
    kb->SetLastKey(OSXKeyboard::kNoKey);
    kb->OnKeyValue(kUsageLeftCommand, false);
    kb->OnKeyValue(kUsageLeftShift, false);
    // The action is removed before the request is run, so a callback left by an earlier test is
    // not called.
    OSXKeyboard::SetBackAction(nullptr);
    OSXKeyboard::RunBackAction();  // drops a request left over
    // Reading the done flag also clears it; the result does not matter here.
    TextEntryKeyboard::GetInstance()->TakeDone();
    const TaskBirthMessage birth(5);
    service.HandleMessage(&birth);
    service.AddObserver(&handle, &recorder, 0);
    // LeaveTextMode above counts a stop if text mode was still on, so the count starts again from
    // here.
    g_TextInputStops = 0;
  }
  void TearDown() override {
    OSXInput::GetInstance()->Activate();
    OSXInput::GetInstance()->DisableSpecialKeys();
    OSXInput::GetInstance()->SetIdle(false);
    handle.Detach();
    kb->LeaveTextMode();
    // Comes after LeaveTextMode, so a stop it causes still goes to the test's own callback.
    OSXKeyboard::SetPlatformCalls({});
  }
  // A whole stroke. Tests that care whether the press or the release acts call OnKeyValue
  // themselves.
  void Press(uint32_t usage) {
    kb->OnKeyValue(usage, true);
    kb->OnKeyValue(usage, false);
  }
  // What reached the engine keyboard by its next update.
  Keys Pushed() {
    // The service hands its queued keys to the recorder in Update, so without this call nothing
    // would have arrived yet. The list is then moved out and cleared, because a moved-from vector
    // has no promised content; each call thus returns just the keys since the one before.
    service.Update(0);
    Keys keys = std::move(recorder.keys);
    recorder.keys.clear();
    return keys;
  }

  OSXKeyboard* kb = nullptr;
  InputService service;
  KeyRecorder recorder;
  ObserverHandle handle;
};

TEST_F(OSXKeyboardTest, KeysReachTheEngineUnderTheirKeyCodesAndCommandQQuits) {
  Press(kUsageQ);
  EXPECT_EQ(Pushed(), (Keys{{12, true}, {12, false}}));
  EXPECT_EQ(kb->GetLastKey(), 12u);
  EXPECT_EQ(g_Quits, 0u);
  // The semicolon and quote keys have no key code.
  Press(kUsageSemicolon);
  Press(kUsageQuote);
  // A key without a code is still pushed, as 255, with its press and its release.
  EXPECT_EQ(Pushed(), (Keys{{255, true}, {255, false}, {255, true}, {255, false}}));

  for (uint32_t command : {kUsageLeftCommand, kUsageRightCommand}) {
    SCOPED_TRACE(command);
    g_Quits = 0;
    kb->OnKeyValue(command, true);
    EXPECT_TRUE(kb->IsCommandHeld());
    kb->OnKeyValue(kUsageQ, true);
    // How often quit is called for one stroke is left open; the count taken below is the base for
    // the check that a plain Q adds nothing.
    EXPECT_GE(g_Quits, 1u);
    kb->OnKeyValue(kUsageQ, false);
    kb->OnKeyValue(command, false);
    EXPECT_FALSE(kb->IsCommandHeld());
    const uint32_t quits = g_Quits;
    Press(kUsageQ);
    EXPECT_EQ(g_Quits, quits) << "Q after Command was let go";
    // The shortcut does not swallow its keys: Command and Q reach the engine in the order they
    // were struck, followed by the plain Q.
    EXPECT_EQ(Pushed(), (Keys{{55, true}, {12, true}, {12, false}, {55, false}, {12, true}, {12, false}}));
  }
}

TEST_F(OSXKeyboardTest, ReturnEndsAnEntryAndEscapeReleasedAsksForTheBackActionOnce) {
  TextEntryKeyboard* entry = TextEntryKeyboard::GetInstance();
  kb->OnKeyValue(kUsageReturn, true);
  // Return acts on the press, Escape below on the release. The flag is gone once taken, so the
  // release of Return finds it clear.
  EXPECT_TRUE(entry->TakeDone());
  kb->OnKeyValue(kUsageReturn, false);
  EXPECT_FALSE(entry->TakeDone());

  // Static so that the lambda can reach it without a capture, and set back to 0 because it keeps
  // its value when the test is run again in the same process.
  static uint32_t s_Backs = 0;
  s_Backs = 0;
  OSXKeyboard::SetBackAction([] { ++s_Backs; });
  kb->OnKeyValue(kUsageEscape, true);
  EXPECT_FALSE(OSXKeyboard::IsBackRequested()) << "on the press";
  kb->OnKeyValue(kUsageEscape, false);
  EXPECT_TRUE(OSXKeyboard::IsBackRequested());
  EXPECT_EQ(s_Backs, 0u) << "the key handling only raises the request";
  OSXKeyboard::RunBackAction();
  // The second call finds the request already used up, so the count stays at 1.
  OSXKeyboard::RunBackAction();
  EXPECT_EQ(s_Backs, 1u);
  EXPECT_EQ(Pushed(), (Keys{{36, true}, {36, false}, {53, true}, {53, false}}));
}

TEST_F(OSXKeyboardTest, TheBufferTakesWhatFitsAndDropsWholeWhatDoesNot) {
  const std::string base(509, 'x');
  kb->SetText(base.c_str(), false);
  kb->AppendText("\xC3\xA9", 2);  // é: 511 bytes, terminated at 511
  EXPECT_TRUE(kb->TakeNewText());
  EXPECT_EQ(kb->GetText(), base + "\xC3\xA9");
  testing::internal::CaptureStdout();
  // Two more bytes would make 513, and the buffer holds 511 before its terminator. The character
  // is refused whole, not cut to fit.
  kb->AppendText("\xC3\xA9", 2);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Keyboard Buffer Full."), std::string::npos);
  EXPECT_EQ(kb->GetText(), base + "\xC3\xA9");
  EXPECT_TRUE(kb->TakeNewText()) << "the flag is set even when the text is refused";
  EXPECT_FALSE(kb->TakeNewText());

  // Set text is cut to 511 bytes, and never inside a character.
  kb->SetText(std::string(600, 'y').c_str(), true);
  EXPECT_EQ(kb->GetText(), std::string(511, 'y'));
  EXPECT_TRUE(kb->TakeNewText());
  // 510 + 2 = 512 bytes, one too many. A cut at 511 would keep the first byte of the character
  // without its second, so both go and 510 bytes remain.
  const std::string split = std::string(510, 'z') + "\xC3\xA9";  // é would end at byte 512
  kb->SetText(split.c_str(), false);
  EXPECT_EQ(kb->GetText(), std::string(510, 'z'));
  // The second argument of SetText decides this: true raised the new-text flag above, false leaves
  // it down.
  EXPECT_FALSE(kb->TakeNewText());
}

// While the system has the input only the special keys count, and only when they are on; while
// the input is idle nothing does.
TEST_F(OSXKeyboardTest, InactiveOrIdleInputDropsTheKeys) {
  OSXInput* input = OSXInput::GetInstance();
  input->Deactivate();
  Press(kUsageQ);
  Press(kUsageEscape);
  kb->OnKeyValue(kUsageLeftCommand, true);
  EXPECT_FALSE(OSXKeyboard::IsBackRequested());
  EXPECT_FALSE(kb->IsCommandHeld());
  // With the special keys on, Escape and Command count although the input is inactive; Q still
  // does not.
  input->EnableSpecialKeys();
  Press(kUsageEscape);
  EXPECT_TRUE(OSXKeyboard::IsBackRequested());
  kb->OnKeyValue(kUsageLeftCommand, true);
  EXPECT_TRUE(kb->IsCommandHeld());
  kb->OnKeyValue(kUsageQ, true);
  EXPECT_EQ(g_Quits, 0u) << "Q is not a special key";
  kb->OnKeyValue(kUsageLeftCommand, false);
  // Text mode is no way round an inactive input: typed text is dropped as well.
  kb->EnterTextMode();
  kb->OnTextInput("x");
  EXPECT_EQ(kb->GetText(), "");
  kb->LeaveTextMode();

  input->Activate();
  // Idle outweighs active: the input has just been activated, and the key is dropped all the same.
  input->SetIdle(true);
  Press(kUsageQ);
  // This is the first look at the engine's keys in this test, so it covers the inactive part too:
  // Escape and Command took effect there without being pushed.
  EXPECT_TRUE(Pushed().empty());
  input->SetIdle(false);
  Press(kUsageQ);
  EXPECT_EQ(Pushed(), (Keys{{12, true}, {12, false}}));
}

TEST_F(OSXKeyboardTest, InTextModeTheWindowSystemTypesAndTheKeysOnlyEditAndEnd) {
  kb->OnTextInput("a");
  EXPECT_EQ(kb->GetText(), "") << "no text outside text mode";
  kb->EnterTextMode();
  // Entering twice must start the window system's text input once.
  kb->EnterTextMode();
  EXPECT_EQ(g_TextInputStarts, 1u);
  // Control characters are taken out and the rest is kept, so "a\tb\r" gives "ab"; characters of
  // two or three bytes pass whole.
  const std::pair<const char*, const char*> typed[] = {
      {"\xC3\x89", "\xC3\x89"}, {"\t", ""}, {"a\tb\r", "ab"}, {"\x1B", ""}, {"\xE2\x82\xAC", "\xE2\x82\xAC"}};
  for (const auto& [in, out] : typed) {
    kb->SetText("", false);
    kb->OnTextInput(in);
    EXPECT_EQ(kb->GetText(), out) << in;
  }
  // Keys do not reach the engine, and an arrow or Tab types nothing.
  kb->SetText("", false);
  Press(kUsageRight);
  Press(kUsageTab);
  // Letters come in through OnTextInput alone. If the key typed as well, each letter would appear
  // twice.
  Press(kUsageA);
  EXPECT_EQ(kb->GetText(), "");
  EXPECT_TRUE(Pushed().empty());

  // Escape pressed and released ends the entry once.
  TextEntryKeyboard* entry = TextEntryKeyboard::GetInstance();
  kb->OnKeyValue(kUsageEscape, true);
  EXPECT_FALSE(entry->TakeDone());
  kb->OnKeyValue(kUsageEscape, false);
  EXPECT_TRUE(entry->TakeDone());
  EXPECT_FALSE(entry->TakeDone());
  // No key struck during the entry is left behind as the last key; 255 is no key code.
  EXPECT_EQ(kb->GetLastKey(), 255u);
  EXPECT_FALSE(OSXKeyboard::IsBackRequested()) << "Escape in an entry is not the back key";
  kb->OnKeyValue(kUsageReturn, true);
  EXPECT_TRUE(entry->TakeDone());

  kb->LeaveTextMode();
  kb->LeaveTextMode();
  EXPECT_EQ(g_TextInputStops, 1u);
  EXPECT_FALSE(kb->IsTextMode());

  // Command let go during an entry counts as let go.
  kb->OnKeyValue(kUsageLeftCommand, true);
  kb->EnterTextMode();
  // Command went down before text mode and comes up during it. If this release were dropped along
  // with the entry's other keys, the plain Q below would quit.
  kb->OnKeyValue(kUsageLeftCommand, false);
  kb->LeaveTextMode();
  Press(kUsageQ);
  EXPECT_EQ(g_Quits, 0u);
}

TEST_F(OSXKeyboardTest, BackspaceRemovesTheWholeLastCharacterOfTheBuffer) {
  kb->EnterTextMode();
  // Three bytes, two of them the last character: one Backspace has to take both, or half a
  // character would remain.
  kb->SetText("a\xC3\xB1", false);  // "añ"
  kb->OnKeyValue(kUsageBackspace, true);
  kb->OnKeyValue(kUsageBackspace, false);
  EXPECT_EQ(kb->GetText(), "a");
  EXPECT_TRUE(kb->TakeNewText()) << "the view's field follows";
  Press(kUsageBackspace);
  // One more Backspace than there are characters: on an empty buffer it does nothing.
  Press(kUsageBackspace);
  EXPECT_EQ(kb->GetText(), "");
  // The flag decides which way SyncTextField copies. It is cleared here so that the next call
  // takes the field into the buffer; left set, the empty buffer would overwrite the field.
  kb->TakeNewText();

  // Text typed since the field was last brought into step is the text Backspace edits.
  char field[OSXKeyboard::kTextBytes] = "a\xC3\xB1";
  kb->SyncTextField(field);  // no new text: the field goes into the buffer
  EXPECT_EQ(kb->GetText(), "a\xC3\xB1");
  kb->OnTextInput("\xE2\x82\xAC");  // €
  Press(kUsageBackspace);
  EXPECT_EQ(kb->GetText(), "a\xC3\xB1");
  // Typing and Backspace have raised the flag, so this time the buffer goes into the field.
  kb->SyncTextField(field);
  EXPECT_STREQ(field, "a\xC3\xB1");
  kb->OnTextInput("b");
  kb->SyncTextField(field);
  // The literal is in two parts because b is a hexadecimal digit and would otherwise be read as
  // part of the escape before it.
  EXPECT_STREQ(field, "a\xC3\xB1" "b");
}

TEST_F(OSXKeyboardTest, DisplayNamesComeFromTheRowsTheFunctionKeysAndTheLayout) {
  // Codes 255, 49, 36 and 126 have names of their own, 122 and 111 are function keys, and the
  // others go by their usage. Code 10 belongs to no usage, so its name is empty.
  const std::pair<uint32_t, const char*> us[] = {
      {255, "FE.Text.Keyboard.Unassigned"}, {49, "FE.Text.Keyboard.SPACE"}, {36, "FE.Text.Keyboard.RETURN"},
      {126, "FE.Text.Keyboard.UP"}, {122, "F1"}, {111, "F12"}, {0, "a"}, {29, "0"}, {42, "\\"},
      {83, "Keypad 1"}, {55, "Left GUI"}, {57, "CapsLock"}, {10, ""}};
  for (const auto& [code, name] : us) EXPECT_STREQ(kb->GetKeyDisplayName(code), name) << code;

  // Another layout: a French keyboard has Q where a US one has A.
  OSXKeyboard::PlatformCalls calls;
  // The layout is asked by usage, not by key code: code 0 becomes usage 4. Returning false sends
  // the keyboard to the US name.
  calls.keyName = [](uint32_t usage, char* out, size_t size) {
    if (usage != kUsageA) return false;
    std::snprintf(out, size, "q");
    return true;
  };
  OSXKeyboard::SetPlatformCalls(calls);
  EXPECT_STREQ(kb->GetKeyDisplayName(0), "q");
  EXPECT_STREQ(kb->GetKeyDisplayName(49), "FE.Text.Keyboard.SPACE");
  EXPECT_STREQ(kb->GetKeyDisplayName(11), "b") << "a key the layout does not name: the US name";
}

}  // namespace
