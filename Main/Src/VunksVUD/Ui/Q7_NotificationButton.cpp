/*
 * Specialises the static graphic into a bell whose animation follows whether a local notification
 * is pending. Setup forces the graphic, and each graphic update compares the pending state with
 * the last one applied, acting only on a change. The chime flag is shared by all buttons in the
 * process and is used up by the first one that turns to alert.
 */
#include "VunksVUD/Ui/Q7_NotificationButton.h"

#include <atomic>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"

ZEL_CLASS_RECORD(Q7_NotificationButton, "Q7_NotificationButton", CLSID_Q7_NotificationButton, &g_VunksVUDUnit, 0);
XEntityClass Q7_NotificationButton::s_Class(&s_Q7_NotificationButton_Record, Q7_StaticGraphic::StaticClass(),
                                            &ZelFactory<Q7_NotificationButton>);

namespace {

std::atomic<bool> g_HubSound{true};

const int32_t kBell[1] = {Q7_NotificationButton::kGraphicId};

}  // namespace

void Q7_NotificationButton::SetHubSoundFlag(bool on) { g_HubSound = on; }
bool Q7_NotificationButton::GetHubSoundFlag() { return g_HubSound; }

bool Q7_NotificationButton::Create(ZelPtr<Q7_NotificationButton>& out, ScreenControlStruct_StaticGraphic& desc) {
  return CreateOfClass(out, desc, CLSID_Q7_NotificationButton);
}

void Q7_NotificationButton::Setup(const BaseScreenControlStruct& desc) {
  const auto* graphic = dynamic_cast<const ScreenControlStruct_StaticGraphic*>(&desc);
  if (!graphic) {
    Q7_StaticGraphic::Setup(desc);
    return;
  }
  // The caller's record is const, so the forced fields go into a copy.
  ScreenControlStruct_StaticGraphic forced(*graphic);
  forced.graphicIds = kBell;
  forced.graphicCount = 1;
  forced.startFrame = 0;
  forced.alignment = kAlignLeft;
  forced.dropShadow = 1;
  forced.fitMode = kFitInside;
  Q7_StaticGraphic::Setup(forced);
}

void Q7_NotificationButton::Initialize() {
  Q7_StaticGraphic::Initialize();
  // -1 matches neither 0 nor 1, so the next graphic update starts an animation whatever the state
  // is.
  m_AppliedAlert = -1;
}

void Q7_NotificationButton::CleanUp() { Q7_StaticGraphic::CleanUp(); }

uint32_t Q7_NotificationButton::LogicUpdate(uint32_t timeMs) {
  Q7_StaticGraphic::LogicUpdate(timeMs);
  return 20;
}

uint32_t Q7_NotificationButton::GraphicUpdate(uint32_t timeMs) {
  Q7_StaticGraphic::GraphicUpdate(timeMs);
  const int32_t alert = LocalNotifications::HasPending() ? 1 : 0;
  // Without this test the animation would restart on every update.
  if (alert == m_AppliedAlert) return 0;
  m_AppliedAlert = alert;
  if (!alert) {
    PlayAnimation("Idle", false);
    return 0;
  }
  PlayAnimation("Alert", true);
  // The exchange reads and clears the flag in one step, so several bells turning to alert give one
  // chime. Setting the flag while the alert is already applied plays nothing until this line is
  // reached again.
  if (g_HubSound.exchange(false))
    if (FrontendMan* man = FrontendMan::GetInstance()) man->PlayNotificationSound();
  return 0;
}
