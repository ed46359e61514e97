#include "VunksVUD/AI/AICommandStack.h"

#include <cstdio>

#include "VunksVUD/Framework/SnapshotBlock.h"

AICommandStack::AICommandStack() : m_Entries{}, m_Top(-1) {}

bool AICommandStack::Push(int32_t value, const char* debugName) {
  if (m_Top + 1 >= kCapacity) {
    std::printf("AICommandStack: full, %s (%d) not pushed\n", debugName ? debugName : "?", value);
    return false;
  }
  m_Entries[++m_Top] = value;
  return true;
}

void AICommandStack::Pop(int32_t n) {
  m_Top -= n;
  if (m_Top < -1) m_Top = -1;
}

int32_t AICommandStack::Peek(int32_t offset) const {
  const int32_t at = m_Top + offset;
  if (at < 0 || at > m_Top) {
    std::printf("AICommandStack: peek at %d outside the %d entries\n", offset, Count());
    return 0;
  }
  return m_Entries[at];
}

void AICommandStack::Write(SnapshotWriter& w) const {
  for (int32_t e : m_Entries) w.I32(e);
  w.I32(m_Top);
}

void AICommandStack::Read(SnapshotReader& r) {
  for (int32_t& e : m_Entries) e = r.I32();
  m_Top = r.I32();
  if (m_Top < -1 || m_Top >= kCapacity) {
    std::printf("AICommandStack: top index %d refused\n", m_Top);
    m_Top = -1;
  }
}
