/*
 * Holds the shared state of a text entry as separate atomic flags; opening leaves the shown and
 * done flags as they were.
 */
#include "VunksiPhoneZIZ/Classes/TextEntryKeyboard.h"

TextEntryKeyboard* TextEntryKeyboard::GetInstance() {
  static TextEntryKeyboard* s_Keyboard = new TextEntryKeyboard();
  return s_Keyboard;
}

void TextEntryKeyboard::OpenWithStyle(int style) {
  m_Open.store(true);
  // Style 0 matches no slot, so a plain open clears all three.
  for (int i = 0; i < 3; ++i) m_Style[i].store(i + 1 == style);
  m_Closed.store(false);
}

void TextEntryKeyboard::Close() {
  m_Open.store(false);
  m_Shown.store(false);
  for (std::atomic<bool>& style : m_Style) style.store(false);
  m_Closed.store(true);
}

bool TextEntryKeyboard::IsStyle(int style) const { return style >= 1 && style <= 3 && m_Style[style - 1].load(); }
