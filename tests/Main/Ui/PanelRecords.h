// Panel records for the panel tests: a panel between the display's top and bottom and two named
// side edges, sliding on a fixed edge of its own ("<name>Slide"), made once and released with
// the helper.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace FrontEndTest {

class PanelRecords {
 public:
  PanelRecords() = default;
  PanelRecords(const PanelRecords&) = delete;
  PanelRecords& operator=(const PanelRecords&) = delete;
  ~PanelRecords() {
    for (int32_t id : m_Slides) ScreenEdgeManager::ReleaseEdge(id);
  }

  BasePanelStruct Make(const char* name, const char* left = "LEFT", const char* right = "RIGHT",
                       uint32_t transitionMs = 250, uint32_t type = kPanel_Base) {
    // A deque: the records keep pointing at the names made before.
    m_Names.push_back(std::string(name) + "Slide");
    const char* slide = m_Names.back().c_str();
    if (ScreenEdgeManager::FindEdge(slide) == -1)
      m_Slides.push_back(ScreenEdgeManager::CreateFixedEdge(slide, kEdgeAxis_Horizontal, false, nullptr, 0, 1));
    BasePanelStruct record;
    record.typeCode = type;
    record.name = name;
    record.topEdge = "TOP";
    record.bottomEdge = "BOTTOM";
    record.leftEdge = left;
    record.rightEdge = right;
    record.slideEdge = slide;
    record.transitionMs = transitionMs;
    return record;
  }

 private:
  std::vector<int32_t> m_Slides;
  std::deque<std::string> m_Names;
};

}  // namespace FrontEndTest
