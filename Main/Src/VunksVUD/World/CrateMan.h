// The crates and barrels of a match: five kinds (0 weapon, 1 utility, 2 health, 3 barrel,
// 4 coin), 13 pooled crates each.
// Stand-in: whether each pooled crate is in play, where it stands and its body, set by whoever
// drops them; drop sites handed out from a list the caller fills (none when it is empty); the
// drops asked for, recorded and accepted while a kind's pool has room; and the display's
// contents mode, behind the global pointer.
#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "XMath/XValueTypes.h"

class CollidableEntity;

class CrateMan {
 public:
  static constexpr uint32_t kKinds = 5;
  static constexpr uint32_t kPerKind = 13;
  static constexpr uint32_t kWeapon = 0;
  static constexpr uint32_t kUtility = 1;
  static constexpr uint32_t kHealth = 2;
  static constexpr uint32_t kBarrel = 3;
  struct CrateState {
    bool inPlay = false;  // the crate's task is not paused
    XVector3 position{0.0f, 0.0f, 0.0f};
    CollidableEntity* body = nullptr;  // the crate's body (not owned), null when it has none
  };

  CrateMan() { s_Instance = this; }
  ~CrateMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  CrateMan(const CrateMan&) = delete;
  CrateMan& operator=(const CrateMan&) = delete;

  // Null outside a match.
  static CrateMan* GetInstance() { return s_Instance; }

  CrateState& GetCrate(uint32_t kind, uint32_t index) { return m_Crates[kind % kKinds][index % kPerKind]; }
  const CrateState& GetCrate(uint32_t kind, uint32_t index) const { return m_Crates[kind % kKinds][index % kPerKind]; }

  // A random drop site: true and the site, or false when none was found.
  bool FindDropSite(float& x, float& y, float& z) {
    ++m_SiteSearches;
    if (m_Sites.empty()) return false;
    const XVector3 site = m_Sites.front();
    m_Sites.pop_front();
    if (site.x < 0.0f) return false;  // a listed failure
    x = site.x, y = site.y, z = site.z;
    return true;
  }
  // Stand-in: the sites the next searches find, in order; a site with x < 0 is a failed search.
  void QueueDropSite(const XVector3& site) { m_Sites.push_back(site); }
  uint32_t GetSiteSearchCount() const { return m_SiteSearches; }

  struct Drop {
    uint32_t kind;
    int32_t contents;  // -1: the crate chooses
    uint32_t count;
    XVector3 site;
    bool parachute;
  };
  // A new crate of kind (0 weapon, 1 utility, 2 health) at site ((-1, -1, -1): the manager
  // chooses); false when the kind's pool is full.
  bool AddNewCrate(uint32_t kind, uint32_t count, const XVector3& site, bool parachute) {
    return Add(Drop{kind, -1, count, site, parachute});
  }
  bool AddSpecificNewCrate(uint32_t kind, int32_t contents, uint32_t count, bool parachute, float x, float y,
                           float startHeight) {
    (void)startHeight;
    return Add(Drop{kind, contents, count, XVector3{x, y, 0.0f}, parachute});
  }
  const std::vector<Drop>& GetDrops() const { return m_Drops; }
  // The crates' display of their contents.
  void SetContentsMode(bool on) { m_ContentsMode = on; }
  bool IsContentsMode() const { return m_ContentsMode; }

 private:
  bool Add(const Drop& drop) {
    uint32_t used = 0;
    for (const Drop& d : m_Drops) used += d.kind == drop.kind ? 1 : 0;
    if (drop.kind >= kKinds || used >= kPerKind) return false;
    m_Drops.push_back(drop);
    return true;
  }

  static inline CrateMan* s_Instance = nullptr;
  CrateState m_Crates[kKinds][kPerKind];
  std::deque<XVector3> m_Sites;
  uint32_t m_SiteSearches = 0;
  std::vector<Drop> m_Drops;
  bool m_ContentsMode = false;
};
