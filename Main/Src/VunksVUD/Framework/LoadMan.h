// The loading screen shown while bundles load and task trees are built. It draws nothing:
// showing it has no effect, and hiding it drops what it holds and marks it hidden.
#pragma once
#include <cstdint>

#include "XApp/Service.h"
#include "XBase/ZelPtr.h"

class LoadMan : public Service {
  ZEL_DECLARE_CLASS(LoadMan, XServiceClass)

 public:
  // States: 3 from construction until the first Hide, 0 once hidden.
  static constexpr uint32_t kStateShown = 3;
  static constexpr uint32_t kStateHidden = 0;

  LoadMan();
  ~LoadMan() override;

  // Null while none exists.
  static LoadMan* GetInstance();

  // Callers pass 1 or 2; nothing is drawn.
  void Show(uint32_t kind);
  // Unless held or already hidden: releases the loading screen and its resource, state 0.
  void Hide();

  // Set around loading the start bundles at boot, so that Hide waits until that is done.
  void SetHold(bool hold) { m_Hold = hold ? 1 : 0; }
  bool IsHeld() const { return m_Hold != 0; }
  uint32_t GetState() const { return m_State; }

  // The base update, then 40 ms until the next.
  uint32_t LogicUpdate(uint32_t timeMs) override;

 private:
  ZelPtr<ZelIUnknown> m_Instance;  // the loading-screen instance
  ZelPtr<ZelIUnknown> m_Resource;  // and its resource
  uint32_t m_State = kStateShown;
  uint8_t m_Hold = 0;
};
