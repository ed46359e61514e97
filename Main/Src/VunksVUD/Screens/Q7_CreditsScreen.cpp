/*
 * Builds a credits page ending in a build line, and holds the avatar table that other code queries
 * by index or by id. Initialize makes the title, the text and the logos, then links them for
 * navigation by the names they were given. A press on a logo ends in OpenURL with an address from
 * the link configuration. The avatar half shares nothing with the screen: the table is built at
 * compile time and read through free functions. Those go through RowAt or a bounded search, so an
 * unknown index or id gives a default value and not a read past the table.
 */
#include "VunksVUD/Screens/Q7_CreditsScreen.h"

#include <cctype>
#include <cstdio>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"
#include "XBase/XRandom.h"

ZEL_CLASS_RECORD(Q7_CreditsScreen, "Q7_CreditsScreen", CLSID_Q7_CreditsScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_CreditsScreen::s_Class(&s_Q7_CreditsScreen_Record, Q7_GenericScreen::StaticClass(),
                                       &ZelFactory<Q7_CreditsScreen>);

namespace {

constexpr const char* kTitleKey = "FEText.Options.Abo";
constexpr const char* kCreditsKey = "FEXText.OSXCredits";
constexpr const char* kApplicationNameKey = "FEText.ApplicationName";

constexpr int32_t kGraphicID_FacebookIcon = 142;
constexpr int32_t kGraphicID_TwitterIcon = 301;
constexpr int32_t kGraphicID_JovLogo = 329;

constexpr uint32_t kColourSetStandardIcon = 9;
constexpr uint32_t kColourSetMultiLine = 19;
constexpr uint8_t kLogoLayer = 32;
// The slots of the bottom button row: its first and its last.
constexpr uint32_t kFirstBottomSlot = 16;
constexpr uint32_t kLastBottomSlot = 22;

// Accepts 1 to 32 characters: "eu-1.play" passes, while "eu 1" fails on the space and an empty id
// is refused outright.
bool IsPlainServerId(const std::string& id) {
  if (id.empty() || id.size() > Q7_CreditsScreen::kMaxServerIdLength) return false;
  // The characters are taken as unsigned because std::isalnum is undefined for the negative values
  // a plain char can hold.
  for (unsigned char c : id)
    if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
  return true;
}

}  // namespace

Q7_CreditsScreen::Q7_CreditsScreen() = default;

Q7_CreditsScreen::~Q7_CreditsScreen() {
  m_FacebookLogo.Reset();
  m_TwitterLogo.Reset();
  m_MakerLogo.Reset();
}

void Q7_CreditsScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_CreditsScreen>(CLSID_Q7_CreditsScreen, "Q7_CreditsScreen", true);
}

// Lists the keys this screen looks up, so a key added to the constants above belongs here too.
void Q7_CreditsScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.emplace_back(kTitleKey);
  keys.emplace_back(kCreditsKey);
  keys.emplace_back(kApplicationNameKey);
}

XString Q7_CreditsScreen::ShownServerId() {
  const ServerMan* server = ServerMan::GetInstance();
  return server ? ShownServerId(server->GetServerId(), server->IsServerIdCredential()) : XString("");
}

XString Q7_CreditsScreen::ShownServerId(const std::string& id, bool isCredential) {
  // A refusal is silent: the version line then simply ends with "TV[20] " and no id.
  if (isCredential || !IsPlainServerId(id)) return XString("");
  return TextMan::EscapeMarkup(id.c_str());
}

XString Q7_CreditsScreen::MakeVersionLine() {
  TextMan* texts = TextMan::GetInstance();
  if (!texts) return XString("");
  // The strings are held in locals because Format receives only their character pointers.
  const XString name = texts->GetText(kApplicationNameKey);
  const XString server = ShownServerId();
  const char* version = GetBundleVersion();
  XString line;
  // A missing version becomes an empty string, as a null pointer for %s is undefined. The line
  // then reads "V[]".
  line.Format("%s V[%s] Bld[%.6f] CL[%d] TV[%d] %s", name.c_str(), version ? version : "",
              static_cast<double>(kBuildValue), kChangeList, kTextVersion, server.c_str());
  return line;
}

// The logos must exist before SetupNavigation, which refers to them by name.
void Q7_CreditsScreen::Initialize() {
  Q7_GenericScreen::Initialize();
  CreateTitle(false);
  SetTitleText(kTitleKey, true);
  CreateCreditsText();
  CreateLogos();
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
  SetupNavigation();
}

void Q7_CreditsScreen::CreateCreditsText() {
  XString text;
  if (TextMan* texts = TextMan::GetInstance()) text = texts->GetText(kCreditsKey);
  const XString line = MakeVersionLine();
  // The version line is appended directly, so any break in front of it has to be part of the
  // credits text itself. Without a text manager both parts are empty and the control is still
  // made, with no text.
  text.Append(line.c_str());
  ScreenControlStruct_MultiLineText credits;
  credits.name = "Credits";
  GetSlotEdges(0, &credits);
  credits.text = text.c_str();
  // The text has already been looked up, so it goes in as finished text and not as a key.
  credits.lookUp = 0;
  credits.textSizeEdge = "SmallFont";
  credits.justification = 8;
  credits.colourSet = kColourSetMultiLine;
  credits.sceneBin = 28;
  AddControl(&credits);
}

// Makes one logo in the bottom row. The three logos differ only in name, side edges, graphic and
// the member function that a press calls.
ZelPtr<BaseWindow> Q7_CreditsScreen::CreateLogo(const char* name, const char* left, const char* right,
                                                int32_t graphic, void (Q7_CreditsScreen::*press)()) {
  const int32_t ids[1] = {graphic};
  ScreenControlStruct_RecyclableGraphic logo;
  logo.name = name;
  // The slot fills in the edges first and the next two lines replace left and right. In the other
  // order the slot's own sides would overwrite the logo's.
  GetSlotEdges(kLastBottomSlot, &logo);
  logo.leftEdge = left;
  logo.rightEdge = right;
  logo.graphicIds = ids;
  logo.graphicCount = 1;
  logo.startFrame = 0;
  logo.alignment = 0;
  logo.fitMode = 3;
  logo.shown = 1;
  logo.sceneBin = kLogoLayer;
  logo.colourSet = kColourSetStandardIcon;
  logo.callback = GenericCallback::ZeroParam<Q7_CreditsScreen>::Make(press, this);
  return AddControl(&logo);
}

// Lays the row out from right to left, each edge hanging on the one before. With a row 60 high and
// 1000 wide that ends at R, the maker's logo starts at R - 120, the next spans R - 230 to R - 170
// and the last R - 340 to R - 280. All five edges are made before the logos, which name them.
void Q7_CreditsScreen::CreateLogos() {
  const Slot& first = GetSlot(kFirstBottomSlot);
  const Slot& last = GetSlot(kLastBottomSlot);
  // Each logo's left edge lies its height (twice that for the maker's) left of its right edge;
  // a gap of a fraction of the row's width parts two logos.
  const EdgeId makerLeft =
      m_LogoEdges[0].CreateBetween("halvexLogoLeft", first.right, last.top, last.bottom, -m_LogoAspect, 1.0f,
                                   kEdgeAxis_Horizontal, false);
  const EdgeId twitterRight = m_LogoEdges[1].CreateBetween("twitterLogoRight", makerLeft, last.left, first.right,
                                                           -m_LogoGap, 1.0f, kEdgeAxis_Horizontal, false);
  const EdgeId twitterLeft = m_LogoEdges[2].CreateBetween("twitterLogoLeft", twitterRight, last.top, last.bottom,
                                                          -1.0f, 1.0f, kEdgeAxis_Horizontal, false);
  const EdgeId facebookRight = m_LogoEdges[3].CreateBetween("facebookIconRight", twitterLeft, last.left,
                                                            first.right, -m_LogoGap, 1.0f, kEdgeAxis_Horizontal, false);
  m_LogoEdges[4].CreateBetween("facebookIconLeft", facebookRight, last.top, last.bottom, -1.0f, 1.0f,
                               kEdgeAxis_Horizontal, false);
  // CreateLogo takes edge names, so the slot's edge id is turned back into one. An edge that is
  // None gives a null name.
  const char* firstRight = first.right.IsNone() ? nullptr : ScreenEdgeManager::GetEdgeName(first.right);
  m_MakerLogo = CreateLogo("HalvexButton", "halvexLogoLeft", firstRight, kGraphicID_JovLogo,
                           &Q7_CreditsScreen::OnHalvexPressed);
  m_TwitterLogo = CreateLogo("twitterGraphic", "twitterLogoLeft", "twitterLogoRight", kGraphicID_TwitterIcon,
                             &Q7_CreditsScreen::OnTwitterPressed);
  m_FacebookLogo = CreateLogo("FacebookButton", "facebookIconLeft", "facebookIconRight", kGraphicID_FacebookIcon,
                              &Q7_CreditsScreen::OnFacebookPressed);
}

// The addresses are the build's own configuration, and OpenURL opens only configured hosts.
void Q7_CreditsScreen::OnFacebookPressed() { OpenURL(GetLinkConfiguration().communityPage.c_str()); }
void Q7_CreditsScreen::OnTwitterPressed() { OpenURL(GetLinkConfiguration().newsPage.c_str()); }
void Q7_CreditsScreen::OnHalvexPressed() { OpenURL(GetLinkConfiguration().webSite.c_str()); }

void Q7_CreditsScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& navigation = GetNavigation();
  for (const char* name : {"NotificationButton", "FacebookButton", "HalvexButton", "twitterGraphic"})
    navigation.AddEntry(name);
  // Each letter pairs with the target at the same position. For "FacebookButton", "ULRR" leads up
  // to the notification button, left to the back button and right to the other two logos; a
  // repeated letter lists several targets for one direction. The names must match those given in
  // CreateLogos.
  navigation.SetLinks("BackButton", "URRR", "NotificationButton", "FacebookButton", "twitterGraphic", "HalvexButton");
  navigation.SetLinks("NotificationButton", "DR", "BackButton", "FacebookButton");
  navigation.SetLinks("FacebookButton", "ULRR", "NotificationButton", "BackButton", "twitterGraphic", "HalvexButton");
  navigation.SetLinks("twitterGraphic", "ULLR", "NotificationButton", "FacebookButton", "BackButton", "HalvexButton");
  navigation.SetLinks("HalvexButton", "ULLL", "NotificationButton", "twitterGraphic", "FacebookButton", "BackButton");
  navigation.SetSelected("BackButton");
  navigation.SetShortcutButton("BackButton", 2);
}

// ---- The avatar table ------------------------------------------------------------------------

namespace {

// One avatar; the three arrays run in parallel, with one entry for each layer.
struct AvatarRow {
  int32_t graphics[3];
  uint32_t alignments[3];
  float scales[3];
  uint32_t unlockBit;
  uint8_t id;
};

// 4 class pictures, 47 weapon icons (49 less the two left out) and 20 countries with 5 rows each
// make 151.
constexpr uint32_t kAvatarCount = 151;
constexpr int32_t kGraphicID_Blank = 14;
constexpr int32_t kGraphicID_NoAvatar = 203;
// The class pictures: heavy, scout, scientist, soldier.
constexpr int32_t kClassAvatars[4] = {250, 251, 252, 253};
// The weapon icons 58 to 106 less the bridge kit (67) and the emergency teleport (75).
constexpr int32_t kFirstWeaponIcon = 58, kLastWeaponIcon = 106, kBridgeKitIcon = 67, kEmergencyTeleportIcon = 75;
// The twenty countries' flags in table order, UK first, China last.
constexpr int32_t kCountryFlags[20] = {345, 347, 346, 349, 348, 375, 376, 377, 378, 379,
                                       380, 381, 382, 383, 384, 385, 386, 387, 388, 389};
constexpr float kClassOverFlagScale = 0.8f;
// Ids follow the index up to 131; the last twenty rows jump to 142.
constexpr uint32_t kLastDirectIdIndex = 130;
constexpr uint32_t kLateIdOffset = 11;

// The id follows from the position: index 0 gets 1, index 130 gets 131, index 131 gets 142 and
// index 150 gets 161. Ids 132 to 141 belong to no row. The third layer is blank in each row.
constexpr AvatarRow MakeRow(int32_t layer0, int32_t layer1, float scale1, uint32_t index) {
  return AvatarRow{{layer0, layer1, kGraphicID_Blank},
                   {0, 4, 8},
                   {1.0f, scale1, 1.0f},
                   0,
                   static_cast<uint8_t>(index <= kLastDirectIdIndex ? index + 1 : index + kLateIdOffset)};
}

struct AvatarTable {
  AvatarRow rows[kAvatarCount];
};

// The counter i is both the row and the source of the id, so a row inserted in the middle would
// change the ids of those after it. New rows must leave the existing order alone.
constexpr AvatarTable BuildAvatarTable() {
  AvatarTable t{};
  uint32_t i = 0;
  for (int32_t c : kClassAvatars) {
    t.rows[i] = MakeRow(c, kGraphicID_Blank, 1.0f, i);
    ++i;
  }
  for (int32_t g = kFirstWeaponIcon; g <= kLastWeaponIcon; ++g) {
    // Skipping does not advance i, so the rows stay dense: icon 66 is row 12 and icon 68 is row
    // 13.
    if (g == kBridgeKitIcon || g == kEmergencyTeleportIcon) continue;
    t.rows[i] = MakeRow(g, kGraphicID_Blank, 1.0f, i);
    ++i;
  }
  // Each flag takes five rows, bare first and then under the four classes. The first block starts
  // at row 51, the last at 146.
  for (int32_t flag : kCountryFlags) {
    t.rows[i] = MakeRow(flag, kGraphicID_Blank, 1.0f, i);
    ++i;
    for (int32_t c : kClassAvatars) {
      // The 0.8 shrinks the class picture only; the flag beneath keeps its full size.
      t.rows[i] = MakeRow(flag, c, kClassOverFlagScale, i);
      ++i;
    }
  }
  return t;
}

constexpr AvatarTable kAvatars = BuildAvatarTable();
// A surplus row would already fail as a constant expression, and a shortfall would leave the last
// id at 0, which this catches.
static_assert(kAvatars.rows[kAvatarCount - 1].id == 161, "the table ends with China's soldier, id 161");
static_assert(kAvatars.rows[50].graphics[0] == kLastWeaponIcon, "the weapon icons end at row 50");

// One comparison is enough: a -1 passed in arrives as 4294967295 and fails it too.
const AvatarRow* RowAt(uint32_t index) { return index < kAvatarCount ? &kAvatars.rows[index] : nullptr; }
const AvatarRow* RowWithId(uint8_t id) {
  const int32_t index = FindAvatarIndex(id);
  return index < 0 ? nullptr : RowAt(static_cast<uint32_t>(index));
}

}  // namespace

uint32_t GetAvatarCount() { return kAvatarCount; }

// A search and not a subtraction, because the ids have a gap.
int32_t FindAvatarIndex(uint8_t id) {
  for (uint32_t i = 0; i < kAvatarCount; ++i)
    if (kAvatars.rows[i].id == id) return static_cast<int32_t>(i);
  return -1;
}

uint8_t GetAvatarId(uint32_t index) {
  const AvatarRow* row = RowAt(index);
  // No row has id 255, the highest being 161, so FindAvatarIndex answers it with -1.
  return row ? row->id : 255;
}

int32_t GetAvatarLayerGraphic(uint32_t index, uint32_t layer) {
  const AvatarRow* row = RowAt(index);
  return row && layer < 3 ? row->graphics[layer] : kGraphicID_NoAvatar;
}

uint32_t GetAvatarLayerAlignment(uint32_t index, uint32_t layer) {
  const AvatarRow* row = RowAt(index);
  return row && layer < 3 ? row->alignments[layer] : 0;
}

float GetAvatarLayerScale(uint32_t index, uint32_t layer) {
  const AvatarRow* row = RowAt(index);
  return row && layer < 3 ? row->scales[layer] : 1.0f;
}

uint32_t GetAvatarLayerAlignmentById(uint8_t id, uint32_t layer) {
  const AvatarRow* row = RowWithId(id);
  return row && layer < 3 ? row->alignments[layer] : 0;
}

// An index out of range gives each layer graphic 203, alignment 0 and scale 1, so nothing of an
// earlier avatar stays in the record.
void SetAvatarLayers(ScreenControlStruct_Avatar& record, uint32_t index) {
  for (uint32_t layer = 0; layer < ScreenControlStruct_Avatar::kLayers; ++layer) {
    record.layerGraphics[layer] = GetAvatarLayerGraphic(index, layer);
    record.layerAlignments[layer] = GetAvatarLayerAlignment(index, layer);
    record.layerScales[layer] = GetAvatarLayerScale(index, layer);
  }
}

void SetAvatarLayers(Q7_AvatarIcon& icon, uint32_t index) {
  for (uint32_t layer = 0; layer < Q7_AvatarIcon::kLayers; ++layer) {
    icon.SetLayerGraphic(GetAvatarLayerGraphic(index, layer), layer);
    icon.SetLayerAlignment(GetAvatarLayerAlignment(index, layer), layer);
    // This setter takes the layer first, the two above take it last. Swapped arguments could still
    // compile through number conversion.
    icon.SetLayerScale(layer, GetAvatarLayerScale(index, layer));
  }
}

float GetAvatarLayerScaleById(uint8_t id, uint32_t layer) {
  const AvatarRow* row = RowWithId(id);
  return row && layer < 3 ? row->scales[layer] : 1.0f;
}

// A set flag means unlocked here, whatever IsLockFlagSet suggests, and without game data
// everything counts as locked.
bool IsUnlockFlagSet(uint32_t bit) {
  const CommonGameData* game = CommonGameData::GetInstance();
  return game && game->IsLockFlagSet(bit);
}

// MakeRow gives each row bit 0, so a single flag of the save decides for the whole table.
bool IsAvatarUnlocked(uint32_t index) {
  const AvatarRow* row = RowAt(index);
  return row && IsUnlockFlagSet(row->unlockBit);
}

uint8_t PickRandomAvatarId(const char* tag, uint32_t bound) {
  // Bounded: with nothing unlocked an endless search would hang the account screen.
  uint32_t index = 0;
  // Since the rows share one flag, a draw inside the table either succeeds at once or the loop
  // uses up all 128 draws. A last draw of 10 then still yields id 11.
  for (uint32_t draw = 0; draw < kMaxAvatarDraws; ++draw) {
    index = ZelRandRange(bound, tag);
    if (IsAvatarUnlocked(index)) break;
  }
  return GetAvatarId(index);
}
