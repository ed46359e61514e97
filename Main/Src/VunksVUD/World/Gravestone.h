// The gravestone a dead creature leaves: its look (the team's grave design and the creature's
// class), the creature's index in the creature manager, and where it stands.
// Stand-in: those values as set; a stone is shown once its grave is set.
#pragma once
#include <cstdint>

class Gravestone {
 public:
  // The look: the grave design (catalogue index, 0 when the team's is not there) and the
  // creature class. The stone is shown from then on.
  void SetGrave(uint32_t graveType, uint32_t creatureClass) {
    m_GraveType = graveType;
    m_Class = creatureClass;
    m_Shown = 1;
  }
  void SetIndex(uint32_t index) { m_Index = index; }
  void SetPosition(bool updateRecord, float x, float y) {
    (void)updateRecord;
    m_X = x;
    m_Y = y;
  }
  bool IsMeshLoaded() const { return m_Shown != 0; }
  // Taken away: hidden, out of the way.
  void Hide() {
    m_Shown = 0;
    m_X = m_Y = -999.0f;
  }

  uint32_t GetGraveType() const { return m_GraveType; }
  uint32_t GetCreatureClass() const { return m_Class; }
  uint32_t GetIndex() const { return m_Index; }
  float GetX() const { return m_X; }
  float GetY() const { return m_Y; }

 private:
  uint32_t m_GraveType = 0;
  uint32_t m_Class = 0;
  uint32_t m_Index = 0;
  float m_X = 0.0f, m_Y = 0.0f;
  uint8_t m_Shown = 0;
};
