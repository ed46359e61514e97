// What the tests of the player's world endpoints share: a service seeded with fixtures, whose
// accounts each hold one live sign-in token, on a clock of the test's own; requests with the
// sign-in token last (as the client adds it) or without one.
#pragma once
#include <atomic>
#include <string>

#include "WebService/WebPasswords.h"
#include "WebServiceTestKit.h"

namespace WebServiceTest {

// Tuesday 14 November 2023, 22:13:20 UTC.
constexpr int64_t kWorldStartMs = 1700000000000;
constexpr int64_t kHourMs = 60 * 60 * 1000;
constexpr int64_t kDayMs = 24 * kHourMs;

struct World : Service {
  // path as Service takes it: a fresh store on the case's backend, or a SQLite file.
  explicit World(const std::string& fixturesJson, const std::string& path = ":memory:") : Service(false, path) {
    core->SetClockSource([this] { return clockMs.load(); });
    WebService::WebFixtures fixtures;
    std::string error;
    EXPECT_TRUE(WebService::ParseWebFixtures(fixturesJson, fixtures, error)) << error;
    EXPECT_TRUE(storage->LoadFixtures(fixtures, error, clockMs.load())) << error;
    for (const WebService::FixtureAccount& a : fixtures.accounts)
      EXPECT_EQ(storage->AddToken(a.guid, WebService::HashSecret(TokenOf(a.guid)), 0), WebService::StoreStatus::kOk);
  }
  // A second service on the case's PostgreSQL database as first left it (another web-service
  // process on the same database), on a clock of its own that starts where first's stands.
  struct SameDatabase {};
  World(SameDatabase, const World& first) : Service(false, kSameDatabase) {
    clockMs = first.clockMs.load();
    core->SetClockSource([this] { return clockMs.load(); });
  }
  // A fixtures account's GUID and its live token: 30 lower-case hex characters made from its number.
  static std::string Guid(int64_t account) { return WebService::FixtureGuidText(account); }
  static std::string TokenOf(int64_t account) { return std::string(18, 'c') + Guid(account).substr(24); }

  // The request of params, enciphered, as a form POST or a GET.
  WebService::HttpReply Send(const std::string& endpoint, const Params& params, bool get) {
    const std::string wire = Enciphered(JoinParams(params)) + "&t=FINAL";
    return get ? Get("/duzuz3/" + endpoint + "?" + wire) : Post("/duzuz3/" + endpoint, wire);
  }
  // The account's own request: "guid" first, the params, then its sign-in "token".
  WebService::HttpReply Own(const std::string& endpoint, int64_t account, Params params, bool get = false) {
    params.insert(params.begin(), {"guid", Guid(account)});
    params.push_back({"token", TokenOf(account)});
    return Send(endpoint, params, get);
  }
  // The deciphered reply of Own ("<bad>" when it is no enciphered reply, as a 403 is not).
  std::string OwnCall(const std::string& endpoint, int64_t account, const Params& params, bool get = false) {
    return Deciphered(Own(endpoint, account, params, get).body);
  }
  std::string PublicCall(const std::string& endpoint, const Params& params, bool get = false) {
    return Deciphered(Send(endpoint, params, get).body);
  }
  void Advance(int64_t ms) { clockMs += ms; }

  std::atomic<int64_t> clockMs{kWorldStartMs};
};

// The ways a request can fail the own-account rule: each must get 403 with an empty body.
struct Refusal {
  const char* label;
  std::string guid;
  bool withToken;
  std::string token;
};
inline std::vector<Refusal> Refusals(int64_t account, int64_t other) {
  return {{"no token", World::Guid(account), false, ""},
          {"a wrong token", World::Guid(account), true, std::string(30, 'a')},
          {"another account's token", World::Guid(account), true, World::TokenOf(other)},
          {"an unknown guid", World::Guid(999), true, World::TokenOf(account)},
          {"no guid", "", true, World::TokenOf(account)},
          {"an empty token", World::Guid(account), true, ""}};
}

// params sent with refusal's guid and token; the reply as it came.
inline WebService::HttpReply SendRefused(World& world, const std::string& endpoint, const Refusal& refusal,
                                         Params params, bool get) {
  params.insert(params.begin(), {"guid", refusal.guid});
  if (refusal.withToken) params.push_back({"token", refusal.token});
  return world.Send(endpoint, params, get);
}

}  // namespace WebServiceTest
