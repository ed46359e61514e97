// The loopback web service's request handling, independent of sockets so that it is tested in
// process: the endpoints under "/duzuz3/", the framing of replies, the version files, the echo
// endpoint of the tests, and what the control listener offers (faults, the decoded requests,
// the clock, the outbox). WebServer (WebServer.h) puts it on TLS and plain HTTP listeners.
//
// Requests: every path "/duzuz3/NAME" of a known endpoint is served, any other path gets 404.
// The parameters are decoded as WebRequestDecode.h says; a malformed request gets 400, one over
// 1 MiB 413, each with a log line and nothing stored. Every handled request answers 200 with its
// reply: an enciphered reply is EncipherFrame of the payload and one "\n", a raw one goes as it
// is. Log lines name the endpoint, the operation, the status and the sizes, never a parameter
// value, a query or a body.
//
// The requests that act on the signed-in user's own account, "GetUser.php" "set", "set_all",
// "get" and "get_all" and every operation of "file_man.php", also take "token": a live sign-in
// token of the account their "guid" names (not revoked by a password reset, not dropped for
// newer ones). Without one (none, a wrong one, another account's, or an unknown "guid") they
// answer "-2^", as for a wrong credential, and read or change nothing. Anyone may learn a GUID
// ("get_guid"), so a GUID alone proves nothing.
//
// Endpoints of this frame:
//   "version_osx", "version_ios", "version_android": the configuration's version texts, raw.
//   "echo.php" (only with test endpoints on): answers, enciphered, its decoded parameters
//     joined as they travel: PercentEncode(name) "=" PercentEncode(value), joined by "&".
//
// Accounts and cloud saves (AccountEndpoints.h, CloudFileEndpoints.h). Each takes a GET with
// the query or a form POST (the client sends every credential as a form POST); its parameters
// come enciphered or plain. "GUID" is an account's 36-character GUID, NUL a zero byte; every
// reply but the three file reads is enciphered. A failing store answers -7 and changes nothing.
//   "initUser.php", by "op":
//     "NewUser" ("email", "username", "password", "phonenum", "external_id", "avatar1".."3"):
//        "0^GUID^email^username" NUL "phone^a1^a2^a3^token^" with a new GUID and a new token
//        (30 lower-case hex); "-6^" for a field out of bounds (e-mail: one "@" with text on
//        both sides, at most 255 bytes; name: 1-124 bytes; neither with "^", "|", "," or a
//        control character; password: 8 characters at least; phone: 15 bytes; external id:
//        124 bytes; avatars 0-255), "-3^" for a registered e-mail, "-5^" for a taken name.
//     "LogIn" ("email", else "username"; "password": the password or a live token; "coins"
//        stored when given): as "NewUser", with a fresh token; "-1^" no such account, "-2^"
//        wrong password or token. An external id alone signs nobody in. An account keeps its 8
//        newest tokens.
//     "ConfCode" ("email", "guid" of the device): "0^" and the address masked ("a***@host")
//        for every well-formed address, "-1^" otherwise. A registered address gets a mail
//        "Confirmation code: CODE" (16 of kCodeAlphabet), which replaces its earlier code and
//        works once, for 30 minutes of the server's clock, with the same "guid"; at most 5
//        codes an hour per address (later requests answer the same and mail nothing).
//     "ResetPwd" ("ConfCode", "guid"): "0" and a mail "New password: PASSWORD" (12 of
//        kCodeAlphabet), every token of the account revoked; "-2" otherwise, and for every
//        request of a "guid" that sent 5 wrong codes in the last 30 minutes.
//   "checkGames.php": ends every game past its deadline (GamesEndpoints.h): "0".
//   "GetUser.php", by "op", "guid" naming the account (else "-1^"; "-2^" for the ones that need
//     a token, above):
//     "get_guid" ("CredentialsType" email, name, phone, external_id or any; "CredentialsValue"
//        up to 32 comma-separated credentials, the first match winning): "0^GUID", "-1^" none,
//        "-2^" when the found user's blocked list holds the asker ("guid").
//     "get_avatar" ("guid" of any user): "0^V", V = a1 + 256 a2 + 65536 a3.
//     "set" ("DataName" email, name, phone or external_id, "DataValue"): "0^value^", or
//        "NewUser"'s "-6^", "-3^" and "-5^". "get" ("DataName"): "0^value^".
//     "set_all" ("email", "name", "phone", "avatar1".."3", "pwd", "oldpwd"): "0^". A non-empty
//        "pwd" needs "oldpwd" equal to the password, else "-2^" and nothing is stored; an
//        empty "pwd" keeps the password.
//     "get_all": "0^email^name^phone^a1^a2^a3^".
//   "file_man.php", by "op", "guid" naming the account and its "token" (else "-2^"); an account
//     whose cloud saving the fixtures switch off answers "-999^":
//     "set_save2" (POST with the parameters in the query, the save as the raw body, at most
//        131,072 bytes, else "-6^"; "device"): stores it as "savegame" with the account's next
//        save version: "0^savegame^SECONDS^VERSION^device^L^" (SECONDS the server's clock).
//     "get_save2", and "get" with "name": raw, the same fields and then the L bytes; "-1^"
//        with no such file. "get_save_ver2": raw, the fields without the data.
//     "del_save": "0".
//
// The player's world (StandingEndpoints.h, NotificationEndpoints.h, FriendsEndpoints.h):
// "getPlayerStats.php", "leaderboards.php", "achievements.php", "push_notifications.php",
// "notifications.php", "getPendingData.php", "receivetokens.php" and "friends.php". Their
// requests that change something of the asker or read the asker's own data take "token" last,
// a live sign-in token of the account their "guid" names; without one they answer 403 with an
// empty body and read or change nothing.
//
// The asynchronous games (GamesEndpoints.h): "startGame.php", "getGames.php", "turnData.php"
// (whose turn fetch answers raw), "endGame.php" and "nudge.php", each for the asker's own account
// with its live "token" last (else 403 with an empty body).
//
// The control listener (plain HTTP, loopback only). Arguments go in the query; a POST carries
// an empty body (with "Content-Length: 0", which the HTTP layer requires). Every reply is JSON
// with status 200, or 400 and {"error": "..."} on a bad control request, 404 on an unknown path:
//   POST /fault?endpoint=NAME&kind=KIND&count=N   the next N replies of NAME get the fault:
//        "crc" (a wrong check field), "oddhex" (the hex one character short), "nonhex"
//        (non-hexadecimal characters), "short" (a body under 8 bytes), "status500" (status 500
//        with the well-formed body), "reset" (the connection reset, no reply), "withhold" (no
//        reply until POST /release or the server stops, then the connection is reset).
//        Faults queue per endpoint in the order given.              -> {"queued": N}
//   POST /release                                   ends every withheld reply. -> {"released": N}
//   GET  /requests                                  the decoded requests, oldest first:
//        {"requests": [{"endpoint": "echo.php", "method": 0, "enciphered": true,
//                       "parameters": [["guid", "1"], ["op", "x"]],
//                       "wire": "s=3F0A...&t=FINAL", "contentType": "",
//                       "bodyBytes": 0, "bodyCrc32": "00000000"}, ...]}
//        The values of "password", "pwd", "oldpwd", "ConfCode", "email", of every name holding
//        "token" and every value holding "@" read "***".
//        The raw body of method 5 shows as its size and CRC-32 only.
//   POST /requests/clear                            forgets the list. -> {"cleared": N}
//   POST /clock?advanceMs=N                         moves the server's clock on. -> {"nowMs": T}
//   GET  /clock                                     -> {"nowMs": T}
//   GET  /outbox                                    what the server would have mailed (kept in
//        memory only, never in the store: it holds codes and new passwords):
//        {"mail": [{"to": "...", "subject": "...", "body": "..."}, ...]}
//   GET  /stats                                     {"workers": 8, "busy": 0, "maxBusy": 3,
//                                                    "requests": 12}
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "VunksiPhoneZIZ/Server/OnlineServiceConfig.h"
#include "WebService/WebRequestDecode.h"
#include "WebService/WebStorage.h"

namespace WebService {

// One request as the HTTP layer hands it over.
struct HttpRequest {
  HttpRequest() = default;
  HttpRequest(std::string verb_, std::string target_, std::string body_, std::string contentType_ = std::string())
      : verb(std::move(verb_)), target(std::move(target_)), body(std::move(body_)), contentType(std::move(contentType_)) {}
  std::string verb;
  std::string target;  // path and query as they came, undecoded
  std::string body;
  std::string contentType;  // the Content-Type header, if any
};

// What to do with a reply.
enum class ReplyAction { kSend, kReset, kWithhold };

struct HttpReply {
  int status = 200;
  std::string contentType = "text/plain";
  std::string body;
  ReplyAction action = ReplyAction::kSend;
};

enum class FaultKind { kCrc, kOddHex, kNonHex, kShort, kStatus500, kReset, kWithhold };
// "crc", "oddhex", ... as the control listener names them; false for an unknown name.
bool ParseFaultKind(std::string_view name, FaultKind& kind);

struct RecordedRequest {
  std::string endpoint;
  int method = 0;
  bool enciphered = false;
  // The parameters as they travelled (the URL query of methods 0 and 5, the form body of
  // method 1), undecoded but masked: a masked parameter's value, and "s" when what it enciphers
  // holds a masked parameter, read "***".
  std::string wire;
  std::string contentType;
  std::vector<Parameter> parameters;  // masked
  size_t bodyBytes = 0;
  uint32_t bodyCrc32 = 0;
};

struct Mail {
  std::string to;
  std::string subject;
  std::string body;
};

// What the server would have sent by mail: kept in memory for the control listener.
class Outbox {
 public:
  void Send(Mail mail);
  std::vector<Mail> Contents() const;

 private:
  mutable std::mutex m_Mutex;
  std::vector<Mail> m_Mail;
};

// What an endpoint gets to work with.
struct EndpointContext {
  WebStorage& storage;
  Outbox& outbox;
  int64_t nowMs;  // the server's clock (moved on by the control listener)
  int passwordIterations;  // of the password records made now
};

struct EndpointReply {
  std::string payload;
  bool enciphered = true;
  // Any other status goes with the payload as it is (no framing, no fault): 403 with an empty
  // payload refuses a request without a live token of its account, 400 a malformed one.
  int status = 200;
};

struct Endpoint {
  std::string name;  // the path after "/duzuz3/"
  // The operations the endpoint knows (values of its "op" parameter): only these are logged;
  // any other value logs as "-".
  std::vector<std::string> operations;
  std::function<EndpointReply(const DecodedRequest&, EndpointContext&)> handle;
};

// The decoded parameters as they travel, for the echo endpoint.
std::string JoinParameters(const std::vector<Parameter>& parameters);
// Whether a parameter's value is shown as "***" in the request list: a password, a token or a
// confirmation code by its name, an e-mail address by its name or (whatever the name) by the
// "@" it holds.
bool IsMaskedParameter(std::string_view name);
bool IsMaskedParameter(std::string_view name, std::string_view value);

class WebServiceCore {
 public:
  using LogSink = std::function<void(const std::string& line)>;
  // The version texts and the request key come from config; storage outlives the core.
  WebServiceCore(const OnlineServiceConfig& config, WebStorage& storage, bool testEndpoints, LogSink log);
  ~WebServiceCore();

  void AddEndpoint(Endpoint endpoint);

  // One request of the web service. A reply with kWithhold must be waited for with
  // WaitWithheld before the connection is dropped.
  HttpReply Handle(const HttpRequest& request);
  // The log line of a request the HTTP layer refused before it could be handled.
  void LogRejected(const std::string& target, int status, size_t bytes, const char* note);
  // One request of the control listener.
  HttpReply HandleControl(const HttpRequest& request);

  // Control operations (also what HandleControl calls).
  void AddFault(const std::string& endpoint, FaultKind kind, int count);
  int ReleaseWithheld();
  // Blocks until ReleaseWithheld or Shutdown.
  void WaitWithheld();
  // Ends every wait; later withheld replies return at once.
  void Shutdown();
  std::vector<RecordedRequest> Requests() const;
  int64_t AdvanceClock(int64_t ms);
  // The server's clock: the source (milliseconds since 1970 by default; tests give their own)
  // plus what the control listener advanced it by.
  int64_t NowMs() const;
  void SetClockSource(std::function<int64_t()> source) { m_ClockSource = std::move(source); }
  // The PBKDF2 iteration count of the password records made from now on
  // (kDefaultPasswordIterations unless set; the tests set a small one).
  void SetPasswordIterations(int iterations) { m_PasswordIterations = iterations; }
  Outbox& GetOutbox() { return m_Outbox; }

  // The worker count the HTTP layer runs with, and the busy count it reports (for /stats).
  void SetWorkerCount(int workers) { m_Workers = workers; }
  void NoteBusy(int delta);

 private:
  HttpReply Reply(const std::string& endpoint, const std::string& operation, const DecodedRequest& request,
                  const EndpointReply& reply);
  void Log(const std::string& endpoint, const std::string& operation, int method, int status, size_t in,
           size_t out, const char* note);
  bool TakeFault(const std::string& endpoint, FaultKind& kind);
  void Record(const std::string& endpoint, const DecodedRequest& request, std::string_view wire,
              const std::string& contentType);

  OnlineServiceConfig m_Config;
  WebStorage& m_Storage;
  LogSink m_Log;
  std::map<std::string, Endpoint> m_Endpoints;
  Outbox m_Outbox;

  mutable std::mutex m_Mutex;  // everything below
  std::map<std::string, std::deque<std::pair<FaultKind, int>>> m_Faults;
  std::deque<RecordedRequest> m_Requests;
  int64_t m_ClockOffsetMs = 0;
  std::function<int64_t()> m_ClockSource;
  uint64_t m_RequestCount = 0;
  std::condition_variable m_WithheldDone;
  uint64_t m_ReleaseGeneration = 0;
  int m_WithheldWaiting = 0;
  bool m_Shutdown = false;

  std::atomic<int> m_PasswordIterations;
  std::atomic<int> m_Workers{0};
  std::atomic<int> m_Busy{0};
  std::atomic<int> m_MaxBusy{0};
};

// The most decoded requests the control listener keeps (the oldest go first).
constexpr size_t kMaxRecordedRequests = 100000;

}  // namespace WebService
