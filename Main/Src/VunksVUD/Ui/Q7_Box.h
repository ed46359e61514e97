// The bordered box control of the front end, made from its description record (name and four
// bounding edges).
// Stand-in: the record only; nothing is drawn yet.
#pragma once
#include <memory>
#include <string>

// The description record of a box control.
struct ScreenControlStruct_Box {
  std::string name;
  std::string top, bottom, left, right;  // the bounding edges' names
  std::string graphic;                   // the front-end graphic of its border
  // The defaults.
  void Reset() { *this = ScreenControlStruct_Box(); }
};

class Q7_Box {
 public:
  static std::unique_ptr<Q7_Box> Create(const ScreenControlStruct_Box& desc) {
    return std::unique_ptr<Q7_Box>(new Q7_Box(desc));
  }
  const ScreenControlStruct_Box& GetDescription() const { return m_Desc; }

 private:
  explicit Q7_Box(const ScreenControlStruct_Box& desc) : m_Desc(desc) {}
  ScreenControlStruct_Box m_Desc;
};
