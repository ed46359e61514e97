// The web service's reading of a request: the parameters from the URL query (GET, and the POST
// whose raw body is data) or from a form body, the closing "t=FINAL", the enciphered single
// parameter "s" and the percent escapes of every name and value. Pure functions over text, so
// the decoding is tested and fuzzed without sockets; every field is bounded before use.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace WebService {

// Bounds of one request.
constexpr size_t kMaxBodyBytes = size_t{1} << 20;  // a larger body gets 413
constexpr size_t kMaxParameters = 256;
constexpr size_t kMaxNameBytes = 64;

struct Parameter {
  std::string name;
  std::string value;
};

// How the client sent its parameters: 0 GET with the query, 1 POST with a form body, 5 POST with
// the parameters in the query and a raw body.
enum RequestMethod { kMethodGet = 0, kMethodForm = 1, kMethodData = 5 };

struct DecodedRequest {
  int method = kMethodGet;
  bool enciphered = false;                // the parameters came as "s"
  std::vector<Parameter> parameters;      // in order, without the closing "t"
  std::string rawBody;                    // method 5 only, as it came

  // The first value of name, or null.
  const std::string* Find(std::string_view name) const;
};

enum class DecodeStatus { kOk, kBadRequest, kTooLarge };

// What the HTTP layer hands over: the verb, the query as it came (undecoded; hasQuery when the
// target held a "?"), and the body.
struct RequestText {
  std::string_view verb;
  std::string_view query;
  bool hasQuery = false;
  std::string_view body;
};

// Splits "a=b&c=d" on "&" and "=" and percent-decodes every name and value. Empty pieces
// (as in "&t=FINAL") are skipped. False on a piece without exactly one "=", an empty or
// over-long name, a bad escape or too many parameters; error then names the fault (never a
// value, so that it may be logged).
bool SplitParameters(std::string_view text, std::vector<Parameter>& out, std::string& error);

// Decodes one request. The last parameter must be "t" = "FINAL" (removed); a request whose only
// other parameter is "s" is deciphered strictly (even length, hexadecimal digits only, a right
// check field) under key and its text split again. On failure out is left empty and error names
// the fault without a value.
DecodeStatus DecodeRequest(const RequestText& request, const uint8_t* key, size_t keyLength, DecodedRequest& out,
                           std::string& error);

}  // namespace WebService
