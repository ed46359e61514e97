// The HTTPS request's test world: the scripted connection, an online clock the test moves, and a
// configuration with a known request key and challenge word. Everything is put back at the end.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/ScriptedHTTPConnection.h"

// The online clock's source while a test runs: the test sets the time.
inline uint32_t g_TestNow = 0;
inline uint32_t TestNow() { return g_TestNow; }

inline OnlineServiceConfig TestConfig() {
  OnlineServiceConfig config;
  config.valid = true;
  config.webServiceHost = "127.0.0.1:47443";
  for (size_t i = 0; i < config.requestKey.size(); ++i) config.requestKey[i] = uint8_t(0x11 * i + 3);
  config.challengeAnswer = 0x5A5A1234u;
  config.attemptTimeoutMs = 30000;
  config.trustedAuthorities = "/tmp/none/ca.pem";
  return config;
}

inline constexpr const char* kTestURL = "127.0.0.1:47443/duzuz3/echo.php";

// The query of a URL split into its parameters, in order (names and values as they travel).
std::vector<std::pair<std::string, std::string>> SplitQuery(const std::string& text);
std::string QueryOf(const std::string& url);
// The deciphered text of an "s" parameter (its head and the parameter text), or "" when it is
// not upper-case hex.
std::string DecipherParameter(const std::string& hex, const OnlineServiceConfig& config);
// A reply as the web service enciphers it, with one closing line feed.
std::string EncipheredReply(const std::string& payload, const OnlineServiceConfig& config);

class HTTPRequestTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A request for the test URL, enciphered both ways or not, with the parameters given.
  void Prepare(DDHTTPRequest& request, int32_t method, bool crypt,
               const std::vector<std::pair<std::string, std::string>>& parameters);
  PreparedHTTPRequest LastAttempt() const;

  OnlineServiceConfig m_Config = TestConfig();
  ScriptedHTTPConnector m_Net;
};
