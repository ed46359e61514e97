#include "VunksVUD/Framework/RawInputTranslator.h"

namespace {
RawInputTranslator* g_Instance = nullptr;
}

RawInputTranslator::RawInputTranslator() { g_Instance = this; }
RawInputTranslator::~RawInputTranslator() {
  if (g_Instance == this) g_Instance = nullptr;
}
RawInputTranslator* RawInputTranslator::GetInstance() { return g_Instance; }
void RawInputTranslator::Update() { ++m_Updates; }
