#include "VunksVUD/Ui/ControlParts.h"

#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

namespace ControlParts {

namespace {
// A part's record: its layer, place and size in the control, its colour set.
void Place(BaseScreenControlStruct& desc, uint8_t layer, const XVector3& position, const XVector2f& size,
           uint32_t colourSet) {
  desc.sceneBin = layer;
  desc.x = position.x;
  desc.y = position.y;
  desc.z = position.z;
  desc.width = size.x;
  desc.height = size.y;
  desc.colourSet = colourSet;
}
}  // namespace

void TrackWindow(BaseWindow& control, uint32_t& bits) {
  if (control.IsFingerPointsActive(BaseWindow::kZoneMain) != control.HasFlag(BaseWindow::kFlagPressed, false)) {
    control.ToggleFlag(BaseWindow::kFlagPressed);
    bits |= kLooks | kSize;
  }
  EdgeAnchor& anchor = control.m_Anchor;
  if (anchor.TakeAnyChange()) {
    if (anchor.TakePositionChange()) bits |= kPosition;
    if (anchor.TakeSizeChange()) bits |= kSize;
    if (anchor.TakeTextSizeChange() || anchor.TakeSubTextSizeChange()) bits |= kTextSize;
  }
  if (control.IsVisible() != ((bits & kShownState) != 0)) bits ^= kShownState, bits |= kVisibility;
  // The enabled state is remembered as "not disabled".
  if (control.HasFlag(BaseWindow::kFlagDisabled, true) == ((bits & kEnabledState) != 0))
    bits ^= kEnabledState, bits |= kLooks;
}

ZelPtr<Q7_StaticGraphic> MakeIcon(BaseWindow& control, const int32_t* graphicId, uint32_t alignment, uint8_t layer,
                                  const XVector3& position, const XVector2f& size, uint32_t colourSet,
                                  float rotation, bool visible) {
  ScreenControlStruct_StaticGraphic desc;
  desc.name = "IconGFX";
  desc.graphicIds = graphicId;
  desc.graphicCount = 1;
  desc.alignment = alignment;
  Place(desc, layer, position, size, colourSet);
  desc.shown = visible ? 1 : 0;
  ZelPtr<BaseWindow> made = control.AddControl(desc, control.GetParentScreen());
  ZelPtr<Q7_StaticGraphic> icon(Q7_StaticGraphic::Cast(made.Get()));
  if (icon) icon->SetRotation(rotation);
  return icon;
}

ZelPtr<Q7_StaticText> MakeText(BaseWindow& control, const char* name, const char* text, uint32_t justification,
                               uint8_t layer, const XVector3& position, const XVector2f& size, uint32_t colourSet,
                               bool visible) {
  ScreenControlStruct_StaticText desc;
  desc.name = name;
  desc.text = text;
  desc.lookUp = 0;
  desc.justification = justification;
  Place(desc, layer, position, size, colourSet);
  desc.textSize = control.GetTextSize();
  desc.subTextSize = control.GetSubTextSize();
  desc.boxStyle = 0;
  // The control's box shows its tilt; the text stands level on it.
  desc.rotationMin = desc.rotationMax = 0;
  desc.textTiltMin = desc.textTiltMax = 0;
  desc.shown = visible ? 1 : 0;
  ZelPtr<BaseWindow> made = control.AddControl(desc, control.GetParentScreen());
  return ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(made.Get()));
}

ZelPtr<MenuBox> MakeChildBox(BaseWindow& owner, IXResourceInstance* node, int32_t style, uint8_t layer) {
  ZelPtr<MenuBox> box = MenuBox::Create(style);
  if (!box) return box;
  box->SetSnapshotMask(0);  // a part of the window, which stays out of the game's snapshots
  box->SetLayer(layer);
  box->Initialize();
  box->PostInitialize();
  if (TaskMan* tasks = TaskMan::GetInstance()) {
    tasks->AddChild(&owner, box.Get());
    tasks->SetTreeChanged();
  }
  if (node) box->AttachTo(node);
  return box;
}

ZelPtr<MenuBox> MakeBox(BaseWindowSource& control, int32_t style, uint8_t layer, bool visible) {
  ZelPtr<MenuBox> box = MakeChildBox(control, control.GetNode(), style, layer);
  if (!box) return box;
  box->SetPosition(0, 0, 0);
  box->SetSize(control.GetSize().x, control.GetSize().y);
  box->SetVisible(visible);
  box->SetRotation(control.GetRotation());
  return box;
}

}  // namespace ControlParts
