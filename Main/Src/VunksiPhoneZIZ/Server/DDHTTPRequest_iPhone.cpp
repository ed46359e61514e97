/*
 * Builds an HTTPS request from properties, raw bytes and switches, runs it through the installed
 * connector and turns the answer into a checked payload. send() prepares the request once;
 * makeConnection() starts one attempt, and getStatus(), polled by the logic thread, starts later
 * ones with the same prepared request. The event handlers run on the network thread and hand the
 * reply over through flags stored with release order and read with acquire order. An attempt
 * number, raised whenever a connection is let go, makes late events drop out. Enciphered texts
 * share one global buffer.
 */
#include "VunksiPhoneZIZ/Server/DDHTTPRequest_iPhone.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "VunksiPhoneZIZ/Server/OnlineClock.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/WebEncoding.h"

namespace {

constexpr const char* kFormType = "application/x-www-form-urlencoded";
constexpr const char* kOctetType = "application/octet-stream";

// ---- The shared send buffer: one block for every enciphered text, grown in 1024-byte steps.
uint8_t* g_SendBuffer = nullptr;
size_t g_SendBufferCapacity = 0;

struct SendBufferRelease {
  ~SendBufferRelease() { FreeSendBuffer(); }
} g_SendBufferRelease;

// A sequence cut short by the end of the text fails at the terminating zero, which is not a
// continuation byte, so nothing beyond it is read.
bool IsValidUtf8(const char* text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text);
  while (*p) {
    const uint8_t c = *p;
    int follow = 0;
    uint32_t code = 0;
    if (c < 0x80) {
      ++p;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      follow = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      follow = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      follow = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    ++p;
    for (int i = 0; i < follow; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) return false;
      code = (code << 6) | (*p & 0x3F);
    }
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and codes past the Unicode range: the bytes C0 80 decode
    // to 0, below the 0x80 that two bytes must reach.
    if (code < kLeast[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  }
  return true;
}

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

// UTF-16 to UTF-8; false on a lone surrogate.
bool Utf16ToUtf8(const uint16_t* text, std::string& out) {
  for (const uint16_t* p = text; *p; ++p) {
    uint32_t code = *p;
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (p[1] < 0xDC00 || p[1] > 0xDFFF) return false;
      // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
      return false;
    }
    AppendUtf8(out, code);
  }
  return true;
}

// The base URL as it goes into the request line: blanks, control characters and bytes outside
// ASCII as "%XX". The query is already made of unreserved characters, escapes, "&" and "=".
std::string EscapeURLText(const std::string& text) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    // A "%" passes unchanged, so escapes already in the base URL are not escaped twice; a blank
    // becomes "%20".
    if (c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
        c == '{' || c == '|' || c == '}') {
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

uint32_t DrawChallenge() {
  thread_local std::mt19937 generator{std::random_device{}()};
  return uint32_t(generator());
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

// Makes room for length bytes and their later growth to two hex digits each, plus two bytes. Old
// contents are not carried over when the block grows, and pointers from earlier calls then become
// invalid.
uint8_t* ReserveSendBuffer(size_t length) {
  if (g_SendBufferCapacity < 2 * length + 2) {
    // Rounds up to whole steps: a length of 511 needs 1024 bytes and gets 1024, while 512 needs
    // 1026 and gets 2048.
    const size_t capacity = ((2 * length + 1025) / 1024) * 1024;
    auto* buffer = static_cast<uint8_t*>(std::malloc(capacity));
    // The old block is released only after this test, so a failed allocation leaves the globals
    // valid.
    if (!buffer) return nullptr;
    std::free(g_SendBuffer);
    g_SendBuffer = buffer;
    g_SendBufferCapacity = capacity;
  }
  return g_SendBuffer;
}

size_t GetSendBufferCapacity() { return g_SendBufferCapacity; }

void FreeSendBuffer() {
  std::free(g_SendBuffer);
  g_SendBuffer = nullptr;
  g_SendBufferCapacity = 0;
}

// Works inside the copy, which must have length + 1 bytes. Without deciphering, the whole reply is
// the payload. With it, the first 8 deciphered bytes are a check field and the result is the
// length after them; a negative result means a reply too short or a failed check.
int32_t ProcessReply(uint8_t* copy, size_t length, const ReplyChecks& checks, size_t& payloadOffset) {
  copy[length] = 0;
  payloadOffset = 0;
  if (!checks.decipher) return int32_t(length);
  size_t n = length;
  while (n > 0 && copy[n - 1] == '\n') --n;
  copy[n] = 0;
  // Two hex digits make one byte: 40 digits and a line feed give n = 20, so a payload of 12 bytes
  // at offset 8.
  n /= 2;
  HexDecodeInPlace(copy, n);
  RC4(copy, n, checks.key, checks.keyLength);
  copy[n] = 0;
  int32_t result = int32_t(n);
  if (result >= 8 && checks.crcCheck) {
    uint32_t field = 0;
    // The field must equal the CRC of everything after it. A mismatch sets -1, which also skips
    // the challenge test below and is returned as -9.
    if (!ReadHex32(reinterpret_cast<const char*>(copy), field) || field != Crc32(copy + 8, n - 8)) result = -1;
  }
  if (result >= 8 && checks.challengeCheck) {
    uint32_t field = 0;
    if (!ReadHex32(reinterpret_cast<const char*>(copy), field) || field != (checks.challenge ^ checks.challengeAnswer))
      result = -1;
  }
  if (n >= 8) payloadOffset = 8;
  return result - 8;
}

DDHTTPRequest_iPhone::DDHTTPRequest_iPhone() = default;

DDHTTPRequest_iPhone::~DDHTTPRequest_iPhone() {
  // The connection goes first, because its events write the reply fields that are freed next.
  releaseConnection();
  freeReply();
}

void DDHTTPRequest_iPhone::setURL(const char* url, int32_t method) {
  baseURL = OrEmpty(url);
  m_method = method;
}

// Keeps the URL, the method and the S3 texts. The connection is released first so that no event
// touches the buffers being cleared.
void DDHTTPRequest_iPhone::reset() {
  releaseConnection();
  propertyList.clear();
  freeReply();
  receivedData.clear();
  sendDataBytes = nullptr;
  sendDataLength = 0;
  requestInProgress.store(false, std::memory_order_relaxed);
  requestSucceeded.store(false, std::memory_order_relaxed);
  requestCompleted.store(false, std::memory_order_relaxed);
  m_crypt_snd = false;
  m_crypt_rcv = false;
  m_challengeCheck = false;
  // The CRC switches have an effect only with enciphering: adding needs m_crypt_snd, checking
  // needs m_crypt_rcv.
  m_crcAdd = true;
  m_crcCheck = true;
  requestReset = true;
}

void DDHTTPRequest_iPhone::addProperty(const char* name, const char* value) {
  propertyList.push_back(PercentEncode(OrEmpty(name)));
  // Names and values alternate in the list, so a null or invalid value is stored as empty text to
  // keep the pairs aligned.
  propertyList.push_back(PercentEncode(value && IsValidUtf8(value) ? value : ""));
}

void DDHTTPRequest_iPhone::addPropertyUnicode(const char* name, const uint16_t* text) {
  std::string value;
  if (!text || !Utf16ToUtf8(text, value)) value.clear();
  propertyList.push_back(PercentEncode(OrEmpty(name)));
  propertyList.push_back(PercentEncode(value));
}

void DDHTTPRequest_iPhone::cryptSetSnd(bool snd, bool rcv) {
  m_crypt_snd = snd;
  m_crypt_rcv = rcv;
}

void DDHTTPRequest_iPhone::crcSet(bool add, bool check) {
  m_crcAdd = add;
  m_crcCheck = check;
}

void DDHTTPRequest_iPhone::enableChallengeCheck(bool on) { m_challengeCheck = on; }

void DDHTTPRequest_iPhone::setSendData(const void* bytes, int32_t length) {
  // Only the pointer is kept; prepareRequest() copies the bytes during send(), and retries use
  // that copy.
  sendDataBytes = static_cast<const uint8_t*>(bytes);
  sendDataLength = bytes && length > 0 ? length : 0;
}

void DDHTTPRequest_iPhone::setSendBinaryData(const void* bytes, int32_t length) { setSendData(bytes, length); }
// The three S3 texts are kept as pointers and read in send() and makeS3Auth(), so they must still
// be alive at those calls.
void DDHTTPRequest_iPhone::setS3Access(const char* text) { m_S3Access = text; }
void DDHTTPRequest_iPhone::setS3Secret(const char* text) { m_S3Secret = text; }
void DDHTTPRequest_iPhone::setS3Date(const char* text) { m_S3Date = text; }

bool DDHTTPRequest_iPhone::send() {
  releaseConnection();
  requestSucceeded.store(false, std::memory_order_relaxed);
  requestCompleted.store(false, std::memory_order_relaxed);
  requestReset = false;
  freeReply();

  const OnlineServiceConfig& config = GetOnlineServiceConfig();
  m_Key = config.requestKey;
  m_ChallengeAnswer = config.challengeAnswer;

  std::string text;
  if (m_crypt_snd) {
    m_challenge = DrawChallenge();
    char head[9];
    // Leading zeros keep this at eight digits, the width of the CRC that may be written over them.
    std::snprintf(head, sizeof head, "%08x", m_challenge);
    text = head;
  }
  for (size_t i = 0; i + 1 < propertyList.size(); i += 2) {
    if (i > 0) text += '&';
    text += propertyList[i];
    text += '=';
    text += propertyList[i + 1];
  }

  std::string query;
  bool hasQuery = true;
  if (m_crypt_snd) {
    // With no properties nothing is enciphered, and the null query leaves only the closing
    // parameter in a query URL.
    hasQuery = !propertyList.empty();
    if (hasQuery) {
      const size_t n = text.size();
      uint8_t* buffer = ReserveSendBuffer(n);
      if (!buffer) return false;
      std::memcpy(buffer, text.data(), n);
      // The text starts with the 8 challenge digits, so n - 8 cannot go below zero. For the
      // property text "a=1", n is 11: the CRC covers 3 bytes and replaces the digits, and the hex
      // text has 22 characters.
      if (m_crcAdd) WriteCrc32Hex(buffer + 8, n - 8, reinterpret_cast<char*>(buffer));
      RC4(buffer, n, m_Key.data(), m_Key.size());
      HexEncodeInPlace(buffer, n);
      buffer[2 * n] = 0;
      query = "s=";
      query.append(reinterpret_cast<const char*>(buffer), 2 * n);
    }
  } else {
    query = text;
  }
  prepareRequest(hasQuery ? &query : nullptr);
  theRequest.timeoutMs = config.attemptTimeoutMs;
  theRequest.caFile = config.trustedAuthorities;
  retryCount = 0;
  return makeConnection();
}

// Methods 2, 3 and 4 use the plain URL and do not send the properties; method 1 puts them in the
// body, the others in the URL.
void DDHTTPRequest_iPhone::prepareRequest(const std::string* query) {
  theRequest = PreparedHTTPRequest{};
  const std::string plainURL = "https://" + EscapeURLText(baseURL);
  const std::string queryURL =
      plainURL + "?" + (query ? *query + "&" + kClosingParameter : std::string(kClosingParameter));
  const std::string raw(reinterpret_cast<const char*>(sendDataBytes ? sendDataBytes : reinterpret_cast<const uint8_t*>("")),
                        size_t(sendDataLength));
  auto header = [this](const char* name, std::string value) { theRequest.headers.emplace_back(name, std::move(value)); };
  auto body = [this](std::string bytes) {
    theRequest.hasBody = true;
    theRequest.body = std::move(bytes);
  };
  auto authorize = [&](const char* verb, const char* contentType) {
    char toSign[128];
    MakeS3TextToSign(verb, contentType, OrEmpty(m_S3Date), baseURL.c_str(), toSign);
    char signature[64];
    MakeS3Signature(toSign, OrEmpty(m_S3Secret), signature);
    header("Date", OrEmpty(m_S3Date));
    header("Authorization", std::string("AWS ") + OrEmpty(m_S3Access) + ":" + signature);
  };
  switch (m_method) {
    case 1:
      theRequest.url = plainURL;
      theRequest.verb = "POST";
      header("Content-Type", kFormType);
      if (query) body(*query + "&" + kClosingParameter);
      break;
    case 2: {
      theRequest.url = plainURL;
      theRequest.verb = "POST";
      std::string multipart = std::string("\r\n--") + kMultipartBoundary + "\r\n" +
                              "Content-Disposition: form-data; name=\"log\"; filename=\"log\"\r\n" +
                              "Content-Type: application/octet-stream\r\n\r\n" + raw + "\r\n--" +
                              kMultipartBoundary + "--\r\n";
      header("Content-Type", std::string("multipart/form-data; boundary=") + kMultipartBoundary);
      // The size has to be read before the text is moved into the body.
      header("Content-Length", std::to_string(multipart.size()));
      body(std::move(multipart));
      break;
    }
    case 3:
      theRequest.url = plainURL;
      theRequest.verb = "GET";
      authorize("GET", "");
      break;
    case 4:
      theRequest.url = plainURL;
      theRequest.verb = "PUT";
      header("Content-Type", kOctetType);
      header("Content-Length", std::to_string(raw.size()));
      authorize("PUT", kOctetType);
      body(raw);
      break;
    case 5:
      theRequest.url = queryURL;
      theRequest.verb = "POST";
      header("Content-Type", kFormType);
      header("Content-Length", std::to_string(raw.size()));
      body(raw);
      break;
    default:  // 0, and any number the table does not know, is a GET
      theRequest.url = queryURL;
      theRequest.verb = "GET";
      break;
  }
}

// Starts one attempt, the first or a retry. A false return is not final: the request is left
// neither in progress nor completed, so getStatus() tries again after the interval while retries
// remain.
bool DDHTTPRequest_iPhone::makeConnection() {
  releaseConnection();
  freeReply();
  // The retry interval runs from the start of an attempt, so one that took longer than that to
  // fail is repeated at the next poll.
  prevConnectionTime = GetOnlineTimeMs();
  receivedData.clear();
  m_StatusOk = false;
  const uint32_t attempt = m_Attempt.load(std::memory_order_relaxed) + 1;
  m_Attempt.store(attempt, std::memory_order_relaxed);
  requestCompleted.store(false, std::memory_order_relaxed);
  requestInProgress.store(true, std::memory_order_relaxed);
  // The connector hands the attempt to the network thread, which orders everything above before
  // its first event.
  theConnection = GetHTTPConnector().Start(theRequest, *this, attempt);
  if (!theConnection) {
    m_Attempt.store(attempt + 1, std::memory_order_relaxed);
    requestInProgress.store(false, std::memory_order_relaxed);
    return false;
  }
  return true;
}

int32_t DDHTTPRequest_iPhone::getStatus() {
  // This acquire load pairs with the release store that ends an attempt, which makes the reply
  // fields visible to the logic thread.
  if (requestInProgress.load(std::memory_order_acquire)) return 1;
  if (requestCompleted.load(std::memory_order_acquire) && requestSucceeded.load(std::memory_order_relaxed)) return 2;
  // The first attempt is not counted, so up to kMaxRetries + 1 attempts are made before 4 is
  // returned.
  if (retryCount > kMaxRetries - 1) return 4;
  // Unsigned difference: the online clock's wrap after 24 days does not stop the retries.
  if (uint32_t(GetOnlineTimeMs()) - uint32_t(prevConnectionTime) > uint32_t(kRetryIntervalMs)) {
    ++retryCount;
    makeConnection();
  }
  return 1;
}

const uint8_t* DDHTTPRequest_iPhone::getReceivedData() const { return m_rcv_data_ptr; }
int32_t DDHTTPRequest_iPhone::getReceivedDataLength() const { return m_rcv_data_len; }

// Repeats the signing of prepareRequest() from the current fields; a method other than 4 is signed
// as a GET without a content type.
void DDHTTPRequest_iPhone::makeS3Auth(char out[64]) const {
  char toSign[128];
  const bool upload = m_method == 4;
  MakeS3TextToSign(upload ? "PUT" : "GET", upload ? kOctetType : "", OrEmpty(m_S3Date), baseURL.c_str(), toSign);
  MakeS3Signature(toSign, OrEmpty(m_S3Secret), out);
}

HTTPTransportOptions DDHTTPRequest_iPhone::connectionOptions() const {
  return theConnection ? theConnection->Options() : HTTPTransportOptions{};
}

void DDHTTPRequest_iPhone::releaseConnection() {
  // Destroying the connection waits out an event being delivered and stops all later ones.
  theConnection.reset();
  // An event that still carries the old number is refused at the head of each handler.
  m_Attempt.fetch_add(1, std::memory_order_relaxed);
}

void DDHTTPRequest_iPhone::freeReply() {
  // m_rcv_data_ptr may point 8 bytes into the block, so the allocated address is the one to free.
  std::free(m_rcv_data_alc);
  m_rcv_data_alc = nullptr;
  m_rcv_data_ptr = nullptr;
  m_rcv_data_len = 0;
}

// ---- Connection events (network thread).

bool DDHTTPRequest_iPhone::OnResponse(uint32_t attempt, int32_t status) {
  if (attempt != m_Attempt.load(std::memory_order_relaxed)) return false;
  receivedData.clear();
  // Only a 2xx answer is a reply: an error page or a redirect fails the attempt.
  m_StatusOk = status >= 200 && status <= 299;
  // On false the curl connector aborts the transfer, which then ends in OnFailure().
  return m_StatusOk;
}

bool DDHTTPRequest_iPhone::OnData(uint32_t attempt, const uint8_t* bytes, size_t n) {
  if (attempt != m_Attempt.load(std::memory_order_relaxed)) return false;
  // The stored size never exceeds the limit, so this subtraction cannot wrap, while adding n to
  // the size could.
  if (!m_StatusOk || n > kMaxReplyBytes - receivedData.size()) return false;
  receivedData.insert(receivedData.end(), bytes, bytes + n);
  return true;
}

void DDHTTPRequest_iPhone::OnFailure(uint32_t attempt) {
  if (attempt != m_Attempt.load(std::memory_order_relaxed)) return;
  receivedData.clear();
  receivedData.shrink_to_fit();
  requestSucceeded.store(false, std::memory_order_relaxed);
  requestCompleted.store(true, std::memory_order_release);
  // Cleared last, because getStatus() reads this flag first and only then looks at the other two.
  requestInProgress.store(false, std::memory_order_release);
}

void DDHTTPRequest_iPhone::OnFinish(uint32_t attempt) {
  if (attempt != m_Attempt.load(std::memory_order_relaxed)) return;
  if (!m_StatusOk) {
    OnFailure(attempt);
    return;
  }
  const size_t length = receivedData.size();
  // The extra byte is for the zero that ProcessReply() writes at copy[length].
  auto* copy = static_cast<uint8_t*>(std::malloc(length + 1));
  if (!copy) {
    OnFailure(attempt);
    return;
  }
  if (length) std::memcpy(copy, receivedData.data(), length);
  // The switches are read here, on the network thread when the reply ends, so they must not change
  // while an attempt runs.
  ReplyChecks checks;
  checks.decipher = m_crypt_rcv;
  checks.crcCheck = m_crcCheck;
  checks.challengeCheck = m_challengeCheck;
  checks.challenge = m_challenge;
  checks.challengeAnswer = m_ChallengeAnswer;
  checks.key = m_Key.data();
  checks.keyLength = m_Key.size();
  size_t offset = 0;
  const int32_t payload = ProcessReply(copy, length, checks, offset);
  m_rcv_data_alc = copy;
  m_rcv_data_ptr = copy + offset;
  // A failed check leaves a negative length here; the attempt then counts as failed and
  // getStatus() may retry it.
  m_rcv_data_len = payload;
  receivedData.clear();
  receivedData.shrink_to_fit();
  // The reply copy and its length are written before the logic thread can see the end.
  requestSucceeded.store(payload >= 0, std::memory_order_relaxed);
  requestCompleted.store(true, std::memory_order_release);
  requestInProgress.store(false, std::memory_order_release);
}
