/*
 * Plays clips on an animation instance by turning a schedule of starts, ends and fades into clip
 * weights and time mappings. Play puts an entry in the active list or, when it has a delay, in the
 * pending list. Update then ends, wraps and starts entries at the current clock, settles which
 * clips fade against each other, hands the weights over and lets the instance blend. Times in the
 * entries are absolute values of the scheduler's clock. An instance with a library has to be set
 * before Play can accept a clip.
 */
#include "XSAnim/XAnimScheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "XSAnim/XSAnimUnit.h"

ZEL_CLASS_RECORD(XAnimScheduler, "XAnimScheduler", CLSID_XAnimScheduler, &g_XSAnimUnit, 0);
ZelClass XAnimScheduler::s_Class(&s_XAnimScheduler_Record, nullptr, &ZelFactory<XAnimScheduler>, kZelCategoryPlain,
                                 nullptr);

ZEL_BEGIN_INTERFACE_MAP(XAnimScheduler)
ZEL_INTERFACE_ENTRY(IXAnimScheduler)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {

using Entry = ScheduledClipInfo;

// The overlapping entries of one fade-in while ResolveFadeIns looks at it: one list for the
// program (the logic thread), emptied after each use.
std::vector<uint32_t> g_OverlapScratch;

// Whole periods a looping entry moves by repeated addition before the wrap jumps instead; a
// clock that far ahead only comes from a SetTime, never from frame steps.
constexpr uint32_t kMaxWrapSteps = 1024;

// A fade window of no length (or reversed) has nothing to fade over: it settles at once.
bool IsSettled(const Entry& e) { return !(e.fadeEnd > e.fadeStart); }

// Handles are the 16-bit values Play returns; a negative value names no entry.
bool Matches(const Entry& e, int32_t handle) {
  // The range check comes before the cast, which would otherwise turn -1 into the valid handle
  // 0xFFFF.
  return handle >= 0 && handle <= 0xFFFF && e.GetHandle() == static_cast<uint16_t>(handle);
}

}  // namespace

// Sets the clip weights on the instance to 0, so that it doesn't go on blending clips nobody
// schedules.
XAnimScheduler::~XAnimScheduler() { Stop(-1); }

bool XAnimScheduler::ClipAttributeMask::Overlaps(const ClipAttributeMask& other) const {
  // Words missing from the shorter mask count as empty.
  const size_t n = std::min(words.size(), other.words.size());
  for (size_t i = 0; i < n; ++i)
    if (words[i] & other.words[i]) return true;
  return false;
}

// A clip number past the masks, or any clip before an instance is set, gets the empty mask, which
// overlaps nothing.
const XAnimScheduler::ClipAttributeMask& XAnimScheduler::MaskOf(const Entry& entry) const {
  static const ClipAttributeMask kNone;
  return entry.GetClip() < m_Masks.size() ? m_Masks[entry.GetClip()] : kNone;
}

// The weight belongs to the clip, not to the entry: two entries playing the same clip share it and
// the last write counts.
void XAnimScheduler::SetWeight(const Entry& entry, float weight) {
  if (m_Instance) m_Instance->SetClipWeight(entry.GetClip(), weight);
}

float XAnimScheduler::GetWeight(const Entry& entry) {
  AnimInstanceClipState* state = m_Instance ? m_Instance->GetClipState(entry.GetClip()) : nullptr;
  return state ? state->weight : 0.0f;
}

ZelResult XAnimScheduler::SetAnimInstance(IXAnimInstance* instance) {
  // Set before Stop, so the weights that are zeroed belong to the new instance. The masks are
  // built from its library here, so call this again after the instance gets another library.
  m_Instance = instance;
  Stop(-1);
  BuildClipMasks();
  return ZEL_OK;
}

void XAnimScheduler::BuildClipMasks() {
  m_Masks.clear();
  IXAnimClipLibrary* library = m_Instance ? m_Instance->GetClipLibrary() : nullptr;
  if (!library) return;
  const AnimClipLibraryInfo& info = library->GetInfo();
  const uint32_t attributes = info.attributeCount;
  // 32 attributes need one word and 33 need two. Zero is handled apart because attributes - 1
  // would wrap round.
  const size_t words = attributes ? (attributes - 1) / 32 + 1 : 0;
  m_Masks.resize(info.clipCount);
  for (uint32_t c = 0; c < info.clipCount; ++c) {
    ClipAttributeMask& mask = m_Masks[c];
    mask.words.assign(words, 0u);
    // Channels without keys leave no bit, so they don't make two clips overlap.
    const AnimChannelTable* channels = library->GetChannels(c);
    if (!channels) continue;
    for (const AnimChannel& channel : *channels)
      if (!channel.keys.empty() && channel.attribute < attributes)
        mask.words[channel.attribute / 32] |= 1u << (channel.attribute % 32);
  }
}

void XAnimScheduler::MapClipTime(const Entry& entry) {
  if (!m_Instance) return;
  IXAnimClipLibrary* library = m_Instance->GetClipLibrary();
  const AnimClipInfo* clip = library ? library->GetClipInfo(entry.GetClip()) : nullptr;
  // An entry from 3 to 5 playing a clip of duration 4 gets rate 4 / 2 = 2 and offset -6: local
  // time is 0 at clock 3 and 4 at clock 5.
  const float span = entry.end - entry.start;
  // A clip of no length stays at local time 0; one that never ends (speed 0) too.
  const float rate = clip && span != 0.0f ? clip->duration / span : 0.0f;
  m_Instance->SetClipTime(entry.GetClip(), -(entry.start * rate), rate);
}

// ---- Playing ------------------------------------------------------------------------------

int32_t XAnimScheduler::Play(uint32_t clip, bool loop, bool reserved, bool manualWeight, float delay, float speed,
                             float blend) {
  // The number is used up even when the call is refused. After 0xFFFF the count goes on at 0.
  const uint32_t handle = m_NextHandle;
  m_NextHandle = (m_NextHandle + 1) & 0xFFFFu;
  IXAnimClipLibrary* library = m_Instance ? m_Instance->GetClipLibrary() : nullptr;
  const AnimClipInfo* info = library ? library->GetClipInfo(clip) : nullptr;
  // A larger clip number would spill into the other bits of the packed word.
  if (!info || clip > Entry::kClipMask) return -1;
  float remaining = 0.0f;
  if (delay < 0.0f) {
    // With a looping entry in the schedule there is no end to wait for, so the call fails. With
    // nothing scheduled the wait is 0 and the clip starts at once.
    if (!GetRemainingTime(&remaining)) return -1;
    delay = remaining;  // starts when everything scheduled has ended
  }
  // A negative blend fades over what is left of the schedule at the start: with 5 seconds
  // remaining, a delay of 3 gives a blend of 2 and a delay of 6 gives none. If something loops,
  // the remaining time reported up to that entry is used.
  if (blend < 0.0f) {
    GetRemainingTime(&remaining);
    blend = delay > remaining ? 0.0f : remaining - delay;
  }
  Entry e;
  e.start = m_Clock + delay;
  e.end = speed == 0.0f ? std::numeric_limits<float>::infinity() : e.start + info->duration / speed;
  e.fadeStart = e.start;
  // The fade can't outlast the clip's first pass.
  e.fadeEnd = std::min(e.end, e.start + blend);
  const uint32_t state = e.fadeEnd == e.start ? Entry::kOn : Entry::kFadingIn;
  e.packed = clip | (loop ? Entry::kLoopBit : 0u) | (reserved ? Entry::kReservedBit : 0u) |
             (manualWeight ? Entry::kManualWeightBit : 0u) | (state << Entry::kStateShift) |
             (handle << Entry::kHandleShift);
  // An immediate start changes the lists now, but the new clip's weight is first set by the next
  // Update.
  if (delay == 0.0f)
    ActivateClip(e);
  else
    m_Pending.push_back(e);
  return static_cast<int32_t>(handle);
}

// Fits a new entry in among the active ones: every clip it overlaps is removed or turned into a
// fade-out, and the new one fades in until the last time collected in latest. Entries with manual
// weight neither push others out nor are pushed out.
void XAnimScheduler::ActivateClip(Entry n) {
  const float fadeLength = n.fadeEnd - n.fadeStart;
  float latest = m_Clock;
  bool overlapped = false;
  if (!n.HasManualWeight()) {
    for (size_t i = 0; i < m_Active.size();) {
      Entry& o = m_Active[i];
      if (o.HasManualWeight() || !Overlap(o, n)) {
        ++i;
        continue;
      }
      overlapped = true;
      bool remove = false;
      // A clip that starts without a fade replaces the overlapped ones immediately.
      if (fadeLength == 0.0f) {
        remove = true;
      } else {
        switch (o.GetState()) {
          case Entry::kOn:
            o.SetState(Entry::kFadingOut);
            o.fadeStart = n.fadeStart;
            // A clip that ends during the new fade fades out by its own end. If n fades from 0 to
            // 2 and o ends at 1.5, o is gone at 1.5 and, with no other overlap, n is fully in at
            // 1.5 too.
            if (!o.Loops() && o.end <= n.fadeEnd) {
              o.fadeEnd = o.end;
              latest = std::max(latest, o.end);
            } else {
              o.fadeEnd = n.fadeEnd;
              latest = n.fadeEnd;
            }
            remove = IsSettled(o);
            break;
          case Entry::kFadingOut:
            if (IsSettled(o)) {
              remove = true;
            } else if (o.fadeEnd > n.fadeEnd) {
              // o keeps its current weight now and reaches 0 at n's fade end.
              const float k = (o.fadeEnd - m_Clock) / (o.fadeEnd - o.fadeStart);
              if (k == 0.0f) {
                remove = true;
              } else {
                // The start is moved back so that the weight doesn't jump. A fade-out from 0 to 4
                // has weight 0.5 at clock 2; to end at 3 it now starts at 3 - 1 / 0.5 = 1, and (3
                // - 2) / (3 - 1) is still 0.5.
                o.fadeStart = n.fadeEnd - (n.fadeEnd - m_Clock) / k;
                o.fadeEnd = n.fadeEnd;
                latest = n.fadeEnd;
                remove = IsSettled(o);
              }
            } else {
              latest = std::max(latest, o.fadeEnd);
            }
            break;
          case Entry::kFadingIn: {
            o.SetState(Entry::kFadingOut);
            const float span = o.fadeEnd - o.fadeStart;
            // k is how far the fade-in has come, and so the weight the fade-out has to begin with.
            // At 0 there is nothing to fade out and the entry goes.
            float k = span == 0.0f ? 1.0f : (m_Clock - o.fadeStart) / span;
            if (k == 0.0f) {
              remove = true;
            } else {
              k = std::min(k, 1.0f);
              o.fadeStart = n.fadeEnd - (n.fadeEnd - m_Clock) / k;
              o.fadeEnd = n.fadeEnd;
              remove = IsSettled(o);
            }
            break;
          }
          default:
            break;
        }
      }
      if (remove) {
        // Has to come before the erase, which ends the life of o. Without it the instance would
        // keep the clip's last weight, as no entry is left to change it.
        SetWeight(o, 0.0f);
        m_Active.erase(m_Active.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }
  if (overlapped && latest > n.fadeStart) {
    n.SetState(Entry::kFadingIn);
    n.fadeEnd = latest;
  } else {
    // Nothing to fade over, or no time to fade in: on at once.
    n.SetState(Entry::kOn);
    // An empty fade window marks the entry as settled.
    n.fadeStart = n.start;
    n.fadeEnd = n.start;
  }
  m_Active.push_back(n);
  MapClipTime(n);
}

// ---- The update ---------------------------------------------------------------------------

ZelResult XAnimScheduler::Update() {
  // The order matters: finished clips go before pending ones start, so a new clip doesn't fade
  // against one that has ended, and sharing works on the weights just applied. The instance gets
  // the clock last, before it samples.
  if (!m_Instance) return ZEL_E_FAIL;
  AdvanceActiveClips();
  StartPendingClips();
  ResolveFadeIns();
  ApplyFadeWeights();
  ShareFadeWeights();
  m_Instance->SetTime(m_Clock);
  return m_Instance->Update();
}

// Moves start and end by whole periods until end lies past the clock, so 0 to 2 at clock 5 becomes
// 4 to 6. The fade window stays where it is. False means that the entry can't go on looping.
bool XAnimScheduler::WrapLoop(Entry& e) const {
  const float period = e.end - e.start;
  if (!(period > 0.0f) || !std::isfinite(period)) return false;
  const float behind = (m_Clock - e.end) / period;
  if (behind > static_cast<float>(kMaxWrapSteps)) {
    // For 0 to 2 at clock 5000, behind is 2499, so the jump leads to 4998 to 5000 and the loop
    // below adds the last step to 5002.
    const float whole = std::floor(behind);
    e.start += whole * period;
    e.end += whole * period;
  }
  for (uint32_t steps = 0; e.end <= m_Clock; ++steps) {
    const float next = e.end + period;
    if (steps >= kMaxWrapSteps || next == e.end) return false;  // the period is lost in the times
    e.start += period;
    e.end = next;
  }
  return true;
}

void XAnimScheduler::AdvanceActiveClips() {
  for (size_t i = 0; i < m_Active.size();) {
    Entry& e = m_Active[i];
    const uint32_t state = e.GetState();
    // A finished fade-out leaves without writing its end pose, because other clips have taken over
    // its attributes.
    if (state == Entry::kFadingOut && (m_Clock >= e.fadeEnd || IsSettled(e))) {
      SetWeight(e, 0.0f);
      m_Active.erase(m_Active.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (state == Entry::kFadingIn && !e.HasManualWeight() && (m_Clock >= e.fadeEnd || IsSettled(e))) {
      SetWeight(e, 1.0f);
      e.SetState(Entry::kOn);
    }
    bool ended = false;
    if (!e.Loops()) {
      // Written as a negation so that an end that is not a number also finishes the entry.
      ended = !(m_Clock < e.end);
    } else if (m_Clock >= e.end && !WrapLoop(e)) {
      // A period of 0 would wrap for ever: the entry stops looping and ends here.
      e.SetLoop(false);
      ended = true;
    }
    if (ended) {
      const uint32_t now = e.GetState();
      // The end pose stays visible: once the weight is 0, attributes that no other weighted clip
      // drives are not written any more. An entry that is fading out is passed over, or its pose
      // would show through its successor.
      if (now == Entry::kFadingIn || now == Entry::kOn) m_Instance->ApplyClipEnd(e.GetClip());
      SetWeight(e, 0.0f);
      m_Active.erase(m_Active.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Wrapping moves the start, so the mapping has to follow. Without looping, the mapping made at
    // activation stays right.
    if (e.Loops()) MapClipTime(e);
    ++i;
  }
}

void XAnimScheduler::StartPendingClips() {
  for (size_t i = 0; i < m_Pending.size();) {
    if (m_Pending[i].start <= m_Clock) {
      // Copied because the erase invalidates the element. The scheduled start is kept, so a clip
      // due at 1.0 and picked up at 1.5 is already half a second in.
      const Entry e = m_Pending[i];
      m_Pending.erase(m_Pending.begin() + static_cast<std::ptrdiff_t>(i));
      ActivateClip(e);
    } else {
      ++i;
    }
  }
}

// Checks each fade-in against the clips it overlaps now; with none left there is nothing to fade
// against and it is fully on.
void XAnimScheduler::ResolveFadeIns() {
  std::vector<uint32_t>& overlapping = g_OverlapScratch;
  for (size_t i = 0; i < m_Active.size(); ++i) {
    if (m_Active[i].GetState() != Entry::kFadingIn) continue;
    overlapping.clear();
    for (size_t j = 0; j < m_Active.size(); ++j)
      if (j != i && Overlap(m_Active[i], m_Active[j])) overlapping.push_back(static_cast<uint32_t>(j));
    if (overlapping.empty()) {
      m_Active[i].SetState(Entry::kOn);
      continue;
    }
    bool disjoint = false;
    // One pair without common attributes is enough. If the fade-in drives attributes 1 and 2, one
    // clip drives 1 and another 2, both clips go.
    for (size_t a = 0; a < overlapping.size() && !disjoint; ++a)
      for (size_t b = a + 1; b < overlapping.size() && !disjoint; ++b)
        disjoint = !Overlap(m_Active[overlapping[a]], m_Active[overlapping[b]]);
    if (disjoint) {
      // The fade-in sits over clips that do not overlap each other: they all go, and the walk
      // starts again from the first entry.
      for (size_t k = overlapping.size(); k-- > 0;) {
        SetWeight(m_Active[overlapping[k]], 0.0f);
        m_Active.erase(m_Active.begin() + overlapping[k]);
      }
      overlapping.clear();
      // The loop's increment wraps this round to 0. Each restart has removed at least two entries,
      // so the walk comes to an end.
      i = static_cast<size_t>(-1);
      continue;
    }
  }
  overlapping.clear();
}

// For a window from 0 to 4 at clock 1 a fade-in gets 0.25 and a fade-out 0.75. Settled entries are
// caught first, since their window would divide by zero.
void XAnimScheduler::ApplyFadeWeights() {
  for (const Entry& e : m_Active) {
    if (e.HasManualWeight()) continue;
    float w = 0.0f;
    switch (e.GetState()) {
      case Entry::kFadingOut:
        w = IsSettled(e) ? 0.0f : (e.fadeEnd - m_Clock) / (e.fadeEnd - e.fadeStart);
        break;
      case Entry::kFadingIn:
        w = IsSettled(e) ? 1.0f : (m_Clock - e.fadeStart) / (e.fadeEnd - e.fadeStart);
        break;
      case Entry::kOn:
        w = 1.0f;
        break;
      default:
        break;
    }
    SetWeight(e, w);
  }
}

void XAnimScheduler::ShareFadeWeights() {
  // The weights of a fade-in and of the clips it overlaps add up to 1 during the fade.
  for (size_t i = 0; i < m_Active.size(); ++i) {
    if (m_Active[i].GetState() != Entry::kFadingIn) continue;
    // Relies on ApplyFadeWeights having run in this update.
    const float incoming = GetWeight(m_Active[i]);
    float total = 0.0f;
    for (size_t j = 0; j < m_Active.size(); ++j) {
      if (j == i || !Overlap(m_Active[i], m_Active[j])) continue;
      // An overlapped fade-in later in the list becomes a fade-out here, so it doesn't get a turn
      // of its own.
      m_Active[j].SetState(Entry::kFadingOut);
      total += GetWeight(m_Active[j]);
    }
    // Without any weight to scale, the division below would be by zero.
    if (total == 0.0f) continue;
    // With 0.25 coming in and two clips at 0.75 each, the scale is 0.75 / 1.5 = 0.5: both drop to
    // 0.375 and the three add up to 1.
    const float scale = (1.0f - incoming) / total;
    for (size_t j = 0; j < m_Active.size(); ++j)
      if (j != i && Overlap(m_Active[i], m_Active[j])) SetWeight(m_Active[j], GetWeight(m_Active[j]) * scale);
  }
}

// ---- Queries and stopping -----------------------------------------------------------------

bool XAnimScheduler::GetRemainingTime(float* r) {
  // Starting at the clock keeps the result from going below 0. At the first looping entry the walk
  // stops and returns false, with the time to the latest end seen so far; r may be null.
  float last = m_Clock;
  for (const std::vector<Entry>* list : {&m_Active, &m_Pending}) {
    for (const Entry& e : *list) {
      last = std::max(last, e.end);
      if (e.Loops()) {
        if (r) *r = last - m_Clock;
        return false;
      }
    }
  }
  if (r) *r = last - m_Clock;
  return true;
}

// The pointer is good until either list changes.
ScheduledClipInfo* XAnimScheduler::FindClip(int32_t handle) {
  for (std::vector<Entry>* list : {&m_Active, &m_Pending})
    for (Entry& e : *list)
      if (Matches(e, handle)) return &e;
  return nullptr;
}

bool XAnimScheduler::IsScheduled(int32_t handle) { return FindClip(handle) != nullptr; }

bool XAnimScheduler::IsActive(int32_t handle) {
  for (const Entry& e : m_Active)
    if (Matches(e, handle)) return true;
  return false;
}

bool XAnimScheduler::SetLoop(int32_t handle, bool loop) {
  Entry* e = FindClip(handle);
  if (!e) return false;
  // Switched off during play, the clip runs on to the end of its current pass, since wrapping has
  // kept end up to date.
  e->SetLoop(loop);
  return true;
}

// A handle of -2 drops the pending entries, -1 drops everything, and any other value stops one
// entry and returns 1 if it was found. Stopping is immediate: no fade and no end pose.
int32_t XAnimScheduler::Stop(int32_t handle) {
  if (handle == -2) {
    m_Pending.clear();
    return 0;
  }
  if (handle == -1) {
    m_Active.clear();
    m_Pending.clear();
    // Goes over all clips of the library, not just the entries, so weights set by hand are cleared
    // too.
    IXAnimClipLibrary* library = m_Instance ? m_Instance->GetClipLibrary() : nullptr;
    if (library)
      for (uint32_t c = 0; c < library->GetInfo().clipCount; ++c) m_Instance->SetClipWeight(c, 0.0f);
    return 0;
  }
  for (std::vector<Entry>* list : {&m_Active, &m_Pending}) {
    for (size_t i = 0; i < list->size(); ++i) {
      if (!Matches((*list)[i], handle)) continue;
      SetWeight((*list)[i], 0.0f);
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      return 1;
    }
  }
  return 0;
}
