/*
 * Makes a window and a card face one object, with the face filling the window. The record's card
 * fields wait in m_Face until Initialize can add the bin, size and owner and have the face built;
 * each GraphicUpdate then brings the face up to date after the window.
 */
#include "VunksVUD/Ui/Q7_CardWindow.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(Q7_CardWindow, "Q7_CardWindow", CLSID_Q7_CardWindow, &g_VunksVUDUnit, 0);
XEntityClass Q7_CardWindow::s_Class(&s_Q7_CardWindow_Record, BaseWindowSource::StaticClass(),
                                    &ZelFactory<Q7_CardWindow>);

namespace {
constexpr uint8_t kFaceLayer = 28;
}

Q7_CardWindow::Q7_CardWindow() {
  ++s_Live;
}

Q7_CardWindow::~Q7_CardWindow() {
  --s_Live;
  m_Face.ownerWindow.Reset();
  m_Face.parent.Reset();
}

void Q7_CardWindow::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  const auto* d = dynamic_cast<const ScreenControlStruct_Card*>(&desc);
  if (!d) return;
  m_Face.card = d->card;
  m_Face.view = d->view;
  m_Face.visible = 1;
  m_Face.enabled = d->enabled;
  m_Face.blocked = d->blocked;
  m_Face.used = d->used;
}

void Q7_CardWindow::Initialize() {
  BaseWindowSource::Initialize();
  m_Face.sceneBin = ResolveSceneBin(kFaceLayer);
  m_Face.width = GetSize().x;
  m_Face.height = GetSize().y;
  m_Face.ownerWindow = this;
  (void)Q7_DrawCard::Setup(&m_Face);
}

uint32_t Q7_CardWindow::LogicUpdate(uint32_t timeMs) {
  BaseWindowSource::LogicUpdate(timeMs);
  return 20;
}

uint32_t Q7_CardWindow::GraphicUpdate(uint32_t timeMs) {
  const uint32_t next = BaseWindowSource::GraphicUpdate(timeMs);
  const XVector2f size = GetSize();
  // SetSize on the face marks a new layout even for the same numbers, so the comparison keeps a
  // window at rest from laying out its face every frame.
  if (size.x != GetFaceWidth() || size.y != GetFaceHeight()) Q7_DrawCard::SetSize(size.x, size.y);
  Q7_DrawCard::Update(timeMs);
  return next;
}

void Q7_CardWindow::CleanUp() {
  BaseWindowSource::CleanUp();
  Q7_DrawCard::CleanUp();
  m_Face.ownerWindow.Reset();
}
