// One answer of a land query kept with the arguments it was found for and the land's state at
// the time, so that a caller asking the same of unchanged land again is answered without the
// search. Arguments and answers are compared and copied bit for bit (plain structs of numbers
// without padding). Debug builds search anyway and stop on any answer that differs, so every
// test run checks that the land counts each edit.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "Landscape/BaseLandscape.h"

template <typename Args, typename Answer>
class KeptLandAnswer {
  static_assert(std::is_trivially_copyable_v<Args> && std::is_trivially_copyable_v<Answer>);

 public:
  // The answer of query() for these arguments on this land: the kept one while the land is
  // unedited and the arguments are the same, else a new one, which is kept.
  template <typename Query>
  Answer Ask(const BaseLandscape& land, const Args& args, Query&& query) {
    if (Holds(land, args)) {
#ifndef NDEBUG
      const Answer fresh = query();
      if (std::memcmp(&fresh, &m_Answer, sizeof(Answer)) != 0) {
        std::fprintf(stderr, "KeptLandAnswer: a kept answer differs from the land's (edit %llu)\n",
                     static_cast<unsigned long long>(land.GetEditCount()));
        std::abort();
      }
#endif
      return m_Answer;
    }
    m_Answer = query();
    m_Args = args;
    m_LandId = land.GetLandId();
    m_Edits = land.GetEditCount();
    return m_Answer;
  }

  void Forget() { m_LandId = 0; }

 private:
  bool Holds(const BaseLandscape& land, const Args& args) const {
    return m_LandId != 0 && m_LandId == land.GetLandId() && m_Edits == land.GetEditCount() &&
           std::memcmp(&m_Args, &args, sizeof(Args)) == 0;
  }

  uint64_t m_LandId = 0;  // 0: nothing kept (lands count from 1)
  uint64_t m_Edits = 0;
  Args m_Args{};
  Answer m_Answer{};
};
