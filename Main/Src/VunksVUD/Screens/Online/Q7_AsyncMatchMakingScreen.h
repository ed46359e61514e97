// The screen on which the player chooses the kind of a new asynchronous match: under the title
// three large buttons side by side, each with a title, an icon, a subtitle and a line of
// information. Ranked asks the match object for a ranked match at once (in the default game
// style); global and friendly go on to the global-conquest and the find-opponent screens.
// Leaving the screen drops its web callbacks and cancels a match request still pending, so a
// ranked request started here ends when the player goes back before the game starts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/ZelPtr.h"

class Q7_MultiTextButton;
class TextMan;

class Q7_AsyncMatchMakingScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_AsyncMatchMakingScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_AsyncMatchMakingScreen";
  static constexpr const char* kTitleKey = "FEText.ChooseOpponent";
  static constexpr uint32_t kButtonCount = 3;
  enum Button : uint32_t { kRanked = 0, kGlobal = 1, kFriendly = 2 };
  // Each button's window name, its three text keys and its icon.
  struct ButtonLook {
    const char* name;
    const char* titleKey;
    const char* subtitleKey;
    const char* infoKey;
    int32_t icon;
  };
  static constexpr ButtonLook kButtons[kButtonCount] = {
      {"MatchMakingRanked", "FEText.NewRanked", "FEText.NewRankedSub", "FEText.NewRankedInfo", 200},  // LeaderBoardsIcon
      {"MatchMakingGlobal", "FEText.NewGlobal", "FEText.NewGlobalSub", "FEText.NewGlobalInfo", 0},     // WIP
      {"MatchMakingFriendly", "FEText.NewFriendly", "FEText.NewFriendlySub", "FEText.NewFriendlyInfo", 271},  // WelcomeVunk
  };
  // The columns: each this share of the screen's width, with gaps of kGap starting kGap from the
  // left edge.
  static constexpr float kWidth = 0.28833336f;
  static constexpr float kGap = 0.03f;
  static constexpr uint32_t kBoxStyle = 3;

  Q7_AsyncMatchMakingScreen();
  ~Q7_AsyncMatchMakingScreen() override;

  // Pushes the entry "Q7_AsyncMatchMakingScreen" and shows it; nothing without a front end.
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  // The generic screen, the title, the three buttons and the back callback.
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The base clean-up, this screen's web callbacks dropped and a pending match request
  // cancelled.
  void CleanUp() override;

  // ---- Handlers --------------------------------------------------------------------------
  // Nothing while a match request or a server operation is under way or a game is being
  // entered or left; otherwise the default style and a ranked match asked for.
  void OnRanked();
  void OnGlobal();
  void OnFriendly();

  Q7_MultiTextButton* GetButton(uint32_t index) const;

 private:
  void CreateButton(uint32_t index);

  TextMan* m_TextMan = nullptr;
  ZelPtr<BaseWindow> m_Buttons[kButtonCount];
  std::vector<EdgeId> m_Edges;
};
