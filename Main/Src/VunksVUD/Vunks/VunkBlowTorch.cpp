// The blow torch's digging state (0x200): the flame grows in over ten ticks from straight above
// the creature to the aimed point, then the creature walks along behind it, until the deadline,
// a step into nothing or the roof of a closed land ends it.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/Weapons/WeaponMan.h"

namespace {

// The ramp's growth per tick.
constexpr float kRampStep = 0.1f;
// The aim's bend towards the flame point: upward aims flatten, downward ones steepen.
constexpr float kUpwardAimFactor = 5.0f / 6.0f;
constexpr float kDownwardAimFactor = 1.3777778f;

}  // namespace

// The top of a creature's body may come no closer to the roof of a closed land than this line.
float Vunk::GetRoofLine() const {
  const BaseLandscape* land = GetLand();
  if (!land) return 0.0f;
  return land->GetWorldHeight() - (GetCollisionHeight() + GetCollisionOffsetY() + 1.0f) * m_SizeScale;
}

bool Vunk::IsUnderClosedRoof(float y) const {
  const BaseLandscape* land = GetLand();
  return land && (land->GetFlags() & BaseLandscape::LandClosed) && y >= GetRoofLine();
}

void Vunk::UpdateBlowTorch() {
  if (m_GameTime >= m_Deadline) {
    GoIdle();
    return;
  }
  RemoveCollisionFlags(kCollideAll);
  AddCollisionFlags(CollisionRecord::kTypeCrate);
  m_BlowTorchRamp = std::min(1.0f, m_BlowTorchRamp + kRampStep);
  const float k = m_BlowTorchRamp;
  const XVector3 remembered = m_Position;
  if (k >= 1.0f) {
    m_GroundSpeed = m_FacingRight ? GetWalkSpeed() : -GetWalkSpeed();
    StepAlongGround();
  }

  float a = m_Aim;
  if (a > 0.0f)
    a *= kUpwardAimFactor;
  else if (a < 0.0f)
    a *= kDownwardAimFactor;
  const VunkMan* man = VunkMan::GetInstance();
  const Vunk* current = man ? man->GetCurrentVunk() : nullptr;
  const float r = (current ? current : this)->GetClassParam(VunkClassMan::kBlowTourchCutOutRadius);
  const float rad = a * std::numbers::pi_v<float> / 180.0f;
  const float s = std::sin(rad), c = std::cos(rad);
  const float offsetX = r * (c - s), offsetY = r * (s + c);
  const XVector3 flame{m_Position.x + (m_FacingRight ? 1.0f : -1.0f) * k * offsetX,
                       m_Position.y + k * offsetY + (1.0f - k) * r, m_Position.z};
  if (WeaponMan* weapons = WeaponMan::GetInstance())
    if (Round* torch = weapons->GetPoolEntity(WeaponMan::kBlowTorch)) torch->SetPosition(flame, true);

  if (!SnapToGround(false, false, true) || IsUnderClosedRoof(remembered.y)) {
    SetPosition(remembered, true);
    GoIdle();
  }
}
