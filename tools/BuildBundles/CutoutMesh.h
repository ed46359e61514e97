// A 2-D cut-out mesh from its art source: the pictures of its parts packed into one texture,
// one paper node per part placement or locator, and one paper clip per clip, 30 frames a
// second, each node's matrix and translation key-framed in straight lines. The art's commands
// beyond the shapes:
//
//   units <n>                       base pixels per model unit (default 10)
//   part <name> <w> <h>             a picture of w x h base pixels: the shapes after it, in its
//                                   own coordinates from its top left
//   node <name> <part>|- <x> <y> [<px> <py>]
//                                   a paper node showing the part (or none: a locator) with the
//                                   part's point (px, py) (default its centre) at (x, y) of the
//                                   model, base pixels, y up from the model's origin; nodes are
//                                   drawn in the order given, the first at the back
//   clip <name> <seconds>           a clip; the keys after it belong to it
//   key <node> <time> <dx> <dy> [<degrees> [<sx> <sy> [<shear>]]]
//                                   the node moved by (dx, dy) base pixels, turned
//                                   anticlockwise and its part stretched by (sx, sy) along its
//                                   own axes at that time of the clip, and sheared: each point
//                                   moved right by shear times its height above the part's
//                                   point, in model units before the stretch (then turned)
//   show <node> <part>              the node shows another part of the same size throughout
//                                   the clip (a picture that changes with the clip played)
//   showat <node> <time> <part>     from that time of the clip on, the node shows another part
//                                   of the same size (a picture that changes while the clip
//                                   plays: steps of a fade)
//   shape <node> <w> <h>            the node is drawn apart from the paper nodes, behind them, by a
//                                   shape of the mesh's graph named after the node: its part's
//                                   picture (power-of-two sides) as a texture of its own, stretched
//                                   over w x h base pixels about the node's point, so that a skin
//                                   of that name can give it another image; the clips leave it still
//   blend                           the mesh's pictures are blended by their opacity rather
//                                   than drawn solid where they are not clear
//   crop                            each part's shapes paint only inside the part's own
//                                   rectangle: parts cut from one larger drawing (the strips
//                                   of a cloth, each the whole drawing moved by "place"),
//                                   each sampled half a texel inside its rectangle so that
//                                   neighbouring pieces meet without a seam
//   flat                            each node shows the one texel at its part's top left
//                                   (every texture coordinate at that texel's centre): a flat
//                                   fill in the texel's colour, tinted by the instance, with
//                                   no filtered edge however far it is scaled
//
// A source without clips gets the one-frame clip kStillClip holding the nodes' placement (a
// cut-out mesh is drawn through its current clip's frames).
//
// The mesh's graph set holds the geometry group (empty but for one group per locator, placed at
// the locator, for the look-ups that search the graph by name) and the complete paper-clip
// library.
#pragma once
#include <string>

class ArtPalette;
class ArtSource;
class XMeshDescriptor;

namespace CutoutMesh {

constexpr float kFrameTime = 1.0f / 30.0f;
inline constexpr const char* kStillClip = "Still";

// False with *error naming the resource on a bad command or a breached limit (64 nodes, frame
// values within 16-bit fixed point, texture size).
bool Build(const ArtSource& art, const ArtPalette& palettes, uint32_t scale, const std::string& name,
           XMeshDescriptor* mesh, std::string* error);

}  // namespace CutoutMesh
