// The shared online configuration: one JSON file (Data/OnlineService.json, copied into the
// runtime tree) that the game and every server of the project read, so that the two sides never
// disagree on hosts, ports, the request key or the challenge word. The reader is strict: a
// malformed file, or one whose known keys hold values of the wrong kind, counts as no
// configuration at all; unknown keys are reported and skipped. It needs nothing but
// nlohmann-json, so the game's platform services and the servers link the same reader.
//
// The request key and the challenge answer word are no secret: they only frame messages (the
// web traffic's confidentiality and integrity come from TLS with verification always on).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The check word the relay expects at the end of each request type that carries one (the ping
// and the relayed frames carry none). A request whose word is not the configured one is ignored.
struct RelayCheckWords {
  uint32_t createUser = 0;
  uint32_t host = 0;
  uint32_t search = 0;
  uint32_t searchByName = 0;
  uint32_t join = 0;
  uint32_t leave = 0;
  uint32_t hide = 0;
  uint32_t kick = 0;
  bool operator==(const RelayCheckWords&) const = default;
};

// The reason words of the relay's refusals that the client reacts to on their own; any other
// reason is a plain refusal of the request. The three differ by default, so a file that leaves
// them out still tells them apart.
struct RelayReasonWords {
  uint32_t startOver = 1;        // host refused (16): the relay forgot the user; create it again
  uint32_t gameFull = 2;         // join refused (25): the room is full
  uint32_t removedFromRoom = 3;  // ping refused (28): the host removed this player
  bool operator==(const RelayReasonWords&) const = default;
};

struct OnlineServiceConfig {
  // False: no configuration (no file, or a malformed one). Everything below then keeps its
  // default, and the web service counts as unreachable.
  bool valid = false;
  // "webServiceHost": the web service's host, optionally with ":port" (443 without one).
  // Empty: no web service (reachability known and false at once).
  std::string webServiceHost;
  // "trustedAuthorities": a PEM file of the certificate authorities to trust; empty gives the
  // system's store. A relative path is taken from the game's data folder
  // ($XDG_DATA_HOME/Vunks, else ~/.local/share/Vunks).
  std::string trustedAuthorities;
  // "reachabilityHost": the host the reachability monitor watches; empty gives the host part of
  // webServiceHost.
  std::string reachabilityHost;
  // "requestKey": the 32-byte RC4 key of enciphered requests and replies, as 64 hex digits.
  std::array<uint8_t, 32> requestKey{};
  // "challengeAnswer": the 32-bit word a challenged reply is XORed with, as 8 hex digits.
  uint32_t challengeAnswer = 0;
  // "attemptTimeoutMs": how long one connection attempt may take.
  int32_t attemptTimeoutMs = 30000;
  // "versionTexts": {"osx", "ios", "android"}: the texts the web service's version files hold.
  std::string versionOsx;
  std::string versionIos;
  std::string versionAndroid;
  // "matchmakingHost": the host of the matchmaking and relay server (UDP); empty: none (the
  // internet transport then counts as unreachable). "matchmakingPort": its port, 6677 unless set.
  std::string matchmakingHost;
  int32_t matchmakingPort = 6677;
  // "relayCheckWords": {"createUser", "host", "search", "searchByName", "join", "leave", "hide",
  // "kick"} and "relayReasons": {"startOver", "gameFull", "removedFromRoom"}, each 8 hex digits.
  RelayCheckWords relayCheckWords;
  RelayReasonWords relayReasons;
  // "advertHost": the host of the advert server (UDP adverts, HTTPS images); empty: none (no
  // advert is asked for). "advertPort": its UDP port, 6680 unless set. "advertCheckWord": the
  // constant a request's check word is made with (its first four bytes as a little-endian u32
  // XOR this word), as 8 hex digits.
  std::string advertHost;
  int32_t advertPort = 6680;
  uint32_t advertCheckWord = 0;
  // "advertImagePort": the advert host's HTTPS port, where the advert images are served (6681
  // unless set). "advertTimePort": its plain HTTP port, which answers "config/time" with the
  // power-up cooldown in minutes (6682 unless set). "advertMinimumVersion": the lowest client
  // version (the request's word at byte 8) the advert server answers with an advert, as 8 hex
  // digits; older clients are told to stop asking.
  int32_t advertImagePort = 6681;
  int32_t advertTimePort = 6682;
  uint32_t advertMinimumVersion = 0;
  // "storeLink": the game's page in the application store, sent with invitations by mail (an
  // https address); empty: the invitations carry none.
  std::string storeLink;

  // The web-service host without its port, and its port (443 when none is given).
  std::string HostName() const;
  int32_t Port() const;
  // "host:port" followed by path (which starts with "/"): the base URL of a request, no scheme.
  std::string BaseURL(std::string_view path) const;
  // The host the reachability monitor watches.
  std::string ReachabilityHostName() const;

  bool operator==(const OnlineServiceConfig&) const = default;
};

// Parses one configuration text. Returns the configuration (valid false when the text is
// malformed) and appends one line to problems for every unknown key and for what made the
// text malformed.
OnlineServiceConfig ParseOnlineServiceConfig(std::string_view text, std::vector<std::string>& problems);
// The same for a file; a file that cannot be read is no configuration (with a problem line).
// Relative "trustedAuthorities" paths are resolved against dataFolder.
OnlineServiceConfig LoadOnlineServiceConfig(const std::string& path, const std::string& dataFolder,
                                            std::vector<std::string>& problems);
// The game's data folder as the reader resolves relative paths: $XDG_DATA_HOME/Vunks (an
// absolute one), else $HOME/.local/share/Vunks. The save area's default root is the same folder.
std::string OnlineDataFolder();
