// Feeds any bytes as the answer of "config/time" into the cooldown's reading: the minutes are
// 0 (the default hour stays) or 1 to 10080 (a week), never anything else, and an answer taken
// is exactly its decimal digits.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VunksiPhoneZIZ/Classes/GoldenDonkeyTimerImpl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int32_t minutes = GoldenDonkeyTimerImpl::ParseCooldownMinutes(reinterpret_cast<const char*>(data), size);
  if (minutes != 0 && (minutes < 1 || minutes > GoldenDonkeyTimerImpl::kMaxMinutes)) std::abort();
  if (minutes != 0) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find_first_not_of("0123456789") != std::string::npos || std::stoi(text) != minutes) std::abort();
  }
  return 0;
}
