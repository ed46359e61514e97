// The animation side of XMeshInstance: playing, posing and pausing its skeletal clips (through
// the anim instance and the scheduler) or its cut-out clips (through the paper clip instance),
// the per-frame update, and baking skeletal clips into cut-out clips.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "XCtr/ZelArray.h"
#include "XS/XSFieldRecords.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XAnimInstance.h"
#include "XSAnim/XAnimScheduler.h"
#include "XSAnim/XPaperClip.h"
#include "XSAnim/XPaperClipInstance.h"
#include "XSAnim/XPaperClipLibrary.h"
#include "XSAnim/XPaperNode.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XrmContainers.h"

namespace {
// Baking samples at 30 frames a second. The frame count, the time step and the library's frame
// length must all agree on this rate.
constexpr float kBakeFrameTime = 1.0f / 30.0f;  // seconds per baked frame

// A baked value in 16-bit fixed point (scale values a unit), truncated and kept in range.
int16_t Fixed(float v, float scale) {
  // The range is tested before the cast because converting a float outside int16_t is undefined.
  // NaN, the one value unequal to itself, becomes 0. At scale 256, 1.5 gives 384, and -0.005
  // (-1.28 scaled) truncates towards zero to -1.
  const float scaled = v * scale;
  if (!(scaled == scaled)) return 0;
  if (scaled >= 32767.0f) return 32767;
  if (scaled <= -32768.0f) return -32768;
  return static_cast<int16_t>(scaled);
}

template <class T>
void CopyInto(XMField<T>& field, const std::vector<T>& values) {
  // Returns before the copy on an empty vector, whose data() may be null. T must be plain data,
  // since the bytes are copied as they are.
  if (values.empty()) return;
  std::memcpy(field.Edit(static_cast<uint32_t>(values.size())), values.data(), values.size() * sizeof(T));
}

// Caps a texture frame number at 32767, the largest a signed 16-bit value holds, so that a large
// one does not turn negative.
int16_t Whole(uint32_t v) { return static_cast<int16_t>(std::min<uint32_t>(v, 32767u)); }

// Eight values of one node in one frame: the 2x2 block, the translation, the texture frame.
struct BakedNode {
  float block[4];
  float translation[3];
  uint32_t frame;
};
}  // namespace

ZelResult XMeshInstance::Register() {
  // The flag stops a second registration of the same instance. It is set only after the manager
  // accepts, so a refused call can be tried again.
  if (m_MeshFlags & kMeshRegistered) return ZEL_OK;
  XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent();
  if (!grm || grm->RegisterForUpdate(this) < 0) return ZEL_E_FAIL;
  m_MeshFlags |= kMeshRegistered;
  return ZEL_OK;
}

void XMeshInstance::Unregister() {
  if (!(m_MeshFlags & kMeshRegistered)) return;
  // The flag is cleared even when there is no manager left to tell, so a later Register starts
  // afresh.
  if (XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent()) grm->UnregisterForUpdate(this);
  m_MeshFlags &= static_cast<uint8_t>(~kMeshRegistered);
}

// Cut-out clips take precedence: with them the scheduler is not touched, and m_HasPaperClips is
// relied on to mean that m_PaperInstance exists. On the skeletal path the time is set first, then
// the pose, then the attached children, which need the posed graph.
ZelResult XMeshInstance::Update(float seconds) {
  if (!m_Paused) m_AnimTime += seconds;
  if (m_HasPaperClips) {
    m_PaperInstance->Update(m_AnimTime);
    return ZEL_OK;
  }
  if (!m_Scheduler) return ZEL_OK;
  m_Scheduler->SetTime(m_AnimTime);
  // While paused the scheduler is not run and the pose stands, but the children are still moved,
  // so attachments follow an instance that moves during a pause.
  if (!m_Paused) m_Scheduler->Update();
  for (size_t i = 0; i < GetNumChildren(); ++i) UpdateChildTransform(i);
  float remaining = 0.0f;
  // Once nothing remains to play, the instance leaves the per-frame updates. The cleared flag is
  // what makes the next PlayAnimByIndex register again.
  if (m_Scheduler->GetRemainingTime(&remaining) && remaining == 0.0f) Unregister();
  return ZEL_OK;
}

ZelResult XMeshInstance::PauseAnims() {
  // Only time stops. The instance stays registered, and ResumeAnims continues from the same
  // m_AnimTime without a jump.
  m_Paused = true;
  return ZEL_OK;
}

ZelResult XMeshInstance::ResumeAnims() {
  m_Paused = false;
  return ZEL_OK;
}

// ---- Looking clips up ---------------------------------------------------------------------

ZelResult XMeshInstance::GetAnimIndex(const char* name, int32_t* out) const {
  if (!out) return ZEL_E_POINTER;
  // A mesh with no clips at all still counts as a failed look-up, unlike a null out, which is a
  // caller's error and is not counted.
  if (!m_HasPaperClips && !m_ClipLibrary) {
    NoteFailedLookup("clip", name);
    return ZEL_E_FAIL;
  }
  const int32_t found = FindOptionalAnim(name);
  if (found >= 0) {
    *out = found;
    return ZEL_OK;
  }
  *out = 0;
  NoteFailedLookup("clip", name);
  return ZEL_E_FAIL;
}

int32_t XMeshInstance::FindOptionalAnim(const char* name) const {
  if (!m_HasPaperClips && !m_ClipLibrary) return -1;
  if (!name) return -1;
  const uint32_t n = GetNumAnims();
  // Names are told apart by their first letter before they are compared whole: a mesh's
  // clips are looked up by name many times as its owner is made.
  for (uint32_t i = 0; i < n; ++i) {
    // GetAnimName gives an empty string rather than null for a bad index, so reading its first
    // character is valid. An empty name matches only a clip whose own name is empty.
    const char* anim = GetAnimName(i);
    if (anim[0] == name[0] && std::strcmp(anim, name) == 0) return static_cast<int32_t>(i);
  }
  return -1;
}

uint32_t XMeshInstance::GetNumAnims() const {
  if (m_HasPaperClips) return m_PaperLibrary->m_PaperClips.GetCount();
  return m_ClipLibrary ? m_ClipLibrary->GetInfo().clipCount : 0;
}

const char* XMeshInstance::GetAnimName(uint32_t index) const {
  if (m_HasPaperClips) {
    const XPaperClip* clip = m_PaperLibrary->GetClip(index);
    return clip ? clip->GetName().c_str() : "";
  }
  const AnimClipInfo* info = m_ClipLibrary ? m_ClipLibrary->GetClipInfo(index) : nullptr;
  return info ? info->name.c_str() : "";
}

float XMeshInstance::GetAnimLength(uint32_t index) const {
  if (m_HasPaperClips) {
    const XPaperClip* clip = m_PaperLibrary->GetClip(index);
    // Frames times seconds per frame: 45 frames at 1/30 second give 1.5 seconds. The time scale of
    // a running clip is not included.
    return clip ? static_cast<float>(clip->GetNumFrames()) * m_PaperLibrary->GetFrameTimeLength() : 0.0f;
  }
  const AnimClipInfo* info = m_ClipLibrary ? m_ClipLibrary->GetClipInfo(index) : nullptr;
  return info ? info->duration : 0.0f;
}

float XMeshInstance::GetAnimLengthByName(const char* name) const {
  int32_t index = 0;
  // Goes through GetAnimIndex, so a missing name returns 0 and is also counted as a failed
  // look-up.
  return GetAnimIndex(name, &index) < 0 ? 0.0f : GetAnimLength(static_cast<uint32_t>(index));
}

// ---- Playing and posing -------------------------------------------------------------------

ZelResult XMeshInstance::PlayAnim(const char* name, int32_t* handle, bool loop, bool layered, float timeScale,
                                  float delay, float blend) {
  int32_t index = 0;
  const ZelResult r = GetAnimIndex(name, &index);
  if (r < 0) {
    // Gives the caller -1, the scheduler's own failure value, instead of leaving an old handle in
    // place.
    if (handle) *handle = -1;
    return r;
  }
  return PlayAnimByIndex(static_cast<uint32_t>(index), handle, loop, layered, timeScale, delay, blend);
}

// Starts the clip on whichever player the mesh has, then makes sure frame updates reach the
// instance. The cut-out player uses only index, loop and timeScale; layered, delay and blend have
// no effect there and handle is not written.
ZelResult XMeshInstance::PlayAnimByIndex(uint32_t index, int32_t* handle, bool loop, bool layered, float timeScale,
                                         float delay, float blend) {
  if (m_HasPaperClips) {
    if (m_PaperInstance->Play(index, loop) < 0) return ZEL_E_FAIL;
    m_PaperInstance->SetLocalTime(0.0f);
    // The player wants a speed and the caller gives a stretch, hence the inverse: a timeScale of 2
    // plays at speed 0.5 and takes twice as long. It must not be 0.
    m_PaperInstance->SetSpeed(1.0f / timeScale);
  } else if (m_Scheduler) {
    const int32_t h = m_Scheduler->Play(index, loop, false, layered, delay, 1.0f / timeScale, blend);
    if (handle) *handle = h;
    if (h == -1) return ZEL_E_FAIL;
  } else {
    if (handle) *handle = -1;
    return ZEL_E_FAIL;
  }
  if (!(m_MeshFlags & kMeshRegistered)) {
    if (Register() < 0) return ZEL_E_FAIL;
    // A zero step shows the clip's first pose at once without advancing the time. An instance
    // already registered gets it from its next regular update instead.
    Update(0.0f);
  }
  return ZEL_OK;
}

ZelResult XMeshInstance::StopAnim(int32_t handle) {
  // The cut-out player is stopped as a whole, so the handle matters only to the scheduler. A mesh
  // with neither player also returns success.
  if (m_HasPaperClips)
    m_PaperInstance->Stop();
  else if (m_Scheduler)
    m_Scheduler->Stop(handle);
  return ZEL_OK;
}

ZelResult XMeshInstance::SetAnimLoop(int32_t handle, bool loop) {
  if (m_HasPaperClips) return m_PaperInstance->SetLoop(loop);
  return m_Scheduler && m_Scheduler->SetLoop(handle, loop) ? ZEL_OK : ZEL_E_FAIL;
}

bool XMeshInstance::IsAnimPlaying(int32_t handle) {
  if (m_HasPaperClips) {
    // Starts as false so that a failed query reads as not playing.
    bool playing = false;
    m_PaperInstance->IsPlaying(&playing);
    return playing;
  }
  return m_Scheduler && m_Scheduler->IsActive(handle);
}

bool XMeshInstance::IsAnimFinished(int32_t handle) {
  if (m_HasPaperClips) return !IsAnimPlaying(handle);
  // Asks whether the handle is still scheduled, while IsAnimPlaying asks whether it is active, so
  // on a skeletal mesh the two answers need not be opposites.
  return !m_Scheduler || !m_Scheduler->IsScheduled(handle);
}

// Poses a clip directly, without the scheduler's Play. Registering afterwards lets a coming Update
// show the pose; a refusal is ignored, since a caller can still apply it with Update or
// EvaluateAnims.
ZelResult XMeshInstance::SetAnimTime(uint32_t index, float time, float weight) {
  if (m_HasPaperClips) {
    // Clips posed this way compose, each keeping the nodes it moves; a weight of 0 takes the
    // clip out of the pose.
    if (weight == 0.0f) return m_PaperInstance->Unpose(index);
    if (m_PaperInstance->Pose(index, time) < 0) return ZEL_E_FAIL;
  } else if (m_AnimInstance) {
    m_AnimInstance->SetClipTime(index, time, 0.0f);
    m_AnimInstance->SetClipWeight(index, weight);
  } else {
    return ZEL_E_FAIL;
  }
  (void)Register();
  return ZEL_OK;
}

ZelResult XMeshInstance::SetAnimTimeByName(const char* name, float time, float weight) {
  int32_t index = 0;
  const ZelResult r = GetAnimIndex(name, &index);
  return r < 0 ? r : SetAnimTime(static_cast<uint32_t>(index), time, weight);
}

ZelResult XMeshInstance::SetAnimWeight(uint32_t index, float weight) {
  if (!m_HasPaperClips && !m_AnimInstance) return ZEL_E_FAIL;
  // As in SetAnimTime, weight 0 removes a cut-out clip from the pose. Another weight has no
  // cut-out counterpart and changes only a skeletal clip.
  if (m_HasPaperClips && weight == 0.0f) return m_PaperInstance->Unpose(index);
  if (m_AnimInstance) m_AnimInstance->SetClipWeight(index, weight);
  (void)Register();
  return ZEL_OK;
}

ZelResult XMeshInstance::SetAnimWeightByName(const char* name, float weight) {
  int32_t index = 0;
  const ZelResult r = GetAnimIndex(name, &index);
  return r < 0 ? r : SetAnimWeight(static_cast<uint32_t>(index), weight);
}

float XMeshInstance::GetAnimWeight(uint32_t index) {
  // Weights exist only in the anim instance, so a mesh that has just cut-out clips reports 0.
  const AnimInstanceClipState* state = m_AnimInstance ? m_AnimInstance->GetClipState(index) : nullptr;
  return state ? state->weight : 0.0f;
}

// Applies the current clip times and weights immediately, without advancing m_AnimTime or running
// the scheduler. The children come second because their attach points move with the pose.
ZelResult XMeshInstance::EvaluateAnims() {
  if (!m_AnimInstance) return ZEL_OK;
  const ZelResult r = m_AnimInstance->Update();
  for (size_t i = 0; i < GetNumChildren(); ++i) UpdateChildTransform(i);
  return r;
}

// ---- Cut-out clips ------------------------------------------------------------------------

int32_t XMeshInstance::FindPaperClipNode(const char* name) const {
  // A null name or a mesh without cut-out clips also counts as a miss. The prefix search below
  // does not count its misses.
  const int32_t node = m_HasPaperClips && name ? m_PaperInstance->FindNode(name) : -1;
  if (node < 0) NoteFailedLookup("node", name);
  return node;
}

int32_t XMeshInstance::FindPaperClipNodeByPrefix(const char* prefix) const {
  return m_HasPaperClips && prefix ? m_PaperInstance->FindNodeByPrefix(prefix) : -1;
}

ZelResult XMeshInstance::GetPaperClipNodeFrame(uint8_t node, XMatrix43* out) const {
  if (!m_HasPaperClips || !out) return ZEL_E_FAIL;
  return m_PaperInstance->GetNodeTransform(node, out);
}

void XMeshInstance::SetPaperClipImage(XImage* image) {
  if (m_HasPaperClips) m_PaperInstance->SetTexture(image);
}

void XMeshInstance::SetPaperClipShader(XSimpleShader* shader) {
  if (m_HasPaperClips) m_PaperInstance->SetShader(shader);
}

XSimpleShader* XMeshInstance::GetPaperClipShader() const {
  return m_HasPaperClips ? m_PaperInstance->GetShader() : nullptr;
}

// Plays each skeletal clip at 30 frames a second on the instance itself, reads every node's world
// matrix and selected child from the graph, and packs them into 16-bit values. Frame 0 stores all
// parts of each node; later frames store only the parts that change somewhere in the clip. The
// instance's animation time and pose are altered on the way.
ZelResult XMeshInstance::BakePaperClips() {
  if (!m_ClipLibrary || !m_PaperLibrary) return ZEL_E_FAIL;
  XPaperClipLibrary* library = m_PaperLibrary.Get();
  const uint32_t nodes = std::min(library->GetNumNodes(), library->m_PaperNodes.GetCount());
  const uint32_t clips = m_ClipLibrary->GetInfo().clipCount;
  // The drawing plane is y and z when the library's axis is x, otherwise x and y. This picks both
  // the 2x2 block and the depth coordinate below.
  const bool yz = library->GetAxis() == kPaperAxis_X;
  library->SetNumPaperClips(clips);
  library->SetFrameTimeLength(kBakeFrameTime);
  for (uint32_t c = 0; c < clips; ++c) {
    const AnimClipInfo* info = m_ClipLibrary->GetClipInfo(c);
    if (!info) continue;
    // Repeated for each clip, because the reset at the end of the loop also takes the weight from
    // Base when Base itself was baked. A mesh without a clip of that name adds to the failed
    // look-up count here.
    SetAnimTimeByName("Base", 0.0f, 1.0f);
    ZelPtr<XPaperClip> clip = XrmMake<XPaperClip>();
    if (!clip) return ZEL_E_FAIL;
    clip->SetName(info->name);
    // At least one frame, so that the clip has its base block.
    const float exact = std::ceil(info->duration * 30.0f);
    // A clip of 0.51 seconds needs ceil(15.3) = 16 frames. A zero, NaN or oversized count falls
    // back to 1, which also keeps frames - 1 below from wrapping.
    const uint32_t frames = exact >= 1.0f && exact < 65536.0f ? static_cast<uint32_t>(exact) : 1u;
    clip->SetNumFrames(frames);
    // One row of nodes per frame: node j of frame f is at f * nodes + j.
    std::vector<BakedNode> baked(static_cast<size_t>(frames) * nodes);
    std::vector<uint32_t> changed(nodes, 0);
    float t = 0.0f;
    for (uint32_t f = 0; f < frames; ++f) {
      // Adding up float steps may overshoot, so the time is held at the clip's end.
      if (f > 0) t = std::min(info->duration, t + kBakeFrameTime);
      SetAnimTime(c, t, 1.0f);
      // The pose must be applied before the matrices are read, since SetAnimTime alone does not
      // move the graph.
      Update(kBakeFrameTime);
      for (uint32_t j = 0; j < nodes; ++j) {
        const XPaperNode* node = library->GetNode(j);
        XMatrix43 m = XMatrix43::Identity;
        uint32_t selected = 0;
        if (node) {
          // A node missing from the graph leaves m at the identity, so it is baked as unmoved.
          GetNodeWorldMatrix(node->GetName().c_str(), &m);
          if (GetSelectedChild(node->GetName().c_str(), &selected) < 0) selected = 0;
        }
        BakedNode& b = baked[static_cast<size_t>(f) * nodes + j];
        b.translation[0] = m.m41;
        b.translation[1] = m.m42;
        b.translation[2] = m.m43;
        const float block[4] = {yz ? m.m22 : m.m11, yz ? m.m32 : m.m21, yz ? m.m23 : m.m12, yz ? m.m33 : m.m22};
        std::memcpy(b.block, block, sizeof block);
        // The selected child counts on from the node's own texture frame: child 2 of a node
        // starting at frame 12 is stored as 14.
        b.frame = selected + (node ? node->GetTextureFrameID() : 0u);
        if (f == 0) continue;
        const BakedNode& p = baked[static_cast<size_t>(f - 1) * nodes + j];
        // One difference in any frame marks the part for the whole clip, which keeps all later
        // frames the same size. The comparison is by bits, so 0 and -0 count as a change.
        if (std::memcmp(b.translation, p.translation, sizeof b.translation) != 0) changed[j] |= kPaperPartTranslation;
        if (std::memcmp(b.block, p.block, sizeof b.block) != 0) changed[j] |= kPaperPartMatrix;
        if (b.frame != p.frame) changed[j] |= kPaperPartTextureFrame;
      }
    }
    // Drawn back to front: ascending depth in frame 0, by a stable exchange sort.
    std::vector<uint32_t> order(nodes);
    for (uint32_t j = 0; j < nodes; ++j) order[j] = j;
    const auto depth = [&](uint32_t j) { return baked[j].translation[yz ? 0 : 2]; };
    // Swapping only on strictly greater depth keeps nodes of equal depth in library order. Each
    // pass settles the deepest remaining node at the end.
    for (uint32_t pass = 0; nodes > 1 && pass + 1 < nodes; ++pass)
      for (uint32_t k = 0; k + 1 < nodes - pass; ++k)
        if (depth(order[k]) > depth(order[k + 1])) std::swap(order[k], order[k + 1]);

    std::vector<uint32_t> offsets(nodes);
    uint32_t frameSize = 0;
    for (uint32_t j = 0; j < nodes; ++j) {
      // If node 0 only moves (3 values), node 1 stands still (0) and node 2 changes everything
      // (8), the offsets are 0, 3 and 3 and a frame takes 11 values.
      offsets[j] = frameSize;
      frameSize += ((changed[j] & kPaperPartMatrix) ? 4u : 0u) + ((changed[j] & kPaperPartTranslation) ? 3u : 0u) +
                   ((changed[j] & kPaperPartTextureFrame) ? 1u : 0u);
    }
    // The translation scale that holds the clip's largest translation (a NaN holds none).
    float largest = 0.0f;
    for (const BakedNode& b : baked)
      for (float v : b.translation)
        if (std::fabs(v) > largest) largest = std::fabs(v);
    const float scale = PaperTranslationScaleFor(largest);
    clip->SetTranslationScale(scale);
    std::vector<int16_t> data;
    data.reserve(static_cast<size_t>(nodes) * kPaperBaseValuesPerNode + static_cast<size_t>(frames - 1) * frameSize);
    // The parts must be written in the order the offsets were counted. In the example above, node
    // 2 in frame 2 starts at 3 * 8 + 1 * 11 + 3 = 38.
    for (uint32_t f = 0; f < frames; ++f) {
      for (uint32_t j = 0; j < nodes; ++j) {
        const BakedNode& b = baked[static_cast<size_t>(f) * nodes + j];
        const uint32_t parts = f == 0 ? (kPaperPartMatrix | kPaperPartTranslation | kPaperPartTextureFrame) : changed[j];
        if (parts & kPaperPartMatrix)
          for (float v : b.block) data.push_back(Fixed(v, kPaperFixedPointScale));
        if (parts & kPaperPartTranslation)
          for (float v : b.translation) data.push_back(Fixed(v, scale));
        if (parts & kPaperPartTextureFrame) data.push_back(Whole(b.frame));
      }
    }
    std::vector<uint8_t> order8(nodes);
    for (uint32_t j = 0; j < nodes; ++j) order8[j] = static_cast<uint8_t>(std::min<uint32_t>(order[j], 255u));
    clip->SetFrameNodeSize(frameSize);
    CopyInto(clip->m_ActiveNodeElements, changed);
    CopyInto(clip->m_NodeOffsets, offsets);
    CopyInto(clip->m_NodeOrder, order8);
    CopyInto(clip->m_FrameData, data);
    ZelAppendMFCtr(library, XSFieldOffset(library, &library->m_PaperClips), clip.Get());
    // Weight 0 takes this clip out of the pose so that it does not blend into the next one.
    SetAnimTime(c, 0.0f, 0.0f);
  }
  // The nodes keep their names without the first "Shape".
  for (uint32_t j = 0; j < library->m_PaperNodes.GetCount(); ++j) {
    // Renaming waits until all clips are baked, because the graph look-ups above use the old
    // names. "ArmShape1" becomes "Arm1"; a second "Shape" would stay.
    XPaperNode* node = library->GetNode(j);
    if (!node) continue;
    std::string name = node->GetName().c_str();
    const size_t at = name.find("Shape");
    if (at == std::string::npos) continue;
    name.erase(at, 5);
    node->SetName(XString(name.c_str()));
  }
  // Set last, so a bake that stops early does not mark the library complete.
  library->SetStatus(kPaperLib_Complete);
  return ZEL_OK;
}
