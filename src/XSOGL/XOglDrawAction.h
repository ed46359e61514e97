// The OpenGL draw action: draws the display list of the cull/sort action through fixed-function
// OpenGL. Projection entries set the projection, matrix entries the model-view matrix (loaded
// by the next shape, only when it changed), and each shape dispatches its shader (render state
// through the state manager, texture stages) and its geometry (vertex arrays and draw calls,
// sprite batches, text). GL state goes through the shadow state, so only changes reach GL.
//
// Its handlers live in the units XOglDrawAttrs, XOglDrawTexture, XOglDrawGeom and
// XOglDrawSprites; this unit holds the action, the shape, shader and font handlers, screen
// text, the screen copy and the debug display modes.
#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"
#include "XS/XDrawAction.h"
#include "XSOGL/XSOglIds.h"

class XBone;
class XConstColorSet;
class XGeometry;
class XImage;
class XOglApiResourceManager;
class XOglTextureMap;
class XShape;
class XSimpleShader;
class XWeightSet;
class ZelArray;

class IXOglDrawAction : public IXDrawAction {
 public:
  // Primitives drawn by the last run.
  virtual uint32_t GetTriangleCount() = 0;
  virtual uint32_t GetAuxCount() = 0;
  virtual bool GetForceLineDraw() = 0;
  virtual ZelResult SetForceLineDraw(bool on) = 0;
  virtual bool GetForceNoCull() = 0;
  virtual ZelResult SetForceNoCull(bool on) = 0;
  // The debug display modes: a translucent sphere at each shape's bounds, flat-coloured mip
  // levels, one colour per shader, one colour per indexed draw call.
  virtual bool GetDisplayBounds() = 0;
  virtual ZelResult SetDisplayBounds(bool on) = 0;
  virtual bool GetDisplayFakeMips() = 0;
  virtual ZelResult SetDisplayFakeMips(bool on) = 0;
  virtual bool GetDisplayShaders() = 0;
  virtual ZelResult SetDisplayShaders(bool on) = 0;
  virtual bool GetDisplayDrawCalls() = 0;
  virtual ZelResult SetDisplayDrawCalls(bool on) = 0;
  // Indexed triangle-set draws of the last finished run.
  virtual uint32_t GetDrawCallCount() = 0;
  // The viewport size the screen copy restores (shared by every draw action).
  virtual ZelResult SetScreenCopySize(int32_t width, int32_t height) = 0;
};

class XOglDrawAction : public IXDrawActionImpl<IXOglDrawAction> {
  ZEL_DECLARE_OBJECT(XOglDrawAction)
  ZEL_DECLARE_CLASS(XOglDrawAction, XActionClass)

 public:
  // Draw flags.
  static constexpr uint8_t kListsAllowed = 0x1;    // display lists may be called
  static constexpr uint8_t kCompiling = 0x2;       // a display list is being recorded
  static constexpr uint8_t kMultiTexture = 0x4;    // a multi-texture shader or stage is active
  static constexpr uint8_t kMultiTexCoords = 0x8;  // a multi-texture coordinate set is dispatched
  static constexpr uint32_t kDefaultStreamCapacity = 0x20000;
  static constexpr uint32_t kDebugColors = 125;

  // Faults of a geometry, each logged once per node (bits of the geometry's first render word).
  enum Fault : uint32_t {
    kFaultSpriteLengths = 0x1,
    kFaultSpriteFrame = 0x2,
    kFaultGlyphPosition = 0x4,
    kFaultStreamTooSmall = 0x8,
    kFaultCounts = 0x10,
    kFaultIndexData = 0x20,
    kFaultBones = 0x40,
    kFaultWeights = 0x80,
    kFaultTextLengths = 0x100,
  };

  using PostShapeCallback = void (*)(XOglDrawAction* action, XContainer* shader);

  // An entry of the shader list of the debug colour modes.
  struct ShaderListEntry {
    ShaderListEntry* next;
    uintptr_t key;  // a shader, or a group key plus a geometry
    uint32_t palette;
    bool used;
  };

  // The state manager, attached to this action; the stream buffer wanted; every switch off.
  XOglDrawAction();
  ~XOglDrawAction() override;

  // The framework's run, then the bounds recorded while bounds display is on.
  ZelResult Apply(XContainer* root, void* a, void* b) override;
  // Begin: texture units, the handle manager, counters, the stream buffer and unit defaults.
  ZelResult PreApply(XContainer* root) override;
  // End: shader-list entries not used this run go; the draw-call count is kept.
  ZelResult PostApply(XContainer* root) override;

  // Only an OpenGL render context: anything else leaves the context empty (0x80000003).
  ZelResult SetContext(IXRenderContext* context) override;
  ZelResult SetStreamBufferCapacity(uint32_t bytes) override;

  uint32_t GetTriangleCount() override { return m_PrimitiveCount; }
  uint32_t GetAuxCount() override { return m_AuxCount; }
  bool GetForceLineDraw() override { return m_ForceLineDraw; }
  ZelResult SetForceLineDraw(bool on) override;
  bool GetForceNoCull() override { return m_ForceNoCull; }
  ZelResult SetForceNoCull(bool on) override;
  bool GetDisplayBounds() override { return m_DisplayBounds; }
  ZelResult SetDisplayBounds(bool on) override;
  bool GetDisplayFakeMips() override { return m_DisplayFakeMips; }
  ZelResult SetDisplayFakeMips(bool on) override;
  bool GetDisplayShaders() override { return m_DisplayShaders; }
  ZelResult SetDisplayShaders(bool on) override;
  bool GetDisplayDrawCalls() override { return m_DisplayDrawCalls; }
  ZelResult SetDisplayDrawCalls(bool on) override;
  uint32_t GetDrawCallCount() override { return m_DrawCallCount; }
  ZelResult SetScreenCopySize(int32_t width, int32_t height) override;

  // The next n bytes of the stream buffer, n raised to a multiple of 16; null when they do not
  // fit (or there is no buffer).
  uint8_t* AllocStream(uint32_t n);
  void ResetStream() { m_StreamUsed = 0; }
  uint32_t GetStreamCapacity() const { return m_StreamBuffer ? m_StreamAllocated : 0; }

  // Logs what is wrong with a geometry, the first time only.
  static void LogFaultOnce(XGeometry* node, Fault fault, const char* what);
  // The process-wide screen-copy texture is forgotten (its context is going away).
  static void ReleaseScreenCopyTexture();

  // "XOglDrawAction_Methods".
  static XComponentData* MethodsRecord();

  // The handlers told in this unit.
  static ZelResult OnShape(XActionBase* action, XContainer* object);
  static ZelResult OnSkinShape(XActionBase* action, XContainer* object);
  static ZelResult OnGroup(XActionBase* action, XContainer* object);
  static ZelResult OnSimpleShader(XActionBase* action, XContainer* object);
  static ZelResult OnMultiTexShader(XActionBase* action, XContainer* object);
  static ZelResult OnMultiTexFont(XActionBase* action, XContainer* object);
  static ZelResult OnScreenText(XActionBase* action, XContainer* object);
  static ZelResult OnScreenCopy(XActionBase* action, XContainer* object);

  // ---- State the handler units share (the draw action is their one owner) -----------------
  ZelPtr<XOglApiResourceManager> m_ResourceManager;
  uint8_t m_DrawFlags = kListsAllowed;
  PostShapeCallback m_PostShape = nullptr;
  // Of the geometry being drawn.
  XWeightSet* m_WeightSet = nullptr;
  XContainer* const* m_Bones = nullptr;  // the Bones of the skin shape being drawn
  uint32_t m_BoneCount = 0;
  GLenum m_IndexType = GL_UNSIGNED_SHORT;
  const void* m_IndexData = nullptr;
  uint32_t m_IndexCount = 0;
  ZelArray* m_IndexArray = nullptr;  // the index set's array, for its largest index
  uint32_t m_VertexCount = 0;
  // The fewest elements of the arrays GL reads for the geometry being drawn; a draw reaching
  // past them is refused.
  uint32_t m_ArrayLimit = 0;
  bool m_HasVertexArray = false;
  bool m_GeometryFailed = false;  // a set was found unusable: the geometry is not drawn
  std::vector<XVector3> m_SkinnedCoords;
  std::vector<XVector3> m_SkinnedNormals;
  uint16_t m_TextureWidth = 0;
  uint16_t m_TextureHeight = 0;
  uint8_t m_FontPage = 0;
  uint32_t m_PrimitiveCount = 0;
  uint32_t m_AuxCount = 0;
  uint32_t m_DrawCallsThisRun = 0;
  uint32_t m_GroupKey = 0;
  bool m_ForceLineDraw = false;
  bool m_ForceNoCull = false;
  // Scratch memory of the texture code (compressed images decoded on the processor).
  std::vector<uint8_t> m_DecodeBuffer;

  // The largest index of an index array (cached while the array is unchanged).
  uint32_t LargestIndex(ZelArray* array, uint32_t elementSize);

  // The debug colour shader of a palette index (built on first use), and the shader-list entry
  // of a key (added with the next palette index when missing), marked used.
  XSimpleShader* DebugColorShader(uint32_t palette);
  ShaderListEntry* FindShaderEntry(uintptr_t key);
  uint32_t GetShaderListLength() const;

 private:
  // One cached largest index: the array is held so that its address and edit count name it.
  struct IndexRange {
    ZelArray* array = nullptr;
    uint16_t edits = 0;
    uint32_t count = 0;
    uint32_t largest = 0;
  };
  static constexpr uint32_t kIndexRangeSlots = 64;

  static ZelResult OnDebugShader(XActionBase* action, XContainer* object);
  static ZelResult OnDebugDrawCall(XActionBase* action, XContainer* object);
  static ZelResult OnFakeMipTextureMap(XActionBase* action, XContainer* object);
  static void MultiTexPostShape(XOglDrawAction* action, XContainer* shader);

  void DrawBounds();
  XShape* BoundsSphere();
  XOglTextureMap* FakeMipCopy(XOglTextureMap* original);
  // Adds or removes a run-time binding of the action's own dispatch table.
  void Bind(bool on, ZelClass* cls, XActionHandler handler);

  uint8_t m_StreamState = 1;  // bit 0 wanted, bit 1 allocated
  std::unique_ptr<uint8_t[]> m_StreamBuffer;
  uint32_t m_StreamCapacity = kDefaultStreamCapacity;  // the size the next run's buffer gets
  uint32_t m_StreamAllocated = 0;                       // the size of the buffer made
  uint32_t m_StreamUsed = 0;

  struct FakeMip {
    uint16_t width;
    uint16_t height;
    ZelPtr<XOglTextureMap> map;
  };
  std::vector<FakeMip> m_FakeMips;  // by size, for the life of the action
  ZelPtr<XShape> m_BoundsSphere;
  ZelPtr<XConstColorSet> m_BoundsColor;
  std::vector<XMatrix4> m_BoundsTransforms;
  ZelPtr<XSimpleShader> m_DebugShaders[kDebugColors];
  uint32_t m_DebugPalette[kDebugColors];
  uint32_t m_DebugColorCounter = 0;
  ShaderListEntry* m_ShaderList = nullptr;
  uint32_t m_DrawCallCount = 0;
  bool m_DisplayBounds = false;
  bool m_DisplayFakeMips = false;
  bool m_DisplayShaders = false;
  bool m_DisplayDrawCalls = false;
  IndexRange m_IndexRanges[kIndexRangeSlots];
};
