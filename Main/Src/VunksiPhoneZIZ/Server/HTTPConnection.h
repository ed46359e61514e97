// The connection under an HTTPS request: one attempt at one prepared request (URL, verb, header
// fields, body, timeout, trusted authorities), whose events (response status, data, failure,
// finish) go back to the request. Two implementations stand behind it: libcurl on the platform
// services' network thread, and a scripted one for tests, which answers each attempt with a text
// and a status, or a failure, without a network.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One prepared request, kept unchanged between the attempts of a request.
struct PreparedHTTPRequest {
  std::string url;   // "https://" and the rest
  std::string verb;  // "GET", "POST" or "PUT"
  std::vector<std::pair<std::string, std::string>> headers;  // in the order they were given
  bool hasBody = false;
  std::string body;  // bytes, sent as they stand
  int32_t timeoutMs = 30000;
  std::string caFile;  // PEM file of the trusted authorities; empty: the system's store
};

// The transport settings an attempt runs with, as the connection set them; tests read them back
// to see that no path turns verification off.
struct HTTPTransportOptions {
  long verifyPeer = 0;      // CURLOPT_SSL_VERIFYPEER
  long verifyHost = 0;      // CURLOPT_SSL_VERIFYHOST
  long sslVersion = 0;      // CURLOPT_SSLVERSION
  std::string protocols;    // CURLOPT_PROTOCOLS_STR
  long followLocation = 0;  // CURLOPT_FOLLOWLOCATION
  std::string caInfo;       // CURLOPT_CAINFO ("" when not set)
  long timeoutMs = 0;       // CURLOPT_TIMEOUT_MS
};

// What a request hears of its attempt. Events may come on another thread than the one that
// started the attempt, never two at once for one attempt, and none after the attempt was
// cancelled. attempt is the number the request gave when it started the attempt.
class HTTPConnectionEvents {
 public:
  virtual ~HTTPConnectionEvents() = default;
  // One header field of the final response ("Name: value", without the line end), before its
  // OnResponse. Only those that need the fields (a download's file name) look at them.
  virtual void OnHeaderLine(uint32_t attempt, const std::string& line) {
    (void)attempt;
    (void)line;
  }
  // The response's status line. False stops the attempt, which then ends with OnFailure.
  virtual bool OnResponse(uint32_t attempt, int32_t status) = 0;
  // Body bytes. False stops the attempt, which then ends with OnFailure.
  virtual bool OnData(uint32_t attempt, const uint8_t* bytes, size_t n) = 0;
  // The attempt ended without a whole reply (no connection, reset, timeout, stopped).
  virtual void OnFailure(uint32_t attempt) = 0;
  // The whole reply has arrived.
  virtual void OnFinish(uint32_t attempt) = 0;
};

// One running attempt. Destroying it cancels it: once the destructor returns no event of it is
// delivered any more.
class HTTPConnection {
 public:
  virtual ~HTTPConnection() = default;
  virtual HTTPTransportOptions Options() const = 0;
};

// Starts attempts. Start returns null when no connection can be made (the request then waits
// for its retry).
class HTTPConnector {
 public:
  virtual ~HTTPConnector() = default;
  virtual std::unique_ptr<HTTPConnection> Start(const PreparedHTTPRequest& prepared, HTTPConnectionEvents& events,
                                                uint32_t attempt) = 0;
};

// The connector requests use: the one installed, else libcurl's.
HTTPConnector& GetHTTPConnector();
// Tests: puts a connector in place of libcurl's (null restores it). The connector must outlive
// every request that used it.
void SetHTTPConnector(HTTPConnector* connector);

// The libcurl connector on the network thread.
HTTPConnector& GetCurlConnector();
