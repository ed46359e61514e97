/*
 * Choose and Deliver communicate through the graphic's own image path: an empty path is the sign
 * that a flag is still owed, so no separate pending mark is kept.
 */
#include "VunksVUD/Ui/DeferredFlag.h"

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"

uint32_t DeferredFlag::HeldCountry(uint32_t country) {
  return CommonGameData::IsCountryAvailable(country) ? country : 0;
}

uint32_t DeferredFlag::Choose(Q7_RecyclableStaticGraphic* flag, uint32_t country) {
  // Held first, so the name lookup below gets an available country or 0.
  m_Country = HeldCountry(country);
  m_Picture = CommonGameData::GetFlagTextureName(m_Country).c_str();
  if (flag) flag->SetImagePath("");
  return m_Country;
}

bool DeferredFlag::Deliver(Q7_RecyclableStaticGraphic* flag) const {
  if (!flag || !flag->GetImagePath().IsEmpty()) return false;
  flag->SetImagePath(m_Picture.c_str());
  return true;
}
