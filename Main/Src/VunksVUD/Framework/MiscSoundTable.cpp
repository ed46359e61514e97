/*
 * Turns a sound index into a name through a constant table. One lookup hands out the bare entry,
 * the other builds the bank path from the same entry in a static buffer. Both test the index
 * against kNumMiscSounds first and answer an empty string beyond it, so neither returns null for a
 * bad index. A new name needs kNumMiscSounds raised with it: too many names do not compile, while
 * too few leave null entries that still pass the range test.
 */
#include "VunksVUD/Framework/MiscSoundTable.h"

#include <cstdio>

namespace {

// The "Misc" set, by index: each the file name of one sound (10 repeats 8, 128 repeats 127 and
// 131 carries its extension, as the sound files are named).
constexpr const char* kMiscSounds[kNumMiscSounds] = {
    "airstrike", "bananaimpact", "blowtorch", "camerapan", "communicator", "Cough_1", "Cough_2", "Cough_3",
    "crowd1", "crowd2", "crowd1", "crateimpact", "cratepop", "crossimpact", "cursorselect", "dragonimpact",
    "dragonrelease", "error", "explosion_1", "explosion_2", "explosion_3", "explosion_4", "explosion_5",
    "explosion_6", "firepunchimpact", "fuse", "girderimpact", "grenadebounce_1", "jetpackfinish",
    "jetpackloop1", "jetpackloop2", "jetpackstart", "kamikazerelease", "MineArm", "minedud", "mineimpact",
    "minetick", "morse", "ninjaropefire", "ninjaropeimpact", "oildrumimpact", "pausetick", "ricochet",
    "rocketpowerup", "rocketrelease", "sheepbaa_1", "sheepbaa_2", "sheepbaa_3", "shotgunfire", "shotgunreload",
    "snotplop", "splash", "splish", "startround", "suddendeath", "teleport_in", "teleport_out", "throwpowerup",
    "throwrelease", "timertick", "twang1", "twang2", "twang3", "twang4", "twang5", "twang6", "uzifire",
    "walkcompress", "walkexpand", "weaponhoming", "vunkimpact", "vunklanding", "vunkpop", "vunkspring",
    "donkeybray", "holyhandbounce1", "holyhandbounce2", "holyhandhal", "sheepfanfare", "sheepflaploop", "prod",
    "baseballbatimpact", "bfloLaunch", "bfloLoop", "bfloSnort1", "bfloSnort2", "bunkBustFall", "bunkBustDrill",
    "fehighlight", "fetoggle", "fenegative", "hotseattick", "Petrol_Bomb_Fire_Loop", "Fire_Hiss", "FireHiss2",
    "FireHiss3", "Petrol_Bomb_Ignite_1", "Petrol_Bomb_Impact", "Gas_Hiss", "Gas_Pump", "Gas_Pump_Loop",
    "Armageddon_Incoming", "Armageddon_Rumble_Loop", "Earthquake_Loop", "magnetDrop", "sentryBeeps2",
    "sentryFireLoop", "sentryServoLoop", "sentryPlace", "Emergency_Teleport", "pneuDrillLoop", "boomThrowLoop",
    "boomHitLand", "boomHitObj", "boomHitVunk1", "lightningThund", "lightningHit", "Scream_1", "Worship_SFX",
    "Ferret_Loop", "Ferret_Trigger", "Target", "Invis_In", "Invis_Out", "Termite_Run", "Termite_Dig",
    "Steal_SFX", "Armageddon_Incoming_02", "Armageddon_Incoming_02", "bananaimpact_02", "bananaimpact_03",
    "bfloSnort3.caf", "crateimpact_02", "crateimpact_03", "OldLadyLoop", "OldLadyLaunch_01", "OldLadyLaunch_02",
    "OldLadyLaunch_03", "OldLadyLaunch_04", "OldLadyMutter_01", "OldLadyMutter_02", "OldLadyMutter_03",
    "OldLadyMutter_04", "OldLadyMutter_05", "BoggyBChopper", "BoggyBDrop", "BoggyBChopperRelease",
    "SpamLauncherFire", "HomingPigeonRelease_01", "HomingPigeonRelease_02", "Notification", "CoinCrateCollect",
    "AsyncSuccess", "AsyncFailure", "BlackHoleBomb", "BlackHoleBombRelease", "NorasVirusRelease",
    "NorasVirusSneeze_01", "NorasVirusSneeze_02", "PlayingCardPurchase", "PlayingCardViewed", "PlayingCardUsed",
    "PlayingCardRemoved", "PlayingCardSolarFlare", "PlayingCardFlood", "ParachuteOpen", "ParachuteClose",
    "CrateCollectUtil", "CrateCollectWeapon", "bandagerip", "DefaultThrow", "FirePunchFire", "HomingFire",
    "grenadebounce_2", "grenadebounce_3", "grenadebounce_4", "grenadebounce_5", "fereject", "WingFlapLoop",
    "Duzuz3Logo", "SkipGo", "VunkImpactLandscape", "AirplanePassBy", "AirstrikeWhistle", "SleighPassBy",};

// The buffer of the name formatter.
char g_MiscSoundName[96];

}  // namespace

// The result points at a string literal, so it stays valid and unchanged through later calls. The
// index is unsigned: a -1 passed in arrives as a huge number and gets the empty string.
const char* GetMiscSoundEntry(uint32_t index) { return index < kNumMiscSounds ? kMiscSounds[index] : ""; }

// Two results held side by side are the same pointer: after calls for 8 and then 9, both read
// "Misc/crowd2".
const char* GetMiscSoundName(uint32_t index) {
  if (index >= kNumMiscSounds) {
    // An index beyond the table empties the buffer too, so a name fetched earlier is lost here as
    // well.
    g_MiscSoundName[0] = '\0';
    return g_MiscSoundName;
  }
  // The prefix takes 5 bytes and the terminator 1, which leaves 90 of the 96 for the file name. A
  // longer one would be cut, still terminated.
  std::snprintf(g_MiscSoundName, sizeof(g_MiscSoundName), "Misc/%s", kMiscSounds[index]);
  return g_MiscSoundName;
}
