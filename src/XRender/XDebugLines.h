// The coloured debug lines of every scene bin: a persistent list kept until cleared and a
// one-frame list kept until the scene's lines are next drawn.
#pragma once
#include <cstdint>
#include <vector>

#include "XMath/XValueTypes.h"

struct DebugLineInfo {
  XVector3 from;
  XVector3 to;
  uint8_t red, green, blue, alpha;  // alpha is always 255
  uint8_t scene;
};

class XDebugLines {
 public:
  static constexpr uint32_t kSceneCount = 91;

  // A line equal to one of its list in x, y, colour and scene (z is not compared) is not
  // added again. Scenes of 91 and above have no lists.
  void Add(uint8_t scene, const XVector3& from, const XVector3& to, uint8_t red, uint8_t green,
           uint8_t blue, bool persistent);
  // Four lines around the centre in the plane of its z: top, right, bottom, left.
  void AddSquare(uint8_t scene, const XVector3& centre, float width, float height, uint8_t red,
                 uint8_t green, uint8_t blue, bool persistent);
  void Clear();
  bool IsEmpty(uint8_t scene) const;
  const std::vector<DebugLineInfo>& Persistent(uint8_t scene) const { return m_Persistent[Slot(scene)]; }
  const std::vector<DebugLineInfo>& OneFrame(uint8_t scene) const { return m_OneFrame[Slot(scene)]; }
  // Empties the scene's one-frame list (its capacity stays for the next frames). Called for
  // every rendered scene of every frame: a scene that was given no line is passed over.
  void EndFrame(uint8_t scene) {
    if (scene >= kSceneCount || !(m_OneFrameUsed[scene / 64] & (uint64_t{1} << (scene % 64)))) return;
    m_OneFrameUsed[scene / 64] &= ~(uint64_t{1} << (scene % 64));
    m_OneFrame[scene].clear();
  }
  // EndFrame for every scene from first to last; a frame in which no scene was given a line
  // passes over none of them.
  void EndFrames(uint32_t first, uint32_t last) {
    uint64_t any = 0;
    for (const uint64_t bits : m_OneFrameUsed) any |= bits;
    if (!any) return;
    for (uint32_t s = first; s <= last && s < kSceneCount; ++s) EndFrame(static_cast<uint8_t>(s));
  }

 private:
  static uint32_t Slot(uint8_t scene) { return scene < kSceneCount ? scene : kSceneCount; }
  // One more list pair, always empty, answers scenes out of range.
  std::vector<DebugLineInfo> m_Persistent[kSceneCount + 1];
  std::vector<DebugLineInfo> m_OneFrame[kSceneCount + 1];
  // A bit a scene whose one-frame list may hold lines.
  uint64_t m_OneFrameUsed[(kSceneCount + 63) / 64] = {};
};
