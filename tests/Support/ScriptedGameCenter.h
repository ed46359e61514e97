// A scripted platform achievement and leaderboard service for tests: available, with a player
// whose sign-in the test sets; it records the reports and views asked of it and holds each
// report's completion until the test answers it (on the test's thread or on another one).
#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "VunksiPhoneZIZ/Classes/GameCenterManager.h"

namespace VunksTest {

class ScriptedGameCenter final : public GameCenterService {
 public:
  struct Report {
    std::string kind;  // "score" or "achievement"
    std::string name;  // the category or the identifier
    int64_t value = 0; // the score, or the percent complete
    bool operator==(const Report&) const = default;
  };

  std::atomic<bool> signedIn{true};
  // What the service already holds complete or in part, and whether loading it fails.
  std::vector<Achievement> earned;
  bool loadFails = false;

  bool IsAvailable() const override { return true; }
  bool IsPlayerAuthenticated() const override { return signedIn.load(); }
  void Authenticate() override { ++authentications; }
  void ReportScore(int64_t value, const std::string& category, Done done) override {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Reports.push_back({"score", category, value});
    m_Pending.push_back(std::move(done));
  }
  void LoadAchievements(Loaded done) override {
    ++loads;
    done(!loadFails, earned);
  }
  void ReportAchievement(const std::string& identifier, double percent, bool, Done done) override {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Reports.push_back({"achievement", identifier, static_cast<int64_t>(percent)});
    m_Pending.push_back(std::move(done));
  }
  void ShowLeaderboards() override { AddView("leaderboards"); }
  void ShowAchievements() override { AddView("achievements"); }

  std::vector<Report> Reports() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Reports;
  }
  std::vector<std::string> Views() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Views;
  }
  size_t PendingCount() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Pending.size();
  }
  // Answers the oldest report waiting; false when none waits.
  bool Answer(bool ok) {
    Done done;
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      if (m_Pending.empty()) return false;
      done = std::move(m_Pending.front());
      m_Pending.pop_front();
    }
    done(ok);
    return true;
  }
  // The same answer given on a thread of its own, as the platform may; the thread is returned
  // for the test to join.
  std::thread AnswerOnThread(bool ok) {
    return std::thread([this, ok] { Answer(ok); });
  }

  std::atomic<int> authentications{0};
  std::atomic<int> loads{0};

 private:
  void AddView(const char* view) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Views.emplace_back(view);
  }
  std::mutex m_Lock;
  std::vector<Report> m_Reports;
  std::vector<std::string> m_Views;
  std::deque<Done> m_Pending;
};

}  // namespace VunksTest
