/*
 * Owns the backdrop's emitters in three lists and updates them in list order. Initialize adds one
 * custom-draw node per list, AddEmitter hands out emitters for the caller to configure and start,
 * and CleanUp destroys them and removes the nodes.
 */
#include "VunksVUD/World/MiniEmitterMan.h"

#include "VunksVUD/Data/XCustomDraw.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(MiniEmitterMan, "MiniEmitterMan", CLSID_MiniEmitterMan, &g_VunksVUDUnit, 0);
XEntityClass MiniEmitterMan::s_Class(&s_MiniEmitterMan_Record, CustomDraw::StaticClass(),
                                     &ZelFactory<MiniEmitterMan>);

namespace {
// The node bins, in list order.
constexpr uint8_t kNodeBins[MiniEmitterMan::kLists] = {12, 2, 3};
}  // namespace

MiniEmitterMan::MiniEmitterMan() { s_Instance = this; }
MiniEmitterMan::~MiniEmitterMan() {
  // Only the current instance clears the global pointer, so destroying an older one does not
  // unhook its successor.
  if (s_Instance == this) s_Instance = nullptr;
}

uint32_t MiniEmitterMan::GetUpdateType() { return 4; }

uint32_t MiniEmitterMan::ListOf(uint32_t sceneBin) { return sceneBin == 3 ? 2 : sceneBin == 2 ? 1 : 0; }

void MiniEmitterMan::Initialize() {
  for (uint32_t l = 0; l < kLists; ++l) m_Nodes[l] = AddCustomDrawNode(this, m_DrawInstances[l], kNodeBins[l], kNodeBins[l]);
}

void MiniEmitterMan::CleanUp() {
  for (uint32_t l = 0; l < kLists; ++l) {
    // Emitters are destroyed here, so pointers handed out by AddEmitter or GetEmitter end with
    // this call.
    for (uint32_t i = 0; i < m_Counts[l]; ++i) m_Emitters[l][i].reset();
    m_Counts[l] = 0;
    if (m_Nodes[l]) RemoveCustomDrawNode(this, m_Nodes[l]);
    m_Nodes[l] = nullptr;
  }
}

void MiniEmitterMan::Draw(XActionBase*, XCustomDraw*) {}

MiniEmitter* MiniEmitterMan::AddEmitter(uint8_t sceneBin) {
  const uint32_t l = ListOf(sceneBin);
  // Callers must expect null: the ninth emitter for a list is refused.
  if (m_Counts[l] >= kMaxPerList) return nullptr;
  m_Emitters[l][m_Counts[l]] = std::make_unique<MiniEmitter>();
  MiniEmitter* emitter = m_Emitters[l][m_Counts[l]++].get();
  // The exact bin is kept, although every bin other than 2 and 3 shares list 0; Start creates the
  // sprite set in it.
  emitter->sceneBin = sceneBin;
  return emitter;
}

MiniEmitter* MiniEmitterMan::GetEmitter(uint32_t list, uint32_t i) const {
  return list < kLists && i < m_Counts[list] ? m_Emitters[list][i].get() : nullptr;
}

uint32_t MiniEmitterMan::GraphicUpdate(uint32_t timeMs) {
  for (uint32_t l = 0; l < kLists; ++l)
    for (uint32_t i = 0; i < m_Counts[l]; ++i) m_Emitters[l][i]->Update(timeMs);
  return 0;
}
