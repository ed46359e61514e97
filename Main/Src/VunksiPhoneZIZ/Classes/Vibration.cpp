/*
 * Keeps the vibration request flags behind a mutex. The option is read once, in the constructor,
 * so its source must be set before the first GetInstance; one set later changes nothing.
 */
#include "VunksiPhoneZIZ/Classes/Vibration.h"

namespace {
Vibration::OptionSource g_OptionSource = nullptr;
}  // namespace

void Vibration::SetOptionSource(OptionSource source) { g_OptionSource = source; }

Vibration* Vibration::GetInstance() {
  static Vibration instance;
  return &instance;
}

Vibration::Vibration() : m_Enabled(g_OptionSource && g_OptionSource()) {}

void Vibration::Vibrate() {
  std::lock_guard<std::mutex> lock(m_Lock);
  if (!m_Enabled) {
    m_Vibrating = false;
    m_Repeat = false;
  }
}

bool Vibration::IsVibrating() {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Vibrating;
}

bool Vibration::IsRepeating() {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Repeat;
}
