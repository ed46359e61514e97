/*
 * Supplies the text names of the stored enumerations. Each enumeration has a null-terminated list
 * of its member names and a type record that pairs the list with the type's name. GameData's field
 * records point at some of these type records, which is how its enum descriptors come to the
 * names. A name's position is its value, so each list has to change together with its enumeration
 * in the header.
 */
#include "VunksVUD/Data/DataEnums.h"

namespace {
// The closing count member is listed like any other, so kTeamController_Num is the name of value
// 6.
const char* const kTeamControlNames[] = {
    "kUser",          "kCPUCharacter1", "kCPUCharacter2",      "kCPUCharacter3",
    "kCPUCharacter4", "kCPUCharacter5", "kTeamController_Num", nullptr};
const char* const kAffiliationNames[] = {"kAffiliation_None", "kAffiliation_Dark", "kAffiliation_Light",
                                         "kAffiliation_Num", nullptr};
const char* const kVunkClassNames[] = {"kSoldier", "kScout", "kScientist", "kHeavy", "kNumClasses", nullptr};
// This enumeration has no count member, so the terminator directly follows the last real value, 5.
const char* const kLandRefTypeNames[] = {"kLandRefType_ElectRand",
                                         "kLandRefType_QuickRand",
                                         "kLandRefType_FixedRand",
                                         "kLandRefType_ImageFile",
                                         "kLandRefType_ImageMask",
                                         "kLandRefType_Fortified",
                                         nullptr};
// Runs from the strongest to the weakest, so a difficulty left at 0 reads as kGamePro.
const char* const kGameDifficultyNames[] = {"kGamePro", "kGameIntermediate", "kGameBeginner",
                                            "kNumGameDifficulties", nullptr};
// Positions are cheat numbers, not mask bits. Cheat 3 sets bit 3, giving a mask of 8, while
// looking up 8 as a value in this list gives kCheatLandscape008.
const char* const kCheatNames[] = {
    "kNoCheats",          "kCheatLandscape001",  "kCheatLandscape002", "kCheatLandscape003",
    "kCheatLandscape004", "kCheatLandscape005",  "kCheatLandscape006", "kCheatLandscape007",
    "kCheatLandscape008", "kCheatLandscape009",  "kCheatLandscape010", "kCheatLandscape011",
    "kCheatLandscape012", "kCheatChallengeSoak", "kNumCheatsPlusOne",  nullptr};
const char* const kUIReturnScreenNames[] = {
    "kSplashScreen", "kMainMenu",       "kQuickGame",     "kPlayGame",     "kWifi",
    "kChallenge",    "kTutorialReturn", "kPlayerReview",  "kUpsellScreen", "kSurvival",
    "kWarZone",      "kAsyncScreen",    "kNextChallenge", nullptr};
// The spelling of each text follows its enumerator exactly, kLogicTypeFireingRange included; that
// one is value 3.
const char* const kLogicTypeNames[] = {"kLogicTypeTurn",
                                       "kLogicTypeTutorial",
                                       "kLogicTypeChallenge",
                                       "kLogicTypeFireingRange",
                                       "kLogicTypeSurvival",
                                       "kLogicTypeWarZone",
                                       nullptr};
const char* const kCardsGameTypeNames[] = {"kCardsGameType_None", "kCardsGameType_Random",
                                           "kCardsGameType_PlayerCards", nullptr};
}  // namespace

// Constants at namespace scope are private to their source file by default in C++. The extern
// declarations in the included header are what make these records visible to others. The middle
// member stays null here; the reference fields use it to mark a record that names a class.
const XSubTypeRecord g_TeamControlEnum = {"TeamControl", nullptr, kTeamControlNames};
const XSubTypeRecord g_AffiliationEnum = {"Affiliation", nullptr, kAffiliationNames};
const XSubTypeRecord g_eVunkClassEnum = {"eVunkClass", nullptr, kVunkClassNames};
const XSubTypeRecord g_LandRefTypeEnum = {"LandRefType", nullptr, kLandRefTypeNames};
const XSubTypeRecord g_GameDifficultyEnum = {"GameDifficultyEnum", nullptr, kGameDifficultyNames};
const XSubTypeRecord g_CheatEnum = {"CheatEnum", nullptr, kCheatNames};
const XSubTypeRecord g_UIReturnScreenEnum = {"UIReturnScreen", nullptr, kUIReturnScreenNames};
const XSubTypeRecord g_LogicTypeEnum = {"LogicType", nullptr, kLogicTypeNames};
const XSubTypeRecord g_CardsGameTypeEnum = {"CardsGameType", nullptr, kCardsGameTypeNames};
