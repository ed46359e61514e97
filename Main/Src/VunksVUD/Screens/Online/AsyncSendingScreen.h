// The modal pop-up shown over an asynchronous match while the turn just played is sent: it says
// that the turn is being sent, then whether it was sent, failed or was refused, with Retry
// (after a failure) and Exit (after any outcome). It sends nothing itself: the turn logic
// reports the send state through the pop-up's record and watches its closed and
// retry-requested flags.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Async/AsyncSendingRecord.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/ZelPtr.h"

class BaseWindow;
class Q7_StaticGraphic;
class Q7_StaticText;

class AsyncSendingScreen : public Q7_GenericScreen, public AsyncSendingRecord {
  ZEL_DECLARE_CLASS(AsyncSendingScreen, XEntityClass)

 public:
  static constexpr const char* kPanelName = "SendingTurnPanel";
  static constexpr const char* kTitleName = "SearchPanelTitle";
  static constexpr const char* kRetryName = "SendingTurnRetryButton";
  static constexpr const char* kExitName = "AcceptButton";
  static constexpr const char* kAnimationName = "sendingMesh";
  static constexpr int32_t kGraphicSending = 298, kGraphicFailed = 299, kGraphicSent = 300;
  // The "Misc" table's sounds of the outcomes.
  static constexpr uint32_t kSoundSuccess = 152, kSoundFailure = 153;
  static constexpr int32_t kNoPanel = 99999;

  AsyncSendingScreen();
  ~AsyncSendingScreen() override;

  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  // Shows an outcome once (until Retry); 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  // The buttons; the back key acts as Exit.
  void OnRetry();
  void OnExit();

  int32_t GetPanelIndex() const { return m_Panel; }
  Q7_StaticText* GetTitleText() const { return m_Title.Get(); }
  BaseWindow* GetRetryButton() const { return m_Retry.Get(); }
  BaseWindow* GetExitButton() const { return m_Exit.Get(); }
  Q7_StaticGraphic* GetAnimation() const { return m_Animation.Get(); }
  int32_t GetExitBackHandler() const { return m_ExitBackHandler; }
  bool IsResultShown() const { return m_ResultShown != 0; }
  bool IsFailureShown() const { return m_FailureShown != 0; }

 private:
  void BuildEdges();
  void BuildLayout();
  void ShowGraphic(int32_t id);
  void SetButtonsEnabled(bool retry, bool exit);
  ControlNavigationMap* PanelNavigation() const;

  ZelPtr<Q7_StaticText> m_Title;
  ZelPtr<BaseWindow> m_Exit, m_Retry;
  ZelPtr<Q7_StaticGraphic> m_Animation;
  uint32_t m_ResultShown = 0;
  int32_t m_ExitBackHandler = -1;
  uint8_t m_FailureShown = 0;
  int32_t m_Panel = kNoPanel;
  std::vector<EdgeId> m_Edges;
};
