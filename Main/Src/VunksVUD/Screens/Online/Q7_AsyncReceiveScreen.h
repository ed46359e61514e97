// The small modal pop-up of an asynchronous match entered from a turn received from the
// opponent: once the opponent's recorded turn has been played back, the turn logic opens it at
// the hand-over; it says that this was the opponent's turn and waits for OK (or the back key).
// OK only hides the pop-up and sets the dismissed flag; the turn logic then closes the screen
// and the next turn begins.
//
// The screen touches no pause count: the turn logic holds the world while it is open.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/ZelPtr.h"

class IReceivedTurnPopUp;

class Q7_AsyncReceiveScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(Q7_AsyncReceiveScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_AsyncReceiveScreen";
  static constexpr const char* kPanelName = "SendingTurnPanel";
  static constexpr const char* kTextName = "recivingTurn";
  static constexpr const char* kOkName = "OkButton";
  static constexpr const char* kGraphicName = "sendingMesh";
  static constexpr const char* kTextKey = "FEText.TheirTurn";
  static constexpr const char* kOkKey = "FEText.Ok";
  static constexpr int32_t kGraphic = 300;  // kGraphicID_AsyncSendingSuccess
  static constexpr uint32_t kGraphicColourSet = 32, kGraphicAlignment = 3;
  static constexpr int32_t kNoPanel = 99999;

  Q7_AsyncReceiveScreen();
  ~Q7_AsyncReceiveScreen() override;

  // Pushes {"Q7_AsyncReceiveScreen", class id} and shows it at once.
  static void ScreenStackPush();
  // The open screen closed and the screen below shown; nothing when none is open.
  static void Close();
  static Q7_AsyncReceiveScreen* GetOpen() { return s_Open; }
  // The turn logic's view of the pop-up (installed at start-up).
  static IReceivedTurnPopUp& PopUp();
  static void CollectTextKeys(std::vector<std::string>& keys);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;

  // OK and the back key: the back handler removed, the pop-up hidden, dismissed set.
  void OnOk();

  bool IsDismissed() const { return m_Dismissed != 0; }
  int32_t GetBackHandler() const { return m_BackHandler; }
  int32_t GetPanelIndex() const { return m_Panel; }

 private:
  void BuildEdges();

  static inline Q7_AsyncReceiveScreen* s_Open = nullptr;

  uint8_t m_Dismissed = 0;
  int32_t m_BackHandler = -1;
  int32_t m_Panel = kNoPanel;
  std::vector<EdgeId> m_Edges;
};
