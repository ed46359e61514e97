#include "VunksiPhoneZIZ/Classes/PushNotifications.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <limits>
#include <vector>

#include "VunksiPhoneZIZ/Classes/TextCut.h"
#include "XBase/XLog.h"

namespace {

// A payload value as text: strings as they are, other values in their JSON form.
std::string Text(const nlohmann::json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// At most kPushTextBytes bytes, cut before a character that would not fit whole.
std::string Cut(std::string text) {
  text.resize(Utf8PrefixLength(text, kPushTextBytes));
  return text;
}

int32_t ReadType(const nlohmann::json& payload) {
  const auto it = payload.find("type");
  if (it == payload.end() || !it->is_number_integer()) return 0;
  if (it->is_number_unsigned()) {
    const uint64_t v = it->get<uint64_t>();
    return v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? static_cast<int32_t>(v) : 0;
  }
  const int64_t v = it->get<int64_t>();
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()
             ? static_cast<int32_t>(v)
             : 0;
}

}  // namespace

std::string FillPushArguments(std::string text, const std::vector<std::string>& arguments) {
  size_t from = 0;
  for (const std::string& argument : arguments) {
    const size_t at = text.find("%@", from);
    if (at == std::string::npos) break;
    text.replace(at, 2, argument);
    from = at + argument.size();
  }
  return text;
}

std::optional<PushNotification> ReadPushPayload(const nlohmann::json& payload, LocalizedStringLookup lookup) {
  const nlohmann::json* alert = nullptr;
  if (payload.is_object()) {
    const auto aps = payload.find("aps");
    if (aps != payload.end() && aps->is_object()) {
      const auto found = aps->find("alert");
      if (found != aps->end()) alert = &*found;
    }
  }
  if (!alert || !alert->is_object()) {
    ZelLogText(kZelLogUnit, kZelLogInfo,
               "Value of alert key isn't a dictionary containing loc-key and loc-args. No processing required.\n");
    return std::nullopt;
  }

  const auto key = alert->find("loc-key");
  const std::string locKey = key != alert->end() ? Text(*key) : std::string();
  std::vector<std::string> arguments;
  if (const auto args = alert->find("loc-args"); args != alert->end() && args->is_array())
    for (const nlohmann::json& a : *args) arguments.push_back(Text(a));

  PushNotification note;
  if (const auto extra = payload.find("acme2"); extra != payload.end() && extra->is_array() && !extra->empty())
    note.argument = Text(extra->back());

  const std::string message = FillPushArguments(lookup ? lookup(locKey) : locKey, arguments);
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "New Localized String : %s\n", message.c_str());

  if (!arguments.empty()) {
    note.argument = arguments.front();
    for (size_t i = 1; i < arguments.size(); ++i)
      if (!arguments[i].empty()) note.argument += "," + arguments[i];
  }
  note.message = Cut(message);
  note.argument = Cut(note.argument);
  note.type = ReadType(payload);
  return note;
}

namespace {
// What the badge was last given: there is no badge here to read it back from.
std::atomic<int32_t> g_ApplicationBadgeCount{-1};
}  // namespace

void SetApplicationBadgeCount(int32_t count) {
  g_ApplicationBadgeCount.store(count, std::memory_order_relaxed);
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Application badge count %d (no badge on this platform)\n", count);
}

int32_t GetApplicationBadgeCount() { return g_ApplicationBadgeCount.load(std::memory_order_relaxed); }
