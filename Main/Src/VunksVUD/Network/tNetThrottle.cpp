/*
 * Steers the game's speed so that its time stays behind an announced target. Install hangs
 * RegulateHook into GameSpeedRegulator; Regulate turns the distance to the target into a factor,
 * and ApplySpeed lets a hold or free target override that factor, calls the pause and resume hooks
 * and sets the application's time scale.
 */
#include "VunksVUD/Network/tNetThrottle.h"

#include <memory>

#include "VunksVUD/Framework/GameSpeedRegulator.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "ZelHelp/IXApplication.h"

namespace {
tNetThrottle::PauseHook g_Pause = nullptr;
tNetThrottle::PauseHook g_Resume = nullptr;
void RegulateHook(uint32_t offsetMs) { tNetThrottle::GetInstance()->Regulate(offsetMs); }
}  // namespace

tNetThrottle* tNetThrottle::GetInstance() {
  static std::unique_ptr<tNetThrottle> s_Throttle(new tNetThrottle());
  return s_Throttle.get();
}

void tNetThrottle::Install() { GameSpeedRegulator::SetHook(&RegulateHook); }

void tNetThrottle::Uninstall() {
  if (GameSpeedRegulator::GetHook() == &RegulateHook) GameSpeedRegulator::SetHook(nullptr);
}

void tNetThrottle::SetGameFlowHooks(PauseHook pause, PauseHook resume) {
  g_Pause = pause;
  g_Resume = resume;
}

uint32_t tNetThrottle::GetGameTime() {
  const TaskMan* tasks = TaskMan::GetInstance();
  return tasks ? tasks->GetGameTime() : 0;
}

void tNetThrottle::SetGameTime(uint32_t time) {
  if (TaskMan* tasks = TaskMan::GetInstance()) tasks->SetGameTime(time);
}

uint32_t tNetThrottle::SetTarget(uint32_t target) {
  const uint32_t old = m_Target;
  m_Target = target;
  // Going from a hold to a time keeps the factor at 0 here; the next Regulate decides on the
  // restart.
  ApplySpeed(m_Speed);
  return old;
}

void tNetThrottle::Regulate(uint32_t offsetMs) {
  const uint32_t t = GetGameTime() + offsetMs;
  const uint32_t target = m_Target;
  float desired = 1.0f;
  if (target != kTargetFree) {
    if (m_Speed == 0.0f) {
      // Starting needs a lead of more than 200 ms, while stopping waits until it is under 50, so
      // the game does not flip between the two. For target 10000 it stops past 9950 and restarts
      // before 9800.
      desired = static_cast<int32_t>(target - (t + 200)) > 0 ? 1.0f : 0.0f;
    } else if (static_cast<int32_t>((t + 50) - target) > 0) {
      desired = 0.0f;
    } else {
      // A lead of 100 ms gives 1.0, and 150 is clamped to 1.01. A rise is smoothed, 0.99 towards
      // 1.01 giving 0.992; a fall applies at once.
      desired = static_cast<float>(static_cast<int32_t>(target - t)) / 100.0f;
      if (desired < 0.99f) desired = 0.99f;
      if (desired > 1.01f) desired = 1.01f;
      if (desired > m_Speed) desired = (900.0f * m_Speed + 100.0f * desired) / 1000.0f;
    }
  }
  if (desired != m_Speed) ApplySpeed(desired);
}

void tNetThrottle::ApplySpeed(float factor) {
  float next = factor;
  if (m_Target == kTargetHold) next = 0.0f;
  else if (m_Target == kTargetFree) next = 1.0f;
  const bool wasStopped = m_Speed == 0.0f;
  const bool stops = next == 0.0f;
  if (stops && !wasStopped && g_Pause) g_Pause();
  if (!stops && wasStopped && g_Resume) g_Resume();
  m_Speed = next;
  if (IXApplication* app = ZelGetApp()) app->SetTimeScale(stops ? 1.0f : next);
}
