// The clip library of one animated model: its animated attributes and its clips, each clip a
// table of channels of half-precision keys. It is filled from an object archive (either stream
// format) or by the build operations followed by Finalize, and does not change while clips play
// but for the channels' IsLinear bits, which the curve evaluation rewrites.
#pragma once
#include <vector>

#include "XBase/IXObjectStream.h"
#include "XBase/ZelClass.h"
#include "XSAnim/AnimClipRecords.h"
#include "XSAnim/XSAnimIds.h"

class IXAnimClipLibrary : public IXSerializable {
 public:
  virtual const AnimClipLibraryInfo& GetInfo() = 0;
  // Null when index is not below the clip count.
  virtual const AnimClipInfo* GetClipInfo(uint32_t index) = 0;
  // The body of the culled format (everything after the name).
  virtual ZelResult ReadCulled(IXObjectInputStream* in) = 0;
  // New entries: empty path, field 0, sub-entry 0, flags 0. Counts are cut to 65535.
  virtual void SetNumAttributes(uint32_t n) = 0;
  // New clips: empty name, duration 0, no channels.
  virtual void SetNumClips(uint32_t n) = 0;
  virtual void SetName(const XString& name) = 0;
  // Index must be below the attribute count.
  virtual AttributeMapEntry* GetAttribute(uint32_t index) = 0;
  // Appends a copy of the clip with one default channel per attribute (AddClip) or count of
  // them; *channels receives the new table. 0x80000008 when the library holds 65535 clips.
  virtual ZelResult AddClip(const AnimClipInfo& clip, AnimChannelTable** channels) = 0;
  virtual ZelResult AddClipWithChannels(const AnimClipInfo& clip, AnimChannelTable** channels, uint32_t count) = 0;
  // Orders the attributes (stable; channels follow their attributes), the clips by name, and
  // Finalize sorts both, shares equal paths and culls.
  virtual void SortAttributes() = 0;
  virtual void SortClips() = 0;
  virtual void Finalize() = 0;
  // The channels of a clip; null when clip is not below the clip count.
  virtual AnimChannelTable* GetChannels(uint32_t clip) = 0;
};

class XAnimClipLibrary : public ZelObject<IXAnimClipLibrary, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XAnimClipLibrary)
  ZEL_DECLARE_CLASS(XAnimClipLibrary, ZelClass)

 public:
  XAnimClipLibrary() = default;
  ~XAnimClipLibrary() override = default;

  // The culled format; 0x80000001 and nothing written while the library is not culled. The
  // first failing write is returned.
  ZelResult Write(IXObjectOutputStream* out) override;
  // Either format, by the name's "XCULLED" prefix. A damaged stream (a failed read, a count
  // above the summary's 16 bits or larger than the data left, a channel naming no attribute)
  // is refused: the result is an error and the library is left empty.
  ZelResult Read(IXObjectInputStream* in) override;
  ZelResult ReadCulled(IXObjectInputStream* in) override;

  const AnimClipLibraryInfo& GetInfo() override { return m_Info; }
  const AnimClipInfo* GetClipInfo(uint32_t index) override;
  void SetNumAttributes(uint32_t n) override;
  void SetNumClips(uint32_t n) override;
  void SetName(const XString& name) override { m_Info.name = name; }
  AttributeMapEntry* GetAttribute(uint32_t index) override { return &m_Attributes[index]; }
  ZelResult AddClip(const AnimClipInfo& clip, AnimChannelTable** channels) override;
  ZelResult AddClipWithChannels(const AnimClipInfo& clip, AnimChannelTable** channels, uint32_t count) override;
  // On a culled library the channels keep their attributes through their stored indexes.
  void SortAttributes() override;
  void SortClips() override;
  void Finalize() override;
  AnimChannelTable* GetChannels(uint32_t clip) override;

 private:
  // Back to the state of a new library (name kept when keepName is set).
  void Clear(bool keepName);
  ZelResult ReadSource(IXObjectInputStream* in);
  ZelResult ReadCulledBody(IXObjectInputStream* in);

  std::vector<AttributeMapEntry> m_Attributes;
  std::vector<AnimClipInfo> m_Clips;
  std::vector<AnimChannelTable> m_Channels;  // parallel to m_Clips
  AnimClipLibraryInfo m_Info;
};
