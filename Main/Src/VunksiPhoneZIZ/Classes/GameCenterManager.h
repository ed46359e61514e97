// The platform's achievement and leaderboard service, as the game's bridge (GameCenterMan) uses
// it: whether it exists, the local player's sign-in, a score report, an achievement report with
// the cache of the player's earned achievements, and the service's two views. What stands behind
// it is a GameCenterService: this desktop has none (the default reports the service unavailable
// and does nothing); tests put a scripted one in its place.
//
// Completions may come on any thread: they go to the completion functions the bridge installs,
// which touch only an atomic flag and the settings store (which locks itself).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Classes/GameCenterService.h"

class GameCenterManager {
 public:
  // What a finished report tells the bridge: the board or achievement index and success.
  struct Completions {
    void (*scoreReported)(int32_t board, bool success) = nullptr;
    void (*achievementReported)(int32_t id, bool success) = nullptr;
  };

  // The one manager (made on first use).
  static GameCenterManager& theInstance();
  static bool isGameCenterAvailable();
  // The service behind the manager: null puts back this system's (none here). The earned cache
  // is emptied.
  static void SetService(std::shared_ptr<GameCenterService> service);

  void SetCompletions(const Completions& completions);
  bool isPlayerAuthenticated();
  // Signs the local player in (once signed in, nothing more).
  void authenticateLocalUser();
  // Reports a score; the completion runs with the board index.
  void reportScore(int64_t score, const char* category, int32_t index);
  // Reports an achievement as complete, or marks it reported at once when the service already
  // has it complete; the completion runs with the id.
  void submitAchievement(const char* identifier, int32_t index);
  // The service's views, while the player is signed in; otherwise nothing.
  void showLeaderboards();
  void showAchievementsPlease();

 private:
  GameCenterManager() = default;
  std::shared_ptr<GameCenterService> Service();
  void ScoreDone(int32_t index, bool ok);
  void AchievementDone(int32_t index, bool ok);

  std::mutex m_Lock;
  std::shared_ptr<GameCenterService> m_Service;
  Completions m_Completions;
  bool m_CacheLoaded = false;
  std::map<std::string, double> m_Earned;  // identifier to percent complete
};
