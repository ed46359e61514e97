/*
 * Builds the resources, the lava theme and the recording draw action that the liquid tests share.
 * Descriptors are made in memory and handed to the XrmTest loaders, so later lookups by name find
 * them. Drawing is observed from two sides: handlers bound in the action's dispatch table note
 * shapes and strips, and a replaced GL entry notes blending switched off. Both write to one static
 * log, which keeps their relative order until Take empties it.
 */
#include "LiquidTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/World/CustomDraw.h"
#include "XBase/Zelmo.h"
#include "XCtr/XActionDispatchTable.h"
#include "XS/XDrawAction.h"
#include "XS/XSIds.h"
#include "XS/XShape.h"
#include "XS/XTriangleStripSet.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"

namespace LiquidTest {

namespace {

constexpr const char* kCustomBundle = "bundles:/LiquidCustomDraw.bdl";

// Looks the object up by address, so a shape named "WaterFront" logs "apply WaterFront" and an
// unnamed one "apply plain".
ZelResult Record(const char* verb, XContainer* object) {
  const auto found = RecordingDraw::names().find(object);
  RecordingDraw::log().push_back(std::string(verb) + " " + (found == RecordingDraw::names().end() ? "plain" : found->second));
  return ZEL_OK;
}
ZelResult OnShape(XActionBase*, XContainer* object) { return Record("apply", object); }
ZelResult OnStrip(XActionBase*, XContainer* object) { return Record("draw", object); }
// Stands in for the table's Disable entry and does not pass the call on; capabilities other than
// GL_BLEND leave no trace.
void OnDisable(GLenum cap) {
  if (cap == GL_BLEND) RecordingDraw::log().push_back("blend off");
}

}  // namespace

void AddResources() {
  // One bitmap stands for the whole set, as everything below is loaded by a single call; a second
  // fixture's SetUp returns here.
  if (XrmTest::Grm()->FindDescriptor("Island_WaterFront")) return;
  XrmTest::SizePools(VunksGetSettingsTable());
  // Holds a reference to each descriptor until the load at the end, which takes only raw pointers.
  std::vector<ZelPtr<XBaseResourceDescriptor>> made;
  for (const char* name : {"Island_WaterFront", "Island_WaterBack", "Island_WaterTop1", "Island_WaterMultiply",
                           "Lava_LavaBase", "Lava_LavaGradientTop"}) {
    ZelPtr<XBitmapDescriptor> d = XrmTest::MakeDescriptor<XBitmapDescriptor>(name, 3);
    ZelPtr<XImage> image = XrmTest::MakeImage(name, 4, 4);
    d->SetSpriteShader(XrmTest::MakeFont(image.Get(), 1).Get());
    d->SetImageSize(4, 4);
    d->SetFrameGrid(1, 1, 4, 4, 1);
    made.emplace_back(d.Get());
  }
  for (const char* name : {"Island_Bubble", "Spark"}) made.emplace_back(XrmTest::MakeSpriteSet(name, 8, 8).Get());
  const std::vector<XMeshClip> clips = {{XString("Sway"), 1.0f}, {XString("Fidget"), 0.5f}, {XString("Shake"), 0.5f},
                                        {XString("Storm"), 0.5f}};
  const auto mesh = [&made](const char* name, const std::vector<XMeshClip>& c, const std::vector<XMeshLocator>& l) {
    ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(name);
    XrmTest::SetMeshContent(d.Get(), c, l);
    made.emplace_back(d.Get());
  };
  mesh("Farm", clips, {{XString("Loc_Left"), {10.0f, 20.0f, 0.0f}}, {XString("Loc_Sky"), {300.0f, 200.0f, -50.0f}}});
  mesh("Windmill", clips, {});
  mesh("Birds", clips, {});
  for (const char* name : {"wind01", "wind02", "wind03", "wind04", "wind05"}) mesh(name, {{XString("Blow"), 0.5f}}, {});
  std::vector<XBaseResourceDescriptor*> all;
  for (const ZelPtr<XBaseResourceDescriptor>& d : made) all.push_back(d.Get());
  XrmTest::LoadDescriptors("LiquidResources", all);
}

void AddLavaTheme(ThemeMan& themes) {
  ThemeMan::LeadingFields lava;
  std::snprintf(lava.name, sizeof lava.name, "Lava");
  lava.lava = 1;
  themes.AddTheme(lava, nullptr, 0, nullptr, 0, nullptr, 0, "", 0);
}

CustomDrawResource::CustomDrawResource() {
  XrmTest::StringTables tables;
  // The order matters: the descriptor below refers to these names by position, 0 for the creator
  // and 1 for the instance.
  tables.callbacks = {"CustomDrawCreate", "CustomDrawInstance"};
  EXPECT_EQ(XrmTest::LoadStringTables(tables), ZEL_OK);
  XGraphicalResourceManager* grm = XrmTest::Grm();
  grm->SetCallbackFunction("CustomDrawCreate", &CustomDraw::BuildDescriptorGraph);
  grm->SetCallbackFunction("CustomDrawInstance", &CustomDraw::BuildInstanceGraph);
  ZelPtr<XCustomDescriptor> d = XrmTest::MakeDescriptor<XCustomDescriptor>("CustomDraw");
  d->SetInitCallbackIndex(0);
  d->SetInitInstCallbackIndex(1);
  EXPECT_EQ(XrmTest::LoadBundle(kCustomBundle, {d.Get()}), ZEL_OK);
}

// Unloading by the same path lets the next fixture load the bundle again.
CustomDrawResource::~CustomDrawResource() { EXPECT_EQ(XrmTest::Grm()->UnloadBundle(kCustomBundle), ZEL_OK); }

// Static because the handlers are plain functions with no instance to reach; live recorders would
// therefore share names and log.
std::map<XContainer*, std::string>& RecordingDraw::names() {
  static std::map<XContainer*, std::string> n;
  return n;
}
std::vector<std::string>& RecordingDraw::log() {
  static std::vector<std::string> l;
  return l;
}

// The table starts as a copy of the current one, so every GL entry but Disable keeps working as
// before.
RecordingDraw::RecordingDraw() : m_Previous(&Xgl()), m_Table(Xgl()) {
  names().clear();
  log().clear();
  ZelIUnknown* obj = ZelCreateInstance(CLSID_XDrawAction);
  EXPECT_NE(obj, nullptr);
  m_Action = ZelPtr<IXDrawAction>(obj ? static_cast<IXDrawAction*>(obj) : nullptr);
  XActionDispatchTable* table = m_Action->GetDispatchTable();
  EXPECT_EQ(table->AddBinding(XShape::StaticClass(), &OnShape, 0), ZEL_OK);
  EXPECT_EQ(table->AddBinding(XTriangleStripSet::StaticClass(), &OnStrip, 0), ZEL_OK);
  Action()->RefreshHandlerTable();
  m_Table.Disable = &OnDisable;
  XglUseTable(&m_Table);
}

// The previous table must come back before m_Table dies with this object, or GL calls would go
// through a dangling pointer.
RecordingDraw::~RecordingDraw() {
  XglUseTable(m_Previous);
  names().clear();
}

XActionBase* RecordingDraw::Action() const { return dynamic_cast<XActionBase*>(m_Action.Get()); }

// The swap leaves the log empty, so each call returns only what was recorded since the last one.
std::vector<std::string> RecordingDraw::Take() {
  std::vector<std::string> out;
  out.swap(log());
  return out;
}

}  // namespace LiquidTest
