// The creature mesh: the class meshes, accessories (only the catalogue's, with resource and
// picture names built from the catalogue), the locators they follow, and the skin colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "VunkFixture.h"
#include "VunksVUD/Ui/UserPictureCache.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"
#include "XS/XImage.h"
#include "XS/XResourceManager.h"
#include "XS/XResourceRequestHandler.h"
#include "XSAnim/XAnimScheduler.h"
#include "XSAnim/XPaperClipInstance.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XBitmapInstance.h"
#include "Xrm/XMeshInstance.h"
#include "XS/XCoord3fSet.h"

namespace VunkTest {
namespace {

// Puts a storage of its own in place as the process-wide default for the length of one test, so
// that the catalogue's "bundles:" paths can be opened, and puts the old one back afterwards.
class BaseVunkMeshTest : public VunkWorld {
 protected:
  // The accessories' pictures of the runtime tree under "bundles:", as the program mounts them.
  void SetUp() override {
    VunkWorld::SetUp();
    // Read before the default is replaced below; later it could no longer be found.
    m_Previous = GetDefaultStorage();
    ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
    ZelPtr<XIPhoneStorage> dir = XIPhoneStorage::CreateInstance();
    multi->InsertStorage(dir);
    // Maps the prefix to a folder, so "bundles:/Customisation/Hats/Hat002.tga" is read from the
    // Customisation folder of the runtime tree.
    multi->InsertMappedPath("bundles", VUNKS_RUNTIME_TREE "/Contents/Resources/Bundles/", nullptr);
    SetDefaultStorage(multi);
  }
  void TearDown() override {
    SetDefaultStorage(m_Previous.Get());
    // Drops the resources that were loaded through the test's storage, while the base fixture is
    // still up.
    XResourceManager::GetService()->Purge(true);
    VunkWorld::TearDown();
  }
  ZelPtr<IXStorage> m_Previous;

  // A body mesh of the class, loaded.
  ZelPtr<BaseVunkMesh> Body(uint32_t classIndex) {
    ZelPtr<BaseVunkMesh> mesh = New<BaseVunkMesh>(CLSID_BaseVunkMesh);
    mesh->Initialize();
    mesh->SetClass(classIndex, 255);
    // An EXPECT because the function returns a value: gtest's ASSERT macros return without one and
    // do not compile here.
    EXPECT_TRUE(mesh->IsLoaded());
    return mesh;
  }
  // What attaching printed.
  std::string Attach(BaseVunkMesh& mesh, uint32_t slot, const char* name) {
    // Attaching reports a refusal by printing. An empty string therefore means there was no
    // complaint, and the tests search the text for the reason otherwise.
    testing::internal::CaptureStdout();
    mesh.AttachAccessory(slot, name);
    return testing::internal::GetCapturedStdout();
  }
  // Looks the node up by name at each call, so the tests need not know the order of the nodes.
  uint32_t NodeColour(BaseVunkMesh& mesh, const char* node) {
    XMeshInstance* i = mesh.GetMeshInstance();
    return i->GetNodeColour(i->FindPaperClipNode(node));
  }
};

TEST_F(BaseVunkMeshTest, TheClassMeshAndItsSuffix) {
  const char* names[4] = {"Soldier", "Scout", "Scientist", "Heavy"};
  const char* suffixes[4] = {"_SD", "_SC", "_SI", "_HV"};
  // The index is the class number, so the order of the two tables above is part of what is tested.
  for (uint32_t c = 0; c < 4; ++c) {
    ZelPtr<BaseVunkMesh> mesh = Body(c);
    EXPECT_STREQ(mesh->GetMeshName(), names[c]);
    EXPECT_STREQ(mesh->GetClassSuffix(), suffixes[c]);
    const XPaperClipInstance* paper = mesh->GetMeshInstance()->GetPaperClipInstance();
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->GetCurrentClip(), 0u);  // "Base" at time 0
    EXPECT_EQ(paper->GetLocalTime(), 0.0f);
  }
  // An index outside 0 to 3 falls back to the first class.
  EXPECT_STREQ(Body(9)->GetMeshName(), "Soldier");
}

TEST_F(BaseVunkMeshTest, AHatAttachesOnceWithTheClassResourceAndTheCataloguePicture) {
  ZelPtr<BaseVunkMesh> heavy = Body(kHeavy);
  EXPECT_EQ(Attach(*heavy, BaseVunkMesh::kSlotHat, "Hat002"), "");
  const BaseVunkMesh::VunkAccessoryData& hat = heavy->GetAccessory(BaseVunkMesh::kSlotHat);
  ASSERT_TRUE(hat.inUse);
  ASSERT_NE(hat.mesh, nullptr);
  // The resource name is the catalogue name followed by the suffix of the body's class, so each
  // class gets a hat of its own shape.
  EXPECT_STREQ(hat.mesh->GetResourceName().c_str(), "Hat002_HV");
  EXPECT_EQ(heavy->GetMeshInstance()->GetNumChildren(), 1u);
  ASSERT_NE(hat.image, nullptr);
  // The picture is the hat's persistent skin.
  EXPECT_EQ(static_cast<XMeshDescriptor*>(hat.mesh->GetDescriptor())->GetSkinUseCount(), 1u);
  EXPECT_EQ(hat.depth, 0.30000007f);  // the catalogue's depth of Hat002
  EXPECT_EQ(hat.mesh->GetScheduler()->IsActive(0), true);  // "Go", the first clip the hat played
  // Looks for the cache slot by the picture's path, as the test does not know which slot was free.
  // It stays -1 when the picture is not there, and the assertion after the loop stops the test
  // before it is used as an index.
  int32_t slot = -1;
  for (int32_t i = 0; i < UserPictureCache::kSlots; ++i)
    if (UserPictureCache::GetInstance().GetKey(i) == "bundles:/Customisation/Hats/Hat002.tga") slot = i;
  ASSERT_GE(slot, 0);
  // The one user is the hat. The end of the test checks that this drops to 0 with the hat.
  EXPECT_EQ(UserPictureCache::GetInstance().GetUsers(slot), 1);
  // The hat shows its picture through the slot's placeholder: the file's size and pixels.
  EXPECT_STREQ(hat.image->GetDescriptor()->GetName(), UserPictureCache::SlotPlaceholderName(slot).c_str());
  ASSERT_EQ(hat.image->GetType(), uint32_t{kResourceTypeBitmap});
  // The cast is valid because the resource type was checked just before.
  const XImage* shown = static_cast<XBitmapInstance*>(hat.image.Get())->GetImage();
  // Reads the same file a second time, past the cache, to have something independent to compare
  // with.
  ZelPtr<XResourceRequestHandler> reader(new (ZelAlloc(sizeof(XResourceRequestHandler))) XResourceRequestHandler());
  XImage* read = nullptr;
  ASSERT_EQ(reader->RequestImage("bundles:/Customisation/Hats/Hat002.tga", &read), ZEL_OK);
  ZelPtr<XImage> file;
  file.Attach(read);
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->GetWidth(), file->GetWidth());
  ASSERT_EQ(shown->GetHeight(), file->GetHeight());
  ASSERT_EQ(shown->GetFormat(), kImageFormat_A8R8G8B8);
  // Four bytes a pixel in this format. Starting with size_t makes the whole product size_t.
  const size_t bytes = size_t{file->GetWidth()} * file->GetHeight() * 4;
  EXPECT_EQ(std::memcmp(shown->GetLevel(0), file->GetLevel(0), bytes), 0);
  // Counts the pixels that are more than half opaque. Alpha is the fourth byte of each pixel,
  // hence the start at 3 and the step of 4.
  uint32_t opaque = 0;
  for (size_t i = 3; i < bytes; i += 4) opaque += shown->GetLevel(0)[i] > 128 ? 1 : 0;
  // A tenth of the pixels: for 64 x 64 there are 16384 bytes, which makes the limit 409 of 4096
  // pixels. Without this a blank picture on both sides would pass the comparison above.
  EXPECT_GT(opaque, bytes / 40) << "a picture, not the blank placeholder";

  // A slot in use is not overwritten. The worn accessory has to be removed before another one can
  // take its place.
  EXPECT_NE(Attach(*heavy, BaseVunkMesh::kSlotHat, "Hat003").find("Accessory is already in use"), std::string::npos);
  EXPECT_STREQ(heavy->GetAccessory(BaseVunkMesh::kSlotHat).name.c_str(), "Hat002");

  heavy->RemoveAccessory(BaseVunkMesh::kSlotHat);
  EXPECT_FALSE(heavy->GetAccessory(BaseVunkMesh::kSlotHat).inUse);
  EXPECT_EQ(heavy->GetMeshInstance()->GetNumChildren(), 0u);
  EXPECT_EQ(UserPictureCache::GetInstance().GetUsers(slot), 0);  // the picture given back
}

TEST_F(BaseVunkMeshTest, OnlyCatalogueNamesAreWorn) {
  ZelPtr<BaseVunkMesh> mesh = Body(kScout);
  // Two names that are paths, one that differs from the catalogue in case, and one that belongs to
  // another slot. The name becomes part of a file path, so it has to match an entry of that slot's
  // own list exactly.
  for (const char* name : {"../../../etc/passwd", "Hat001/../Hat003", "hat001", "Glasses001"}) {
    EXPECT_NE(Attach(*mesh, BaseVunkMesh::kSlotHat, name).find("no accessory"), std::string::npos) << name;
    EXPECT_FALSE(mesh->GetAccessory(BaseVunkMesh::kSlotHat).inUse) << name;
  }
  EXPECT_EQ(mesh->GetMeshInstance()->GetNumChildren(), 0u);
  EXPECT_EQ(Attach(*mesh, BaseVunkMesh::kSlotGlasses, "Glasses001"), "");
  ASSERT_NE(mesh->GetAccessory(BaseVunkMesh::kSlotGlasses).mesh, nullptr);
  EXPECT_STREQ(mesh->GetAccessory(BaseVunkMesh::kSlotGlasses).mesh->GetResourceName().c_str(), "Glasses001_SC");
  EXPECT_EQ(Attach(*mesh, BaseVunkMesh::kSlotMoustache, ""), "");  // an empty name does nothing
  EXPECT_FALSE(mesh->GetAccessory(BaseVunkMesh::kSlotMoustache).inUse);

  // A body without its locators (no mesh loaded) keeps the slot free.
  ZelPtr<BaseVunkMesh> bare = New<BaseVunkMesh>(CLSID_BaseVunkMesh);
  bare->Initialize();
  // The hat's name is good here, so the refusal comes from the missing locator. The slot must stay
  // free, or a later attach would be told it is in use.
  EXPECT_NE(Attach(*bare, BaseVunkMesh::kSlotHat, "Hat001").find("Failed to find locator node in vunk mesh named HatLocator"),
            std::string::npos);
  EXPECT_FALSE(bare->GetAccessory(BaseVunkMesh::kSlotHat).inUse);
}

TEST_F(BaseVunkMeshTest, AccessoriesFollowTheirLocatorsAndFlipWithTheBody) {
  ZelPtr<BaseVunkMesh> mesh = Body(kSoldier);
  Attach(*mesh, BaseVunkMesh::kSlotHat, "Hat002");  // worn in front of the head
  XMeshInstance* body = mesh->GetMeshInstance();
  // The first row of the matrix is (0, 2): its length gives the scale 2 and its direction the
  // angle of 90 degrees.
  const float turn[4] = {0.0f, 2.0f, -2.0f, 0.0f}, at[2] = {0.5f, 7.0f};  // a quarter turn, scale 2
  body->SetPaperClipTransform(body->FindPaperClipNode("HatLocator"), turn, at);
  // The accessories take over the locators' transforms in this call, so it follows each change of
  // the body below before the hat is read.
  mesh->UpdateAccessories();
  XMeshInstance* hat = mesh->GetAccessory(BaseVunkMesh::kSlotHat).mesh.Get();
  ASSERT_NE(hat, nullptr);
  EXPECT_FLOAT_EQ(hat->GetPosition()->x, 0.5f);
  EXPECT_FLOAT_EQ(hat->GetPosition()->y, 7.0f);
  EXPECT_EQ(hat->GetPosition()->z, 1.3000001f);  // in front of the body by 1, then its depth
  EXPECT_FLOAT_EQ(hat->GetScale()->x, 2.0f);
  EXPECT_FLOAT_EQ(hat->GetScale()->y, 2.0f);
  EXPECT_FLOAT_EQ(hat->GetOrientation()->z, 3.14159265f / 2.0f);
  EXPECT_TRUE(hat->IsVisible());

  body->SetOrientation(0.0f, 3.14159265f, 0.0f, false);  // facing left
  mesh->UpdateAccessories();
  // The body's half turn flips the z of its children, so the hat's own z is negated to keep it in
  // front.
  EXPECT_EQ(hat->GetPosition()->z, -1.3000001f);
  EXPECT_FLOAT_EQ(hat->GetScale()->z, -1.0f);
  // Mirrors x alone. The locator's scale of 2 is still in force, so the hat's x scale becomes -2.
  const float mirror[4] = {-1.0f, 0.0f, 0.0f, 1.0f}, origin[2] = {0.0f, 0.0f};
  body->SetPaperClipTransform(body->FindPaperClipNode("mainlocator"), mirror, origin);
  mesh->UpdateAccessories();
  EXPECT_FLOAT_EQ(hat->GetScale()->x, -2.0f);

  mesh->SetAccessoryShown(BaseVunkMesh::kSlotHat, false);
  mesh->UpdateAccessories();
  EXPECT_FALSE(hat->IsVisible());
}

// The body's parts are one flat cut-out at z 0, and the sorted scene draws larger z later: every
// accessory of the catalogue, whatever the sign of its depth, stands in front of the body (over
// the face it sits on), facing either way, and the accessories keep their catalogue depths' order.
TEST_F(BaseVunkMeshTest, EveryAccessoryStandsInFrontOfTheBodyInItsCatalogueOrder) {
  ZelPtr<BaseVunkMesh> mesh = Body(kSoldier);
  XMeshInstance* body = mesh->GetMeshInstance();
  XCoord3fSet* parts = body->GetPaperClipInstance()->GetCoordSet();
  // The premise of the test: with a body part at another z, a positive z would not yet mean in
  // front of the body.
  for (uint32_t i = 0; i < parts->m_Coord.GetCount(); ++i) ASSERT_EQ(parts->m_Coord[i].z, 0.0f);
  // Ties a slot to the two catalogue functions that list its accessories, so that one loop can go
  // through all three lists.
  struct Slot {
    uint32_t slot;
    int32_t (*count)();
    XString (*name)(uint32_t);
  };
  const Slot slots[3] = {{BaseVunkMesh::kSlotHat, GetHatCount, GetHatName},
                         {BaseVunkMesh::kSlotGlasses, GetGlassesCount, GetGlassesName},
                         {BaseVunkMesh::kSlotMoustache, GetMoustacheCount, GetMoustacheName}};
  for (const bool left : {false, true}) {
    // Turned before the accessories are attached, so each one is placed for this direction from
    // the start.
    body->SetOrientation(0.0f, left ? 3.14159265f : 0.0f, 0.0f, false);
    for (const Slot& s : slots)
      for (int32_t i = 1; i < s.count(); ++i) {
        const XString name = s.name(static_cast<uint32_t>(i));
        SCOPED_TRACE(std::string(name.c_str()) + (left ? " facing left" : " facing right"));
        EXPECT_EQ(Attach(*mesh, s.slot, name.c_str()), "");
        mesh->UpdateAccessories();
        const BaseVunkMesh::VunkAccessoryData& a = mesh->GetAccessory(s.slot);
        ASSERT_NE(a.mesh, nullptr);
        // Facing left the body's half turn flips its children's z: the world z is the negated one.
        const float z = left ? -a.mesh->GetPosition()->z : a.mesh->GetPosition()->z;
        EXPECT_GT(z, 0.0f);
        // The accessory stands one unit in front, moved by its catalogue depth: a depth of 0.3
        // gives 1.3 and one of -0.3 would give 0.7. The equal offset is what keeps the order of
        // the depths.
        EXPECT_EQ(z, 1.0f + a.depth);
        // Frees the slot for the next entry, which would otherwise be refused as already in use.
        mesh->RemoveAccessory(s.slot);
      }
  }
}

TEST_F(BaseVunkMeshTest, TheSkinColourOfTheTeamThePoisonAndTheOverride) {
  // One team gets a skin of the catalogue and the other a name that is not in it, to follow both
  // through the same calls.
  DataElement<TeamData>(game->m_Team, 0)->SetSkinColour(XString("Skin002"));
  DataElement<TeamData>(game->m_Team, 1)->SetSkinColour(XString("Skin_Nowhere"));
  Vunk* tan = Make(kSoldier, 0, 10.0f, 20.0f);
  Vunk* unknown = Make(kSoldier, 1, 30.0f, 20.0f);
  const uint32_t tanColour = GetSkinColour(1);
  // Red is in the lowest byte and alpha in the highest: 0xF5 is 245, 0x2E is 46.
  ASSERT_EQ(tanColour, 0xFFFF2EF5u);  // (245, 46, 255, 255)
  tan->RefreshFace();
  unknown->RefreshFace();
  EXPECT_EQ(vunks->GetSkinColourIndex(tan), 1);
  // An unknown skin name gives the index -1, which the colour lookup turns into white.
  EXPECT_EQ(vunks->GetSkinColourIndex(unknown), -1);
  EXPECT_EQ(tan->GetBodyMesh()->GetSkinColour(), tanColour);
  EXPECT_EQ(unknown->GetBodyMesh()->GetSkinColour(), 0xFFFFFFFFu);  // (255, 255, 255, 255)
  // The skin colour goes to the skin nodes one by one, and the locator checked afterwards must
  // stay white.
  for (const char* node : {"head", "cranium", "hand_far", "hand_near", "$animTex", "tail2", "tail3_ol"})
    EXPECT_EQ(NodeColour(*tan->GetBodyMesh(), node), tanColour) << node;
  EXPECT_EQ(NodeColour(*tan->GetBodyMesh(), "HatLocator"), 0xFFFFFFFFu);  // not a skin node
  // The poison colour replaces the team's colour, here the white of the unknown skin.
  unknown->SetPoisoned();
  unknown->RefreshFace();
  EXPECT_EQ(unknown->GetBodyMesh()->GetSkinColour(), 0xFF00FF1Eu);  // (30, 255, 0, 255)
  EXPECT_EQ(VunkMan::GetSkinColour(0, true), 0xFF00FF1Eu);
  EXPECT_EQ(VunkMan::GetSkinColour(2, false), 0xFF00FFEAu);  // Skin003: (234, 255, 0, 255)
  EXPECT_EQ(VunkMan::GetSkinColour(10, false), 0xFFFFFFFFu);  // outside the catalogue: white
  EXPECT_EQ(VunkMan::GetSkinColour(-1, false), 0xFFFFFFFFu);

  tan->GetBodyMesh()->SetSkinOverride(true, 0xFF0000FFu);
  // Refreshing would bring the team's colour back if the override did not come before it, so the
  // check is made after a refresh.
  tan->RefreshFace();
  EXPECT_EQ(tan->GetBodyMesh()->GetSkinColour(), 0xFF0000FFu);
  EXPECT_EQ(NodeColour(*tan->GetBodyMesh(), "head"), 0xFF0000FFu);
}

}  // namespace
}  // namespace VunkTest
