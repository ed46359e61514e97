// What stands behind GameCenterManager: the platform's achievement and leaderboard service
// itself (whether it exists, the player's sign-in, score and achievement reports, the player's
// earned achievements, the two views). Completions may run on any thread.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameCenterService {
 public:
  struct Achievement {
    std::string identifier;
    double percentComplete = 0;
  };
  using Done = std::function<void(bool ok)>;
  using Loaded = std::function<void(bool ok, const std::vector<Achievement>& earned)>;

  virtual ~GameCenterService() = default;
  virtual bool IsAvailable() const = 0;
  virtual bool IsPlayerAuthenticated() const = 0;
  virtual void Authenticate() = 0;
  virtual void ReportScore(int64_t value, const std::string& category, Done done) = 0;
  virtual void LoadAchievements(Loaded done) = 0;
  virtual void ReportAchievement(const std::string& identifier, double percentComplete, bool banner, Done done) = 0;
  virtual void ShowLeaderboards() = 0;
  virtual void ShowAchievements() = 0;
};
