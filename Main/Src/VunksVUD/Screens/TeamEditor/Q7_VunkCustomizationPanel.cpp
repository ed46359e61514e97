/*
 * Builds the button records of one catalogue table and hands them to the icon grid. Setup fills
 * the list through BuildItems before the base set-up runs, then points the panel's description at
 * it; CreateControls lets the base make the cells and frees the list again. The Create functions
 * for the catalogue's tables walk their rows through EachListed, and their records come from Add.
 * Three containers work together: itemRecords owns the records, m_Buttons holds bare pointers to
 * them, and itemStrings keeps alive the texts they point to. A press comes back to OnItemChosen
 * with the catalogue row bound into that cell's callback.
 */
#include "VunksVUD/Screens/TeamEditor/Q7_VunkCustomizationPanel.h"

#include <string>

#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XRandom.h"

ZEL_CLASS_RECORD(Q7_VunkCustomizationPanel, "Q7_VunkCustomizationPanel", CLSID_Q7_VunkCustomizationPanel,
                 &g_VunksVUDUnit, 0);
XEntityClass Q7_VunkCustomizationPanel::s_Class(&s_Q7_VunkCustomizationPanel_Record, Q7_IconGridPanel::StaticClass(),
                                                &ZelFactory<Q7_VunkCustomizationPanel>);

namespace {

using Self = Q7_VunkCustomizationPanel;
using Record = PanelStruct_VunkCustomization;
using IconInfo = PanelStruct_IconGrid::IconInfo;
using MeshInfo = PanelStruct_IconGrid::MeshInfo;
using VunkInfo = PanelStruct_IconGrid::VunkInfo;
using TextIconInfo = PanelStruct_IconGrid::TextIconInfo;

constexpr const char* kMoodTag = "Q7_VunkCustomizationPanel::CreateVunks -- vunk_info->eMood";
constexpr uint32_t kSkinMood = 4, kMoodValues = 11, kVunkClassCount = 4;
// Index in accessoryNames under which a preview Vunk carries its skin.
constexpr uint32_t kSkinSlot = 3;

// A negative count becomes 0 here; cast directly, -1 would turn into 4294967295 rows for both the
// reserve and the loop in EachListed.
uint32_t Rows(int32_t count) { return count > 0 ? static_cast<uint32_t>(count) : 0; }

}  // namespace

// The type code is written after the base reset, so the record ends as kPanel_VunkCustomization
// whatever the base leaves there. A record whose kind stays kNoList gives an empty grid, because
// BuildItems has no case for it.
void PanelStruct_VunkCustomization::Reset() {
  itemChosenCallback.Reset();
  PanelStruct_IconGrid::Reset();
  kind = kNoList;
  filter = kAllRows;
  typeCode = kPanel_VunkCustomization;
}

Q7_VunkCustomizationPanel::Q7_VunkCustomizationPanel() = default;
Q7_VunkCustomizationPanel::~Q7_VunkCustomizationPanel() = default;

// IsOfType also accepts the codes of the base records, so the exact type code is compared as well;
// any mismatch returns an empty pointer.
ZelPtr<Q7_VunkCustomizationPanel> Q7_VunkCustomizationPanel::Create(BasePanelStruct& record) {
  if (!record.IsOfType(kPanel_VunkCustomization) || record.typeCode != kPanel_VunkCustomization) return {};
  return BasePanel::Create<Self>(CLSID_Q7_VunkCustomizationPanel, kPanel_VunkCustomization, record);
}

// Needs the record's real class, not just its code, because kind and filter are read from it; the
// cast gives null for any other class. The items are built first so that they are ready when the
// base set-up has succeeded and description is pointed at them.
ZelResult Q7_VunkCustomizationPanel::Setup(const BasePanelStruct& record) {
  const auto* own = dynamic_cast<const Record*>(&record);
  if (!own || !record.IsOfType(kPanel_VunkCustomization)) return ZEL_E_FAIL;
  itemChosenCallback = own->itemChosenCallback;
  BuildItems(*own);
  const ZelResult result = Q7_IconGridPanel::Setup(record);
  // The panel's copy lists the records built here, not what the owner left in its record.
  if (result == ZEL_OK && description) {
    // The pointer into m_Buttons holds only while that vector is unchanged. FreeItems clears the
    // vector and sets this pointer to null in the same call.
    description->buttons = m_Buttons.empty() ? nullptr : m_Buttons.data();
    description->buttonCount = itemCount;
  }
  return result;
}

// The base must run first, since FreeItems takes the buttons out of description. Afterwards
// GetItemCount returns 0 and HoldsItems false, even though the cells are on display.
void Q7_VunkCustomizationPanel::CreateControls() {
  Q7_IconGridPanel::CreateControls();
  FreeItems();
}

// Covers a panel torn down between Setup and CreateControls, when the list is still held.
// FreeItems writes through description, so it runs before the base cleans up.
void Q7_VunkCustomizationPanel::CleanUp() {
  FreeItems();
  Q7_IconGridPanel::CleanUp();
}

// The row is the catalogue's, not the cell's place in the grid: if the filter leaves out rows 0
// and 1, the first cell reports 2. selectedIndex is set before the callback is queued, so the
// owner finds the new row when it is called.
void Q7_VunkCustomizationPanel::OnItemChosen(uint32_t row) {
  SelectButton(row);
  selectedIndex = static_cast<int32_t>(row);
  if (itemChosenCallback) itemChosenCallback->Queue(kChosenSender, -1);
}

// Starts from an empty list, so a second Setup replaces the items instead of adding to them. An
// unknown kind leaves the list empty and is not an error.
void Q7_VunkCustomizationPanel::BuildItems(const PanelStruct_VunkCustomization& record) {
  FreeItems();
  switch (record.kind) {
    case kCustomisationHats: CreateHats(record.filter); break;
    case kCustomisationGlasses:
    case kCustomisationMoustaches: CreateAccessories(static_cast<uint32_t>(record.kind), record.filter); break;
    case kCustomisationSkins: CreateSkins(record.filter); break;
    case kCustomisationSpeechBanks: CreateSpeechBanks(record.filter); break;
    case kCustomisationGravestones: CreateGravestones(record.filter); break;
    case kCustomisationVictoryDances: CreateVictoryDances(record.filter); break;
    case kCustomisationForts: CreateForts(record.filter); break;
    case Record::kVunkClasses: CreateVunks(); break;
    default: break;
  }
  // The bare pointers are collected only once the list is complete, in the order of the records.
  // They point at the heap objects, not into the itemRecords vector.
  itemCount = static_cast<uint32_t>(itemRecords.size());
  m_Buttons.clear();
  for (const std::unique_ptr<Info>& info : itemRecords) m_Buttons.push_back(info.get());
}

// Records, pointers and texts go together, because the records point into itemStrings and
// description points into m_Buttons. It may be called repeatedly and before description exists.
void Q7_VunkCustomizationPanel::FreeItems() {
  itemRecords.clear();
  m_Buttons.clear();
  itemStrings.clear();
  itemCount = 0;
  if (description) {
    description->buttons = nullptr;
    description->buttonCount = 0;
  }
}

// With kUnlockedRows a locked row gives false; with kLockedRows the same row gives true.
bool Q7_VunkCustomizationPanel::Listed(int32_t filter, bool unlocked) {
  if (filter == Record::kAllRows) return true;
  if (filter == Record::kUnlockedRows) return unlocked;
  return !unlocked;
}

// The returned reference stays good while more records are added, because each record is its own
// heap object and only the owning pointers move when the vector grows. T must derive from Info.
// Sponsor icon -1 is the starting value, which callers overwrite for rows that can have one.
template <class T>
T& Q7_VunkCustomizationPanel::Add(uint32_t row, bool unlocked) {
  auto info = std::make_unique<T>();
  info->itemId = row;
  info->boxStyle = 6;
  info->enabled = unlocked;
  info->sponsorIconId = -1;
  info->callback = GenericCallback::OneParam<Self, uint32_t>::Make(&Self::OnItemChosen, this, row);
  // Taken before the move, which leaves info empty.
  T& made = *info;
  itemRecords.push_back(std::move(info));
  return made;
}

// Passes false to Add, so the padlock cell is disabled as well as drawn locked.
void Q7_VunkCustomizationPanel::AddLocked(uint32_t row, float offsetX, float offsetY) {
  IconInfo& icon = Add<IconInfo>(row, false);
  icon.graphicId = kLockedGraphic;
  icon.offsetX = offsetX;
  icon.offsetY = offsetY;
}

// For record fields that hold a bare character pointer: a temporary string would be gone before
// the grid reads it. The pointer is good until FreeItems clears itemStrings.
const char* Q7_VunkCustomizationPanel::Keep(const XString& text) {
  // The strings' buffers are shared and stay put however the list grows.
  itemStrings.push_back(text);
  return itemStrings.back().c_str();
}

// count is the size of the whole table, not the number of rows to visit: first 1 and count 5 visit
// rows 1 to 4. With padlocks set, fill sees unlocked rows only, which is why those callers ignore
// its second argument; without it, fill must deal with locked rows itself.
template <class Fn>
void Q7_VunkCustomizationPanel::EachListed(uint32_t first, int32_t count, bool (*unlockedAt)(uint32_t),
                                           int32_t filter, bool padlocks, Fn&& fill) {
  const uint32_t rows = Rows(count);
  itemRecords.reserve(rows);
  itemStrings.reserve(rows);
  for (uint32_t row = first; row < rows; ++row) {
    const bool unlocked = unlockedAt(row);
    if (!Listed(filter, unlocked)) continue;
    if (padlocks && !unlocked)
      AddLocked(row);
    else
      fill(row, unlocked);
  }
}

// Called for unlocked rows only, so the record is enabled, and the cross for "no accessory" can be
// chosen like any other cell. An empty path ends the function before the picture and sponsor are
// set.
void Q7_VunkCustomizationPanel::AddPicture(uint32_t row, uint32_t kind, const XString& name,
                                           const AccessoryPlacement& place, bool sponsored) {
  const XString path = GetAccessoryPicturePath(kind, name);
  IconInfo& icon = Add<IconInfo>(row, true);
  icon.offsetX = place.offsetX;
  icon.offsetY = place.offsetY;
  // The row of the empty name (no accessory) shows the cross.
  if (path.IsEmpty()) {
    icon.graphicId = kNoneGraphic;
    return;
  }
  icon.picturePath = Keep(path);
  if (sponsored) icon.sponsorIconId = FindSponsorIconId(name);
}

// Locked hats are handled here and not through the padlocks argument, because their padlock takes
// the hat's own placement offsets, which EachListed does not know. An unlocked hat becomes a mesh
// or a flat picture, as the catalogue says for that row.
void Q7_VunkCustomizationPanel::CreateHats(int32_t filter) {
  EachListed(0, GetHatCount(), &IsHatUnlocked, filter, false, [this](uint32_t row, bool unlocked) {
    const XString name = GetHatName(row);
    const AccessoryPlacement place = GetHatPlacement(row);
    if (!unlocked) {
      AddLocked(row, place.offsetX, place.offsetY);
    } else if (IsHatPreviewMesh(row)) {
      MeshInfo& mesh = Add<MeshInfo>(row, true);
      // The preview mesh is named after the hat with a suffix: a hat "Cap" uses "Cap_SD". The
      // joined string is a temporary, so Keep has to hold it.
      mesh.meshName = Keep(XString((std::string(name.c_str()) + "_SD").c_str()));
      mesh.texturePath = GetAccessoryPicturePath(kCustomisationHats, name);
      mesh.introAnim = "On";
      mesh.loopAnims = "Go";
      mesh.animSpeed = 1.0f;
      mesh.offsetX = place.offsetX;
      mesh.offsetY = place.offsetY;
      mesh.scale = kHatMeshScale;
      mesh.sponsorIconId = FindSponsorIconId(name);
    } else {
      AddPicture(row, kCustomisationHats, name, place, true);
    }
  });
}

// One function serves two tables: glasses selects the count, unlock test, placement and name, and
// any other kind is read as moustaches. Neither table looks up a sponsor, so the icon stays at the
// -1 from Add.
void Q7_VunkCustomizationPanel::CreateAccessories(uint32_t kind, int32_t filter) {
  const bool glasses = kind == kCustomisationGlasses;
  EachListed(0, glasses ? GetGlassesCount() : GetMoustacheCount(), glasses ? &IsGlassesUnlocked : &IsMoustacheUnlocked,
             filter, false, [this, glasses, kind](uint32_t row, bool unlocked) {
               const AccessoryPlacement place = glasses ? GetGlassesPlacement(row) : GetMoustachePlacement(row);
               if (!unlocked)
                 AddLocked(row, place.offsetX, place.offsetY);
               else
                 AddPicture(row, kind, glasses ? GetGlassesName(row) : GetMoustacheName(row), place, false);
             });
}

// Every skin is shown on the same class with the same mood and facing, so the cells differ only in
// the skin name.
void Q7_VunkCustomizationPanel::CreateSkins(int32_t filter) {
  EachListed(0, GetSkinCount(), &IsSkinUnlocked, filter, true, [this](uint32_t row, bool) {
    VunkInfo& vunk = Add<VunkInfo>(row, true);
    vunk.vunkClass = 0;
    vunk.accessoryNames[kSkinSlot] = Keep(GetSkinName(row));
    vunk.eMood = kSkinMood;
    vunk.facing = 1;
  });
}

void Q7_VunkCustomizationPanel::CreateSpeechBanks(int32_t filter) {
  // Row 0 is no voice and is never offered; a locked voice keeps its name beside the padlock.
  EachListed(1, GetSpeechBankCount(), &IsSpeechBankUnlocked, filter, false, [this](uint32_t row, bool unlocked) {
    const XString key = GetSpeechBankTextKey(row);
    // Locked voices reach this point too, since padlocks is false, so the real state goes to Add
    // and decides whether the cell is enabled.
    TextIconInfo& voice = Add<TextIconInfo>(row, unlocked);
    voice.textKey = Keep(key);
    voice.iconGraphicId = unlocked ? kSpeakerGraphic : kLockedGraphic;
    if (unlocked) voice.sponsorIconId = FindSponsorIconId(key);
  });
}

void Q7_VunkCustomizationPanel::CreateGravestones(int32_t filter) {
  EachListed(0, GetGravestoneCount(), &IsGravestoneUnlocked, filter, true, [this](uint32_t row, bool) {
    const XString name = GetGravestoneName(row);
    const GravestoneOffset offset = GetGravestoneOffset(row);
    MeshInfo& mesh = Add<MeshInfo>(row, true);
    mesh.meshName = Keep(name);
    mesh.loopAnims = "GraveBob,R2";
    // A look only: the local generator, never the game's.
    mesh.animSpeed = 0.8f + 0.4f * ZelLocalRandFloat();
    mesh.offsetX = offset.x;
    mesh.offsetY = offset.y;
    mesh.scale = GetGravestoneScale(row);
    mesh.sponsorIconId = FindSponsorIconId(name);
  });
}

// The dance plays on a Vunk of class 0. The horizontal offset comes from the catalogue for each
// dance, so a dance that needs room to one side can be shifted in its cell.
void Q7_VunkCustomizationPanel::CreateVictoryDances(int32_t filter) {
  EachListed(0, GetVictoryDanceCount(), &IsVictoryDanceUnlocked, filter, true, [this](uint32_t row, bool) {
    VunkInfo& vunk = Add<VunkInfo>(row, true);
    vunk.vunkClass = 0;
    vunk.animName = Keep(GetVictoryDanceName(row));
    vunk.animRepeats = 0;
    vunk.eMood = 0;
    vunk.facing = 1;
    vunk.offsetX = GetVictoryDancePreviewOffset(row);
  });
}

// A locked fort gets the same padlock cell as AddLocked would make; the catalogue is asked for a
// graphic only when the row is unlocked.
void Q7_VunkCustomizationPanel::CreateForts(int32_t filter) {
  EachListed(0, GetFortCount(), &IsFortUnlocked, filter, false, [this](uint32_t row, bool unlocked) {
    IconInfo& icon = Add<IconInfo>(row, unlocked);
    icon.graphicId = unlocked ? GetFortGraphicId(row) : kLockedGraphic;
  });
}

// The classes have no unlock state, so the record's filter plays no part and all four are listed
// as enabled cells. The item id is the class number itself.
void Q7_VunkCustomizationPanel::CreateVunks() {
  itemRecords.reserve(kVunkClassCount);
  for (uint32_t vunkClass = 0; vunkClass < kVunkClassCount; ++vunkClass) {
    VunkInfo& vunk = Add<VunkInfo>(vunkClass, true);
    vunk.vunkClass = vunkClass;
    vunk.facing = 1;
    // The remainder keeps the mood within 0 to 10: a draw of 25 gives 3.
    vunk.eMood = ZelRand(kMoodTag) % kMoodValues;
  }
}
