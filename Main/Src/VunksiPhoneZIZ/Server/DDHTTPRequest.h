// The game-side object of one HTTPS request to the web service. Every request goes through it:
// construct, SetURL, SetCrypt, parameters and body, Send, GetStatus until it returns 2 or more,
// GetReceivedDataLength and GetReceivedData, Reset, destroy. It owns one platform request
// (DDHTTPRequest_iPhone) and keeps a text buffer for field extraction. Logic thread only.
#pragma once
#include <cstdint>
#include <memory>

class DDHTTPRequest_iPhone;

class DDHTTPRequest {
 public:
  DDHTTPRequest();
  ~DDHTTPRequest();
  DDHTTPRequest(const DDHTTPRequest&) = delete;
  DDHTTPRequest& operator=(const DDHTTPRequest&) = delete;

  // Base URL (host, optional port and path, no scheme) and method 0-5; resets every switch to
  // its default (no enciphering, CRC adding and checking on, challenge check off).
  bool SetURL(const char* url, int32_t method);
  void SetCrypt(bool send, bool receive);
  void SetCRC(bool add, bool check);
  void EnableChallengeCheck(bool on);
  void AddProperty(const char* name, const char* text);
  void AddProperty(const char* name, int32_t value);
  void AddPropertyUnicode(const char* name, const uint16_t* text);
  // The raw body of methods 2, 4 and 5; the caller keeps the bytes alive until it is sent.
  void SetSendData(const void* bytes, int32_t length);
  void SetSendBinaryData(const void* bytes, int32_t length);
  void SetS3Access(const char* text);
  void SetS3Secret(const char* text);
  void SetS3Date(const char* text);
  bool Send();
  // 0 between a reset and the next send; else 1 in progress, 2 succeeded, 4 failed for good.
  int32_t GetStatus();
  int32_t GetReceivedDataLength();
  // The zero-terminated payload, or null when its length is below 1.
  const uint8_t* GetReceivedData();
  void Reset();
  // Field `field` (commas) of line `line` (line feeds) of the payload, in the wrapper's buffer;
  // null when the payload or the field is empty.
  const char* GetField(int32_t line, int32_t field);
  bool HasField(int32_t line, int32_t field);

  DDHTTPRequest_iPhone& Platform() { return *m_Request; }

 private:
  char m_Text[1024] = {};
  std::unique_ptr<DDHTTPRequest_iPhone> m_Request;
};
