// One HTTPS request of the platform layer: a base URL, a method 0-5, ordered parameters and a
// raw body, sent over a connection (HTTPConnection.h), retried on the online clock and its reply
// checked. With enciphering on, the parameters travel as the one parameter "s" (a check field,
// RC4 under the request key, upper-case hex) and the reply is deciphered and checked the same
// way. The logic thread creates, sends and polls it; the connection's events come on the network
// thread, which hands the flags and the reply copy over with release and acquire ordering.
#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Server/HTTPConnection.h"

// The multipart boundary of method 2.
inline constexpr const char* kMultipartBoundary = "---------------------------14737809831466499882746641449";
// The closing parameter of methods 0, 1 and 5.
inline constexpr const char* kClosingParameter = "t=FINAL";
// Retries: attempts after the first, and the least time between the starts of two attempts.
inline constexpr int32_t kMaxRetries = 3;
inline constexpr int32_t kRetryIntervalMs = 10000;
// The largest reply body an attempt takes (room for the largest reply, a turn of 1 MiB).
inline constexpr size_t kMaxReplyBytes = 2u * 1024u * 1024u;

// The checks of a reply, and the reply processing itself: the copy holds length received bytes
// and one byte more; deciphered in place when decipher is set. Returns the payload's length
// (negative when the reply failed a check or is too short) and its offset in the copy. Any bytes
// are safe: nothing is read or written outside the copy's length + 1 bytes.
struct ReplyChecks {
  bool decipher = false;
  bool crcCheck = true;
  bool challengeCheck = false;
  uint32_t challenge = 0;
  uint32_t challengeAnswer = 0;
  const uint8_t* key = nullptr;
  size_t keyLength = 0;
};
int32_t ProcessReply(uint8_t* copy, size_t length, const ReplyChecks& checks, size_t& payloadOffset);

class DDHTTPRequest_iPhone final : private HTTPConnectionEvents {
 public:
  DDHTTPRequest_iPhone();
  ~DDHTTPRequest_iPhone() override;
  DDHTTPRequest_iPhone(const DDHTTPRequest_iPhone&) = delete;
  DDHTTPRequest_iPhone& operator=(const DDHTTPRequest_iPhone&) = delete;

  void setURL(const char* url, int32_t method);
  void reset();
  // A null value, or one that is not valid UTF-8, is sent as the empty string.
  void addProperty(const char* name, const char* value);
  void addPropertyUnicode(const char* name, const uint16_t* text);
  void cryptSetSnd(bool snd, bool rcv);
  void crcSet(bool add, bool check);
  void enableChallengeCheck(bool on);
  void setSendData(const void* bytes, int32_t length);
  void setSendBinaryData(const void* bytes, int32_t length);
  void setS3Access(const char* text);
  void setS3Secret(const char* text);
  void setS3Date(const char* text);
  bool send();
  bool makeConnection();
  int32_t getStatus();
  const uint8_t* getReceivedData() const;
  int32_t getReceivedDataLength() const;
  void makeS3Auth(char out[64]) const;

  bool isReset() const { return requestReset; }
  // An attempt runs (as the logic thread sees it).
  bool inProgress() const { return requestInProgress.load(std::memory_order_acquire); }
  // The prepared request of the latest send (tests compare it with what the connection got).
  const PreparedHTTPRequest& preparedRequest() const { return theRequest; }
  // The running attempt's transport options (empty without one).
  HTTPTransportOptions connectionOptions() const;

 private:
  bool OnResponse(uint32_t attempt, int32_t status) override;
  bool OnData(uint32_t attempt, const uint8_t* bytes, size_t n) override;
  void OnFailure(uint32_t attempt) override;
  void OnFinish(uint32_t attempt) override;
  void releaseConnection();
  void freeReply();
  void prepareRequest(const std::string* query);

  std::atomic<bool> requestInProgress{false};
  std::atomic<bool> requestSucceeded{false};
  std::atomic<bool> requestCompleted{false};
  bool requestReset = true;
  std::string baseURL;
  std::vector<std::string> propertyList;  // name, value, name, value ... as they travel
  std::vector<uint8_t> receivedData;      // network thread while an attempt runs
  std::unique_ptr<HTTPConnection> theConnection;
  PreparedHTTPRequest theRequest;
  uint8_t* m_rcv_data_alc = nullptr;
  uint8_t* m_rcv_data_ptr = nullptr;
  int32_t m_rcv_data_len = 0;
  const uint8_t* sendDataBytes = nullptr;
  int32_t sendDataLength = 0;
  int32_t retryCount = 0;
  int32_t prevConnectionTime = 0;
  int32_t m_method = 0;
  bool m_crypt_snd = false;
  bool m_crypt_rcv = false;
  bool m_crcAdd = true;
  bool m_crcCheck = true;
  bool m_challengeCheck = false;
  uint32_t m_challenge = 0;
  const char* m_S3Access = nullptr;
  const char* m_S3Secret = nullptr;
  const char* m_S3Date = nullptr;

  // The attempt whose events count, and what the network thread keeps of it.
  std::atomic<uint32_t> m_Attempt{0};
  bool m_StatusOk = false;
  std::array<uint8_t, 32> m_Key{};
  uint32_t m_ChallengeAnswer = 0;
};

// The shared send buffer of enciphered texts (logic thread only): grows to hold 2 x length + 2
// bytes in 1024-byte steps, never shrinks.
uint8_t* ReserveSendBuffer(size_t length);
size_t GetSendBufferCapacity();
// Frees it (tests start from an empty buffer; the exit frees it too).
void FreeSendBuffer();
