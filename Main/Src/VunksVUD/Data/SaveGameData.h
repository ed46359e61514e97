// The player's save: teams, schemes, statistics, cards, progress flags, coins and options.
// Coin changes go through the profile code, never straight through SetCoins.
#pragma once
#include "VunksVUD/Data/DataFields.h"

class SchemeData;
class TeamData;
class TrophyData;

class SaveGameData : public XContainer {
  ZEL_DECLARE_CLASS(SaveGameData, XContainerClass)

 public:
  // Reference getters answer null when unset or when the data held a container of another
  // class; the setters take the new reference before they let go of the old one.
  TrophyData* GetCurrentTrophyData() const;
  void SetCurrentTrophyData(TrophyData* value);
  uint32_t GetCurrentSchemeIndex() const { return m_CurrentSchemeIndex; }
  void SetCurrentSchemeIndex(uint32_t value) { m_CurrentSchemeIndex = value; }
  uint32_t GetCurrentTeamIndex() const { return m_CurrentTeamIndex; }
  void SetCurrentTeamIndex(uint32_t value) { m_CurrentTeamIndex = value; }
  float GetSfxVolume() const { return m_SfxVolume; }
  void SetSfxVolume(float value) { m_SfxVolume = value; }
  float GetMusicVolume() const { return m_MusicVolume; }
  void SetMusicVolume(float value) { m_MusicVolume = value; }
  uint32_t GetnChallengesCompleted() const { return m_nChallengesCompleted; }
  void SetnChallengesCompleted(uint32_t value) { m_nChallengesCompleted = value; }
  uint32_t GetnUnlockToDo() const { return m_nUnlockToDo; }
  void SetnUnlockToDo(uint32_t value) { m_nUnlockToDo = value; }
  uint32_t GetnLockFlags1() const { return m_nLockFlags1; }
  void SetnLockFlags1(uint32_t value) { m_nLockFlags1 = value; }
  uint32_t GetnLockFlags2() const { return m_nLockFlags2; }
  void SetnLockFlags2(uint32_t value) { m_nLockFlags2 = value; }
  uint32_t GetnLockFlags3() const { return m_nLockFlags3; }
  void SetnLockFlags3(uint32_t value) { m_nLockFlags3 = value; }
  uint32_t GetCoins() const { return m_Coins; }
  void SetCoins(uint32_t value) { m_Coins = value; }
  uint32_t GetLanguageId() const { return m_LanguageId; }
  void SetLanguageId(uint32_t value) { m_LanguageId = value; }
  bool GetbHudEnabled() const { return m_bHudEnabled; }
  void SetbHudEnabled(bool value) { m_bHudEnabled = value; }
  bool GetbVibrate() const { return m_bVibrate; }
  void SetbVibrate(bool value) { m_bVibrate = value; }
  bool GetbMusic() const { return m_bMusic; }
  void SetbMusic(bool value) { m_bMusic = value; }
  bool GetbSFX() const { return m_bSFX; }
  void SetbSFX(bool value) { m_bSFX = value; }
  bool GetbShowHints() const { return m_bShowHints; }
  void SetbShowHints(bool value) { m_bShowHints = value; }

  // Array fields. They change only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XContainer*> m_Team;            // TeamData records; the player's teams
  XMField<XContainer*> m_Scheme;          // SchemeData records; the player's schemes
  XMField<uint16_t> m_PlayersDeck;        // cards owned per card index
  XMField<uint8_t> m_CoinCrateCollected;  // one flag per campaign coin crate

  static ZelResult InitClass(ZelClass* cls);

 private:
  ZelPtr<XContainer> m_CurrentTrophyData;  // statistics
  uint32_t m_CurrentSchemeIndex = 0;       // selected scheme
  uint32_t m_CurrentTeamIndex = 0;         // selected team
  float m_SfxVolume = 0.0f;
  float m_MusicVolume = 0.0f;
  uint32_t m_nChallengesCompleted = 0;
  uint32_t m_nUnlockToDo = 0;
  uint32_t m_nLockFlags1 = 1;  // lock flags 0-31
  uint32_t m_nLockFlags2 = 0;  // lock flags 32-63
  uint32_t m_nLockFlags3 = 0;  // lock flags 64-95
  uint32_t m_Coins = 0;        // coin balance
  uint32_t m_LanguageId = 0;
  bool m_bHudEnabled = true;
  bool m_bVibrate = false;
  bool m_bMusic = true;
  bool m_bSFX = true;
  bool m_bShowHints = true;
};
