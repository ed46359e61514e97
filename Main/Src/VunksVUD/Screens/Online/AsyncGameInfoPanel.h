// The slide-in panel that shows one online match: the opponent's picture and name, ranked or
// friendly, whose turn it is and which turn, how long the player to move has left, who is
// winning, and the two buttons that enter or forfeit the game. Everything it shows comes from its
// record, looked up and formatted already by whoever opens it; the panel looks no text key up.
// The nudge icon sends the opponent a reminder through the web service; after an accepted nudge
// the icon stays disabled and "NextNudge" counts down until the next one is allowed. The panel
// counts the remaining time down once a second and, when it runs out, asks the server once to
// check the games. Its clean-up drops the web-request callbacks it handed out, so a late nudge
// reply reaches nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

// Panel type 12. The texts are borrowed: they must stay valid until AddPanelToScreen returns
// (the panel copies them as it is set up); the record holds one reference on each callback.
class PanelStruct_AsyncGameInfo : public BasePanelStruct {
 public:
  PanelStruct_AsyncGameInfo() { PanelStruct_AsyncGameInfo::Reset(); }
  ~PanelStruct_AsyncGameInfo() override = default;
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_AsyncGameInfo; }
  void Reset() override {
    BasePanelStruct::Reset();
    enterGameCallback.Reset();
    forfeitCallback.Reset();
    timeRemaining = nudgeCountdown = turnNumber = gameId = 0;
    opponentName = standingText = timeRemainingLabel = turnText = gameTypeText = versusText = turnNumberLabel =
        enterButtonText = forfeitButtonText = nullptr;
    typeCode = kPanel_AsyncGameInfo;
  }

  ZelPtr<FrontEndCallback> enterGameCallback;  // "enterGameButton"
  ZelPtr<FrontEndCallback> forfeitCallback;    // "forfitGameButton"
  int32_t timeRemaining;   // seconds the player to move has left
  int32_t nudgeCountdown;  // seconds until the opponent may be nudged again; > 0: a nudge is pending
  int32_t turnNumber;
  int32_t gameId;          // sent with the nudge
  const char* opponentName;  // a name beginning with '?': no opponent yet
  const char* standingText;  // who is winning
  const char* timeRemainingLabel;
  const char* turnText;  // whose turn it is
  const char* gameTypeText;  // ranked or friendly
  const char* versusText;
  const char* turnNumberLabel;
  const char* enterButtonText;
  const char* forfeitButtonText;
};

class AsyncGameInfoPanel : public BasePanel {
  ZEL_DECLARE_CLASS(AsyncGameInfoPanel, XEntityClass)

 public:
  // Graphics, layers and the longest count a server number may give (a year).
  static constexpr int32_t kAvatarGraphic = 203;  // kGraphicID_NoAvatar
  static constexpr int32_t kNudgeGraphic = 98;    // kGraphicID_ProdIcon
  static constexpr int32_t kCloseGraphic = 53;    // kGraphicID_CloseButton
  static constexpr int32_t kMaxServerSeconds = 31536000;
  // Window names.
  static constexpr const char* kPictureName = "ProdIcon";  // the user picture and the nudge icon alike
  static constexpr const char* kNextNudgeName = "NextNudge";
  static constexpr const char* kRankedName = "rankedText";
  static constexpr const char* kVersusName = "VsText";
  static constexpr const char* kOpponentName = "opponentName";
  static constexpr const char* kTurnName = "turnText";  // the turn line and the turn-number line alike
  static constexpr const char* kTimeName = "timeRemaining";
  static constexpr const char* kWinningName = "winningText";
  static constexpr const char* kForfeitName = "forfitGameButton";
  static constexpr const char* kEnterName = "enterGameButton";
  static constexpr const char* kCloseName = "CloseIcon";

  // The texts whoever opens the panel looks up for it: the time label and the buttons.
  static constexpr const char* kTimeRemainingKey = "FEText.TimeRemaining";
  static constexpr const char* kEnterGameKey = "FEText.EnterGame";
  static constexpr const char* kRefuseGameKey = "FEText.RefuseGame";
  static constexpr const char* kForfeitGameKey = "FEText.ForfeitGame";
  static void CollectTextKeys(std::vector<std::string>& keys);

  AsyncGameInfoPanel();
  ~AsyncGameInfoPanel() override;

  // What AddPanelToScreen<AsyncGameInfoPanel> makes.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(&record).Get()); }
  // For a record of panel type 12 with a parent: the panel made by class id, set up and placed
  // under the record's parent; null otherwise or when the set-up fails.
  static ZelPtr<AsyncGameInfoPanel> Create(BasePanelStruct* record);

  // The one-second step, then the base's.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The web-request callbacks for the panel dropped, the controls let go, then the base's.
  void CleanUp() override;
  // The base's, then (with an owner screen) the panel's edges and its thirteen controls.
  void CreateControls() override;
  using BasePanel::Setup;
  // 0x80000008 unless the record is of type 12 and the base set-up succeeds; then the
  // callbacks, the numbers and copies of the nine texts kept.
  ZelResult Setup(const BasePanelStruct& record) override;

  // The nudge icon: the icon disabled and the nudge sent.
  void OnNudge();
  // The nudge request ended: after an accepted one the wait the server gave runs; otherwise the
  // countdown stays as it was and the icon is enabled again.
  void OnNudgeReply();
  // The close icon: the panel slides out through its screen.
  void OnClose();

  // "%s %02d:%02d:%02d:%02d" of the label and the days, hours, minutes and seconds of t.
  static XString FormatTimeRemaining(const char* label, int32_t seconds);
  // "%02d:%02d": the minutes and seconds within the hour.
  static XString FormatNudgeTime(int32_t seconds);
  // A server's count of seconds as a count the panel can run: no number, a negative one or one
  // past a year never becomes a count.
  static int32_t ClampSeconds(float seconds);

  int32_t GetTimeRemaining() const { return m_TimeRemaining; }
  int32_t GetNudgeCountdown() const { return m_NudgeCountdown; }
  int32_t GetNudgeInterval() const { return m_NudgeInterval; }
  int32_t GetGameId() const { return m_GameId; }
  int32_t GetTurnNumber() const { return m_TurnNumber; }
  bool IsNudgePending() const { return m_NudgePending; }
  int32_t GetNudgeSlot() const { return m_NudgeSlot; }
  const XString& GetOpponentName() const { return m_OpponentName; }
  BaseWindow* GetNudgeIcon() const { return m_NudgeIcon.Get(); }
  BaseWindow* GetNextNudgeText() const { return m_NextNudgeText.Get(); }
  BaseWindow* GetTimeText() const { return m_TimeText.Get(); }

 private:
  bool HasNoOpponent() const { return m_OpponentName.c_str()[0] == '?'; }
  // The thirteen controls, on the edges CreateControls made.
  void BuildControls(BaseScreen* screen, const char* top, const char* right, const char* left);
  void ReleaseControls();

  // Fractions of the spans of the layout.
  float m_CloseIconSize = 0.08f;
  float m_ButtonHalfHeight = 0.045f;
  float m_NudgeHalfSize = 0.225f;
  float m_ButtonGap = 0.02f;
  uint32_t m_NextStepMs = 0;
  int32_t m_GameId = 0;
  int32_t m_NudgeInterval = 0;
  bool m_NudgePending = false;
  bool m_GamesCheckAsked = false;
  int32_t m_NudgeSlot = -1;
  ZelPtr<FrontEndCallback> m_EnterCallback, m_ForfeitCallback;
  ZelPtr<BaseWindow> m_UserPicture, m_NudgeIcon, m_CloseIcon, m_NextNudgeText, m_RankedText, m_VersusLine,
      m_OpponentText, m_TurnLine, m_TurnNumberText, m_TimeText, m_WinningText, m_ForfeitButton, m_EnterButton;
  int32_t m_TimeRemaining = 0;
  int32_t m_NudgeCountdown = 0;
  int32_t m_TurnNumber = 0;
  XString m_OpponentName, m_StandingText, m_TimeRemainingLabel, m_TurnText, m_GameTypeText, m_VersusText,
      m_TurnNumberLabel, m_EnterButtonText, m_ForfeitButtonText;
};
