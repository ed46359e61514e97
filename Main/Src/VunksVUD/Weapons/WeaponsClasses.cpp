/*
 * Hands the class objects of the weapon manager, the held weapon, the rounds and the other weapon
 * entities to the engine's registry, in one straight run of calls. There is no condition and no
 * result to check, and the code keeps no state of its own. The calls' order is the order in which
 * the registry receives the classes; the order of the includes has no effect on it. Each call
 * needs the full declaration of its class, so a new class takes both an include and a call.
 */
#include "VunksVUD/Weapons/WeaponsClasses.h"

#include "VunksVUD/Weapons/BaseballBatRound.h"
#include "VunksVUD/Weapons/BazookaRound.h"
#include "VunksVUD/Weapons/BlowTorchRound.h"
#include "VunksVUD/Weapons/ClusterRound.h"
#include "VunksVUD/Weapons/DirectFireRound.h"
#include "VunksVUD/Weapons/ElectromagnetRound.h"
#include "VunksVUD/Weapons/FirePunchRound.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/GasPumpRound.h"
#include "VunksVUD/Weapons/GrenadeRound.h"
#include "VunksVUD/Weapons/NinjaRope.h"
#include "VunksVUD/Weapons/MineRound.h"
#include "VunksVUD/Weapons/NorasVirusRound.h"
#include "VunksVUD/Weapons/PetrolBombRound.h"
#include "VunksVUD/Weapons/ProdRound.h"
#include "VunksVUD/Weapons/ProjectileRound.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/Weapons/ShotgunRound.h"
#include "VunksVUD/Weapons/UziRound.h"
#include "VunksVUD/Weapons/Weapon.h"
// The walkers and the concrete donkey.
#include "VunksVUD/Weapons/BuffaloRound.h"
#include "VunksVUD/Weapons/ConcreteDonkeyRound.h"
#include "VunksVUD/Weapons/OldWomanRound.h"
#include "VunksVUD/Weapons/SheepRound.h"
#include "VunksVUD/Weapons/WeaponMan.h"
// The thrown specials, the strikes and the meteors.
#include "VunksVUD/Weapons/HomingRound.h"
#include "VunksVUD/Weapons/HomingPigeonRound.h"
#include "VunksVUD/Weapons/StrikePlane.h"
#include "VunksVUD/Weapons/AirStrikeRound.h"
#include "VunksVUD/Weapons/GasStrikeRound.h"
#include "VunksVUD/Weapons/NapalmStrikeRound.h"
#include "VunksVUD/Weapons/DynamiteRound.h"
#include "VunksVUD/Weapons/PipeBombRound.h"
#include "VunksVUD/Weapons/BananaRound.h"
#include "VunksVUD/Weapons/HolyHandGrenadeRound.h"
#include "VunksVUD/Weapons/KamikazeRound.h"
#include "VunksVUD/Weapons/DragonBallRound.h"
#include "VunksVUD/Weapons/ArmageddonRound.h"
// The late specials.
#include "VunksVUD/Weapons/BlackholeRound.h"
#include "VunksVUD/Weapons/BoggyBRound.h"
#include "VunksVUD/Weapons/BoomerangRound.h"
#include "VunksVUD/Weapons/BunkerBusterRound.h"
#include "VunksVUD/Weapons/EarthquakeRound.h"
// The decorative beams.
#include "VunksVUD/Weapons/LaserLightFantastic.h"

// Every call runs each time this function does; nothing here guards against a second run.
void RegisterWeaponsClasses() {
  ZelRegisterClass(WeaponMan::StaticClass());
  ZelRegisterClass(Weapon::StaticClass());
  // The general Round goes in ahead of the mine and the electromagnet, which the weapon manager
  // launches through a Round pointer.
  ZelRegisterClass(Round::StaticClass());
  ZelRegisterClass(ProjectileRound::StaticClass());
  ZelRegisterClass(BazookaRound::StaticClass());
  ZelRegisterClass(GrenadeRound::StaticClass());
  ZelRegisterClass(ClusterRound::StaticClass());
  ZelRegisterClass(DirectFireRound::StaticClass());
  ZelRegisterClass(ShotgunRound::StaticClass());
  ZelRegisterClass(UziRound::StaticClass());
  ZelRegisterClass(FirePunchRound::StaticClass());
  ZelRegisterClass(ProdRound::StaticClass());
  ZelRegisterClass(BlowTorchRound::StaticClass());
  ZelRegisterClass(BaseballBatRound::StaticClass());
  ZelRegisterClass(GasPumpRound::StaticClass());
  ZelRegisterClass(NorasVirusRound::StaticClass());
  ZelRegisterClass(NinjaRope::StaticClass());
  // The manager takes this class from its pool and checks the type with a dynamic cast before a
  // launch, as it does for mines.
  ZelRegisterClass(ElectromagnetRound::StaticClass());
  // Unlike mines and magnets, a placed gun does not pass through LaunchPlaced: it is set down by
  // its own Place.
  ZelRegisterClass(SentryGun::StaticClass());
  ZelRegisterClass(MineRound::StaticClass());
  ZelRegisterClass(PetrolBombRound::StaticClass());
  ZelRegisterClass(Flame::StaticClass());
  // The thrown specials, the strikes and the meteors.
  ZelRegisterClass(HomingRound::StaticClass());
  ZelRegisterClass(HomingPigeonRound::StaticClass());
  // The plane goes in before the three strike rounds.
  ZelRegisterClass(StrikePlane::StaticClass());
  ZelRegisterClass(AirStrikeRound::StaticClass());
  ZelRegisterClass(GasStrikeRound::StaticClass());
  ZelRegisterClass(NapalmStrikeRound::StaticClass());
  ZelRegisterClass(DynamiteRound::StaticClass());
  ZelRegisterClass(PipeBombRound::StaticClass());
  ZelRegisterClass(BananaRound::StaticClass());
  ZelRegisterClass(HolyHandGrenadeRound::StaticClass());
  ZelRegisterClass(KamikazeRound::StaticClass());
  ZelRegisterClass(DragonBallRound::StaticClass());
  ZelRegisterClass(ArmageddonRound::StaticClass());
  // The walkers and the concrete donkey.
  ZelRegisterClass(SheepRound::StaticClass());
  // The walkers follow a different order here from their includes, which run alphabetically;
  // sorting these calls to match would change the order of registration.
  ZelRegisterClass(OldWomanRound::StaticClass());
  ZelRegisterClass(BuffaloRound::StaticClass());
  ZelRegisterClass(ConcreteDonkeyRound::StaticClass());
  // The late specials.
  ZelRegisterClass(BunkerBusterRound::StaticClass());
  ZelRegisterClass(EarthquakeRound::StaticClass());
  ZelRegisterClass(BoggyBRound::StaticClass());
  ZelRegisterClass(BoomerangRound::StaticClass());
  // Last of its group here although its header comes first among the late specials, another place
  // where the two lists differ.
  ZelRegisterClass(BlackholeRound::StaticClass());
  // The decorative beams.
  ZelRegisterClass(LaserLightFantastic::StaticClass());
}
