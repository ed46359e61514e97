// Configuration texts that the online configuration's tests read and the reader's fuzz target
// starts from.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace OnlineConfigSamples {

inline constexpr const char* kKey = "00112233445566778899aabbccddeeffFFEEDDCCBBAA99887766554433221100";

// A whole configuration with one entry replaced (or, with an empty value, left out); a key that
// is none of its entries is added at the end.
inline std::string ConfigWith(const std::string& key, const std::string& value) {
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"webServiceHost", "\"web.vunks.test:8443\""},
      {"trustedAuthorities", "\"servers/ca.pem\""},
      {"reachabilityHost", "\"\""},
      {"requestKey", std::string("\"") + kKey + "\""},
      {"challengeAnswer", "\"0badF00d\""},
      {"attemptTimeoutMs", "25000"},
      {"versionTexts", R"({"osx": "1.2", "ios": "1.3", "android": "1.4"})"},
      {"matchmakingHost", "\"relay.vunks.test\""},
      {"matchmakingPort", "7766"},
      {"relayCheckWords",
       R"({"createUser": "00000011", "host": "00000014", "search": "00000017", "searchByName": "00000020",
           "join": "00000023", "leave": "00000029", "hide": "00000032", "kick": "00000035"})"},
      {"relayReasons", R"({"startOver": "0000a001", "gameFull": "0000A002", "removedFromRoom": "0000a003"})"},
  };
  std::string text = "{";
  bool replaced = false;
  for (const auto& [name, json] : entries) {
    const std::string v = name == key ? value : json;
    replaced = replaced || name == key;
    if (v.empty()) continue;
    if (text.size() > 1) text += ",\n";
    text += "\"" + name + "\": " + v;
  }
  if (!replaced && !value.empty()) text += ",\n\"" + key + "\": " + value;
  return text + "}";
}

// A few named texts of each kind: whole, without a host, with unknown keys, malformed.
inline std::vector<std::pair<std::string, std::string>> Samples() {
  return {
      {"whole.json", ConfigWith("", "")},
      {"no-host.json", ConfigWith("webServiceHost", "")},
      {"empty.json", "{}"},
      {"reachability.json", ConfigWith("reachabilityHost", "\"route.vunks.test\"")},
      {"unknown-keys.json",
       R"({"webServiceHost": "h.test", "relayHost": 4, "versionTexts": {"ios": "2", "windows": "9"}, "evil\nkey": null})"},
      {"bad-port.json", ConfigWith("webServiceHost", "\"h.test:65536\"")},
      {"bad-host.json", ConfigWith("webServiceHost", "\"user@h.test\"")},
      {"short-key.json", ConfigWith("requestKey", "\"" + std::string(63, 'a') + "\"")},
      {"bad-word.json", ConfigWith("challengeAnswer", "\"0x0badf0\"")},
      {"bad-timeout.json", ConfigWith("attemptTimeoutMs", "0")},
      {"bad-versions.json", ConfigWith("versionTexts", R"({"osx": 1.0})")},
      {"bad-relay-word.json", ConfigWith("relayCheckWords", R"({"host": "1234"})")},
      {"trailing-comma.json", "{\"webServiceHost\": \"h.test\",}"},
  };
}

}  // namespace OnlineConfigSamples
