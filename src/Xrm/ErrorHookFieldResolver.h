// The input hook the data-resource store hands the archive reader of its banks: fields an
// object asked for in vain are reported as load errors of level 4, fields the data held that
// no object took as level 5. The header fields every container archives, and the element ids
// of text archives, are no error.
#pragma once
#include <cstdint>

#include "XBase/IXObjectStream.h"

class XDataResourceManager;

class ErrorHookFieldResolver : public IXObjectInputHook {
 public:
  explicit ErrorHookFieldResolver(XDataResourceManager* owner) : m_Owner(owner) {}

  // Nothing is recorded: 0.
  ZelResult RecordInstance(uint32_t index, IXSerializable* object);
  ZelResult RecordReference(IXSerializable* object);
  // "InternalFlags", "UserFlags" and "DxFieldCount" are ignored; any other field reports
  // level 4. 0.
  ZelResult HandleMissingFieldEvent(IXSerializable* object, const char* field);
  // "id" is ignored; any other field reports level 5. 0.
  ZelResult HandleUnknownFieldEvent(IXSerializable* object, const char* field, const char* typeName);

  ZelResult OnObjectRead(uint32_t index, IXSerializable* object) override { return RecordInstance(index, object); }
  void OnUnreadElement(IXSerializable* object, const char* name, const char*) override {
    HandleUnknownFieldEvent(object, name, nullptr);
  }
  void OnUnreadAttribute(IXSerializable* object, const char* name, const char*) override {
    HandleUnknownFieldEvent(object, name, nullptr);
  }
  void OnMissingValue(IXSerializable* object, const char* name) override { HandleMissingFieldEvent(object, name); }

 private:
  XDataResourceManager* m_Owner;
};
