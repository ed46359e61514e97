// Plays the cut-out clips of a paper clip library: builds one triangle mesh (a shape with a
// triangle set and its coordinate, texture-coordinate and colour sets) under a group, and on
// every update while playing rewrites its vertices from the current frame of the current clip.
// Single nodes can be moved, turned and coloured by overrides. While frame builds are deferred
// (a render manager that draws nothing), an update only notes the frame it would build, and the
// vertices are written when something asks for them.
#pragma once
#include <utility>
#include <vector>
#include <cstdint>

#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XMath/XMatrix43.h"
#include "XSAnim/XSAnimIds.h"

class XColor4ubSet;
class XCoord3fSet;
class XGroup;
class XImage;
class XPaperClip;
class XPaperClipLibrary;
class XShape;
class XSimpleShader;
class XTexCoord2fSet;
class XTriangleSet;

// Override flags.
inline constexpr uint32_t kPaperOverrideOffset = 1;
inline constexpr uint32_t kPaperOverrideRotation = 2;
inline constexpr uint32_t kPaperOverrideColor = 4;
// Override record slots, and nodes an instance can override (and play at all).
inline constexpr uint32_t kPaperOverrideSlots = 10;
inline constexpr uint32_t kPaperMaxNodes = 64;

struct PaperNodeOverride {
  float cosine = 0.0f;
  float sine = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  uint32_t color = 0;  // four bytes red, green, blue, alpha, as the colour set stores them
  uint32_t flags = 0;
};

class IXPaperClipInstance : public IXTypedObject {
 public:
  // Builds the mesh and appends its shape to the parent's Children (none with a null parent).
  // 0x80000008, with nothing built or attached, for a library whose data the clips cannot be
  // played from (see XPaperClipInstance).
  virtual ZelResult Init(XPaperClipLibrary* library, XGroup* parent) = 0;
  // Builds the frame the previous updates reached, then advances the local time by the time
  // since the last update × the speed. Seconds.
  virtual ZelResult Update(float time) = 0;
  // The index of the node with exactly that name (or the first whose name begins with the
  // text), or -1.
  virtual int32_t FindNode(const char* name) = 0;
  virtual int32_t FindNodeByPrefix(const char* text) = 0;
  // The node's matrix and translation in the current frame (no overrides) as a 4x3 row-vector
  // matrix; the identity and 0x80000008 for a node or clip the library does not hold.
  virtual ZelResult GetNodeTransform(uint32_t node, XMatrix43* out) = 0;
  // The local time is not reset. 0x80000008, nothing changed, for a clip the library lacks.
  virtual ZelResult Play(uint32_t clip, bool loop) = 0;
  virtual ZelResult SetLocalTime(float seconds) = 0;
  virtual ZelResult SetSpeed(float speed) = 0;
  virtual ZelResult SetAdvancing(bool on) = 0;
  virtual ZelResult SetLoop(bool on) = 0;
  virtual ZelResult IsPlaying(bool* playing) = 0;
  // Keeps the last built frame on show.
  virtual ZelResult Stop() = 0;
  // Kept for its place among the operations; does nothing.
  virtual ZelResult Reserved() = 0;
  virtual XCoord3fSet* GetCoordSet() = 0;
  virtual XTexCoord2fSet* GetTexCoordSet() = 0;
  // The image of the first texture stage of the shape's shader.
  virtual ZelResult SetTexture(XImage* image) = 0;
  virtual XSimpleShader* GetShader() = 0;
  virtual ZelResult SetShader(XSimpleShader* shader) = 0;
  // Slots outside 0-9 and nodes outside 0-63 are ignored (0x80000008). Angles in radians.
  virtual ZelResult SetNodeOverride(int32_t node, uint32_t slot, uint32_t color, uint32_t flags, float x, float y,
                                    float angle) = 0;
  // The slot's values; the angle comes back as asin of the stored sine (folded into ±π/2).
  // Every output but flags may be null; the node is not used.
  virtual ZelResult GetNodeOverride(int32_t node, uint32_t slot, float* x, float* y, float* angle, uint32_t* color,
                                    uint32_t* flags) = 0;
  virtual ZelResult ClearNodeOverrides() = 0;
  virtual XColor4ubSet* GetColorSet() = 0;
};

class XPaperClipInstance : public ZelObject<IXPaperClipInstance, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XPaperClipInstance)
  ZEL_DECLARE_CLASS(XPaperClipInstance, ZelClass)

 public:
  XPaperClipInstance();
  ~XPaperClipInstance() override;

  // Refuses a library with more than 64 nodes, a missing node or clip entry, a node whose UVs
  // and Positions counts differ, or a clip whose NodeOrder, ActiveNodeElements or NodeOffsets
  // do not cover every node, whose NodeOrder names a node that is not there, whose base block
  // or frame blocks (NodeOffsets plus the parts read) lie outside FrameData, or whose texture
  // frames are not below the FrameUVs count.
  ZelResult Init(XPaperClipLibrary* library, XGroup* parent) override;
  ZelResult Update(float time) override;
  int32_t FindNode(const char* name) override;
  int32_t FindNodeByPrefix(const char* text) override;
  ZelResult GetNodeTransform(uint32_t node, XMatrix43* out) override;
  ZelResult Play(uint32_t clip, bool loop) override;
  ZelResult SetLocalTime(float seconds) override {
    m_LocalTime = seconds;
    return ZEL_OK;
  }
  ZelResult SetSpeed(float speed) override {
    m_Speed = speed;
    return ZEL_OK;
  }
  ZelResult SetAdvancing(bool on) override {
    m_Advancing = on;
    return ZEL_OK;
  }
  ZelResult SetLoop(bool on) override {
    m_Looping = on;
    return ZEL_OK;
  }
  ZelResult IsPlaying(bool* playing) override;
  ZelResult Stop() override;
  ZelResult Reserved() override { return ZEL_OK; }
  XCoord3fSet* GetCoordSet() override;
  XTexCoord2fSet* GetTexCoordSet() override;
  ZelResult SetTexture(XImage* image) override;
  XSimpleShader* GetShader() override;
  ZelResult SetShader(XSimpleShader* shader) override;
  ZelResult SetNodeOverride(int32_t node, uint32_t slot, uint32_t color, uint32_t flags, float x, float y,
                            float angle) override;
  ZelResult GetNodeOverride(int32_t node, uint32_t slot, float* x, float* y, float* angle, uint32_t* color,
                            uint32_t* flags) override;
  ZelResult ClearNodeOverrides() override;
  XColor4ubSet* GetColorSet() override;

  // The shape; its vertices are those of the frame last reached, built now if still deferred.
  XShape* GetShape();
  // Holds clip at that time without playing it, beside the clips posed before it since the
  // last Play: each node takes the poses of the posed clips that move it (their moves from the
  // node's rest added, their changes of its matrix multiplied in the mesh's clip order, the
  // first clip's change applied last, so that the clips compose alike whichever is posed
  // first); a node no posed clip moves stands at rest. Play ends the poses. A posed clip stands
  // between its frames where the time falls between them, and at the clip's length where its
  // last interval leads (the frames hold the clip from its start to one frame before its end),
  // so that a clip held at a fraction of its length shows that fraction of its motion.
  ZelResult Pose(uint32_t clip, float seconds);
  // Drops clip's pose (the others stay).
  ZelResult Unpose(uint32_t clip);
  uint32_t GetPosedClipCount() const { return static_cast<uint32_t>(m_Poses.size()); }
  uint32_t GetCurrentClip() const { return m_CurrentClip; }
  uint32_t GetCurrentFrame() const { return m_CurrentFrame; }
  float GetLocalTime() const { return m_LocalTime; }
  // The colour every node's vertices are multiplied by (low byte red, as a node's colour
  // override), opaque white at first; a change shows from the frame built next, which a change
  // builds (or notes) at once.
  void SetTint(uint32_t rgba);
  uint32_t GetTint() const { return m_Tint; }

  // Whether every clip of the library can be played by an instance (the checks of Init).
  static bool IsPlayable(XPaperClipLibrary* library);

  // While on, updates note the frame to build instead of writing the vertices; the vertex
  // sets, the shape and every change to what a build reads (the clip, the overrides) first
  // build the noted frame, so that every vertex read is what building at once would give.
  // Turning it off builds every noted frame.
  static void SetBuildsDeferred(bool on);
  static bool AreBuildsDeferred();

 private:
  struct ClipPose;
  // The node's matrix (a, b, c, d), translation and texture frame in frame f of clip.
  struct NodeFrame {
    float m[4];
    float t[3];
    int32_t textureFrame;
  };
  NodeFrame ReadNodeFrame(const XPaperClip* clip, uint32_t node, uint32_t frame) const;
  // The node's frame in a posed clip, between its two frames.
  NodeFrame ReadPosedFrame(const XPaperClip* clip, uint32_t node, const ClipPose& pose) const;
  // Writes frame of clip, or (with poses) the poses composed.
  void BuildFrame(uint32_t clip, const std::vector<ClipPose>& poses, uint32_t frame);
  // The node's frame composed over the posed clips.
  NodeFrame PosedNodeFrame(const std::vector<ClipPose>& poses, uint32_t node) const;
  // Writes the vertices of the nodes in the clip's order, each placed by frameOf(node).
  template <class FrameOf>
  void BuildNodes(const XPaperClip* clip, FrameOf frameOf);
  // Builds frame now, or notes it while builds are deferred.
  void ShowFrame(uint32_t frame);
  // Builds the noted frame, if any.
  void BuildNoted();
  // Whether the noted frame need not be built before a frame of clip is noted in its place:
  // the new one writes every vertex the noted one would.
  bool NewFrameCovers(uint32_t clip) const;
  void Unnote();
  static void SetOverrideValues(PaperNodeOverride& o, uint32_t color, uint32_t flags, float x, float y, float angle);

  ZelPtr<XPaperClipLibrary> m_Library;
  ZelPtr<XShape> m_Shape;
  ZelPtr<XTriangleSet> m_Triangles;
  ZelPtr<XCoord3fSet> m_Coords;
  ZelPtr<XTexCoord2fSet> m_TexCoords;
  ZelPtr<XColor4ubSet> m_Colors;
  float m_LastUpdateTime = 0.0f;
  float m_LocalTime = 0.0f;
  float m_Speed = 1.0f;
  uint32_t m_CurrentClip = 0;
  uint32_t m_CurrentFrame = 0;
  struct ClipPose {
    uint32_t clip;
    uint32_t frame;  // the frame a playing clip would show at the posed time
    uint32_t from;   // the frame the pose is read from, towards from + 1 by blend
    float blend;
  };
  std::vector<ClipPose> m_Poses;  // in the mesh's clip order
  bool m_Playing = false;
  bool m_Looping = false;
  bool m_Advancing = true;
  PaperNodeOverride m_Overrides[kPaperOverrideSlots];
  PaperNodeOverride* m_OverrideTable[kPaperMaxNodes] = {};
  uint32_t m_OverrideCount = 0;  // set since the last clearing
  uint32_t m_Tint = 0xFFFFFFFFu;
  // Names looked up lately and what they found, known by the name's address and checked
  // against its text (the library is set by Init alone, which forgets them).
  struct NodeLookup {
    const char* name = nullptr;
    char text[24] = {};
    int32_t node = -1;
  };
  static constexpr uint32_t kNodeLookups = 24;
  NodeLookup m_Lookups[kNodeLookups];
  uint32_t m_NextLookup = 0;
  // The deferred build: the frame noted, and the instance's place in the list of instances
  // with a noted frame.
  bool m_Noted = false;
  uint32_t m_NotedFrame = 0;
  // A noted frame whose poses were taken out after it was noted keeps them (and its clip) here,
  // so that it is built as it stood.
  bool m_NotedOwnPoses = false;
  uint32_t m_NotedClip = 0;
  std::vector<ClipPose> m_NotedPoses;
  // Every clip of the library draws each node once, so every build writes every vertex: a newer
  // frame of any clip replaces a noted one unbuilt.
  bool m_EveryBuildWritesAll = false;
  XPaperClipInstance* m_NotedPrev = nullptr;
  XPaperClipInstance* m_NotedNext = nullptr;
};
