// The platform's own strings table: the texts of the game server's notifications (push and
// server messages) by key, one table per language in the data tree
// (Contents/Resources/Language/<Language>Strings.strings), read at start-up. One entry a line,
//     "key" = "text";
// with \" \\ and \n inside the quotes; a line starting with // is a comment.
#pragma once
#include <map>
#include <string>

// Replaces the table with the entries of text; the number of lines that were not entries is
// logged (each by its line number) and the good ones kept.
void SetPlatformStringsFromText(const std::string& text);
// The same from a file; false (logged) when it cannot be read, the table then left empty.
bool LoadPlatformStrings(const char* path);
void SetPlatformStrings(const std::map<std::string, std::string>& strings);
// The text of key, "" when the table has none.
std::string PlatformLocalizedString(const std::string& key);
// The text of key, or the key itself when the table has none (the push payload's lookup).
std::string LookupPlatformString(const std::string& key);
