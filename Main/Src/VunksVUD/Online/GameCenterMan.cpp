/*
 * Drains waiting scores and achievements from the settings store to the platform service. Update
 * picks one item, raises the in-flight flag and hands it to GameCenterManager; the matching
 * completion lowers the flag and, on success, rewrites the stored value so that the next scan
 * passes over it. A failed report leaves the store as it was, so the item is tried again later.
 * Initialise has to run first, because it sets the availability that gates the service calls and
 * registers the two completions.
 */
#include "VunksVUD/Online/GameCenterMan.h"

#include <cstdio>
#include <string>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/AchievementsMan.h"
#include "VunksVUD/Online/LeaderboardsMan.h"
#include "VunksiPhoneZIZ/Classes/GameCenterManager.h"
#include "XBase/XLog.h"
#include "XBase/ZelTime.h"

namespace {

// The format takes one int. The buffer has room to spare: the longer key here, the leaderboard
// one, is at most 31 characters with an 11-character number.
std::string Key(const char* format, int32_t value) {
  char key[48];
  std::snprintf(key, sizeof key, format, static_cast<int>(value));
  return key;
}

}  // namespace

uint32_t GameCenterMan::Now() { return s_Clock ? s_Clock() : ZelGetTimeMs(); }

// The alert and clock functions stay as they were set.
void GameCenterMan::Reset() {
  s_Available = false;
  s_ReportInFlight = false;
  s_NextReportTime = 0;
  s_ReportedScore = 0;
  GameCenterManager::theInstance().SetCompletions({});
}

void GameCenterMan::Initialise(void* controller) {
  (void)controller;
  if (GameCenterManager::isGameCenterAvailable()) {
    ZelLogText(kZelLogUnit, kZelLogInfo, "\n\n******** Game Center is available on this hardware device ********\n");
    s_Available = true;
    GameCenterManager::Completions completions;
    completions.scoreReported = &OnScoreReported;
    completions.achievementReported = &OnAchievementReported;
    GameCenterManager::theInstance().SetCompletions(completions);
  } else {
    ZelLogText(kZelLogUnit, kZelLogInfo, "\n\n******** Game Center is NOT available on this hardware device ********\n");
    s_Available = false;
  }
  std::fflush(stdout);
}

void GameCenterMan::Authenticate() {
  if (s_Available) GameCenterManager::theInstance().authenticateLocalUser();
}

bool GameCenterMan::IsPlayerAuthenticated() {
  return s_Available && GameCenterManager::theInstance().isPlayerAuthenticated();
}

void GameCenterMan::ShowLeaderboards() {
  if (s_Available) GameCenterManager::theInstance().showLeaderboards();
}

void GameCenterMan::ShowAchievements() {
  if (s_Available) GameCenterManager::theInstance().showAchievementsPlease();
}

void GameCenterMan::ShowAlert(const char* titleKey, const char* textKey) {
  const XString title = TextMan::Localise(titleKey);
  const XString text = TextMan::Localise(textKey);
  // The pointers belong to the two local strings, so an alert function that shows its box after
  // returning must copy the text.
  if (s_Alert) {
    s_Alert(title.c_str(), text.c_str(), "OK");
    return;
  }
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Alert (no shell): %s: %s\n", title.c_str(), text.c_str());
}

void GameCenterMan::Update() {
  if (!s_Available || s_ReportInFlight.load()) return;
  const uint32_t now = Now();
  // Sign-in is tested before the time moves on, so a player who signs in late does not wait out
  // another interval.
  if (now < s_NextReportTime || !IsPlayerAuthenticated()) return;
  // Moves even when nothing is waiting, which limits the store scan to one per interval: a scan at
  // 10000 allows the next at 18000.
  s_NextReportTime = now + kReportIntervalMs;
  SaveDictionaryStore& store = *SaveDictionaryStore::GetInstance();
  GameCenterManager& manager = GameCenterManager::theInstance();
  for (uint32_t board = 0; board < LeaderboardsMan::kNumBoards; ++board) {
    const uint32_t score = store.GetUIntCreating(Key("GCleaderboard_%d_score", static_cast<int32_t>(board)).c_str());
    if (score == 0) continue;
    const char* category = LeaderboardsMan::GetGameCenterCategory(board);
    // Score and flag are set before the call, since the completion may run on another thread
    // before reportScore returns.
    s_ReportedScore = score;
    s_ReportInFlight = true;
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "\n\n\n****** Attempt to submit score %d to leaderboard %s ******\n\n\n",
                static_cast<int>(score), category);
    manager.reportScore(static_cast<int64_t>(score), category, static_cast<int32_t>(board));
    return;
  }
  for (int32_t id = 0; id < AchievementsMan::kNumAchievements; ++id) {
    // 1 means waiting and 2 means confirmed; other values are passed over.
    if (store.GetUIntCreating(Key("GCAchievementId_%d", id).c_str()) != 1) continue;
    const char* identifier = AchievementsMan::GetGameCenterIdentifier(id);
    s_ReportInFlight = true;
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "\n\n\n****** Attempt to submit Achievement to Game Center: %s ******\n\n\n",
                identifier);
    manager.submitAchievement(identifier, id);
    return;
  }
}

void GameCenterMan::OnScoreReported(int32_t board, bool success) {
  // Read before the flag drops, because the next Update may then store another score here.
  const uint32_t reported = s_ReportedScore.load();
  // Lowered ahead of the checks below, so a failed or out-of-range answer does not block later
  // reports.
  s_ReportInFlight = false;
  if (!success || board < 0 || board >= static_cast<int32_t>(LeaderboardsMan::kNumBoards)) return;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "\n\n\n****** Submit score to leaderboard %d completed with success ******\n\n\n",
              static_cast<int>(board));
  SaveDictionaryStore& store = *SaveDictionaryStore::GetInstance();
  // If 500 was sent and 700 is stored before the answer, the compare fails and 700 goes out on a
  // later pass. If 500 is still there it becomes 0, which Update skips.
  const std::string key = Key("GCleaderboard_%d_score", board);
  // A score stored meanwhile stays waiting.
  if (store.GetUIntCreating(key.c_str()) == reported) store.SetUInt(key.c_str(), 0, false);
  (void)store.Save();
}

void GameCenterMan::OnAchievementReported(int32_t id, bool success) {
  s_ReportInFlight = false;
  if (!success || id < 0 || id >= AchievementsMan::kNumAchievements) return;
  const char* identifier = AchievementsMan::GetGameCenterIdentifier(id);
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "\n\n\n****** Submited Achievement %s completed with success ******\n\n\n", identifier);
  SaveDictionaryStore& store = *SaveDictionaryStore::GetInstance();
  store.SetUInt(Key("GCAchievementId_%d", id).c_str(), 2, false);
  (void)store.Save();
  // Reached only after a confirmed report; without a wrapper instance no story is posted.
  if (VunksOSXFacebookWrapper* social = VunksOSXFacebookWrapper::GetInstance())
    social->PostAchievementStory(XString(AchievementsMan::GetTitle(id)), XString(AchievementsMan::GetDescription(id)));
}
