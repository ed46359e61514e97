#include "Xrm/XFontManager.h"

namespace {
XFontManager* g_Instance = nullptr;
}

XFontManager::XFontManager() { g_Instance = this; }
XFontManager::~XFontManager() {
  if (g_Instance == this) g_Instance = nullptr;
}
XFontManager* XFontManager::GetInstance() { return g_Instance; }
void XFontManager::Update() { ++m_Updates; }
void XFontManager::MarkCharsUsed(const uint16_t*, uint32_t) {}
