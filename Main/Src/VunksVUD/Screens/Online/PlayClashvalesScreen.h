// The menu of the asynchronous mode in the older text-menu style: one list leading to the
// running games, the finished games, the friendly-game screen and the leaderboards. While an
// asynchronous match is being played, opening it leads straight on to the games screen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"

class ListBox;
class TextMenuItem;

class PlayClashvalesScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(PlayClashvalesScreen, XEntityClass)

 public:
  static constexpr const char* kName = "PlayClashvalesScreen";
  static constexpr const char* kBoxName = "PlayClashvalesListBox";

  static void ScreenStackPush();
  // The mode's creature-look editor; no entry of the list opens it.
  static void ShowEditTeam();
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;

  // The entries.
  void OnGames();
  void OnHistory();
  void OnFindFriendly();
  void OnTrainingGround();
  void OnLeaderboards();

  ListBox* GetBox() const { return m_Box; }
  TextMenuItem* GetHistoryItem() const { return m_History; }

 private:
  ListBox* m_Box = nullptr;           // a child window: the window tree holds it
  TextMenuItem* m_History = nullptr;  // a row of the box
  bool m_GamesAvailable = false;
  bool m_OpenGamesAtOnce = false;
};
