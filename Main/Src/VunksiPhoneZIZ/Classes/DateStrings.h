// Dates and times as the player reads them: ICU's medium styles in the user's locale (from
// LC_ALL, LC_MESSAGES or LANG; the C locale gives the English form "Dec 1, 2026") and the
// user's time zone.
#pragma once
#include <cstddef>

// The time in seconds since 1970 with the medium date and time styles, as UTF-8 in buffer,
// cut on a character boundary to fit size bytes with the terminator. False (buffer "") when
// there is no room at all.
bool FormatDateTime(double secondsSince1970, char* buffer, size_t size);

// Today's date (medium style, no time) and the current time (medium style, no date). Each
// answers its own static buffer, overwritten by its next call.
const char* GetDateString();
const char* GetTimeString();
