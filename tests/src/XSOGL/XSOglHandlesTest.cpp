// The GL handle manager and the compile action over the recording GL table: names deleted with
// their owners and with the context, names let go on another thread, display lists made once.
#include <gtest/gtest.h>

#include <thread>

#include "XS/XCoord3fSet.h"
#include "XS/XGroup.h"
#include "XS/XImage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XSkinShape.h"
#include "XS/XSpriteSet.h"
#include "XS/XTriangleSet.h"
#include "XSOGL/XOglApiResourceManager.h"
#include "XSOGL/XOglCompileAction.h"
#include "XSOglRecorder.h"
#include "XSOglSupport.h"

using namespace XSOglTest;
using F = XglFunction;

namespace {

// The tests share whatever this service already holds, so they compare with a count taken
// beforehand or call ReleaseAll first.
XOglApiResourceManager* Manager() { return XOglApiResourceManager::GetService(); }

// A texture map over a small image, drawn once so that it has a registered GL texture.
ZelPtr<XOglTextureMap> DrawnMap(XOglDrawAction* draw) {
  // One 2 x 2 level is enough for the draw to upload a texture and give the map its GL name.
  ZelPtr<XImage> image = Make<XImage>();
  image->SetWidth(2);
  image->SetHeight(2);
  image->SetFormat(kImageFormat_A8R8G8B8);
  image->SetMipLevels(1);
  EXPECT_EQ(image->AllocateMipLevels(), ZEL_OK);
  ZelPtr<XOglTextureMap> map = Make<XOglTextureMap>();
  map->SetTexture(image);
  map->SetEnable(true);
  ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
  Append(shader, shader->m_TextureStages, map);
  ZelPtr<XShape> shape = Make<XShape>();
  shape->SetShader(shader);
  ZelPtr<XDisplayList> list = ListOf({shape});
  EXPECT_EQ(Draw(draw, list), ZEL_OK);
  // The draw action's state manager still holds the stage as applied: forget it.
  draw->GetStateManager()->ResetTextureStage(0);
  return map;
}

TEST(XSOglHandles, DestroyingAStageDeletesItsTexture) {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  ZelPtr<XOglTextureMap> map = DrawnMap(draw);
  // Without a name here, the single deletion counted below would prove nothing.
  ASSERT_NE(map->GetApiHandle(), 0u);
  const uint32_t name = map->GetApiHandle();
  EXPECT_EQ(Manager()->GetHandle(map), name);
  // Taken as a starting value because the manager may hold records of other objects; only the drop
  // by one matters.
  const uint32_t records = Manager()->GetRecordCount();
  gl.Clear();
  // This is the last reference: the list, shape and shader that led to the map went when DrawnMap
  // returned, and the draw action was made to forget the stage.
  map.Reset();
  ASSERT_EQ(gl.Count(F::DeleteTextures), 1u) << gl.Names();
  EXPECT_EQ(Manager()->GetRecordCount(), records - 1);
}

TEST(XSOglHandles, ReleaseAllDeletesEveryNameAndZeroesTheOwners) {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  // Emptying the manager first makes the absolute count of 3 below hold whatever ran before.
  Manager()->ReleaseAll();
  ZelPtr<XOglTextureMap> maps[3] = {DrawnMap(draw), DrawnMap(draw), DrawnMap(draw)};
  ASSERT_EQ(Manager()->GetRecordCount(), 3u);
  gl.Clear();
  ASSERT_EQ(Manager()->ReleaseAll(), ZEL_OK);
  // One DeleteTextures call is expected for each name, not one call carrying all three.
  EXPECT_EQ(gl.Count(F::DeleteTextures), 3u);
  EXPECT_EQ(Manager()->GetRecordCount(), 0u);
  for (auto& map : maps) {
    EXPECT_EQ(map->GetApiHandle(), 0u);
    EXPECT_EQ(Manager()->GetHandle(map), 0u);
  }
  // With its record gone, a map that is still alive can't be unregistered a second time, and the
  // manager answers with this result instead of ZEL_OK.
  EXPECT_EQ(Manager()->UnregisterTexture(maps[0]), static_cast<ZelResult>(0x80000008u));
  gl.Clear();
  // The map outlives its GL name here, so its destruction must not delete the name again.
  maps[0].Reset();
  EXPECT_EQ(gl.Count(F::DeleteTextures), 0u) << "its name went already";
}

TEST(XSOglHandles, ANameLetGoOnAnotherThreadIsDeletedAtTheNextBegin) {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  // Marks this thread as the one with the context, which lets the release below be recognised as
  // coming from elsewhere.
  XglMarkContextThread();
  ZelPtr<XOglTextureMap> map = DrawnMap(draw);
  gl.Clear();
  // The map is captured by reference, so the worker drops the only reference itself. The join
  // comes before the checks, so they read the recorder and the manager after the release is
  // complete.
  std::thread other([&map] { map.Reset(); });
  other.join();
  EXPECT_EQ(gl.Count(F::DeleteTextures), 0u) << "not on a thread without the context";
  EXPECT_EQ(Manager()->GetPendingCount(), 1u);
  // An empty list has no texture work of its own, so the one deletion counted next can only be the
  // name that was waiting.
  ZelPtr<XDisplayList> empty = ListOf({});
  ASSERT_EQ(Draw(draw, empty), ZEL_OK);
  EXPECT_EQ(gl.Count(F::DeleteTextures), 1u);
  EXPECT_EQ(Manager()->GetPendingCount(), 0u);
  XglClearContextThread();
}

// Each call builds its own coordinate set of three points for one primitive, so two triangles
// share nothing and each needs its own display list.
ZelPtr<XTriangleSet> Triangle() {
  ZelPtr<XTriangleSet> g = Make<XTriangleSet>();
  ZelPtr<XCoord3fSet> coords = Make<XCoord3fSet>();
  coords->m_Coord.Edit(3);
  g->SetCoordSet(coords);
  g->SetPrimitiveCount(1);
  return g;
}

TEST(XSOglHandles, CompilingMakesOneListPerGeometry) {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  ZelPtr<XOglCompileAction> compile = MakeObject<XOglCompileAction>();
  ASSERT_TRUE(compile);
  compile->SetDrawAction(draw);
  ZelPtr<XTriangleSet> a = Triangle(), b = Triangle(), skinned = Triangle();
  ZelPtr<XShape> sa = Make<XShape>(), sb = Make<XShape>(), sprites = Make<XShape>();
  sa->SetGeometry(a);
  sb->SetGeometry(b);
  ZelPtr<XSkinShape> skin = Make<XSkinShape>();
  skin->SetGeometry(skinned);
  ZelPtr<XSpriteSet> set = Make<XSpriteSet>();
  sprites->SetGeometry(set);
  ZelPtr<XGroup> root = Make<XGroup>();
  // The casts give the four different pointer types one common type, which the braced list needs.
  for (XContainer* child : {static_cast<XContainer*>(sa.Get()), static_cast<XContainer*>(sb.Get()),
                            static_cast<XContainer*>(skin.Get()), static_cast<XContainer*>(sprites.Get())})
    Append(root, root->m_Children, child);
  ASSERT_EQ(compile->Apply(root, nullptr, nullptr), ZEL_OK);
  // The second pass must reuse the lists of the first: two plain geometries give a count of 2
  // below, not 4.
  ASSERT_EQ(compile->Apply(root, nullptr, nullptr), ZEL_OK);
  EXPECT_EQ(gl.Count(F::GenLists), 2u);
  EXPECT_EQ(gl.Count(F::NewList), 2u);
  EXPECT_EQ(gl.Count(F::EndList), 2u);
  EXPECT_NE(a->m_DisplayList, 0u);
  EXPECT_NE(b->m_DisplayList, a->m_DisplayList);
  EXPECT_EQ(Manager()->GetHandle(a), a->m_DisplayList);
  // Geometry under a skin shape and sprite sets are left without a list, which is why four shapes
  // make only two.
  EXPECT_EQ(skinned->m_DisplayList, 0u);
  EXPECT_EQ(set->m_DisplayList, 0u);
  // Inside the list the geometry was drawn from its sets.
  EXPECT_EQ(gl.Draws().size(), 2u);

  // With compiling disabled a shape is passed over.
  ZelPtr<XTriangleSet> c = Triangle();
  ZelPtr<XShape> sc = Make<XShape>();
  sc->SetGeometry(c);
  compile->SetCompileEnabled(false);
  ASSERT_EQ(compile->Apply(sc, nullptr, nullptr), ZEL_OK);
  EXPECT_EQ(c->m_DisplayList, 0u);
  EXPECT_EQ(gl.Count(F::GenLists), 2u);

  // Destroying a compiled geometry deletes its list.
  gl.Clear();
  // The name is read now because the geometry is gone by the time it is compared.
  const uint32_t list = a->m_DisplayList;
  // The tree, the shape and the local pointer all keep the geometry alive, so all three have to
  // go. The other triangle is still held by its own shape and pointer, which keeps the count at
  // one.
  root.Reset();
  sa.Reset();
  a.Reset();
  ASSERT_EQ(gl.Count(F::DeleteLists), 1u);
  EXPECT_EQ(gl.Of(F::DeleteLists)[0]->args[0], list);
}

}  // namespace
