// A live instance of a mesh resource: the model graph below the instance's root group and
// transform, shared with every other instance of the mesh or cloned where this instance must
// own parts of it (per-instance colour or shaders, skeletal animation, child selectors,
// animated colour, alpha or textures). It offers per-instance colour, skin swap, texture
// replacement, child-selector control, node queries and attachments, and plays the mesh's
// skeletal clips (an anim instance and a scheduler over its own clone) or its baked cut-out
// clips (a paper clip instance drawing one shape below the root group).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XMatrix43.h"
#include "XMath/XValueTypes.h"
#include "Xrm/XGraphBasedInstance.h"

class IXAnimClipLibrary;
class IXAnimInstance;
class IXAnimScheduler;
class IXGraphSet;
class XConstColorSet;
class XContainer;
class XImage;
class XPaperClipInstance;
class XPaperClipLibrary;
class XShape;
class XSimpleShader;
class XActionBase;
class XTextureStage;

class XMeshInstance : public XGraphBasedInstance {
 public:
  // Mesh flags.
  static constexpr uint8_t kMeshCloned = 0x01;
  static constexpr uint8_t kMeshRegistered = 0x02;
  static constexpr uint8_t kMeshInstanceColour = 0x04;
  static constexpr uint8_t kMeshInstanceShaders = 0x08;
  static constexpr uint8_t kMeshAnimatedAlpha = 0x10;
  static constexpr uint8_t kMeshAnimatedColour = 0x20;
  static constexpr uint8_t kMeshAnimatedTextures = 0x40;

  XMeshInstance();
  ~XMeshInstance() override;

  uint32_t GetType() const override { return kResourceTypeMesh; }
  const char* GetTypeName() const override { return "XMeshInstance"; }
  ZelResult Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) override;
  // Seconds since the last frame: advances the animation time (unless paused) and applies it.
  ZelResult Update(float seconds) override;
  ZelResult Cleanup() override;

  // ---- Colour, skins, textures --------------------------------------------------------------
  // The colour of this instance's colour set; nothing without one.
  ZelResult SetColour(float r, float g, float b, float a);
  // Null without a colour set.
  const float* GetColour() const;
  // Re-textures the shapes named name (every shape for an empty name) with the image of the
  // bitmap instance source; temporary swaps are not undone when the instance goes. Nothing for
  // a null source or one that is no bitmap instance; shapes whose shader has no first texture
  // stage are skipped.
  void ApplySkin(IXResourceInstance* source, const XString& name, bool temporary);
  // Puts the texture stage of the named bitmap resource into every simple shader of the
  // instance graph; 0x80000008 when the name makes no bitmap instance.
  ZelResult SetTextureFromResource(const char* name);

  // ---- Selectors and nodes ------------------------------------------------------------------
  uint32_t GetNumSelectors() const { return static_cast<uint32_t>(m_Selectors.size()); }
  // Indexes are not checked: callers stay below GetNumSelectors.
  const char* GetSelectorName(uint32_t index) const;
  uint32_t GetSelectorChildCount(uint32_t index) const;
  void SetSelectorChild(uint32_t index, uint32_t child);
  // 0 and the selected child of the child-selector group at the path; else 0x80000008.
  ZelResult GetSelectedChild(const char* path, uint32_t* out);
  // The world matrix of the node at the path; 0x80000008, out untouched, when none is found.
  ZelResult GetNodeWorldMatrix(const char* path, XMatrix43* out);
  ZelResult SetRotateOrder(uint32_t order);
  void ClearTransformChanged();
  // Every attached child takes its attach point's (or the root transform's) matrix as it is,
  // whatever its inherit flags say.
  void UpdateAttachments();
  IXGraphSet* GetGraphSet() const;
  XGroup* GetRootNode() const { return GetGraphRoot(); }
  XGroup* GetRoot() const { return GetGraphRoot(); }
  uint8_t GetMeshFlags() const { return m_MeshFlags; }
  XConstColorSet* GetColourSet() const { return m_ColourSet.Get(); }
  // The name of the mesh resource the instance was made from.
  const XString& GetResourceName() const;

  // ---- Animation ----------------------------------------------------------------------------
  // 0 and the index of the first clip of that name (exact); 0x80000008 and 0 when there is
  // none; 0x80000008 with out untouched for a mesh without animation.
  ZelResult GetAnimIndex(const char* name, int32_t* out) const;
  // The index of the first clip of that name, -1 when there is none: for a clip the caller
  // can do without (a default it falls back from), so a miss is not a failed look-up.
  int32_t FindOptionalAnim(const char* name) const;
  uint32_t GetNumAnims() const;
  // Empty for an index that is no clip.
  const char* GetAnimName(uint32_t index) const;
  // Seconds; 0 for an index or a name that is no clip.
  float GetAnimLength(uint32_t index) const;
  float GetAnimLengthByName(const char* name) const;
  // timeScale stretches the clip: it plays over its duration × timeScale seconds. A negative
  // delay queues the clip after everything scheduled; a negative blend fades until then.
  // The handle (skeletal clips only) may be null.
  ZelResult PlayAnim(const char* name, int32_t* handle, bool loop, bool layered = false, float timeScale = 1.0f,
                     float delay = 0.0f, float blend = 0.0f);
  ZelResult PlayAnimByIndex(uint32_t index, int32_t* handle, bool loop, bool layered = false, float timeScale = 1.0f,
                            float delay = 0.0f, float blend = 0.0f);
  ZelResult StopAnim(int32_t handle);
  ZelResult SetAnimLoop(int32_t handle, bool loop);
  bool IsAnimPlaying(int32_t handle);
  bool IsAnimFinished(int32_t handle);
  // Holds clip index at time seconds with the weight; the pose follows at the next Update.
  ZelResult SetAnimTime(uint32_t index, float time, float weight);
  ZelResult SetAnimTimeByName(const char* name, float time, float weight);
  ZelResult SetAnimWeight(uint32_t index, float weight);
  ZelResult SetAnimWeightByName(const char* name, float weight);
  float GetAnimWeight(uint32_t index);
  ZelResult EvaluateAnims();
  // The animation time stands still (the root group's flags are left alone).
  ZelResult PauseAnims();
  ZelResult ResumeAnims();
  bool IsPaused() const { return m_Paused; }
  float GetAnimTime() const { return m_AnimTime; }
  IXAnimScheduler* GetScheduler() const { return m_Scheduler.Get(); }
  IXAnimInstance* GetAnimInstance() const { return m_AnimInstance.Get(); }
  // The skeletal clip library (null for a mesh without one); texts animate their glyphs by it.
  IXAnimClipLibrary* GetClipLibrary() const { return m_ClipLibrary.Get(); }

  // ---- Cut-out clips ------------------------------------------------------------------------
  int32_t FindPaperClipNode(const char* name) const;
  int32_t FindPaperClipNodeByPrefix(const char* prefix) const;
  // The node's matrix in the current frame; 0x80000008 without cut-out clips.
  ZelResult GetPaperClipNodeFrame(uint8_t node, XMatrix43* out) const;
  void SetPaperClipImage(XImage* image);
  void SetPaperClipShader(XSimpleShader* shader);
  XSimpleShader* GetPaperClipShader() const;
  XPaperClipInstance* GetPaperClipInstance() const { return m_PaperInstance.Get(); }
  bool HasPaperClips() const { return m_HasPaperClips; }
  // Bakes the skeletal clips into cut-out clips of the mesh's paper clip library.
  ZelResult BakePaperClips();

  // ---- What the game's creature and world code asks of a mesh -------------------------------
  // The 2-D part of a cut-out node: its 2x2 matrix (m00, m01, m10, m11) and translation as the
  // current frame shows them, or as last set (false for a node that is not there).
  bool GetPaperClipTransform(int32_t node, float matrix[4], float translation[2]) const;
  void SetPaperClipTransform(int32_t node, const float matrix[4], const float translation[2]);
  // The colour a cut-out node is drawn in (RGBA bytes, red lowest; opaque white until set).
  void SetNodeColour(int32_t node, uint32_t rgba);
  uint32_t GetNodeColour(int32_t node) const;
  // The cut-out nodes of the mesh's paper clip library (0 without one).
  uint32_t GetPaperNodeCount() const;
  // The world matrix of a named node (a locator); the search leaves the graph as it was.
  ZelResult GetLocatorTransform(const char* name, XMatrix43* out) const {
    return const_cast<XMeshInstance*>(this)->GetNodeWorldMatrix(name, out);
  }

  // Instances initialised and not cleaned up, and the objects constructed.
  static uint32_t GetLiveInstanceCount() { return s_LiveInstances; }
  static XImage* GetEmptyImage() { return s_EmptyImage; }

  // ---- Failed look-ups (a counter for the content tests) ------------------------------------
  // The clip and node look-ups by name (GetAnimIndex and what plays or poses by name,
  // FindPaperClipNode, GetNodeWorldMatrix, GetSelectedChild) that found nothing, on every mesh
  // instance since the last reset. The first kKeptFailedLookups are kept as "<mesh> clip|node
  // <name>" so that a test can say which.
  static constexpr uint32_t kKeptFailedLookups = 64;
  static uint32_t GetFailedLookupCount();
  static std::vector<std::string> GetFailedLookups();
  static void ResetFailedLookups();

 private:
  struct ShaderSkinMap {
    XSimpleShader* replaced;
    ZelPtr<XSimpleShader> replacement;
  };
  // What the creature code set on a cut-out node.
  struct PaperNodePose {
    bool placed = false;
    float matrix[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    float translation[2] = {0.0f, 0.0f};
    bool coloured = false;
    uint32_t colour = 0xFFFFFFFFu;
  };

  void DropAnimation();
  void CollectSelectors(XContainer* graph);
  // The instance's own copy of graph in its place.
  ZelResult Clone(ZelPtr<XContainer>& graph);
  ZelResult SetUpAnimation(XContainer* graph);
  bool IsPaperNode(int32_t node) const;
  // Registers with the manager for per-frame updates once; 0x80000008 when it refuses.
  ZelResult Register();
  void Unregister();
  // The shape pass of skin swaps and skin removal, with texture as the new image.
  void SkinShapes(XImage* texture);
  // The scheduler's handle answer on a skeletal mesh.
  bool HasClips() const { return m_ClipLibrary.Get() != nullptr; }
  // Counts a look-up of the kind ("clip" or "node") that found nothing.
  void NoteFailedLookup(const char* kind, const char* name) const;

  static bool CloneFilter(XContainer* node, bool cloneByDefault, void* user);
  static ZelResult OnSelectorGroup(XActionBase* action, XContainer* object);
  static ZelResult OnGeoSet(XActionBase* action, XContainer* object);
  static ZelResult OnSkinShape(XActionBase* action, XContainer* object);
  static ZelResult OnTextureShader(XActionBase* action, XContainer* object);

  std::vector<ZelPtr<XGroup>> m_Selectors;
  uint8_t m_MeshFlags = 0;
  ZelPtr<XConstColorSet> m_ColourSet;
  ZelPtr<IXAnimClipLibrary> m_ClipLibrary;
  ZelPtr<IXAnimInstance> m_AnimInstance;
  ZelPtr<IXAnimScheduler> m_Scheduler;
  float m_AnimTime = 0.0f;  // seconds
  bool m_HasPaperClips = false;
  bool m_Paused = false;
  ZelPtr<XPaperClipLibrary> m_PaperLibrary;
  ZelPtr<XPaperClipInstance> m_PaperInstance;
  std::vector<PaperNodePose> m_PaperPoses;  // by node, once one is set

  static uint32_t s_LiveInstances;
  static uint32_t s_Constructed;
  static XImage* s_EmptyImage;  // one reference while mesh instance objects exist
  // Used only while a skin pass runs.
  static IXResourceInstance* s_SkinSource;
  static XString s_SkinFilter;
  static std::vector<ShaderSkinMap> s_SkinMap;
  static XImage* s_SkinImage;
  static XTextureStage* s_PassStage;
};
