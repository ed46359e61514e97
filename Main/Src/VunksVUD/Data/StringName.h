// A text key or a text: the names of schemes and landscapes.
#pragma once
#include "VunksVUD/Data/DataFields.h"

class StringName : public XContainer {
  ZEL_DECLARE_CLASS(StringName, XContainerClass)

 public:
  const XString& GetName() const { return m_Name; }
  void SetName(const XString& value) { m_Name = value; }
  bool GetTranslatable() const { return m_Translatable; }
  void SetTranslatable(bool value) { m_Translatable = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XString m_Name;               // text key or text
  bool m_Translatable = false;  // marks Name as translatable; nothing in the game sets it
};
