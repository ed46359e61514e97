// The notification bell of the screens' title bars: a static graphic that always shows the
// bell mesh and follows the alert flag, looping "Alert" while a notice waits in the player hub
// and playing "Idle" once when there is none. The first alert after each visit of the hub also
// chimes ("Misc" entry 150, "Notification").
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/Q7_StaticGraphic.h"

class Q7_NotificationButton : public Q7_StaticGraphic {
  ZEL_DECLARE_CLASS(Q7_NotificationButton, XEntityClass)

 public:
  static constexpr int32_t kGraphicId = 146;  // kGraphicID_Notification

  static Q7_NotificationButton* Cast(BaseWindow* window) { return dynamic_cast<Q7_NotificationButton*>(window); }
  // As Q7_StaticGraphic::Create, for a notification-button record.
  static bool Create(ZelPtr<Q7_NotificationButton>& out, ScreenControlStruct_StaticGraphic& desc);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // The static graphic's, then the animation is chosen again at the next update.
  void Initialize() override;
  void CleanUp() override;
  // The record with the bell forced in (the one graphic, left-aligned, fitted inside, with
  // the drop shadow), then the static graphic's set-up.
  void Setup(const BaseScreenControlStruct& desc) override;

  // The hub's chime flag, one for the process: set (as at start) each time the player hub is
  // shown, cleared by the chime.
  static void SetHubSoundFlag(bool on);
  static bool GetHubSoundFlag();

  int32_t GetAppliedAlertState() const { return m_AppliedAlert; }

 private:
  int32_t m_AppliedAlert = -1;  // -1: none applied yet
};
