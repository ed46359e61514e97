// The XML object archive of an emitter definition as the particle tool writes it: every field
// written, defaults too, so that two definitions with the same fields give the same text.
#pragma once
#include <string>

#include "XBase/XMemoryStream.h"
#include "XBase/ZelPtr.h"
#include "XXml/XXmlObjectOut.h"

// "" when it cannot be written.
inline std::string EmitterXml(IXSerializable* object) {
  ZelPtr<XMemoryStream> mem(ZelCreateMemoryStream(false));
  ZelIUnknown* created = XXmlObjectOut::StaticClass()->CreateInstance();
  ZelPtr<XXmlObjectOut> writer(created ? static_cast<XXmlObjectOut*>(static_cast<IXXmlObjectOutputStream*>(created))
                                       : nullptr);
  if (!writer || !mem) return {};
  writer->SetStream(mem.Get());
  writer->SetSkipDefaults(false);
  if (writer->WriteObject(object, nullptr, false) < 0) return {};
  writer->SetStream(nullptr);
  return std::string(reinterpret_cast<const char*>(mem->GetData()), mem->GetSize());
}
