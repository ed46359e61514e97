/*
 * Gives attribute entries the strict order by which the clip library sorts them and groups equal
 * paths.
 */
#include "XSAnim/AnimClipRecords.h"

#include <cstring>

bool AttributeMapEntry::operator<(const AttributeMapEntry& other) const {
  const int order = std::strcmp(path.c_str(), other.path.c_str());
  if (order != 0) return order < 0;
  if (field != other.field) return field < other.field;
  return subEntry < other.subEntry;
}
