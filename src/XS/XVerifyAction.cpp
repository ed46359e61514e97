/*
 * Checks a scene graph and writes its findings as text to a client stream. MethodsRecord binds
 * handlers to node classes; a handler receives the action as a base pointer, gets back to the
 * XVerifyAction through Verify and calls its check methods. Those find an object's array field
 * through the class's field descriptors and pass each finding to Report. A finding does not alter
 * a handler's result, so it does not stop the walk. SetClient has to come before the walk, because
 * Report drops messages while there is no stream.
 */
#include "XS/XVerifyAction.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "XCtr/XFieldDescriptor.h"
#include "XCtr/ZelArray.h"
#include "XS/XActionHandlers.h"
#include "XS/XInteriorNode.h"
#include "XS/XSUnit.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XSkinShape.h"

ZEL_CLASS_RECORD(XVerifyAction, "XVerifyAction", CLSID_XVerifyAction, &g_XSUnit, 0);
XActionClass XVerifyAction::s_Class(&s_XVerifyAction_Record, XAction::StaticClass(), &ZelFactory<XVerifyAction>);

ZEL_BEGIN_INTERFACE_MAP(XVerifyAction)
ZEL_INTERFACE_ENTRY(IXVerifyAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
// The field records' index of Children in interior nodes and of Attributes in simple shaders.
constexpr uint32_t kListField = 3;

// Addresses are printed whole, with at least 8 hexadecimal digits.
#define XS_ADDRESS "%08" PRIxPTR
uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// The cast is unchecked. It holds because the handlers that use it are bound only in the record
// for CLSID_XVerifyAction.
XVerifyAction* Verify(XActionBase* action) { return static_cast<XVerifyAction*>(action); }

// Gives an empty string rather than null, so the result can go straight to a %s. The object may be
// null: CheckDuplicateReferences passes a null element when two slots are both empty.
const char* ClassName(XContainer* object) {
  ZelClass* cls = object ? object->GetClass() : nullptr;
  return cls && cls->GetName() ? cls->GetName() : "";
}

// The reference array a field holds, or null when the field is no array of references.
const ZelArray* ReferenceArray(XContainer* object, uint32_t fieldIndex, const char** name) {
  const XFieldDescriptor* d = object->GetContainerClass()->GetFieldDescriptor(fieldIndex);
  if (!d || !d->IsMField()) return nullptr;
  *name = d->GetName();
  // The array pointer is read straight from the object's memory at the descriptor's byte offset. A
  // single-valued field must be turned away before this, or its bytes would be taken for a
  // pointer. The pointer read may itself be null, which the callers treat like a missing field.
  return *reinterpret_cast<ZelArray* const*>(reinterpret_cast<const char*>(object) + d->GetOffset());
}

XContainer* const* Elements(const ZelArray* array) {
  return static_cast<XContainer* const*>(array->GetElements());
}
}  // namespace

ZelResult XVerifyAction::PreApply(XContainer*) {
  m_Counter = 0;
  return ZEL_OK;
}

ZelResult XVerifyAction::SetClient(IXStream* client) {
  m_Client = client;
  return ZEL_OK;
}

void XVerifyAction::Report(const char* format, ...) {
  if (!m_Client) return;
  char text[1024];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (n <= 0) return;
  // vsnprintf returns the length the whole text would have had, not the length stored. A text of
  // 1500 characters gives n = 1500 with 1023 in the buffer, so the length is cut to 1023 to stay
  // inside it.
  const uint32_t length = n < static_cast<int>(sizeof text) ? static_cast<uint32_t>(n) : sizeof text - 1;
  (void)m_Client->Write(text, length, nullptr);
}

// Compares pointers, not contents, and visits each pair once. An object held at positions 0, 2 and
// 5 gives three reports: (0, 2), (0, 5) and (2, 5).
void XVerifyAction::CheckDuplicateReferences(XContainer* object, uint32_t fieldIndex) {
  const char* field = "";
  const ZelArray* array = ReferenceArray(object, fieldIndex, &field);
  if (!array) return;
  const uint32_t n = array->GetCount();
  XContainer* const* e = Elements(array);
  for (uint32_t i = 0; i < n; ++i) {
    for (uint32_t j = i + 1; j < n; ++j) {
      if (e[i] != e[j]) continue;
      Report("ERROR: Duplicate reference at field '%s' of %s container @ " XS_ADDRESS "  ([%u] == [%u]) \n", field,
             ClassName(object), Address(object), i, j);
      Report("       (Referenced object: %s container @ " XS_ADDRESS ")\n", ClassName(e[i]), Address(e[i]));
    }
  }
}

void XVerifyAction::CheckDuplicateTypes(XContainer* shader, uint32_t fieldIndex) {
  const char* field = "";
  const ZelArray* array = ReferenceArray(shader, fieldIndex, &field);
  if (!array) return;
  const uint32_t n = array->GetCount();
  XContainer* const* e = Elements(array);
  for (uint32_t i = 0; i < n; ++i) {
    for (uint32_t j = i + 1; j < n; ++j) {
      // An empty slot has no class to ask.
      if (!e[i] || !e[j]) continue;
      ZelClass* a = e[i]->GetClass();
      ZelClass* b = e[j]->GetClass();
      const char* kind = nullptr;
      // Derivation is tested both ways because either entry may come first in the list. Two
      // classes that merely share a base are not reported. An object listed twice matches its own
      // class, so a shader reports it here as well as in CheckDuplicateReferences.
      if (a == b)
        kind = "same";
      else if (a->IsKindOf(b) || b->IsKindOf(a))
        kind = "derived";
      if (!kind) continue;
      Report("ERROR: Duplicate instances of %s type at field '%s' of %s container @ " XS_ADDRESS
             "  ([%u] == [%u]) \n",
             kind, field, ClassName(shader), Address(shader), i, j);
      Report("       (Referenced Object1: %s container @ " XS_ADDRESS ")\n", ClassName(e[i]), Address(e[i]));
      Report("       (Referenced Object2: %s container @ " XS_ADDRESS ")\n", ClassName(e[j]), Address(e[j]));
    }
  }
}

// ---- Handlers ------------------------------------------------------------------------------

// Classes without a more specific entry are not gone below.
ZelResult XVerifyAction::OnContainer(XActionBase*, XContainer*) { return ZEL_OK; }
ZelResult XVerifyAction::OnNode(XActionBase*, XContainer*) { return ZEL_OK; }

ZelResult XVerifyAction::OnInteriorNode(XActionBase* action, XContainer* object) {
  Verify(action)->CheckDuplicateReferences(object, kListField);
  return XActionHandlers::OnInteriorNode(action, object);
}

// The shader's attributes and stages are not walked.
ZelResult XVerifyAction::OnSimpleShader(XActionBase* action, XContainer* object) {
  XVerifyAction* self = Verify(action);
  self->CheckDuplicateReferences(object, kListField);
  self->CheckDuplicateTypes(object, kListField);
  return ZEL_OK;
}

// Missing parts give warnings only; one shape can get both, and the shared handler runs either
// way.
ZelResult XVerifyAction::OnShape(XActionBase* action, XContainer* object) {
  XVerifyAction* self = Verify(action);
  auto* shape = static_cast<XShape*>(object);
  if (!shape->GetGeometry())
    self->Report("Warning: No geometry attached to shape '%s' @ " XS_ADDRESS "\n", shape->GetName().c_str(),
                 Address(shape));
  if (!shape->GetShader())
    self->Report("Warning: No shader attached to shape '%s' @ " XS_ADDRESS "\n", shape->GetName().c_str(),
                 Address(shape));
  return XActionHandlers::OnShape(action, object);
}

ZelResult XVerifyAction::OnSkinShape(XActionBase* action, XContainer* object) {
  if (static_cast<XSkinShape*>(object)->m_Bones.GetCount() == 0)
    Verify(action)->Report("Warning: no bones in XSkinShape node @ " XS_ADDRESS "\n", Address(object));
  // Passing through OnShape gives skin shapes the geometry and shader checks too.
  return OnShape(action, object);
}

XComponentData* XVerifyAction::MethodsRecord() {
  // The entry of null pointers ends the table. Table and record are static, so the returned
  // pointer stays valid after the call. Groups and cores are bound straight to the shared handlers
  // and get no check from this class.
  static const XActionBindingRecordEntry kEntries[] = {{&CLSID_XContainer, &OnContainer, 1, 0},
                                                       {&CLSID_XInteriorNode, &OnInteriorNode, 1, 0},
                                                       {&CLSID_XGroup, &XActionHandlers::OnGroup, 1, 0},
                                                       {&CLSID_XCore, &XActionHandlers::OnCore, 1, 0},
                                                       {&CLSID_XNode, &OnNode, 1, 0},
                                                       {&CLSID_XSimpleShader, &OnSimpleShader, 1, 0},
                                                       {&CLSID_XShape, &OnShape, 1, 0},
                                                       {&CLSID_XSkinShape, &OnSkinShape, 1, 0},
                                                       {nullptr, nullptr, 0, 0}};
  static XComponentData record = XS_METHODS_RECORD("XVerifyAction_Methods", CLSID_XVerifyAction, kEntries);
  return &record;
}
