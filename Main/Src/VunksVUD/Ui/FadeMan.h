// The screen fade: takes the requests to fade the display to black (kind 1, before loading)
// and back (kind 2, after it) and records them: kind, opacity, the step per 20 ms tick and
// whether a fade runs. Its update moves nothing and it draws no overlay, so no fade is seen.
// One instance, created at start-up, behind the global pointer.
#pragma once
#include <cstdint>

#include "XApp/Service.h"
#include "XApp/XServiceClass.h"

class FadeMan : public Service {
  ZEL_DECLARE_CLASS(FadeMan, XServiceClass)

 public:
  static constexpr int32_t kFadeOut = 1;
  static constexpr int32_t kFadeIn = 2;

  FadeMan();
  ~FadeMan() override;

  // Null while there is none.
  static FadeMan* GetInstance();

  // Records a fade of that kind: step = rate x 20 / 1000, x 0.75 unless fast; a fade in starts
  // opaque, a fade out clear, any other kind keeps the opacity. The second argument is not used.
  void StartFade(int32_t kind, int32_t ignored, bool fast, float rate);
  // No fade runs.
  void StopFade();
  // Changes nothing; 20 ms to the next call.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;

  float GetAlpha() const { return m_Alpha; }
  float GetStep() const { return m_Step; }
  int32_t GetKind() const { return m_Kind; }
  bool IsFinished() const { return m_Finished; }

 private:
  float m_Alpha = 0.0f;
  float m_Step = 0.0f;
  int32_t m_Kind = 0;
  bool m_Finished = true;
};
