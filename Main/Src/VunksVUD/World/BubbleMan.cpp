/*
 * Moves a fixed array of bubbles on each graphic update and copies them into the sprite set's
 * position, size and enable arrays. Sources are counted down first, so a bubble released in an
 * update is also moved and shown in it. Live bubbles fill the array from index 0 without gaps, and
 * bubble i is drawn by sprite i. Without a sprite set the bubbles still move and expire, unseen.
 */
#include "VunksVUD/World/BubbleMan.h"

#include <algorithm>
#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/PhysicsWater.h"
#include "VunksVUD/World/GraphicClock.h"
#include "VunksVUD/World/MatchTheme.h"
#include "VunksVUD/World/ValueNoise1D.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/XString.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(BubbleMan, "BubbleMan", CLSID_BubbleMan, &g_VunksVUDUnit, 0);
XEntityClass BubbleMan::s_Class(&s_BubbleMan_Record, CustomDraw::StaticClass(), &ZelFactory<BubbleMan>);

namespace {

// The physics' way to the bubbles.
void AddBubbleToInstance(float x, float y) {
  if (BubbleMan* bubbles = BubbleMan::GetInstance()) bubbles->AddBubble(x, y);
}

// The clock the bubbles move by, shared by every bubble manager.
GraphicClock g_Clock;

}  // namespace

BubbleMan::BubbleMan() {
  s_Instance = this;
  PhysicsWater::addBubble = &AddBubbleToInstance;
}
BubbleMan::~BubbleMan() {
  // A manager created later has taken over the instance and the physics hook; the older one must
  // then leave both alone.
  if (s_Instance != this) return;
  s_Instance = nullptr;
  PhysicsWater::addBubble = nullptr;
}

// Graphic updates only.
uint32_t BubbleMan::GetUpdateType() { return 4; }
void BubbleMan::CleanUp() {}
void BubbleMan::Draw(XActionBase*, XCustomDraw*) {}

void BubbleMan::Initialize() {
  const ThemeMan::ThemeInfo* theme = FindMatchTheme();
  if (!theme) return;  // no sprite set named after a theme the list does not know
  XString name;
  name.Format("%s_Bubble", theme->name);
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance(name.c_str(), &made, 255, 0) < 0 || !made) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "BubbleMan: the sprite set \"%s\" is missing\n", name.c_str());
    return;
  }
  // The type is checked before the downcast; a resource of another kind is released and the
  // manager goes on without sprites.
  if (made->GetType() != kResourceTypeSpriteSet) {
    made->Release();
    return;
  }
  m_Sprites.Attach(static_cast<XSpriteSetInstance*>(made));
  m_Sprites->SetNumSprites(kMaxBubbles);
}

void BubbleMan::AddBubble(float x, float y) {
  if (m_BubbleCount >= kMaxBubbles) return;
  // Speed comes out at 10 to 30, frequency at 0.1 to 0.2, amplitude at 0.2 to 0.4 and size at 0.9
  // to 1.5.
  const float r1 = ZelLocalRandFloat(), r2 = ZelLocalRandFloat(), r3 = ZelLocalRandFloat();
  const float frequency = 0.1f + 0.1f * r2;
  m_Bubbles[m_BubbleCount++] = Bubble{x, y, 10.0f + 20.0f * r1, 2.0f * frequency, frequency, 0.9f + 0.6f * r3};
}

void BubbleMan::AddBubbleSource(int32_t shortest, int32_t longest, float x, float y) {
  if (m_SourceCount >= kMaxSources) return;
  m_Sources[m_SourceCount++] = Source{x, y, shortest, longest, 0};
}

uint32_t BubbleMan::GraphicUpdate(uint32_t timeMs) {
  UpdateSources();
  UpdateBubbles(timeMs);
  return 0;
}

void BubbleMan::UpdateSources() {
  for (uint32_t i = 0; i < m_SourceCount; ++i) {
    Source& s = m_Sources[i];
    // A new source starts at 0, so its first step gives -20 and releases at once. With 1000 to
    // 3000 ms and r = 0.5 the countdown restarts at 2000, which is 100 updates.
    s.countdown -= kSourceStep;  // per update, whatever the time elapsed
    if (s.countdown > 0) continue;
    AddBubble(s.x, s.y);
    const float r = ZelLocalRandFloat();
    s.countdown = s.shortest + static_cast<int32_t>(r * static_cast<float>(s.longest - s.shortest));
  }
}

void BubbleMan::UpdateBubbles(uint32_t timeMs) {
  const float dt = g_Clock.Step(timeMs);
  const float level = WaterMan::CurrentLevel();
  XCoord3f* positions = m_Sprites ? m_Sprites->EditPositions() : nullptr;
  XVector2f* sizes = m_Sprites ? m_Sprites->EditSizes() : nullptr;
  uint8_t* enables = m_Sprites ? m_Sprites->EditEnables() : nullptr;
  for (uint32_t i = 0; i < m_BubbleCount;) {
    Bubble& b = m_Bubbles[i];
    b.y += b.speed * dt;
    const float along = std::fabs(b.y) * b.frequency;
    b.x += b.amplitude * ValueNoise1D(along) + 0.5f * b.amplitude * ValueNoise1D(2.0f * along);
    if (b.y > level) {
      // Past the surface: the last bubble takes its place and is looked at next.
      m_Bubbles[i] = m_Bubbles[--m_BubbleCount];
      continue;
    }
    if (positions && sizes && enables) {
      positions[i].x = b.x;  // z is left as it is
      positions[i].y = b.y;
      sizes[i] = XVector2f{b.size, b.size};
      enables[i] = 1;
    }
    ++i;
  }
  if (!enables) return;
  // Shown sprites form a run from index 0, so clearing can stop at the first one already off:
  // after 5 shown and 3 left, sprites 3 and 4 are cleared.
  for (uint32_t i = m_BubbleCount; i < kMaxBubbles && enables[i]; ++i) enables[i] = 0;
}
