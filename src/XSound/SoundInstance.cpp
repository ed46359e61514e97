/*
 * Runs the playing state of one sound and keeps the sound-instance table in step with it. Play
 * sets the playing bit and enters the table; Stop, or the player when a voice ends, leads to
 * OnStopped, which clears the bit and leaves the table. Volume, pitch and pan are stored at once
 * and passed on only during play.
 */
#include "XSound/SoundInstance.h"

#include <cmath>
#include <cstring>

#include "XSound/SoundInstanceTable.h"
#include "XSound/XSoundIds.h"
#include "XSound/XSoundUnit.h"

ZEL_CLASS_RECORD(SoundInstance, "SoundInstance", CLSID_SoundInstance, &g_XSoundUnit, 0);
XContainerClass SoundInstance::s_Class(&s_SoundInstance_Record, SoundInstanceContainer::StaticClass(),
                                       &ZelFactory<SoundInstance>, kZelCategoryContainer, &SoundInstance::InitClass);

// No fields of its own: the container's describe it.
ZelResult SoundInstance::InitClass(ZelClass* cls) { return XContainerClass::Initialize(cls); }

SoundInstance::~SoundInstance() {
  if (IsPlaying()) Stop();
}

void SoundInstance::Play() {
  if (IsPlaying()) return;
  // The bit is set before Add, because a sound that cannot start may be reported through
  // OnStopped, whose cleared bit must stand.
  SetFlag(kPlayingBit, true);
  SoundInstanceTable::GetInstance()->Add(this);
}

ZelResult SoundInstance::Stop() {
  if (!IsPlaying()) return kNotPlaying;
  SoundInstanceTable::GetInstance()->Stop(this);
  OnStopped();
  return ZEL_OK;
}

void SoundInstance::SetVolume(float volume) {
  m_Volume = volume;
  if (IsPlaying()) SoundInstanceTable::GetInstance()->UpdateParameter(this, SoundInstanceTable::kVolume);
}

void SoundInstance::SetPitch(float pitch) {
  m_Pitch = pitch;
  if (IsPlaying()) SoundInstanceTable::GetInstance()->UpdateParameter(this, SoundInstanceTable::kPitch);
}

void SoundInstance::SetPan(float pan) {
  // A NaN fails every comparison here and so falls through to 0.0, while 1.5 becomes 1.0.
  if (pan >= -1.0f && pan <= 1.0f)
    m_Pan = pan;
  else
    m_Pan = pan > 1.0f ? 1.0f : (pan < -1.0f ? -1.0f : 0.0f);
  if (IsPlaying()) SoundInstanceTable::GetInstance()->UpdateParameter(this, SoundInstanceTable::kPan);
}

void SoundInstance::SetLooping(bool loop) { SetFlag(kLoopingBit, loop); }

void SoundInstance::SetFlag(uint32_t bit, bool value) {
  // The modulo keeps the shift below the word's 32 bits: bit 9 gives 0x200, and bit 41 gives the
  // same mask.
  const uint32_t mask = 1u << (bit % 32);
  m_State = value ? (m_State | mask) : (m_State & ~mask);
}

bool SoundInstance::TestFlag(uint32_t bit) const { return (m_State & (1u << (bit % 32))) != 0; }

void SoundInstance::OnStopped() {
  SetFlag(kStoppedBit, true);
  SetFlag(kPlayingBit, false);
  SoundInstanceTable::GetInstance()->Remove(this);
}

void SoundInstance::SetDescriptor(const SoundDescriptor& descriptor) {
  m_Descriptor = descriptor;
  // The texts are read as C strings: each ends inside its 64 bytes whatever was given.
  m_Descriptor.bankName[SoundDescriptor::kTextBytes - 1] = '\0';
  m_Descriptor.soundName[SoundDescriptor::kTextBytes - 1] = '\0';
  // Follows the terminators, since the name is read as a C string.
  UpdateName();
  SetVolume(1.0f);
}

void SoundInstance::UpdateName() { m_Name = m_Descriptor.soundName; }
