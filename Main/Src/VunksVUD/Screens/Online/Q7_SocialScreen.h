// The social hub the player hub opens: three options in the right-hand list, the friends list,
// the recent opponents and the block list, each offered only when it has something to show. On
// entry the screen refreshes the friends service, then asks the web service for the player's
// finished games; friends and block list are enabled by the service's counts, recent players
// when the finished games are not none.
//
// A failed friends refresh is shown (FriendsActionWatch's connection-lost pop-up) and its OK
// returns to the hub. The screen holds nothing while hidden: each visit asks again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Screens/Online/FriendsActionWatch.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/ZelPtr.h"

class BaseGridItem;

class Q7_SocialScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_SocialScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_SocialScreen";
  static constexpr const char* kTitleKey = "FEText.Social";
  static constexpr const char* kFriendsKey = "FEText.Duzuz3Friends";
  static constexpr const char* kRecentKey = "FEText.RecentPlayers";
  static constexpr const char* kBlockKey = "FEText.BlockList";
  static constexpr const char* kFriendsCell = "Duzuz3_Friends";
  static constexpr const char* kRecentCell = "Recent_Players";
  static constexpr const char* kBlockCell = "Block_List";
  static constexpr const char* kGridName = "GnrcScrnRightPanel";
  // Front-end graphics of the three options.
  static constexpr int32_t kFriendsIcon = 203;  // kGraphicID_NoAvatar
  static constexpr int32_t kRecentIcon = 303;   // kGraphicID_RecentPlayersIcon
  static constexpr int32_t kBlockIcon = 304;    // kGraphicID_BlockListIcon

  Q7_SocialScreen();
  ~Q7_SocialScreen() override;

  // Pushes {"Q7_SocialScreen", class id} and shows it at once (logged and nothing when the class
  // cannot be made).
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  // The screen's web and friends callbacks dropped and the service cancelled, then the base's.
  void CleanUp() override;
  void SetupNavigation() override;

  void OnFriends();
  void OnRecentPlayers();
  void OnBlockList();
  void OnFriendsUpdated();
  void OnPreviousGamesReceived();

  BaseGridItem* GetFriendsCell() const { return m_FriendsCell.Get(); }
  BaseGridItem* GetRecentCell() const { return m_RecentCell.Get(); }
  BaseGridItem* GetBlockCell() const { return m_BlockCell.Get(); }
  bool IsWaitingForFriends() const { return m_Watch.IsWaiting(); }

 private:
  void SelectFirstOption();
  ZelPtr<BaseGridItem> AddCell(const char* name, const char* key, int32_t icon, void (Q7_SocialScreen::*fn)());

  ZelPtr<BaseGridItem> m_FriendsCell;
  ZelPtr<BaseGridItem> m_RecentCell;
  ZelPtr<BaseGridItem> m_BlockCell;
  // The wait for the friends refresh: a failure is shown, then the screen leaves.
  FriendsActionWatch m_Watch{this};
};
