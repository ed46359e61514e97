// One team: its names, members, counters, computer control, progress and looks.
// Teams are matched by exact comparison of TeamNameId.
#pragma once
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/DataFields.h"

class RankData;

class TeamData : public XContainer {
  ZEL_DECLARE_CLASS(TeamData, XContainerClass)

 public:
  const XString& GetTeamName() const { return m_TeamName; }
  void SetTeamName(const XString& value) { m_TeamName = value; }
  const XString& GetTeamNameId() const { return m_TeamNameId; }
  void SetTeamNameId(const XString& value) { m_TeamNameId = value; }
  // Reference getters answer null when unset or when the data held a container of another
  // class; the setters take the new reference before they let go of the old one.
  RankData* GetDeathMatchRank() const;
  void SetDeathMatchRank(RankData* value);
  RankData* GetTotalMatchRank() const;
  void SetTotalMatchRank(RankData* value);
  RankData* GetNetworkRank() const;
  void SetNetworkRank(RankData* value);
  RankData* GetNetworkFriendlyRank() const;
  void SetNetworkFriendlyRank(RankData* value);
  const XString& GetGraveStone() const { return m_GraveStone; }
  void SetGraveStone(const XString& value) { m_GraveStone = value; }
  const XString& GetsSpeechBank() const { return m_sSpeechBank; }
  void SetsSpeechBank(const XString& value) { m_sSpeechBank = value; }
  const XString& GetsSpeechBankPackage() const { return m_sSpeechBankPackage; }
  void SetsSpeechBankPackage(const XString& value) { m_sSpeechBankPackage = value; }
  uint32_t GetControl() const { return m_Control; }
  void SetControl(uint32_t value) { m_Control = value; }
  uint32_t GetPlayerID() const { return m_PlayerID; }
  void SetPlayerID(uint32_t value) { m_PlayerID = value; }
  uint32_t GetVunksHealth() const { return m_VunksHealth; }
  void SetVunksHealth(uint32_t value) { m_VunksHealth = value; }
  bool GetArtilleryMode() const { return m_ArtilleryMode; }
  void SetArtilleryMode(bool value) { m_ArtilleryMode = value; }
  uint32_t GetCurrentChallenge() const { return m_CurrentChallenge; }
  void SetCurrentChallenge(uint32_t value) { m_CurrentChallenge = value; }
  uint64_t GetChallengesCompleted() const { return m_ChallengesCompleted; }
  void SetChallengesCompleted(uint64_t value) { m_ChallengesCompleted = value; }
  uint32_t GetCurrentWarZone() const { return m_CurrentWarZone; }
  void SetCurrentWarZone(uint32_t value) { m_CurrentWarZone = value; }
  uint64_t GetWarZoneCompleted() const { return m_WarZoneCompleted; }
  void SetWarZoneCompleted(uint64_t value) { m_WarZoneCompleted = value; }
  const XString& GetVictoryDance() const { return m_VictoryDance; }
  void SetVictoryDance(const XString& value) { m_VictoryDance = value; }
  const XString& GetFort() const { return m_Fort; }
  void SetFort(const XString& value) { m_Fort = value; }
  uint32_t GetAlliedGroup() const { return m_AlliedGroup; }
  void SetAlliedGroup(uint32_t value) { m_AlliedGroup = value; }
  uint32_t GetHelmet() const { return m_Helmet; }
  void SetHelmet(uint32_t value) { m_Helmet = value; }
  const XString& GetSkinColour() const { return m_SkinColour; }
  void SetSkinColour(const XString& value) { m_SkinColour = value; }
  const XString& GetHat() const { return m_Hat; }
  void SetHat(const XString& value) { m_Hat = value; }
  const XString& GetGlasses() const { return m_Glasses; }
  void SetGlasses(const XString& value) { m_Glasses = value; }
  const XString& GetMoustache() const { return m_Moustache; }
  void SetMoustache(const XString& value) { m_Moustache = value; }
  uint32_t GetCurrentTutorial() const { return m_CurrentTutorial; }
  void SetCurrentTutorial(uint32_t value) { m_CurrentTutorial = value; }
  uint8_t GetAffiliation() const { return m_Affiliation; }
  void SetAffiliation(uint8_t value) { m_Affiliation = value; }
  uint32_t GetNumVunks() const { return m_NumVunks; }
  void SetNumVunks(uint32_t value) { m_NumVunks = value; }
  bool GetDefaultTeam() const { return m_DefaultTeam; }
  void SetDefaultTeam(bool value) { m_DefaultTeam = value; }

  // Array fields. They change only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XString> m_VunkNames;     // one name per member
  XMField<uint32_t> m_VunkClasses;  // one eVunkClass value per member

  static ZelResult InitClass(ZelClass* cls);

 private:
  XString m_TeamName;    // name shown for the team
  XString m_TeamNameId;  // identity of the team (built-in teams hold a text key such as "Team.Name.0")
  ZelPtr<XContainer> m_DeathMatchRank;       // counters of ordinary matches
  ZelPtr<XContainer> m_TotalMatchRank;       // counters of all matches
  ZelPtr<XContainer> m_NetworkRank;          // counters of network matches
  ZelPtr<XContainer> m_NetworkFriendlyRank;  // counters of friendly network matches
  XString m_GraveStone;                      // gravestone item name
  XString m_sSpeechBank;                     // speech bank name
  XString m_sSpeechBankPackage;              // package of the speech bank
  uint32_t m_Control = 0;                    // a TeamControl value
  uint32_t m_PlayerID = 0;
  uint32_t m_VunksHealth = 0;          // member health given by a campaign set-up
  bool m_ArtilleryMode = false;        // copied from the scheme when a match is set up
  uint32_t m_CurrentChallenge = 0;     // 0 to 2 the tutorials, 3 onwards the campaign missions
  uint64_t m_ChallengesCompleted = 0;  // completion record of the challenges
  uint32_t m_CurrentWarZone = 0;       // progress in the war-zone list
  uint64_t m_WarZoneCompleted = 0;     // completion record of the war zones
  XString m_VictoryDance;              // victory dance item name
  XString m_Fort;                      // fort item name
  uint32_t m_AlliedGroup = 0;          // alliance group in a match
  uint32_t m_Helmet = 0;               // helmet index
  XString m_SkinColour;                // skin colour item name
  XString m_Hat;                       // hat item name
  XString m_Glasses;                   // glasses item name
  XString m_Moustache;                 // moustache item name
  uint32_t m_CurrentTutorial = 0;      // progress in the tutorials
  uint8_t m_Affiliation = 0;           // an Affiliation value
  uint32_t m_NumVunks = 0;             // number of members that take part
  bool m_DefaultTeam = false;          // a built-in team, not made by the player
};
