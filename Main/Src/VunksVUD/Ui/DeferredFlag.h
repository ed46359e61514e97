// A country's flag handed to a recyclable graphic one logic update after it is chosen: the
// choice empties the graphic's file at once (it lets go of the picture it showed) and keeps the
// flag's file, which the next logic update gives it. A country past the table (team lists reach
// a match from network peers and asynchronous matches) counts as none.
#pragma once
#include <cstdint>

#include "XBase/XString.h"

class Q7_RecyclableStaticGraphic;

class DeferredFlag {
 public:
  // The country itself, or 0 (none) for one past the table.
  static uint32_t HeldCountry(uint32_t country);

  // Keeps the held country's flag file and empties the graphic's file (none: nothing to empty);
  // answers the held country.
  uint32_t Choose(Q7_RecyclableStaticGraphic* flag, uint32_t country);
  // While the graphic shows no file, gives it the kept one; true when it did.
  bool Deliver(Q7_RecyclableStaticGraphic* flag) const;

  uint32_t GetCountry() const { return m_Country; }
  const XString& GetPicture() const { return m_Picture; }

 private:
  uint32_t m_Country = 0;
  XString m_Picture;
};
