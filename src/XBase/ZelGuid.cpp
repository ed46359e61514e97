/*
 * Formats a GUID as lowercase hex, with the Data4 bytes in memory order, two before the last dash.
 */
#include "XBase/ZelGuid.h"

#include <cstdio>

void ZelGuidToText(const _ZELGUID& g, char out[39]) {
  std::snprintf(out, 39, "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", g.Data1, g.Data2,
                g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5],
                g.Data4[6], g.Data4[7]);
}
