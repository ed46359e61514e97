#include "GameLogicProbes.h"

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

// Returned by reference so that a caller can clear it; entries otherwise pile up for the life of
// the process.
std::vector<std::string>& CreationLog() {
  static std::vector<std::string> log;
  return log;
}

// For CameraMan this makes ProbeCameraMan under CLSID_CameraMan, but both the class record and the
// log entry say "CameraMan", without the prefix.
#define GAME_LOGIC_PROBE(N)                                                                                  \
  class Probe##N : public BaseManager {                                                                      \
    ZEL_DECLARE_CLASS(Probe##N, XEntityClass)                                                                \
                                                                                                             \
   public:                                                                                                   \
    void Initialize() override { CreationLog().push_back(#N); }                                              \
  };                                                                                                         \
  ZEL_CLASS_RECORD(Probe##N, #N, CLSID_##N, &g_VunksVUDUnit, 0);                                             \
  XEntityClass Probe##N::s_Class(&s_Probe##N##_Record, BaseManager::StaticClass(), &ZelFactory<Probe##N>);

#define GAME_LOGIC_PROBES(X) \
  X(BackgroundMan) X(LandscapeMan) X(ExplosionMan) X(CameraMan) X(AIMan) X(CardsMan) X(GravestoneMan) \
  X(VunkClassMan) X(VunkMan) X(WeaponMan) X(StatsMan) X(CrateMan) X(TurnLogic) X(Tutorial1) X(Tutorial2) \
  X(Tutorial3) X(BaseTutorial) X(HudMan) X(Q7_HotSeatManager)

GAME_LOGIC_PROBES(GAME_LOGIC_PROBE)

void RegisterGameLogicProbes() {
// Carries its own semicolon because the list separates its entries with spaces only.
#define REGISTER_PROBE(N) ZelRegisterClass(Probe##N::StaticClass());
  GAME_LOGIC_PROBES(REGISTER_PROBE)
}
