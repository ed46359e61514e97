/*
 * Turns the verb, query and body of a request into a checked list of decoded parameters.
 * DecodeRequest picks the text that holds them, splits it, removes the closing marker and, for a
 * lone "s", deciphers the value and splits the result in its place. Parameter order matters
 * throughout, as the marker is recognised only in last place and look-ups return the first match.
 */
#include "WebService/WebRequestDecode.h"

#include "VunksiPhoneZIZ/Server/WebEncoding.h"

namespace WebService {

const std::string* DecodedRequest::Find(std::string_view name) const {
  for (const Parameter& p : parameters)
    if (p.name == name) return &p.value;
  return nullptr;
}

bool SplitParameters(std::string_view text, std::vector<Parameter>& out, std::string& error) {
  out.clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(start, end - start);
    // When no "&" is left, end is the text size and start moves one past it, which ends the loop.
    // Empty text therefore succeeds with no parameters.
    start = end + 1;
    if (piece.empty()) continue;
    const size_t equals = piece.find('=');
    // Checked before decoding, so a "=" inside a value has to arrive as %3D: "a=b%3Dc" passes and
    // "a=b=c" fails.
    if (equals == std::string_view::npos || piece.find('=', equals + 1) != std::string_view::npos) {
      error = "a parameter without exactly one '='";
      return false;
    }
    if (out.size() >= kMaxParameters) {
      error = "too many parameters";
      return false;
    }
    Parameter p;
    if (!PercentDecode(piece.substr(0, equals), p.name) || !PercentDecode(piece.substr(equals + 1), p.value)) {
      error = "a bad percent escape";
      return false;
    }
    // The bound applies to the decoded name, so "%41" counts as one byte.
    if (p.name.empty() || p.name.size() > kMaxNameBytes) {
      error = "an empty or over-long parameter name";
      return false;
    }
    out.push_back(std::move(p));
  }
  return true;
}

DecodeStatus DecodeRequest(const RequestText& request, const uint8_t* key, size_t keyLength, DecodedRequest& out,
                           std::string& error) {
  out = DecodedRequest();
  if (request.body.size() > kMaxBodyBytes || request.query.size() > kMaxBodyBytes) {
    error = "over the size limit";
    return DecodeStatus::kTooLarge;
  }
  // Work goes into a local that is moved to out only at the end, so a failure halfway leaves no
  // partial result there.
  DecodedRequest decoded;
  std::string_view text;
  if (request.verb == "GET") {
    decoded.method = kMethodGet;
    text = request.query;
  } else if (request.verb == "POST") {
    // A POST with a query carries its parameters there and data in the body, which is never
    // form-decoded although its Content-Type says form.
    decoded.method = request.hasQuery ? kMethodData : kMethodForm;
    text = request.hasQuery ? request.query : request.body;
  } else {
    error = "an unsupported verb";
    return DecodeStatus::kBadRequest;
  }
  if (!SplitParameters(text, decoded.parameters, error)) return DecodeStatus::kBadRequest;
  if (decoded.parameters.empty() || decoded.parameters.back().name != "t" ||
      decoded.parameters.back().value != "FINAL") {
    error = "the last parameter is not t=FINAL";
    return DecodeStatus::kBadRequest;
  }
  decoded.parameters.pop_back();
  // Tested after the marker is gone; "s" beside another parameter stays an ordinary one.
  if (decoded.parameters.size() == 1 && decoded.parameters[0].name == "s") {
    std::string plain;
    if (!DecipherFrame(decoded.parameters[0].value, key, keyLength, plain)) {
      error = "an enciphered parameter that does not decipher";
      return DecodeStatus::kBadRequest;
    }
    // The split clears the list first, so the deciphered parameters replace "s"; plain is a
    // separate string and outlives that.
    if (!SplitParameters(plain, decoded.parameters, error)) return DecodeStatus::kBadRequest;
    decoded.enciphered = true;
  }
  if (decoded.method == kMethodData) decoded.rawBody.assign(request.body);
  out = std::move(decoded);
  return DecodeStatus::kOk;
}

}  // namespace WebService
