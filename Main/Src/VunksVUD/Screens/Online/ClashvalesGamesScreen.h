// The signed-in player's running asynchronous games in the older text-menu style: one line per
// game saying whose turn it is, a column of "X" beside it that retires from the game, and an
// entry that asks for a new game against anyone. The list refreshes itself when a push
// notification arrives.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/XString.h"

class ListBox;
struct CurrentGameEntry;

class ClashvalesGamesScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(ClashvalesGamesScreen, XEntityClass)

 public:
  static constexpr const char* kName = "ClashvalesGamesScreen";
  static constexpr const char* kGamesBoxName = "ClashvalesGamesListBox";
  static constexpr const char* kDeleteBoxName = "ClashvalesGamesListBoxDel";

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);
  // A game's line: "<id>: <short text> <whose turn>", the short text less its last three
  // characters when longer than three (escaped, as it comes from the web service), and
  // " (Winning turn)" for a game in its final turn.
  static XString GameLabel(const CurrentGameEntry& entry);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  // The callbacks.
  void OnGamesReceived();
  void OnOpenGame(int32_t gameId);
  void OnRetireFromGame(int32_t gameId);
  void OnNewRandomGame();

  ListBox* GetGamesBox() const { return m_Games; }
  ListBox* GetDeleteBox() const { return m_Delete; }

 private:
  void Rebuild();
  void RequestGames();

  ListBox* m_Games = nullptr;   // child windows: the window tree holds them
  ListBox* m_Delete = nullptr;
};
