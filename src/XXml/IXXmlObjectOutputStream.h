// The object output stream of the XML archive: the operations of every object output stream,
// plus the switch that leaves values marked as defaults out of the document.
#pragma once
#include "XBase/IXObjectStream.h"
#include "XXml/XXmlIds.h"

class IXXmlObjectOutputStream : public IXObjectOutputStream {
 public:
  // On (the initial setting): a value written with is-default set produces nothing.
  virtual ZelResult SetSkipDefaults(bool skip) = 0;
};
