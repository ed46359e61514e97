// The statistics of a match.
// Stand-in: the counters the bodies, creatures and weapons raise (damage events, total
// damage, the damage the current creature did to itself, kills and self-kills, the event
// counter, the two kill counters a drowning raises, the shots fired and the flight time of the
// turn's last projectile), behind the global pointer.
#pragma once
#include <cstdint>

class StatsMan {
 public:
  StatsMan() { s_Instance = this; }
  ~StatsMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  StatsMan(const StatsMan&) = delete;
  StatsMan& operator=(const StatsMan&) = delete;

  // Null outside a match.
  static StatsMan* GetInstance() { return s_Instance; }

  void AddDamageEvent() { ++m_DamageEvents; }
  uint32_t GetDamageEventCount() const { return m_DamageEvents; }
  void AddTotalDamage(uint32_t amount) { m_TotalDamage += amount; }
  uint32_t GetTotalDamage() const { return m_TotalDamage; }
  void AddSelfDamage(uint32_t amount) { m_SelfDamage += amount; }
  uint32_t GetSelfDamage() const { return m_SelfDamage; }
  void AddKill() { ++m_Kills; }
  uint32_t GetKills() const { return m_Kills; }
  void AddSelfKill() { ++m_SelfKills; }
  uint32_t GetSelfKills() const { return m_SelfKills; }
  void AddEvent() { ++m_Events; }
  void AddRopeUsed() { ++m_RopesUsed; }
  uint32_t GetRopesUsed() const { return m_RopesUsed; }
  uint32_t GetEventCount() const { return m_Events; }
  // A kill by drowning: both of its counters.
  void AddDrowningKill() {
    ++m_DrowningKills;
    ++m_DrowningKillsOfTurn;
  }
  uint32_t GetDrowningKills() const { return m_DrowningKills; }
  uint32_t GetDrowningKillsOfTurn() const { return m_DrowningKillsOfTurn; }
  // The turn's rounds fired.
  void AddShotFired() { ++m_ShotsFired; }
  uint32_t GetShotsFired() const { return m_ShotsFired; }
  // A projectile's launch stores the launch time here; its first collision replaces it by
  // the ms since.
  uint32_t GetFlightTime() const { return m_FlightTime; }
  void SetFlightTime(uint32_t ms) { m_FlightTime = ms; }

 private:
  static inline StatsMan* s_Instance = nullptr;
  uint32_t m_DamageEvents = 0;
  uint32_t m_TotalDamage = 0;
  uint32_t m_SelfDamage = 0;
  uint32_t m_Kills = 0;
  uint32_t m_SelfKills = 0;
  uint32_t m_Events = 0;
  uint32_t m_RopesUsed = 0;
  uint32_t m_DrowningKills = 0;
  uint32_t m_DrowningKillsOfTurn = 0;
  uint32_t m_ShotsFired = 0;
  uint32_t m_FlightTime = 0;
};
