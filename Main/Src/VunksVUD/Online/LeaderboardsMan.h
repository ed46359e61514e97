// The player's best scores on the game's 11 leaderboards until they are uploaded, their batched
// upload to the web service (the game-centre bridge reports its own copy), the leaderboard pages
// the screens ask for, and the player's rating, kept on board 8, updated after each ranked
// asynchronous game from both players' statistics and ratings.
//
// An engine service made by the start-up sequence and kept for the life of the program,
// reachable through GetInstance. SubmitScore works on the settings store alone (a score stored
// with no service is uploaded once one runs); the rating calls do nothing without the service.
//
// Settings keys (unsigned): "leaderboard_%d_score" (waiting for the web service) and
// "GCleaderboard_%d_score" (waiting for the bridge), 0 meaning nothing waits; the games already
// rated, per user, under "<user GUID>_RatedGames".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XApp/Service.h"
#include "XApp/XServiceClass.h"
#include "XBase/ZelPtr.h"

class LeaderboardsMan : public Service {
  ZEL_DECLARE_CLASS(LeaderboardsMan, XServiceClass)

 public:
  static constexpr uint32_t kNumBoards = 11;
  // Bodycount boards by theme and campaign boards by theme; the rating board.
  static constexpr uint32_t kSurvivalBeach = 0, kSurvivalFarm = 1, kSurvivalSpooky = 2, kSurvivalSewer = 3,
                            kSurvivalJunkyard = 9;
  static constexpr uint32_t kCampaignBeach = 4, kCampaignFarm = 5, kCampaignSpooky = 6, kCampaignSewer = 7,
                            kCampaignJunkyard = 10;
  static constexpr uint32_t kRatingBoard = 8;
  // Engine milliseconds between two upload attempts, and the quiet time after a new score.
  static constexpr uint32_t kSubmitIntervalMs = 8000;
  // The games whose rating is remembered, so that one game is never rated twice.
  static constexpr size_t kRatedGamesKept = 64;

  // The rating update's states.
  enum RatingState : int32_t {
    kRatingNone = 0,
    kRatingStarted = 1,
    kRatingWaiting = 2,
    kRatingFailed = 3,
    kRatingDone = 4,
  };
  // Bounds on what the web service says of a player: outside them the update fails.
  static constexpr int64_t kMaxGames = 1000000;
  static constexpr int32_t kMaxRating = 100000;

  LeaderboardsMan();
  ~LeaderboardsMan() override;
  LeaderboardsMan(const LeaderboardsMan&) = delete;
  LeaderboardsMan& operator=(const LeaderboardsMan&) = delete;

  static LeaderboardsMan* GetInstance() { return s_Instance; }

  // ---- Service -------------------------------------------------------------------------------
  // The upload when one is due; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // 64: the base, then OnStart (a failing base gives 0x80000008). 66: OnStop, then the base.
  int32_t HandleMessage(const Message* msg) override;
  void OnStart();
  void OnStop() {}

  // ---- Scores ----------------------------------------------------------------------------------
  // Stores a score under the board's keeping rule in both keys; a board outside 0-10 is ignored.
  static void SubmitScore(uint32_t board, uint32_t score);
  // Whether a new score replaces a stored one on the board.
  static bool Replaces(uint32_t board, uint32_t stored, uint32_t score);
  // The game-centre category of a board; null outside 0-10.
  static const char* GetGameCenterCategory(uint32_t board);
  // A page of a board (operation 16); false when it was dropped.
  bool RequestLeaderboard(int32_t board, uint32_t filter, const ZelPtr<FrontEndCallback>& callback,
                          int32_t start = -1, int32_t count = -1);
  // The batch of every waiting score ("0,1520,4,312").
  static std::string BuildBatch();

  // ---- The rating ------------------------------------------------------------------------------
  // A ranked asynchronous game just played here (its id as the match helper holds it).
  static void StartRatingUpdate(bool won, const char* gameId);
  // A ranked game whose end the web service reported, between the two players.
  static void StartRatingUpdateForPlayers(bool won, int32_t gameId, const char* guid1, const char* guid2);
  static void ClearRatingResult();
  static bool HasRatingResult();
  static float GetRatingChange();
  static float GetNewRating();

  // What the tests read and set.
  struct RatingRecord {
    bool won = false;
    int32_t gameId = 0;
    std::string ownGuid;
    std::string opponentGuid;
    int32_t ownScoreSlot = -1;
    int32_t opponentScoreSlot = -1;
    int32_t ownRating = 0;
    int32_t opponentRating = 0;
    uint32_t ownGames = 0;
    uint32_t opponentGames = 0;
    int32_t state = kRatingNone;
    bool resultAvailable = false;
    float ratingChange = 0;
    float newRating = 0;
  };
  const RatingRecord& GetRatingRecord() const { return m_Rating; }
  // Sets the result as a finished update leaves it (the results screen's tests).
  void SetRatingResultForTest(bool available, float change, float newRating);
  bool IsSubmitInFlight() const { return m_SubmitInFlight != 0; }
  uint32_t GetNextSubmitTime() const { return m_NextSubmitTime; }
  bool IsGameRated(int32_t gameId) const;
  // How many rating updates have started (a start for a game rated already is none).
  uint32_t GetRatingStartCount() const { return m_RatingStarts; }

  // The chain's steps (the callbacks of its requests; generation tells a step of an earlier
  // chain, whose reply is ignored).
  void OnOwnStats(uint32_t generation);
  void OnOpponentStats(uint32_t generation);
  void OnOwnScore(uint32_t generation);
  void OnOpponentScore(uint32_t generation);

 private:
  void Start(bool won, int32_t gameId, const std::string& guid1, const std::string& guid2);
  void Fail(const char* why);
  bool RequestStats(const std::string& guid, void (LeaderboardsMan::*step)(uint32_t));
  bool RequestScore(const std::string& guid, int32_t& slot, void (LeaderboardsMan::*step)(uint32_t));
  // The games of the statistics record the last request left; false when the request failed,
  // its code is negative or the count is out of bounds.
  bool ReadGames(uint32_t& games);
  bool ReadRating(int32_t slot, int32_t& rating);
  void MarkGameRated(int32_t gameId);
  std::vector<int32_t> RatedGames() const;
  std::string RatedGamesKey() const;
  void OnBatchDone();

  static inline LeaderboardsMan* s_Instance = nullptr;

  uint32_t m_Now = 0;             // the engine time of the last update
  uint32_t m_NextSubmitTime = 0;  // engine ms
  uint32_t m_SubmitInterval = kSubmitIntervalMs;
  uint8_t m_Pending[kNumBoards] = {};
  uint8_t m_SubmitInFlight = 0;
  // The scores of the batch in flight, by board (0: not in it).
  uint32_t m_Sent[kNumBoards] = {};
  RatingRecord m_Rating;
  uint32_t m_Generation = 0;
  uint32_t m_RatingStarts = 0;
};
