/*
 * Turns an account field into the limits its entry obeys, and moves entry text into fixed-size
 * fields. ApplyRule writes the limits onto an entry record, CopyToField takes the typed text over,
 * and ClearTyped empties what is left in the entries.
 */
#include "VunksVUD/Screens/Account/AccountEntries.h"

#include <cstring>

#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

namespace AccountEntries {

uint32_t FieldBytes(Field field) {
  switch (field) {
    case Field::kEmail:
      return kEmailBytes;
    case Field::kUserName:
      return kUserNameBytes;
    case Field::kPassword:
      return kPasswordBytes;
    case Field::kConfirmation:
      return kConfirmationBytes;
  }
  return kPasswordBytes;
}

int32_t MaxLength(Field field) {
  switch (field) {
    case Field::kEmail:
      return kEmailLength;
    case Field::kUserName:
      return kUserNameLength;
    case Field::kPassword:
    case Field::kConfirmation:
      return kPasswordLength;
  }
  return kPasswordLength;
}

void ApplyRule(ScreenControlStruct_TextEntry& entry, Field field) {
  entry.disallowed = kRefused;
  entry.allowed = nullptr;
  // Added to the options already there, so a caller sets its own before ApplyRule.
  entry.options |= Q7_TextEntry::kOptionNoPercentOrBackslash;
  entry.maxLength = MaxLength(field);
  entry.fieldBytes = FieldBytes(field);
}

bool CopyToField(char* field, size_t size, const char* text) {
  if (!field || size == 0) return false;
  const size_t length = text ? std::strlen(text) : 0;
  // With size 5 and "abcé" (5 bytes) take starts at 4; byte 4 is the second half of "é", so the
  // cut goes back to 3 and "abc" is stored.
  size_t take = length < size ? length : size - 1;
  if (take < length) {
    // Back to the first byte of the character the cut falls in.
    while (take > 0 && (static_cast<unsigned char>(text[take]) & 0xC0) == 0x80) --take;
  }
  if (take > 0) std::memcpy(field, text, take);
  // At least one byte is zeroed, which ends the string; clearing the whole rest lets two fields be
  // compared byte by byte.
  std::memset(field + take, 0, size - take);
  return take == length;
}

void ClearTyped(std::initializer_list<Q7_TextEntry*> entries) {
  OSXKeyboard* keyboard = OSXKeyboard::GetInstance();
  for (Q7_TextEntry* entry : entries) {
    if (!entry) continue;
    // Compared before the entry is emptied, as its text tells whether the buffer is this entry's.
    if (keyboard && !entry->GetText().IsEmpty() && keyboard->GetText() == entry->GetText().c_str())
      keyboard->SetText("", true);
    entry->SetText("");
  }
}

}  // namespace AccountEntries
