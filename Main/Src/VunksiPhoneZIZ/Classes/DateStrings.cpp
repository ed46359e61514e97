/*
 * Turns a time into text through ICU and copies it into a caller's or a static buffer. The public
 * functions differ in the styles they pass to Format, where UDAT_NONE leaves a part out, and in
 * the buffer CopyCut fills. A failure inside ICU is not reported to the caller: Format logs it and
 * answers the English form.
 */
#include "VunksiPhoneZIZ/Classes/DateStrings.h"

#include <unicode/udat.h>
#include <unicode/ustring.h>

#include <cstring>
#include <ctime>
#include <string>

#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "VunksiPhoneZIZ/Classes/TextCut.h"
#include "XBase/XLog.h"

namespace {

constexpr size_t kStaticBufferBytes = 128;
constexpr int32_t kMaxUnits = 256;  // UTF-16 units of one formatted date and time

// Copies text into buffer, cut so that no UTF-8 sequence is split.
bool CopyCut(const std::string& text, char* buffer, size_t size) {
  if (!buffer || size == 0) return false;
  // One byte is held back for the terminator, so a size of 8 leaves room for 7 bytes of text.
  const size_t n = Utf8PrefixLength(text, size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return true;
}

// ICU's form in the default locale and time zone; the C locale's English form when ICU
// cannot format.
std::string Format(double secondsSince1970, UDateFormatStyle time, UDateFormatStyle date) {
  UErrorCode status = U_ZERO_ERROR;
  UDateFormat* format = udat_open(time, date, nullptr, nullptr, -1, nullptr, -1, &status);
  UChar units[kMaxUnits];
  int32_t length = 0;
  // ICU counts in milliseconds, hence the factor. A text longer than kMaxUnits sets a failing
  // status, so the cut units are not converted and the English form is used.
  if (U_SUCCESS(status)) length = udat_format(format, secondsSince1970 * 1000.0, units, kMaxUnits, nullptr, &status);
  if (format) udat_close(format);
  // One UTF-16 unit takes at most three bytes in UTF-8 (a surrogate pair takes four for its two
  // units), so 256 units fit in 768 bytes plus the terminator.
  char utf8[kMaxUnits * 3 + 1];
  int32_t bytes = 0;
  if (U_SUCCESS(status)) u_strToUTF8(utf8, sizeof(utf8), &bytes, units, length, &status);
  if (U_SUCCESS(status)) return std::string(utf8, static_cast<size_t>(bytes));

  ZelLogPrint(kZelLogUnit, kZelLogWarning, "Date formatting failed (%s); using the English form\n",
              u_errorName(status));
  const time_t seconds = static_cast<time_t>(secondsSince1970);
  struct tm local {};
  localtime_r(&seconds, &local);
  char text[64];
  size_t n = 0;
  if (time == UDAT_NONE)
    n = std::strftime(text, sizeof(text), "%b %-d, %Y", &local);
  else if (date == UDAT_NONE)
    n = std::strftime(text, sizeof(text), "%-I:%M:%S %p", &local);
  else
    n = std::strftime(text, sizeof(text), "%b %-d, %Y, %-I:%M:%S %p", &local);
  return std::string(text, n);
}

}  // namespace

bool FormatDateTime(double secondsSince1970, char* buffer, size_t size) {
  return CopyCut(Format(secondsSince1970, UDAT_MEDIUM, UDAT_MEDIUM), buffer, size);
}

const char* GetDateString() {
  static char buffer[kStaticBufferBytes];
  CopyCut(Format(GetTimeSince1970(), UDAT_NONE, UDAT_MEDIUM), buffer, sizeof(buffer));
  return buffer;
}

const char* GetTimeString() {
  static char buffer[kStaticBufferBytes];
  CopyCut(Format(GetTimeSince1970(), UDAT_MEDIUM, UDAT_NONE), buffer, sizeof(buffer));
  return buffer;
}
