// Test support for the application bases: a temporary folder as the file storage's folder,
// a recording audio manager under the audio manager's class id, and file helpers.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Support/TempFolder.h"
#include "XBase/ZelClass.h"
#include "XSound/IXAudioMan.h"

// Stands where the platform's audio manager stands: keeps what it was given.
class ProbeAudioMan : public ZelObject<IXAudioMan, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(ProbeAudioMan)
  ZEL_DECLARE_CLASS(ProbeAudioMan, ZelClass)

 public:
  ProbeAudioMan();
  ~ProbeAudioMan() override;
  ZelResult Initialize(uint8_t a, uint8_t b, uint8_t c) override;
  ZelResult Update(uint32_t ms) override;

  static ProbeAudioMan* Last();
  uint8_t switches[3] = {9, 9, 9};
  uint32_t initializations = 0;
  uint32_t updates = 0;
  uint32_t updatedMs = 0;
};

void RegisterProbeClasses();

// A fresh folder that the default file storage works in while the object lives.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& Path() const { return m_Folder.Path(); }
  void Write(const std::string& name, const std::string& bytes) const;
  // The file's bytes, or "<missing>".
  std::string Read(const std::string& name) const;

 private:
  VunksTest::TempFolder m_Folder;
};
