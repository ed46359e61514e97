// The table of named layout edges of the front end. Stand-in of the front-end framework: it
// keeps the edge table's capacity, which the start-up sets once; the edges themselves come
// with the front end.
#pragma once
#include <cstdint>
#include <vector>

#include "XApp/Service.h"
#include "XApp/XEntityClass.h"
#include "XApp/XServiceClass.h"

class ScreenEdgeManager : public Service {
  ZEL_DECLARE_CLASS(ScreenEdgeManager, XServiceClass)

 public:
  ScreenEdgeManager();
  ~ScreenEdgeManager() override;
  static ScreenEdgeManager* GetInstance();

  // Creates the edge table with room for capacity edges (once; later calls keep the table).
  void InitEdgeTable(uint32_t capacity);
  uint32_t GetEdgeCapacity() const { return m_Capacity; }
  // The named edges ("LEFT", "TOP", "MarginHeight"...): none yet, so every name gives -1 and
  // every position 0.
  int32_t FindEdge(const char*) const { return -1; }
  float GetEdgePosition(int32_t) const { return 0.0f; }
  // The position of a named edge of the instance, 0 when there is none (found tells which).
  static float FindEdgePosition(const char* name, bool* found = nullptr) {
    const ScreenEdgeManager* edges = GetInstance();
    const int32_t edge = edges ? edges->FindEdge(name) : -1;
    if (found) *found = edge >= 0;
    return edge >= 0 ? edges->GetEdgePosition(edge) : 0.0f;
  }

 private:
  uint32_t m_Capacity = 0;
};

// The desktop's screen-edge manager, added by the start-up.
class ScreenEdgeManageriPhone : public ScreenEdgeManager {
  ZEL_DECLARE_CLASS(ScreenEdgeManageriPhone, XEntityClass)
};

// Queues both classes for registration.
void RegisterScreenEdgeClasses();
