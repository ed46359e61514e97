/*
 * Hands the class objects of the online services to ZelRegisterClass one after another, ServerMan
 * first; a service added to this folder needs its own call here.
 */
#include "VunksVUD/Online/OnlineClasses.h"

#include "VunksVUD/Online/AchievementsMan.h"
#include "VunksVUD/Online/ExternalAccountsMan.h"
#include "VunksVUD/Online/LeaderboardsMan.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "XBase/ZelClass.h"

void RegisterOnlineClasses() {
  ZelRegisterClass(ServerMan::StaticClass());
  ZelRegisterClass(Q7_FriendsMan::StaticClass());
  ZelRegisterClass(ExternalAccountsMan::StaticClass());
  ZelRegisterClass(AchievementsMan::StaticClass());
  ZelRegisterClass(LeaderboardsMan::StaticClass());
}
