// The Vunks of a match.
// Stand-in: the current Vunk (whose turn it is) and the list of the match's Vunks with
// whether each one's team is computer-controlled, behind the global pointer.
#pragma once
#include <cstdint>
#include <vector>

class Vunk;

class VunkMan {
 public:
  VunkMan() { s_Instance = this; }
  ~VunkMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  VunkMan(const VunkMan&) = delete;
  VunkMan& operator=(const VunkMan&) = delete;

  // Null outside a match.
  static VunkMan* GetInstance() { return s_Instance; }

  // Null when no Vunk has the turn. Not owned.
  Vunk* GetCurrentVunk() const { return m_Current; }
  void SetCurrentVunk(Vunk* vunk) { m_Current = vunk; }
  // 0-47, or -1 without a current Vunk.
  int32_t GetCurrentVunkWeapon() const { return m_Current ? m_CurrentWeapon : -1; }
  void SetCurrentVunkWeapon(int32_t weapon) { m_CurrentWeapon = weapon; }

  // The match's Vunks in creation order. Not owned.
  void AddVunk(Vunk* vunk, bool computerTeam) {
    if (vunk) m_Vunks.push_back({vunk, computerTeam});
  }
  void ClearVunks() { m_Vunks.clear(); }
  uint32_t GetNumVunks() const { return static_cast<uint32_t>(m_Vunks.size()); }
  // Null for an index past the end.
  Vunk* GetVunk(uint32_t index) const { return index < m_Vunks.size() ? m_Vunks[index].vunk : nullptr; }
  // Whether the team of Vunk index is played by the computer (false past the end).
  bool IsVunkTeamCPU(uint32_t index) const { return index < m_Vunks.size() && m_Vunks[index].computerTeam; }

 private:
  static inline VunkMan* s_Instance = nullptr;
  Vunk* m_Current = nullptr;
  int32_t m_CurrentWeapon = 0;
  struct Entry {
    Vunk* vunk;
    bool computerTeam;
  };
  std::vector<Entry> m_Vunks;
};
