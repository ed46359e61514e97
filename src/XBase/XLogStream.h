// The log writers: an XLogStream is a prefix stream; XEventLogStream is the writer the log
// makes for each set and severity, writing exactly as its base.
#pragma once
#include "XBase/XPrefixStream.h"

class XLogStream : public XPrefixStream {
 public:
  using XPrefixStream::XPrefixStream;
};

class XEventLogStream : public XLogStream {
 public:
  using XLogStream::XLogStream;
};
