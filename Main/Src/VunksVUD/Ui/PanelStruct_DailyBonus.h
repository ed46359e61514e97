// The description record of the daily-bonus panel (panel type 16): besides the base record,
// the callback the panel runs when it is done, the day of the bonus streak and the reward list
// ("name=amount" pairs separated by ","), both as the web service sent them. The panel escapes
// them before they reach the text renderer.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class PanelStruct_DailyBonus : public BasePanelStruct {
 public:
  PanelStruct_DailyBonus() { PanelStruct_DailyBonus::Reset(); }
  PanelStruct_DailyBonus(const PanelStruct_DailyBonus&) = default;
  PanelStruct_DailyBonus& operator=(const PanelStruct_DailyBonus&) = default;

  bool IsOfType(uint32_t code) const override { return code == kPanel_DailyBonus || code == kPanel_Base; }
  // The base record's reset, then the type code; the own fields keep their values.
  void Reset() override {
    BasePanelStruct::Reset();
    typeCode = kPanel_DailyBonus;
  }

  ZelPtr<FrontEndCallback> callback;
  int32_t day = 0;
  XString rewards;
};
