/*
 * Shared building blocks for controls made of a box, an icon and texts. The Make functions create
 * a part, add it to its control and return a handle, which is empty if the part could not be made.
 * TrackWindow turns changes of a control's state into bits that say what to update, and
 * ApplyBoxLooks copies that state to a box. ArrangeIconAndText only computes places and sizes,
 * which can then be passed to the functions that make the parts.
 */
#include "VunksVUD/Ui/ControlParts.h"

#include <algorithm>

#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "Xrm/XMeshInstance.h"

namespace ControlParts {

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

void ApplyBoxLooks(MenuBox* box, int32_t style, const BaseWindow& control) {
  if (!box) return;
  box->SetStyle(style);
  box->SetDisabled(control.HasFlag(BaseWindow::kFlagDisabled, true));
  box->SetSelected(control.HasFlag(BaseWindow::kFlagSelected, true));
  box->SetPressed(control.HasFlag(BaseWindow::kFlagPressed, true));
}

// Two of the bits, kShownState and kEnabledState, are the memory of the last call; the others
// request work and are only ever added here. A caller that clears the requests must keep those
// two, or the next call reports a change that did not happen.
void TrackWindow(BaseWindow& control, uint32_t& bits) {
  // The flag is toggled only when it differs from the finger state, so each touch or release is
  // reported once.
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
  // If the control is visible and the bit is clear, they differ: the xor sets the bit and
  // kVisibility is added. On the next call they agree and nothing is reported.
  if (control.IsVisible() != ((bits & kShownState) != 0)) bits ^= kShownState, bits |= kVisibility;
  // The enabled state is remembered as "not disabled".
  if (control.HasFlag(BaseWindow::kFlagDisabled, true) == ((bits & kEnabledState) != 0))
    bits ^= kEnabledState, bits |= kLooks;
}

// A key with no text found is returned as it is, so it shows on the screen instead of an empty
// place. Null gives an empty text.
XString ResolveText(const char* text, bool isKey) {
  if (!text) return XString("");
  if (isKey)
    if (TextMan* texts = TextMan::GetInstance()) {
      XString found = texts->GetTextOrEmpty(text);
      if (!found.IsEmpty()) return found;
    }
  return XString(text);
}

IconTextPlaces ArrangeIconAndText(float w, float h, float iconFraction, int32_t arrangement, bool widerGap,
                                  bool hasText) {
  // A margin of a tenth of the height around the text and a gap of half that beside the icon.
  const float p = 0.1f * h, q = p / 2;
  // Sizes are measured from the control's centre. With w 200, h 100, fraction 0.8 and arrangement
  // 0, p is 10, q is 5 and i is 80. W starts at 190, so the icon's centre is at -55 and it spans
  // -95 to -15. W then drops to 105 and the text's centre is 42.5, spanning -10 to 95.
  float i = h * iconFraction;
  float W = w - p, H = h - p;
  XVector3 icon{0, 0, 0}, text{0, 0, 0};
  switch (arrangement) {
    case 0:
      icon.x = -W / 2 + i / 2;
      // The order matters: icon.x needs the full width and text.x the reduced one. With widerGap
      // the text loses another i at its far end, while its edge beside the icon stays where it
      // was.
      W -= q + i + (widerGap ? i : 0);
      text.x = W / 2 + q + icon.x + i / 2;
      break;
    case 1:
      icon.x = -w / 2;
      W -= q + i / 2 + (widerGap ? i / 2 : 0);
      text.x = W / 2 + q + icon.x + i / 2;
      break;
    case 2:
      icon.x = W / 2 - i / 2;
      W -= q + i + (widerGap ? i : 0);
      text.x = icon.x - (W / 2 + q + i / 2);
      break;
    case 3:
      icon.x = w / 2;
      W -= q + i / 2 + (widerGap ? i / 2 : 0);
      text.x = icon.x - (q + i / 2 + W / 2);
      break;
    case 4:
    case 6: {
      const bool above = arrangement == 4;
      if (hasText) {
        // With h 100 and fraction 0.8 the icon is 40 high and, above, centred at 25, spanning 5 to
        // 45. H then becomes 36 and the text spans -36 to 0. H must be reduced after the icon is
        // placed.
        i = h / 2 * iconFraction;
        icon.y = above ? H / 2 - i / 2 : i / 2 - H / 2;
      } else {
        i = iconFraction * H;
      }
      H *= 0.4f;
      text.y = above ? -H / 2 : H / 2;
      break;
    }
    default:
      break;
  }
  return {{W, H}, {i, i}, text, icon};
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

void FillText(ScreenControlStruct_StaticText& desc, const char* name, const char* text, uint32_t justification,
              uint8_t layer, const XVector3& position, const XVector2f& size, uint32_t colourSet, bool visible) {
  desc.name = name;
  desc.text = text;
  desc.lookUp = 0;
  desc.justification = justification;
  Place(desc, layer, position, size, colourSet);
  desc.shown = visible ? 1 : 0;
}

// Separate from FillText so that a caller can change the description in between, as MakeText does
// with the sizes and tilt.
ZelPtr<Q7_StaticText> AddText(BaseWindow& control, ScreenControlStruct_StaticText& desc) {
  ZelPtr<BaseWindow> made = control.AddControl(desc, control.GetParentScreen());
  return ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(made.Get()));
}

ZelPtr<Q7_StaticText> MakeText(BaseWindow& control, const char* name, const char* text, uint32_t justification,
                               uint8_t layer, const XVector3& position, const XVector2f& size, uint32_t colourSet,
                               bool visible) {
  ScreenControlStruct_StaticText desc;
  FillText(desc, name, text, justification, layer, position, size, colourSet, visible);
  desc.textSize = control.GetTextSize();
  desc.subTextSize = control.GetSubTextSize();
  desc.boxStyle = 0;
  // The control's box shows its tilt; the text stands level on it.
  desc.rotationMin = desc.rotationMax = 0;
  desc.textTiltMin = desc.textTiltMax = 0;
  return AddText(control, desc);
}

ZelPtr<MenuBox> MakeChildBox(BaseWindow& owner, IXResourceInstance* node, int32_t style, uint8_t layer) {
  ZelPtr<MenuBox> box = MenuBox::Create(style);
  if (!box) return box;
  box->SetSnapshotMask(0);  // a part of the window, which stays out of the game's snapshots
  box->SetLayer(layer);
  box->Initialize();
  box->PostInitialize();
  // Without a task manager the box is still returned, but it has no place in the task tree.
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
  // Size and rotation are copied once; when the control changes later, its box has to be updated
  // separately.
  box->SetSize(control.GetSize().x, control.GetSize().y);
  box->SetVisible(visible);
  box->SetRotation(control.GetRotation());
  return box;
}

uint32_t MeshClipIndex(IXResourceInstance* instance, const char* clip) {
  int32_t index = 0;
  if (instance && instance->GetType() == kResourceTypeMesh) static_cast<XMeshInstance*>(instance)->GetAnimIndex(clip, &index);
  // A negative index becomes 0 before the cast, as -1 would turn into 4294967295. Null and
  // instances that are not meshes also give 0, so 0 does not prove that the clip exists.
  return static_cast<uint32_t>(std::max(index, 0));
}

void PoseMeshClip(IXResourceInstance* instance, uint32_t clip, float time) {
  if (instance && instance->GetType() == kResourceTypeMesh)
    static_cast<XMeshInstance*>(instance)->SetAnimTime(clip, time, 1.0f);
}

void DropMesh(ZelPtr<IXResourceInstance>& instance) {
  if (!instance) return;
  // Detached while the handle still points to the instance; after Reset its parent could no longer
  // be asked for.
  if (IXResourceInstance* parent = instance->GetParent()) parent->DetachChild(instance.Get());
  instance.Reset();
}

}  // namespace ControlParts
