/*
 * Takes sent requests apart and builds the replies the tests queue. A sent URL goes through
 * QueryOf and SplitQuery, and its "s" value then through DecipherParameter, which undoes hex and
 * RC4 with the configured key. SetUp and TearDown bracket state that outlives a test: clock
 * source, service configuration and send buffer.
 */
#include "HTTPRequestFixture.h"

#include "VunksiPhoneZIZ/Server/DDHTTPRequest_iPhone.h"
#include "VunksiPhoneZIZ/Server/OnlineClock.h"
#include "VunksiPhoneZIZ/Server/WebEncoding.h"

std::vector<std::pair<std::string, std::string>> SplitQuery(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t start = 0;
  // Running up to and including the end keeps an empty last part: "" gives one empty pair, "a&"
  // gives two.
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    const size_t eq = part.find('=');
    out.emplace_back(part.substr(0, eq), eq == std::string::npos ? "" : part.substr(eq + 1));
    start = end + 1;
  }
  return out;
}

std::string QueryOf(const std::string& url) {
  const size_t q = url.find('?');
  return q == std::string::npos ? "" : url.substr(q + 1);
}

std::string DecipherParameter(const std::string& hex, const OnlineServiceConfig& config) {
  if (hex.size() % 2) return "";
  for (const char c : hex) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return "";
  }
  std::string bytes = hex;
  // Decoding writes n bytes over the front of their own 2n digits, so the string is halved only
  // afterwards.
  HexDecodeInPlace(reinterpret_cast<uint8_t*>(bytes.data()), hex.size() / 2);
  bytes.resize(hex.size() / 2);
  RC4(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), config.requestKey.data(), config.requestKey.size());
  return bytes;
}

std::string EncipheredReply(const std::string& payload, const OnlineServiceConfig& config) {
  return EncipherFrame(payload, config.requestKey.data(), config.requestKey.size()) + "\n";
}

void HTTPRequestTest::SetUp() {
  // Set before the clock source, because installing a source makes the current reading online time
  // 0.
  g_TestNow = 5000;
  SetOnlineClockSource(&TestNow);
  SetOnlineServiceConfig(m_Config);
  FreeSendBuffer();
}

void HTTPRequestTest::TearDown() {
  SetOnlineClockSource(nullptr);
  ResetOnlineServiceConfig();
  FreeSendBuffer();
}

void HTTPRequestTest::Prepare(DDHTTPRequest& request, int32_t method, bool crypt,
                              const std::vector<std::pair<std::string, std::string>>& parameters) {
  request.SetURL(kTestURL, method);
  request.SetCrypt(crypt, crypt);
  for (const auto& [name, value] : parameters) request.AddProperty(name.c_str(), value.c_str());
}

PreparedHTTPRequest HTTPRequestTest::LastAttempt() const {
  // A default request lets checks fail normally where back() on an empty list would be undefined.
  const auto attempts = m_Net.Attempts();
  return attempts.empty() ? PreparedHTTPRequest{} : attempts.back();
}
