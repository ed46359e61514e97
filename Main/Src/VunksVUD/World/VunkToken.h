// The on-screen token of a creature in an asynchronous match.
// Stand-in: the set-up it is given (class, index in its team, team).
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"

class VunkToken : public BaseEntity {
 public:
  void SetUp(uint32_t classIndex, uint32_t indexInTeam, uint32_t team) {
    m_Class = classIndex;
    m_Index = indexInTeam;
    m_Team = team;
  }
  uint32_t GetClassIndex() const { return m_Class; }
  uint32_t GetIndexInTeam() const { return m_Index; }
  uint32_t GetTeam() const { return m_Team; }

 private:
  uint32_t m_Class = 0;
  uint32_t m_Index = 0;
  uint32_t m_Team = 0;
};
