/*
 * Forwards score and achievement reports to a replaceable service and passes each result, with the
 * caller's index, to the installed completion functions. Service calls go through a shared
 * reference taken from Service(), so a call finishes on the same object even if SetService swaps
 * it meanwhile. One mutex guards the service pointer, the completions and the cache of earned
 * achievements. It is released before a service method or completion function runs, because either
 * may lead straight back into the manager.
 */
#include "VunksiPhoneZIZ/Classes/GameCenterManager.h"

#include <utility>

namespace {

// This desktop has no such service: unavailable, never signed in, nothing reported or shown.
class NoGameCenterService final : public GameCenterService {
 public:
  bool IsAvailable() const override { return false; }
  bool IsPlayerAuthenticated() const override { return false; }
  void Authenticate() override {}
  // Runs the callback before returning, so the caller must not hold a lock that the callback
  // takes.
  void ReportScore(int64_t, const std::string&, Done done) override { done(false); }
  void LoadAchievements(Loaded done) override { done(false, {}); }
  void ReportAchievement(const std::string&, double, bool, Done done) override { done(false); }
  void ShowLeaderboards() override {}
  void ShowAchievements() override {}
};

}  // namespace

GameCenterManager& GameCenterManager::theInstance() {
  static GameCenterManager manager;
  return manager;
}

std::shared_ptr<GameCenterService> GameCenterManager::Service() {
  std::lock_guard<std::mutex> lock(m_Lock);
  // Filled on demand, which is also how a null given to SetService turns into the default service.
  if (!m_Service) m_Service = std::make_shared<NoGameCenterService>();
  return m_Service;
}

bool GameCenterManager::isGameCenterAvailable() { return theInstance().Service()->IsAvailable(); }

void GameCenterManager::SetService(std::shared_ptr<GameCenterService> service) {
  GameCenterManager& self = theInstance();
  std::lock_guard<std::mutex> lock(self.m_Lock);
  self.m_Service = std::move(service);
  // The cached percentages came from the previous service, so the next submission has to load them
  // again.
  self.m_CacheLoaded = false;
  self.m_Earned.clear();
}

void GameCenterManager::SetCompletions(const Completions& completions) {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Completions = completions;
}

bool GameCenterManager::isPlayerAuthenticated() { return Service()->IsPlayerAuthenticated(); }

void GameCenterManager::authenticateLocalUser() {
  const std::shared_ptr<GameCenterService> service = Service();
  if (!service->IsPlayerAuthenticated()) service->Authenticate();
}

void GameCenterManager::ScoreDone(int32_t index, bool ok) {
  Completions completions;
  {
    // Copied under the lock and called after it: a completion that calls back into the manager
    // would otherwise deadlock on this non-recursive mutex.
    std::lock_guard<std::mutex> lock(m_Lock);
    completions = m_Completions;
  }
  if (completions.scoreReported) completions.scoreReported(index, ok);
}

void GameCenterManager::AchievementDone(int32_t index, bool ok) {
  Completions completions;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    completions = m_Completions;
  }
  if (completions.achievementReported) completions.achievementReported(index, ok);
}

void GameCenterManager::reportScore(int64_t score, const char* category, int32_t index) {
  const std::shared_ptr<GameCenterService> service = Service();
  // The null check has to come before ReportScore, whose std::string parameter cannot be built
  // from a null pointer. A refusal still reaches the completion, with its index.
  if (!service->IsPlayerAuthenticated() || !category) {
    ScoreDone(index, false);
    return;
  }
  service->ReportScore(score, category, [this, index](bool ok) { ScoreDone(index, ok); });
}

void GameCenterManager::submitAchievement(const char* identifier, int32_t index) {
  const std::shared_ptr<GameCenterService> service = Service();
  if (!service->IsPlayerAuthenticated() || !identifier) {
    AchievementDone(index, false);
    return;
  }
  // An owned copy, because the callbacks below may run after the caller's identifier is gone.
  const std::string id = identifier;
  bool loaded = false;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    loaded = m_CacheLoaded;
  }
  if (!loaded) {
    // The player's earned achievements first, then this one again.
    service->LoadAchievements([this, id, index](bool ok, const std::vector<GameCenterService::Achievement>& earned) {
      // The cache stays marked as not loaded, so the next submission asks for the list again.
      if (!ok) {
        AchievementDone(index, false);
        return;
      }
      {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_CacheLoaded = true;
        for (const GameCenterService::Achievement& a : earned) m_Earned[a.identifier] = a.percentComplete;
      }
      // This second pass finds the cache loaded and goes on to the lookup below. The lock is
      // already released here, as the call takes it again itself.
      submitAchievement(id.c_str(), index);
    });
    return;
  }
  bool complete = false;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    const auto found = m_Earned.find(id);
    // Partial progress does not count: an entry at 60.0 leads to a report at 100.0, just as a
    // missing entry does.
    complete = found != m_Earned.end() && found->second >= 100.0;
  }
  if (complete) {
    // Complete on the service already: reported without being sent again.
    AchievementDone(index, true);
    return;
  }
  // The cache says complete only once the service has taken the report: a failed one is sent
  // again, not taken for reported.
  service->ReportAchievement(id, 100.0, true, [this, id, index](bool ok) {
    if (ok) {
      std::lock_guard<std::mutex> lock(m_Lock);
      m_Earned[id] = 100.0;
    }
    AchievementDone(index, ok);
  });
}

void GameCenterManager::showLeaderboards() {
  const std::shared_ptr<GameCenterService> service = Service();
  if (service->IsPlayerAuthenticated()) service->ShowLeaderboards();
}

void GameCenterManager::showAchievementsPlease() {
  const std::shared_ptr<GameCenterService> service = Service();
  if (service->IsPlayerAuthenticated()) service->ShowAchievements();
}
