// The explosions of a match: each one cuts the land, damages and pushes what is in range, and
// holds up the turn while it lasts.
// Stand-in: the explosions asked for (the record and its source) and the explosion sounds,
// recorded in order, behind the global pointer.
#pragma once
#include <cstdint>
#include <vector>

class CollidableEntity;

class ExplosionMan {
 public:
  // What exploded; only a generic explosion gets the pooled explosion effect.
  enum eExplosionSource : int32_t { SourceGeneric = 0, SourceRound = 1 };

  // One explosion, built by its source: radii in world units, damage in health, push as an
  // impulse; the centre's z is 0.
  struct ExplosionData {
    float fOuterRadiusDamage = 0.0f;
    float fInnerRadiusDamage = 0.0f;
    float fMaxDamage = 0.0f;
    float fMinDamage = 0.0f;
    float fOuterRadiusPush = 0.0f;
    float fInnerRadiusPush = 0.0f;
    float fMaxPush = 0.0f;
    float fMinPush = 0.0f;
    float fPosX = 0.0f;
    float fPosY = 0.0f;
    float fRadiusLandscapeCut = 0.0f;
    float fPushSpeedLimit = 0.0f;
    int32_t iMaxDamageCap = 0;
    int32_t eSource = SourceGeneric;
  };
  struct Recorded {
    ExplosionData data;
    const CollidableEntity* source;
  };

  ExplosionMan() { s_Instance = this; }
  ~ExplosionMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  ExplosionMan(const ExplosionMan&) = delete;
  ExplosionMan& operator=(const ExplosionMan&) = delete;

  // Null outside a match.
  static ExplosionMan* GetInstance() { return s_Instance; }

  void AddExplosion(const ExplosionData& data, const CollidableEntity* source) { m_Explosions.push_back({data, source}); }
  void PlayExplosionSound() { ++m_Sounds; }

  const std::vector<Recorded>& GetExplosions() const { return m_Explosions; }
  uint32_t GetSoundCount() const { return m_Sounds; }

 private:
  static inline ExplosionMan* s_Instance = nullptr;
  std::vector<Recorded> m_Explosions;
  uint32_t m_Sounds = 0;
};
