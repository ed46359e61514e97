#include "VunksVUD/Data/DataClasses.h"

#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/GameFeedbackData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Data/TrophyData.h"
#include "VunksVUD/Data/WeaponSchemeData.h"

void RegisterDataClasses() {
  ZelRegisterClass(StringName::StaticClass());
  ZelRegisterClass(RankData::StaticClass());
  ZelRegisterClass(TeamData::StaticClass());
  ZelRegisterClass(WeaponSchemeData::StaticClass());
  ZelRegisterClass(SchemeData::StaticClass());
  ZelRegisterClass(TrophyData::StaticClass());
  ZelRegisterClass(SaveGameData::StaticClass());
  ZelRegisterClass(LandRefData::StaticClass());
  ZelRegisterClass(GameData::StaticClass());
  ZelRegisterClass(GameFeedbackData::StaticClass());
}
