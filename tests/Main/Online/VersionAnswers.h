// The three callbacks of a version query for the tests, recording which was posted.
#pragma once
#include <string>
#include <vector>

#include "VunksVUD/Framework/GenericCallback.h"

struct VersionAnswers {
  std::vector<std::string> got;
  void UpToDate() { got.push_back("up to date"); }
  void Newer() { got.push_back("newer"); }
  void Failed() { got.push_back("failed"); }
  ZelPtr<FrontEndCallback> Make(void (VersionAnswers::*fn)()) {
    return GenericCallback::ZeroParam<VersionAnswers>::Make(fn, this);
  }
};
