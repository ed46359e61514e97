/*
 * Answers questions about the items a team can be customised with, from constant tables, one for
 * each kind, plus a table of partner icons. A row's position is the item's index, so reordering
 * rows changes what an index means. The public functions are thin: each picks a table and leaves
 * the search, the bounds check and the fallback to shared templates. Lock state is the one answer
 * that comes from elsewhere, through the framework hooks. Picture paths are built from the tables'
 * own strings, never from the caller's text.
 */
#include "VunksVUD/Framework/CustomisationCatalogue.h"

#include <mutex>
#include <set>
#include <string>

#include "VunksVUD/Framework/FrameworkHooks.h"
#include "XBase/XLog.h"

namespace {

// Every row carries a lock-flag bit of the save; all rows use bit 0, which a new save sets.
struct AccessoryRow {
  const char* name;  // also the stem of the item's picture and mesh resources
  // The two offsets and the depth leave together as an AccessoryPlacement through PlacementAt.
  // Hats, glasses and moustaches share this row type, so that one helper serves all three.
  float offsetX;
  float offsetY;
  float depth;
  bool previewMesh;
  uint32_t unlockBit;
};
struct SkinRow {
  // The lookup templates read a member called name from whatever row type they are given, so each
  // row type has to keep its key under that name.
  const char* name;
  // Kept as separate bytes in the order red, green, blue, alpha; GetSkinColour packs them into one
  // number.
  uint8_t rgba[4];
  uint32_t unlockBit;
};
struct SpeechBankRow {
  const char* name;  // the folder of the bank's sounds
  const char* textKey;
  uint32_t unlockBit;
};
struct GravestoneRow {
  const char* name;  // the gravestone mesh
  float offsetX;
  float offsetY;
  float scale;
  uint32_t unlockBit;
};
struct VictoryDanceRow {
  const char* name;  // the creature animation
  float previewOffset;
  uint32_t unlockBit;
};
struct FortRow {
  const char* name;
  int32_t graphicId;
  int32_t mirroredGraphicId;
  uint32_t unlockBit;
};
// This table is searched by the same Find as the others, but it has no index of its own for
// callers: FindSponsorIconId returns the graphic id directly.
struct SponsorIconRow {
  const char* name;  // an item name, or a speech bank's text key
  int32_t graphicId;
};

constexpr int32_t kPartnerIconGraphicId = 355;

// Depths and offsets are the stored single-precision values: -0.099999964f and -0.1f differ,
// as do 0.30000007f and 0.3f.
// Hats: row 0 is no hat.
constexpr AccessoryRow kHats[] = {
    {"", 0.0f, 0.0f, -0.1f, false, 0},  // 0
    {"Hat001", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat002", 0.0f, 0.0f, 0.30000007f, false, 0},
    {"Hat003", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat004", 0.0f, 0.0f, 0.30000007f, false, 0},
    {"Hat005", 0.0f, 0.0f, -0.099999964f, false, 0},  // 5
    {"Hat006", 0.0f, 0.0f, 0.30000007f, false, 0},
    {"Hat007", 0.0f, 0.0f, 0.30000007f, false, 0},
    {"Hat008", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat009", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat010", 0.0f, 0.0f, -0.099999964f, false, 0},  // 10
    {"Hat011", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat012", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat013", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat014", 0.0f, 0.0f, 0.30000007f, false, 0},
    {"Hat015", 0.0f, 0.0f, -0.099999964f, false, 0},  // 15
    {"Hat016", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat017", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat018", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat019", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat020", 0.0f, 0.0f, -0.099999964f, false, 0},  // 20
    {"Hat021", 0.0f, 0.0f, 0.9000001f, false, 0},
    {"Hat022", 0.0f, 0.0f, 0.9000001f, false, 0},
    {"Hat023", 0.0f, 0.0f, 0.9000001f, false, 0},
    {"Hat024", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat025", 0.0f, 0.0f, -0.099999964f, false, 0},  // 25
    {"Hat026", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat031", 0.0f, 0.0f, 0.9000001f, false, 0},
    {"Hat032", 0.0f, 0.0f, 0.9000001f, false, 0},
    {"Hat033", 0.0f, 0.0f, 0.30000007f, false, 0},
    {"Hat034", 0.0f, 0.0f, -0.099999964f, false, 0},  // 30
    {"Hat027", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat028", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat029", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat030", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat040", -0.1f, -0.3f, -0.099999964f, true, 0},  // 35
    {"Hat047", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat048", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat041", 0.0f, -0.3f, -0.099999964f, true, 0},
    {"Hat051", 0.0f, 0.0f, 0.9000001f, false, 0},
    {"Hat052", 0.0f, -0.1f, -0.099999964f, false, 0},  // 40
    {"Hat046", -0.1f, -0.2f, -0.099999964f, true, 0},
    {"Hat053", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat054", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat059", -0.05f, -0.33f, -0.099999964f, true, 0},
    {"Hat057", 0.0f, 0.0f, -0.099999964f, false, 0},  // 45
    {"Hat058", 0.0f, 0.0f, 0.30000007f, false, 0},
    {"Hat043", -0.1f, -0.2f, -0.099999964f, true, 0},
    {"Hat055", 0.0f, 0.0f, 0.9000001f, false, 0},
    {"Hat056", 0.0f, -0.1f, 0.30000007f, false, 0},
    {"Hat045", -0.05f, -0.2f, -0.099999964f, true, 0},  // 50
    {"Hat049", 0.0f, 0.0f, 0.30000007f, false, 0},
    {"Hat050", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat070", -0.05f, -0.04f, 0.9000001f, true, 0},
    {"Hat060", 0.0f, -0.05f, -0.099999964f, false, 0},
    {"Hat061", 0.0f, 0.0f, 0.30000007f, false, 0},  // 55
    {"Hat068", 0.0f, -0.35f, -0.099999964f, true, 0},
    {"Hat062", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat063", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat069", -0.03f, -0.2f, 0.30000007f, true, 0},
    {"Hat064", 0.0f, 0.0f, -0.099999964f, false, 0},  // 60
    {"Hat065", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat044", -0.03f, -0.27f, -0.099999964f, true, 0},
    {"Hat066", 0.0f, -0.05f, -0.099999964f, false, 0},
    {"Hat067", 0.0f, -0.05f, 0.30000007f, false, 0},
    {"Hat096", -0.05f, -0.2f, -0.099999964f, true, 0},  // 65
    {"Hat071", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat072", 0.0f, -0.07f, 0.30000007f, false, 0},
    {"Hat042", -0.05f, -0.1f, -0.099999964f, true, 0},
    {"Hat073", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat074", 0.0f, 0.0f, -0.099999964f, false, 0},  // 70
    {"Hat093", -0.05f, -0.3f, -0.099999964f, true, 0},
    {"Hat075", 0.0f, -0.05f, -0.099999964f, false, 0},
    {"Hat076", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat078", -0.05f, -0.3f, -0.099999964f, true, 0},
    {"Hat077", 0.0f, -0.05f, -0.099999964f, false, 0},  // 75
    {"Hat079", 0.0f, 0.0f, 0.30000007f, false, 0},
    {"Hat092", -0.05f, -0.3f, -0.099999964f, true, 0},
    {"Hat080", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat082", 0.0f, 0.0f, 0.30000007f, false, 0},
    {"Hat095", -0.05f, -0.35f, -0.099999964f, true, 0},  // 80
    {"Hat081", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat086", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat094", -0.05f, 0.0f, 0.9000001f, true, 0},
    {"Hat083", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat084", 0.0f, 0.0f, -0.099999964f, false, 0},  // 85
    {"Hat098", -0.05f, -0.2f, 0.30000007f, true, 0},
    {"Hat085", 0.0f, -0.05f, 0.30000007f, false, 0},
    {"Hat087", 0.0f, 0.0f, 0.30000007f, false, 0},
    {"Hat097", -0.05f, -0.2f, -0.099999964f, true, 0},
    {"Hat088", 0.0f, 0.0f, -0.099999964f, false, 0},  // 90
    {"Hat089", 0.0f, -0.05f, 0.30000007f, false, 0},
    {"Hat099", -0.1f, 0.07f, 0.30000007f, true, 0},
    {"Hat090", 0.0f, 0.0f, -0.099999964f, false, 0},
    {"Hat091", 0.0f, 0.0f, -0.099999964f, false, 0},
};
// Glasses: row 0 is no glasses.
constexpr AccessoryRow kGlasses[] = {
    {"", 0.0f, 0.0f, -0.03f, false, 0},  // 0
    {"Glasses001", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses002", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses003", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses004", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses005", 0.0f, 0.0f, 0.100000024f, false, 0},  // 5
    {"Glasses006", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses007", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses008", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses009", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses010", 0.0f, 0.0f, 0.100000024f, false, 0},  // 10
    {"Glasses011", 0.0f, 0.0f, -0.7f, false, 0},
    {"Glasses012", 0.0f, 0.0f, -0.7f, false, 0},
    {"Glasses017", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses018", 0.0f, 0.0f, -0.7f, false, 0},
    {"Glasses019", 0.0f, 0.0f, -0.7f, false, 0},  // 15
    {"Glasses020", 0.0f, 0.0f, -0.7f, false, 0},
    {"Glasses013", 0.0f, 0.0f, -0.29999995f, false, 0},
    {"Glasses014", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses015", 0.0f, 0.0f, -0.7f, false, 0},
    {"Glasses016", 0.0f, 0.0f, 0.100000024f, false, 0},  // 20
    {"Glasses025", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses026", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses027", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses028", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses029", 0.0f, 0.0f, 0.100000024f, false, 0},  // 25
    {"Glasses030", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses031", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses032", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses033", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses034", 0.0f, 0.0f, 0.100000024f, false, 0},  // 30
    {"Glasses035", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses036", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses037", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses038", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses039", 0.0f, 0.0f, 0.100000024f, false, 0},  // 35
    {"Glasses040", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses041", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses042", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses043", 0.0f, 0.0f, 0.100000024f, false, 0},
    {"Glasses044", 0.0f, 0.0f, 0.100000024f, false, 0},  // 40
};
// Moustaches: row 0 is no moustache.
constexpr AccessoryRow kMoustaches[] = {
    {"", 0.0f, 0.0f, -0.49999997f, false, 0},  // 0
    {"Moustache001", 0.0f, 0.0f, -0.49999997f, false, 0},
    {"Moustache002", 0.0f, 0.0f, -0.49999997f, false, 0},
    {"Moustache003", 0.0f, 0.0f, -0.49999997f, false, 0},
    {"Moustache004", 0.0f, 0.0f, -0.49999997f, false, 0},
    {"Moustache005", 0.0f, 0.0f, -0.49999997f, false, 0},  // 5
    {"Moustache006", 0.0f, 0.0f, -0.49999997f, false, 0},
    {"Moustache007", 0.0f, 0.0f, -0.49999997f, false, 0},
    {"Moustache008", 0.0f, 0.0f, -0.49999997f, false, 0},
    {"Moustache013", 0.0f, 0.0f, -0.49999997f, false, 0},
    {"Moustache014", 0.0f, 0.0f, 0.70000005f, false, 0},  // 10
    {"Moustache015", 0.0f, 0.0f, -0.49999997f, false, 0},
    {"Moustache016", 0.0f, 0.0f, 0.70000005f, false, 0},
    {"Moustache009", 0.0f, 0.0f, -0.49999997f, false, 0},
    {"Moustache010", 0.0f, 0.0f, -0.49999997f, false, 0},
    {"Moustache011", 0.0f, 0.0f, 0.70000005f, false, 0},  // 15
    {"Moustache012", 0.0f, 0.0f, -0.49999997f, false, 0},
};

// Skins: tint as red, green, blue, alpha. Row 0 is a new team's skin.
constexpr SkinRow kSkins[] = {
    {"Skin001", {255, 255, 255, 255}, 0},
    {"Skin002", {245, 46, 255, 255}, 0},
    {"Skin003", {234, 255, 0, 255}, 0},
    {"Skin004", {255, 0, 0, 255}, 0},
    {"Skin005", {46, 95, 255, 255}, 0},
    {"Skin006", {65, 97, 0, 255}, 0},
    {"Skin007", {105, 180, 255, 255}, 0},
    {"Skin008", {113, 66, 255, 255}, 0},
    {"Skin009", {42, 163, 255, 255}, 0},
    {"Skin010", {255, 128, 0, 255}, 0},
};
// Speech banks: row 0 is the general bank ("Misc/<sound>"), the rest are voices
// ("Speech/<bank>/<sound>").
constexpr SpeechBankRow kSpeechBanks[] = {
    {"Misc", "FEText.Misc", 0},
    {"Classic", "FEText.Classic", 0},
    {"Brickie", "FEText.Brikie", 0},
    {"MovieTrailerGuy", "FEText.MovieTrailerGuy", 0},
    {"Pirate", "FEText.Pirate", 0},
    {"SnobbyLady", "FEText.SnobbyLady", 0},
    {"TwoSmokingBarrels", "FEText.TwoSmokingBarrels", 0},
    {"French", "FEText.French", 0},
    {"Italian", "FEText.Italian", 0},
    {"German", "FEText.German", 0},
    {"Spanish", "FEText.Spanish", 0},
    {"CyberVunks", "FEText.Cybervunks", 0},
    {"ValleyGirl", "FEText.ValleyGirl", 0},
    {"Partner", "FEText.Partner", 0},
    {"Russian", "FEText.Russian", 0},
};
// Gravestones G1-G33: the later, larger models sit further left and smaller in the picker.
constexpr GravestoneRow kGravestones[] = {
    {"G1", 0.0f, -0.4f, 0.2f, 0},
    {"G2", 0.0f, -0.4f, 0.2f, 0},
    {"G3", 0.0f, -0.4f, 0.2f, 0},
    {"G4", 0.0f, -0.4f, 0.2f, 0},
    {"G5", 0.0f, -0.4f, 0.2f, 0},
    {"G6", 0.0f, -0.4f, 0.2f, 0},
    {"G7", 0.0f, -0.4f, 0.2f, 0},
    {"G8", 0.0f, -0.4f, 0.2f, 0},
    {"G9", 0.0f, -0.4f, 0.2f, 0},
    {"G10", 0.0f, -0.4f, 0.2f, 0},
    {"G11", 0.0f, -0.4f, 0.2f, 0},
    {"G12", 0.0f, -0.4f, 0.2f, 0},
    {"G13", 0.0f, -0.4f, 0.2f, 0},
    {"G14", -0.1f, -0.4f, 0.14f, 0},
    {"G15", -0.1f, -0.4f, 0.14f, 0},
    {"G16", -0.1f, -0.4f, 0.14f, 0},
    {"G17", -0.1f, -0.4f, 0.14f, 0},
    {"G18", -0.1f, -0.4f, 0.14f, 0},
    {"G19", -0.1f, -0.4f, 0.14f, 0},
    {"G20", -0.1f, -0.4f, 0.14f, 0},
    {"G21", -0.1f, -0.4f, 0.14f, 0},
    {"G22", -0.1f, -0.4f, 0.14f, 0},
    {"G23", -0.1f, -0.4f, 0.14f, 0},
    {"G24", -0.1f, -0.4f, 0.14f, 0},
    {"G25", -0.1f, -0.4f, 0.14f, 0},
    {"G26", -0.1f, -0.4f, 0.14f, 0},
    {"G27", -0.1f, -0.4f, 0.14f, 0},
    {"G28", -0.1f, -0.4f, 0.14f, 0},
    {"G29", -0.1f, -0.4f, 0.14f, 0},
    {"G30", -0.1f, -0.4f, 0.14f, 0},
    {"G31", -0.1f, -0.4f, 0.14f, 0},
    {"G32", -0.1f, -0.4f, 0.14f, 0},
    {"G33", -0.1f, -0.4f, 0.14f, 0},
};
// The rows do not follow the numbers in the names: "Win8" is row 0 and "Win" is row 7. An index
// must therefore come from a lookup, not from the digits of the name.
constexpr VictoryDanceRow kVictoryDances[] = {
    {"Win8", 0.1f, 0},
    {"Win2", 0.2f, 0},
    {"Win3", 0.2f, 0},
    {"Win4", 0.1f, 0},
    {"Win5", 0.1f, 0},
    {"Win6", 0.15f, 0},
    {"Win7", 0.05f, 0},
    {"Win", 0.1f, 0},
    {"NewWin1", 0.1f, 0},
    {"NewWin2", 0.1f, 0},
    {"NewWin3", 0.05f, 0},
    {"NewWin4", 0.1f, 0},
    {"NewWin5", 0.05f, 0},
};
// Forts: graphics 39-43, mirrored 44-48.
constexpr FortRow kForts[] = {
    {"Fort01", 39, 44, 0},
    {"Fort02", 40, 45, 0},
    {"Fort03", 41, 46, 0},
    {"Fort04", 42, 47, 0},
    {"Fort05", 43, 48, 0},
};
// Items whose picker button carries the partner's icon.
constexpr SponsorIconRow kSponsorIcons[] = {
    {"Hat021", kPartnerIconGraphicId},
    {"Hat022", kPartnerIconGraphicId},
    {"Hat023", kPartnerIconGraphicId},
    {"Hat024", kPartnerIconGraphicId},
    {"Hat025", kPartnerIconGraphicId},
    {"Hat026", kPartnerIconGraphicId},
    {"G9", kPartnerIconGraphicId},
    {"G10", kPartnerIconGraphicId},
    {"G11", kPartnerIconGraphicId},
    {"G12", kPartnerIconGraphicId},
    {"G13", kPartnerIconGraphicId},
    {"FEText.Partner", kPartnerIconGraphicId},
};

// Adding or dropping a row stops the build until the count here is changed as well, which guards
// against an accidental shift of the indices behind it. The accessory counts include row 0, the
// "none" entry.
static_assert(sizeof kHats / sizeof kHats[0] == 95 && sizeof kGlasses / sizeof kGlasses[0] == 41 &&
                  sizeof kMoustaches / sizeof kMoustaches[0] == 17,
              "the accessory tables' row counts");
// Statistics pack an accessory row into one byte.
static_assert(sizeof kHats / sizeof kHats[0] < 256 && sizeof kGlasses / sizeof kGlasses[0] < 256 &&
                  sizeof kMoustaches / sizeof kMoustaches[0] < 256,
              "an accessory row fits a byte");
// The same guard for the tables without a "none" row; here each row counted is a real item or
// icon.
static_assert(sizeof kSkins / sizeof kSkins[0] == 10 && sizeof kSpeechBanks / sizeof kSpeechBanks[0] == 15 &&
                  sizeof kGravestones / sizeof kGravestones[0] == 33 &&
                  sizeof kVictoryDances / sizeof kVictoryDances[0] == 13 && sizeof kForts / sizeof kForts[0] == 5 &&
                  sizeof kSponsorIcons / sizeof kSponsorIcons[0] == 12,
              "the other tables' row counts");

// The count is deduced from the array's type, so it follows the table without a constant to
// maintain. For the accessories it includes the empty row: GetHatCount gives 95, with valid
// indices 0 to 94.
template <class Row, uint32_t N>
constexpr int32_t Count(const Row (&)[N]) {
  return static_cast<int32_t>(N);
}

// The one bounds check behind the index-based functions, which turn its null into their own
// fallback. The index is unsigned, so a -1 from a failed search, passed on unchecked, becomes
// 4294967295 and is rejected like any other index past the end.
template <class Row, uint32_t N>
const Row* RowAt(const Row (&table)[N], uint32_t index) {
  return index < N ? &table[index] : nullptr;
}

// The first row whose name equals name byte for byte, or -1.
template <class Row, uint32_t N>
int32_t Find(const Row (&table)[N], const XString& name) {
  // An empty name matches row 0 in the three accessory tables, whose first name is "", and so
  // means "nothing worn" there. In the other tables an empty name matches no row and gives -1.
  for (uint32_t i = 0; i < N; ++i)
    if (name == table[i].name) return static_cast<int32_t>(i);
  return -1;
}

// An index out of range gives an empty string, which is also the name of row 0 in the accessory
// tables. A caller who must tell the two apart has to compare the index with the count.
template <class Row, uint32_t N>
XString NameAt(const Row (&table)[N], uint32_t index) {
  const Row* row = RowAt(table, index);
  return row ? XString(row->name) : XString();
}

// An index past the end counts as locked, and the hook is not asked about it.
template <class Row, uint32_t N>
bool UnlockedAt(const Row (&table)[N], uint32_t index) {
  const Row* row = RowAt(table, index);
  return row && IsUnlockBitSet(row->unlockBit);
}

template <uint32_t N>
AccessoryPlacement PlacementAt(const AccessoryRow (&table)[N], uint32_t index) {
  const AccessoryRow* row = RowAt(table, index);
  // The fallback is all zeros, which is not the same as the "none" row: hat row 0 has depth -0.1,
  // while index 95 gets depth 0.
  return row ? AccessoryPlacement{row->offsetX, row->offsetY, row->depth} : AccessoryPlacement{0.0f, 0.0f, 0.0f};
}

// Indexed directly by kind, so the order must stay that of kinds 0, 1 and 2. There are only three
// entries; GetAccessoryPicturePath tests kind < 3 before it reads one.
constexpr const char* kPictureFolders[3] = {"bundles:/Customisation/Hats/", "bundles:/Customisation/Glasses/",
                                            "bundles:/Customisation/Moustaches/"};

// Returns the table's own string, a literal that lives as long as the program, so the pointer
// stays valid after the caller's name is gone. Null means no match; an empty name found in an
// accessory table gives "" instead, which is not null.
template <class Row, uint32_t N>
const char* StoredName(const Row (&table)[N], const XString& name) {
  const int32_t index = Find(table, name);
  return index >= 0 ? table[index].name : nullptr;
}

// The catalogue's own copy of name in the table of kind, or null.
const char* CatalogueName(uint32_t kind, const XString& name) {
  switch (kind) {
    case kCustomisationHats: return StoredName(kHats, name);
    case kCustomisationGlasses: return StoredName(kGlasses, name);
    case kCustomisationMoustaches: return StoredName(kMoustaches, name);
    case kCustomisationSkins: return StoredName(kSkins, name);
    case kCustomisationSpeechBanks: return StoredName(kSpeechBanks, name);
    case kCustomisationGravestones: return StoredName(kGravestones, name);
    case kCustomisationVictoryDances: return StoredName(kVictoryDances, name);
    case kCustomisationForts: return StoredName(kForts, name);
    // A kind outside the eight known ones has no table and so matches nothing.
    default: return nullptr;
  }
}

// Names refused as picture paths are logged once each; the set is bounded, since the names
// come from outside.
void LogRefusedPicture(uint32_t kind, const XString& name) {
  // Both statics are shared by all callers. The set must not be searched and changed by two
  // threads at once, so it is touched only while the mutex is held.
  static std::mutex lock;
  static std::set<std::string> logged;
  constexpr size_t kMaxLogged = 64;
  {
    // The inner block ends the lock before the message is printed, so other threads do not wait
    // for the log.
    const std::lock_guard<std::mutex> hold(lock);
    // The size test comes first, so once 64 names are stored nothing more is inserted or logged.
    // Below that, insert reports false for a name seen before. The key is the name alone: the same
    // name refused again for another kind is not logged a second time.
    if (logged.size() >= kMaxLogged || !logged.insert(name.c_str()).second) return;
  }
  // The precision prints at most 48 bytes of the name, which keeps a long one from flooding the
  // log line.
  ZelLogPrint(kZelLogUnit, kZelLogWarning,
              "CustomisationCatalogue: \"%.48s\" is no item of kind %u; it has no picture\n", name.c_str(), kind);
}

}  // namespace

int32_t GetHatCount() { return Count(kHats); }
// Rows are not in the order of the numbers in the names: "Hat026" is row 26, but "Hat031" is row
// 27. The empty name gives 0, the row for no hat.
int32_t FindHatIndex(const XString& name) { return Find(kHats, name); }
XString GetHatName(uint32_t index) { return NameAt(kHats, index); }
int32_t GetGlassesCount() { return Count(kGlasses); }
// Here too the number and the row part company: "Glasses012" is row 12 and "Glasses017" is row 13.
int32_t FindGlassesIndex(const XString& name) { return Find(kGlasses, name); }
XString GetGlassesName(uint32_t index) { return NameAt(kGlasses, index); }
int32_t GetMoustacheCount() { return Count(kMoustaches); }
int32_t FindMoustacheIndex(const XString& name) { return Find(kMoustaches, name); }
XString GetMoustacheName(uint32_t index) { return NameAt(kMoustaches, index); }
int32_t GetSkinCount() { return Count(kSkins); }
// There is no "none" row, so the index is one below the number: "Skin001" is 0 and "Skin010" is 9.
int32_t FindSkinIndex(const XString& name) { return Find(kSkins, name); }
XString GetSkinName(uint32_t index) { return NameAt(kSkins, index); }
int32_t GetSpeechBankCount() { return Count(kSpeechBanks); }
// Searches by folder name, not by text key: "Pirate" gives 4, while "FEText.Pirate" gives -1.
int32_t FindSpeechBankIndex(const XString& name) { return Find(kSpeechBanks, name); }
XString GetSpeechBankName(uint32_t index) { return NameAt(kSpeechBanks, index); }
int32_t GetGravestoneCount() { return Count(kGravestones); }
// "G1" is row 0 and "G33" is row 32; an empty name gives -1, since no row stands for having no
// gravestone.
int32_t FindGravestoneIndex(const XString& name) { return Find(kGravestones, name); }
XString GetGravestoneName(uint32_t index) { return NameAt(kGravestones, index); }
int32_t GetVictoryDanceCount() { return Count(kVictoryDances); }
int32_t FindVictoryDanceIndex(const XString& name) { return Find(kVictoryDances, name); }
XString GetVictoryDanceName(uint32_t index) { return NameAt(kVictoryDances, index); }
int32_t GetFortCount() { return Count(kForts); }
int32_t FindFortIndex(const XString& name) { return Find(kForts, name); }
XString GetFortName(uint32_t index) { return NameAt(kForts, index); }

// The rows all carry bit 0 at present, so valid items of any kind get the same answer; the per-row
// bit lets one item be tied to another flag by a change to its row.
bool IsHatUnlocked(uint32_t index) { return UnlockedAt(kHats, index); }
bool IsGlassesUnlocked(uint32_t index) { return UnlockedAt(kGlasses, index); }
bool IsMoustacheUnlocked(uint32_t index) { return UnlockedAt(kMoustaches, index); }
bool IsSkinUnlocked(uint32_t index) { return UnlockedAt(kSkins, index); }
bool IsSpeechBankUnlocked(uint32_t index) { return UnlockedAt(kSpeechBanks, index); }
bool IsGravestoneUnlocked(uint32_t index) { return UnlockedAt(kGravestones, index); }
bool IsVictoryDanceUnlocked(uint32_t index) { return UnlockedAt(kVictoryDances, index); }
bool IsFortUnlocked(uint32_t index) { return UnlockedAt(kForts, index); }
// Asks the hook on each call and keeps no copy, so a change of the flag shows at the next query.
bool IsUnlockBitSet(uint32_t bit) { return GetFrameworkHooks().isLockFlagSet(bit); }

// For example, index 35 ("Hat040") gives offsets -0.1 and -0.3 with depth -0.099999964.
AccessoryPlacement GetHatPlacement(uint32_t index) { return PlacementAt(kHats, index); }
AccessoryPlacement GetGlassesPlacement(uint32_t index) { return PlacementAt(kGlasses, index); }
AccessoryPlacement GetMoustachePlacement(uint32_t index) { return PlacementAt(kMoustaches, index); }

// Only hats have this query, because the flag is false in each glasses and moustache row. Index 35
// gives true, index 36 false, and an index past the end false as well.
bool IsHatPreviewMesh(uint32_t index) {
  const AccessoryRow* row = RowAt(kHats, index);
  return row && row->previewMesh;
}

uint32_t GetSkinColour(uint32_t index) {
  const SkinRow* row = RowAt(kSkins, index);
  // The fallback is opaque white, the same value as row 0's tint, so an unknown skin gets the
  // colour of a new team's skin.
  if (!row) return 0xFFFFFFFFu;
  // Red goes into the lowest byte and alpha into the highest: row 1, {245, 46, 255, 255}, becomes
  // 0xFFFF2EF5. Each byte is widened to uint32_t before its shift; otherwise it would be promoted
  // to a signed int, which cannot hold 255 shifted left by 24.
  return static_cast<uint32_t>(row->rgba[0]) | static_cast<uint32_t>(row->rgba[1]) << 8 |
         static_cast<uint32_t>(row->rgba[2]) << 16 | static_cast<uint32_t>(row->rgba[3]) << 24;
}

// The key is stored rather than built from the bank's name, because the two can differ in
// spelling: row 11 is "CyberVunks" with the key "FEText.Cybervunks".
XString GetSpeechBankTextKey(uint32_t index) {
  const SpeechBankRow* row = RowAt(kSpeechBanks, index);
  return row ? XString(row->textKey) : XString();
}

// Only the horizontal offset varies between rows: index 12 ("G13") gives 0 and index 13 ("G14")
// gives -0.1, both with -0.4 vertically.
GravestoneOffset GetGravestoneOffset(uint32_t index) {
  const GravestoneRow* row = RowAt(kGravestones, index);
  return row ? GravestoneOffset{row->offsetX, row->offsetY} : GravestoneOffset{0.0f, 0.0f};
}

float GetGravestoneScale(uint32_t index) {
  const GravestoneRow* row = RowAt(kGravestones, index);
  // The fallback of 1 leaves a size unchanged when multiplied in. It is not a value from the
  // table, where the scales are 0.2 and 0.14.
  return row ? row->scale : 1.0f;
}

// The offset belongs to the dance, not to its position: index 5 ("Win6") gives 0.15 and index 6
// ("Win7") 0.05. An unknown index gives no shift.
float GetVictoryDancePreviewOffset(uint32_t index) {
  const VictoryDanceRow* row = RowAt(kVictoryDances, index);
  return row ? row->previewOffset : 0.0f;
}

// Gives -1 for an unknown fort; the ids in the table are all positive, so the two cannot be
// confused.
int32_t GetFortGraphicId(uint32_t index) {
  const FortRow* row = RowAt(kForts, index);
  return row ? row->graphicId : -1;
}

// In the present rows the mirrored id is the plain id plus 5, as with 41 and 46 for index 2, but
// it is read from its own column, so a new fort need not keep that distance.
int32_t GetFortMirroredGraphicId(uint32_t index) {
  const FortRow* row = RowAt(kForts, index);
  return row ? row->mirroredGraphicId : -1;
}

// Turns a kind and a name into a picture path, or an empty string if the name is not in the
// catalogue. Kinds 0 to 2 search only their own table and add its folder: kind 0 with "Hat021"
// gives "bundles:/Customisation/Hats/Hat021.tga", while kind 0 with "Glasses001" is refused.
XString GetAccessoryPicturePath(uint32_t kind, const XString& name) {
  // Must come before the lookup: row 0 of an accessory table has the name "", so an empty name
  // would be found there and give a path ending in "/.tga". It is also no error, so nothing is
  // logged.
  if (name.IsEmpty()) return XString();
  const char* stored = nullptr;
  if (kind < 3) {
    stored = CatalogueName(kind, name);
  } else {
    // For any other kind the number does not limit the search: all tables are tried in kind order
    // until one matches. Kind 3 with "G5" therefore gives "G5.tga", with no folder in front.
    for (uint32_t k = 0; k < kNumCustomisationKinds && !stored; ++k) stored = CatalogueName(k, name);
  }
  if (!stored) {
    LogRefusedPicture(kind, name);
    return XString();
  }
  std::string path = kind < 3 ? kPictureFolders[kind] : "";
  // Appends the table's string, not the caller's, so text such as folder separators from outside
  // cannot get into the path.
  path += stored;
  path += ".tga";
  return XString(path.c_str());
}

// Speech banks are listed here by text key, so the caller must pass that: "FEText.Partner" gives
// 355, but the bank name "Partner" gives -1. Items without an icon also give -1.
int32_t FindSponsorIconId(const XString& name) {
  const int32_t index = Find(kSponsorIcons, name);
  return index >= 0 ? kSponsorIcons[index].graphicId : -1;
}

// Finds which kind an item name belongs to, and its row there. Both outputs are written only on
// success; after a false return they hold whatever the caller put in them.
bool FindCustomisationItem(const XString& name, int32_t& outIndex, CustomisationKind& outKind) {
  // The position in this array becomes the kind in the cast below, so the order must match
  // CustomisationKind. If the number of kinds grows without a new entry here, the last pointers
  // are null and the loop would call one.
  int32_t (*const finds[kNumCustomisationKinds])(const XString&) = {
      &FindHatIndex,        &FindGlassesIndex,    &FindMoustacheIndex,    &FindSkinIndex,
      &FindSpeechBankIndex, &FindGravestoneIndex, &FindVictoryDanceIndex, &FindFortIndex};
  // The first kind that matches wins. An empty name therefore comes back as hat row 0, although
  // glasses and moustaches have an empty row too.
  for (uint32_t kind = 0; kind < kNumCustomisationKinds; ++kind) {
    const int32_t index = finds[kind](name);
    if (index < 0) continue;
    outIndex = index;
    outKind = static_cast<CustomisationKind>(kind);
    return true;
  }
  return false;
}
