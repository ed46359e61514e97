/*
 * Holds the fixed table of front-end graphics and turns an id or a name into an entry ready to
 * draw. The table rows are built by two small constexpr makers, and an entry's derived values are
 * worked out on its first fetch through GetFrontEndGraphic: texture coordinates and pixel sizes
 * for an image, clip indices for a mesh. The resolved flag in the entry records that this is done,
 * so later fetches return at once. The two Find functions only translate names into ids and Peek
 * only reads, so none of them resolves anything. The table is shared, mutable state changed
 * without a lock here, so first fetches must not overlap between threads.
 */
#include "VunksVUD/Ui/FrontEndGraphics.h"

#include <cstdlib>
#include <cstring>

#include "XBase/ZelPtr.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XResourceInstance.h"

namespace {

// The scene bin a mesh graphic's instance is made in while its clips are read.
constexpr uint8_t kMeshSceneBin = 27;

// Builds a table row for a flat picture, either from a named resource or from a texture file. The
// rectangle is passed as left, right, top, bottom, not as left, top, right, bottom: the Back row's
// 21, 110, 17, 117 means columns 21 to 110 and rows 17 to 117. Both ends are inclusive texel
// positions counted from the top left. Being constexpr, it lets the table be built from constants
// before any run-time code asks for a graphic.
constexpr FrontEndGraphic Image(int32_t id, const char* name, const char* resource, const char* file,
                                const char* largeFile, int32_t left, int32_t right, int32_t top, int32_t bottom,
                                int32_t textureWidth, int32_t textureHeight) {
  // The empty braces matter: fields not assigned below, such as resolved, the pixel sizes and the
  // clip names, start from a defined empty state. GetFrontEndGraphic depends on resolved starting
  // as 0, or it would hand out an entry whose frameRect was never worked out.
  FrontEndGraphic g{};
  // The id repeats the row's position in the table and the two must agree. GetFrontEndGraphic
  // picks an entry by position while the Find functions return this field, so a row inserted in
  // the middle without renumbering would make a name lead to the wrong picture.
  g.id = id;
  g.name = name;
  // The kind selects the way the entry is resolved later, and with it which part of frameRect gets
  // filled. Mesh overwrites this value after calling here.
  g.kind = FrontEndGraphic::kImage;
  // The rows give either a resource name or a file path, with null for the other. A null here
  // keeps the row out of FindFrontEndGraphicIdByResource, so the MoreGamesIcon rows, for example,
  // can be reached by identifier but not by resource.
  g.resourceName = resource;
  g.filePath = file;
  // A second file, given only by the Facebook and Twitter icon rows and null elsewhere. Resolving
  // does not look at it: the texture coordinates are fractions, so they fit a texture of another
  // size as long as its layout has the same proportions.
  g.largeScreenFilePath = largeFile;
  // A left of -1 marks a row with no rectangle, as the Placeholder rows have, and
  // GetFrontEndGraphic then leaves the entry unresolved. A left greater than right is valid and
  // means a mirrored picture: LargeFort1 runs from 13 to 114 and LargeFort1Mirrored from 114 to 13
  // over the same texels.
  g.left = left;
  g.right = right;
  g.top = top;
  g.bottom = bottom;
  // The size of the whole texture, not of the rectangle, because it is the divisor that turns
  // texels into fractions. Several rows can share one sheet this way: the eight Gold frames are
  // 32-texel squares in a texture of 128 by 64. Both sizes must be above 0 for the entry to be
  // resolved.
  g.textureWidth = textureWidth;
  g.textureHeight = textureHeight;
  return g;
}

// Builds a table row for an animated mesh on top of Image. Up to two clips are named here; a null
// name means the slot has no clip, as in CoinCrate, which has only the first, or GoldenCrate,
// which has neither. The width and height are fixed numbers in the row, since resolving a mesh
// reads only its clips and does not measure it.
constexpr FrontEndGraphic Mesh(int32_t id, const char* name, const char* resource, const char* clipA,
                               const char* clipB, float width, float height) {
  // A mesh has no files and no rectangle, so those arguments are null and -1. The -1 values are
  // never divided by, because GetFrontEndGraphic tests the kind first and sends meshes down the
  // other path.
  FrontEndGraphic g = Image(id, name, resource, nullptr, nullptr, -1, -1, -1, -1, -1, -1);
  // Has to come after the call to Image, which marks the row as a picture. Without this line the
  // -1 rectangle would keep the entry unresolved on every fetch.
  g.kind = FrontEndGraphic::kMesh;
  // Kept apart from pixelWidth and pixelHeight, which only ResolveImage writes. Code that needs a
  // mesh's size has to read these two fields, since the pixel sizes of a mesh entry stay at their
  // starting value.
  g.meshWidth = width;
  g.meshHeight = height;
  // Rows may share one mesh and differ only in these names. The three AsyncSending rows all use
  // AsyncSend, one with ASyncSendInformation in the second slot and the others with ASyncCross or
  // ASyncTick in the first. The names are turned into indices by ResolveMesh and are not changed
  // by it.
  g.animNames[FrontEndGraphic::kClipA] = clipA;
  g.animNames[FrontEndGraphic::kClipB] = clipB;
  return g;
}

// A macro and not a constant, because adjacent string literals are joined by the compiler: the
// prefix followed by a file name in a row becomes one literal that the row's pointer can refer to,
// with no string built at run time. It is undefined again right after the table, so the short name
// does not reach further code.
#define STREAMED "bundles:/Frontend/Streamed Resources/"
// The same joining for the flag textures. Most of these rows are 64 by 32 pictures used whole, but
// CountryNone takes rows 88 to 255 of a 256-texel square, which gives 168 rows, so code must not
// assume one shape for all flags.
#define FLAGS "common:/FlagToggle/"

// By id. Only resolved, frameRect and the pixel sizes change at run time. The weapon icons
// (58..106) are the HUD's sprite sets, named after their identifiers; the cursor's rectangle
// is the whole 256-texel texture (0..255, not one texel past it).
FrontEndGraphic g_Graphics[kNumFrontEndGraphics] = {
    Image(0, "kGraphicID_WIP", "WIP", nullptr, nullptr, 0, 255, 0, 255, 256, 256),
    Image(1, "kGraphicID_BronzeMini", "BronzeCardMini", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(2, "kGraphicID_BronzeNormal", "BronzeCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(3, "kGraphicID_SilverMini", "SilverCardMini", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(4, "kGraphicID_SilverNormal", "SilverCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(5, "kGraphicID_GoldMini", "GoldCardMini", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(6, "kGraphicID_GoldNormal", "GoldCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(7, "kGraphicID_UnknownCard", "UnknownCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(8, "kGraphicID_Rule_Icon", "Rule_Icon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(9, "kGraphicID_Health_Icon", "Health_Icon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(10, "kGraphicID_Padlock_Icon", "Padlock_Icon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(11, "kGraphicID_BronzeBullet", "BulletHole", nullptr, nullptr, 0, 127, 0, 127, 128, 128),
    Image(12, "kGraphicID_SilverBullet", "BulletHole", nullptr, nullptr, 0, 127, 0, 127, 128, 128),
    Image(13, "kGraphicID_GoldBullet", "BulletHole", nullptr, nullptr, 0, 127, 0, 127, 128, 128),
    Image(14, "kGraphicID_Blank", "BackButton", nullptr, nullptr, 0, 0, 0, 0, 128, 128),
    Image(15, "kGraphicID_Back", "BackButton", nullptr, nullptr, 21, 110, 17, 117, 128, 128),
    Image(16, "kGraphicID_Cog", "Cog", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(17, "kGraphicID_Gift", "Gift", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(18, "kGraphicID_Coins", "ShopIcon", nullptr, nullptr, 1, 61, 1, 30, 64, 32),
    Image(19, "kGraphicID_GoldenDonkey", "GoldenDonkey", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(20, "kGraphicID_DevIcon_EN", nullptr, STREAMED "MoreGamesIcon_EN.tga", nullptr, 4, 253, 43, 210, 256, 256),
    Image(21, "kGraphicID_DevIcon_FR", nullptr, STREAMED "MoreGamesIcon_FR.tga", nullptr, 4, 253, 43, 210, 256, 256),
    Image(22, "kGraphicID_DevIcon_IT", nullptr, STREAMED "MoreGamesIcon_IT.tga", nullptr, 4, 253, 43, 210, 256, 256),
    Image(23, "kGraphicID_DevIcon_DE", nullptr, STREAMED "MoreGamesIcon_DE.tga", nullptr, 4, 253, 43, 210, 256, 256),
    Image(24, "kGraphicID_DevIcon_ES", nullptr, STREAMED "MoreGamesIcon_ES.tga", nullptr, 4, 253, 43, 210, 256, 256),
    Image(25, "kGraphicID_Locked", "Locked", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(26, "kGraphicID_Gold1", "Gold", nullptr, nullptr, 0, 31, 0, 31, 128, 64),
    Image(27, "kGraphicID_Gold2", "Gold", nullptr, nullptr, 32, 63, 0, 31, 128, 64),
    Image(28, "kGraphicID_Gold3", "Gold", nullptr, nullptr, 64, 95, 0, 31, 128, 64),
    Image(29, "kGraphicID_Gold4", "Gold", nullptr, nullptr, 96, 127, 0, 31, 128, 64),
    Image(30, "kGraphicID_Gold5", "Gold", nullptr, nullptr, 0, 31, 32, 63, 128, 64),
    Image(31, "kGraphicID_Gold6", "Gold", nullptr, nullptr, 32, 63, 32, 63, 128, 64),
    Image(32, "kGraphicID_Gold7", "Gold", nullptr, nullptr, 64, 95, 32, 63, 128, 64),
    Image(33, "kGraphicID_Gold8", "Gold", nullptr, nullptr, 96, 127, 32, 63, 128, 64),
    Image(34, "kGraphicID_SwatchRed", "ColourSwatches", nullptr, nullptr, 0, 15, 0, 15, 64, 16),
    Image(35, "kGraphicID_SwatchBlue", "ColourSwatches", nullptr, nullptr, 16, 31, 0, 15, 64, 16),
    Image(36, "kGraphicID_SwatchYellow", "ColourSwatches", nullptr, nullptr, 32, 47, 0, 15, 64, 16),
    Image(37, "kGraphicID_SwatchGreen", "ColourSwatches", nullptr, nullptr, 48, 63, 0, 15, 64, 16),
    Image(38, "kGraphicID_Human", "Human", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(39, "kGraphicID_LargeFort1", "FortsLarge", nullptr, nullptr, 13, 114, 1, 127, 512, 256),
    Image(40, "kGraphicID_LargeFort2", "FortsLarge", nullptr, nullptr, 111, 212, 1, 127, 512, 256),
    Image(41, "kGraphicID_LargeFort3", "FortsLarge", nullptr, nullptr, 209, 310, 1, 127, 512, 256),
    Image(42, "kGraphicID_LargeFort4", "FortsLarge", nullptr, nullptr, 307, 408, 1, 127, 512, 256),
    Image(43, "kGraphicID_LargeFort5", "FortsLarge", nullptr, nullptr, 405, 506, 1, 127, 512, 256),
    Image(44, "kGraphicID_LargeFort1Mirrored", "FortsLarge", nullptr, nullptr, 114, 13, 1, 127, 512, 256),
    Image(45, "kGraphicID_LargeFort2Mirrored", "FortsLarge", nullptr, nullptr, 212, 111, 1, 127, 512, 256),
    Image(46, "kGraphicID_LargeFort3Mirrored", "FortsLarge", nullptr, nullptr, 310, 209, 1, 127, 512, 256),
    Image(47, "kGraphicID_LargeFort4Mirrored", "FortsLarge", nullptr, nullptr, 408, 307, 1, 127, 512, 256),
    Image(48, "kGraphicID_LargeFort5Mirrored", "FortsLarge", nullptr, nullptr, 506, 405, 1, 127, 512, 256),
    Image(49, "kGraphicID_GDonkeyStar_Empty", "GDonkeyStar_Empty", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(50, "kGraphicID_GDonkeyStar_Full", "GDonkeyStar_Full", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(51, "kGraphicID_InfoButton", "InfoButton", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(52, "kGraphicID_White", "White", nullptr, nullptr, 0, 7, 0, 7, 8, 8),
    Image(53, "kGraphicID_CloseButton", "CloseButton", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(54, "kGraphicID_WeaponIconBackdrop", "WeaponIconBackdrop", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(55, "kGraphicID_UtilityIconBackdrop", "UtilityIconBackdrop", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(56, "kGraphicID_WeaponIconBackdropHighlight",
        "WeaponIconBackdropHighlight", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(57, "kGraphicID_WeaponDelayIcon", "WeaponDelayIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(58, "kGraphicID_AirStrikeIcon", "AirStrikeIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(59, "kGraphicID_ArmageddonIcon", "ArmageddonIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(60, "kGraphicID_BananaBombIcon", "BananaBombIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(61, "kGraphicID_BaseballBatIcon", "BaseballBatIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(62, "kGraphicID_BazookaIcon", "BazookaIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(63, "kGraphicID_BlackHoleGrenadeIcon", "BlackHoleGrenadeIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(64, "kGraphicID_BlowtorchIcon", "BlowtorchIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(65, "kGraphicID_BoggyBIcon", "BoggyBIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(66, "kGraphicID_BoomerangIcon", "BoomerangIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(67, "kGraphicID_BridgeKitIcon", "BridgeKitIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(68, "kGraphicID_BuffaloOfLiesIcon", "BuffaloOfLiesIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(69, "kGraphicID_BunkerbusterIcon", "BunkerbusterIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(70, "kGraphicID_ClusterGrenadeIcon", "ClusterGrenadeIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(71, "kGraphicID_ConcreteDonkeyIcon", "ConcreteDonkeyIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(72, "kGraphicID_DragonBallIcon", "DragonBallIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(73, "kGraphicID_DynamiteIcon", "DynamiteIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(74, "kGraphicID_EarthquakeIcon", "EarthquakeIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(75, "kGraphicID_EmergencyTeleportIcon", "EmergencyTeleportIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(76, "kGraphicID_FirepunchIcon", "FirepunchIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(77, "kGraphicID_GasPumpIcon", "GasPumpIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(78, "kGraphicID_GasStrikeIcon", "GasStrikeIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(79, "kGraphicID_GirderIcon", "GirderIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(80, "kGraphicID_GrenadeIcon", "GrenadeIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(81, "kGraphicID_GrenadeLauncherIcon", "GrenadeLauncherIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(82, "kGraphicID_HolyHandGrenadeIcon", "HolyHandGrenadeIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(83, "kGraphicID_HomingMissileIcon", "HomingMissileIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(84, "kGraphicID_HomingPigeonIcon", "HomingPigeonIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(85, "kGraphicID_JetPackIcon", "JetPackIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(86, "kGraphicID_KamikazeIcon", "KamikazeIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(87, "kGraphicID_LightningStrikeIcon", "LightningStrikeIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(88, "kGraphicID_MagnetBlueIcon", "MagnetBlueIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(89, "kGraphicID_MagnetRedIcon", "MagnetRedIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(90, "kGraphicID_MineIcon", "MineIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(91, "kGraphicID_NapalmStrikeIcon", "NapalmStrikeIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(92, "kGraphicID_NinjaRopeIcon", "NinjaRopeIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(93, "kGraphicID_NorasVirusIcon", "NorasVirusIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(94, "kGraphicID_OldLadyIcon", "OldLadyIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(95, "kGraphicID_ParachuteIcon", "ParachuteIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(96, "kGraphicID_PetrolBombIcon", "PetrolBombIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(97, "kGraphicID_PnumaticDrillIcon", "PnumaticDrillIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(98, "kGraphicID_ProdIcon", "ProdIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(99, "kGraphicID_SentryGunIcon", "SentryGunIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(100, "kGraphicID_SheepIcon", "SheepIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(101, "kGraphicID_ShotgunIcon", "ShotgunIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(102, "kGraphicID_SkipGoIcon", "SkipGoIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(103, "kGraphicID_SuperSheepIcon", "SuperSheepIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(104, "kGraphicID_SurrenderIcon", "SurrenderIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(105, "kGraphicID_TeleportIcon", "TeleportIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(106, "kGraphicID_UziIcon", "UziIcon", nullptr, nullptr, 0, 47, 0, 47, 48, 48),
    Image(107, "kGraphicID_LeftArrow", "LeftArrow", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(108, "kGraphicID_RightArrow", "RightArrow", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(109, "Placeholder001", "Placeholder001", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(110, "Placeholder002", "Placeholder002", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(111, "Placeholder003", "Placeholder003", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(112, "Placeholder004", "Placeholder004", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(113, "Placeholder005", "Placeholder005", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(114, "Placeholder006", "Placeholder006", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(115, "Placeholder007", "Placeholder007", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(116, "Placeholder008", "Placeholder008", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(117, "Placeholder009", "Placeholder009", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(118, "Placeholder010", "Placeholder010", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(119, "Placeholder011", "Placeholder011", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(120, "Placeholder012", "Placeholder012", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(121, "Placeholder013", "Placeholder013", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(122, "Placeholder014", "Placeholder014", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(123, "Placeholder015", "Placeholder015", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(124, "Placeholder016", "Placeholder016", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(125, "Placeholder017", "Placeholder017", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(126, "Placeholder018", "Placeholder018", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(127, "Placeholder019", "Placeholder019", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(128, "Placeholder020", "Placeholder020", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(129, "Placeholder021", "Placeholder021", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(130, "Placeholder022", "Placeholder022", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(131, "Placeholder023", "Placeholder023", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(132, "Placeholder024", "Placeholder024", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(133, "Placeholder025", "Placeholder025", nullptr, nullptr, -1, -1, -1, -1, -1, -1),
    Image(134, "kGraphicID_Q7_Cross", "Q7_Cross", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(135, "kGraphicID_Q7_Tick", "Q7_Tick", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(136, "kGraphicID_TextCursor1", "TextCursor", nullptr, nullptr, 0, 7, 0, 31, 16, 32),
    Image(137, "kGraphicID_TextCursor2", "TextCursor", nullptr, nullptr, 8, 15, 0, 31, 16, 32),
    Image(138, "kGraphicID_CloudIcon", "CloudIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(139, "kGraphicID_WindArrowLeft", "WindArrowLeft", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(140, "kGraphicID_WindArrowRight", "WindArrowRight", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(141, "kGraphicID_NewUser", "NewUser", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(142, "kGraphicID_FacebookIcon",
        nullptr, STREAMED "FacebookIconLow.tga", STREAMED "FacebookIconIpad3.tga", 17, 111, 17, 111, 128, 128),
    Image(143, "kGraphicID_SignIn", "SignIn", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Mesh(144, "kGraphicID_GameLogo", "Logo", "In", "Loop", 37.23441f, 9.308602f),
    Mesh(145, "kGraphicID_LoadingMesh", "LoadingIcon", nullptr, "Idle", 47.923077f, 47.923077f),
    Mesh(146, "kGraphicID_Notification", "Notification", nullptr, "Idle", 0.459459f, 0.738739f),
    Image(147, "kGraphicID_GreenArrow", "GreenArrow", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(148, "kGraphicID_VunkIcon", "VunkIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(149, "kGraphicID_BackOrange", "BackOrange", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(150, "kGraphicID_AchievementsIcon", "AchievementsIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(151, "kGraphicID_CardsIcon", "CardsIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(152, "kGraphicID_OnlineIcon", "OnlineIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(153, "kGraphicID_CoinIcon", "CoinIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(154, "kGraphicID_HealthRationsCard", "HealthRationsCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(155, "kGraphicID_HealthBoostCard", "HealthBoostCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(156, "kGraphicID_RetreatBoostCard", "RetreatBoostCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(157, "kGraphicID_NoRetreatCard", "NoRetreatCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(158, "kGraphicID_EasyMinesCard", "EasyMinesCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(159, "kGraphicID_SocialEngineeringCard", "SocialEngineeringCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(160, "kGraphicID_BioFuelCard", "BioFuelCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(161, "kGraphicID_SetWindCard", "SetWindCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(162, "kGraphicID_FastWalkCard", "FastWalkCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(163, "kGraphicID_NoCollectCard", "NoCollectCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(164, "kGraphicID_ReducedDamageCard", "ReducedDamageCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(165, "kGraphicID_HalfDamageCard", "HalfDamageCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(166, "kGraphicID_EmergencyTeleportCard", "EmergencyTeleportCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(167, "kGraphicID_SuperNoWindCard", "SuperNoWindCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(168, "kGraphicID_SuperWindCard", "SuperWindCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(169, "kGraphicID_SlippyModeCard", "SlippyModeCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(170, "kGraphicID_StickyModeCard", "StickyModeCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(171, "kGraphicID_DoubleClustersCard", "DoubleClustersCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(172, "kGraphicID_LowGravityCard", "LowGravityCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(173, "kGraphicID_PowerToolsCard", "PowerToolsCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(174, "kGraphicID_SuperFallDamageCard", "SuperFallDamageCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(175, "kGraphicID_StuckFastCard", "StuckFastCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(176, "kGraphicID_GaleForceCard", "GaleForceCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(177, "kGraphicID_AdrenalineBoostCard", "AdrenalineBoostCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(178, "kGraphicID_BonusDamageCard", "BonusDamageCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(179, "kGraphicID_DoubleDamageCard", "DoubleDamageCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(180, "kGraphicID_MemoryLossCard", "MemoryLossCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(181, "kGraphicID_CrateShowerCard", "CrateShowerCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(182, "kGraphicID_BigCratesCard", "BigCratesCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(183, "kGraphicID_HQSystemsFailureCard", "HQSystemsFailureCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(184, "kGraphicID_SheepTrickCard", "SheepTrickCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(185, "kGraphicID_ContagiousCard", "ContagiousCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(186, "kGraphicID_EarthquakeCard", "EarthquakeCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(187, "kGraphicID_FloodCard", "FloodCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(188, "kGraphicID_SolarFlareCard", "SolarFlareCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(189, "kGraphicID_CrateSpyCard", "CrateSpyCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(190, "kGraphicID_InvisibilityCard", "InvisibilityCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(191, "kGraphicID_NoSecretsCard", "NoSecretsCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(192, "kGraphicID_ScrapTurnCard", "ScrapTurnCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(193, "kGraphicID_BonusWeaponCard", "BonusWeaponCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(194, "kGraphicID_CardBlockCard", "CardBlockCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(195, "kGraphicID_TeamColourPip", "TeamColourPip", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(196, "kGraphicID_OnlineShop", "OnlineShop", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(197, "kGraphicID_GlassesIcon", "GlassesIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(198, "kGraphicID_HatIcon", "HatIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(199, "kGraphicID_MoustacheIcon", "MoustacheIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(200, "kGraphicID_LeaderBoardsIcon", "LeaderBoardsIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(201, "kGraphicID_AddTeam", "AddTeam", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(202, "kGraphicID_QuestionMark", "QuestionMark", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(203, "kGraphicID_NoAvatar", "NoAvatar", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(204, "kGraphicID_TimerIcon", "TimerIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(205, "kGraphicID_StarOff", "StarOff", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(206, "kGraphicID_StarOn", "StarOn", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(207, "kGraphicID_GreenPlus", "GreenPlus", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Mesh(208, "kGraphicID_CoinCrate", "Crate", "SetCoin", nullptr, 1.864f, 3.529f),
    Image(209, "kGraphicID_Reserved209", "WIP", nullptr, nullptr, 0, 255, 0, 255, 256, 256),
    Image(210, "kGraphicID_GDonkeyFirstUseTouch", "GDonkeyFirstUseTouch", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(211, "kGraphicID_GravestoneIcon", "GravestoneIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(212, "kGraphicID_SpeechbankIcon", "SpeechbankIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(213, "kGraphicID_VictoryDanceIcon", "VictoryDanceIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(214, "kGraphicID_StatisticsIcon", "StatisticsIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(215, "kGraphicID_NoConnectionIcon", "NoConnectionIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(216, "kGraphicID_LandscapeRefresh", "LandscapeRefresh", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(217, "kGraphicID_LandscapeSingle", "LandscapeSingle", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(218, "kGraphicID_LandscapeDouble", "LandscapeDouble", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(219, "kGraphicID_LandscapeCavern", "LandscapeCavern", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(220, "kGraphicID_LandscapeLayered", "LandscapeLayered", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(221, "kGraphicID_LandscapeRandom", "LandscapeRandom", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(222, "kGraphicID_ObjectsNone", "ObjectsNone", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(223, "kGraphicID_ObjectsOne", "ObjectsOne", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(224, "kGraphicID_ObjectsTwo", "ObjectsTwo", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(225, "kGraphicID_ObjectsThree", "ObjectsThree", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(226, "kGraphicID_HazardsNone", "HazardsNone", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(227, "kGraphicID_HazardsOne", "HazardsOne", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(228, "kGraphicID_HazardsTwo", "HazardsTwo", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(229, "kGraphicID_HazardsThree", "HazardsThree", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(230, "kGraphicID_BeachIcon",
        nullptr, STREAMED "Theme_Icons/BeachIcon.tga", nullptr, 0, 127, 0, 127, 128, 128),
    Image(231, "kGraphicID_SewerIcon",
        nullptr, STREAMED "Theme_Icons/SewerIcon.tga", nullptr, 0, 127, 0, 127, 128, 128),
    Image(232, "kGraphicID_SpookyIcon",
        nullptr, STREAMED "Theme_Icons/SpookyIcon.tga", nullptr, 0, 127, 0, 127, 128, 128),
    Image(233, "kGraphicID_FarmIcon", nullptr, STREAMED "Theme_Icons/FarmIcon.tga", nullptr, 0, 127, 0, 127, 128, 128),
    Mesh(234, "kGraphicID_GameLogoNoIn", "Logo", nullptr, "Loop", 37.23441f, 9.308602f),
    Image(235, "kGraphicID_FortIcon", "FortIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(236, "kGraphicID_BeachPolaroid",
        nullptr, STREAMED "Theme_Icons/BeachPolaroid.tga", nullptr, 0, 255, 0, 255, 256, 256),
    Image(237, "kGraphicID_SewerPolaroid",
        nullptr, STREAMED "Theme_Icons/SewerPolaroid.tga", nullptr, 0, 255, 0, 255, 256, 256),
    Image(238, "kGraphicID_SpookyPolaroid",
        nullptr, STREAMED "Theme_Icons/SpookyPolaroid.tga", nullptr, 0, 255, 0, 255, 256, 256),
    Image(239, "kGraphicID_FarmPolaroid",
        nullptr, STREAMED "Theme_Icons/FarmPolaroid.tga", nullptr, 0, 255, 0, 255, 256, 256),
    Image(240, "kGraphicID_AmmoIcon", "AmmoIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(241, "kGraphicID_AI_Level_1",
        nullptr, STREAMED "AIGraphics/AiPlayer01.tga", nullptr, 0, 127, 0, 127, 128, 128),
    Image(242, "kGraphicID_AI_Level_2",
        nullptr, STREAMED "AIGraphics/AiPlayer02.tga", nullptr, 0, 127, 0, 127, 128, 128),
    Image(243, "kGraphicID_AI_Level_3",
        nullptr, STREAMED "AIGraphics/AiPlayer03.tga", nullptr, 0, 127, 0, 127, 128, 128),
    Image(244, "kGraphicID_AI_Level_4",
        nullptr, STREAMED "AIGraphics/AiPlayer04.tga", nullptr, 0, 127, 0, 127, 128, 128),
    Image(245, "kGraphicID_AI_Level_5",
        nullptr, STREAMED "AIGraphics/AiPlayer05.tga", nullptr, 0, 127, 0, 127, 128, 128),
    Image(246, "kGraphicID_LargeDelayIcon", "LargeDelayIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(247, "kGraphicID_RandomLandScheme", "RandomLandScheme", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(248, "kGraphicID_NoCardsIcon", "NoCardsIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(249, "kGraphicID_UseCardsIcon", "UseCardsIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(250, "kGraphicID_HeavyAvatar", "HeavyAvatar", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(251, "kGraphicID_ScoutAvatar", "ScoutAvatar", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(252, "kGraphicID_ScientistAvatar", "ScientistAvatar", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(253, "kGraphicID_SoldierAvatar", "SoldierAvatar", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(254, "kGraphicID_Video", "Video", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(255, "kGraphicID_ControlTouch", "ControlTouch", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(256, "kGraphicID_ControlDPad", "ControlDPad", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(257, "kGraphicID_TextOverlayTop", "TextEntryOverlay", nullptr, nullptr, 32, 63, 0, 31, 96, 96),
    Image(258, "kGraphicID_TextOverlayTopLeft", "TextEntryOverlay", nullptr, nullptr, 0, 31, 0, 31, 96, 96),
    Image(259, "kGraphicID_TextOverlayTopRight", "TextEntryOverlay", nullptr, nullptr, 64, 95, 0, 31, 96, 96),
    Image(260, "kGraphicID_TextOverlayLeft", "TextEntryOverlay", nullptr, nullptr, 0, 31, 32, 63, 96, 96),
    Image(261, "kGraphicID_TextOverlayRight", "TextEntryOverlay", nullptr, nullptr, 64, 95, 32, 63, 96, 96),
    Image(262, "kGraphicID_TextOverlayBottom", "TextEntryOverlay", nullptr, nullptr, 32, 63, 64, 95, 96, 96),
    Image(263, "kGraphicID_TextOverlayBottomLeft", "TextEntryOverlay", nullptr, nullptr, 0, 31, 64, 95, 96, 96),
    Image(264, "kGraphicID_TextOverlayBottomRight", "TextEntryOverlay", nullptr, nullptr, 64, 95, 64, 95, 96, 96),
    Image(265, "kGraphicID_TextOverlaySurround", "TextEntryOverlay", nullptr, nullptr, 32, 63, 32, 63, 96, 96),
    Image(266, "kGraphicID_SpeakerIcon", "SpeakerIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(267, "kGraphicID_BodycountIcon", "BodycountIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(268, "kGraphicID_CampaignIcon", "CampaignIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(269, "kGraphicID_WeaponBoxIcon", "WeaponBoxIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(270, "kGraphicID_PassnplayIcon", "PassnplayIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(271, "kGraphicID_WelcomeVunk", "WelcomeVunk", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(272, "kGraphicID_GDonkeyFirstUseDPad", "GDonkeyFirstUseDPad", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(273, "kGraphicId_Envelope", "kGraphicId_Envelope", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(274, "kGraphicID_ThemeBeachIcon",
        nullptr, STREAMED "Theme_Icons/ThemeBeachIcon.tga", nullptr, 0, 127, 0, 127, 128, 128),
    Image(275, "kGraphicID_ThemeSewerIcon",
        nullptr, STREAMED "Theme_Icons/ThemeSewerIcon.tga", nullptr, 0, 127, 0, 127, 128, 128),
    Image(276, "kGraphicID_ThemeSpookyIcon",
        nullptr, STREAMED "Theme_Icons/ThemeSpookyIcon.tga", nullptr, 0, 127, 0, 127, 128, 128),
    Image(277, "kGraphicID_ThemeFarmIcon",
        nullptr, STREAMED "Theme_Icons/ThemeFarmIcon.tga", nullptr, 0, 127, 0, 127, 128, 128),
    Image(278, "kGraphicID_RulesIconFE", "RulesIconFE", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(279, "kGraphicID_CPUControl", "CPUControl", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(280, "kGraphicID_LocalIcon", "LocalIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(281, "kGraphicID_KitIcon", "KitIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(282, "kGraphicID_CoinCrateOff", "CoinCrateOff", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(283, "kGraphicID_CoinCrateOn", "CoinCrateOn", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(284, "kGraphicID_GoButton", "GoButton", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(285, "kGraphicID_HUDIcon", "HUDIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(286, "kGraphicID_VunkClasses", "VunkClasses", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(287, "kGraphicID_UsedCard", "UsedCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(288, "kGraphicID_TutCoinCrate", "TutCoinCrate", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(289, "kGraphicID_TutCrates", "TutCrates", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(290, "kGraphicID_TutHealthCrate", "TutHealthCrate", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(291, "kGraphicID_TutMixedCards", "TutMixedCards", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(292, "kGraphicID_TutMovementIcon", "TutMovementIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(293, "kGraphicID_TutOilDrum", "TutOilDrum", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(294, "kGraphicID_WeaponIcon", "WeaponIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(295, "kGraphicID_WeaponPannelIcon", "WeaponPannelIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(296, "kGraphicID_FireIcon", "FireIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(297, "kGraphicID_FuseIcon", "FuseIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Mesh(298, "kGraphicID_AsyncSending", "AsyncSend", nullptr, "ASyncSendInformation", 102.845825f, 27.000029f),
    Mesh(299, "kGraphicID_AsyncSendingFailed", "AsyncSend", "ASyncCross", nullptr, 102.845825f, 27.000029f),
    Mesh(300, "kGraphicID_AsyncSendingSuccess", "AsyncSend", "ASyncTick", nullptr, 102.845825f, 27.000029f),
    Image(301, "kGraphicID_TwitterIcon",
        nullptr, STREAMED "TwitterIconLow.tga", STREAMED "TwitterIconIpad3.tga", 17, 111, 17, 111, 128, 128),
    Image(302, "kGraphicID_SocialIcon", "SocialIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(303, "kGraphicID_RecentPlayersIcon", "RecentPlayersIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(304, "kGraphicID_BlockListIcon", "BlockListIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(305, "kGraphicID_Achievement_Locked", "Achievement_Locked", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(306, "kGraphicID_Achievement_Campaign", "Achievement_Campaign", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(307, "kGraphicID_Achievement_Cards", "Achievement_Cards", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(308, "kGraphicID_Achievement_Class", "Achievement_Class", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(309, "kGraphicID_Achievement_Damage", "Achievement_Damage", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(310, "kGraphicID_Achievement_Online", "Achievement_Online", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(311, "kGraphicID_Achievement_Weapon", "Achievement_Weapon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(312, "kGraphicID_Achievement_Bodycount", "Achievement_Bodycount", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(313, "kGraphicID_Achievement_Unlocked", "Achievement_Unlocked", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(314, "kGraphicID_Leaderboard_Daily", "Leaderboard_Daily", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(315, "kGraphicID_Leaderboard_Weekly", "Leaderboard_Weekly", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(316, "kGraphicID_Leaderboard_Monthly", "Leaderboard_Monthly", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(317, "kGraphicID_Leaderboard_AllTime", "Leaderboard_AllTime", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(318, "kGraphicID_Leaderboard_Top", "Leaderboard_Top", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(319, "kGraphicID_Leaderboard_Relative", "Leaderboard_Relative", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(320, "kGraphicID_Leaderboard_Global", "Leaderboard_Global", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(321, "kGraphicID_Leaderboard_Friends", "Leaderboard_Friends", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(322, "kGraphicID_ControlGamePad", "ControlGamePad", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(323, "kGraphicID_ControlWireless1", "ControlWireless1", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(324, "kGraphicID_ControlWireless2", "ControlWireless2", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(325, "kGraphicID_ControlWireless3", "ControlWireless3", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(326, "kGraphicID_ControlWireless4", "ControlWireless4", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(327, "kGraphicID_SendMessage", "SendMessage", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(328, "kGraphicID_NewMessage", "NewMessage", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(329, "kGraphicID_JovLogo", "JovLogo", nullptr, nullptr, 0, 127, 0, 63, 128, 64),
    Image(330, "kGraphicID_Reserved330", "WIP", nullptr, nullptr, 0, 255, 0, 255, 256, 256),
    Image(331, "kGraphicID_GDonkeyFirstUseJoypad", "GDonkeyFirstUseJoypad", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(332, "kGraphicID_VunkTorchCard", "VunkTorchCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(333, "kGraphicID_WickerVunkCard", "WickerVunkCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(334, "kGraphicID_PowerOilDrumsCard", "PowerOilDrumsCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(335, "kGraphicID_PracticeIcon", "PracticeIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(336, "kGraphicID_FindControllersIcon", "FindControllersIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(337, "kGraphicID_SearchPlayersIcon", "SearchPlayersIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(338, "kGraphicID_SuperBoggyBCard", "SuperBoggyBCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(339, "kGraphicID_PyroManiacCard", "PyroManiacCard", nullptr, nullptr, 0, 97, 0, 127, 128, 128),
    Image(340, "kGraphicID_JunkyardIcon",
        nullptr, STREAMED "Theme_Icons/JunkyardIcon.tga", nullptr, 0, 127, 0, 127, 128, 128),
    Image(341, "kGraphicID_JunkyardPolaroid",
        nullptr, STREAMED "Theme_Icons/JunkyardPolaroid.tga", nullptr, 0, 255, 0, 255, 256, 256),
    Image(342, "kGraphicID_ThemeJunkyardIcon",
        nullptr, STREAMED "Theme_Icons/ThemeJunkyardIcon.tga", nullptr, 0, 127, 0, 127, 128, 128),
    Mesh(343, "kGraphicID_GoldenCrate", "GoldenCrate", nullptr, nullptr, 1.879101f, 1.879101f),
    Image(344, "kGraphicID_CountryNone", nullptr, FLAGS "Flag_None.tga", nullptr, 0, 255, 88, 255, 256, 256),
    Image(345, "kGraphicID_CountryUK", nullptr, FLAGS "Flag_UK.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(346, "kGraphicID_CountryRussian", nullptr, FLAGS "Flag_Russia.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(347, "kGraphicID_CountryUSA", nullptr, FLAGS "Flag_USA.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(348, "kGraphicID_CountryGermany", nullptr, FLAGS "Flag_Germany.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(349, "kGraphicID_CountryAustralia", nullptr, FLAGS "Flag_Australia.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Mesh(350, "kGraphicID_GravestoneUK", "G14", nullptr, "R2", 5.775f, 5.375f),
    Mesh(351, "kGraphicID_GravestoneUSA", "G15", nullptr, "R2", 5.775f, 5.375f),
    Mesh(352, "kGraphicID_GravestoneGermany", "G16", nullptr, "R2", 5.775f, 5.375f),
    Mesh(353, "kGraphicID_GravestoneRussian", "G17", nullptr, "R2", 5.775f, 5.375f),
    Mesh(354, "kGraphicID_GravestoneAustralia", "G18", nullptr, "R2", 5.775f, 5.375f),
    Image(355, "kGraphicID_PartnerIcon", "PartnerIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(356, "kGrapgicID_KeyboardAndMouseIcon",
        nullptr, STREAMED "FontImages/KeyboardAndMouseIcon.tga", nullptr, 0, 127, 0, 127, 128, 128),
    Image(357, "kGrapgicID_MouseSensitivityIcon",
        "kGrapgicID_MouseSensitivityIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(358, "kGraphicID_GamePadIcon", "GamePadIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(359, "kGraphicID_VideoSettingsIcon", "VideoSettingsIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(360, "kGraphicID_KeyboardControlsIcon", "KeyboardControlsIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(361, "kGraphicID_AddressBook", "AddressBook", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(362, "kGraphicID_Cursor", "Cursor_OSX", nullptr, nullptr, 0, 255, 0, 255, 256, 256),
    Image(363, "kGraphicID_CloudSaveIcon", "CloudSaveIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(364, "kGraphicID_DevIcon_RU", nullptr, STREAMED "MoreGamesIcon_RU.tga", nullptr, 4, 253, 43, 210, 256, 256),
    Image(365, "kGraphicID_DevIcon_TR", nullptr, STREAMED "MoreGamesIcon_TR.tga", nullptr, 4, 253, 43, 210, 256, 256),
    Image(366, "kGraphicID_DevIcon_PTBR",
        nullptr, STREAMED "MoreGamesIcon_PTBR.tga", nullptr, 4, 253, 43, 210, 256, 256),
    Mesh(367, "kGraphicID_CardStars", "CardStars", nullptr, nullptr, 34.145374f, 34.145374f),
    Mesh(368, "kGraphicID_DorivazHeavy", "DorivazHeavyVunk", nullptr, nullptr, 110.65448f, 92.0f),
    Mesh(369, "kGraphicID_DorivazSoldier", "DorivazSoldierVunk", nullptr, nullptr, 72.40052f, 87.06991f),
    Mesh(370, "kGraphicID_DorivazScientist", "DorivazScientistVunk", nullptr, nullptr, 139.12256f, 88.71491f),
    Mesh(371, "kGraphicID_DorivazScout", "DorivazScoutVunk", nullptr, nullptr, 92.57208f, 81.00057f),
    Image(372, "kGraphicID_DorivazToggle", "DorivazToggle", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(373, "kGraphicID_UpdateOnlineShop", "UpdateOnlineShop", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(374, "kGraphicID_UpdateOnlineIcon", "UpdateOnlineIcon", nullptr, nullptr, 0, 63, 0, 63, 64, 64),
    Image(375, "kGraphicID_CountryFrance", nullptr, FLAGS "Flag_French.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(376, "kGraphicID_CountryCanada", nullptr, FLAGS "Flag_Canadian.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(377, "kGraphicID_CountryItaly", nullptr, FLAGS "Flag_Italian.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(378, "kGraphicID_CountryMexico", nullptr, FLAGS "Flag_Mexican.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(379, "kGraphicID_CountryNetherlands", nullptr, FLAGS "Flag_Dutch.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(380, "kGraphicID_CountryBrazil", nullptr, FLAGS "Flag_Brazilian.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(381, "kGraphicID_CountrySwitzerland", nullptr, FLAGS "Flag_Swiss.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(382, "kGraphicID_CountrySweden", nullptr, FLAGS "Flag_Swedish.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(383, "kGraphicID_CountryNorway", nullptr, FLAGS "Flag_Norwegian.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(384, "kGraphicID_CountryDenmark", nullptr, FLAGS "Flag_Danish.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(385, "kGraphicID_CountryAustria", nullptr, FLAGS "Flag_Austrian.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(386, "kGraphicID_CountrySpain", nullptr, FLAGS "Flag_Spanish.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(387, "kGraphicID_CountryBelgium", nullptr, FLAGS "Flag_Belgian.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(388, "kGraphicID_CountryTurkey", nullptr, FLAGS "Flag_Turkish.tga", nullptr, 0, 63, 0, 31, 64, 32),
    Image(389, "kGraphicID_CountryChina", nullptr, FLAGS "Flag_Chinese.tga", nullptr, 0, 63, 0, 31, 64, 32),
};

#undef STREAMED
#undef FLAGS

// Exact, case-sensitive comparison in which only the first argument may be null. That one comes
// from the table, where null is normal: an image loaded from a file has no resource name. The
// second comes from the caller and is passed straight to strcmp, so both Find functions turn null
// away before they call this. Identifiers are therefore found only as the table spells them,
// kGraphicId_Envelope with its small d included.
bool Same(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

// A mesh's clip slots from a fresh instance, which is released at once; false (the entry
// left as it was, to be tried again) when no instance can be made.
bool ResolveMesh(FrontEndGraphic& g) {
  // Starts as null so that the test after the call is meaningful even if the call reports success
  // without storing an instance.
  IXResourceInstance* made = nullptr;
  // The order of the tests is needed: a row without a resource name never reaches the call, and
  // the pointer is examined only once the result is not negative. Returning here comes before any
  // write to the entry, so resolved stays 0 and the next GetFrontEndGraphic for this id makes
  // another attempt. A mesh whose resource is not available yet thus comes right by itself later.
  if (!g.resourceName || GrmCreateInstance(g.resourceName, &made, kMeshSceneBin, 0) < 0 || !made) return false;
  // The holder gives the instance up on leaving the function, whichever way the loop below goes.
  // It is declared outside the loop because mesh points at the same object and is used until the
  // last slot has been filled.
  ZelPtr<IXResourceInstance> held;
  held.Attach(made);
  // The type is checked before the cast because static_cast does no check at run time. A resource
  // of another type leaves mesh null, and the loop then gives its named clips index 0 without
  // asking for a look-up.
  const XMeshInstance* mesh = made->GetType() == kResourceTypeMesh ? static_cast<XMeshInstance*>(made) : nullptr;
  // The slots are not in alphabetical order: slot 2 takes clip D and slot 3 takes clip C. Whoever
  // reads frameRect.clips must use these slot positions, not the Clip value used to index
  // animNames. Changing this list would silently swap the last two clips for every reader.
  const FrontEndGraphic::Clip order[] = {FrontEndGraphic::kClipA, FrontEndGraphic::kClipB, FrontEndGraphic::kClipD,
                                         FrontEndGraphic::kClipC};
  // The bound has to match the length of the order list above and the number of slots in
  // frameRect.clips. Every slot is written on each pass, so no slot keeps a value from before.
  for (uint32_t slot = 0; slot < 4; ++slot) {
    // The name is read through the order list while the result is stored by slot, which is the
    // single place where the two numberings meet.
    const char* clip = g.animNames[order[slot]];
    // A name the mesh lacks gives clip 0, and so does a mesh with no clips at all (whose look-up
    // leaves the index as it was).
    int32_t index = 0;
    // No name gives -1, which keeps an absent clip distinct from index 0, a real first clip. For
    // LoadingMesh, with no first name and Idle as the second, slot 0 becomes -1 and slot 1 the
    // index of Idle, and the two slots that Mesh never names become -1 too. An empty name is
    // treated like null, so it is never looked up.
    if (!clip || !*clip)
      index = -1;
    else if (mesh)
      mesh->GetAnimIndex(clip, &index);
    // Only plain numbers are kept, not the instance or a pointer into it, so the entry stays
    // usable after the instance has been released. The indices belong to the named resource, so
    // rows that share a mesh, such as GameLogo and GameLogoNoIn, get the same index for the same
    // clip name.
    g.frameRect.clips[slot] = index;
  }
  // Set last, after all four slots, since a set flag makes GetFrontEndGraphic skip the entry from
  // then on. A mesh with no clip names, such as CardStars, is also marked here, although all its
  // slots are -1: resolved means worked out, not animated.
  g.resolved = 1;
  // GetFrontEndGraphic does not use the result; the resolved flag tells it on the next fetch
  // whether to try again.
  return true;
}

// The rectangle in texture coordinates; one texel counted at both ends.
void ResolveImage(FrontEndGraphic& g) {
  // Turns two inclusive texel positions into a signed length. From 0 to 63 gives 64 and not 63, so
  // a picture that fills its texture gets a width of exactly 1 in texture coordinates and does not
  // lose its last column. From 114 down to 13 gives -102, the same length as 13 to 114 with the
  // sign kept for mirroring.
  const auto span = [](int32_t from, int32_t to) {
    // The direction survives in the sign of the difference, so the extra texel below has to be
    // added away from zero: up for a normal rectangle, down for a mirrored one. Always adding 1
    // would make a mirrored picture two texels narrower than its normal twin.
    const int32_t d = to - from;
    // Equal ends count as an empty rectangle and give 0, not one texel. The Blank row relies on
    // this: its rectangle of four zeros over the BackButton texture yields a picture of no size.
    // It follows that a strip one texel wide cannot be expressed in the table.
    return static_cast<float>(d > 0 ? d + 1 : d < 0 ? d - 1 : 0);
  };
  // Still in texels and still signed. The sign goes into the texture coordinates below and is
  // removed only for the pixel sizes.
  const float w = span(g.left, g.right);
  const float h = span(g.top, g.bottom);
  // The sizes are converted to float here so that the divisions below are not integer divisions,
  // which would turn nearly every fraction into 0. GetFrontEndGraphic has already made sure that
  // both are above 0; any other caller would have to do the same.
  const float tw = static_cast<float>(g.textureWidth), th = static_cast<float>(g.textureHeight);
  // The rectangle is stored as origin and extent, not as two corners: uv[0] and uv[1] are the
  // start, uv[2] and uv[3] the width and height. For Back, with columns 21 to 110 of 128, the
  // start is 21 / 128 = 0.1640625.
  g.frameRect.uv[0] = static_cast<float>(g.left) / tw;
  // Negative for a mirrored row, so that the picture is read from right to left starting at left.
  // LargeFort1Mirrored starts at 114 / 512 and has a width of -102 / 512.
  g.frameRect.uv[2] = w / tw;
  // Must be set before uv[1], which subtracts it. For Back, rows 17 to 117 are 101 texels, giving
  // 101 / 128 = 0.7890625.
  g.frameRect.uv[3] = h / th;
  // The table counts rows from the top, while this coordinate counts from the bottom of the
  // texture, so the origin is the lower edge of the rectangle. For Back that is (128 - 17) / 128 -
  // 101 / 128 = 10 / 128 = 0.078125, which matches the ten rows 118 to 127 below it. On the Gold
  // sheet of 64 rows, the upper frames get 0.5 and the lower ones 0.
  g.frameRect.uv[1] = (th - static_cast<float>(g.top)) / th - g.frameRect.uv[3];
  // The size on its own carries no direction: a mirrored fort is as wide as the normal one, 102 in
  // both cases, and only the texture coordinates remember the flip. These are texels of the size
  // stated in the row, so a card with columns 0 to 97 reports 98 even though its texture is 128
  // wide.
  g.pixelWidth = std::abs(w);
  g.pixelHeight = std::abs(h);
  // Images need nothing but the numbers in their row, so unlike a mesh they cannot fail at this
  // point and are worked out once for the rest of the run. The texture itself is not touched, so
  // this flag says nothing about whether it is loaded.
  g.resolved = 1;
}

}  // namespace

// The way to fetch a graphic for drawing: it never returns null and works the entry out on first
// use. The pointer refers to the table itself, so it stays good for the whole run, the caller must
// not free it, and asking twice for an id gives the same address. An entry may still come back
// with resolved at 0, so a caller that needs the derived values has to look at that flag.
const FrontEndGraphic* GetFrontEndGraphic(int32_t id) {
  // An id outside the table is replaced by 0, the WIP picture, before the array is indexed. The -1
  // that FindFrontEndGraphicIdByResource gives for an unknown resource can therefore be passed in
  // directly and shows that picture. The reference is not const because resolving writes into the
  // entry.
  FrontEndGraphic& g = g_Graphics[id >= 0 && id < kNumFrontEndGraphics ? id : 0];
  // Keeps repeated fetches cheap. For a mesh it matters most, since resolving one means making an
  // instance of the resource.
  if (g.resolved) return &g;
  // The kind is tested first because mesh rows carry -1 for the rectangle and would fail the image
  // condition. That condition in turn stops the Placeholder rows, whose left and texture sizes are
  // -1: they are never resolved, and each fetch simply runs these tests again. It also keeps zero
  // out of the divisions in ResolveImage.
  if (g.kind == FrontEndGraphic::kMesh)
    ResolveMesh(g);
  else if (g.left != -1 && g.textureWidth > 0 && g.textureHeight > 0)
    ResolveImage(g);
  // Reached on the first fetch, and on every fetch of an entry that could not be worked out. The
  // caller gets the entry in either case, with its names and paths usable even when the derived
  // values are not.
  return &g;
}

// Reads an entry as it stands, without making an instance or calculating anything, so the derived
// values may still be unset. As it returns the same address as GetFrontEndGraphic, a pointer taken
// here shows those values once someone else has fetched the graphic.
const FrontEndGraphic* PeekFrontEndGraphic(int32_t id) {
  // Unlike GetFrontEndGraphic, an id outside the table gives null and not the WIP entry, so this
  // is also the way to find out whether an id exists. The caller has to test the result.
  return id >= 0 && id < kNumFrontEndGraphics ? &g_Graphics[id] : nullptr;
}

// Looks a graphic up by the identifier in its row, such as kGraphicID_Cog, which gives 16. The
// search walks the table from the start with a string comparison for each row, so code that needs
// the graphic often does better to keep the id.
int32_t FindFrontEndGraphicId(const char* name) {
  // Null and the empty string are answered before the search. Same would pass a null on to strcmp,
  // so this test is required and not merely a shortcut.
  if (!name || !*name) return 0;
  // Reads names only, so the search leaves the entries unresolved. The id comes from the row and
  // not from a counter, which is why it has to equal the row's position.
  for (const FrontEndGraphic& g : g_Graphics)
    if (Same(g.name, name)) return g.id;
  // An unknown name gives 0, which is also the id of kGraphicID_WIP, so the result can be used
  // straight away and shows that picture. A caller cannot tell from it whether the name was
  // missing or really was the first row's.
  return 0;
}

// Looks a graphic up by the resource it shows instead of by its identifier, for pictures and
// meshes alike. Rows made from a file have no resource name and are never found here; their
// identifiers work with FindFrontEndGraphicId.
int32_t FindFrontEndGraphicIdByResource(const char* name) {
  // Here a failed search gives -1 where the search by identifier gives 0, so the caller can tell
  // an unknown resource from the WIP entry, whose resource is found at id 0.
  if (!name || !*name) return -1;
  // Several rows may use one resource, and the lowest id wins. Gold gives 26, the first of its
  // eight frames, BackButton gives 14, the empty Blank row and not Back, and Logo gives 144 and
  // not the row without the opening clip. To reach one of the later rows, the identifier is
  // needed. Moving rows can change which one is found.
  for (const FrontEndGraphic& g : g_Graphics)
    if (Same(g.resourceName, name)) return g.id;
  // Not an index: it has to be tested before it is used on an array. GetFrontEndGraphic accepts it
  // and returns the first entry, while PeekFrontEndGraphic answers it with null.
  return -1;
}
