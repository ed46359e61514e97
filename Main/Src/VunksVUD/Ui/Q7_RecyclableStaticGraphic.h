// A static graphic that shows an image file (a downloaded player's picture, a flag) through the
// picture cache: it holds a cache slot only while it is visible, shows the loading spinner
// (graphic 145) while the file cannot be had and asks again every frame, and gives the slot back
// when it is hidden or cleaned up. Showing another graphic of its frame list (SetFrame,
// SetFrameIds) drops the image file.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "XBase/XString.h"

class Q7_RecyclableStaticGraphic : public Q7_StaticGraphic {
  ZEL_DECLARE_CLASS(Q7_RecyclableStaticGraphic, XEntityClass)

 public:
  static constexpr int32_t kGraphicBlank = 14;         // kGraphicID_Blank, shown before a request
  static constexpr int32_t kGraphicLoadingMesh = 145;  // kGraphicID_LoadingMesh

  static Q7_RecyclableStaticGraphic* Cast(BaseWindow* window) {
    return dynamic_cast<Q7_RecyclableStaticGraphic*>(window);
  }

  // The static graphic's set-up; a record with an image path shows that file (the frame list
  // the one shown graphic), else the record's frames.
  void Setup(const BaseScreenControlStruct& desc) override;
  // Before the static graphic's own update: a change of visibility or of the shown graphic
  // gives the slot back and asks for the image again while visible.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // A graphic that repeats no held press changes only what drawing reads in its logic update.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;

  // Another file: asked for at the next update when the control was visible at the last
  // request (else once it is shown).
  void SetImagePath(const char* path);
  // Gives the slot back and asks for the image again.
  void Refresh();

  const XString& GetImagePath() const { return m_ImagePath; }
  const XString& GetSlotName() const { return m_SlotName; }
  int32_t GetShownGraphicId() const { return m_ShownGraphicId; }
  bool IsRetrying() const { return m_Retry; }

 private:
  void GiveSlotBack();
  void RequestImage();
  void ShowOnly(int32_t graphicId);

  XString m_ImagePath;  // empty: the frame list's graphics
  XString m_SlotName;   // the held slot's placeholder; empty: none
  int32_t m_ShownGraphicId = kGraphicBlank;
  bool m_LastVisible = false;
  bool m_Retry = false;
  bool m_Changed = false;
};
