// The game's scene containers: shapes of the engine's scene graph with fields of their own,
// created, copied and streamed with their shape fields; the custom-draw node's task link.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "DataContainerSupport.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/XCustomDraw.h"
#include "VunksVUD/Data/XDirectionalPatch.h"
#include "VunksVUD/Data/XLiquidPatch.h"
#include "VunksVUD/Data/XWaterFront.h"
#include "XBase/XMemoryStream.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XS/XGroup.h"
#include "XS/XSimpleShader.h"

using namespace DataTest;

namespace {

// Writes root into a memory stream and returns a copy of the bytes. The write's own outcome goes
// to *result for the caller to check.
std::vector<uint8_t> WriteScene(XContainer* root, ZelResult* result) {
  ZelPtr<XMemoryStream> memory(XMemoryStream::CreateInstance());
  // The new instance is cast to its stream interface first and to the concrete class second, so
  // the second cast can apply any offset between the two.
  ZelPtr<XBinaryObjectOut> out(static_cast<XBinaryObjectOut*>(
      static_cast<IXObjectOutputStream*>(XBinaryObjectOut::StaticClass()->CreateInstance())));
  // An expectation and not an assertion, because a fatal assertion cannot be used in a function
  // that returns a value.
  EXPECT_GE(out->SetStream(memory), 0);
  *result = out->WriteObject(root, nullptr, false);
  out->SetStream(nullptr);
  // The bytes are copied out because the buffer belongs to the memory stream, which is let go when
  // this function returns.
  return std::vector<uint8_t>(memory->GetData(), memory->GetData() + memory->GetSize());
}

// Loads one object from the bytes. The result is null when the load produced none, so callers
// check both *result and the pointer.
ZelPtr<XContainer> ReadScene(const std::vector<uint8_t>& bytes, ZelResult* result) {
  IXSerializable* root = nullptr;
  *result = ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  // Holding the object adds a reference to the one the loader gave. The loader's is released only
  // afterwards, so the count does not reach zero in between.
  ZelPtr<XContainer> held(root ? static_cast<XContainer*>(root) : nullptr);
  if (root) root->Release();  // the held pointer keeps it
  return held;
}

// The returned pointer is the only holder: the test below expects a count of 2 as soon as one node
// has the task as well.
ZelPtr<TaskObject> MakeTask() {
  return ZelPtr<TaskObject>(static_cast<TaskObject*>(TaskObject::StaticClass()->CreateInstance()));
}

}  // namespace

TEST(DataSceneContainers, ScenesOfGameNodesReadBackEqualFieldByField) {
  auto group = Make<XGroup>();
  auto liquid = Make<XLiquidPatch>();
  liquid->SetName(XString("Lava"));
  // 3 by 2 matches the six alpha values set below, which run from 10 to 15.
  liquid->SetXSize(3);
  liquid->SetYSize(2);
  liquid->SetFlipped(true);
  liquid->SetUseStencil(true);
  liquid->SetSortKey(5);
  liquid->SetShader(Make<XSimpleShader>());
  uint8_t* a = liquid->m_VerticesA.Edit(6);
  for (uint8_t i = 0; i < 6; ++i) a[i] = static_cast<uint8_t>(10 + i);
  // The last index is the largest 16-bit value, so a narrower or signed read would show in the
  // check at the end.
  uint16_t* indices = liquid->m_Indices.Edit(3);
  indices[0] = 0, indices[1] = 2, indices[2] = 65535;
  auto patch = Make<XDirectionalPatch>();
  patch->m_VerticesRight.Edit(2)[1] = 9;
  auto front = Make<XWaterFront>();
  front->SetFlags(2);
  // The three pointers have different types, so each is cast to the common base to give the list a
  // single element type. The order here is the order of the children, and the checks below look
  // for them at positions 0, 1 and 2.
  for (XContainer* child : {static_cast<XContainer*>(liquid.Get()), static_cast<XContainer*>(patch.Get()),
                            static_cast<XContainer*>(front.Get())})
    ZelAppendMFCtr(group, DataFieldOffset(group, &group->m_Children), child);

  // Starts as a failure, so a result that was never set cannot pass for success.
  ZelResult r = ZEL_E_FAIL;
  const std::vector<uint8_t> bytes = WriteScene(group, &r);
  ASSERT_EQ(r, ZEL_OK);
  auto read = ReadScene(bytes, &r);
  ASSERT_EQ(r, ZEL_OK);
  // Fatal, because the lines below use the pointer.
  ASSERT_NE(read.Get(), nullptr);
  EXPECT_THAT(Differences(group, read), ::testing::IsEmpty());
  auto* readGroup = static_cast<XGroup*>(read.Get());
  ASSERT_EQ(readGroup->m_Children.GetCount(), 3u);
  auto* readLiquid = DataElement<XLiquidPatch>(readGroup->m_Children, 0);
  ASSERT_NE(readLiquid, nullptr);
  EXPECT_EQ(readLiquid->GetName(), XString("Lava"));
  EXPECT_EQ(readLiquid->GetSortKey(), 5u);
  EXPECT_EQ(readLiquid->m_Indices[2], 65535);
  EXPECT_NE(readLiquid->GetShader(), nullptr);
  EXPECT_NE(DataElement<XDirectionalPatch>(readGroup->m_Children, 1), nullptr);
  EXPECT_NE(DataElement<XWaterFront>(readGroup->m_Children, 2), nullptr);
}

// Follows the task's reference count through setting, copying, replacing and streaming. The inner
// block ends the life of the node, its copy and the scene read back, so the last check sees
// whether each gave its reference up.
TEST(DataSceneContainers, ACustomDrawNodeHoldsItsTaskAndKeepsItOutOfArchives) {
  auto task = MakeTask();
  ASSERT_NE(task.Get(), nullptr);
  {
    auto draw = Make<XCustomDraw>();
    draw->SetTask(task);
    draw->SetUserId(31);
    // One reference is the test's own pointer, the other the node's.
    EXPECT_EQ(task->GetRefCount(), 2u);
    // The count has to come out unchanged: whatever the setter adds for the new task it must drop
    // for the old one, even when both are the same object.
    draw->SetTask(draw->GetTask());  // the same task again keeps it alive
    EXPECT_EQ(task->GetRefCount(), 2u);

    // A copy shares the task; the descriptor takes nothing but a task.
    ZelPtr<XContainer> copy(draw->Clone());
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_EQ(static_cast<XCustomDraw*>(copy.Get())->GetTask(), task.Get());
    auto* d = static_cast<XSFInterfaceDescriptor*>(draw->GetContainerClass()->FindFieldByName("Task"));
    // A shader given through the general descriptor leaves the link null, and no pointer of the
    // wrong class is stored. The change is made on the copy, so draw still holds a live task when
    // it is written below.
    d->SetValue(copy, Make<XSimpleShader>());
    EXPECT_EQ(static_cast<XCustomDraw*>(copy.Get())->GetTask(), nullptr);

    // A scene holding the node can be written: the live task stays out of the data.
    ZelResult r = ZEL_E_FAIL;
    auto read = ReadScene(WriteScene(draw, &r), &r);
    ASSERT_EQ(r, ZEL_OK);
    auto* readDraw = DataCast<XCustomDraw>(read.Get());
    ASSERT_NE(readDraw, nullptr);
    EXPECT_EQ(readDraw->GetTask(), nullptr);
    EXPECT_EQ(readDraw->GetUserId(), 31u);
  }
  // Destroying the nodes released the task.
  EXPECT_EQ(task->GetRefCount(), 1u);
}
