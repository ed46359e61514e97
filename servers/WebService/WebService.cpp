#include "WebService/WebService.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "VunksiPhoneZIZ/Server/WebEncoding.h"
#include "WebService/AccountEndpoints.h"
#include "WebService/CloudFileEndpoints.h"
#include "WebService/FriendsEndpoints.h"
#include "WebService/GamesEndpoints.h"
#include "WebService/NotificationEndpoints.h"
#include "WebService/StandingEndpoints.h"
#include "WebService/WebPasswords.h"

namespace WebService {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kPrefix = "/duzuz3/";
constexpr size_t kMaxEndpointName = 64;

const struct {
  const char* name;
  FaultKind kind;
} kFaultNames[] = {{"crc", FaultKind::kCrc},       {"oddhex", FaultKind::kOddHex},
                   {"nonhex", FaultKind::kNonHex}, {"short", FaultKind::kShort},
                   {"status500", FaultKind::kStatus500}, {"reset", FaultKind::kReset},
                   {"withhold", FaultKind::kWithhold}};

HttpReply JsonReply(const Json& value, int status = 200) {
  HttpReply reply;
  reply.status = status;
  reply.contentType = "application/json";
  reply.body = value.dump() + "\n";
  return reply;
}

HttpReply ControlError(const std::string& what) { return JsonReply(Json{{"error", what}}, 400); }

std::string Crc32Text(uint32_t crc) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", crc);
  return text;
}

// The query of a control request as names and values (the control listener's own simple form).
bool ControlParameters(std::string_view query, std::map<std::string, std::string>& out) {
  std::vector<Parameter> list;
  std::string error;
  if (!SplitParameters(query, list, error)) return false;
  for (Parameter& p : list) out[p.name] = std::move(p.value);
  return true;
}

bool ParseCount(const std::string& text, int64_t low, int64_t high, int64_t& value) {
  if (text.empty() || text.size() > 18) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  for (size_t j = i; j < text.size(); ++j)
    if (text[j] < '0' || text[j] > '9') return false;
  value = std::stoll(text);
  return value >= low && value <= high;
}

// A value of the wire decoded (the request decoded, so its escapes are good).
std::string PieceValue(std::string_view text) {
  std::string value;
  PercentDecode(text, value);
  return value;
}

// The wire text of a decoded request with the values of masked parameters (and "s" when it
// enciphers one) replaced by "***". The text decoded, so every piece is "name=value".
std::string MaskedWire(std::string_view wire, bool maskCipher) {
  std::string out;
  size_t start = 0;
  while (start <= wire.size()) {
    size_t end = wire.find('&', start);
    if (end == std::string_view::npos) end = wire.size();
    const std::string_view piece = wire.substr(start, end - start);
    if (start > 0) out += '&';
    start = end + 1;
    const size_t equals = piece.find('=');
    std::string name;
    if (equals != std::string_view::npos && PercentDecode(piece.substr(0, equals), name) &&
        ((maskCipher && name == "s") || IsMaskedParameter(name, PieceValue(piece.substr(equals + 1))))) {
      out.append(piece.substr(0, equals));
      out += "=***";
    } else {
      out.append(piece);
    }
  }
  return out;
}

}  // namespace

bool ParseFaultKind(std::string_view name, FaultKind& kind) {
  for (const auto& f : kFaultNames)
    if (name == f.name) {
      kind = f.kind;
      return true;
    }
  return false;
}

void Outbox::Send(Mail mail) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Mail.push_back(std::move(mail));
}

std::vector<Mail> Outbox::Contents() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Mail;
}

std::string JoinParameters(const std::vector<Parameter>& parameters) {
  std::string text;
  for (const Parameter& p : parameters) {
    if (!text.empty()) text += '&';
    text += PercentEncode(p.name);
    text += '=';
    text += PercentEncode(p.value);
  }
  return text;
}

bool IsMaskedParameter(std::string_view name) {
  std::string lower(name);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower == "password" || lower == "pwd" || lower == "oldpwd" || lower.find("token") != std::string::npos ||
         lower == "confcode" || lower == "email";
}

bool IsMaskedParameter(std::string_view name, std::string_view value) {
  return IsMaskedParameter(name) || value.find('@') != std::string_view::npos;
}

WebServiceCore::WebServiceCore(const OnlineServiceConfig& config, WebStorage& storage, bool testEndpoints, LogSink log)
    : m_Config(config), m_Storage(storage), m_Log(std::move(log)), m_PasswordIterations(kDefaultPasswordIterations) {
  m_ClockSource = [] {
    return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count());
  };
  const struct {
    const char* name;
    const std::string* text;
  } versions[] = {{"version_osx", &m_Config.versionOsx},
                  {"version_ios", &m_Config.versionIos},
                  {"version_android", &m_Config.versionAndroid}};
  for (const auto& v : versions) {
    const std::string text = *v.text;
    AddEndpoint({v.name, {}, [text](const DecodedRequest&, EndpointContext&) { return EndpointReply{text, false}; }});
  }
  AddAccountEndpoints(*this);
  AddCloudFileEndpoints(*this);
  AddStandingEndpoints(*this);
  AddNotificationEndpoints(*this);
  AddFriendsEndpoints(*this);
  AddGamesEndpoints(*this);
  if (testEndpoints)
    AddEndpoint({"echo.php", {}, [](const DecodedRequest& request, EndpointContext&) {
                   return EndpointReply{JoinParameters(request.parameters), true};
                 }});
}

WebServiceCore::~WebServiceCore() { Shutdown(); }

void WebServiceCore::AddEndpoint(Endpoint endpoint) {
  const std::string name = endpoint.name;
  m_Endpoints[name] = std::move(endpoint);
}

HttpReply WebServiceCore::Handle(const HttpRequest& request) {
  const size_t question = request.target.find('?');
  const std::string_view path = std::string_view(request.target).substr(0, question);
  const bool hasQuery = question != std::string::npos;
  const std::string_view query =
      hasQuery ? std::string_view(request.target).substr(question + 1) : std::string_view();
  const std::string_view name = path.substr(0, kPrefix.size()) == kPrefix ? path.substr(kPrefix.size()) : std::string_view();
  const auto found = name.empty() ? m_Endpoints.end() : m_Endpoints.find(std::string(name));
  // Only known endpoints are named in the log: a path is the client's text like any value.
  const std::string logName = found == m_Endpoints.end() ? "-" : found->first;
  HttpReply reply;
  if (found == m_Endpoints.end()) {
    reply.status = 404;
    reply.body = "unknown endpoint\n";
    Log(logName, "-", -1, reply.status, request.body.size(), reply.body.size(), "unknown endpoint");
    return reply;
  }
  DecodedRequest decoded;
  std::string error;
  const DecodeStatus status =
      DecodeRequest({request.verb, query, hasQuery, request.body}, m_Config.requestKey.data(),
                    m_Config.requestKey.size(), decoded, error);
  if (status != DecodeStatus::kOk) {
    reply.status = status == DecodeStatus::kTooLarge ? 413 : 400;
    reply.body = status == DecodeStatus::kTooLarge ? "request too large\n" : "malformed request\n";
    Log(logName, "-", -1, reply.status, request.body.size() + query.size(), reply.body.size(), error.c_str());
    return reply;
  }
  const Endpoint& endpoint = found->second;
  std::string operation = "-";
  if (const std::string* op = decoded.Find("op"))
    for (const std::string& known : endpoint.operations)
      if (*op == known) operation = known;
  Record(endpoint.name, decoded, decoded.method == kMethodForm ? std::string_view(request.body) : query,
         request.contentType);
  EndpointContext context{m_Storage, m_Outbox, NowMs(), m_PasswordIterations.load()};
  const EndpointReply answer = endpoint.handle(decoded, context);
  reply = Reply(endpoint.name, operation, decoded, answer);
  Log(endpoint.name, operation, decoded.method, reply.status, request.body.size() + query.size(), reply.body.size(),
      reply.action == ReplyAction::kSend ? nullptr : reply.action == ReplyAction::kReset ? "reset" : "withheld");
  return reply;
}

void WebServiceCore::LogRejected(const std::string& target, int status, size_t bytes, const char* note) {
  const std::string_view path = std::string_view(target).substr(0, target.find('?'));
  const std::string_view name = path.substr(0, kPrefix.size()) == kPrefix ? path.substr(kPrefix.size()) : path;
  Log(m_Endpoints.count(std::string(name)) ? std::string(name) : std::string("-"), "-", -1, status, bytes, 0, note);
}

HttpReply WebServiceCore::Reply(const std::string& endpoint, const std::string&, const DecodedRequest&,
                                const EndpointReply& answer) {
  HttpReply reply;
  if (answer.status != 200) {
    reply.status = answer.status;
    reply.body = answer.payload;
    return reply;
  }
  if (answer.enciphered)
    reply.body = EncipherFrame(answer.payload, m_Config.requestKey.data(), m_Config.requestKey.size()) + "\n";
  else
    reply.body = answer.payload;
  FaultKind fault;
  if (!TakeFault(endpoint, fault)) return reply;
  switch (fault) {
    case FaultKind::kCrc:
      if (answer.enciphered) {
        // The frame of the payload under a check field that is one off.
        std::string frame(8 + answer.payload.size(), '\0');
        uint8_t* p = reinterpret_cast<uint8_t*>(frame.data());
        const std::string crc = Crc32Text(Crc32(reinterpret_cast<const uint8_t*>(answer.payload.data()),
                                                answer.payload.size()) ^ 1u);
        frame.replace(0, 8, crc);
        frame.replace(8, answer.payload.size(), answer.payload);
        RC4(p, frame.size(), m_Config.requestKey.data(), m_Config.requestKey.size());
        std::string hex(frame.size() * 2 + 1, '\0');
        std::copy(frame.begin(), frame.end(), hex.begin());
        HexEncodeInPlace(reinterpret_cast<uint8_t*>(hex.data()), frame.size());
        hex.resize(frame.size() * 2);
        reply.body = hex + "\n";
      } else if (!reply.body.empty()) {
        reply.body[0] = static_cast<char>(reply.body[0] ^ 1);
      }
      break;
    case FaultKind::kOddHex: {
      // One character short of the frame, the line feed kept.
      const bool newline = !reply.body.empty() && reply.body.back() == '\n';
      if (newline) reply.body.pop_back();
      if (!reply.body.empty()) reply.body.pop_back();
      if (newline) reply.body += '\n';
      break;
    }
    case FaultKind::kNonHex:
      for (size_t i = 0; i < 2 && i < reply.body.size(); ++i) reply.body[i] = 'Z';
      if (reply.body.empty()) reply.body = "ZZ";
      break;
    case FaultKind::kShort:
      // Eight hex digits: four bytes once decoded, under the eight of a check field.
      reply.body = reply.body.substr(0, 8) + (answer.enciphered ? "\n" : "");
      break;
    case FaultKind::kStatus500:
      reply.status = 500;
      break;
    case FaultKind::kReset:
      reply.action = ReplyAction::kReset;
      break;
    case FaultKind::kWithhold:
      reply.action = ReplyAction::kWithhold;
      break;
  }
  return reply;
}

void WebServiceCore::Log(const std::string& endpoint, const std::string& operation, int method, int status, size_t in,
                         size_t out, const char* note) {
  if (!m_Log) return;
  std::string line = "request " + endpoint + " op=" + operation +
                     " method=" + (method < 0 ? std::string("-") : std::to_string(method)) +
                     " status=" + std::to_string(status) + " in=" + std::to_string(in) + " out=" + std::to_string(out);
  if (note) line += std::string(" (") + note + ")";
  m_Log(line);
}

bool WebServiceCore::TakeFault(const std::string& endpoint, FaultKind& kind) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  auto found = m_Faults.find(endpoint);
  if (found == m_Faults.end() || found->second.empty()) return false;
  auto& front = found->second.front();
  kind = front.first;
  if (--front.second <= 0) found->second.pop_front();
  return true;
}

void WebServiceCore::Record(const std::string& endpoint, const DecodedRequest& request, std::string_view wire,
                            const std::string& contentType) {
  RecordedRequest r;
  r.endpoint = endpoint;
  r.method = request.method;
  r.enciphered = request.enciphered;
  r.contentType = contentType.substr(0, 256);
  bool masked = false;
  for (const Parameter& p : request.parameters) {
    const bool hide = IsMaskedParameter(p.name, p.value);
    masked = masked || hide;
    r.parameters.push_back({p.name, hide ? std::string("***") : p.value});
  }
  r.wire = MaskedWire(wire, request.enciphered && masked);
  r.bodyBytes = request.rawBody.size();
  r.bodyCrc32 = Crc32(reinterpret_cast<const uint8_t*>(request.rawBody.data()), request.rawBody.size());
  std::lock_guard<std::mutex> lock(m_Mutex);
  ++m_RequestCount;
  m_Requests.push_back(std::move(r));
  if (m_Requests.size() > kMaxRecordedRequests) m_Requests.pop_front();
}

void WebServiceCore::AddFault(const std::string& endpoint, FaultKind kind, int count) {
  if (count <= 0) return;
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Faults[endpoint].push_back({kind, count});
}

int WebServiceCore::ReleaseWithheld() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  const int released = m_WithheldWaiting;
  ++m_ReleaseGeneration;
  m_WithheldDone.notify_all();
  return released;
}

void WebServiceCore::WaitWithheld() {
  std::unique_lock<std::mutex> lock(m_Mutex);
  const uint64_t generation = m_ReleaseGeneration;
  ++m_WithheldWaiting;
  m_WithheldDone.wait(lock, [&] { return m_Shutdown || m_ReleaseGeneration != generation; });
  --m_WithheldWaiting;
}

void WebServiceCore::Shutdown() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Shutdown = true;
  m_WithheldDone.notify_all();
}

std::vector<RecordedRequest> WebServiceCore::Requests() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return {m_Requests.begin(), m_Requests.end()};
}

int64_t WebServiceCore::AdvanceClock(int64_t ms) {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ClockOffsetMs += ms;
  }
  return NowMs();
}

int64_t WebServiceCore::NowMs() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_ClockSource() + m_ClockOffsetMs;
}

void WebServiceCore::NoteBusy(int delta) {
  const int busy = m_Busy.fetch_add(delta) + delta;
  int seen = m_MaxBusy.load();
  while (busy > seen && !m_MaxBusy.compare_exchange_weak(seen, busy)) {
  }
}

HttpReply WebServiceCore::HandleControl(const HttpRequest& request) {
  const size_t question = request.target.find('?');
  const std::string path = request.target.substr(0, question);
  std::map<std::string, std::string> args;
  if (question != std::string::npos && !ControlParameters(std::string_view(request.target).substr(question + 1), args))
    return ControlError("a malformed query");
  const bool post = request.verb == "POST";
  if (post && path == "/fault") {
    FaultKind kind;
    int64_t count = 1;
    if (!args.count("endpoint") || args["endpoint"].empty() || args["endpoint"].size() > kMaxEndpointName)
      return ControlError("no endpoint");
    if (!ParseFaultKind(args["kind"], kind)) return ControlError("an unknown fault kind");
    if (args.count("count") && !ParseCount(args["count"], 1, 1000000, count)) return ControlError("a bad count");
    AddFault(args["endpoint"], kind, static_cast<int>(count));
    return JsonReply(Json{{"queued", count}});
  }
  if (post && path == "/release") return JsonReply(Json{{"released", ReleaseWithheld()}});
  if (!post && path == "/requests") {
    Json list = Json::array();
    for (const RecordedRequest& r : Requests()) {
      Json parameters = Json::array();
      for (const Parameter& p : r.parameters) parameters.push_back(Json::array({p.name, p.value}));
      list.push_back(Json{{"endpoint", r.endpoint},
                          {"method", r.method},
                          {"enciphered", r.enciphered},
                          {"parameters", parameters},
                          {"wire", r.wire},
                          {"contentType", r.contentType},
                          {"bodyBytes", r.bodyBytes},
                          {"bodyCrc32", Crc32Text(r.bodyCrc32)}});
    }
    // Values are the client's bytes: invalid UTF-8 is replaced rather than refused.
    HttpReply reply;
    reply.contentType = "application/json";
    reply.body = Json{{"requests", list}}.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    return reply;
  }
  if (post && path == "/requests/clear") {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const size_t n = m_Requests.size();
    m_Requests.clear();
    return JsonReply(Json{{"cleared", n}});
  }
  if (path == "/clock") {
    if (!post) return JsonReply(Json{{"nowMs", NowMs()}});
    int64_t ms = 0;
    if (!ParseCount(args["advanceMs"], 0, int64_t{1} << 50, ms)) return ControlError("a bad advanceMs");
    return JsonReply(Json{{"nowMs", AdvanceClock(ms)}});
  }
  if (!post && path == "/outbox") {
    Json mail = Json::array();
    for (const Mail& m : m_Outbox.Contents())
      mail.push_back(Json{{"to", m.to}, {"subject", m.subject}, {"body", m.body}});
    HttpReply reply;
    reply.contentType = "application/json";
    reply.body = Json{{"mail", mail}}.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    return reply;
  }
  if (!post && path == "/stats") {
    uint64_t requests;
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      requests = m_RequestCount;
    }
    return JsonReply(Json{{"workers", m_Workers.load()},
                          {"busy", m_Busy.load()},
                          {"maxBusy", m_MaxBusy.load()},
                          {"requests", requests}});
  }
  HttpReply reply;
  reply.status = 404;
  reply.contentType = "application/json";
  reply.body = Json{{"error", "unknown control path"}}.dump() + "\n";
  return reply;
}

}  // namespace WebService
