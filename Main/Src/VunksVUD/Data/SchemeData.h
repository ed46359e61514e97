// A game scheme: the rules of a match, with one WeaponSchemeData per weapon id.
#pragma once
#include "VunksVUD/Data/DataFields.h"

class StringName;
class WeaponSchemeData;

class SchemeData : public XContainer {
  ZEL_DECLARE_CLASS(SchemeData, XContainerClass)

 public:
  // Reference getters answer null when unset or when the data held a container of another
  // class; the setters take the new reference before they let go of the old one.
  StringName* GetSchemeName() const;
  void SetSchemeName(StringName* value);
  const XString& GetSchemeHelp() const { return m_SchemeHelp; }
  void SetSchemeHelp(const XString& value) { m_SchemeHelp = value; }
  const XString& GetSchemeHelpNet() const { return m_SchemeHelpNet; }
  void SetSchemeHelpNet(const XString& value) { m_SchemeHelpNet = value; }
  float GetHotSeatTime() const { return m_HotSeatTime; }
  void SetHotSeatTime(float value) { m_HotSeatTime = value; }
  float GetRoundTime() const { return m_RoundTime; }
  void SetRoundTime(float value) { m_RoundTime = value; }
  float GetTurnTime() const { return m_TurnTime; }
  void SetTurnTime(float value) { m_TurnTime = value; }
  float GetRetreatTime() const { return m_RetreatTime; }
  void SetRetreatTime(float value) { m_RetreatTime = value; }
  uint32_t GetMineDetonateTime() const { return m_MineDetonateTime; }
  void SetMineDetonateTime(uint32_t value) { m_MineDetonateTime = value; }
  uint32_t GetHealthPerVunk() const { return m_HealthPerVunk; }
  void SetHealthPerVunk(uint32_t value) { m_HealthPerVunk = value; }
  uint32_t GetRoundsToWin() const { return m_RoundsToWin; }
  void SetRoundsToWin(uint32_t value) { m_RoundsToWin = value; }
  uint32_t GetTurnsToSuddenDeath() const { return m_TurnsToSuddenDeath; }
  void SetTurnsToSuddenDeath(uint32_t value) { m_TurnsToSuddenDeath = value; }
  bool GetReadOnly() const { return m_ReadOnly; }
  void SetReadOnly(bool value) { m_ReadOnly = value; }
  uint32_t GetCratesPerTurn() const { return m_CratesPerTurn; }
  void SetCratesPerTurn(uint32_t value) { m_CratesPerTurn = value; }
  uint32_t GetWeaponCrateChancePC() const { return m_WeaponCrateChancePC; }
  void SetWeaponCrateChancePC(uint32_t value) { m_WeaponCrateChancePC = value; }
  uint32_t GetUtilityCrateChancePC() const { return m_UtilityCrateChancePC; }
  void SetUtilityCrateChancePC(uint32_t value) { m_UtilityCrateChancePC = value; }
  uint32_t GetHealthCrateChancePC() const { return m_HealthCrateChancePC; }
  void SetHealthCrateChancePC(uint32_t value) { m_HealthCrateChancePC = value; }
  uint32_t GetHealthInCrates() const { return m_HealthInCrates; }
  void SetHealthInCrates(uint32_t value) { m_HealthInCrates = value; }
  uint32_t GetGameType() const { return m_GameType; }
  void SetGameType(uint32_t value) { m_GameType = value; }
  uint32_t GetLockedLevel() const { return m_LockedLevel; }
  void SetLockedLevel(uint32_t value) { m_LockedLevel = value; }
  bool GetArtilleryMode() const { return m_ArtilleryMode; }
  void SetArtilleryMode(bool value) { m_ArtilleryMode = value; }
  bool GetDudMines() const { return m_DudMines; }
  void SetDudMines(bool value) { m_DudMines = value; }
  bool GetDestructibleLand() const { return m_DestructibleLand; }
  void SetDestructibleLand(bool value) { m_DestructibleLand = value; }
  bool GetFallDamage() const { return m_FallDamage; }
  void SetFallDamage(bool value) { m_FallDamage = value; }
  bool GetRandomWeapons() const { return m_RandomWeapons; }
  void SetRandomWeapons(bool value) { m_RandomWeapons = value; }
  uint32_t GetMagnetsOnLand() const { return m_MagnetsOnLand; }
  void SetMagnetsOnLand(uint32_t value) { m_MagnetsOnLand = value; }
  uint32_t GetSentryGunsOnLand() const { return m_SentryGunsOnLand; }
  void SetSentryGunsOnLand(uint32_t value) { m_SentryGunsOnLand = value; }
  uint32_t GetNumberOfMines() const { return m_NumberOfMines; }
  void SetNumberOfMines(uint32_t value) { m_NumberOfMines = value; }
  uint32_t GetNumberOfDrums() const { return m_NumberOfDrums; }
  void SetNumberOfDrums(uint32_t value) { m_NumberOfDrums = value; }

  // Array fields. They change only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XContainer*> m_WeaponData;  // WeaponSchemeData records; one per weapon id, in weapon-table order

  static ZelResult InitClass(ZelClass* cls);

 private:
  ZelPtr<XContainer> m_SchemeName;  // display name
  XString m_SchemeHelp;             // help text key
  XString m_SchemeHelpNet;          // help text key in network games
  float m_HotSeatTime = 0.0f;
  float m_RoundTime = 0.0f;
  float m_TurnTime = 0.0f;
  float m_RetreatTime = 0.0f;
  uint32_t m_MineDetonateTime = 0;  // mine fuse
  uint32_t m_HealthPerVunk = 100;   // starting health of each member
  uint32_t m_RoundsToWin = 0;
  uint32_t m_TurnsToSuddenDeath = 30;
  bool m_ReadOnly = false;  // built-in scheme that the player cannot change
  uint32_t m_CratesPerTurn = 1;
  uint32_t m_WeaponCrateChancePC = 25;   // per cent
  uint32_t m_UtilityCrateChancePC = 25;  // per cent
  uint32_t m_HealthCrateChancePC = 25;   // per cent
  uint32_t m_HealthInCrates = 25;        // health given by a health crate
  uint32_t m_GameType = 0;
  uint32_t m_LockedLevel = 0;      // lock level of the scheme
  bool m_ArtilleryMode = false;    // members cannot move
  bool m_DudMines = true;          // mines may fail to explode
  bool m_DestructibleLand = true;  // explosions change the land
  bool m_FallDamage = true;
  bool m_RandomWeapons = false;
  uint32_t m_MagnetsOnLand = 0;  // electromagnets placed on the land
  uint32_t m_SentryGunsOnLand = 0;
  uint32_t m_NumberOfMines = 4;
  uint32_t m_NumberOfDrums = 4;  // oil drums placed on the land
};
