/*
 * Forwards the game's calls to the platform request it owns and picks single fields out of the
 * received text. SetURL has to come first, since it ends in a reset that drops properties and
 * switches set earlier. After Send, the caller polls GetStatus, and that polling also drives the
 * retries. GetField and HasField both use FindField to find a position in the payload.
 */
#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"

#include <cstdio>
#include <cstring>

#include "VunksiPhoneZIZ/Server/DDHTTPRequest_iPhone.h"

DDHTTPRequest::DDHTTPRequest() : m_Request(std::make_unique<DDHTTPRequest_iPhone>()) {}
DDHTTPRequest::~DDHTTPRequest() = default;

bool DDHTTPRequest::SetURL(const char* url, int32_t method) {
  m_Request->setURL(url, method);
  m_Request->reset();
  return true;
}

void DDHTTPRequest::SetCrypt(bool send, bool receive) { m_Request->cryptSetSnd(send, receive); }
void DDHTTPRequest::SetCRC(bool add, bool check) { m_Request->crcSet(add, check); }
void DDHTTPRequest::EnableChallengeCheck(bool on) { m_Request->enableChallengeCheck(on); }
void DDHTTPRequest::AddProperty(const char* name, const char* text) { m_Request->addProperty(name, text); }

void DDHTTPRequest::AddProperty(const char* name, int32_t value) {
  // Sixteen bytes hold the longest value, "-2147483648", with its closing zero.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  m_Request->addProperty(name, text);
}

void DDHTTPRequest::AddPropertyUnicode(const char* name, const uint16_t* text) {
  m_Request->addPropertyUnicode(name, text);
}

void DDHTTPRequest::SetSendData(const void* bytes, int32_t length) { m_Request->setSendData(bytes, length); }
void DDHTTPRequest::SetSendBinaryData(const void* bytes, int32_t length) {
  m_Request->setSendBinaryData(bytes, length);
}
void DDHTTPRequest::SetS3Access(const char* text) { m_Request->setS3Access(text); }
void DDHTTPRequest::SetS3Secret(const char* text) { m_Request->setS3Secret(text); }
void DDHTTPRequest::SetS3Date(const char* text) { m_Request->setS3Date(text); }
bool DDHTTPRequest::Send() { return m_Request->send(); }

// The reset state is asked about first: with the flags cleared, getStatus() could take the request
// for one due a retry and open a connection before Send.
int32_t DDHTTPRequest::GetStatus() { return m_Request->isReset() ? 0 : m_Request->getStatus(); }
int32_t DDHTTPRequest::GetReceivedDataLength() { return m_Request->getReceivedDataLength(); }

const uint8_t* DDHTTPRequest::GetReceivedData() {
  return m_Request->getReceivedDataLength() < 1 ? nullptr : m_Request->getReceivedData();
}

void DDHTTPRequest::Reset() { m_Request->reset(); }

namespace {

// The start of field `field` of line `line` of the payload, or end when there is none. Commas
// are counted within the line only, so a missing field never reads into the next line.
const char* FindField(const char* p, const char* end, int32_t line, int32_t field) {
  for (int32_t i = 0; i < line && p < end; ++i) {
    const void* lf = std::memchr(p, '\n', size_t(end - p));
    // A payload with too few lines leaves p at end, which skips the field loop below.
    p = lf ? static_cast<const char*>(lf) + 1 : end;
  }
  for (int32_t i = 0; i < field && p < end; ++i) {
    while (p < end && *p != ',' && *p != '\n') ++p;
    if (p < end && *p == ',') {
      ++p;
    } else {
      p = end;
    }
  }
  return p;
}

}  // namespace

const char* DDHTTPRequest::GetField(int32_t line, int32_t field) {
  const int32_t length = m_Request->getReceivedDataLength();
  const auto* data = reinterpret_cast<const char*>(m_Request->getReceivedData());
  m_Text[0] = 0;
  if (length < 1 || !data) return nullptr;
  const char* end = data + length;
  const char* p = FindField(data, end, line, field);
  // The copy stops at a comma, at a byte below 32 (so at a carriage return too) or after 1023
  // characters. The next call overwrites it.
  size_t n = 0;
  while (p < end && n < sizeof m_Text - 1 && *p != ',' && static_cast<uint8_t>(*p) >= 32) m_Text[n++] = *p++;
  m_Text[n] = 0;
  return n ? m_Text : nullptr;
}

bool DDHTTPRequest::HasField(int32_t line, int32_t field) {
  const int32_t length = m_Request->getReceivedDataLength();
  const auto* data = reinterpret_cast<const char*>(m_Request->getReceivedData());
  if (length < 1 || !data) return false;
  const char* end = data + length;
  const char* p = FindField(data, end, line, field);
  // Only the first character is looked at, and no text is copied, so m_Text keeps the last
  // GetField result.
  return p < end && *p != '\n' && *p != ' ';
}
