/*
 * Turns a container into a block of bytes and a peer's block back into a container, both through
 * the one NetStreamImpl member. Write and Read rely on the class indices the constructor sets up,
 * and the typed readers are Read with a fixed class id and a cast.
 */
#include "VunksVUD/Network/tNetContainerStream.h"

#include "VunksVUD/Data/DataIds.h"
#include "XBase/XLog.h"
#include "XCtr/XContainer.h"

tNetContainerStream::tNetContainerStream() {
  // A class's place in this list is the index that Read compares with a block's first byte, so a
  // reordered list would no longer match the blocks of other machines.
  const _ZELGUID* ids[] = {&CLSID_GameData,         &CLSID_TeamData, &CLSID_SchemeData,  &CLSID_StringName,
                           &CLSID_WeaponSchemeData, &CLSID_RankData, &CLSID_TrophyData,
                           // A game set-up always references its land: without this class no set-up
                           // could be streamed. It comes last so the others keep their indices.
                           &CLSID_LandRefData};
  for (const _ZELGUID* id : ids) m_Stream.RegisterContainerClass(*id);
}

const uint8_t* tNetContainerStream::Write(XContainer* container, uint32_t& length) {
  length = 0;
  if (m_Stream.WriteContainer(container) < 0) return nullptr;
  return m_Stream.GetWriteBuffer(&length);
}

ZelPtr<XContainer> tNetContainerStream::Read(const uint8_t* block, uint32_t length, const _ZELGUID& expected) {
  uint32_t index = 0;
  XContainerClass* cls = XContainerClass::FindIndexByClassId(expected, &index) >= 0
                             ? XContainerClass::GetClassFromId(index)
                             : nullptr;
  const int32_t classIndex = cls ? m_Stream.FindClassIndex(cls) : -1;
  const char* name = cls && cls->GetName() ? cls->GetName() : "?";
  if (classIndex < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "tNetStream: no registered class is expected (%s)\n", name);
    return nullptr;
  }
  // The first byte is checked before the stream parses anything: with TeamData expected (index 1),
  // a block starting with 00 is refused here.
  if (!block || length == 0 || block[0] != classIndex) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "tNetStream: refusing a block of %u bytes that is not a %s record\n",
                length, name);
    return nullptr;
  }
  m_Stream.SetReadBuffer(block, length);
  XContainer* read = nullptr;
  if (m_Stream.ReadContainer(&read) < 0 || !read) return nullptr;
  // Ownership is taken before the last checks, so the early return below releases the refused
  // container.
  ZelPtr<XContainer> result;
  result.Attach(read);  // the stream hands its one reference over
  if (read->GetContainerClass() != cls || m_Stream.GetReadRemaining() != 0) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "tNetStream: refusing a %s block with %u bytes after its record\n", name,
                m_Stream.GetReadRemaining());
    return nullptr;
  }
  return result;
}

ZelPtr<GameData> tNetContainerStream::ReadGameData(const uint8_t* block, uint32_t length) {
  ZelPtr<XContainer> read = Read(block, length, CLSID_GameData);
  // The cast holds because Read returns only a container whose class is exactly the expected one,
  // or null.
  return ZelPtr<GameData>(static_cast<GameData*>(read.Get()));
}

ZelPtr<TeamData> tNetContainerStream::ReadTeamData(const uint8_t* block, uint32_t length) {
  ZelPtr<XContainer> read = Read(block, length, CLSID_TeamData);
  return ZelPtr<TeamData>(static_cast<TeamData*>(read.Get()));
}
