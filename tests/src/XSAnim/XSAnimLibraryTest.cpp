// The clip library: both stream formats through the binary archive, refused damaged streams,
// the attribute and clip sorts, Finalize, and the build operations end to end.
#include <gtest/gtest.h>

#include <string>

#include "Support/RecordingObjectStreams.h"
#include "XSAnimSamples.h"
#include "XSAnimTestClasses.h"

using namespace XSAnimTest;

namespace {

// Two libraries with the same summary, attributes, clips, channels and key bits.
void ExpectSameLibrary(XAnimClipLibrary* a, XAnimClipLibrary* b) {
  // An ASSERT macro returns from this helper alone, so the calling test goes on after one fails
  // here. The null check comes first because the lines below read through both pointers.
  ASSERT_TRUE(a && b);
  EXPECT_STREQ(a->GetInfo().name.c_str(), b->GetInfo().name.c_str());
  EXPECT_EQ(a->GetInfo().culled, b->GetInfo().culled);
  // The two counts are asserted, not just expected: the loops run to a's counts and index b with
  // them, and GetClipInfo gives null past the end.
  ASSERT_EQ(a->GetInfo().attributeCount, b->GetInfo().attributeCount);
  ASSERT_EQ(a->GetInfo().clipCount, b->GetInfo().clipCount);
  for (uint32_t i = 0; i < a->GetInfo().attributeCount; ++i) {
    const AttributeMapEntry* x = a->GetAttribute(i);
    const AttributeMapEntry* y = b->GetAttribute(i);
    EXPECT_STREQ(x->path.c_str(), y->path.c_str()) << i;
    EXPECT_EQ(x->field, y->field) << i;
    EXPECT_EQ(x->subEntry, y->subEntry) << i;
    EXPECT_EQ(x->flags, y->flags) << i;
  }
  for (uint32_t c = 0; c < a->GetInfo().clipCount; ++c) {
    EXPECT_STREQ(a->GetClipInfo(c)->name.c_str(), b->GetClipInfo(c)->name.c_str());
    EXPECT_EQ(a->GetClipInfo(c)->duration, b->GetClipInfo(c)->duration);
    const AnimChannelTable& x = *a->GetChannels(c);
    const AnimChannelTable& y = *b->GetChannels(c);
    ASSERT_EQ(x.size(), y.size()) << c;
    for (size_t i = 0; i < x.size(); ++i) {
      EXPECT_EQ(x[i].flags, y[i].flags) << c << "/" << i;
      EXPECT_EQ(x[i].attribute, y[i].attribute) << c << "/" << i;
      ASSERT_EQ(x[i].keys.size(), y[i].keys.size());
      // Keys are compared as bytes, so two halves that are equal as numbers but differ in their
      // bits, such as 0 and -0, count as a difference.
      for (size_t k = 0; k < x[i].keys.size(); ++k)
        EXPECT_EQ(0, std::memcmp(&x[i].keys[k], &y[i].keys[k], sizeof(AnimKey))) << c << "/" << i << "/" << k;
    }
  }
}

// The body of a culled library after its name: one attribute, one clip with one channel.
StreamItems& CulledBody(StreamItems& s, uint32_t channelAttribute = 0, uint32_t keyCount = 1) {
  // The culled layout: the attribute count and attributes, the clip count, then a clip's duration,
  // name and channel count. Unlike a source channel, a culled one names its attribute by a 16-bit
  // index; its key count stands last before the keys.
  s.U32(1).Attribute("Arm", 0, 0, 0);
  s.U32(1).Float(1.0f).String("clip").U32(1);
  s.Bool(true).Bool(false).Bool(false).Bool(false).U16(channelAttribute).I32(0).I32(0).U32(keyCount);
  // At most four keys are written whatever count was announced, so a count of 1000000000 gives a
  // short stream that promises far more keys than it holds.
  for (uint32_t k = 0; k < keyCount && k < 4; ++k) s.Key(static_cast<float>(k), 1.0f);
  return s;
}

TEST(XSAnimLibrary, SourceFormatKeepsOnlyTheClipsAndChannelsThatAnimate) {
  ZelResult r = ZEL_OK;
  ZelPtr<XAnimClipLibrary> library =
      ReadLibrary(ArchiveOfItems(XAnimClipLibrary::StaticClass(), WalkIdleRunSource()), &r);
  ASSERT_EQ(r, ZEL_OK);
  ASSERT_TRUE(library);
  const AnimClipLibraryInfo& info = library->GetInfo();
  EXPECT_STREQ(info.name.c_str(), "Walker");
  EXPECT_TRUE(info.culled);
  EXPECT_EQ(info.attributeCount, 2u);
  ASSERT_EQ(info.clipCount, 2u) << "\"idle\" animates nothing and is left out";
  EXPECT_STREQ(library->GetClipInfo(0)->name.c_str(), "walk");
  EXPECT_STREQ(library->GetClipInfo(1)->name.c_str(), "run");
  EXPECT_EQ(library->GetClipInfo(1)->duration, 0.5f);
  // The clips are numbered 0 and 1, so an index equal to the count gives null and not the last
  // clip.
  EXPECT_EQ(library->GetClipInfo(2), nullptr);

  const AnimChannelTable& walk = *library->GetChannels(0);
  ASSERT_EQ(walk.size(), 2u);
  EXPECT_EQ(walk[0].attribute, 0u);
  EXPECT_EQ(walk[0].keys.size(), 2u);
  EXPECT_EQ(walk[1].attribute, 1u);
  EXPECT_EQ(static_cast<float>(walk[1].keys[0].value), 5.0f);
  // The skipped keys of "idle" and of run's first channel leave the stream in step: run's
  // kept channel reads its own modes and keys.
  const AnimChannelTable& run = *library->GetChannels(1);
  // After culling, a channel's place in the table is no longer its attribute's index: run's one
  // channel sits at 0 and belongs to attribute 1. Code that reads a culled table has to go by the
  // channel's attribute member.
  ASSERT_EQ(run.size(), 1u);
  EXPECT_EQ(run[0].attribute, 1u);
  // The two infinity modes share the flags word with the contribute bit. They differ here, 2 for
  // post and 1 for pre, so that swapping them would show.
  EXPECT_EQ(run[0].flags,
            kAnimChannelMustContribute | (2u << kAnimChannelPostInfinityShift) | (1u << kAnimChannelPreInfinityShift));
  ASSERT_EQ(run[0].keys.size(), 2u);
  EXPECT_EQ(static_cast<float>(run[0].keys[1].value), 4.0f);
  EXPECT_EQ(static_cast<float>(run[0].keys[1].inY), 2.0f);
  EXPECT_EQ(static_cast<float>(run[0].keys[0].outX), 0.5f);
}

TEST(XSAnimLibrary, TheNamePrefixChoosesTheFormat) {
  struct Case {
    const char* name;
    bool culledBody;
    const char* libraryName;
  };
  // The prefix is a marker and not part of the name: "XCULLEDHero" leaves "Hero", and "XCULLED"
  // alone leaves an empty name. The comparison minds the case, so "xculledLower" is a source
  // library that keeps its whole name.
  const Case cases[] = {
      {"XCULLED", true, ""},     {"XCULLEDHero", true, "Hero"},
      {"XCULL", false, "XCULL"},  // shorter than the prefix: the source format
      {"", false, ""},           {"xculledLower", false, "xculledLower"},
  };
  for (const Case& c : cases) {
    StreamItems s;
    s.String(c.name);
    if (c.culledBody) {
      CulledBody(s);
    } else {
      // A source body has no channel count and no attribute index; the number of channels follows
      // from the attribute count. Reading it as the culled format would take the first bytes of
      // the channel for a count, so a wrong choice of format does not go unnoticed.
      s.U32(1).Attribute("Arm", 0, 0, 0).U32(1).Float(1.0f).String("clip").SourceChannel(true, 0, 0, 1).Key(0, 1);
    }
    ZelResult r = ZEL_OK;
    ZelPtr<XAnimClipLibrary> library = ReadLibrary(ArchiveOfItems(XAnimClipLibrary::StaticClass(), s), &r);
    ASSERT_EQ(r, ZEL_OK) << c.name;
    EXPECT_STREQ(library->GetInfo().name.c_str(), c.libraryName) << c.name;
    EXPECT_EQ(library->GetInfo().clipCount, 1u) << c.name;
    // Both formats end up culled, because reading the source format drops the idle channels and
    // clips as it goes.
    EXPECT_TRUE(library->GetInfo().culled) << c.name;
  }
}

TEST(XSAnimLibrary, WritingGivesTheCulledFormatOfTheHalvesRead) {
  // 1.0009 is cut to the half 1.0 when read; 0.1 to the half just below it.
  StreamItems s;
  s.String("Halves").U32(1).Attribute("Arm", 0, 1, 0x10).U32(1).Float(1.5f).String("clip");
  // Halves just above 1 are 1/1024 apart, so the next one is about 1.000977. Cutting takes 1.0009
  // down to 1.0, while rounding to the nearest would take it up; this key tells the two apart.
  s.SourceChannel(true, 3, 4, 2).Key(0.0f, 1.0009f, 0, 0, 0.1f, 0.3f).Key(1.0f, 0.1f, 0.2f, -7.25f);
  ZelResult r = ZEL_OK;
  ZelPtr<XAnimClipLibrary> first = ReadLibrary(ArchiveOfItems(XAnimClipLibrary::StaticClass(), s), &r);
  ASSERT_EQ(r, ZEL_OK);
  const AnimKey& k0 = (*first->GetChannels(0))[0].keys[0];
  EXPECT_EQ(static_cast<float>(k0.value), 1.0f);
  EXPECT_EQ(k0.outX.GetBits(), float16(0.1f).GetBits());

  // A refused write gives an empty archive. Checking for that here keeps a failure of the writer
  // from showing up as one of the reader below.
  const std::vector<uint8_t> written = WriteArchive(first);
  ASSERT_FALSE(written.empty());
  ZelPtr<XAnimClipLibrary> second = ReadLibrary(written, &r);
  ASSERT_EQ(r, ZEL_OK);
  ExpectSameLibrary(first, second);
  EXPECT_STREQ(second->GetInfo().name.c_str(), "Halves") << "the \"XCULLED\" prefix is taken off again";
  // Precision is lost at the first read alone: from then on a half goes out and comes back as the
  // same half, so a second round must not change a byte.
  EXPECT_EQ(WriteArchive(second), written) << "what is read back writes the same bytes";
}

TEST(XSAnimLibrary, AnUnculledLibraryWritesNothing) {
  ZelPtr<XAnimClipLibrary> library =
      BuildLibrary("Raw", {{"Arm", 0, 0, 0}}, {{"clip", 1.0f, {{0, 1, {Key(0, 1)}}}}}, false);
  VunksTest::RecordingOutputStream out;
  // The error code alone would not rule out a name or a count already sent. The empty call list
  // shows that the refusal comes before anything reaches the stream.
  EXPECT_EQ(library->Write(&out), ZEL_E_NOTIMPL);
  EXPECT_TRUE(out.calls.empty());
  EXPECT_TRUE(WriteArchive(library).empty()) << "the archive refuses the object's failure";
}

TEST(XSAnimLibrary, DamagedStreamsAreRefusedAndLeaveTheLibraryEmpty) {
  struct Case {
    const char* what;
    StreamItems items;
  };
  std::vector<Case> cases;
  {
    StreamItems s;
    // 65536 is the first count that 16 bits cannot hold. Cut to 16 bits it would be 0 and pass for
    // a library without attributes.
    s.String("XCULLED").U32(65536);
    cases.push_back({"an attribute count above 16 bits", s});
  }
  {
    StreamItems s;
    // The attribute count of 0 takes the reader past the attributes, so the clip count is the next
    // thing it meets.
    s.String("XCULLED").U32(0).U32(65536);
    cases.push_back({"a clip count above 16 bits", s});
  }
  {
    StreamItems s;
    s.String("Source").U32(1).Attribute("Arm", 0, 0, 0).U32(70000);
    cases.push_back({"a source clip count above 16 bits", s});
  }
  {
    StreamItems s;
    s.String("XCULLED");
    CulledBody(s, 0, 1000000000);
    cases.push_back({"a key count larger than the data left", s});
  }
  {
    StreamItems s;
    s.String("Source")
        .U32(1)
        .Attribute("Arm", 0, 0, 0)
        .U32(1)
        .Float(1)
        .String("c")
        .SourceChannel(true, 0, 0, 400000000);
    cases.push_back({"a source key count larger than the data left", s});
  }
  {
    StreamItems s;
    s.String("XCULLED").U32(1).Attribute("Arm", 0, 0, 0).U32(1).Float(1.0f).String("clip").U32(300000000);
    cases.push_back({"a channel count larger than the data left", s});
  }
  {
    StreamItems s;
    s.String("Source").U32(2000000).Attribute("Arm", 0, 0, 0);
    cases.push_back({"an attribute count larger than the data left", s});
  }
  {
    StreamItems s;
    s.String("XCULLED");
    // With a single attribute the one valid index is 0, so 1 is the nearest index past the end.
    CulledBody(s, 1);
    cases.push_back({"a channel naming an attribute the library lacks", s});
  }
  {
    StreamItems s;
    // The stream stops after the clip's duration, where its name is due.
    s.String("XCULLED").U32(1).Attribute("Arm", 0, 0, 0).U32(1).Float(1.0f);
    cases.push_back({"a stream that ends inside a clip", s});
  }
  for (const Case& c : cases) {
    // The probe's library and result are static and outlive a load. Emptying the library first
    // means that the one found below was made by this case.
    XSAnimReadProbe::s_Library.Reset();
    ZelResult r = ZEL_OK;
    LoadArchive(ArchiveOfItems(XSAnimReadProbe::StaticClass(), c.items), &r);
    ASSERT_TRUE(XSAnimReadProbe::s_Library) << c.what;
    // Failure codes are negative, so the check accepts any of them and does not tie a case to one
    // code.
    EXPECT_LT(XSAnimReadProbe::s_Result, 0) << c.what;
    const AnimClipLibraryInfo& info = XSAnimReadProbe::s_Library->GetInfo();
    // The name and the attributes come before the clips in the stream, so a failure inside a clip
    // happens when they have already been read. They have to be gone too: a refused library must
    // not look half filled.
    EXPECT_EQ(info.clipCount, 0u) << c.what;
    EXPECT_EQ(info.attributeCount, 0u) << c.what;
    EXPECT_TRUE(info.name.IsEmpty()) << c.what;
    EXPECT_FALSE(info.culled) << c.what;
    EXPECT_EQ(XSAnimReadProbe::s_Library->GetClipInfo(0), nullptr) << c.what;
  }
  // The same reader given a sound stream replaces the content it held.
  StreamItems good;
  good.String("XCULLEDGood");
  CulledBody(good);
  ZelResult r = ZEL_OK;
  LoadArchive(ArchiveOfItems(XSAnimReadProbe::StaticClass(), good), &r);
  EXPECT_EQ(r, ZEL_OK);
  EXPECT_EQ(XSAnimReadProbe::s_Result, ZEL_OK);
  EXPECT_STREQ(XSAnimReadProbe::s_Library->GetInfo().name.c_str(), "Good");
  EXPECT_STREQ(XSAnimReadProbe::s_Library->GetClipInfo(0)->name.c_str(), "clip");
  EXPECT_EQ(XSAnimReadProbe::s_Library->GetInfo().clipCount, 1u);
  // Without this the static pointer would keep the library alive after the test.
  XSAnimReadProbe::s_Library.Reset();
}

TEST(XSAnimLibrary, SortAttributesIsStableAndChannelsFollowTheirAttributes) {
  // Each attribute's channel holds its original position as its value.
  ZelPtr<XAnimClipLibrary> library = BuildLibrary(
      "Sort", {{"a", 2, 0, 0}, {"a", 1, 5, 1}, {"B", 0, 0, 2}, {"a", 1, 5, 3}},
      {{"clip", 1.0f, {{0, 1, {Key(0, 0)}}, {1, 1, {Key(0, 1)}}, {2, 1, {Key(0, 2)}}, {3, 1, {Key(0, 3)}}}}}, false);
  // Traced: "B" comes before "a" by character code, then field 1 comes before field 2. The entries
  // with flags 1 and 3 agree in path, field and subEntry, so they keep their order, which gives 2,
  // 1, 3, 0.
  library->SortAttributes();
  const uint16_t expected[] = {2, 1, 3, 0};  // "B" first (upper case sorts first), equal entries in order
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(library->GetAttribute(i)->flags, expected[i]) << i;
    // An unculled clip has one channel for each attribute at the same index, so the sort must move
    // the channels along with the attributes. Otherwise a channel would animate another attribute.
    EXPECT_EQ(static_cast<float>((*library->GetChannels(0))[i].keys[0].value), expected[i]) << i;
  }
  EXPECT_STREQ(library->GetAttribute(0)->path.c_str(), "B");
  EXPECT_EQ(library->GetAttribute(1)->field, 1u);
  EXPECT_EQ(library->GetAttribute(1)->subEntry, 5u);
  EXPECT_EQ(library->GetAttribute(3)->field, 2u);
}

TEST(XSAnimLibrary, FinalizeSortsSharesEqualPathsAndCulls) {
  ZelPtr<XAnimClipLibrary> library =
      BuildLibrary("Final", {{"Hand", 0, 0, 0}, {"Arm", 0, 1, 0}, {"Arm", 0, 0, 0}},
                   {{"zeta", 1.0f, {{0, 1, {Key(0, 9)}}, {1, 1, {}}, {2, 0, {Key(0, 8)}}}},
                    {"alpha", 2.0f, {{0, 0, {Key(0, 1)}}, {1, 1, {Key(0, 2)}}, {2, 1, {Key(0, 3)}}}}},
                   false);
  // Two texts that are equal but not shared.
  library->GetAttribute(2)->path = XString("Arm");
  // The precondition of the shared text check: were the two paths one text already, their equal
  // addresses after Finalize would prove nothing.
  ASSERT_NE(library->GetAttribute(1)->path.c_str(), library->GetAttribute(2)->path.c_str());
  library->Finalize();
  EXPECT_TRUE(library->GetInfo().culled);
  // Attributes: Arm/0, Arm/1, Hand/0; the two "Arm" paths are one text now.
  EXPECT_EQ(library->GetAttribute(0)->path.c_str(), library->GetAttribute(1)->path.c_str());
  EXPECT_EQ(library->GetAttribute(0)->subEntry, 0u);
  EXPECT_STREQ(library->GetAttribute(2)->path.c_str(), "Hand");
  // Clips by name; only channels with MustContribute and keys, each with its attribute.
  EXPECT_STREQ(library->GetClipInfo(0)->name.c_str(), "alpha");
  const AnimChannelTable& alpha = *library->GetChannels(0);
  // The old attributes 0, 1, 2 become 2, 1, 0. Alpha loses old channel 0, which does not
  // contribute; old channel 2 with value 3 comes first and old channel 1 with value 2 second.
  ASSERT_EQ(alpha.size(), 2u);
  EXPECT_EQ(alpha[0].attribute, 0u);
  EXPECT_EQ(static_cast<float>(alpha[0].keys[0].value), 3.0f);
  EXPECT_EQ(alpha[1].attribute, 1u);
  EXPECT_EQ(static_cast<float>(alpha[1].keys[0].value), 2.0f);
  const AnimChannelTable& zeta = *library->GetChannels(1);
  // Zeta's old channel 1 contributes but has no keys, and old channel 2 has a key but does not
  // contribute. Old channel 0 alone meets both conditions, and its attribute is now 2.
  ASSERT_EQ(zeta.size(), 1u);
  EXPECT_EQ(zeta[0].attribute, 2u);
  EXPECT_EQ(static_cast<float>(zeta[0].keys[0].value), 9.0f);
}

TEST(XSAnimLibrary, ABuiltLibraryWritesAndReadsBackEqual) {
  ZelPtr<XAnimClipLibrary> built = MakeSampleLibrary();
  ZelResult r = ZEL_OK;
  // The sample has to be culled already, as an unculled library would write an empty archive.
  ZelPtr<XAnimClipLibrary> read = ReadLibrary(WriteArchive(built), &r);
  ASSERT_EQ(r, ZEL_OK);
  ExpectSameLibrary(built, read);
}

TEST(XSAnimLibrary, BuildOperationsKeepTheSummary) {
  ZelPtr<XAnimClipLibrary> library = Make<XAnimClipLibrary>();
  EXPECT_FALSE(library->GetInfo().culled);
  library->SetNumAttributes(3);
  EXPECT_EQ(library->GetInfo().attributeCount, 3u);
  EXPECT_TRUE(library->GetAttribute(2)->path.IsEmpty());
  AnimChannelTable* channels = nullptr;
  ASSERT_EQ(library->AddClip({XString("a"), 1.0f}, &channels), ZEL_OK);
  ASSERT_EQ(channels->size(), 3u);
  // Mode 5 at bit 4 is 0x50 and at bit 7 is 0x280; together they make 0x2D0.
  EXPECT_EQ((*channels)[0].flags, 0x2D0u) << "both infinity modes 5";
  // AddClip gives a channel for each of the 3 attributes, while this call takes the number of
  // channels from its last argument.
  ASSERT_EQ(library->AddClipWithChannels({XString("b"), 2.0f}, &channels, 1), ZEL_OK);
  EXPECT_EQ(channels->size(), 1u);
  EXPECT_EQ(library->GetInfo().clipCount, 2u);
  library->SetNumClips(5);
  EXPECT_EQ(library->GetInfo().clipCount, 5u);
  // Clips made by raising the count start with an empty channel table, not with one channel for
  // each attribute as AddClip makes.
  EXPECT_TRUE(library->GetChannels(4)->empty());
  library->SetNumClips(65535);
  EXPECT_EQ(library->AddClip({XString("c"), 1.0f}, &channels), ZEL_E_FAIL) << "the 16-bit clip count is full";
  // The pointer still held the channels of clip "b" before the call, so null here shows that a
  // failed add clears its output.
  EXPECT_EQ(channels, nullptr);
  EXPECT_EQ(library->GetInfo().clipCount, 65535u);
}

}  // namespace
