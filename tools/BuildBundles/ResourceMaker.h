// Makes one resource descriptor of a manifest line: sprite sets and bitmaps drawn from their
// art source into one power-of-two texture (the frames in a strip, the frame table in texture
// units), cut-out meshes (see CutoutMesh), texts over one font page, nulls and custom
// resources naming their callbacks. Scene names, callback names and custom-data texts become
// their indexes in the bundle string tables. Every size limit of the bundle is checked here and
// a breach fails naming the resource.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ArtPalette.h"
#include "BundleManifest.h"
#include "XBase/ZelPtr.h"
#include "Xrm/XBaseResourceDescriptor.h"

class ArtSource;
class XImage;
class XSimpleShader;

class ResourceMaker {
 public:
  ResourceMaker(const ArtPalette& palettes, std::string artFolder, uint32_t scale, std::vector<std::string> customData)
      : m_Palettes(palettes), m_ArtFolder(std::move(artFolder)), m_Scale(scale), m_CustomData(std::move(customData)) {}

  ZelPtr<XBaseResourceDescriptor> Make(const BundleEntry& entry, std::string* error);

  // The art sources read so far (for the build's dependency list).
  const std::set<std::string>& Sources() const { return m_Sources; }

  // An A8R8G8B8 image of the pixels (rows from the top, r g b a) with every mip level down to
  // 1 x 1, rows stored from the bottom as the textures read them.
  static ZelPtr<XImage> MakeImage(const std::string& name, const std::vector<uint8_t>& pixels, uint32_t width,
                                  uint32_t height);
  // The shader leaves out the picture's clear texels (neither colour nor depth where it is clear).
  static void DropClearTexels(XSimpleShader* shader);
  // The shader lays its picture over what is drawn by the picture's alpha: the covered part
  // shows through in proportion (or, additive, the picture adds its colour so weighted).
  static void BlendByAlpha(XSimpleShader* shader, bool additive);
  static int32_t SceneIndex(const std::string& scene);
  static int32_t CallbackIndex(const std::string& callback);

 private:
  bool LoadArt(const BundleEntry& entry, ArtSource* art, std::string* error);
  bool Finish(XBaseResourceDescriptor* d, const BundleEntry& entry, std::string* error) const;

  const ArtPalette& m_Palettes;
  std::string m_ArtFolder;
  uint32_t m_Scale;
  std::vector<std::string> m_CustomData;
  std::set<std::string> m_Sources;
};
