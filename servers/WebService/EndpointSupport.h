// What the endpoints of the player's world share: their parameters, the own-account rule, the
// strict reading of numbers and lists, and the replies that are no reply text (403, 400, 500).
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "WebService/AccountEndpoints.h"
#include "WebService/WebService.h"

namespace WebService::Support {

inline const std::string& Param(const DecodedRequest& request, std::string_view name) {
  static const std::string kEmpty;
  const std::string* value = request.Find(name);
  return value ? *value : kEmpty;
}

// The last value of name, or null (the sign-in "token" comes after every other parameter).
inline const std::string* LastParam(const DecodedRequest& request, std::string_view name) {
  const std::string* found = nullptr;
  for (const Parameter& p : request.parameters)
    if (p.name == name) found = &p.value;
  return found;
}

inline size_t CountParam(const DecodedRequest& request, std::string_view name) {
  size_t n = 0;
  for (const Parameter& p : request.parameters) n += p.name == name ? 1 : 0;
  return n;
}

// The own-account rule: the account the "guid" names, when the request's last "token" is a live
// sign-in token of it. Anyone may learn a GUID, so a GUID alone proves nothing.
inline bool FindOwnAccount(const DecodedRequest& request, EndpointContext& context, AccountRow& out) {
  const std::string* token = LastParam(request, "token");
  return token && context.storage.FindAccount(AccountKey::kGuid, Param(request, "guid"), out) == StoreStatus::kOk &&
         IsLiveToken(context.storage, out.id, *token);
}

inline EndpointReply Enciphered(std::string payload) { return {std::move(payload), true}; }
// Without a live token of its account: 403 and nothing else, so that no reply code is overloaded.
inline EndpointReply Forbidden() { return {std::string(), false, 403}; }
inline EndpointReply Malformed() { return {"malformed request\n", false, 400}; }
// The store failed: nothing was changed.
inline EndpointReply StoreFailed() { return {"store failed\n", false, 500}; }

// A decimal number of digits only (no sign, no space), from 0 to high.
inline bool ParseDecimal(std::string_view text, int64_t high, int64_t& out) {
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  out = std::stoll(std::string(text));
  return out <= high;
}

// A comma list of 1 to maxItems decimal numbers from 0 to high, nothing else.
inline bool ParseNumberList(std::string_view text, size_t maxItems, int64_t high, std::vector<int64_t>& out) {
  out.clear();
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view item = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    int64_t n = 0;
    if (out.size() >= maxItems || !ParseDecimal(item, high, n)) return false;
    out.push_back(n);
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

// A user name as a reply carries it (ended by a zero byte): at most kMaxUserNameBytes, cut at a
// character's start, with control characters replaced, so that it can never end early.
inline std::string ReplyName(std::string_view name) {
  size_t end = std::min(name.size(), kMaxUserNameBytes);
  while (end > 0 && end < name.size() && (static_cast<unsigned char>(name[end]) & 0xc0) == 0x80) --end;
  std::string text(name.substr(0, end));
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '_';
  return text;
}

}  // namespace WebService::Support
