/*
 * Formats math values through XTextStream; each operator returns the stream, so outputs can be
 * chained.
 */
#include "XMath/XMathTextStream.h"

XTextStream& operator<<(XTextStream& out, const XVector2f& v) {
  return out.Printf("(%f,%f)", static_cast<double>(v.x), static_cast<double>(v.y));
}

XTextStream& operator<<(XTextStream& out, const XVector3& v) {
  return out.Printf("(%f,%f,%f)", static_cast<double>(v.x), static_cast<double>(v.y),
                    static_cast<double>(v.z));
}

XTextStream& operator<<(XTextStream& out, const XVector3s& v) {
  // The casts give Printf the int that %d expects.
  return out.Printf("(%d,%d,%d)", static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.z));
}

XTextStream& operator<<(XTextStream& out, const XMatrix43& m) {
  // Copying the named members into an array lets the HTML and plain branches share one row-by-row
  // order.
  const float rows[4][3] = {{m.m11, m.m12, m.m13}, {m.m21, m.m22, m.m23}, {m.m31, m.m32, m.m33},
                            {m.m41, m.m42, m.m43}};
  // The HTML branch returns early, so the plain values are not written after the table. Its cells
  // go through the stream's own float output, not Printf.
  if (out.GetHtml()) {
    out << "<TABLE CLASS='instancelist' CELLPADDING=3 CELLSPACING=1>\n";
    for (int i = 0; i < 4; ++i) out << "<COLGROUP align=right>";
    for (int r = 0; r < 4; ++r) {
      // Rows alternate between the two list styles.
      out << "<TR class=instancelist_" << ((r & 1) ? "b" : "a") << ">";
      for (float v : rows[r]) out << "<TD>" << v << "</TD>";
      out << "</TR>";
    }
    out << "</TABLE>\n";
    return out;
  }
  for (const auto& row : rows)
    for (float v : row) out << " " << v;
  return out;
}
