/*
 * Stands in for network HTTP by pairing each started attempt with a scripted reply and replaying
 * that reply as connection events. Start fixes the reply and records a shared Call, which the
 * returned connection can cancel and which Answer, reached from Start, Deliver or AnswerOldest,
 * plays out. A Call's events pointer is its whole state: non-null means still waiting. Handlers
 * run with the recursive lock held, so on the same thread they may call back into the connector.
 */
#include "VunksiPhoneZIZ/Server/ScriptedHTTPConnection.h"

#include <algorithm>

struct ScriptedHTTPConnector::Call {
  HTTPConnectionEvents* events = nullptr;  // null once cancelled or answered
  uint32_t attempt = 0;
  ScriptedReply reply;
};

class ScriptedHTTPConnector::Connection final : public HTTPConnection {
 public:
  Connection(ScriptedHTTPConnector& owner, std::shared_ptr<Call> call) : m_Owner(owner), m_Call(std::move(call)) {}
  // Destroying the connection cancels a waiting attempt. It takes the owner's lock, so the
  // connector must outlive its connections.
  ~Connection() override {
    std::lock_guard<std::recursive_mutex> guard(m_Owner.m_Lock);
    m_Call->events = nullptr;
  }
  HTTPTransportOptions Options() const override { return {}; }  // no transport: nothing set

 private:
  ScriptedHTTPConnector& m_Owner;
  std::shared_ptr<Call> m_Call;
};

ScriptedHTTPConnector::ScriptedHTTPConnector(bool deliverAtOnce) : m_DeliverAtOnce(deliverAtOnce) {
  m_Previous = &GetHTTPConnector();
  SetHTTPConnector(this);
}

// Each connector puts back the one it found, so nested ones must be destroyed in reverse order of
// creation.
ScriptedHTTPConnector::~ScriptedHTTPConnector() {
  SetHTTPConnector(m_Previous == &GetCurlConnector() ? nullptr : m_Previous);
}

void ScriptedHTTPConnector::Queue(ScriptedReply reply) {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  m_Replies.push_back(std::move(reply));
}

void ScriptedHTTPConnector::SetDefault(ScriptedReply reply) {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  m_Default = std::move(reply);
}

void ScriptedHTTPConnector::RefuseNext(int n) {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  // Replaces any count left over rather than adding to it.
  m_Refuse = n;
}

std::unique_ptr<HTTPConnection> ScriptedHTTPConnector::Start(const PreparedHTTPRequest& prepared,
                                                             HTTPConnectionEvents& events, uint32_t attempt) {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  // A refused attempt is not recorded and uses up no queued reply.
  if (m_Refuse > 0) {
    --m_Refuse;
    return nullptr;
  }
  m_Attempts.push_back(prepared);
  auto call = std::make_shared<Call>();
  call->events = &events;
  call->attempt = attempt;
  if (m_Replies.empty()) {
    // Copied, so a later SetDefault does not change attempts already started.
    call->reply = m_Default;
  } else {
    call->reply = std::move(m_Replies.front());
    m_Replies.pop_front();
  }
  // Deliver walks this list by index, so entries must not shift while it runs.
  if (!m_Delivering) {
    m_Calls.erase(std::remove_if(m_Calls.begin(), m_Calls.end(), [](const auto& c) { return !c->events; }),
                  m_Calls.end());
  }
  m_Calls.push_back(call);
  auto connection = std::make_unique<Connection>(*this, call);
  // The events arrive before the caller holds the connection. The local shared pointer keeps the
  // call alive if a handler's own Start prunes it from the list.
  if (m_DeliverAtOnce) Answer(*call);
  return connection;
}

void ScriptedHTTPConnector::Answer(Call& call) {
  HTTPConnectionEvents* events = call.events;
  if (!events || call.reply.kind == ScriptedReply::Kind::kWithheld) return;
  // Cleared before any event, so a handler already sees this attempt as not pending and it cannot
  // be answered twice.
  call.events = nullptr;
  const ScriptedReply& r = call.reply;
  if (r.kind == ScriptedReply::Kind::kFailure) {
    events->OnFailure(call.attempt);
    return;
  }
  for (const std::string& line : r.headerLines) events->OnHeaderLine(call.attempt, line);
  // A handler returning false ends the attempt with OnFailure instead of OnFinish. An empty body
  // skips OnData.
  if (!events->OnResponse(call.attempt, r.status) ||
      (!r.body.empty() &&
       !events->OnData(call.attempt, reinterpret_cast<const uint8_t*>(r.body.data()), r.body.size()))) {
    events->OnFailure(call.attempt);
    return;
  }
  events->OnFinish(call.attempt);
}

size_t ScriptedHTTPConnector::Deliver() {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  size_t answered = 0;
  m_Delivering = true;
  // Index loop: an event handler may start a new attempt, which appends to the list.
  for (size_t i = 0; i < m_Calls.size(); ++i) {
    Call& call = *m_Calls[i];
    if (!call.events || call.reply.kind == ScriptedReply::Kind::kWithheld) continue;
    Answer(call);
    ++answered;
  }
  m_Delivering = false;
  m_Calls.erase(std::remove_if(m_Calls.begin(), m_Calls.end(), [](const auto& c) { return !c->events; }),
                m_Calls.end());
  return answered;
}

bool ScriptedHTTPConnector::AnswerOldest(ScriptedReply reply) {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  for (size_t i = 0; i < m_Calls.size(); ++i) {
    const std::shared_ptr<Call> call = m_Calls[i];
    if (!call->events) continue;
    // Overwriting the reply is what lets a withheld attempt be answered.
    call->reply = std::move(reply);
    // Restores the earlier value, since this may be called from a handler inside Deliver.
    const bool delivering = m_Delivering;
    m_Delivering = true;  // an event handler may start a new attempt, which appends to the list
    Answer(*call);
    m_Delivering = delivering;
    return true;
  }
  return false;
}

std::vector<PreparedHTTPRequest> ScriptedHTTPConnector::Attempts() const {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  return m_Attempts;
}

size_t ScriptedHTTPConnector::AttemptCount() const {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  return m_Attempts.size();
}

size_t ScriptedHTTPConnector::Pending() const {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  // Answered or cancelled calls may still be in the list, so its size would count too many.
  return size_t(std::count_if(m_Calls.begin(), m_Calls.end(), [](const auto& c) { return c->events != nullptr; }));
}
