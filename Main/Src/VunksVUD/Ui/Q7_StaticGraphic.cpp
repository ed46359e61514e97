/*
 * Shows a bitmap, sprite set or mesh in a window's box and brings it up to date in its graphic
 * update. Setters and flag changes mark bits in m_State; GraphicUpdate compares the enabled,
 * visible and pressed states with those last seen, then runs the marked steps in a fixed order.
 * That order matters: GraphicStep marks size, position, rotation and colour, and SizeStep marks
 * position and touch zone, for steps further down the same update. LogicUpdate runs apart from
 * this and turns a held press into repeats. The instance and a lent picture slot are given up
 * together.
 */
#include "VunksVUD/Ui/Q7_StaticGraphic.h"

#include <algorithm>
#include <cmath>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontEndGraphics.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UserPictureCache.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"
#include "XS/XImage.h"
#include "XS/XTexFont.h"
#include "XS/XTextureMap.h"
#include "Xrm/XBitmapInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XResourceRenderStates.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(Q7_StaticGraphic, "Q7_StaticGraphic", CLSID_Q7_StaticGraphic, &g_VunksVUDUnit, 0);
XEntityClass Q7_StaticGraphic::s_Class(&s_Q7_StaticGraphic_Record, BaseWindowSource::StaticClass(),
                                       &ZelFactory<Q7_StaticGraphic>);

namespace {

constexpr uint32_t kLowDirtyBits = 0xFF;
constexpr int32_t kNoClip = -1;
// The slots of a mesh graphic's resolved clip indices.
constexpr uint32_t kIntroSlot = 0, kIdleSlot = 1, kPressedSlot = 2, kDisabledSlot = 3;

// A span of pixels widened by one away from zero: both ends are inclusive.
float Widened(int32_t d) { return static_cast<float>(d > 0 ? d + 1 : d < 0 ? d - 1 : 0); }

}  // namespace

Q7_StaticGraphic::Q7_StaticGraphic() {
  // Both offsets use the same scale, and y counts upwards (PositionStep puts the top edge at half
  // the height), so the shadow falls to the right and below.
  m_ShadowX = ScaleToDisplayY(2.0f);
  m_ShadowY = ScaleToDisplayY(-2.0f);
}

Q7_StaticGraphic::~Q7_StaticGraphic() = default;

bool Q7_StaticGraphic::Create(ZelPtr<Q7_StaticGraphic>& out, ScreenControlStruct_StaticGraphic& desc) {
  return CreateOfClass(out, desc, CLSID_Q7_StaticGraphic);
}

// ---- Set-up and life ---------------------------------------------------------------------------

void Q7_StaticGraphic::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  const auto* graphic = dynamic_cast<const ScreenControlStruct_StaticGraphic*>(&desc);
  if (!graphic) return;
  // A pressable icon takes the pressable icons' colours.
  if (graphic->callback && m_ColourSet == 9) m_ColourSet = 10;
  const XVector2f size = GetSize();
  m_PressCallback = graphic->callback;
  if (m_PressCallback) {
    // The zone calls OnPressed, not the record's callback, so that a press can be dropped after
    // repeats.
    AddFingerPoints(kZoneMain, false, GenericCallback::ZeroParam<Q7_StaticGraphic>::Make(&Q7_StaticGraphic::OnPressed, this),
                    0, 0, size.x, size.y);
  } else {
    AddFingerPoints(kZoneMain, false, ZelPtr<FrontEndCallback>(), 0, 0, size.x, size.y);
  }
  if (graphic->alignment != m_Alignment) {
    m_Alignment = graphic->alignment;
    Mark(kDirtyPosition);
  }
  m_Layer = ResolveSceneBin(graphic->sceneBin);
  // The list has to be in place first: ChangeFrame turns an index outside it into 0.
  if (graphic->graphicIds && graphic->graphicCount) SetFrameIds(graphic->graphicIds, graphic->graphicCount);
  if (graphic->startFrame != m_Frame) ChangeFrame(graphic->startFrame);
  if ((graphic->dropShadow != 0) != HasDropShadow()) {
    m_State ^= kStateDropShadow;
    Mark(kDirtyVisibility);
  }
  m_FitMode = graphic->fitMode;
  SetRotation(graphic->rotation);
  m_MarginTop = graphic->touchMarginTop;
  m_MarginBottom = graphic->touchMarginBottom;
  m_MarginLeft = graphic->touchMarginLeft;
  m_MarginRight = graphic->touchMarginRight;
  m_TouchOffsetX = m_TouchOffsetY = 0;
  m_TouchWidth = size.x;
  m_TouchHeight = size.y;
  m_RepeatCallback = graphic->repeatCallback;
  m_RepeatDelay = graphic->repeatDelay;
  m_RepeatInterval = graphic->repeatInterval;
  m_CurrentInterval = m_NextRepeatTime = 0;
  m_Shown = graphic->shown != 0;
  m_State = m_Shown ? (m_State | kStateVisible) : (m_State & ~kStateVisible);
  m_State = graphic->alignWithoutEdges ? (m_State | kStateAlignInsideBox) : (m_State & ~kStateAlignInsideBox);
  Mark(kLowDirtyBits);
}

void Q7_StaticGraphic::Initialize() {
  BaseWindowSource::Initialize();
  StopFrameAnimation();
}

void Q7_StaticGraphic::CleanUp() {
  // A slot lent for a picture whose instance could not be made goes back too.
  ReleaseInstance();
  BaseWindowSource::CleanUp();
  m_Frames.clear();
  m_Frames.shrink_to_fit();
}

// ---- Setters -----------------------------------------------------------------------------------

void Q7_StaticGraphic::ChangeFrame(uint32_t index) {
  // An index outside the list goes to the first frame, whereas SetFrameIds takes the last one for
  // a frame beyond a shorter list.
  m_Frame = index < m_Frames.size() ? index : 0;
  Mark(kDirtyGraphic);
  // The request for a named animation goes with the old frame, so PlayAnimation has to follow a
  // frame change, not come before it.
  DropAnimationRequest();
}

void Q7_StaticGraphic::SetFrameIds(const int32_t* ids, uint32_t count) {
  if (!ids || count == 0) return;
  m_Frames.assign(ids, ids + count);
  // With frame 4 and a new list of 3 the frame becomes 2.
  if (m_Frame >= count) m_Frame = count - 1;
  // The list takes over from a graphic shown or asked for by name; GraphicStep goes by the name as
  // long as m_ShownByName is set.
  m_NameRequested = false;
  m_ShownByName = "";
  Mark(kDirtyGraphic);
}

void Q7_StaticGraphic::SetFrame(uint32_t index) {
  // The same index still counts as a change while a name is shown or asked for, since it brings
  // the list back.
  if (index == m_Frame && m_ShownByName.IsEmpty() && !m_NameRequested) return;
  m_NameRequested = false;
  m_ShownByName = "";
  ChangeFrame(index);
}

void Q7_StaticGraphic::SetGraphicByName(const char* name, uint32_t frame) {
  if (!name || !*name) return;
  m_RequestedName = name;
  m_RequestedFrame = frame;
  m_NameRequested = true;
  Mark(kDirtyGraphic);
}

void Q7_StaticGraphic::StartFrameAnimation(uint32_t first, uint32_t last, uint32_t framesPerSecond, bool loop) {
  const uint32_t count = static_cast<uint32_t>(m_Frames.size());
  if (count > 0) {
    if (first >= count) first = count - 1;
    if (last >= count) last = count - 1;
  }
  if (first != m_Frame) ChangeFrame(first);
  m_FirstFrame = first;
  m_LastFrame = last;
  // At least a millisecond a frame, so a very high rate cannot stall the catch-up below.
  m_FramePeriod = std::max<uint32_t>(1, 1000 / std::max<uint32_t>(1, framesPerSecond));
  // Zero lets FrameAnimationStep count the first period from its own time. At 30 frames per second
  // the period is 33 ms, the fraction being cut.
  m_NextFrameTime = 0;
  m_FrameAnimRunning = true;
  m_FrameAnimLoops = loop;
  Mark(kStateFrameAnimating);
}

void Q7_StaticGraphic::StopFrameAnimation() {
  m_FrameAnimRunning = m_FrameAnimLoops = false;
  m_FirstFrame = m_LastFrame = 0;
  m_FramePeriod = m_NextFrameTime = 0;
  m_State &= ~kStateFrameAnimating;
}

void Q7_StaticGraphic::PlayAnimation(const char* name, bool loop) {
  // Sprites and bitmaps have no clips to play. A kind not settled yet lets the request through, to
  // wait for the mesh.
  if (m_InstanceKind == kKindSpriteSet || m_InstanceKind == kKindBitmap) return;
  m_PendingAnim = name ? name : "";
  m_PendingAnimLoops = loop;
  Mark(kDirtyAnimation);
}

void Q7_StaticGraphic::StartAnimation(const char* name, bool loop) {
  if (m_InstanceKind == kKindSpriteSet || m_InstanceKind == kKindBitmap) return;
  XMeshInstance* mesh = Mesh();
  if (!mesh) {
    // No mesh yet: the request waits as in PlayAnimation, and the graphic step is asked for.
    m_PendingAnim = name ? name : "";
    m_PendingAnimLoops = loop;
    Mark(kDirtyGraphic);
    return;
  }
  int32_t index = -1;
  // A name the mesh does not know changes nothing: the clip now playing goes on.
  if (name && mesh->GetAnimIndex(name, &index) >= 0 && index >= 0) PlayByIndex(index, loop);
}

void Q7_StaticGraphic::StopAnimation() {
  m_State &= ~kStateMeshAnimPlaying;
  StopHandle();
}

void Q7_StaticGraphic::SetSkin(const char* target, const char* source, bool flag) {
  m_SkinTarget = target ? target : "";
  m_SkinSource = source ? source : "";
  if (flag) Mark(kStateSkinFlag);
  Mark(kDirtySkin);
}

void Q7_StaticGraphic::SetDropShadow(bool on) {
  if (on == HasDropShadow()) return;
  m_State ^= kStateDropShadow;
  Mark(kDirtyVisibility);
}

void Q7_StaticGraphic::SetAlignment(uint32_t flags) {
  if (flags == m_Alignment) return;
  m_Alignment = flags;
  Mark(kDirtyPosition);
}

void Q7_StaticGraphic::SetLayer(uint8_t layer) {
  const uint8_t mapped = ResolveSceneBin(layer);
  if (mapped == m_Layer) return;
  m_Layer = mapped;
  Mark(kDirtyLayer);
}

void Q7_StaticGraphic::SetRotation(float radians) {
  if (radians == m_RotationAngle) return;
  m_RotationAngle = radians;
  Mark(kDirtyRotation);
}

void Q7_StaticGraphic::SetTouchMargins(float left, float right, float top, float bottom) {
  // A margin of -1 means leave it as it is. The others are fractions of the touch size, as
  // TouchZoneStep multiplies them by it.
  const bool changed = (left != -1 && left != m_MarginLeft) || (right != -1 && right != m_MarginRight) ||
                       (top != -1 && top != m_MarginTop) || (bottom != -1 && bottom != m_MarginBottom);
  if (!changed) return;
  if (left != -1) m_MarginLeft = left;
  if (right != -1) m_MarginRight = right;
  if (top != -1) m_MarginTop = top;
  if (bottom != -1) m_MarginBottom = bottom;
  Mark(kDirtyTouchZone);
}

void Q7_StaticGraphic::SetTouchSize(float width, float height) {
  if (width == m_TouchWidth && height == m_TouchHeight) return;
  // Holds until SizeStep next sets the size from the picture and the box.
  m_TouchWidth = width;
  m_TouchHeight = height;
  Mark(kDirtyTouchZone);
}

void Q7_StaticGraphic::SetTouchOffset(float x, float y) {
  if (x == m_TouchOffsetX && y == m_TouchOffsetY) return;
  // Holds until PositionStep next works out the offset from the alignment.
  m_TouchOffsetX = x;
  m_TouchOffsetY = y;
  Mark(kDirtyTouchZone);
}

void Q7_StaticGraphic::ReleaseInstance() {
  if (m_Instance) {
    if (IXResourceInstance* parent = m_Instance->GetParent()) parent->DetachChild(m_Instance.Get());
    m_Instance.Reset();
  }
  // The instance goes first, so that it no longer shows the placeholder from here when the slot
  // goes back.
  GiveSlotBack();
  // With the name empty, the next GraphicStep cannot take the graphic for one already loaded.
  m_ResourceName = "";
  m_ShownByName = "";
}

void Q7_StaticGraphic::GiveSlotBack() {
  if (!Marked(kStatePictureSlotHeld)) return;
  ReleasePicture(m_SlotName);
  m_SlotName = "";
  m_State &= ~kStatePictureSlotHeld;
}

// A picture file is lent by the picture cache: it loads the file into one of its placeholder
// bitmaps, whose name the graphic then shows.
bool Q7_StaticGraphic::AcquirePicture(const char* path, XString& resourceName) {
  if (!path || !*path) return false;
  return UserPictureCache::GetInstance().GetPlaceholderName(path, resourceName);
}

void Q7_StaticGraphic::ReleasePicture(const XString& resourceName) {
  if (!resourceName.IsEmpty()) UserPictureCache::GetInstance().ReleaseByName(resourceName.c_str());
}

// ---- Input and flags ---------------------------------------------------------------------------

void Q7_StaticGraphic::OnPressed() {
  // Once a repeat has fired in this hold the plain press is dropped; LogicUpdate clears the bit
  // when the hold ends.
  if (m_PressCallback && !Marked(kStateRepeatFired)) m_PressCallback->Queue(m_Name.c_str(), -1);
}

void Q7_StaticGraphic::Activate() { FireFingerPoints(kZoneMain); }

bool Q7_StaticGraphic::SetFocused(bool focused) {
  const bool changed = BaseWindowSource::SetFocused(focused);
  if (changed) Mark(kDirtyColour);
  return changed;
}

void Q7_StaticGraphic::ColourSetHasChanged() { Mark(kDirtyColour); }

void Q7_StaticGraphic::OnFlagsChanged(uint32_t changed) {
  BaseWindowSource::OnFlagsChanged(changed);
  // The clip depends on the pressed flag, so the animation is chosen again. For the disabled flag
  // GraphicUpdate does that when it sees the enabled state change.
  if (changed & (kFlagSelected | kFlagPressed)) Mark(kDirtyColour | kDirtyAnimation);
  if (changed & kFlagDisabled) Mark(kDirtyColour);
}

uint32_t Q7_StaticGraphic::LogicUpdate(uint32_t timeMs) {
  BaseWindowSource::LogicUpdate(timeMs);
  if (!m_RepeatCallback) return 20;
  const bool pressed = HasFlag(kFlagPressed, false);
  if (!Marked(kStateHolding)) {
    if (pressed) {
      Mark(kStateHolding);
      // An interval equal to the delay marks a hold that has not repeated yet; the first repeat
      // then takes the full interval.
      m_CurrentInterval = m_RepeatDelay;
      m_NextRepeatTime = timeMs + m_RepeatDelay;
    }
    return 20;
  }
  if (!pressed) {
    m_State &= ~(kStateHolding | kStateRepeatFired);
    m_NextRepeatTime = 0;
    return 20;
  }
  // Zero means that no further repeat is due in this hold.
  if (m_NextRepeatTime != 0 && m_NextRepeatTime < timeMs) {
    m_RepeatCallback->Queue(m_Name.c_str(), -1);
    Mark(kStateRepeatFired);
    if (m_RepeatInterval == 0) {
      m_NextRepeatTime = 0;
    } else {
      uint32_t interval = m_RepeatInterval;
      // After the first repeat the interval shrinks by 50 ms each time, down to 80. With a delay
      // of 500 and an interval of 300 the intervals used are 300, 250, 200, 150, 100, 80, 80.
      if (m_CurrentInterval != m_RepeatDelay) {
        const int64_t shorter = static_cast<int64_t>(m_CurrentInterval) - 50;
        interval = shorter < 81 ? 80u : static_cast<uint32_t>(shorter);
      }
      m_CurrentInterval = interval;
      // The next one an interval after now, this repeat's lateness carried over.
      m_NextRepeatTime = 2 * timeMs + interval - m_NextRepeatTime;
    }
  }
  return 20;
}

// ---- The graphic update ------------------------------------------------------------------------

XMeshInstance* Q7_StaticGraphic::Mesh() const {
  // The recorded kind and the instance's real type have to agree before the cast; a kind set
  // before its instance exists gives null. At most one of the three accessors gives an instance.
  return m_InstanceKind == kKindMesh && m_Instance && m_Instance->GetType() == kResourceTypeMesh
             ? static_cast<XMeshInstance*>(m_Instance.Get())
             : nullptr;
}

XSpriteSetInstance* Q7_StaticGraphic::Sprites() const {
  return m_InstanceKind == kKindSpriteSet && m_Instance && m_Instance->GetType() == kResourceTypeSpriteSet
             ? static_cast<XSpriteSetInstance*>(m_Instance.Get())
             : nullptr;
}

XBitmapInstance* Q7_StaticGraphic::Bitmap() const {
  return m_InstanceKind == kKindBitmap && m_Instance && m_Instance->GetType() == kResourceTypeBitmap
             ? static_cast<XBitmapInstance*>(m_Instance.Get())
             : nullptr;
}

uint32_t Q7_StaticGraphic::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  const bool enabled = !HasFlag(kFlagDisabled, true);
  if (enabled != Marked(kStateEnabled)) {
    m_State ^= kStateEnabled;
    Mark(kDirtyColour | kDirtyAnimation);
  }
  const bool visible = IsVisible();
  if (visible != Marked(kStateVisible)) {
    m_State ^= kStateVisible;
    Mark(kDirtyVisibility | kDirtyAnimation);
    if (visible && !m_Instance) Mark(kDirtyGraphic);
    // Hiding a lent picture runs GraphicStep, which gives the slot back to the cache; other
    // instances stay loaded and are just hidden.
    if (!visible && Marked(kStatePictureSlotHeld)) Mark(kDirtyGraphic);
  }
  // The flag follows the finger zone, so the zone's state at this update decides the pressed
  // colour, size and clip.
  if (HasFingerPointsCallback(kZoneMain) && IsFingerPointsActive(kZoneMain) != HasFlag(kFlagPressed, false)) {
    ToggleFlag(kFlagPressed);
    Mark(kDirtyColour | kDirtySize | kDirtyAnimation);
  }
  if (m_Anchor.TakePositionChange()) Mark(kDirtyPosition);
  if (m_Anchor.TakeSizeChange()) Mark(kDirtySize);

  // Clears a bit before its step runs, so a step may mark itself again for the next update, as
  // GraphicStep does while a picture file cannot be had.
  const auto take = [this](uint32_t bit) {
    if (!Marked(bit)) return false;
    m_State &= ~bit;
    return true;
  };
  if (take(kDirtyGraphic)) GraphicStep();
  // Size before position, since the position is worked out from the picture's size.
  if (take(kDirtySize)) SizeStep();
  if (take(kDirtyPosition)) PositionStep();
  if (take(kDirtyRotation)) RotationStep();
  if (take(kDirtyLayer)) LayerStep();
  if (take(kDirtyVisibility)) VisibilityStep();
  if (take(kDirtyColour)) ColourStep();
  // Runs after GraphicStep, so a frame it changes is shown at the next update.
  FrameAnimationStep(timeMs);
  if (take(kDirtyTouchZone)) TouchZoneStep();
  // Also runs while a clip plays, to notice its end. The step clears its own bits, and the skin's
  // bit stays until there is a mesh.
  if (Marked(kDirtyAnimation) || Marked(kStateMeshAnimPlaying)) MeshAnimationStep();
  if (Marked(kDirtySkin)) SkinStep();
  EnableFingerPoints(kZoneMain, !HasFlag(kFlagDisabled, true) && IsVisible());
  return 0;
}

// The record's rectangle is cut from a sheet of the table's texture size; the bundles keep a
// sheet whose sides are not powers of two at the top left of the next power-of-two texture, the
// rest clear. The rectangle, in fractions of the sheet, is moved into the texture's fractions
// (v counts from the texture's bottom), else it shows part of the clear margin.
void Q7_StaticGraphic::FitRectangleToTexture(const char* resource) {
  auto* set = dynamic_cast<XSpriteSetDescriptor*>(GrmFindDescriptor(resource));
  if (!set) return;
  auto* map = dynamic_cast<XTextureMap*>(XResourceRenderStates::FirstStage(set->GetTemplateShader()));
  const XImage* texture = map ? map->GetTexture() : nullptr;
  if (!texture || texture->GetWidth() == 0 || texture->GetHeight() == 0) return;
  const float sheetWidth = static_cast<float>(set->GetFramesAcross()) * set->GetFrameWidth();
  const float sheetHeight = static_cast<float>(set->GetFramesUp()) * set->GetFrameHeight();
  const float across = sheetWidth / texture->GetWidth(), up = sheetHeight / texture->GetHeight();
  // A sheet that fills its texture, or whose numbers do not fit it, leaves the rectangle as it
  // was.
  if (sheetWidth <= 0 || sheetHeight <= 0 || across > 1 || up > 1 || (across == 1 && up == 1)) return;
  m_FrameU *= across;
  m_FrameUSize *= across;
  // Measured from the top, because the sheet lies there. With a sheet 384 high in a texture of
  // 512, up is 0.75, and v 0.5 becomes 1 - 0.75 * 0.5 = 0.625.
  m_FrameV = 1 - up * (1 - m_FrameV);
  m_FrameVSize *= up;
}

void Q7_StaticGraphic::GraphicStep() {
  if (!Marked(kStateVisible)) {
    // Clears m_Instance and m_ResourceName as well, so being shown again starts a fresh request
    // for the file.
    if (Marked(kStatePictureSlotHeld)) ReleaseInstance();
    return;
  }
  if (m_NameRequested) {
    // A picture file keeps its place; the request is dropped.
    if (!Marked(kStatePictureSlotHeld)) {
      m_ShownByName = m_RequestedName;
      m_ShownByNameFrame = m_RequestedFrame;
    }
    m_NameRequested = false;
  }
  const bool byName = !m_ShownByName.IsEmpty();
  const FrontEndGraphic* record = nullptr;
  if (byName) {
    record = nullptr;
  } else {
    if (m_Frames.empty()) return;
    record = GetFrontEndGraphic(m_Frames[m_Frame < m_Frames.size() ? m_Frame : 0]);
    if (!record) return;
  }
  m_Graphic = record;

  // What to load: the resource, else the picture file for this bundle set.
  const char* path = nullptr;
  XString chosen;
  if (byName) {
    chosen = m_ShownByName;
  } else if (record->resourceName && *record->resourceName) {
    chosen = record->resourceName;
  } else {
    const char* small = record->filePath && *record->filePath ? record->filePath : nullptr;
    const char* large =
        record->largeScreenFilePath && *record->largeScreenFilePath ? record->largeScreenFilePath : nullptr;
    path = small && large ? (CommonGameData::UseLargeScreenBundles() ? large : small) : small ? small : large;
    if (!path) {
      // Nothing to show: the list becomes the stand-in picture.
      m_Frames.assign(1, 0);
      m_Frame = 0;
      // This update's bit is already taken, so the new list is loaded at the next one.
      Mark(kDirtyGraphic);
      return;
    }
    chosen = path;
  }

  // The rectangle: a sprite set's own frame when shown by name, else the record's.
  m_FrameU = m_FrameV = 0;
  m_FrameUSize = m_FrameVSize = 1.0f;
  // Zero tells SizeStep to measure the loaded picture instead.
  m_PixelWidth = m_PixelHeight = 0;
  if (record && record->left != -1) {
    m_FrameU = record->frameRect.uv[0];
    m_FrameV = record->frameRect.uv[1];
    m_FrameUSize = record->frameRect.uv[2];
    m_FrameVSize = record->frameRect.uv[3];
    m_PixelWidth = record->pixelWidth;
    m_PixelHeight = record->pixelHeight;
    if (!byName && !path) FitRectangleToTexture(chosen.c_str());
  }
  if (path) {
    m_UvScaleX = m_UvScaleY = 1.0f;
    m_UvOffsetX = m_UvOffsetY = 0;
    if (record->left != -1) {
      const int32_t w = record->right - record->left, h = record->bottom - record->top;
      const float tw = static_cast<float>(record->textureWidth), th = static_cast<float>(record->textureHeight);
      // Both edges are part of the rectangle: from 0 to 63 is a difference of 63 and a width of
      // 64. An empty span stays 0, and the tests below keep the scale at 1 for it.
      const float ww = Widened(w), hh = Widened(h);
      if (ww == 0 || hh == 0)
        ZelLogPrint(kZelLogUnit, kZelLogWarning, "Q7_StaticGraphic: graphic %s has an empty rectangle\n",
                    record->name ? record->name : "?");
      // A width of 64 in a texture of 256 gives a scale of 4, by which SizeStep enlarges the
      // bitmap so that the rectangle and not the whole texture has the picture's size.
      if (ww != 0) m_UvScaleX = tw / ww;
      if (hh != 0) m_UvScaleY = th / hh;
      if (tw != 0) m_UvOffsetX = (static_cast<float>(record->left) + w / 2.0f - tw / 2.0f) / tw;
      if (th != 0) m_UvOffsetY = (static_cast<float>(record->top) + h / 2.0f - th / 2.0f) / th;
    }
  }

  bool created = false;
  // A sprite set shown by name keeps its own frame table, one shown from the list a table of
  // one frame: the same resource shown the other way is made again.
  if (chosen == m_ResourceName && byName == m_InstanceByName) {
    // The same resource keeps its instance and any lent slot. For a lent picture m_ResourceName
    // holds the file path, not the placeholder's name, so the comparison is between paths.
    m_State &= ~kStateMeshAnimPlaying;
    StopHandle();
  } else {
    if (m_Instance) {
      if (IXResourceInstance* parent = m_Instance->GetParent()) parent->DetachChild(m_Instance.Get());
      m_Instance.Reset();
    }
    GiveSlotBack();
    // Left empty when the file cannot be had, so the next try does not take it for loaded.
    m_ResourceName = "";
    m_AnimHandle = -1;
    m_State &= ~kStateMeshAnimPlaying;
    if (path) {
      XString lent;
      if (Marked(kStatePictureSlotHeld) || !AcquirePicture(path, lent)) {
        Mark(kDirtyGraphic);  // not available yet: asked again next frame
        return;
      }
      m_SlotName = lent;
      Mark(kStatePictureSlotHeld);
    }
    m_ResourceName = chosen;
    m_InstanceKind = byName ? kKindSpriteSet : record->kind == FrontEndGraphic::kMesh ? kKindMesh : kKindNone;
    if (chosen.IsEmpty()) return;
    // Made from the placeholder the cache lent, although m_ResourceName keeps the path.
    const char* from = Marked(kStatePictureSlotHeld) ? m_SlotName.c_str() : chosen.c_str();
    IXResourceInstance* made = nullptr;
    if (GrmCreateInstance(from, &made, m_Layer, 0) < 0 || !made) return;
    m_Instance.Attach(made);
    m_InstanceByName = byName;
    if (IXResourceInstance* node = pResource()) node->AttachChild(made);
    // For a name the type of what was made decides, for a list entry its record.
    const bool mesh = byName ? made->GetType() == kResourceTypeMesh : record->kind == FrontEndGraphic::kMesh;
    // A mesh has its layer as depth; PositionStep keeps this z when it moves the instance.
    made->SetPosition(XVector3{0, 0, mesh ? static_cast<float>(m_Layer) : 0.0f}, false);
    if (mesh)
      m_InstanceKind = kKindMesh;
    else
      m_InstanceKind = made->GetType() != kResourceTypeBitmap ? kKindSpriteSet : kKindBitmap;
    created = true;
  }

  const bool visible = Marked(kStateVisible);
  if (XBitmapInstance* bitmap = Bitmap()) {
    bitmap->SetVisible(visible);
  } else if (XSpriteSetInstance* sprites = Sprites()) {
    uint32_t frame = 0;
    if (byName) {
      const uint32_t frames = sprites->GetNumFrames();
      // Beyond the last frame the last one is shown; a set without frames gives 0.
      frame = frames == 0 ? 0 : std::min(m_ShownByNameFrame, frames - 1);
      // Sprite 0 is the drop shadow, sprite 1 the picture.
      if (created) sprites->SetNumSprites(2);
      if (frames > 0) {
        const XCoord2f& origin = sprites->GetFrameCoords()[frame];
        const XVector2f& size = sprites->GetFrameSizes()[frame];
        m_FrameU = origin.x;
        m_FrameV = origin.y;
        m_FrameUSize = size.x;
        m_FrameVSize = size.y;
        uint32_t tw = 0, th = 0;
        sprites->GetTextureSize(&tw, &th);
        m_PixelWidth = std::fabs(size.x) * static_cast<float>(tw);
        m_PixelHeight = std::fabs(size.y) * static_cast<float>(th);
      }
    } else {
      if (created) {
        sprites->SetNumSprites(2);
        sprites->SetNumFrames(1);
      }
      // Written for a kept instance too, so another rectangle of the same sheet needs no new
      // instance.
      sprites->EditFrameCoords()[0] = XCoord2f{m_FrameU, m_FrameV};
      sprites->EditFrameSizes()[0] = XVector2f{m_FrameUSize, m_FrameVSize};
    }
    uint8_t* enables = sprites->EditEnables();
    enables[0] = HasDropShadow() && visible ? 1 : 0;
    enables[1] = visible ? 1 : 0;
    m_State &= ~kDirtyVisibility;
    uint8_t* frames = sprites->EditFrameNumbers();
    frames[0] = frames[1] = static_cast<uint8_t>(frame);
    float* rotations = sprites->EditRotations();
    rotations[0] = rotations[1] = 0;
  } else if (XMeshInstance* mesh = Mesh()) {
    mesh->SetVisible(visible);
    // Clips count only in a resolved record. An intro is started without looping;
    // MeshAnimationStep chooses the next clip when it has ended.
    const int32_t intro = record && record->resolved ? record->frameRect.clips[kIntroSlot] : kNoClip;
    if (intro != kNoClip)
      PlayByIndex(intro, false);
    else
      Mark(kDirtyAnimation);
  }
  Mark(kDirtySize | kDirtyPosition | kDirtyColour | kDirtyRotation);
}

void Q7_StaticGraphic::SizeStep() {
  if (!m_Instance || (!m_Graphic && m_ShownByName.IsEmpty())) return;
  const XVector2f box = GetSize();
  const float W = box.x, H = box.y;
  float w = W, h = H;
  float aspect = 1.0f;
  if (m_InstanceKind == kKindMesh && m_Graphic) {
    aspect = m_Graphic->meshHeight != 0 ? m_Graphic->meshWidth / m_Graphic->meshHeight : 1.0f;
  } else {
    if (m_PixelWidth == 0 || m_PixelHeight == 0) {
      // The whole texture: its size from the loaded picture.
      uint32_t tw = 0, th = 0;
      if (XBitmapInstance* bitmap = Bitmap()) {
        if (const XImage* image = bitmap->GetImage()) {
          tw = image->GetWidth();
          th = image->GetHeight();
        }
      } else if (XSpriteSetInstance* sprites = Sprites()) {
        sprites->GetTextureSize(&tw, &th);
      }
      // Just the part the rectangle covers: half of a texture 256 wide counts as 128.
      m_PixelWidth = static_cast<float>(tw) * std::fabs(m_FrameUSize);
      m_PixelHeight = static_cast<float>(th) * std::fabs(m_FrameVSize);
    }
    if (m_PixelWidth > 0 && m_PixelHeight > 0) aspect = m_PixelWidth / m_PixelHeight;
  }
  // In a box of 200 by 100 with an aspect of 1.5, fitting the height gives 150 by 100 and fitting
  // the width 200 by 133.3. Fitting inside starts from 200 by 133.3 and shrinks it by 0.75 to 150
  // by 100.
  switch (m_FitMode) {
    case kFitHeight: w = aspect * h; break;
    case kFitWidth: h = w / aspect; break;
    case kFitInside: {
      if (aspect > 1)
        h = w / aspect;
      else
        w = aspect * h;
      // One side equals the box after the choice above, so at most one of the two tests holds.
      float s = 1.0f;
      if (h > H) s = H / h;
      if (w > W) s = W / w;
      w *= s;
      h *= s;
      break;
    }
    default: break;
  }
  m_PictureWidth = w;
  m_PictureHeight = h;
  // The touch zone covers the whole box even when the picture is smaller.
  const float tw = std::max(w, W), th = std::max(h, H);
  if (tw != m_TouchWidth || th != m_TouchHeight) {
    m_TouchWidth = tw;
    m_TouchHeight = th;
    Mark(kDirtyTouchZone);
  }
  if (XMeshInstance* mesh = Mesh()) {
    // The mesh is scaled from its natural size; a size of 0 counts as 1 to avoid a division by
    // zero.
    const float nw = m_Graphic && m_Graphic->meshWidth != 0 ? m_Graphic->meshWidth : 1.0f;
    const float nh = m_Graphic && m_Graphic->meshHeight != 0 ? m_Graphic->meshHeight : 1.0f;
    mesh->SetScale(XVector3{w / nw, h / nh, 1.0f}, false);
  } else if (XSpriteSetInstance* sprites = Sprites()) {
    XVector2f* sizes = sprites->EditSizes();
    // Half sizes, as for the bitmap below: 150 by 100 is given as 75 by 50.
    sizes[0] = sizes[1] = XVector2f{w / 2, h / 2};
  } else if (XBitmapInstance* bitmap = Bitmap()) {
    XVector3 scale{w / 2, h / 2, 1.0f};
    if (Marked(kStatePictureSlotHeld)) {
      scale.x *= m_UvScaleX;
      scale.y *= m_UvScaleY;
    }
    bitmap->SetScale(scale, false);
  }
  Mark(kDirtyPosition);
}

void Q7_StaticGraphic::PositionStep() {
  if (!m_Instance || (!m_Graphic && m_ShownByName.IsEmpty())) return;
  const XVector2f box = GetSize();
  const float W = box.x, H = box.y, w = m_PictureWidth, h = m_PictureHeight;
  // Anchored at both edges and not at the centre, the picture is aligned inside the box; otherwise
  // its edge is put on the box's middle line. Aligned to the top with H 100 and h 40, y is 30 in
  // the first case and -20 in the second.
  const bool insideY = (m_Anchor.GetTopEdge() >= 0 && m_Anchor.GetBottomEdge() >= 0 && m_Anchor.GetCentreYEdge() < 0) ||
                       Marked(kStateAlignInsideBox);
  const bool insideX = (m_Anchor.GetLeftEdge() >= 0 && m_Anchor.GetRightEdge() >= 0 && m_Anchor.GetCentreXEdge() < 0) ||
                       Marked(kStateAlignInsideBox);
  float x = 0, y = 0, touchX = 0, touchY = 0;
  if (m_Alignment & kAlignTop) {
    y = insideY ? H / 2 - h / 2 : -h / 2;
  } else if (m_Alignment & kAlignBottom) {
    y = insideY ? -H / 2 + h / 2 : h / 2;
  }
  if (m_Alignment & kAlignRight) {
    x = insideX ? W / 2 - w / 2 : -w / 2;
  } else if (m_Alignment & kAlignLeft) {
    x = insideX ? -W / 2 + w / 2 : w / 2;
  }
  // Inside the box the zone stays centred, as it covers the box already; otherwise it moves with
  // the picture.
  if (!insideX) touchX = x;
  if (!insideY) touchY = y;
  if (touchX != m_TouchOffsetX || touchY != m_TouchOffsetY) {
    m_TouchOffsetX = touchX;
    m_TouchOffsetY = touchY;
    Mark(kDirtyTouchZone);
  }
  if (XSpriteSetInstance* sprites = Sprites()) {
    XCoord3f* positions = sprites->EditPositions();
    positions[1] = XCoord3f{x, y, 0};
    positions[0] = XCoord3f{x + m_ShadowX, y + m_ShadowY, 0};
    return;
  }
  // Read to keep z, where GraphicStep put a mesh's layer.
  const XVector3 current = *m_Instance->GetPosition();
  if (Marked(kStatePictureSlotHeld)) {
    const XVector3 scale = *m_Instance->GetScale();
    x += m_UvOffsetX * scale.x;
    y += m_UvOffsetY * scale.y;
  }
  m_Instance->SetPosition(XVector3{x, y, current.z}, false);
}

void Q7_StaticGraphic::RotationStep() {
  if (m_Instance) m_Instance->SetOrientation(XVector3{0, 0, m_RotationAngle}, false);
}

void Q7_StaticGraphic::LayerStep() {
  if (XMeshInstance* mesh = Mesh()) mesh->SetSceneIndex(m_Layer);
  if (XSpriteSetInstance* sprites = Sprites()) sprites->SetSceneIndex(m_Layer);
}

void Q7_StaticGraphic::VisibilityStep() {
  const bool visible = Marked(kStateVisible);
  if (XSpriteSetInstance* sprites = Sprites()) {
    // The two sprites are switched one by one, because the shadow can be off while the picture
    // shows.
    uint8_t* enables = sprites->EditEnables();
    enables[0] = HasDropShadow() && visible ? 1 : 0;
    enables[1] = visible ? 1 : 0;
  } else if (m_Instance) {
    m_Instance->SetVisibility(visible);
  }
}

void Q7_StaticGraphic::ColourStep() {
  if (!m_Instance) return;
  const XColor4ub c = GetColour(0, !HasFlag(kFlagDisabled, true), HasFlag(kFlagPressed, true), HasFlag(kFlagSelected, true));
  if (XBitmapInstance* bitmap = Bitmap()) {
    bitmap->SetColour(c.r, c.g, c.b, c.a);
  } else if (XSpriteSetInstance* sprites = Sprites()) {
    XColor4ub* colours = sprites->EditColors();
    colours[1] = c;
    // The packed colour has its first component in the low byte. The shadow keeps this colour
    // whether the graphic is pressed, selected or disabled.
    colours[0] = XColor4ub{static_cast<uint8_t>(kShadowColour), static_cast<uint8_t>(kShadowColour >> 8),
                           static_cast<uint8_t>(kShadowColour >> 16), static_cast<uint8_t>(kShadowColour >> 24)};
  } else if (XMeshInstance* mesh = Mesh()) {
    const auto* descriptor = dynamic_cast<const XMeshDescriptor*>(mesh->GetDescriptor());
    // A mesh without this flag keeps its own colours.
    if (descriptor && (descriptor->GetFlags() & XMeshDescriptor::kFlagInstanceColour))
      mesh->SetColour(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
  }
}

void Q7_StaticGraphic::FrameAnimationStep(uint32_t now) {
  if (!Marked(kStateFrameAnimating) || !m_FrameAnimRunning) return;
  if (m_NextFrameTime == 0) m_NextFrameTime = now + m_FramePeriod;
  uint32_t index = m_Frame;
  // Late frames are caught up, but one update goes at most once through the range; after a
  // longer stall the animation goes on from now.
  const uint32_t range = (m_LastFrame >= m_FirstFrame ? m_LastFrame - m_FirstFrame : 0) + 1;
  // Due at 1000 with a period of 40 and updated at 1090, it moves on three frames (1000, 1040,
  // 1080) and is next due at 1120.
  for (uint32_t steps = 0; m_FrameAnimRunning && now >= m_NextFrameTime; ++steps) {
    if (steps == range) {
      m_NextFrameTime = now + m_FramePeriod;
      break;
    }
    ++index;
    if (index > m_LastFrame) {
      // Taken before StopFrameAnimation sets m_FirstFrame to 0. An animation that does not loop
      // thus ends on its first frame, not its last.
      index = m_FirstFrame;
      if (!m_FrameAnimLoops) {
        StopFrameAnimation();
        break;
      }
    }
    m_NextFrameTime += m_FramePeriod;
  }
  if (index != m_Frame) ChangeFrame(index);
}

void Q7_StaticGraphic::TouchZoneStep() {
  const float x = m_TouchOffsetX, y = m_TouchOffsetY, w = m_TouchWidth, h = m_TouchHeight;
  // A margin widens the zone on its own side. With w 100 and a left margin of 0.5 the width is 150
  // and the centre moves by -25, so the right edge stays at 50.
  SetFingerPointsOffset(kZoneMain, x - w * m_MarginLeft / 2 + w * m_MarginRight / 2,
                        y - h * m_MarginBottom / 2 + h * m_MarginTop / 2);
  SetFingerPointsWidth(kZoneMain, w + w * m_MarginLeft + w * m_MarginRight);
  SetFingerPointsHeight(kZoneMain, h + h * m_MarginTop + h * m_MarginBottom);
}

void Q7_StaticGraphic::StopHandle() {
  if (m_AnimHandle == -1) return;
  if (XMeshInstance* mesh = Mesh()) mesh->StopAnim(m_AnimHandle);
  m_AnimHandle = -1;
}

void Q7_StaticGraphic::PlayByIndex(int32_t index, bool loop) {
  m_State &= ~kStateMeshAnimPlaying;
  // The old clip stops first, so a clip that cannot be played leaves the mesh with none.
  StopHandle();
  XMeshInstance* mesh = Mesh();
  if (!mesh || index < 0) return;
  int32_t handle = -1;
  if (mesh->PlayAnimByIndex(static_cast<uint32_t>(index), &handle, loop) < 0) return;
  m_AnimHandle = handle;
  Mark(kStateMeshAnimPlaying);
}

void Q7_StaticGraphic::MeshAnimationStep() {
  XMeshInstance* mesh = Mesh();
  if (!mesh || !m_Graphic) {
    // Both bits go, else GraphicUpdate would call this step every time for nothing.
    m_State &= ~(kDirtyAnimation | kStateMeshAnimPlaying);
    return;
  }
  if (Marked(kDirtyAnimation)) {
    m_State &= ~(kStateMeshAnimPlaying | kDirtyAnimation);
    StopHandle();
  }
  if (m_AnimHandle != -1) {
    if (mesh->IsAnimPlaying(m_AnimHandle)) return;
    m_AnimHandle = -1;
    m_State &= ~kStateMeshAnimPlaying;
  }
  // A named request comes before the clips for the state, and is used up whether the mesh has the
  // clip or not.
  if (!m_PendingAnim.IsEmpty()) {
    int32_t index = -1;
    if (mesh->GetAnimIndex(m_PendingAnim.c_str(), &index) >= 0 && index >= 0) PlayByIndex(index, m_PendingAnimLoops);
    DropAnimationRequest();
    return;
  }
  const bool resolved = m_Graphic->resolved != 0;
  const auto clip = [&](uint32_t slot) { return resolved ? m_Graphic->frameRect.clips[slot] : kNoClip; };
  if (Marked(kStateEnabled)) {
    // A pressed graphic without a pressed clip plays nothing, not the idle clip.
    if (HasFlag(kFlagPressed, true)) {
      if (clip(kPressedSlot) != kNoClip) PlayByIndex(clip(kPressedSlot), m_Graphic->pressedLoops != 0);
    } else if (clip(kIdleSlot) != kNoClip) {
      PlayByIndex(clip(kIdleSlot), true);
    }
  } else if (clip(kDisabledSlot) != kNoClip) {
    PlayByIndex(clip(kDisabledSlot), true);
  }
}

void Q7_StaticGraphic::SkinStep() {
  XMeshInstance* mesh = Mesh();
  if (!mesh) return;  // kept until the mesh is loaded
  m_State &= ~kDirtySkin;
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance(m_SkinSource.c_str(), &made, ResolveSceneBin(m_Layer), 0) >= 0 && made) {
    // The skin instance is needed for ApplySkin alone; the pointer lets go of it at the end of the
    // block.
    ZelPtr<IXResourceInstance> skin;
    skin.Attach(made);
    mesh->ApplySkin(made, m_SkinTarget, Marked(kStateSkinFlag));
  }
  // The flag holds for one skin; SetSkin has to give it again.
  m_State &= ~kStateSkinFlag;
}
