// The bank and instance records: registered container classes whose descriptors follow the
// field tables, in order, with their defaults; the bank keeps a counted header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"
#include "XCtr/XFieldDescriptor.h"
#include "XSound/SoundBankContainer.h"
#include "XSound/SoundBankHeader.h"
#include "XSound/SoundInstance.h"
#include "XSound/SoundInstanceContainer.h"
#include "XSound/XSoundIds.h"
#include "XSound/ZelSoundHeader.h"

namespace {

// The first test looks classes up by id and compares their field names with a hand-written list,
// so a field added, dropped or moved shows as a difference. The second makes records through the
// factory and follows their reference counts while a bank takes, shares and lets go of its header
// and a sound header. The tests share no objects, but both need the engine core started with the
// sound classes registered.
struct ClassCase {
  const char* name;
  const _ZELGUID* id;
  std::vector<std::string> fields;
};

// Asks for descriptors by rising index and stops at the first null. Inherited fields are included:
// SoundInstance adds none and still answers the five of its base.
std::vector<std::string> FieldNames(XContainerClass* cls) {
  std::vector<std::string> names;
  for (uint32_t i = 0; XFieldDescriptor* d = cls->GetFieldDescriptor(i); ++i) names.push_back(d->GetName());
  return names;
}

}  // namespace

TEST(SoundRecordsTest, TheClassesAndTheirFieldsInOrder) {
  const ClassCase cases[] = {
      {"SoundBankContainer", &CLSID_SoundBankContainer, {"Header", "SoundHeaders", "RawSoundData"}},
      {"SoundBankHeader", &CLSID_SoundBankHeader, {"FileVersion", "ToolVersion", "NumSounds", "BankName"}},
      {"ZelSoundHeader", &CLSID_ZelSoundHeader, {"Pitch", "Pan", "RawSize", "RawOffset", "ADSR1", "ADSR2", "Name"}},
      {"SoundInstanceContainer", &CLSID_SoundInstanceContainer, {"Volume", "Pitch", "Pan", "ADSR1", "ADSR2"}},
      // Adds no fields of its own.
      {"SoundInstance", &CLSID_SoundInstance, {"Volume", "Pitch", "Pan", "ADSR1", "ADSR2"}},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZelClass* cls = Zelmo::GetInstance()->FindClass(*c.id);
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->GetName(), c.name);
    EXPECT_EQ(cls->GetCategory(), kZelCategoryContainer);
    EXPECT_EQ(FieldNames(static_cast<XContainerClass*>(cls)), c.fields);
  }
  EXPECT_EQ(SoundInstance::StaticClass()->GetBaseClass(), SoundInstanceContainer::StaticClass());
}

TEST(SoundRecordsTest, NewRecordsAreEmptyAndTheBankCountsItsHeader) {
  ZelPtr<SoundBankContainer> bank(
      static_cast<SoundBankContainer*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_SoundBankContainer))));
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->GetHeader(), nullptr);
  EXPECT_EQ(bank->GetSoundHeaderCount(), 0u);
  EXPECT_EQ(bank->m_RawSoundData.GetCount(), 0u);

  ZelPtr<SoundBankHeader> header(
      static_cast<SoundBankHeader*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_SoundBankHeader))));
  EXPECT_EQ(header->GetFileVersion(), 0u);
  EXPECT_STREQ(header->GetBankName().c_str(), "");
  header->SetBankName(XString("Misc"));
  header->SetNumSounds(185);
  bank->SetHeader(header.Get());
  // One reference is the local pointer's, the other the bank's.
  EXPECT_EQ(header->GetRefCount(), 2u);
  bank->SetHeader(header.Get());  // the same header again: still one reference
  EXPECT_EQ(header->GetRefCount(), 2u);

  ZelPtr<ZelSoundHeader> sound(
      static_cast<ZelSoundHeader*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_ZelSoundHeader))));
  sound->SetName(XString("fuse"));
  sound->SetRawOffset(64);
  bank->AppendSoundHeader(sound.Get());
  EXPECT_EQ(bank->GetSoundHeader(0), sound.Get());
  // An index past the end answers null; the bank holds one sound header, at index 0.
  EXPECT_EQ(bank->GetSoundHeader(1), nullptr);
  // The bank's array counts its elements as well: the local pointer and the array make two.
  EXPECT_EQ(sound->GetRefCount(), 2u);

  // A copy shares the header and the array; destroying the bank lets both go.
  ZelPtr<XContainer> copy(bank->Clone());
  EXPECT_EQ(static_cast<SoundBankContainer*>(copy.Get())->GetHeader(), header.Get());
  // Three holders now: the local pointer, the bank and the copy. Cloning did not make a second
  // header.
  EXPECT_EQ(header->GetRefCount(), 3u);
  copy.Reset();
  bank.Reset();
  // Resetting the copy and then the bank takes the count from 3 to 1, which leaves the local
  // pointer's own reference.
  EXPECT_EQ(header->GetRefCount(), 1u);
  EXPECT_EQ(sound->GetRefCount(), 1u);
}
