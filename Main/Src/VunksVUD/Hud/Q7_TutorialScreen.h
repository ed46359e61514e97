// The tutorials' pop-ups: a title, an optional icon, a message and one button in the front
// end's generic pop-up panel, slid in from beyond the left edge onto 0.8 of the screen's width
// and 0.6 of its height. A pop-up lives on a host screen: the weapon screen or the card-choosing
// screen when one is open, else this otherwise empty screen, which the tutorial pushes for the
// purpose. While a pop-up is up the match is paused (one pause request per pop-up, released
// once: by the player's answer or by hiding it unanswered, whichever comes first) and the HUD's
// action buttons are hidden; the button and the back key answer alike. The pop-up operations
// and their state are the class's and serve any host.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/ZelPtr.h"

class Q7_PopUpPanel;

class Q7_TutorialScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(Q7_TutorialScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_TutorialScreen";
  static constexpr uint32_t kNoPanel = 99999;
  static constexpr uint32_t kSlideMs = 250;
  // The pop-ups' names, numbered across the whole run: short enough for every edge the pop-up
  // panel names after its own name (at most Q7_PopUpPanel::kMaxNameLength characters up to
  // pop-up 999).
  static constexpr const char* kPopUpNameFormat = "TutPopUp%u";
  // The HUD elements a pop-up hides: the fire, fuse and weapons buttons, the direction pad and
  // the jump button.
  static constexpr uint32_t kHiddenElements[5] = {13, 14, 12, 22, 23};
  static constexpr const char* kEdgeNames[4] = {"TutScrnPopUpRight", "TutScrnPopUpLeft", "TutScrnPopUpTop",
                                                "TutScrnPopUpBottom"};

  Q7_TutorialScreen();
  ~Q7_TutorialScreen() override;

  // Null while the host screen is not up.
  static Q7_TutorialScreen* GetInstance() { return s_Instance; }
  // Pushes the host screen's entry and has the front end show it.
  static void ScreenStackPush();
  // Shows a pop-up on host (hiding one already shown first): nothing without a host; with no
  // free panel slot the pause is lifted at once and nothing counts as shown. The callback runs
  // when the player presses the button or the back key.
  static void ShowPopUp(const char* title, const char* message, int32_t icon, const char* button, BaseScreen* host,
                        const ZelPtr<FrontEndCallback>& callback);
  // Hides the shown pop-up; its pause is lifted when the player has not answered.
  static void HidePopUp();
  // The answer: dismissed, and the pause lifted; the pop-up stays until hidden.
  static void OnPopUpDismissed();
  // Closes the host screen the tutorial pushed (no other screen is re-created).
  static void CloseScreen();
  // The four edges released.
  static void ReleasePopUpEdges();

  // Hides a pop-up shown on this host, forgets the live host and releases the edges.
  void CleanUp() override;

  static bool IsPopUpShown() { return s_Shown; }
  static bool IsPopUpDismissed() { return s_Dismissed; }
  static BaseScreen* GetPopUpHost() { return s_Host.Get(); }
  static uint32_t GetPopUpPanelIndex() { return s_PanelIndex; }
  // The panel of the shown pop-up, null when none.
  static Q7_PopUpPanel* GetPopUpPanel();
  static int32_t GetBackHandlerId() { return s_BackId; }
  static uint32_t GetPopUpCounter() { return s_Counter; }
  static bool AreEdgesMade() { return s_EdgesMade; }
  static float GetPopUpAspect() { return s_Aspect; }
  // Whether a pop-up holds its pause request.
  static bool IsPausing() { return s_PauseHeld; }

 private:
  // Builds the pop-up on host; its panel index (kNoPanel when refused).
  static uint32_t BuildPopUp(const char* title, const char* message, int32_t icon, const char* button, BaseScreen* host,
                             const ZelPtr<FrontEndCallback>& callback);
  static void MakeEdges();
  // The panel hidden on its host, the flags cleared and the back handler removed.
  static void TakeDown();
  static void HoldPause();
  static void LiftPause();
  static EdgeId* Edges();

  static inline Q7_TutorialScreen* s_Instance = nullptr;
  // Held while the pop-up is shown, so that a host closed meanwhile is never touched freed.
  static inline ZelPtr<BaseScreen> s_Host;
  static inline bool s_Shown = false;
  static inline bool s_Dismissed = false;
  static inline bool s_PauseHeld = false;
  static inline uint32_t s_PanelIndex = kNoPanel;
  static inline int32_t s_BackId = -1;
  static inline uint32_t s_Counter = 0;
  static inline bool s_EdgesMade = false;
  static inline float s_Aspect = 1.0f;
};
