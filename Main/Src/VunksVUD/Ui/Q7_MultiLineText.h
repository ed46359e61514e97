// The word-wrapped text control of the front end and of the in-game overlays, made from its
// description record (name, four bounding edges, font, text key and layout values).
// Stand-in: the record and the text it shows (a key is looked up; a key without a text is
// shown as it stands); nothing is drawn or wrapped yet.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "VunksVUD/Framework/TextMan.h"
#include "XBase/XString.h"

// The description record of a multi-line text control.
struct ScreenControlStruct_MultiLineText {
  static constexpr const char* kUnsetText = "FORGOT TO SET THE TEXT STRING";
  std::string name;
  std::string top, bottom, left, right;  // the bounding edges' names
  std::string font;
  std::string text = kUnsetText;  // a text key, or the text itself
  float lineSpacing = 1.0f;
  uint32_t alignment = 0;
  // The defaults.
  void Reset() { *this = ScreenControlStruct_MultiLineText(); }
};

class Q7_MultiLineText {
 public:
  static std::unique_ptr<Q7_MultiLineText> Create(const ScreenControlStruct_MultiLineText& desc) {
    std::unique_ptr<Q7_MultiLineText> control(new Q7_MultiLineText(desc));
    control->SetText(desc.text.c_str(), false);
    return control;
  }
  // A key is looked up; one without a text (or no text manager) is shown literally. The flag
  // is kept for the wrapping, which is not done here.
  void SetText(const char* keyOrText, bool flag) {
    (void)flag;
    const char* t = keyOrText ? keyOrText : "";
    TextMan* texts = TextMan::GetInstance();
    m_Text = texts && *t && texts->HasText(t) ? texts->GetText(t) : XString(t);
  }
  const XString& GetText() const { return m_Text; }
  const ScreenControlStruct_MultiLineText& GetDescription() const { return m_Desc; }

 private:
  explicit Q7_MultiLineText(const ScreenControlStruct_MultiLineText& desc) : m_Desc(desc) {}
  ScreenControlStruct_MultiLineText m_Desc;
  XString m_Text;
};
