/*
 * Keeps one styled box graphic in step with the window that owns it. Setup stores the record's
 * values, Initialize builds the graphic from them, and from then on flag changes are passed on as
 * they happen while the graphic update carries over size, visibility and the disabled look. Until
 * the graphic exists, and if it cannot be made, the updates and setters leave it alone.
 */
#include "VunksVUD/Ui/Q7_Box.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/UiClasses.h"

ZEL_CLASS_RECORD(Q7_Box, "Q7_Box", CLSID_Q7_Box, &g_VunksVUDUnit, 0);
XEntityClass Q7_Box::s_Class(&s_Q7_Box_Record, BaseWindowSource::StaticClass(), &ZelFactory<Q7_Box>);

Q7_Box::Q7_Box() = default;

// The box graphic is a child task and goes with the tree; the reference lets go of it here.
Q7_Box::~Q7_Box() = default;

bool Q7_Box::Create(ZelPtr<Q7_Box>& out, const ScreenControlStruct_Box& desc) {
  return CreateControlOfClass(out, desc, kControl_Box, CLSID_Q7_Box);
}

void Q7_Box::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  const auto* box = dynamic_cast<const ScreenControlStruct_Box*>(&desc);
  if (!box) return;
  // A record that names no style leaves the stored one in place, which is kDefaultStyle unless an
  // earlier record changed it.
  if (box->boxStyle != static_cast<uint32_t>(MenuBox::kNoStyle)) m_BoxStyle = box->boxStyle;
  m_RenderLayer = box->sceneBin;
  m_ShownAtStart = box->shown != 0;
  m_Skew = box->skew;
  m_BorderScale = box->borderScale;
  m_Margin = box->margin;
  m_SkewWidens = box->skewWidens != 0;
  m_UprightWhenLarge = box->uprightWhenLarge != 0;
}

void Q7_Box::Initialize() {
  BaseWindowSource::Initialize();
  // A repeated Initialize builds a new graphic, so the old child is taken out of the task tree
  // while the reference can still name it, and only then released.
  if (m_Box) {
    if (TaskMan* tasks = TaskMan::GetInstance()) tasks->RemoveChild(this, m_Box.Get());
    m_Box.Reset();
  }
  m_Box = MenuBox::Create(static_cast<int32_t>(m_BoxStyle));
  if (!m_Box) return;
  m_Box->SetSnapshotMask(0);  // a part of the window, which stays out of the game's snapshots
  m_Box->SetLayer(ResolveSceneBin(m_RenderLayer));
  m_Box->Initialize();
  m_Box->PostInitialize();
  if (TaskMan* tasks = TaskMan::GetInstance()) {
    tasks->AddChild(this, m_Box.Get());
    tasks->SetTreeChanged();
  }
  m_Box->AttachTo(pResource());
  m_Box->SetPosition(0, 0, 0);
  m_Box->SetVisible(m_ShownAtStart);
  m_Box->SetSkew(m_Skew);
  m_Box->SetBorderScale(m_BorderScale);
  m_Box->SetRotation(GetRotation());
  m_Box->SetLimitRotation(m_UprightWhenLarge);
  m_Box->SetMargin(m_Margin);
  m_Box->SetSkewWidens(m_SkewWidens);
  // The window itself takes the record's starting state too; otherwise GraphicUpdate, which copies
  // the window's visibility to the box, could undo the value set above.
  SetShown(m_ShownAtStart);
  const XVector2f& size = GetSize();
  m_Box->SetSize(size.x, size.y);
  m_Box->SetSelected(HasFlag(kFlagSelected, true));
  m_Box->SetPressed(HasFlag(kFlagPressed, true));
  m_Box->SetDisabled(HasFlag(kFlagDisabled, true));
}

uint32_t Q7_Box::LogicUpdate(uint32_t timeMs) {
  const uint32_t result = BaseWindowSource::LogicUpdate(timeMs);
  IdleUntilDrawn();
  return result;
}

uint32_t Q7_Box::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  if (!m_Box) return 0;
  // The change is taken only after the test for a box, so without one it is not used up here.
  if (m_Anchor.TakeSizeChange()) {
    const XVector2f& size = GetSize();
    m_Box->SetSize(size.x, size.y);
  }
  const bool visible = IsVisible();
  if (visible != m_Box->IsVisible()) m_Box->SetVisible(visible);
  const bool disabled = HasFlag(kFlagDisabled, true);
  // Compared every frame as well as in OnFlagsChanged, so a difference that arrives without a flag
  // notice is still put right.
  if (disabled != ((m_Box->GetFlags() & MenuBox::kDisabledLook) != 0)) m_Box->SetDisabled(disabled);
  return 0;
}

void Q7_Box::OnFlagsChanged(uint32_t changed) {
  BaseWindowSource::OnFlagsChanged(changed);
  if (!m_Box) return;
  if (changed & kFlagSelected) m_Box->SetSelected(HasFlag(kFlagSelected, true));
  if (changed & kFlagPressed) m_Box->SetPressed(HasFlag(kFlagPressed, true));
  if (changed & kFlagDisabled) m_Box->SetDisabled(HasFlag(kFlagDisabled, true));
}

void Q7_Box::SetSkew(float value) {
  // The stored m_Skew keeps the record's value, so another Initialize would bring that one back. A
  // NaN fails both comparisons and is ignored like any value out of range.
  if (m_Box && value >= -1.0f && value <= 1.0f) m_Box->SetSkew(value);
}

void Q7_Box::SetBorderScale(float value) {
  if (m_Box && value >= 0.0f && value <= 1.0f) m_Box->SetBorderScale(value);
}

void Q7_Box::SetBoxStyle(int32_t style) {
  if (m_Box && style >= 0 && style < MenuBox::kStyleCount) m_Box->SetStyle(style);
}
