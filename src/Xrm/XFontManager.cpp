/*
 * Keeps track of the current font manager and passes each request on to the bound implementation,
 * if there is one. The constructor and destructor maintain g_Instance, which GetInstance reads
 * and, when it is null, fills by making a manager.
 */
#include "Xrm/XFontManager.h"

#include <memory>

namespace {
XFontManager* g_Instance = nullptr;

// The instance GetInstance made, destroyed at the end of the process.
std::unique_ptr<XFontManager>& MadeOnFirstUse() {
  static std::unique_ptr<XFontManager> made;
  return made;
}
}  // namespace

XFontManager::XFontManager() { g_Instance = this; }

XFontManager::~XFontManager() {
  // A later manager may have taken over: after A and then B are constructed, destroying A must
  // leave B registered.
  if (g_Instance == this) g_Instance = nullptr;
  if (m_Imp) m_Imp->Cleanup();
}

XFontManager* XFontManager::GetInstance() {
  // The constructor sets g_Instance, so the return below sees the new object. If an older one is
  // still held here, it is destroyed after that and leaves g_Instance alone.
  if (!g_Instance) MadeOnFirstUse() = std::make_unique<XFontManager>();
  return g_Instance;
}

void XFontManager::Shutdown() {
  if (m_Imp) m_Imp->Cleanup();
}

void XFontManager::Initialise(XMultiTexFont* font) {
  if (m_Imp) m_Imp->Initialise(font);
}
void XFontManager::AddText(const uint16_t* codes) {
  if (m_Imp) m_Imp->AddText(codes);
}
void XFontManager::AddChar(uint16_t code, XMultiTexFontPage* target) {
  if (m_Imp) m_Imp->AddChar(code, target);
}
void XFontManager::MarkCharsUsed(const uint16_t* glyphs, uint32_t count) {
  if (m_Imp) m_Imp->MarkCharsUsed(glyphs, count);
}
void XFontManager::EnsureChar(uint16_t code) {
  if (m_Imp) m_Imp->EnsureChar(code);
}
void XFontManager::AgeChars() {
  if (m_Imp) m_Imp->AgeChars();
}
void XFontManager::DrawDebug() {
  if (m_Imp) m_Imp->DrawDebug();
}
const uint16_t* XFontManager::GetCharacterMap() { return m_Imp ? m_Imp->GetCharacterMap() : nullptr; }
float XFontManager::GetKerningStep() { return m_Imp ? m_Imp->GetKerningStep() : 0.0f; }
uint8_t XFontManager::GetKernColumnCount() { return m_Imp ? m_Imp->GetKernColumnCount() : 0; }
uint8_t XFontManager::GetKernColumnCountAlt() { return m_Imp ? m_Imp->GetKernColumnCountAlt() : 0; }
uint8_t XFontManager::GetKernBandCount() { return m_Imp ? m_Imp->GetKernBandCount() : 0; }
