// A named layout edge placed relative to others: base + fraction x distance(from, to) x
// multiplier on an axis (1 vertical, 2 horizontal).
// Stand-in until the edge table exists: the edges made, each once by name, in a table of the
// run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class EdgeRelativeOffset {
 public:
  struct Definition {
    std::string name, base, from, to;
    float fraction = 0.0f;
    float multiplier = 1.0f;
    uint32_t axis = 0;
  };

  // Makes the edge unless one of that name exists.
  static void CreateBetween(const char* name, const char* base, const char* from, const char* to, float fraction,
                            float multiplier, uint32_t axis) {
    if (Find(name)) return;
    Table().push_back({name, base, from, to, fraction, multiplier, axis});
  }
  // The edge of that name, null when none was made.
  static const Definition* Find(const std::string& name) {
    for (const Definition& d : Table())
      if (d.name == name) return &d;
    return nullptr;
  }
  static size_t GetCount() { return Table().size(); }
  // Sets the multiplier of the edge of that name (false when none was made).
  static bool SetMultiplier(const std::string& name, float multiplier) {
    for (Definition& d : Table())
      if (d.name == name) {
        d.multiplier = multiplier;
        return true;
      }
    return false;
  }

 private:
  static std::vector<Definition>& Table() {
    static std::vector<Definition> table;
    return table;
  }
};
