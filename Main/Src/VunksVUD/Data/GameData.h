// The set-up of the current game: teams in play order, scheme, land, seeds and modes.
#pragma once
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/DataFields.h"

class LandRefData;
class SchemeData;
class TeamData;

class GameData : public XContainer {
  ZEL_DECLARE_CLASS(GameData, XContainerClass)

 public:
  uint32_t GetNumVunks() const { return m_NumVunks; }
  void SetNumVunks(uint32_t value) { m_NumVunks = value; }
  uint32_t GetRandomSeed() const { return m_RandomSeed; }
  void SetRandomSeed(uint32_t value) { m_RandomSeed = value; }
  // Reference getters answer null when unset or when the data held a container of another
  // class; the setters take the new reference before they let go of the old one.
  SchemeData* GetScheme() const;
  void SetScheme(SchemeData* value);
  const XString& GetThemeName() const { return m_ThemeName; }
  void SetThemeName(const XString& value) { m_ThemeName = value; }
  GameDifficultyEnum GetDifficulty() const { return static_cast<GameDifficultyEnum>(m_Difficulty); }
  void SetDifficulty(GameDifficultyEnum value) { m_Difficulty = value; }
  uint32_t GetCurrentTeam() const { return m_CurrentTeam; }
  void SetCurrentTeam(uint32_t value) { m_CurrentTeam = value; }
  CheatEnum GetCheatMask() const { return static_cast<CheatEnum>(m_CheatMask); }
  void SetCheatMask(CheatEnum value) { m_CheatMask = value; }
  uint32_t GetRandLandUpdateHack() const { return m_RandLandUpdateHack; }
  void SetRandLandUpdateHack(uint32_t value) { m_RandLandUpdateHack = value; }
  uint32_t GetRandLandSeed() const { return m_RandLandSeed; }
  void SetRandLandSeed(uint32_t value) { m_RandLandSeed = value; }
  UIReturnScreen GetUIScreen() const { return static_cast<UIReturnScreen>(m_UIScreen); }
  void SetUIScreen(UIReturnScreen value) { m_UIScreen = value; }
  uint32_t GetLevelCode() const { return m_LevelCode; }
  void SetLevelCode(uint32_t value) { m_LevelCode = value; }
  LandRefData* GetLandRef() const;
  void SetLandRef(LandRefData* value);
  LogicType GetLogicType() const { return static_cast<LogicType>(m_LogicType); }
  void SetLogicType(LogicType value) { m_LogicType = value; }
  uint32_t GetCurrentChallenge() const { return m_CurrentChallenge; }
  void SetCurrentChallenge(uint32_t value) { m_CurrentChallenge = value; }
  uint32_t GetCurrentWarZone() const { return m_CurrentWarZone; }
  void SetCurrentWarZone(uint32_t value) { m_CurrentWarZone = value; }
  bool GetWarzoneGame() const { return m_WarzoneGame; }
  void SetWarzoneGame(bool value) { m_WarzoneGame = value; }
  CardsGameType GetCardsGameType() const { return static_cast<CardsGameType>(m_CardsGameType); }
  void SetCardsGameType(CardsGameType value) { m_CardsGameType = value; }

  // Array fields. They change only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XContainer*> m_Team;  // TeamData records; the teams of the match in play order

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_NumVunks = 0;      // members of all teams together
  uint32_t m_RandomSeed = 0;    // seed of the match
  ZelPtr<XContainer> m_Scheme;  // rules of the match
  XString m_ThemeName;          // landscape theme
  uint32_t m_Difficulty = 0;
  uint32_t m_CurrentTeam = 0;  // team index within Team
  uint32_t m_CheatMask = 0;    // bit n set: cheat n on
  uint32_t m_RandLandUpdateHack = 0;
  uint32_t m_RandLandSeed = 0;      // seed of the random land generator
  uint32_t m_UIScreen = 0;          // front-end screen to return to after the game
  uint32_t m_LevelCode = 0;         // the tutorial index in tutorials, 0 in campaign games
  ZelPtr<XContainer> m_LandRef;     // the landscape
  uint32_t m_LogicType = 0;         // kind of turn logic that runs the match
  uint32_t m_CurrentChallenge = 0;  // 0 to 2 tutorials, 3 onwards campaign missions
  uint32_t m_CurrentWarZone = 0;    // 0xFFFFFFFF when the game is no war zone
  bool m_WarzoneGame = false;
  uint32_t m_CardsGameType = 0;
};
