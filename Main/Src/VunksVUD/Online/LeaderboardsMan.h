// The leaderboards of the game's web service: scores submitted to a board, the results of
// ranked online matches, the rating update of a finished ranked asynchronous game, and the
// flush that sends what is queued.
// Stand-in: the submissions, ranked results, rating updates and flushes are recorded (nothing
// is sent), and the rating result of a ranked match is answered through a hook that the online
// service installs; with none the result is never ready.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class LeaderboardsMan {
 public:
  // Survival boards by theme and campaign boards by theme.
  static constexpr uint32_t kSurvivalBeach = 0, kSurvivalFarm = 1, kSurvivalSpooky = 2, kSurvivalSewer = 3,
                            kSurvivalJunkyard = 9;
  static constexpr uint32_t kCampaignBeach = 4, kCampaignFarm = 5, kCampaignSpooky = 6, kCampaignSewer = 7,
                            kCampaignJunkyard = 10;

  struct Submission {
    uint32_t board;
    uint32_t score;
  };
  struct RankedResult {
    bool won;
    std::string matchId;
  };

  static void Submit(uint32_t board, uint32_t score) { Record().submissions.push_back({board, score}); }
  static void ReportRankedResult(bool won, const char* matchId) {
    Record().ranked.push_back({won, matchId ? matchId : ""});
  }
  static void Flush() { ++Record().flushes; }

  // A finished ranked asynchronous game, won or lost by the user, between the two players.
  struct RatingUpdate {
    bool won;
    std::string guid1;
    std::string guid2;
  };
  static void StartRatingUpdateForPlayers(bool won, const char* guid1, const char* guid2) {
    Record().ratingUpdates.push_back({won, guid1 ? guid1 : "", guid2 ? guid2 : ""});
  }

  // The rating result of a ranked asynchronous match: whether it has been computed (a failed
  // reply leaves it not ready), the new rating minus the old, and the new rating. The values are
  // the web service's as they came.
  struct RatingHook {
    bool (*isReady)() = nullptr;
    float (*ratingChange)() = nullptr;
    float (*newRating)() = nullptr;
  };
  static void SetRatingHook(const RatingHook& hook) { Hook() = hook; }
  static bool IsRatingResultReady() { return Hook().isReady && Hook().isReady(); }
  static float GetRatingChange() { return Hook().ratingChange ? Hook().ratingChange() : 0.0f; }
  static float GetNewRating() { return Hook().newRating ? Hook().newRating() : 0.0f; }

  static const std::vector<Submission>& GetSubmissions() { return Record().submissions; }
  static const std::vector<RankedResult>& GetRankedResults() { return Record().ranked; }
  static const std::vector<RatingUpdate>& GetRatingUpdates() { return Record().ratingUpdates; }
  static uint32_t GetFlushCount() { return Record().flushes; }
  static void ClearRecord() { Record() = Log(); }

 private:
  struct Log {
    std::vector<Submission> submissions;
    std::vector<RankedResult> ranked;
    std::vector<RatingUpdate> ratingUpdates;
    uint32_t flushes = 0;
  };
  static RatingHook& Hook() {
    static RatingHook hook;
    return hook;
  }
  static Log& Record() {
    static Log log;
    return log;
  }
};
