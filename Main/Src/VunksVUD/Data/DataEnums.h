// The enumerations that the game data containers store, with the type records that name their
// members for archives, text output and editors. A member's value is its position from 0; the
// containers store each value in 32 bits (an Affiliation in 8).
#pragma once
#include <cstdint>

#include "XCtr/XFieldDescriptor.h"

// Who plays a team (TeamData Control).
enum TeamControl : uint32_t {
  kUser,
  kCPUCharacter1,
  kCPUCharacter2,
  kCPUCharacter3,
  kCPUCharacter4,
  kCPUCharacter5,
  kTeamController_Num
};

// The side a team has taken (TeamData Affiliation).
enum Affiliation : uint32_t { kAffiliation_None, kAffiliation_Dark, kAffiliation_Light, kAffiliation_Num };

// The class of one Vunk (elements of TeamData VunkClasses).
enum eVunkClass : uint32_t { kSoldier, kScout, kScientist, kHeavy, kNumClasses };

// How the land of a game is made (LandRefData LandscapeType).
enum LandRefType : uint32_t {
  kLandRefType_ElectRand,
  kLandRefType_QuickRand,
  kLandRefType_FixedRand,
  kLandRefType_ImageFile,
  kLandRefType_ImageMask,
  kLandRefType_Fortified
};

// Skill of the computer players (GameData Difficulty).
enum GameDifficultyEnum : uint32_t { kGamePro, kGameIntermediate, kGameBeginner, kNumGameDifficulties };

// Cheat numbers; GameData CheatMask holds them as bits (bit n set = cheat n on), so a mask
// value need not be one of the members.
enum CheatEnum : uint32_t {
  kNoCheats,
  kCheatLandscape001,
  kCheatLandscape002,
  kCheatLandscape003,
  kCheatLandscape004,
  kCheatLandscape005,
  kCheatLandscape006,
  kCheatLandscape007,
  kCheatLandscape008,
  kCheatLandscape009,
  kCheatLandscape010,
  kCheatLandscape011,
  kCheatLandscape012,
  kCheatChallengeSoak,
  kNumCheatsPlusOne
};

// The front-end screen to show when a game ends.
enum UIReturnScreen : uint32_t {
  kSplashScreen,
  kMainMenu,
  kQuickGame,
  kPlayGame,
  kWifi,
  kChallenge,
  kTutorialReturn,
  kPlayerReview,
  kUpsellScreen,
  kSurvival,
  kWarZone,
  kAsyncScreen,
  kNextChallenge
};

// The kind of turn logic that runs a match.
enum LogicType : uint32_t {
  kLogicTypeTurn,
  kLogicTypeTutorial,
  kLogicTypeChallenge,
  kLogicTypeFireingRange,
  kLogicTypeSurvival,
  kLogicTypeWarZone
};

// How cards take part in a match.
enum CardsGameType : uint32_t { kCardsGameType_None, kCardsGameType_Random, kCardsGameType_PlayerCards };

// Type records: the enumeration's name and its member names in value order, null-terminated.
extern const XSubTypeRecord g_TeamControlEnum;
extern const XSubTypeRecord g_AffiliationEnum;
extern const XSubTypeRecord g_eVunkClassEnum;
extern const XSubTypeRecord g_LandRefTypeEnum;
extern const XSubTypeRecord g_GameDifficultyEnum;
extern const XSubTypeRecord g_CheatEnum;
extern const XSubTypeRecord g_UIReturnScreenEnum;
extern const XSubTypeRecord g_LogicTypeEnum;
extern const XSubTypeRecord g_CardsGameTypeEnum;
