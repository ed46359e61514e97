/*
 * Hands the class objects of the data library to the engine in two separate groups: the data
 * containers, and the two save services. Each call passes the address of a class object obtained
 * from StaticClass, so this is the one place that needs the headers of all these classes together.
 */
#include "VunksVUD/Data/DataClasses.h"

#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/GameFeedbackData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/MiscLogicData.h"
#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Data/TrophyData.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Data/XCustomDraw.h"
#include "VunksVUD/Data/XDirectionalPatch.h"
#include "VunksVUD/Data/XLiquidPatch.h"
#include "VunksVUD/Data/XWaterBack.h"
#include "VunksVUD/Data/XWaterFront.h"

// A new container class needs its line here: NewData creates objects by class id and yields null
// for a class that is not registered. CardPackParserMan belongs to this group, not to the save
// services below.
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
  ZelRegisterClass(XWaterFront::StaticClass());
  ZelRegisterClass(XWaterBack::StaticClass());
  ZelRegisterClass(XCustomDraw::StaticClass());
  ZelRegisterClass(XLiquidPatch::StaticClass());
  ZelRegisterClass(XDirectionalPatch::StaticClass());
  ZelRegisterClass(MiscLogicData::StaticClass());
  ZelRegisterClass(CardPackParserMan::StaticClass());
}

// Kept apart from RegisterDataClasses, so calling that function alone leaves the auto-save and the
// cloud sync unregistered.
void RegisterSaveServiceClasses() {
  ZelRegisterClass(AutoSaveMan::StaticClass());
  ZelRegisterClass(CloudFileMan::StaticClass());
}
