// Small builders for the OpenGL tests: objects made by class, array fields filled from lists,
// display lists written by hand as the cull/sort action writes them, and a draw action ready to
// run over the recording GL table.
#pragma once
#include <cstring>
#include <initializer_list>
#include <vector>

#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/ZelArray.h"
#include "XS/XDisplayList.h"
#include "XS/XMatrixEntry.h"
#include "XS/XSFieldRecords.h"
#include "XSOGL/XOglDrawAction.h"

namespace XSOglTest {

// A new object of class T, made by its class and held.
template <class T>
ZelPtr<T> Make() {
  return ZelPtr<T>(static_cast<T*>(T::StaticClass()->CreateInstance()));
}

template <class T>
void Fill(XMField<T>& field, std::initializer_list<T> values) {
  T* p = field.Edit(static_cast<uint32_t>(values.size()));
  uint32_t i = 0;
  for (const T& v : values) p[i++] = v;
}
template <class T>
void Fill(XMField<T>& field, const std::vector<T>& values) {
  T* p = field.Edit(static_cast<uint32_t>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) p[i] = values[i];
}

// Appends element to a reference array field of owner.
inline void Append(XContainer* owner, XMField<XContainer*>& field, XContainer* element) {
  ZelAppendMFCtr(owner, XSFieldOffset(owner, &field), element);
}

// A display list of the given entries (not held: the test keeps them alive).
inline ZelPtr<XDisplayList> ListOf(std::initializer_list<XContainer*> entries) {
  ZelPtr<XDisplayList> list = Make<XDisplayList>();
  void** p = list->m_Children.Edit(static_cast<uint32_t>(entries.size()));
  uint32_t i = 0;
  for (XContainer* e : entries) p[i++] = e;
  return list;
}

inline ZelPtr<XMatrixEntry> MatrixEntry(float x = 0, float y = 0, float z = 0) {
  ZelPtr<XMatrixEntry> e = Make<XMatrixEntry>();
  XMatrix4 m = XMatrix4::Identity;
  m.m41 = x, m.m42 = y, m.m43 = z;
  e->SetMatrix(&m);
  return e;
}

// A new engine object of class T (an action, a camera), made by its class id and held.
template <class T>
ZelPtr<T> MakeObject() {
  ZelIUnknown* object = ZelCreateInstance(*T::StaticClass()->GetClassId());
  return ZelPtr<T>(object ? static_cast<T*>(static_cast<typename T::ZelPrimary*>(object)) : nullptr);
}

inline ZelPtr<XOglDrawAction> MakeDraw() { return MakeObject<XOglDrawAction>(); }

inline ZelResult Draw(XOglDrawAction* draw, XContainer* root) { return draw->Apply(root, nullptr, nullptr); }

}  // namespace XSOglTest
