// The front end's picture control: one entry of the front-end graphic table (a rectangle of a
// sprite-set texture, a picture file, or an animated mesh), or a list of entries stepped as
// frames. It fits the picture into its rectangle, aligns, rotates and tints it, puts it on its
// layer, can draw a drop shadow below a sprite picture, plays a mesh's intro, idle, pressed and
// disabled clips, and with a press callback is a button (colour set 9 becomes 10), optionally
// repeating while held. Setters record what changed as state bits; the graphic update applies
// them in a fixed order. Nothing is loaded until the control is visible.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class ScreenControlStruct_StaticGraphic;
struct FrontEndGraphic;

class Q7_StaticGraphic : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_StaticGraphic, XEntityClass)

 public:
  // State bits: the pending changes (the low ten) and what the control last saw.
  enum : uint32_t {
    kDirtyGraphic = 0x1,
    kDirtyLayer = 0x2,
    kDirtyVisibility = 0x4,
    kDirtySize = 0x8,
    kDirtyPosition = 0x10,
    kDirtyColour = 0x20,
    kDirtyTouchZone = 0x40,
    kDirtyRotation = 0x80,
    kDirtyAnimation = 0x100,
    kDirtySkin = 0x200,
    kStateEnabled = 0x400,
    kStateVisible = 0x800,
    kStateDropShadow = 0x2000,
    kStateFrameAnimating = 0x4000,
    kStateHolding = 0x8000,
    kStateRepeatFired = 0x10000,
    kStateMeshAnimPlaying = 0x20000,
    kStateAlignInsideBox = 0x40000,
    kStatePictureSlotHeld = 0x80000,
    kStateSkinFlag = 0x100000,
  };
  static constexpr uint32_t kInitialState = kStateEnabled | kStateVisible | kStateDropShadow;
  // Alignment flags; none centres the picture.
  static constexpr uint32_t kAlignTop = 1, kAlignBottom = 2, kAlignLeft = 4, kAlignRight = 8;
  enum FitMode : int32_t { kFitHeight = 1, kFitWidth = 2, kFitInside = 3 };
  enum InstanceKind : int32_t { kKindNone = 0, kKindMesh = 1, kKindSpriteSet = 2, kKindBitmap = 3 };
  // The shadow's colour: black at alpha 80.
  static constexpr uint32_t kShadowColour = 0x50000000u;

  Q7_StaticGraphic();
  ~Q7_StaticGraphic() override;

  static Q7_StaticGraphic* Cast(BaseWindow* window) { return dynamic_cast<Q7_StaticGraphic*>(window); }
  // Made by class id into out, set up from the record and added to the record's parent window
  // (given that window's screen); false when the class cannot be made or the record is of
  // another type.
  static bool Create(ZelPtr<Q7_StaticGraphic>& out, ScreenControlStruct_StaticGraphic& desc);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  void CleanUp() override;
  bool SetFocused(bool focused) override;
  void Activate() override;
  void ColourSetHasChanged() override;
  void OnFlagsChanged(uint32_t changed) override;
  // The window's part, then every field of a static-graphic record.
  void Setup(const BaseScreenControlStruct& desc) override;

  // ---- Frames ------------------------------------------------------------------------------
  // A copy of ids replaces the list (null or 0 ids: ignored); the current frame is clamped.
  void SetFrameIds(const int32_t* ids, uint32_t count);
  // An index past the list shows frame 0; the current index changes nothing.
  void SetFrame(uint32_t index);
  // At the next graphic update shows the named sprite set from that frame of its own in
  // place of the list, until the next SetFrame or SetFrameIds; ignored while a picture file
  // is shown.
  void SetGraphicByName(const char* name, uint32_t frame);
  // Steps the frames first..last at framesPerSecond (at least 1); without looping it stops
  // back on the first frame.
  void StartFrameAnimation(uint32_t first, uint32_t last, uint32_t framesPerSecond, bool loop);
  void StopFrameAnimation();

  // ---- Mesh clips --------------------------------------------------------------------------
  // Asks for the named clip at the next animation step (meshes only).
  void PlayAnimation(const char* name, bool loop);
  // Plays the named clip now on a loaded mesh; before anything is loaded it is asked for.
  void StartAnimation(const char* name, bool loop);
  void StopAnimation();
  // Re-textures the mesh's shapes named target from the bitmap resource source, once, when
  // the mesh is loaded.
  void SetSkin(const char* target, const char* source, bool flag);

  // ---- Looks -------------------------------------------------------------------------------
  void SetDropShadow(bool on);
  void SetAlignment(uint32_t flags);
  // The requested layer, mapped through the window's render layer.
  void SetLayer(uint8_t layer);
  void SetRotation(float radians);
  // Fractions of the zone's base size; -1 keeps a side.
  void SetTouchMargins(float left, float right, float top, float bottom);
  void SetTouchSize(float width, float height);
  void SetTouchOffset(float x, float y);
  // Lets the instance go and gives a held picture slot back.
  void ReleaseInstance();

  // Touch zone 0's callback: queues the press callback unless a repeat fired in this press.
  void OnPressed();

  // ---- Reading -----------------------------------------------------------------------------
  uint32_t GetFrame() const { return m_Frame; }
  // The sprite set shown by name, or asked for at the next update, and its frame; empty while
  // the frame list shows.
  XString GetGraphicName() const { return m_NameRequested ? m_RequestedName : m_ShownByName; }
  uint32_t GetGraphicNameFrame() const { return m_NameRequested ? m_RequestedFrame : m_ShownByNameFrame; }
  const std::vector<int32_t>& GetFrames() const { return m_Frames; }
  uint32_t GetAlignment() const { return m_Alignment; }
  bool AlignsWithoutEdges() const { return (m_State & kStateAlignInsideBox) != 0; }
  uint8_t GetSceneBin() const { return m_Layer; }
  uint8_t GetLayer() const { return m_Layer; }
  int32_t GetFitMode() const { return m_FitMode; }
  float GetRotationAngle() const { return m_RotationAngle; }
  uint32_t GetState() const { return m_State; }
  bool NeedsPlacing() const { return (m_State & kDirtyPosition) != 0; }
  bool HasDropShadow() const { return (m_State & kStateDropShadow) != 0; }
  bool IsFrameAnimating() const { return (m_State & kStateFrameAnimating) != 0; }
  uint32_t GetFramePeriod() const { return m_FramePeriod; }
  IXResourceInstance* GetInstance() const { return m_Instance.Get(); }
  int32_t GetInstanceKind() const { return m_InstanceKind; }
  const XString& GetResourceName() const { return m_ResourceName; }
  const FrontEndGraphic* GetCurrentGraphic() const { return m_Graphic; }
  float GetPictureWidth() const { return m_PictureWidth; }
  float GetPictureHeight() const { return m_PictureHeight; }
  XVector2f GetTouchOffset() const { return {m_TouchOffsetX, m_TouchOffsetY}; }
  XVector2f GetTouchBaseSize() const { return {m_TouchWidth, m_TouchHeight}; }
  int32_t GetAnimationHandle() const { return m_AnimHandle; }
  const XString& GetPendingAnimation() const { return m_PendingAnim; }
  const XString& GetPictureSlotName() const { return m_SlotName; }
  const ZelPtr<FrontEndCallback>& GetPressCallback() const { return m_PressCallback; }
  const ZelPtr<FrontEndCallback>& GetRepeatCallback() const { return m_RepeatCallback; }

 protected:
  // Create's work for the class clsid (T or a class derived from it).
  template <class T>
  static bool CreateOfClass(ZelPtr<T>& out, ScreenControlStruct_StaticGraphic& desc, const _ZELGUID& clsid) {
    return CreateControlOfClass(out, desc, kControl_StaticGraphic, clsid);
  }

  // Where a picture file shows from: the name of the resource that shows path, lent by the
  // picture cache (a placeholder bitmap holding the file). False while the picture is not
  // available (asked again next frame).
  virtual bool AcquirePicture(const char* path, XString& resourceName);
  // Gives back what AcquirePicture lent.
  virtual void ReleasePicture(const XString& resourceName);

  void Mark(uint32_t bits) { m_State |= bits; }
  // The shown graphic is to be applied again at the next graphic update.
  bool IsGraphicMarked() const { return Marked(kDirtyGraphic); }
  void MarkGraphic() { Mark(kDirtyGraphic); }
  bool Marked(uint32_t bit) const { return (m_State & bit) != 0; }
  // The current frame becomes index (0 past the list), graphic marked, a clip request dropped.
  void ChangeFrame(uint32_t index);
  void DropAnimationRequest() { m_PendingAnim = ""; }

  uint32_t m_State = kInitialState;
  std::vector<int32_t> m_Frames;  // front-end graphic ids
  uint32_t m_Frame = 0;

 private:
  void GraphicStep();
  void SizeStep();
  void PositionStep();
  void RotationStep();
  void LayerStep();
  void VisibilityStep();
  void ColourStep();
  void FrameAnimationStep(uint32_t now);
  void TouchZoneStep();
  void MeshAnimationStep();
  void SkinStep();
  void PlayByIndex(int32_t index, bool loop);
  void StopHandle();
  void GiveSlotBack();
  // Moves the record's rectangle into the texture of the sprite set resource when its sheet
  // fills only part of it.
  void FitRectangleToTexture(const char* resource);
  class XMeshInstance* Mesh() const;
  class XSpriteSetInstance* Sprites() const;
  class XBitmapInstance* Bitmap() const;

  bool m_FrameAnimRunning = false;
  bool m_FrameAnimLoops = false;
  uint32_t m_FirstFrame = 0, m_LastFrame = 0;
  uint32_t m_FramePeriod = 0;
  uint32_t m_NextFrameTime = 0;
  float m_ShadowX = 0, m_ShadowY = 0;
  XString m_ResourceName;
  uint32_t m_Alignment = 0;
  int32_t m_FitMode = kFitInside;
  uint8_t m_Layer = 0;
  ZelPtr<IXResourceInstance> m_Instance;
  float m_RotationAngle = 0;
  XString m_PendingAnim;
  bool m_PendingAnimLoops = false;
  float m_PictureWidth = 1.0f, m_PictureHeight = 1.0f;
  int32_t m_InstanceKind = kKindNone;
  const FrontEndGraphic* m_Graphic = nullptr;
  XString m_SlotName;
  float m_UvScaleX = 1.0f, m_UvScaleY = 1.0f;
  float m_UvOffsetX = 0, m_UvOffsetY = 0;
  // The rectangle of the picture shown, in texture coordinates, and its size in pixels.
  float m_FrameU = 0, m_FrameV = 0, m_FrameUSize = 1.0f, m_FrameVSize = 1.0f;
  float m_PixelWidth = 0, m_PixelHeight = 0;
  float m_MarginTop = 0, m_MarginBottom = 0, m_MarginLeft = 0, m_MarginRight = 0;
  float m_TouchOffsetX = 0, m_TouchOffsetY = 0;
  float m_TouchWidth = 0, m_TouchHeight = 0;
  ZelPtr<FrontEndCallback> m_RepeatCallback;
  ZelPtr<FrontEndCallback> m_PressCallback;
  uint32_t m_RepeatDelay = 2000;
  uint32_t m_RepeatInterval = 1000;
  uint32_t m_CurrentInterval = 0;
  uint32_t m_NextRepeatTime = 0;
  int32_t m_AnimHandle = -1;
  XString m_SkinSource, m_SkinTarget;
  // A named sprite set asked for in place of the list, and the one shown (empty: the list).
  XString m_RequestedName;
  uint32_t m_RequestedFrame = 0;
  bool m_NameRequested = false;
  XString m_ShownByName;
  uint32_t m_ShownByNameFrame = 0;
  bool m_InstanceByName = false;  // the instance was made for a named sprite set
};
