// A window that shows one card face (control type 10), as the card detail panel shows its card
// large. The face follows the window's size as its edges move, in the same frame.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/Q7_DrawCard.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/ZelPtr.h"

// Code 10: a card face.
class ScreenControlStruct_Card : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_Card() { ScreenControlStruct_Card::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kControl_Card || BaseScreenControlStruct::IsOfType(code); }
  void Reset() override {
    BaseScreenControlStruct::Reset();
    card = -1;
    view = 1;
    blocked = used = 0;
    enabled = 1;
    typeCode = kControl_Card;
  }
  int32_t card;
  int32_t view;
  uint8_t blocked, used, enabled;
};

class Q7_CardWindow : public BaseWindowSource, public Q7_DrawCard {
  ZEL_DECLARE_CLASS(Q7_CardWindow, XEntityClass)

 public:
  Q7_CardWindow();
  ~Q7_CardWindow() override;

  static Q7_CardWindow* Cast(BaseWindow* window) { return dynamic_cast<Q7_CardWindow*>(window); }
  // Live windows, for the tests that count what screens leave behind.
  static uint32_t GetLiveCount() { return s_Live; }

  // The window's settings from the record, then the face's from a card record.
  void Setup(const BaseScreenControlStruct& desc) override;
  // The base's, then the face in the window's layer-28 bin, hung from the window's node.
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The base's update; a new window size goes to the face; then the face's update.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  using EdgeCollectionEntity::SetPosition;
  using EdgeCollectionEntity::SetSize;
  Q7_DrawCard& Face() { return *this; }
  const Q7_DrawCard& Face() const { return *this; }
  const DrawCardStruct& GetFaceDescription() const { return m_Face; }

 private:
  static inline uint32_t s_Live = 0;
  DrawCardStruct m_Face = DrawCardStruct::ForControl();
};
