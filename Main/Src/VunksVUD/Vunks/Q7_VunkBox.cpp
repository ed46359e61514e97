/*
 * Keeps the values of one creature and builds the panel, flag, texts and preview that show them.
 * Setup stores the record's values, Initialize computes the layout and makes the children from it,
 * and SetVunk later refills both the members and the children. Moves, resizes and visibility
 * changes are collected as bits in m_Changes and carried out in GraphicUpdate, while the flag's
 * picture is handed over in LogicUpdate.
 */
#include "VunksVUD/Vunks/Q7_VunkBox.h"

#include <string>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksVUD/Vunks/Vunk.h"

ZEL_CLASS_RECORD(Q7_VunkBox, "Q7_VunkBox", CLSID_Q7_VunkBox, &g_VunksVUDUnit, 0);
XEntityClass Q7_VunkBox::s_Class(&s_Q7_VunkBox_Record, BaseWindowSource::StaticClass(), &ZelFactory<Q7_VunkBox>);

// The type code is written after the base reset, so that the creature-box code is the one that
// stands.
void ScreenControlStruct_VunkBox::Reset() {
  BaseScreenControlStruct::Reset();
  vunkName = nullptr;
  health = 0;
  vunkClass = 0;
  country = 0;
  typeCode = kControl_VunkBox;
}

Q7_VunkBox::Q7_VunkBox() = default;

// The children and the box graphic are child tasks and go with the tree; the references let go
// of them here.
Q7_VunkBox::~Q7_VunkBox() = default;

bool Q7_VunkBox::Create(ZelPtr<Q7_VunkBox>& out, ScreenControlStruct_VunkBox& desc) {
  return CreateControlOfClass(out, desc, kControl_VunkBox, CLSID_Q7_VunkBox);
}

uint32_t Q7_VunkBox::ShownCountry(uint32_t country) {
  // No flag while a match request runs.
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  if (helper && helper->IsRequestPending()) return 0;
  return DeferredFlag::HeldCountry(country);
}

// Only stores values, which BuildChildren reads later, so it has to run before Initialize. A
// record of another type gets the base setup alone and leaves the defaults in place.
void Q7_VunkBox::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  const auto* d = dynamic_cast<const ScreenControlStruct_VunkBox*>(&desc);
  if (!d) return;
  m_RenderLayer = d->sceneBin;
  m_Health = d->health;
  m_Class = d->vunkClass;
  m_Name = d->vunkName ? d->vunkName : "";
  m_Country = ShownCountry(d->country);
}

void Q7_VunkBox::Initialize() {
  BaseWindowSource::Initialize();
  // The layout comes first because BuildChildren copies the sizes and positions into the
  // children's records.
  ComputeLayout();
  BuildChildren();
}

// Positions are offsets from the window's centre, with y upwards. For a 200 by 100 window and
// class 0: m = 10, t = 15, e = 60 and k = 0.3, so the name row lies at y 37.5, the health row at
// 22.5, and the preview is 78 high at y -1. Its lower edge is then at -40, which is m above the
// window's edge whatever k is; a larger k only lets it reach further up, over the rows.
void Q7_VunkBox::ComputeLayout() {
  const XVector2f& size = GetSize();
  const float w = size.x, h = size.y;
  const float m = 0.1f * h, t = 0.15f * h;
  const float e = h - 2 * t - m;
  const float k = m_Class == 0 ? 0.3f : m_Class == 1 ? 0.5f : m_Class == 2 ? 0.25f : 0.0f;
  m_Sizes[kNameRow] = {w - m, t};
  m_Sizes[kHealthRow] = {w - m, t};
  m_Sizes[kPreview] = {w - m, e + k * e};
  m_Sizes[kFlag] = {0.7f * w - m, 0.7f * w - m};
  for (XVector3& p : m_Positions) p = {0, 0, 0};
  m_Positions[kNameRow].y = 0.5f * h - 0.5f * t - 0.5f * m;
  m_Positions[kHealthRow].y = m_Positions[kNameRow].y - t;
  m_Positions[kPreview].y = -0.5f * h + 0.5f * (e + k * e) + m;
}

namespace {
// The part of a record that places a child: size and position.
void Place(BaseScreenControlStruct& record, const XVector2f& size, const XVector3& at) {
  record.width = size.x;
  record.height = size.y;
  record.x = at.x;
  record.y = at.y;
  record.z = at.z;
}
}  // namespace

// Makes only the children that are still missing, so a second call adds no duplicates. The layers
// stack upwards from m_RenderLayer: the panel, the flag one above it, the texts and the preview
// two above.
void Q7_VunkBox::BuildChildren() {
  const bool visible = IsVisible();
  if (!m_Box) {
    m_Box = MenuBox::Create(kBoxStyle);
    if (m_Box) {
      m_Box->SetSnapshotMask(0);  // a part of the window, which stays out of the game's snapshots
      m_Box->SetLayer(ResolveSceneBin(m_RenderLayer));
      m_Box->Initialize();
      m_Box->PostInitialize();
      // The panel is not made through AddControl like the other children, so it is linked by hand:
      // into the task tree as a child of this window, and to the window's resource.
      if (TaskMan* tasks = TaskMan::GetInstance()) {
        tasks->AddChild(this, m_Box.Get());
        tasks->SetTreeChanged();
      }
      m_Box->AttachTo(pResource());
      m_Box->SetMargin(0);
      m_Box->SetBorderScale(0);
      m_Box->SetSkew(0);
      m_Box->SetPosition(0, 0, 0);
      const XVector2f& size = GetSize();
      m_Box->SetSize(size.x, size.y);
      m_Box->SetVisible(visible);
      m_Box->SetRotation(GetRotation());
    }
  }
  if (!m_Flag) {
    ScreenControlStruct_RecyclableGraphic record;
    record.name = "Flag";
    record.sceneBin = static_cast<uint8_t>(m_RenderLayer + 1);
    Place(record, m_Sizes[kFlag], m_Positions[kFlag]);
    record.shown = visible ? 1 : 0;
    m_Flag = ZelPtr<Q7_RecyclableStaticGraphic>(Q7_RecyclableStaticGraphic::Cast(AddControl(record, GetParentScreen()).Get()));
    // Setup could only note the country; the flag graphic that the loader works on exists from
    // here on.
    SetCountry(m_Country);
  }
  if (!m_NameText) {
    ScreenControlStruct_StaticText record;
    record.name = "VunkName";
    record.text = m_Name.c_str();
    record.sceneBin = static_cast<uint8_t>(m_RenderLayer + 2);
    Place(record, m_Sizes[kNameRow], m_Positions[kNameRow]);
    record.textSize = GetTextSize();
    record.subTextSize = GetSubTextSize();
    record.colourSet = static_cast<uint32_t>(GetColourSet());
    record.shown = visible ? 1 : 0;
    m_NameText = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(record, GetParentScreen()).Get()));
  }
  if (!m_HealthText) {
    ScreenControlStruct_StaticText record;
    XString health;
    health.Format("%d", m_Health);
    record.name = "VunkHealth";
    // The record holds just a pointer into the local string, which therefore has to live until
    // AddControl has returned.
    record.text = health.c_str();
    record.sceneBin = static_cast<uint8_t>(m_RenderLayer + 2);
    Place(record, m_Sizes[kHealthRow], m_Positions[kHealthRow]);
    record.textSize = GetTextSize();
    record.subTextSize = GetSubTextSize();
    record.colourSet = static_cast<uint32_t>(GetColourSet());
    record.shown = visible ? 1 : 0;
    m_HealthText = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(record, GetParentScreen()).Get()));
  }
  if (!m_Preview) {
    ScreenControlStruct_Vunk record;
    record.name = "VunkControl";
    Place(record, m_Sizes[kPreview], m_Positions[kPreview]);
    record.sceneBin = static_cast<uint8_t>(m_RenderLayer + 2);
    record.vunkClass = m_Class;
    record.shown = visible ? 1 : 0;
    record.facing = 1;
    record.placement = Q7_VunkControl::kPlaceBottom;
    record.idleGroup = Q7_VunkControl::kGroupIdle;
    // With no press callback in the record, this makes the preview handle taps itself.
    record.tapReaction = 1;
    m_Preview = ZelPtr<Q7_VunkControl>(Q7_VunkControl::Cast(AddControl(record, GetParentScreen()).Get()));
  }
}

void Q7_VunkBox::SetCountry(uint32_t country) {
  // The picture itself follows at the next logic update.
  m_Country = m_FlagLoad.Choose(m_Flag.Get(), country);
  // The flag is shown only for a country other than 0, so a change to or from 0 has to pass
  // through ApplyVisibility.
  m_Changes |= kApplyVisibility;
}

void Q7_VunkBox::SetVunk(const Vunk& vunk, const TeamData& team) {
  SetVunk(vunk.GetName().c_str(), vunk.GetHealth(), vunk.GetClassIndex(), team);
}

void Q7_VunkBox::SetVunk(const char* name, int32_t health, uint32_t vunkClass, const TeamData& team) {
  // Allied group 2 gives colour set 21. The colour set and the accessories are not kept in members
  // and reach only children that exist, so the call belongs after Initialize.
  const int32_t colourSet = static_cast<int32_t>(team.GetAlliedGroup()) + kTeamColourSetBase;
  m_Name = name ? name : "";
  m_Health = health;
  if (m_NameText) {
    m_NameText->SetColourSet(colourSet);
    m_NameText->SetText(m_Name.c_str(), false);
  }
  if (m_HealthText) {
    XString text;
    text.Format("%d", health);
    m_HealthText->SetColourSet(colourSet);
    m_HealthText->SetText(text.c_str(), false);
  }
  m_Class = vunkClass;
  if (m_Preview) {
    m_Preview->SetVunkClass(vunkClass);
    // The team's own accessories, each shown off as it is put on.
    m_Preview->SetAccessory(Q7_VunkControl::kSlotHat, team.GetHat().c_str(), true);
    // The preview holds a single waiting reaction: if several accessories change in this call, the
    // last changed one in the order hat, glasses, mouth decides which is played.
    m_Preview->SetAccessory(Q7_VunkControl::kSlotGlasses, team.GetGlasses().c_str(), true);
    m_Preview->SetAccessory(Q7_VunkControl::kSlotMouth, team.GetMoustache().c_str(), true);
  }
  SetCountry(ShownCountry(team.GetAffiliation()));
}

uint32_t Q7_VunkBox::LogicUpdate(uint32_t timeMs) {
  BaseWindowSource::LogicUpdate(timeMs);
  m_FlagLoad.Deliver(m_Flag.Get());
  return 20;
}

uint32_t Q7_VunkBox::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  // Both marks are gathered before the test, so a move and a resize in the same frame cost one
  // layout.
  if (m_Anchor.TakePositionChange()) m_Changes |= kPositionChanged;
  if (m_Anchor.TakeSizeChange()) m_Changes |= kSizeChanged;
  if (m_Changes & (kSizeChanged | kPositionChanged)) {
    m_Changes &= ~(kSizeChanged | kPositionChanged);
    ComputeLayout();
    ApplyLayout();
  }
  // kVisibleApplied remembers a state and is not a request: when it differs from the window's
  // visibility it is flipped and the work requested. A window hidden while the bit is set clears
  // 0x80 and sets 0x2.
  if (IsVisible() != ((m_Changes & kVisibleApplied) != 0)) m_Changes ^= kVisibleApplied, m_Changes |= kApplyVisibility;
  if (m_Changes & kApplyVisibility) ApplyVisibility();
  return 0;
}

void Q7_VunkBox::ApplyLayout() {
  if (!m_Box) return;
  const XVector2f& size = GetSize();
  m_Box->SetSize(size.x, size.y);
  if (m_Flag) {
    m_Flag->SetSize(m_Sizes[kFlag].x, m_Sizes[kFlag].y);
    m_Flag->SetPosition(m_Positions[kFlag].x, m_Positions[kFlag].y, m_Positions[kFlag].z);
  }
  // The two arrays run in parallel: rows[i] is the layout part of texts[i].
  const uint32_t rows[2] = {kNameRow, kHealthRow};
  Q7_StaticText* texts[2] = {m_NameText.Get(), m_HealthText.Get()};
  for (uint32_t i = 0; i < 2; ++i) {
    Q7_StaticText* text = texts[i];
    if (!text) continue;
    text->SetTextSize(GetTextSize());
    text->SetSubTextSize(GetSubTextSize());
    text->SetPosition(m_Positions[rows[i]].x, m_Positions[rows[i]].y, m_Positions[rows[i]].z);
    text->SetSize(m_Sizes[rows[i]].x, m_Sizes[rows[i]].y);
    text->SetJustification(0);
  }
  if (m_Preview) {
    m_Preview->SetPosition(m_Positions[kPreview].x, m_Positions[kPreview].y, m_Positions[kPreview].z);
    m_Preview->SetSize(m_Sizes[kPreview].x, m_Sizes[kPreview].y);
  }
}

void Q7_VunkBox::ApplyVisibility() {
  m_Changes &= ~kApplyVisibility;
  if (!m_Box) return;
  const bool visible = IsVisible();
  m_Box->SetVisible(visible);
  // The flag needs a country as well as a visible window; the other children follow the window
  // alone.
  if (m_Flag) m_Flag->SetShown(visible && m_Country != 0);
  if (m_NameText) m_NameText->SetShown(visible);
  if (m_HealthText) m_HealthText->SetShown(visible);
  if (m_Preview) m_Preview->SetVisible(visible);
}
