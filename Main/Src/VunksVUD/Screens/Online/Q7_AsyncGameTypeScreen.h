// The first step of a new asynchronous match: under the title two large buttons, one above the
// other. Ranked first asks the web service for the program's current version: a newer one shows
// the new-version prompt; an up-to-date answer or a failed query asks the match object for a
// ranked match (without a game-style name), unless a request or a game start is already under
// way. Friendly goes on to the find-opponent screen.
//
// Every logic update the two buttons follow the web service and the match object: disabled while
// the service is busy or a match request is pending. Back and the notification button follow
// the same state, except that leaving stays possible while the matchmaking transport reports
// itself unreachable. Leaving the screen drops its web callbacks and the version query's, and
// cancels what the match object was doing. While the screen exists, game-invitation pop-ups are
// held back.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/ZelPtr.h"

class Q7_MultiTextButton;
class RequestAppVersionHelper;
class TextMan;

class Q7_AsyncGameTypeScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_AsyncGameTypeScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_AsyncGameTypeScreen";
  static constexpr const char* kTitleKey = "FEText.ChooseOpponent";
  static constexpr const char* kRankedName = "RankedButton";
  static constexpr const char* kFriendlyName = "FriendlyButton";
  static constexpr const char* kRankedTitleKey = "FEText.NewRanked";
  static constexpr const char* kRankedInfoKey = "FEText.NewRankedInfo";
  static constexpr const char* kFriendlyTitleKey = "FEText.NewFriendly";
  static constexpr const char* kFriendlyInfoKey = "FEText.NewFriendlyInfo";
  static constexpr int32_t kRankedIcon = 200;    // kGraphicID_LeaderBoardsIcon
  static constexpr int32_t kFriendlyIcon = 271;  // kGraphicID_WelcomeVunk
  // The icons' side in button heights.
  static constexpr float kIconScale = 0.8f;
  static constexpr uint32_t kBoxStyle = 1;
  // The pad button that presses back.
  static constexpr int32_t kBackPadButton = 2;

  Q7_AsyncGameTypeScreen();
  ~Q7_AsyncGameTypeScreen() override;

  // Pushes the entry "Q7_AsyncGameTypeScreen" and shows it at once; nothing without a front end.
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  // The generic screen, the title, the two buttons, the back callback, the navigation and the
  // version query.
  void Initialize() override;
  // The buttons' states, then the base's; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The base clean-up, this screen's web callbacks dropped, what the match object was doing
  // cancelled and the version query destroyed (its answer then reaches nobody).
  void CleanUp() override;
  void SetupNavigation() override;

  // ---- Handlers --------------------------------------------------------------------------
  // The version query; while one runs a press does nothing.
  void OnRanked();
  // Nothing while a match request, a server operation or a game start is under way; otherwise
  // the style name emptied and a ranked match asked for.
  void StartRankedMatch();
  void OnFriendly();
  // Ranked and Friendly usable unless the service is busy or a match request is pending; back
  // and the notification button as well, or while the transport is unreachable.
  void UpdateButtonStates();

  // ---- Read-outs -------------------------------------------------------------------------
  Q7_MultiTextButton* GetRankedButton() const;
  Q7_MultiTextButton* GetFriendlyButton() const;
  bool IsVersionQueryPending() const;

 private:
  ZelPtr<BaseWindow> CreateButton(const char* name, const char* top, const char* bottom, const char* titleKey,
                                  const char* infoKey, int32_t icon, void (Q7_AsyncGameTypeScreen::*press)());

  InvitePopupBlocker m_InviteBlocker;
  TextMan* m_TextMan = nullptr;
  std::unique_ptr<RequestAppVersionHelper> m_VersionQuery;
  // Kept rather than searched for at every update.
  ZelPtr<BaseWindow> m_Ranked, m_Friendly;
  std::vector<EdgeId> m_Edges;
};
