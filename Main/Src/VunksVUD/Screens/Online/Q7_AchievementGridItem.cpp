/*
 * Shows one achievement as a grid cell: icon, name and description and, for a counted achievement,
 * a box with a count and a timer mesh. Setup copies the descriptor, the first size change computes
 * the layout and creates the controls, and later ones only resize and move them. A set m_NameText
 * marks that the controls exist. Icons and targets come from kTable, while progress is read from
 * the campaign data and the settings store when the controls are created.
 */
#include "VunksVUD/Screens/Online/Q7_AchievementGridItem.h"

#include <cstdio>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(Q7_AchievementGridItem, "Q7_AchievementGridItem", CLSID_Q7_AchievementGridItem, &g_VunksVUDUnit, 0);
XEntityClass Q7_AchievementGridItem::s_Class(&s_Q7_AchievementGridItem_Record, BaseGridItem::StaticClass(),
                                             &ZelFactory<Q7_AchievementGridItem>);

namespace {
// Icons: class 308, unlocked 313, campaign 306, online 310, weapon 311, body count 312, cards 307.
struct Row {
  int32_t icon;
  uint32_t target;  // 0: not counted
};
// Indexed by the achievement's index from 0: row 4, {313, 3}, has a target of 3, matching the
// three levels that GetProgress counts for index 4. A row with a target needs a case in
// GetProgress, otherwise its count would be drawn from kNoProgress.
constexpr Row kTable[Q7_AchievementGridItem::kCount] = {
    {308, 0}, {308, 0}, {308, 0},   {308, 0},   {313, 3},   {306, 6},   {306, 6},   {306, 6},
    {306, 6}, {306, 24}, {313, 100}, {310, 5},  {311, 0},   {312, 100}, {307, 0},   {307, 0},
    {307, 0}, {310, 0},  {313, 100}, {313, 100}, {311, 5},  {311, 0}};
// Sheep, super sheep, buffalo of lies, concrete donkey, homing pigeon.
constexpr int32_t kCountedWeapons[5] = {14, 25, 27, 16, 35};

// The campaign levels from first to last (1-based) completed: those with stars recorded.
uint32_t CompletedLevels(uint32_t first, uint32_t last) {
  CommonGameData* data = CommonGameData::GetInstance();
  if (!data) return 0;
  uint32_t count = 0;
  // The data counts levels from 0, so levels 4 to 9 are read at 3 to 8. Only -1 means not
  // completed; a recorded 0 counts as completed.
  for (uint32_t level = first; level <= last; ++level)
    if (data->GetCampaignCompletedStars(level - 1) != -1) ++count;
  return count;
}

uint32_t Counter(const char* key) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return 0;
  // Sets 0 only where the key has no value yet, so an existing count survives and the read below
  // finds an entry.
  store->SetInt(SaveDictionaryStore::kSettingsDictionary, key, 0, true);
  return store->GetUInt(SaveDictionaryStore::kSettingsDictionary, key);
}

XString TextOrKey(const char* key) {
  TextMan* texts = TextMan::GetInstance();
  XString text = texts ? texts->GetTextOrEmpty(key) : XString("");
  // A text that is missing shows as its key, so the cell is not left blank.
  return text.IsEmpty() ? XString(key) : text;
}
}  // namespace

// The defaults describe the first achievement, not yet earned. An iconWidthFactor of 1 makes the
// icon as high as the cell.
GridItemStruct_Achievement::GridItemStruct_Achievement()
    : firstLook(1), earned(0), secondLook(1), iconWidthFactor(1.0f), iconRotation(0.0f), achievementIndex(0) {
  typeCode = kGrid_Achievement;
  colourSet = 2;
}

Q7_AchievementGridItem::Q7_AchievementGridItem() = default;

// Only references are dropped here; taking the progress box out of the task tree is the work of
// CleanUp, which must have run before.
Q7_AchievementGridItem::~Q7_AchievementGridItem() {
  m_Icon.Reset();
  m_NameText.Reset();
  m_DescriptionText.Reset();
  m_CountText.Reset();
  m_ProgressBox.Reset();
  m_Timer.Reset();
}

int32_t Q7_AchievementGridItem::GetIconGraphicId(int32_t index) {
  return index >= 0 && index < kCount ? kTable[index].icon : 0;
}

// An index outside the table is treated like an achievement that is not counted: the result is 0
// and hasTarget false. Test hasTarget before dividing by the result.
uint32_t Q7_AchievementGridItem::GetTarget(int32_t index, bool& hasTarget) {
  const uint32_t target = index >= 0 && index < kCount ? kTable[index].target : 0;
  hasTarget = target != 0;
  return target;
}

// Has a case for exactly those rows of kTable that carry a target; any other index gives
// kNoProgress. Counters are returned as stored, without being limited to the target.
uint32_t Q7_AchievementGridItem::GetProgress(int32_t index) {
  (void)SaveDictionaryStore::GetInstance();
  switch (index) {
    case 4: return CompletedLevels(1, 3);
    case 5: return CompletedLevels(4, 9);
    case 6: return CompletedLevels(22, 27);
    case 7: return CompletedLevels(10, 15);
    case 8: return CompletedLevels(16, 21);
    // Levels 4 to 27 are the four groups of six above taken together, hence the target of 24;
    // levels 1 to 3 are not part of it.
    case 9: return CompletedLevels(4, 27);
    case 10: return Counter("Achievement100Games");
    case 11: return Counter("Achievement5Ranked");
    case 13: return Counter("Achievement100Vunks");
    case 18: return Counter("Achievement100HealthCrates");
    case 19: return Counter("Achievement100UtilityCrates");
    case 20: {
      SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
      uint32_t sum = 0;
      // Each weapon has a counter of its own, such as AchievementWeapon_14, and the sum is
      // measured against the target of 5. With two counters at 1 and the rest at 0, the cell shows
      // 2/5.
      for (int32_t weapon : kCountedWeapons) {
        char key[40];
        std::snprintf(key, sizeof key, "AchievementWeapon_%d", weapon);
        if (store) sum += store->GetUInt(SaveDictionaryStore::kSettingsDictionary, key);
      }
      return sum;
    }
    default: return kNoProgress;
  }
}

XString Q7_AchievementGridItem::CountText(uint32_t progress, uint32_t target) {
  char text[32];
  std::snprintf(text, sizeof text, "%u/%u", progress, target);
  return XString(text);
}

// Positions are the parts' centres measured from the cell's centre, and margins scale with the
// height. For W 500, H 100 and F 1 the icon is 100 wide at x -195, the texts are 280 wide at x 0
// and the progress box is 100 wide at x 195. The parts then span -245 to -145, -140 to 140 and 145
// to 245, leaving gaps of 5.
Q7_AchievementGridItem::Layout Q7_AchievementGridItem::ComputeLayout(float W, float H, float F) {
  Layout l;
  l.icon = {F * H, F * H, -(W - 0.1f * H) / 2 + F * H / 2, 0};
  const float textWidth = W - 1.2f * H - F * H;
  // A narrower icon widens the name to the left while its right edge stays put: with W 500, H 100
  // and F 0.5 it is 330 wide, centred at -25, and still ends at 140.
  l.name = {textWidth, 0.36f * H, (F * H - H) / 2, 0.32f * H};
  l.description = {textWidth, 0.59f * H, 0, -0.155f * H};
  l.progressBox = {H, H, W / 2 - 0.55f * H, 0};
  l.count = {0.9f * H, H / 3, l.progressBox.x, l.progressBox.y};
  l.timerScale = 0.015f * H;
  return l;
}

void Q7_AchievementGridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  m_CellTextSize = GetTextSize();
  // With a descriptor of another type only the base class's part is taken, and the achievement's
  // fields keep their former values.
  const auto* d = dynamic_cast<const GridItemStruct_Achievement*>(desc);
  if (!d) return;
  m_Index = d->achievementIndex;
  m_Earned = d->earned;
  m_Looks[0] = d->firstLook;
  m_Looks[1] = d->secondLook;
  m_IconFactor = d->iconWidthFactor;
  m_IconRotation = d->iconRotation;
  char key[48];
  // Text keys count from 1, so index 0 reads FEText.Achievement1 and FEText.Achievement1Desc.
  std::snprintf(key, sizeof key, "FEText.Achievement%d", m_Index + 1);
  m_NameString = TextOrKey(key);
  std::snprintf(key, sizeof key, "FEText.Achievement%dDesc", m_Index + 1);
  m_DescriptionString = TextOrKey(key);
}

// CreateControls adds the progress box to the task tree by hand, so it is removed by hand here,
// while m_ProgressBox still points to it.
void Q7_AchievementGridItem::CleanUp() {
  if (m_ProgressBox)
    if (TaskMan* tasks = TaskMan::GetInstance()) tasks->RemoveChild(this, m_ProgressBox.Get());
  m_ProgressBox.Reset();
  m_Timer.Reset();
  BaseGridItem::CleanUp();
}

// Makes only the parts that are still missing, so calling it again adds no duplicates. It ends in
// Place, so m_Layout must be computed beforehand.
void Q7_AchievementGridItem::CreateControls() {
  const bool visible = IsVisible();
  if (!m_Icon) {
    // Until the achievement is earned, its own icon is replaced by the locked graphic.
    m_IconGraphic[0] = m_Earned ? GetIconGraphicId(m_Index) : kLockedGraphic;
    ScreenControlStruct_StaticGraphic icon;
    icon.name = "IconGFX";
    icon.screenIndex = -1;
    icon.graphicIds = m_IconGraphic;
    icon.graphicCount = 1;
    icon.sceneBin = 29;
    icon.rotation = m_IconRotation;
    icon.colourSet = 9;
    icon.shown = visible ? 1 : 0;
    m_Icon = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(AddControl(icon, GetParentScreen()).Get()));
  }
  // Makes the three texts alike. Their strings are already final, so the look-up is off, and the
  // last argument lets the count stay hidden while the cell itself is visible.
  const auto text = [this, visible](const char* name, const char* shown, const char* font, uint32_t colourSet,
                                    float tilt, bool on) {
    ScreenControlStruct_StaticText desc;
    desc.name = name;
    desc.screenIndex = -1;
    desc.text = shown;
    desc.lookUp = 0;
    desc.textSizeEdge = font;
    desc.textSize = GetTextSize();
    desc.subTextSize = GetSubTextSize();
    desc.sceneBin = 30;
    desc.colourSet = colourSet;
    desc.justification = 0;
    desc.boxStyle = 0;
    desc.textTiltMin = desc.textTiltMax = tilt;
    desc.shown = visible && on ? 1 : 0;
    return ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(desc, GetParentScreen()).Get()));
  };
  const auto cellColours = static_cast<uint32_t>(GetColourSet());
  if (!m_NameText) m_NameText = text("Name", m_NameString.c_str(), "SmallFont", 20, 0, true);
  if (!m_DescriptionText)
    m_DescriptionText = text("Description", m_DescriptionString.c_str(), "XSmallFont", cellColours, 0, true);
  // Also sets m_HasTarget, on which the count text, the timer's time and ApplyVisibility depend,
  // so it must come before them.
  const uint32_t target = GetTarget(m_Index, m_HasTarget);
  const uint32_t progress = GetProgress(m_Index);
  // Made even without a target, but hidden. The string from CountText lives only until this
  // statement ends.
  if (!m_CountText)
    m_CountText = text("Count", CountText(progress, target).c_str(), "SmallFont", cellColours, 0.5f, m_HasTarget);

  // The timer stands at the share reached: 3 of 6 levels gives half of kFullTime. Dividing as
  // double keeps the fraction, and without a target there is no division by zero.
  m_TimerTime = m_HasTarget ? kFullTime * static_cast<float>(static_cast<double>(progress) / target) : 0.0f;
  if (!m_Timer) {
    IXResourceInstance* made = nullptr;
    if (GrmCreateInstance(kTimerResource, &made, kTimerSceneBin, 0) >= 0 && made) {
      // Attach takes over the reference from GrmCreateInstance, so only an instance of the wrong
      // type has to be released here.
      if (made->GetType() == kResourceTypeMesh)
        m_Timer.Attach(static_cast<XMeshInstance*>(made));
      else
        made->Release();
    }
    if (m_Timer) {
      int32_t clip = 0;
      // A clip that is not there selects clip 0.
      if (m_Timer->GetAnimIndex(kTimerClip, &clip) < 0 || clip < 0) clip = 0;
      m_TimerClip = static_cast<uint32_t>(clip);
      m_Timer->SetAnimTime(m_TimerClip, m_TimerTime, 1.0f);
    }
  }
  // This box does not come from AddControl, so its layer, initialisation, place in the task tree
  // and link to the cell's node are all set up here.
  if (!m_ProgressBox) {
    m_ProgressBox = MenuBox::Create(0);
    if (m_ProgressBox) {
      m_ProgressBox->SetSnapshotMask(0);
      m_ProgressBox->SetLayer(ResolveSceneBin(30));
      m_ProgressBox->Initialize();
      m_ProgressBox->PostInitialize();
      if (TaskMan* tasks = TaskMan::GetInstance()) {
        tasks->AddChild(this, m_ProgressBox.Get());
        tasks->SetTreeChanged();
      }
      if (pResource()) m_ProgressBox->AttachTo(pResource());
      m_ProgressBox->SetRotation(GetRotation());
      // Hanging the timer on the box's node makes it move with the box, so Place only has to scale
      // it.
      if (m_Timer && m_ProgressBox->GetNode()) m_ProgressBox->GetNode()->AttachChild(m_Timer.Get());
    }
  }
  // Relative to the box's node, this puts the mesh at the box's own origin.
  if (m_Timer) m_Timer->SetPosition(XVector3{0, 0, 0}, false);
  Place();
}

void Q7_AchievementGridItem::Place() {
  const auto place = [](BaseWindow* window, const Part& part) {
    if (!window) return;
    window->SetPosition(part.x, part.y, 0);
    window->SetSize(part.width, part.height);
  };
  place(m_Icon.Get(), m_Layout.icon);
  place(m_NameText.Get(), m_Layout.name);
  place(m_DescriptionText.Get(), m_Layout.description);
  place(m_CountText.Get(), m_Layout.count);
  if (m_ProgressBox) {
    m_ProgressBox->SetPosition(m_Layout.progressBox.x, m_Layout.progressBox.y, 0);
    m_ProgressBox->SetSize(m_Layout.progressBox.width, m_Layout.progressBox.height);
  }
  if (m_Timer) m_Timer->SetScale(XVector3{m_Layout.timerScale, m_Layout.timerScale, 1.0f}, false);
  ApplyVisibility();
}

// Icon, name and description follow the cell's visibility, while the count, the box and the timer
// need a target as well. Place ends with this call, so parts created in a hidden cell stay hidden.
void Q7_AchievementGridItem::ApplyVisibility() {
  const bool visible = IsVisible();
  for (BaseWindow* part : {static_cast<BaseWindow*>(m_Icon.Get()), static_cast<BaseWindow*>(m_NameText.Get()),
                           static_cast<BaseWindow*>(m_DescriptionText.Get())})
    if (part) part->SetShown(visible);
  const bool counted = visible && m_HasTarget;
  if (m_CountText) m_CountText->SetShown(counted);
  if (m_ProgressBox) m_ProgressBox->SetVisible(counted);
  if (m_Timer) m_Timer->SetVisibility(counted);
}

void Q7_AchievementGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  // Computed before the branch below, because CreateControls and Place both position the parts
  // from m_Layout.
  m_Layout = ComputeLayout(GetWidth(), GetHeight(), m_IconFactor);
  if (!m_NameText) {
    CreateControls();
    return;
  }
  // Only sizes are passed on here; progress is not read again, so the count and the timer keep
  // their values from creation.
  for (Q7_StaticText* part : {m_NameText.Get(), m_DescriptionText.Get(), m_CountText.Get()}) {
    if (!part) continue;
    part->SetTextSize(GetTextSize());
    part->SetSubTextSize(GetSubTextSize());
  }
  Place();
}

void Q7_AchievementGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  // Before the first size change there are no controls yet; they take the visibility of the moment
  // when they are created.
  if (m_NameText) ApplyVisibility();
}

void Q7_AchievementGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  OnScaleChanged();
}
