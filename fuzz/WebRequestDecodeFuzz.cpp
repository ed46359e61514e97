// Feeds arbitrary bytes to the web service's request decoding as the HTTP layer hands a request
// over. The first byte chooses the verb and whether the target has a query; the rest is the
// query, a zero byte, then the body. Whatever decodes must keep the bounds, keep a data POST's
// body byte for byte, and give the same parameters again once joined as a client joins them,
// plain and enciphered.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VunksiPhoneZIZ/Server/WebEncoding.h"
#include "WebService/WebRequestDecode.h"
#include "WebService/WebService.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

const uint8_t kKey[32] = {0x8a, 0x2f, 0x43, 0x05, 0xa2, 0x23, 0xfc, 0xba, 0x96, 0xa0, 0xa2,
                          0xd1, 0x46, 0xe7, 0x14, 0x24, 0xe1, 0x27, 0x4f, 0x65, 0x85, 0x3d,
                          0x5d, 0xa6, 0xb1, 0xdb, 0x11, 0xeb, 0x2f, 0x06, 0x8b, 0x0e};

bool SameParameters(const std::vector<WebService::Parameter>& a, const std::vector<WebService::Parameter>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].value != b[i].value) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace WebService;
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t split = rest.find('\0');
  const std::string query = rest.substr(0, split);
  const std::string body = split == std::string::npos ? std::string() : rest.substr(split + 1);
  const std::string_view verb = (flags & 1) ? "POST" : "GET";
  const bool hasQuery = (flags & 2) != 0;

  DecodedRequest out;
  std::string error;
  const DecodeStatus status = DecodeRequest({verb, query, hasQuery, body}, kKey, sizeof kKey, out, error);
  if (status != DecodeStatus::kOk) {
    Check(!error.empty() && out.parameters.empty() && out.rawBody.empty());
  } else {
    Check(out.parameters.size() <= kMaxParameters);
    for (const Parameter& p : out.parameters) Check(!p.name.empty() && p.name.size() <= kMaxNameBytes);
    Check(out.method == (verb == "GET" ? kMethodGet : hasQuery ? kMethodData : kMethodForm));
    Check(out.method == kMethodData ? out.rawBody == body : out.rawBody.empty());
    // Joined again as a client joins them, the parameters decode to themselves, plain and
    // enciphered.
    const std::string joined = JoinParameters(out.parameters);
    // (A single "s" reads as an enciphered request again, so only the framed form applies.)
    if (!(out.parameters.size() == 1 && out.parameters[0].name == "s")) {
      DecodedRequest again;
      Check(DecodeRequest({"GET", joined + "&t=FINAL", true, ""}, kKey, sizeof kKey, again, error) ==
            DecodeStatus::kOk);
      Check(!again.enciphered && SameParameters(again.parameters, out.parameters));
    }
    const std::string frame = "s=" + EncipherFrame(joined, kKey, sizeof kKey) + "&t=FINAL";
    DecodedRequest enciphered;
    Check(DecodeRequest({"GET", frame, true, ""}, kKey, sizeof kKey, enciphered, error) == DecodeStatus::kOk);
    Check(enciphered.enciphered && SameParameters(enciphered.parameters, out.parameters));
  }

  // The query's text as an enciphered payload: deciphered and split as the plain text would be.
  if (query.size() > 4096) return 0;
  std::vector<Parameter> plain;
  const bool splits = SplitParameters(query, plain, error);
  DecodedRequest viaFrame;
  const DecodeStatus framed = DecodeRequest(
      {"GET", "s=" + EncipherFrame(query, kKey, sizeof kKey) + "&t=FINAL", true, ""}, kKey, sizeof kKey, viaFrame, error);
  Check((framed == DecodeStatus::kOk) == splits);
  if (splits) Check(SameParameters(viaFrame.parameters, plain));
  return 0;
}
