/*
 * Keeps a borrowed pointer to the installed controller interface and falls back to a static
 * default object, so GetInstance never returns null.
 */
#include "VunksiPhoneZIZ/Classes/ExternalControllerInterface.h"

namespace {
ExternalControllerInterface g_Unsupported;
ExternalControllerInterface* g_Installed = nullptr;
}  // namespace

ExternalControllerInterface* ExternalControllerInterface::GetInstance() {
  return g_Installed ? g_Installed : &g_Unsupported;
}

void ExternalControllerInterface::SetInstance(ExternalControllerInterface* controllers) {
  g_Installed = controllers;
}
