/*
 * Records what the engine asks of its audio manager and points the default file storage at a
 * temporary folder. Each ProbeAudioMan puts itself in a file-wide pointer when constructed, so a
 * test can reach the instance the engine made through Last(). TempFolder redirects the storage for
 * its own lifetime, while its Write and Read go straight to the disk.
 */
#include "AppFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "XBase/IXStorage.h"
#include "XBase/XDefaultIPhoneStorage.h"
#include "XSound/XSoundIds.h"
#include "XSound/XSoundUnit.h"

ZEL_CLASS_RECORD(ProbeAudioMan, "ProbeAudioMan", CLSID_XAudioMan, &g_XSoundUnit, 0);
ZelClass ProbeAudioMan::s_Class(&s_ProbeAudioMan_Record, nullptr, &ZelFactory<ProbeAudioMan>,
                                kZelCategoryPlain, nullptr);
ZEL_BEGIN_INTERFACE_MAP(ProbeAudioMan)
ZEL_INTERFACE_ENTRY(IXAudioMan)
ZEL_END_INTERFACE_MAP()

namespace {
ProbeAudioMan* g_LastAudio = nullptr;
}

ProbeAudioMan::ProbeAudioMan() { g_LastAudio = this; }
ProbeAudioMan::~ProbeAudioMan() {
  // A probe that is no longer the newest leaves the pointer alone, so Last() still finds the newer
  // one.
  if (g_LastAudio == this) g_LastAudio = nullptr;
}
ProbeAudioMan* ProbeAudioMan::Last() { return g_LastAudio; }
ZelResult ProbeAudioMan::Initialize(uint8_t a, uint8_t b, uint8_t c) {
  switches[0] = a;
  switches[1] = b;
  switches[2] = c;
  ++initializations;
  return ZEL_OK;
}
ZelResult ProbeAudioMan::Update(uint32_t ms) {
  ++updates;
  updatedMs += ms;
  return ZEL_OK;
}

void RegisterProbeClasses() { ZelRegisterClass(ProbeAudioMan::StaticClass()); }

TempFolder::TempFolder() : m_Folder("zelhelp-test") {
  GetDefaultStorage();
  // Without a folder of its own the storage is left as it was rather than pointed at "/".
  if (m_Folder.IsMade()) XDefaultIPhoneStorage::GetInstance()->SetFolder(XString((m_Folder.Path() + "/").c_str()));
}

// The storage lets go of the folder before the folder goes.
TempFolder::~TempFolder() {
  if (XDefaultIPhoneStorage* s = XDefaultIPhoneStorage::GetInstance()) s->SetFolder(XString());
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
  // An ofstream creates no folders, so a name such as "Mods/a.txt" needs "Mods" made first.
  std::filesystem::create_directories(std::filesystem::path(m_Folder.File(name)).parent_path());
  std::ofstream out(m_Folder.File(name), std::ios::binary);
  out << bytes;
}

std::string TempFolder::Read(const std::string& name) const {
  std::ifstream in(m_Folder.File(name), std::ios::binary);
  // The marker tells a missing file from an empty one, which reads as "".
  if (!in) return "<missing>";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
