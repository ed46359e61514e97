// The field-record helper of the unit's record classes: field Name in m_Name with the
// accessors GetName and SetName, V the value as the descriptor passes it.
#pragma once
#include "XBase/PrimitiveTypes.h"
#include "XCtr/XFieldDescriptor.h"

#define XSOUND_FIELD(Class, V, Name, number, type)                                                       \
  static const XSFFieldRecord<V> k_##Name = {                                                           \
      {#Name, XCTR_FIELD_OFFSET(Class, m_##Name), number, kXFieldStandard, type, nullptr, nullptr}, \
      XCTR_GETTER(Class, Get##Name, V), XCTR_SETTER(Class, Set##Name, V), 0}
