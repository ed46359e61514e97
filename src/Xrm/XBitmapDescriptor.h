// The descriptor of a bitmap resource: a texture (optionally cut into frames) shown many times.
// Its instances are sprites: all instances in one scene share one batch (a hidden-when-empty
// group over a transform and a shape whose geometry is one sprite-set node), and a flag list
// per batch records which sprite slots are taken, reused lowest first. Every batch draws with
// the descriptor's shader, so swapping the image by name changes them all. Archived as the
// base form, then "SpriteShader", "ImageWidth", "ImageHeight", "SceneIndex", "Flags",
// "FramesAcross", "FramesUp", "FrameWidth", "FrameHeight", "NumFrames". Its instances come from
// the bitmap pool.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelPtr.h"
#include "XMath/XMatrix43.h"
#include "XMath/XValueTypes.h"
#include "Xrm/FlagList.h"
#include "Xrm/XBitmapInstance.h"
#include "Xrm/XPooledDescriptor.h"
#include "Xrm/XResourceRenderStates.h"

class XGroup;
class XImage;
class XShape;
class XTexFont;

class XBitmapDescriptor : public XPooledDescriptor<XBitmapInstance, kResourceTypeBitmap>, public IXArchiveReferences {
  ZEL_DECLARE_OBJECT(XBitmapDescriptor)
  ZEL_DECLARE_CLASS(XBitmapDescriptor, ZelClass)

 public:
  static constexpr uint16_t kFlagDepthWrite = 0x0001;
  static constexpr uint16_t kFlagDepthCheck = 0x0002;
  static constexpr uint16_t kFlagBillboard = 0x0004;
  static constexpr uint16_t kFlagAdditive = 0x0010;
  static constexpr uint16_t kFlagSizeFromCounts = 0x0020;
  static constexpr uint16_t kFlagRenderHint = 0x0400;
  static constexpr uint16_t kFlagPlaneAligned = 0x0800;
  static constexpr uint32_t kNoBatch = 0xFFFFFFFFu;

  XBitmapDescriptor();
  ~XBitmapDescriptor() override;

  ZelResult Write(IXObjectOutputStream* out) override;
  // A shader of another class than a texture font is taken as none and has Prepare refuse.
  ZelResult Read(IXObjectInputStream* in) override;
  const char* GetTypeName() const override { return "Bitmap"; }
  // Takes over the old descriptor's frame settings and flags, resets the batch of its scene
  // (its slots, its sprites) and takes the batch's shader. 0x80000008, nothing changed, when
  // the frame counts or size it divides by are 0.
  ZelResult CopyFrom(IXBaseResourceDescriptor* old) override;
  // 0x80000008 when prepared already or (logged) without a texture-font shader; else the
  // scene becomes the one the string tables bind.
  ZelResult Prepare() override;
  // Every batch leaves its scene bin and goes, and so does the shader.
  ZelResult Unprepare() override;
  // The first instance of a scene shows its batch.
  ZelResult CreateInstance(IXResourceInstance** out, uint8_t scene, uint8_t realtime) override;
  // The last taken slot of a batch hides it.
  ZelResult ReleaseInstance(IXResourceInstance* instance) override;
  ZelResult OnLastInstanceReleased() override;

  // The image of that name in place of the texture of stage 0 (a copy of the stage with no
  // graphics-API handle). 0x80000008 before Prepare and when the image cannot be had.
  ZelResult SetImageByName(const char* name);
  // That image in place of the texture of stage 0 (the same copy of the stage), the shader
  // renamed when a name is given; the resource manager then drops what only it still holds.
  // 0x80000008 before Prepare and for no image.
  ZelResult SetImage(XImage* image, const char* shaderName);
  // The texture of the shader's stage 0, or null.
  XImage* GetImage() const;
  ZelResult SetDepthWrite(bool on);
  ZelResult SetDepthCheck(bool on);
  ZelResult SetAdditive(bool on);
  bool GetDepthWrite() const { return (m_Flags & kFlagDepthWrite) != 0; }
  bool GetDepthCheck() const { return (m_Flags & kFlagDepthCheck) != 0; }
  bool GetAdditive() const { return (m_Flags & kFlagAdditive) != 0; }
  // The shader's frame table.
  ZelResult SetNumFrames(uint32_t n);
  uint32_t GetNumFrames() const;
  const XCoord2f* GetFrameCoords() const;
  const XVector2f* GetFrameSizes() const;
  XCoord2f* EditFrameCoords();
  XVector2f* EditFrameSizes();

  // The batch of a scene, made when missing (kNoBatch for a scene without a bin, or without a
  // shader).
  uint32_t GetSceneBatch(uint8_t scene);
  XShape* GetSceneShape(uint8_t scene);
  XGroup* GetSceneGroup(uint8_t scene);
  // The batch's slot list; null when the batch cannot be made.
  FlagList* GetSceneFlags(uint8_t scene);
  // The batch of a scene when there is one (never made), or kNoBatch.
  uint32_t FindSceneBatch(uint8_t scene) const;
  uint32_t GetBatchCount() const { return static_cast<uint32_t>(m_Batches.size()); }
  // The matrix of the batch group's transform (scene 255: the descriptor's).
  ZelResult SetSceneMatrix(const XMatrix43& matrix, uint8_t scene);

  XTexFont* GetSpriteShader() const { return m_Shader.Get(); }
  uint16_t GetFlags() const { return m_Flags; }
  uint16_t GetFramesAcross() const { return m_FramesAcross; }
  uint16_t GetFramesUp() const { return m_FramesUp; }
  uint16_t GetFrameWidth() const { return m_FrameWidth; }
  uint16_t GetFrameHeight() const { return m_FrameHeight; }
  uint16_t GetImageWidth() const { return m_ImageWidth; }
  uint16_t GetImageHeight() const { return m_ImageHeight; }
  uint16_t GetNumFramesField() const { return m_NumFrames; }

  // What a bundle is made of, for the tools and tests that build one in memory.
  void SetSpriteShader(XTexFont* shader);
  void SetFlags(uint16_t flags) { m_Flags = flags; }
  void SetImageSize(uint16_t width, uint16_t height) {
    m_ImageWidth = width;
    m_ImageHeight = height;
  }
  void SetFrameGrid(uint16_t across, uint16_t up, uint16_t width, uint16_t height, uint16_t frames);

  static ZelResult SetMaxInstances(uint16_t n) { return Pool::SetMaxInstances(n); }
  static uint16_t GetMaxInstances() { return Pool::GetMaxInstances(); }
  static uint16_t GetNumInstancesInUse() { return Pool::GetNumInstancesInUse(); }
  static void CountInstancesByDescriptor(uint32_t* counts) { Pool::CountInstancesByDescriptor(counts); }
  static const XResourceRenderStates& GetRenderStates() { return s_States; }

  void ForEachReference(Visit visit, void* data) override;
  void ClearReferences() override;

 private:
  struct Batch {
    ZelPtr<XShape> shape;
    ZelPtr<XGroup> group;
    FlagList flags;
    uint8_t scene = 0;
  };
  static void SetHidden(XContainer* object, bool hidden);
  void ReleaseBatches();

  uintptr_t m_Carried = 0;  // copied by CopyFrom; nothing reads it
  uint16_t m_FramesAcross = 0;
  uint16_t m_FramesUp = 0;
  uint16_t m_FrameWidth = 0;
  uint16_t m_FrameHeight = 0;
  uint16_t m_ImageWidth = 0;
  uint16_t m_ImageHeight = 0;
  uint16_t m_NumFrames = 0;
  uint16_t m_Flags = 0;
  ZelPtr<XTexFont> m_Shader;
  std::vector<Batch> m_Batches;
  bool m_BadReference = false;

  static XResourceRenderStates s_States;
};
