// The platform keyboard. Key events become key events of the engine keyboard under the
// platform's virtual key codes (0-126, 255 none) and drive the platform shortcuts: Escape goes
// back in the front end, Command-Q quits. While a front-end text-entry control is active (text
// mode) keys do not reach the engine: typed text fills a 512-byte buffer that the view's text
// field and the control share, and Return, Backspace and Escape edit and end the entry. It also
// holds the five front-end navigation key flags (0 up, 1 down, 2 right, 3 left, 4 select),
// raised by the game's input translation and consumed by the front end, the last key code
// (for the key-mapping screen) and the display names of key codes.
//
// Threads: key and text events arrive on the main thread (the shell's event pump); the
// text-entry control and the key-mapping panel read and write on the logic thread. The text
// buffer is guarded by a lock of its own, the last key by its lock word, and the flags the two
// threads share are atomics. Nothing here calls the window system: the shell installs the few
// functions it needs (SetPlatformCalls), whose defaults do nothing (and name keys from a US
// layout).
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "XInput/XLockWord.h"

class OSXKeyboard {
 public:
  static constexpr uint32_t kFrontEndKeys = 5;
  // The text buffer holds at most kTextBytes - 1 bytes of UTF-8 and its terminator.
  static constexpr size_t kTextBytes = 512;
  static constexpr uint32_t kNoKey = 255;

  // What the keyboard asks of the window system, installed by the shell; a null entry is its
  // default.
  struct PlatformCalls {
    // Text input on and off (default: nothing).
    void (*startTextInput)() = nullptr;
    void (*stopTextInput)() = nullptr;
    // Ends the program (default: nothing).
    void (*quit)() = nullptr;
    // The current layout's name for the key at a USB usage, without modifiers, as UTF-8 into
    // out (size bytes with the terminator); false when the layout gives none. Default: a US
    // layout.
    bool (*keyName)(uint32_t usage, char* out, size_t size) = nullptr;
    // Whether the social-network login view is shown or active (default: never).
    bool (*isSocialLoginShown)() = nullptr;
  };
  static void SetPlatformCalls(const PlatformCalls& calls);
  static const PlatformCalls& GetPlatformCalls();

  // Created on first use, which prints "OSXKeyboard Active"; lives until the program ends.
  static OSXKeyboard* GetInstance();

  // A USB keyboard usage (page 7, which SDL's scancodes are) to its virtual key code; usages
  // without a key code give kNoKey.
  static uint32_t HidUsageToKeyCode(uint32_t usage);
  // The first usage whose key code is code; 0 when none has it.
  static uint32_t KeyCodeToUsage(uint32_t code);

  // One key event (repeats already left out): the usage and whether it went down. Dropped
  // while the platform input is inactive (except Command and Escape with the special keys on)
  // or idle.
  void OnKeyValue(uint32_t usage, bool pressed);
  // Text the window system typed (UTF-8); characters below U+0020 are dropped. Only in text
  // mode, and dropped as keys are.
  void OnTextInput(const char* utf8);

  // ---- The text buffer --------------------------------------------------------------------
  // Copies text in (at most kTextBytes - 1 bytes, cut at a character boundary) and sets the
  // new-text flag to newText.
  void SetText(const char* text, bool newText);
  std::string GetText() const;
  // The new-text flag, lowered.
  bool TakeNewText();
  // Sets the new-text flag; bytes that do not fit with the terminator are dropped whole
  // ("Keyboard Buffer Full.").
  void AppendText(const char* bytes, size_t n);
  // The view's text-entry field (kTextBytes bytes) and the buffer brought into step, as one
  // step under the buffer's lock: new text in the buffer is copied into the field (the flag
  // lowered); otherwise the field is copied into the buffer.
  void SyncTextField(char* field);

  // Text mode: on while a text-entry control is active.
  void EnterTextMode();
  void LeaveTextMode();
  bool IsTextMode() const { return m_TextMode.load(); }

  // ---- Front-end navigation flags (indexes above 4 are ignored) -------------------------
  static void SetFrontEndKey(uint32_t index);
  // The flag (0 for an index above 4); with clear it is lowered.
  static bool TakeFrontEndKey(uint32_t index, bool clear);
  static void ClearFrontEndKeys();

  // ---- Last key and modifier states -------------------------------------------------------
  // Under the last-key lock word. The key-mapping panel sets kNoKey before it listens.
  uint32_t GetLastKey();
  void SetLastKey(uint32_t code);
  bool IsCommandHeld() const;
  // Caps lock differs from either Shift.
  bool CapitaliseLetter() const;

  // The name shown for a key on the key-mapping screen: a "FE.Text.Keyboard." text key, "F1" to
  // "F12", or the layout's character. The result lives until the next call.
  const char* GetKeyDisplayName(uint32_t code);

  // ---- The back action --------------------------------------------------------------------
  // Escape asks for the front end's back action; the key handling only raises a request,
  // which the logic side takes: RunBackAction (from the game flow's tick) runs the action the
  // game installs (it knows the front end's screens). Without one a request is dropped.
  using BackActionFn = void (*)();
  static void SetBackAction(BackActionFn action);
  static void RunBackAction();
  static bool IsBackRequested();

 private:
  OSXKeyboard();
  void Activate();
  void RawKey(uint32_t usage, bool pressed);
  void TextKey(uint32_t usage, bool pressed);
  // Command, and Escape's release as the back request: followed even while the social-network
  // login view or a dialog has the input.
  void SpecialKey(uint32_t usage, bool pressed);
  void SetCommand(bool held);
  static void RequestBack();
  void DeleteLastCharacter();

  mutable std::mutex m_TextLock;
  char m_Text[kTextBytes] = {};
  std::atomic<bool> m_NewText{false};
  std::atomic<bool> m_TextMode{false};
  XLockWord m_LastKeyLock;
  uint32_t m_LastKey = kNoKey;
  // The modifier states, from key events.
  bool m_LeftShift = false, m_RightShift = false;
  bool m_LeftAlt = false, m_RightAlt = false;
  bool m_LeftControl = false, m_RightControl = false;
  bool m_CapsLock = false;
  char m_DisplayName[256] = {};
};
