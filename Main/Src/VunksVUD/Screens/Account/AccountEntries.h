// The one rule the account screens' entries follow (sign-in, new account, user name): what an
// entry of each account field refuses, and the bounded copy of an entry's text into the account
// record's fixed field.
//
// Every entry refuses "^" and "|" (the web service's separators), "%" and "\" and a leading
// blank, and refuses a change once the text's UTF-8 form and its terminator would not fit the
// record's field, so that what is stored is exactly what was typed. The field sizes are the
// account record's: e-mail 256 bytes, user name 125 (of which the entry takes at most 31
// characters), password 32, and the confirmation of a new password 32, the password's own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "VunksVUD/Online/ServerRequests.h"

class Q7_TextEntry;
class ScreenControlStruct_TextEntry;

namespace AccountEntries {

enum class Field : uint32_t { kEmail, kUserName, kPassword, kConfirmation };

// The characters refused besides "%" and "\" (the entry's option) and a leading blank.
inline constexpr const char* kRefused = "^|";
// The sizes of the record's fields, terminator included.
inline constexpr uint32_t kEmailBytes = sizeof(ServerAccountRecord::Email);
inline constexpr uint32_t kUserNameBytes = sizeof(ServerAccountRecord::UserName);
inline constexpr uint32_t kPasswordBytes = sizeof(ServerAccountRecord::Password);
inline constexpr uint32_t kConfirmationBytes = kPasswordBytes;
// The longest texts in characters.
inline constexpr int32_t kEmailLength = 256, kUserNameLength = 31, kPasswordLength = 32;

// The field's size in bytes with its terminator.
uint32_t FieldBytes(Field field);
// The field's longest text in characters.
int32_t MaxLength(Field field);

// Gives an entry record the rule of the field: the refused characters, the "%" and "\" option
// (the record's other options are kept), the longest text and the field's byte size.
void ApplyRule(ScreenControlStruct_TextEntry& entry, Field field);

// Copies text into a field of size bytes: the longest leading part that fits with its
// terminator, cut only between characters (a broken UTF-8 sequence at the cut is dropped
// whole), the rest of the field zeroed. Whether the whole text fitted. Nothing with size 0.
bool CopyToField(char* field, size_t size, const char* text);

// Empties the entries (null ones skipped) as their screen goes, and the platform keyboard's
// buffer where it still holds one's text, so that nothing typed stays behind.
void ClearTyped(std::initializer_list<Q7_TextEntry*> entries);

}  // namespace AccountEntries
