// Small text helpers for texts that came from outside: cutting UTF-8 without splitting a
// character, and showing a text in a log line without its control characters.
#pragma once
#include <cstddef>
#include <string>

// The length of the longest prefix of text (UTF-8) of at most maxBytes that ends on a whole
// character.
size_t Utf8PrefixLength(const std::string& text, size_t maxBytes);
// The same for the length bytes at text.
size_t Utf8PrefixLength(const char* text, size_t length, size_t maxBytes);

// text with every byte outside printable ASCII as '?', cut after maxChars.
std::string PrintableText(const char* text, size_t maxChars);
