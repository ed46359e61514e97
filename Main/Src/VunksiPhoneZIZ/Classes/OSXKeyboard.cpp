#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/TextEntryKeyboard.h"
#include "XApp/InputService.h"
#include "XInput/XKeyboardDeviceIPhone.h"
#include "XBase/XLog.h"

namespace {

// USB keyboard usages.
enum : uint32_t {
  kUsageQ = 20,
  kUsageReturn = 40,
  kUsageEscape = 41,
  kUsageBackspace = 42,
  kUsageTab = 43,
  kUsageCapsLock = 57,
  kUsageRight = 79,
  kUsageUp = 82,
  kUsageDeleteForward = 76,
  kUsageLeftControl = 224,
  kUsageLeftShift = 225,
  kUsageLeftAlt = 226,
  kUsageLeftCommand = 227,
  kUsageRightControl = 228,
  kUsageRightShift = 229,
  kUsageRightAlt = 230,
  kUsageRightCommand = 231,
  // Keyboard error roll-over: no key.
  kUsageRollOver = 1,
};

// Virtual key codes the text path reacts to.
enum : uint32_t { kKeyReturn = 36, kKeyDelete = 51, kKeyEscape = 53 };

constexpr uint8_t kNone = 255;

// Usage to virtual key code; usages without a key code (below 4, the non-US # and the ; and '
// keys, keypad *, 101-223 and above 231) give none.
constexpr std::array<uint8_t, 256> MakeKeyCodes() {
  std::array<uint8_t, 256> t{};
  for (uint8_t& v : t) v = kNone;
  constexpr uint8_t letters[26] = {0, 11, 8, 2, 14, 3, 5, 4, 34, 38, 40, 37, 46, 45, 31, 35, 12, 15, 1, 17, 32, 9, 13, 7, 16, 6};
  for (int i = 0; i < 26; ++i) t[4 + i] = letters[i];
  constexpr uint8_t digits[10] = {18, 19, 20, 21, 23, 22, 26, 28, 25, 29};
  for (int i = 0; i < 10; ++i) t[30 + i] = digits[i];
  // Return, Escape, Backspace, Tab, Space, -, =, [, ], backslash.
  constexpr uint8_t keys40[10] = {36, 53, 51, 48, 49, 27, 24, 33, 30, 42};
  for (int i = 0; i < 10; ++i) t[40 + i] = keys40[i];
  // `, comma, period, /, Caps Lock.
  constexpr uint8_t keys53[5] = {50, 43, 47, 44, 57};
  for (int i = 0; i < 5; ++i) t[53 + i] = keys53[i];
  constexpr uint8_t functions[12] = {122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111};
  for (int i = 0; i < 12; ++i) t[58 + i] = functions[i];
  // Print Screen, Scroll Lock, Pause, Insert, Home, Page Up, Delete Forward, End, Page Down,
  // Right, Left, Down, Up, Num Lock, keypad /, (keypad * none), keypad -, +, Enter.
  constexpr uint8_t keys70[19] = {105, 107, 113, 63, 115, 116, 117, 119, 121, 124, 123, 125, 126, 71, 75, kNone, 78, 69, 76};
  for (int i = 0; i < 19; ++i) t[70 + i] = keys70[i];
  // Keypad 1-9, 0, period; then the non-US backslash.
  constexpr uint8_t keypad[12] = {83, 84, 85, 86, 87, 88, 89, 91, 92, 82, 65, 42};
  for (int i = 0; i < 12; ++i) t[89 + i] = keypad[i];
  // Left Control, Shift, Alt, Command; right Control, Shift, Alt, Command.
  constexpr uint8_t modifiers[8] = {59, 56, 58, 55, 62, 60, 61, 55};
  for (int i = 0; i < 8; ++i) t[224 + i] = modifiers[i];
  return t;
}
constexpr std::array<uint8_t, 256> kKeyCodes = MakeKeyCodes();

// The names the key-mapping screen shows as text keys, and the function keys.
struct NamedKey {
  uint32_t code;
  const char* name;
};
constexpr NamedKey kNamedKeys[] = {
    {36, "FE.Text.Keyboard.RETURN"},     {48, "FE.Text.Keyboard.TAB"},        {49, "FE.Text.Keyboard.SPACE"},
    {51, "FE.Text.Keyboard.BACKSPACE"},  {53, "FE.Text.Keyboard.ESC"},        {56, "FE.Text.Keyboard.LEFTSHIFT"},
    {58, "FE.Text.Keyboard.LEFTALT"},    {59, "FE.Text.Keyboard.LEFTCTRL"},   {60, "FE.Text.Keyboard.RIGHTSHIFT"},
    {61, "FE.Text.Keyboard.RIGHTALT"},   {62, "FE.Text.Keyboard.RIGHTCTRL"},  {115, "FE.Text.Keyboard.HOME"},
    {116, "FE.Text.Keyboard.PAGEUP"},    {119, "FE.Text.Keyboard.END"},       {121, "FE.Text.Keyboard.PAGEDOWN"},
    {123, "FE.Text.Keyboard.LEFT"},      {124, "FE.Text.Keyboard.RIGHT"},     {125, "FE.Text.Keyboard.DOWN"},
    {126, "FE.Text.Keyboard.UP"},        {255, "FE.Text.Keyboard.Unassigned"}, {122, "F1"},
    {120, "F2"},                         {99, "F3"},                          {118, "F4"},
    {96, "F5"},                          {97, "F6"},                          {98, "F7"},
    {100, "F8"},                         {101, "F9"},                         {109, "F10"},
    {103, "F11"},                        {111, "F12"},
};

// A US layout's names of the keys the rows above leave, by usage: the character of a printable
// key, as the window system names the others.
const char* UsKeyName(uint32_t usage) {
  static constexpr const char* kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                             "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
  static constexpr const char* kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};  // usages 30-39
  static constexpr const char* kPunctuation[] = {"-", "=", "[", "]", "\\"};  // usages 45-49
  static constexpr const char* kPunctuation53[] = {"`", ",", ".", "/"};       // usages 53-56
  static constexpr const char* kKeypad[] = {"Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6",
                                            "Keypad 7", "Keypad 8", "Keypad 9", "Keypad 0", "Keypad ."};  // 89-99
  if (usage >= 4 && usage <= 29) return kLetters[usage - 4];
  if (usage >= 30 && usage <= 39) return kDigits[usage - 30];
  if (usage >= 45 && usage <= 49) return kPunctuation[usage - 45];
  if (usage >= 53 && usage <= 56) return kPunctuation53[usage - 53];
  if (usage >= 89 && usage <= 99) return kKeypad[usage - 89];
  switch (usage) {
    case 57: return "CapsLock";
    case 70: return "PrintScreen";
    case 71: return "ScrollLock";
    case 72: return "Pause";
    case 73: return "Insert";
    case 76: return "Delete";
    case 83: return "Numlock";
    case 84: return "Keypad /";
    case 86: return "Keypad -";
    case 87: return "Keypad +";
    case 88: return "Keypad Enter";
    case 227: return "Left GUI";
    default: return "";
  }
}

OSXKeyboard::PlatformCalls g_Calls;
uint8_t g_FrontEndKeys[OSXKeyboard::kFrontEndKeys] = {};
std::atomic<bool> g_BackRequest{false};
std::atomic<OSXKeyboard::BackActionFn> g_BackAction{nullptr};

// The length of the longest prefix of text, at most limit bytes, that ends on a character
// boundary of UTF-8.
size_t CharacterPrefix(const char* text, size_t limit) {
  size_t n = std::strlen(text);
  if (n <= limit) return n;
  n = limit;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace

void OSXKeyboard::SetPlatformCalls(const PlatformCalls& calls) { g_Calls = calls; }
const OSXKeyboard::PlatformCalls& OSXKeyboard::GetPlatformCalls() { return g_Calls; }

OSXKeyboard* OSXKeyboard::GetInstance() {
  static OSXKeyboard* s_Keyboard = new OSXKeyboard();
  return s_Keyboard;
}

OSXKeyboard::OSXKeyboard() { Activate(); }

void OSXKeyboard::Activate() {
  ZelLogDebugLine("OSXKeyboard Active\n");
  m_LeftShift = m_RightShift = m_LeftAlt = m_RightAlt = m_LeftControl = m_RightControl = m_CapsLock = false;
  SetCommand(false);
  m_NewText.store(false);
  ClearFrontEndKeys();
  std::lock_guard<std::mutex> hold(m_TextLock);
  std::memset(m_Text, 0, sizeof m_Text);
}

uint32_t OSXKeyboard::HidUsageToKeyCode(uint32_t usage) { return usage < kKeyCodes.size() ? kKeyCodes[usage] : kNone; }

uint32_t OSXKeyboard::KeyCodeToUsage(uint32_t code) {
  if (code == kNoKey) return 0;
  for (uint32_t u = 0; u < kKeyCodes.size(); ++u)
    if (kKeyCodes[u] == code) return u;
  return 0;
}

// ---- Key events ---------------------------------------------------------------------------

void OSXKeyboard::OnKeyValue(uint32_t usage, bool pressed) {
  if (usage == kUsageRollOver) return;
  // The social-network login view in front: Command and Escape are still watched.
  if (g_Calls.isSocialLoginShown && g_Calls.isSocialLoginShown() && !IsTextMode()) SpecialKey(usage, pressed);
  OSXInput* input = OSXInput::GetInstance();
  if (!input->IsActive()) {
    // The system has the input (a dialog, the mouse released): only the special keys count.
    if (input->AreSpecialKeysEnabled()) SpecialKey(usage, pressed);
    return;
  }
  if (input->CheckIdle()) return;
  if (IsTextMode()) {
    // Command is followed in text mode too: let go during an entry, it must not turn a later Q
    // into a quit.
    if (usage == kUsageLeftCommand || usage == kUsageRightCommand) SetCommand(pressed);
    TextKey(usage, pressed);
  } else {
    RawKey(usage, pressed);
  }
}

void OSXKeyboard::SpecialKey(uint32_t usage, bool pressed) {
  if (usage == kUsageLeftCommand || usage == kUsageRightCommand) SetCommand(pressed);
  if (usage == kUsageEscape && !pressed) RequestBack();
}

void OSXKeyboard::RawKey(uint32_t usage, bool pressed) {
  const uint32_t code = HidUsageToKeyCode(usage);
  if (InputService* input = InputService::GetInstance()) input->InjectKeyboardEvent(code, pressed);
  SetLastKey(code);
  switch (usage) {
    case kUsageLeftControl: m_LeftControl = pressed; break;
    case kUsageLeftShift: m_LeftShift = pressed; break;
    case kUsageLeftAlt: m_LeftAlt = pressed; break;
    case kUsageRightControl: m_RightControl = pressed; break;
    case kUsageRightShift: m_RightShift = pressed; break;
    case kUsageRightAlt: m_RightAlt = pressed; break;
    case kUsageCapsLock: m_CapsLock = pressed; break;
    case kUsageReturn:
      if (pressed) TextEntryKeyboard::GetInstance()->SetDone(true);
      break;
    case kUsageEscape:
      if (!pressed) RequestBack();
      break;
    case kUsageLeftCommand:
    case kUsageRightCommand:
      SetCommand(pressed);
      break;
    case kUsageBackspace:
    case kUsageTab:
    case kUsageDeleteForward:
      break;
    default:
      if (usage >= kUsageRight && usage <= kUsageUp) break;
      if (usage == kUsageQ && IsCommandHeld() && g_Calls.quit) g_Calls.quit();
      break;
  }
}

// In text mode the window system types the text (OnTextInput); the keys only end and edit the
// entry. Return and Backspace count on their press; Escape on its press and its release, so
// that one press and release of it finishes the entry once.
void OSXKeyboard::TextKey(uint32_t usage, bool pressed) {
  switch (HidUsageToKeyCode(usage)) {
    case kKeyReturn:
      if (pressed) TextEntryKeyboard::GetInstance()->SetDone(true);
      break;
    case kKeyDelete:
      if (pressed) DeleteLastCharacter();
      break;
    case kKeyEscape:
      if (GetLastKey() == kKeyEscape) {
        TextEntryKeyboard::GetInstance()->SetDone(true);
        SetLastKey(kNoKey);
      } else {
        SetLastKey(kKeyEscape);
      }
      break;
    default:
      break;
  }
}

void OSXKeyboard::OnTextInput(const char* utf8) {
  if (!utf8 || !IsTextMode()) return;
  OSXInput* input = OSXInput::GetInstance();
  if (!input->IsActive() || input->CheckIdle()) return;
  // Every byte of a multi-byte character is 0x80 or above: dropping the bytes below 0x20
  // drops exactly the control characters.
  char kept[64];
  size_t n = 0;
  for (const char* p = utf8; *p && n < sizeof kept; ++p)
    if (static_cast<unsigned char>(*p) >= 0x20) kept[n++] = *p;
  if (n > 0) AppendText(kept, n);
}

// The Command state is the engine keyboard's, which the input service's Command rules read too.
void OSXKeyboard::SetCommand(bool held) { XKeyboardDeviceIPhone::SetCommandHeld(held); }

bool OSXKeyboard::IsCommandHeld() const { return XKeyboardDeviceIPhone::IsCommandHeld(); }

// ---- Text ---------------------------------------------------------------------------------

void OSXKeyboard::SetText(const char* text, bool newText) {
  std::lock_guard<std::mutex> hold(m_TextLock);
  const size_t n = text ? CharacterPrefix(text, kTextBytes - 1) : 0;
  std::memset(m_Text, 0, sizeof m_Text);
  if (n) std::memcpy(m_Text, text, n);
  m_NewText.store(newText);
}

std::string OSXKeyboard::GetText() const {
  std::lock_guard<std::mutex> hold(m_TextLock);
  return std::string(m_Text);
}

void OSXKeyboard::SyncTextField(char* field) {
  std::lock_guard<std::mutex> hold(m_TextLock);
  if (m_NewText.exchange(false)) {
    std::memcpy(field, m_Text, kTextBytes);
  } else {
    field[kTextBytes - 1] = '\0';
    std::memset(m_Text, 0, sizeof m_Text);
    std::memcpy(m_Text, field, CharacterPrefix(field, kTextBytes - 1));
  }
}

bool OSXKeyboard::TakeNewText() { return m_NewText.exchange(false); }

void OSXKeyboard::AppendText(const char* bytes, size_t n) {
  std::lock_guard<std::mutex> hold(m_TextLock);
  m_NewText.store(true);
  const size_t length = std::strlen(m_Text);
  if (length + n >= kTextBytes) {
    ZelLogDebugLine("Keyboard Buffer Full.\n");
    return;
  }
  std::memcpy(m_Text + length, bytes, n);
  m_Text[length + n] = '\0';
}

// The whole last character goes, not its last byte, so that the text stays valid UTF-8. The
// buffer is edited (not the view's field, which follows it at the next frame), so that text
// typed earlier in the same frame stays.
void OSXKeyboard::DeleteLastCharacter() {
  std::lock_guard<std::mutex> hold(m_TextLock);
  size_t length = std::strlen(m_Text);
  if (length == 0) return;
  --length;
  while (length > 0 && (static_cast<unsigned char>(m_Text[length]) & 0xC0) == 0x80) --length;
  std::memset(m_Text + length, 0, kTextBytes - length);
  m_NewText.store(true);
}

void OSXKeyboard::EnterTextMode() {
  if (!m_TextMode.exchange(true) && g_Calls.startTextInput) g_Calls.startTextInput();
}

void OSXKeyboard::LeaveTextMode() {
  if (m_TextMode.exchange(false) && g_Calls.stopTextInput) g_Calls.stopTextInput();
}

// ---- Front-end keys -----------------------------------------------------------------------

void OSXKeyboard::SetFrontEndKey(uint32_t index) {
  if (index < kFrontEndKeys) g_FrontEndKeys[index] = 1;
}

bool OSXKeyboard::TakeFrontEndKey(uint32_t index, bool clear) {
  if (index >= kFrontEndKeys) return false;
  const bool set = g_FrontEndKeys[index] != 0;
  if (clear) g_FrontEndKeys[index] = 0;
  return set;
}

void OSXKeyboard::ClearFrontEndKeys() {
  for (uint8_t& key : g_FrontEndKeys) key = 0;
}

// ---- Last key, modifiers, names -----------------------------------------------------------

uint32_t OSXKeyboard::GetLastKey() {
  XLockWordGuard hold(m_LastKeyLock);
  return m_LastKey;
}

void OSXKeyboard::SetLastKey(uint32_t code) {
  XLockWordGuard hold(m_LastKeyLock);
  m_LastKey = code;
}

bool OSXKeyboard::CapitaliseLetter() const { return m_CapsLock != (m_LeftShift || m_RightShift); }

const char* OSXKeyboard::GetKeyDisplayName(uint32_t code) {
  for (const NamedKey& key : kNamedKeys)
    if (key.code == code) {
      std::snprintf(m_DisplayName, sizeof m_DisplayName, "%s", key.name);
      return m_DisplayName;
    }
  m_DisplayName[0] = '\0';
  const uint32_t usage = KeyCodeToUsage(code);
  if (usage == 0) return m_DisplayName;
  if (!g_Calls.keyName || !g_Calls.keyName(usage, m_DisplayName, sizeof m_DisplayName))
    std::snprintf(m_DisplayName, sizeof m_DisplayName, "%s", UsKeyName(usage));
  return m_DisplayName;
}

// ---- Back action --------------------------------------------------------------------------

void OSXKeyboard::RequestBack() { g_BackRequest.store(true); }
bool OSXKeyboard::IsBackRequested() { return g_BackRequest.load(); }
void OSXKeyboard::SetBackAction(BackActionFn action) { g_BackAction.store(action); }

void OSXKeyboard::RunBackAction() {
  if (!g_BackRequest.exchange(false)) return;
  if (BackActionFn action = g_BackAction.load()) action();
}
