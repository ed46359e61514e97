#include "VunksVUD/Ui/FrontEndGraphics.h"

namespace {

// In id order. The weapon icons' sprite sets are named after their identifiers.
constexpr FrontEndGraphic kGraphics[] = {
    {0, "kGraphicID_WIP", "WIP"},
    {15, "kGraphicID_Back", "BackButton"},
    {54, "kGraphicID_WeaponIconBackdrop", "WeaponIconBackdrop"},
    {55, "kGraphicID_UtilityIconBackdrop", "UtilityIconBackdrop"},
    {56, "kGraphicID_WeaponIconBackdropHighlight", "WeaponIconBackdropHighlight"},
    {57, "kGraphicID_WeaponDelayIcon", "WeaponDelayIcon"},
    {58, "kGraphicID_AirStrikeIcon", "AirStrikeIcon"},
    {59, "kGraphicID_ArmageddonIcon", "ArmageddonIcon"},
    {60, "kGraphicID_BananaBombIcon", "BananaBombIcon"},
    {61, "kGraphicID_BaseballBatIcon", "BaseballBatIcon"},
    {62, "kGraphicID_BazookaIcon", "BazookaIcon"},
    {63, "kGraphicID_BlackHoleGrenadeIcon", "BlackHoleGrenadeIcon"},
    {64, "kGraphicID_BlowtorchIcon", "BlowtorchIcon"},
    {65, "kGraphicID_BoggyBIcon", "BoggyBIcon"},
    {66, "kGraphicID_BoomerangIcon", "BoomerangIcon"},
    {67, "kGraphicID_BridgeKitIcon", "BridgeKitIcon"},
    {68, "kGraphicID_BuffaloOfLiesIcon", "BuffaloOfLiesIcon"},
    {69, "kGraphicID_BunkerbusterIcon", "BunkerbusterIcon"},
    {70, "kGraphicID_ClusterGrenadeIcon", "ClusterGrenadeIcon"},
    {71, "kGraphicID_ConcreteDonkeyIcon", "ConcreteDonkeyIcon"},
    {72, "kGraphicID_DragonBallIcon", "DragonBallIcon"},
    {73, "kGraphicID_DynamiteIcon", "DynamiteIcon"},
    {74, "kGraphicID_EarthquakeIcon", "EarthquakeIcon"},
    {75, "kGraphicID_EmergencyTeleportIcon", "EmergencyTeleportIcon"},
    {76, "kGraphicID_FirepunchIcon", "FirepunchIcon"},
    {77, "kGraphicID_GasPumpIcon", "GasPumpIcon"},
    {78, "kGraphicID_GasStrikeIcon", "GasStrikeIcon"},
    {79, "kGraphicID_GirderIcon", "GirderIcon"},
    {80, "kGraphicID_GrenadeIcon", "GrenadeIcon"},
    {81, "kGraphicID_GrenadeLauncherIcon", "GrenadeLauncherIcon"},
    {82, "kGraphicID_HolyHandGrenadeIcon", "HolyHandGrenadeIcon"},
    {83, "kGraphicID_HomingMissileIcon", "HomingMissileIcon"},
    {84, "kGraphicID_HomingPigeonIcon", "HomingPigeonIcon"},
    {85, "kGraphicID_JetPackIcon", "JetPackIcon"},
    {86, "kGraphicID_KamikazeIcon", "KamikazeIcon"},
    {87, "kGraphicID_LightningStrikeIcon", "LightningStrikeIcon"},
    {88, "kGraphicID_MagnetBlueIcon", "MagnetBlueIcon"},
    {89, "kGraphicID_MagnetRedIcon", "MagnetRedIcon"},
    {90, "kGraphicID_MineIcon", "MineIcon"},
    {91, "kGraphicID_NapalmStrikeIcon", "NapalmStrikeIcon"},
    {92, "kGraphicID_NinjaRopeIcon", "NinjaRopeIcon"},
    {93, "kGraphicID_NorasVirusIcon", "NorasVirusIcon"},
    {94, "kGraphicID_OldLadyIcon", "OldLadyIcon"},
    {95, "kGraphicID_ParachuteIcon", "ParachuteIcon"},
    {96, "kGraphicID_PetrolBombIcon", "PetrolBombIcon"},
    {97, "kGraphicID_PnumaticDrillIcon", "PnumaticDrillIcon"},
    {98, "kGraphicID_ProdIcon", "ProdIcon"},
    {99, "kGraphicID_SentryGunIcon", "SentryGunIcon"},
    {100, "kGraphicID_SheepIcon", "SheepIcon"},
    {101, "kGraphicID_ShotgunIcon", "ShotgunIcon"},
    {102, "kGraphicID_SkipGoIcon", "SkipGoIcon"},
    {103, "kGraphicID_SuperSheepIcon", "SuperSheepIcon"},
    {104, "kGraphicID_SurrenderIcon", "SurrenderIcon"},
    {105, "kGraphicID_TeleportIcon", "TeleportIcon"},
    {106, "kGraphicID_UziIcon", "UziIcon"},
};

}  // namespace

const FrontEndGraphic* GetFrontEndGraphic(int32_t id) {
  for (const FrontEndGraphic& g : kGraphics)
    if (g.id == id) return &g;
  return &kGraphics[0];
}
