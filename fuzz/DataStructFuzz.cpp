// Feeds arbitrary bytes to the keyed tree's JSON reader, merged into a tree that already holds a
// few values. A text that fails must leave the tree as it was. A text that parses gives a tree
// whose written text parses again into an equal tree (reals compared at the single precision
// they travel in), and that tree writes the same text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "VunksVUD/Online/DataStruct.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

uint32_t SingleBits(double value) {
  const float single = static_cast<float>(value);
  uint32_t bits;
  std::memcpy(&bits, &single, sizeof(bits));
  return bits;
}

// Compares two trees node by node, without recursion (a text may nest thousands deep).
bool Equal(const DataStruct& a, const DataStruct& b) {
  std::vector<std::pair<const DataStruct*, const DataStruct*>> pending{{&a, &b}};
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    if (x->GetType() != y->GetType() || !(x->GetName() == y->GetName()) || x->GetNameHash() != y->GetNameHash() ||
        x->GetChildCount() != y->GetChildCount()) {
      return false;
    }
    switch (x->GetType()) {
      case DataStruct::kObject:
        for (uint32_t i = 0; i < x->GetChildCount(); ++i) pending.emplace_back(x->GetChild(i), y->GetChild(i));
        break;
      case DataStruct::kInteger:
        if (x->GetIntegerValue() != y->GetIntegerValue()) return false;
        break;
      case DataStruct::kReal:
        if (SingleBits(x->GetRealValue()) != SingleBits(y->GetRealValue())) return false;
        break;
      case DataStruct::kBoolean:
        if (x->GetBooleanValue() != y->GetBooleanValue()) return false;
        break;
      case DataStruct::kString:
        if (!(x->GetStringValue() == y->GetStringValue())) return false;
        break;
    }
  }
  return true;
}

// Values that a text may update or meet with another kind; no integers, which a text never
// makes, so that the written tree reads back equal.
void Prefill(DataStructTree& tree) {
  tree.SetReal("r", "", 1.5);
  tree.SetString("text", "s", "o");
  tree.SetBoolean(true, "b", "o.p");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  DataStructTree tree;
  Prefill(tree);
  std::string before;
  Check(tree.WriteText(&before) == DataStructTree::kOk);
  if (tree.ParseInto(input.c_str()) != DataStructTree::kOk) {
    std::string after;
    tree.WriteText(&after);
    Check(after == before);
    return 0;
  }
  std::string written;
  Check(tree.WriteText(&written) == DataStructTree::kOk);
  DataStructTree again;
  Check(again.ParseInto(written.c_str()) == DataStructTree::kOk);
  Check(Equal(*tree.GetRoot(), *again.GetRoot()));
  std::string rewritten;
  again.WriteText(&rewritten);
  Check(rewritten == written);
  return 0;
}
