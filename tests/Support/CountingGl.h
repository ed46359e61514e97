// A GL table that counts every call and forwards it to GL's own entry points (the real table,
// which attaching a context fills): put in force to see how many GL calls a frame makes.
#pragma once
#include <cstdint>

#include "XSOGL/XglTable.h"

namespace VunksTest {

class CountingGl {
 public:
  CountingGl() : m_Previous(&Xgl()) {
    Reset();
    XglUseTable(&Table());
  }
  ~CountingGl() { XglUseTable(m_Previous); }
  CountingGl(const CountingGl&) = delete;
  CountingGl& operator=(const CountingGl&) = delete;

  uint64_t Calls() const { return s_Calls; }
  void Reset() { s_Calls = 0; }

 private:
  template <class Fn, Fn XglTable::*M>
  struct Entry;
  template <class R, class... A, R (*XglTable::*M)(A...)>
  struct Entry<R (*)(A...), M> {
    static R Call(A... a) {
      ++s_Calls;
      return (XglRealTable().*M)(a...);
    }
  };

  static const XglTable& Table() {
    static const XglTable table = [] {
      XglTable t{};
#define VUNKS_COUNTING_ENTRY(ret, name, params) t.name = &Entry<decltype(t.name), &XglTable::name>::Call;
      XGL_FUNCTIONS(VUNKS_COUNTING_ENTRY)
#undef VUNKS_COUNTING_ENTRY
      return t;
    }();
    return table;
  }

  static inline uint64_t s_Calls = 0;
  const XglTable* m_Previous;
};

}  // namespace VunksTest
