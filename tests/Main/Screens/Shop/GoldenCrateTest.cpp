// The golden crate made through the control factory (type 25) on a plain screen of the
// harness: its faces before and after the picture is built, the drop played once, a mesh
// without the clip, the records it refuses, and where the mesh stands.
#include <gtest/gtest.h>

#include <string>

#include "Support/FrontEndHarness.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Shop/Q7_GoldenCrate.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/World/BaseMesh.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XMeshInstance.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "src/Xrm/XrmMeshContent.h"
#include "src/Xrm/XrmTemplates.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// Runs the golden crate control inside a live front end and reads back what it shows. Each test
// opens a world, builds a Crates fixture in it, makes the control from a record, then steps frames
// so that the picture and mesh come into being before face, clip and transform are checked. The
// fixture registers the classes and loads a one-mesh bundle first, and its destructor takes both
// screen and bundle down again, so nothing carries over to the next world.
constexpr const char* kBundle = "GoldenCrateTest";

struct Crates {
  // The crate's mesh with its drop clip of a second, or with another clip only.
  Crates(World& world, bool withDrop = true) : w(world), ui(world) {
    // The classes are registered before the screen opens, so that controls the factory makes
    // afterwards use them.
    FrontEndTest::ReplaceClass(CLSID_Q7_GoldenCrate, Q7_GoldenCrate::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_BaseMesh, BaseMesh::StaticClass());
    XrmTest::SizePools(VunksGetSettingsTable());
    mesh = XrmTest::MakeDescriptor<XMeshDescriptor>(Q7_GoldenCrate::kMeshName);
    // "Wobble" gives a mesh that still loads but has nothing called "Go", which separates a
    // missing clip from a missing mesh.
    XrmTest::SetMeshContent(mesh.Get(), {{XString(withDrop ? "Go" : "Wobble"), 1.0f}}, {}, false);
    // Kept as a flag because a fatal gtest assertion cannot stand in a constructor; the tests
    // assert it themselves.
    loaded = XrmTest::LoadDescriptors(kBundle, {mesh.Get()}) == ZEL_OK;
    screen = ui.OpenScreen(BaseScreen::StaticClass());
  }
  ~Crates() {
    // The destructor's body runs before the members go, so the screen is cleaned up while the mesh
    // descriptor and the UI world still exist, and the bundle is unloaded only after that.
    if (screen) screen->CleanUp();
    GrmUnloadBundle(kBundle);
  }
  ZelPtr<BaseWindow> Make(uint32_t content, bool parent = true) {
    ScreenControlStruct_GoldenCrate desc;
    desc.name = "Crate";
    desc.width = 120;
    desc.height = 80;
    // Passed on without a limit, so that out-of-range values reach the control's own check.
    desc.content = content;
    desc.introType = 0;
    desc.parent = parent ? screen->GetRootWindow() : nullptr;
    return BaseScreen::CreateControl(desc, screen.Get());
  }
  // Joins graphic name and frame, as in "SetCoin 1", so one comparison covers both. A failed cast
  // or a picture not yet built gives "(none)" instead of a crash.
  static std::string Face(Q7_GoldenCrate* crate) {
    Q7_StaticGraphic* picture = crate ? crate->GetPicture() : nullptr;
    return picture ? std::string(picture->GetGraphicName().c_str()) + " " +
                         std::to_string(picture->GetGraphicNameFrame())
                   : "(none)";
  }

  World& w;
  UiWorld ui;
  ZelPtr<XMeshDescriptor> mesh;
  bool loaded = false;
  ZelPtr<BaseScreen> screen;
};

TEST(GoldenCrate, TheFaceFollowsTheContentBeforeAndAfterThePictureIsBuilt) {
  WithFrontEnd([](World& world) {
    Crates t(world);
    ASSERT_TRUE(t.loaded);
    ZelPtr<BaseWindow> seven = t.Make(7);
    ASSERT_NE(Q7_GoldenCrate::Cast(seven.Get()), nullptr);
    EXPECT_EQ(Q7_GoldenCrate::Cast(seven.Get())->GetContent(), 0u) << "above 4 is taken as 0";
    EXPECT_EQ(Crates::Face(Q7_GoldenCrate::Cast(seven.Get())), "SetLocked 1");
    // Set up but not yet initialised: the content is stored, and nothing plays.
    ZelPtr<Q7_GoldenCrate> loose(
        static_cast<Q7_GoldenCrate*>(static_cast<IXSerializable*>(Q7_GoldenCrate::StaticClass()->CreateInstance())));
    ASSERT_TRUE(loose);
    ScreenControlStruct_GoldenCrate desc;
    desc.name = "Loose";
    desc.width = 120;
    desc.height = 80;
    desc.introType = 0;
    loose->Setup(desc);
    loose->SetParentScreen(t.screen.Get());
    Q7_GoldenCrate* crate = loose.Get();
    EXPECT_EQ(crate->GetPicture(), nullptr);
    // There is no picture to change yet. The 3 has to survive until the build, where it gives
    // "SetCoin 1" below.
    crate->SetContent(3);
    // Must neither crash without a mesh nor be remembered: once the mesh exists, "Go" must not be
    // its current clip.
    crate->Play();
    EXPECT_EQ(crate->GetContent(), 3u);
    EXPECT_EQ(crate->GetMesh(), nullptr);
    // Joining the window tree and stepping two frames is what gets the picture and mesh built.
    t.screen->GetRootWindow()->AddChild(crate);
    t.ui.Frames(2);
    ASSERT_NE(crate->GetPicture(), nullptr);
    EXPECT_EQ(std::string(crate->GetPicture()->GetName().c_str()), "CrateGraphic");
    EXPECT_EQ(crate->GetPicture()->GetFrames(), std::vector<int32_t>{343});
    EXPECT_EQ(Crates::Face(crate), "SetCoin 1");
    ASSERT_NE(crate->GetMesh(), nullptr);
    EXPECT_NE(crate->GetMesh()->GetCurrentAnimation(), crate->GetMesh()->FindAnimation("Go"))
        << "Play before it was built";
    // After: at once.
    crate->SetContent(2);
    EXPECT_EQ(Crates::Face(crate), "SetAmmo 1");
    // The setter limits like the record does: 9 is above 4, so it becomes 0 and shows the locked
    // face.
    crate->SetContent(9);
    EXPECT_EQ(Crates::Face(crate), "SetLocked 1");
    // The picture fills the control.
    EXPECT_FLOAT_EQ(crate->GetPicture()->GetSize().x, 120);
    EXPECT_FLOAT_EQ(crate->GetPicture()->GetSize().y, 80);
  });
}

TEST(GoldenCrate, PlayBurstsThePictureAndDropsTheCrateOnce) {
  for (const bool withDrop : {true, false}) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(withDrop ? "the drop clip" : "no drop clip");
      Crates t(world, withDrop);
      ASSERT_TRUE(t.loaded);
      ZelPtr<BaseWindow> made = t.Make(1);
      Q7_GoldenCrate* crate = Q7_GoldenCrate::Cast(made.Get());
      ASSERT_NE(crate, nullptr);
      t.ui.Frames(2);
      EXPECT_EQ(Crates::Face(crate), "SetSheep 1");
      BaseMesh* mesh = crate->GetMesh();
      ASSERT_NE(mesh, nullptr);
      // Without this, a mesh that failed to load could pass for one that merely lacks the drop
      // clip.
      ASSERT_TRUE(mesh->IsLoaded());
      crate->Play();
      // No frame is stepped after Play, so the burst has to replace the face within the call, with
      // or without a clip.
      EXPECT_EQ(Crates::Face(crate), "Spawn 0");
      if (!withDrop) {
        EXPECT_EQ(mesh->GetCurrentAnimation(), BaseMesh::kNoClip);
        // Leaves only this world's lambda, not the test.
        return;
      }
      EXPECT_EQ(mesh->GetCurrentAnimation(), mesh->FindAnimation("Go"));
      // Half a second on the drop runs; two seconds on it has ended without looping.
      t.ui.Frames(25);
      EXPECT_EQ(mesh->GetCurrentAnimation(), mesh->FindAnimation("Go"));
      EXPECT_GT(mesh->GetAnimationTime(), 0.0f);
      EXPECT_LT(mesh->GetAnimationTime(), 1.0f);
      // 25 + 75 frames of 20 ms make 2 s, a full second past the end of the 1 s clip; a looping
      // clip would still be current here.
      t.ui.Frames(75);
      EXPECT_FALSE(mesh->HasLooped());
      EXPECT_EQ(mesh->GetCurrentAnimation(), BaseMesh::kNoClip);
    });
  }
}

TEST(GoldenCrate, TheMeshStandsAtTheControlsCentreScaledToTheDisplay) {
  WithFrontEnd([](World& world) {
    Crates t(world);
    ZelPtr<BaseWindow> made = t.Make(0);
    Q7_GoldenCrate* crate = Q7_GoldenCrate::Cast(made.Get());
    ASSERT_NE(crate, nullptr);
    t.ui.Frames(2);
    ASSERT_NE(crate->GetMesh(), nullptr);
    XMeshInstance* instance = crate->GetMesh()->GetMeshInstance();
    ASSERT_NE(instance, nullptr);
    // One factor, taken from the display's height, serves all three axes, so the crate keeps its
    // proportions on any aspect ratio.
    const float s = ScaleToDisplayY(6.0f);
    EXPECT_FLOAT_EQ(instance->GetScale()->x, s);
    EXPECT_FLOAT_EQ(instance->GetScale()->y, s);
    EXPECT_FLOAT_EQ(instance->GetScale()->z, s);
    // The position is relative to the parent checked below, the control's own resource, so zero
    // means the control's centre. The depth of 100 is not scaled.
    EXPECT_FLOAT_EQ(instance->GetPosition()->x, ScaleToDisplayX(0));
    EXPECT_FLOAT_EQ(instance->GetPosition()->y, ScaleToDisplayY(0));
    EXPECT_FLOAT_EQ(instance->GetPosition()->z, 100.0f);
    EXPECT_EQ(instance->GetParent(), crate->pResource());
  });
}

TEST(GoldenCrate, ARecordWithoutAParentOrOfAnotherTypeMakesNothing) {
  WithFrontEnd([](World& world) {
    Crates t(world);
    // Content 1 is valid, so the missing parent is the only ground for refusal.
    EXPECT_FALSE(t.Make(1, false));
    ScreenControlStruct_StaticGraphic other;
    // A static graphic's record that claims the crate's type: the code alone must not be enough to
    // get a crate made.
    other.typeCode = kControl_GoldenCrate;
    // A parent is given so that the refusal can only come from the record's type.
    other.parent = t.screen->GetRootWindow();
    EXPECT_FALSE(BaseScreen::CreateControl(other, t.screen.Get()));
  });
}

}  // namespace
