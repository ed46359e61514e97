// The scripted connector of tests: every attempt is recorded as it was prepared and answered by
// the next scripted reply (a text with its status, a failure, or nothing yet), at once or when
// the test calls Deliver. No network, no clock, no thread of its own. While it lives it stands in
// place of libcurl's connector.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Server/HTTPConnection.h"

struct ScriptedReply {
  enum class Kind { kText, kFailure, kWithheld };
  Kind kind = Kind::kFailure;
  int32_t status = 200;
  std::string body;
  std::vector<std::string> headerLines;  // "Name: value" fields given before the status

  static ScriptedReply Text(std::string body, int32_t status = 200) {
    return {Kind::kText, status, std::move(body), {}};
  }
  // The connection fails (refused, reset, timed out).
  static ScriptedReply Failure() { return {Kind::kFailure, 0, {}, {}}; }
  // No event at all: the attempt stays in progress until it is cancelled.
  static ScriptedReply Withheld() { return {Kind::kWithheld, 0, {}, {}}; }
};

class ScriptedHTTPConnector final : public HTTPConnector {
 public:
  // deliverAtOnce: an attempt's events come inside Start; otherwise on Deliver.
  explicit ScriptedHTTPConnector(bool deliverAtOnce = true);
  ~ScriptedHTTPConnector() override;
  ScriptedHTTPConnector(const ScriptedHTTPConnector&) = delete;
  ScriptedHTTPConnector& operator=(const ScriptedHTTPConnector&) = delete;

  // The answer of the next attempt still to be started; with none queued the default answers
  // (a failure unless set).
  void Queue(ScriptedReply reply);
  void SetDefault(ScriptedReply reply);
  // The next n Start calls make no connection.
  void RefuseNext(int n);

  // Delivers the events of every started attempt not yet answered (withheld ones stay), in the
  // order they started; returns how many were answered. Any thread.
  size_t Deliver();

  // Answers the oldest started attempt still waiting (a withheld one too) with reply, now; false
  // when none waits. For a test that chooses the reply once it has seen the request. Any thread.
  bool AnswerOldest(ScriptedReply reply);

  // Every attempt started (refused ones not), as prepared.
  std::vector<PreparedHTTPRequest> Attempts() const;
  size_t AttemptCount() const;
  // Attempts started and neither answered nor cancelled.
  size_t Pending() const;

  std::unique_ptr<HTTPConnection> Start(const PreparedHTTPRequest& prepared, HTTPConnectionEvents& events,
                                        uint32_t attempt) override;

 private:
  struct Call;
  class Connection;
  void Answer(Call& call);  // m_Lock held

  mutable std::recursive_mutex m_Lock;
  HTTPConnector* m_Previous = nullptr;
  bool m_DeliverAtOnce;
  std::deque<ScriptedReply> m_Replies;
  ScriptedReply m_Default = ScriptedReply::Failure();
  int m_Refuse = 0;
  bool m_Delivering = false;
  std::vector<PreparedHTTPRequest> m_Attempts;
  std::vector<std::shared_ptr<Call>> m_Calls;  // started, in order
};
