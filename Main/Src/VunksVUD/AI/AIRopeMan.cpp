#include "VunksVUD/AI/AIRopeMan.h"

#include <cmath>

#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/NinjaRope.h"

bool AIRopeMan::GetRopeTarget(float& x, float& y) const {
  x = m_TargetX;
  y = m_TargetY;
  const VunkMan* vunks = VunkMan::GetInstance();
  const NinjaRope* rope = vunks ? vunks->GetActiveRope() : nullptr;
  if (!m_HasTarget || !rope) return false;
  float endX = 0.0f, endY = 0.0f, hookX = 0.0f, hookY = 0.0f;
  rope->GetLastPivot(endX, endY);
  rope->GetHookPoint(hookX, hookY);
  const float toTarget = std::fabs(m_TargetX - endX);
  return toTarget <= 10.0f || toTarget < std::fabs(hookX - endX);
}
