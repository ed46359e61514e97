// Feeds arbitrary bytes to the push payload reader as a push channel would hand them over:
// parsed as JSON (bytes that are not JSON are dropped before the reader), then read. Whatever
// the reader gives must fit its 255-byte texts without a split character.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "VunksiPhoneZIZ/Classes/PushNotifications.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// A text that ends on a whole UTF-8 character (the JSON parser gives only valid UTF-8).
bool EndsWhole(const std::string& text) {
  size_t lead = text.size();
  while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead == 0) return text.empty();
  const unsigned char c = static_cast<unsigned char>(text[lead - 1]);
  const size_t need = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  return need == text.size() - lead + 1;
}

std::string Localize(const std::string& key) { return key == "K" ? "%@ and %@" : key; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json payload = nlohmann::json::parse(data, data + size, nullptr, false);
  if (payload.is_discarded()) return 0;
  for (LocalizedStringLookup lookup : {static_cast<LocalizedStringLookup>(nullptr), &Localize}) {
    const auto note = ReadPushPayload(payload, lookup);
    if (!note) continue;
    Check(note->message.size() <= kPushTextBytes && note->argument.size() <= kPushTextBytes);
    Check(EndsWhole(note->message) && EndsWhole(note->argument));
  }
  return 0;
}
