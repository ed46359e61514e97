// The base of the rounds that strike at once instead of flying: guns, blows and sprays. While
// active it stays at the held weapon's position with no collision of its own; its subclasses
// decide when to strike. It finds the targets in the weapon's reach and cone that the line of
// sight reaches (at most 16), and damages and knocks back each with a fall-off over distance.
//
// Snapshot: the Round block (185 bytes); the target list is not saved.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/Round.h"

class BaseParticleEffect;
class BaseSound;
class Vunk;

class DirectFireRound : public Round {
  ZEL_DECLARE_CLASS(DirectFireRound, XEntityClass)

 public:
  static constexpr uint32_t kMaxTargets = 16;
  // Kinds the line-of-sight tests leave out (rounds and mines).
  static constexpr uint32_t kSightMask = 132;
  // A target nearer than this is no target (it stands on the weapon).
  static constexpr float kMinDistance = 0.00001f;

  DirectFireRound();
  ~DirectFireRound() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override;
  // Runs the round's own update with the simulated time; true once it has finished.
  bool SimulationUpdate(uint32_t simTime) override;

  // Fills the target list from the entities within "Max Range" outside the ignore mask; the
  // number kept.
  uint32_t FindTargets(uint32_t ignoreMask);
  // Damages and pushes every target of the list; lift adds lift x push to each push's y.
  void DamageEntitiesInRange(float lift);

  uint32_t GetTargetCount() const;
  CollidableEntity* GetTarget(uint32_t i) const { return i < kMaxTargets ? m_Targets[i] : nullptr; }
  float GetTargetDistance(uint32_t i) const { return i < kMaxTargets ? m_TargetDistances[i] : 0.0f; }
  const XVector3& GetTargetPoint(uint32_t i) const { return m_TargetPoints[i < kMaxTargets ? i : 0]; }

 protected:
  void ClearTargets();
  // The current Vunk (the computer player's phantom while it stands in), or null.
  static Vunk* CurrentVunk();
  // Follows the held weapon: the round and its record move to the weapon's position.
  void FollowHeldWeapon();
  // The damage the cap leaves for an entity carrying pending damage: D, or what is left up to
  // the cap (nothing once the cap is reached).
  static int32_t CappedDamage(int32_t pending, int32_t damage, int32_t cap);
  // Whether a point is in front of a Vunk: facing right not left of its x, facing left
  // strictly left of it (the melee weapons' and the sneeze's rule).
  static bool IsInFrontOf(const Vunk& user, const XVector3& point);
  // The shove of the prod and the sneeze: push forward by the user's facing, a fifth of it up.
  static XVector3 ShoveImpulse(const Vunk& user, float push);
  // A "Misc" sound owned by the round (a child task), or null without an audio manager.
  ZelPtr<BaseSound> MakeMiscSound(uint32_t index, bool loop);
  // A particle effect of the round (a child task) set to the named effect.
  ZelPtr<BaseParticleEffect> MakeEffect(const char* name, const char* label);
  // Places an effect and arms its layer starts unless they are armed already.
  static void ArmEffectAt(BaseParticleEffect* effect, const XVector3& position);

  CollidableEntity* m_Targets[kMaxTargets];
  float m_TargetDistances[kMaxTargets];
  XVector3 m_TargetPoints[kMaxTargets];
};
