// Seed programs whose seeds are keyed trees: a tree's text made smaller while it keeps its
// shape, so that the fuzzer mutates inputs of a few kilobytes rather than of hundreds.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "VunksVUD/Online/DataStruct.h"

namespace FuzzSeeds {

// True for an object whose children are all named by decimal numbers (a list).
inline bool IsList(const DataStruct& node) {
  if (node.GetType() != DataStruct::kObject || node.GetChildCount() == 0) return false;
  for (uint32_t i = 0; i < node.GetChildCount(); ++i) {
    const char* name = node.GetChild(i)->GetName().c_str();
    if (*name == 0) return false;
    for (const char* c = name; *c; ++c)
      if (*c < '0' || *c > '9') return false;
  }
  return true;
}

// True for a leaf that holds its type's zero: 0, false, an empty text or a real of all zero bits.
inline bool IsZero(const DataStruct& node) {
  switch (node.GetType()) {
    case DataStruct::kInteger: return node.GetIntegerValue() == 0;
    case DataStruct::kBoolean: return !node.GetBooleanValue();
    case DataStruct::kReal: return node.GetRealValue() == 0.0 && !std::signbit(node.GetRealValue());
    case DataStruct::kString: {
      const char* s = node.GetStringValue().c_str();
      return *s == 0 || std::strcmp(s, "^00000000") == 0;
    }
    case DataStruct::kObject: return false;
  }
  return false;
}

// How a tree is made smaller: which objects keep only their first keep children and their last
// (lists, or every object), and whether zero leaves and the objects left empty are left out.
struct Trim {
  uint32_t keep = 4;
  bool listsOnly = true;
  bool dropZeros = false;
};

// Copies from's children into to, trimmed.
inline void CopyTrimmed(const DataStruct& from, DataStruct& to, const Trim& trim) {
  const uint32_t count = from.GetChildCount();
  const uint32_t keep = trim.keep;
  const bool dropZeros = trim.dropZeros;
  const bool list = !trim.listsOnly || IsList(from);
  for (uint32_t i = 0; i < count; ++i) {
    if (list && i >= keep && i + 1 != count) continue;
    const DataStruct& child = *from.GetChild(i);
    if (dropZeros && IsZero(child)) continue;
    auto copy = std::make_unique<DataStruct>(child.GetType(), child.GetName());
    switch (child.GetType()) {
      case DataStruct::kObject: CopyTrimmed(child, *copy, trim); break;
      case DataStruct::kInteger: copy->SetIntegerValue(child.GetIntegerValue()); break;
      case DataStruct::kReal: copy->SetRealValue(child.GetRealValue()); break;
      case DataStruct::kBoolean: copy->SetBooleanValue(child.GetBooleanValue()); break;
      case DataStruct::kString: copy->SetStringValue(child.GetStringValue()); break;
    }
    if (dropZeros && copy->GetType() == DataStruct::kObject && copy->GetChildCount() == 0) continue;
    to.AppendChild(std::move(copy));
  }
}

// The text of tree trimmed; empty when it cannot be written.
inline std::string TrimmedText(const DataStructTree& tree, const Trim& trim) {
  DataStructTree trimmed;
  CopyTrimmed(*tree.GetRoot(), *trimmed.GetRoot(), trim);
  std::string text;
  return trimmed.WriteText(&text) == DataStructTree::kOk ? text : std::string();
}

}  // namespace FuzzSeeds
