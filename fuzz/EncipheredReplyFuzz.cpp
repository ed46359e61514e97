// Feeds arbitrary bytes to the HTTPS request's reply processing as a connection would hand a
// reply body over: once directly on a copy of exactly the body and its terminator (so any read
// or write outside it is caught), and once through a request on the scripted connection, whose
// payload is then read with the field readers. The result is a payload inside the copy, ended
// by a zero, or a failure.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "EncipheredReplyKey.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest_iPhone.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/ScriptedHTTPConnection.h"
#include "VunksiPhoneZIZ/Server/WebEncoding.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

const std::array<uint8_t, 32> g_Key = EncipheredReply::Key();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  const uint8_t* body = data + 1;
  const size_t length = size - 1;

  ReplyChecks checks;
  checks.decipher = flags & EncipheredReply::kDecipher;
  checks.crcCheck = flags & EncipheredReply::kCrcCheck;
  checks.challengeCheck = flags & EncipheredReply::kChallengeCheck;
  checks.challenge = 0;
  checks.challengeAnswer = EncipheredReply::kChallengeAnswer;
  checks.key = g_Key.data();
  checks.keyLength = g_Key.size();
  auto* copy = static_cast<uint8_t*>(std::malloc(length + 1));
  if (length) std::memcpy(copy, body, length);
  size_t offset = 0;
  const int32_t payload = ProcessReply(copy, length, checks, offset);
  if (payload >= 0) {
    Check(offset + size_t(payload) <= length);
    Check(copy[offset + size_t(payload)] == 0);
    if (checks.decipher) {
      Check(offset == 8);
      if (checks.crcCheck) {
        uint32_t field = 0;
        Check(ReadHex32(reinterpret_cast<const char*>(copy), field));
        Check(field == Crc32(copy + 8, size_t(payload)));
      }
    } else {
      Check(size_t(payload) == length);
    }
  }
  std::free(copy);

  // The same body through a request.
  static bool configured = false;
  if (!configured) {
    OnlineServiceConfig config;
    config.valid = true;
    config.webServiceHost = "127.0.0.1:1";
    config.requestKey = g_Key;
    config.challengeAnswer = EncipheredReply::kChallengeAnswer;
    SetOnlineServiceConfig(config);
    configured = true;
  }
  ScriptedHTTPConnector net;
  net.Queue(ScriptedReply::Text(std::string(reinterpret_cast<const char*>(body), length)));
  DDHTTPRequest request;
  request.SetURL("127.0.0.1:1/duzuz3/fuzz.php", 0);
  request.SetCrypt(false, checks.decipher);
  request.SetCRC(true, checks.crcCheck);
  request.EnableChallengeCheck(false);
  request.AddProperty("guid", "1");
  request.Send();
  const int32_t status = request.GetStatus();
  Check(status == 1 || status == 2);
  const uint8_t* received = request.GetReceivedData();
  const int32_t received_length = request.GetReceivedDataLength();
  Check((received != nullptr) == (status == 2 && received_length > 0));
  if (status == 2) {
    for (int32_t line = 0; line < 3; ++line) {
      for (int32_t field = 0; field < 3; ++field) {
        const char* text = request.GetField(line, field);
        Check(!text || (std::strlen(text) > 0 && std::strlen(text) < 1024));
        request.HasField(line, field);
      }
    }
  }
  request.Reset();
  return 0;
}
