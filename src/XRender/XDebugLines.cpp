/*
 * Files debug lines by scene and lifetime, and marks in a bit mask which one-frame lists were
 * touched, so that the end of a frame can pass over the rest.
 */
#include "XRender/XDebugLines.h"

void XDebugLines::Add(uint8_t scene, const XVector3& from, const XVector3& to, uint8_t red, uint8_t green,
                      uint8_t blue, bool persistent) {
  if (scene >= kSceneCount) return;
  const DebugLineInfo line = {from, to, red, green, blue, 255, scene};
  std::vector<DebugLineInfo>& list = persistent ? m_Persistent[scene] : m_OneFrame[scene];
  // EndFrame skips a scene whose bit is clear, so without this the lines would outlive their
  // frame. Scene 70 sets bit 6 of word 1.
  if (!persistent) m_OneFrameUsed[scene / 64] |= uint64_t{1} << (scene % 64);
  for (const DebugLineInfo& l : list)
    if (l.from.x == from.x && l.from.y == from.y && l.to.x == to.x && l.to.y == to.y && l.red == red &&
        l.green == green && l.blue == blue && l.scene == scene)
      return;
  list.push_back(line);
}

void XDebugLines::AddSquare(uint8_t scene, const XVector3& c, float width, float height, uint8_t red,
                            uint8_t green, uint8_t blue, bool persistent) {
  const float hw = width * 0.5f, hh = height * 0.5f;
  // Each consecutive pair is one side: width 4 and height 2 around (0, 0) begin with (-2, 1) to
  // (2, 1).
  const XVector3 corners[8] = {
      {c.x - hw, c.y + hh, c.z}, {c.x + hw, c.y + hh, c.z},  // top
      {c.x + hw, c.y - hh, c.z}, {c.x + hw, c.y + hh, c.z},  // right
      {c.x + hw, c.y - hh, c.z}, {c.x - hw, c.y - hh, c.z},  // bottom
      {c.x - hw, c.y + hh, c.z}, {c.x - hw, c.y - hh, c.z},  // left
  };
  for (int i = 0; i < 8; i += 2) Add(scene, corners[i], corners[i + 1], red, green, blue, persistent);
}

void XDebugLines::Clear() {
  for (uint32_t s = 0; s < kSceneCount; ++s) {
    m_Persistent[s].clear();
    m_OneFrame[s].clear();
  }
  for (uint64_t& bits : m_OneFrameUsed) bits = 0;
}

bool XDebugLines::IsEmpty(uint8_t scene) const {
  // Slot sends scenes out of range to the spare empty pair, so they read as empty.
  return m_Persistent[Slot(scene)].empty() && m_OneFrame[Slot(scene)].empty();
}

