/*
 * Places attachment vertices in skeleton space. A region's four corners are worked out once, at
 * construction, in its bone's space, so later calls just run them through the slot bone's current
 * transform. Vertex attachments do the same with their own points or, when weighted, blend
 * positions from several bones. Results follow the bones' world transforms as last computed, so
 * those must be refreshed after a pose change before vertices are asked for.
 */
#include "engine/skeleton/attachment.h"

#include <cmath>

#include "engine/skeleton/bone.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/slot.h"

namespace eng {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
}

RegionAttachment::RegionAttachment(std::string name, const AtlasRegion* region,
                                   const Placement& placement, const Color4F& color)
    : Attachment(std::move(name), AttachmentType::REGION),
      _region(region),
      _placement(placement),
      _color(color) {
    float halfWidth = placement.width * placement.scaleX / 2.0f;
    float halfHeight = placement.height * placement.scaleY / 2.0f;
    float radians = placement.rotation * kDegreesToRadians;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    // Scale is already in the half extents, so the order is scale, rotate, then offset. A 10 by 4
    // picture turned 90 degrees at offset (0, 0) sends corner (-5, -2) to (2, -5).
    const Vec2 local[4] = {
        {-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight},
        {-halfWidth, halfHeight}};
    for (int i = 0; i < 4; ++i) {
        _corners[i] = Vec2(placement.x + local[i].x * cosine - local[i].y * sine,
                           placement.y + local[i].x * sine + local[i].y * cosine);
    }
}

void RegionAttachment::computeWorldVertices(const Slot& slot, std::vector<Vec2>* out) const {
    const Bone& bone = slot.getBone();
    out->clear();
    for (const Vec2& corner : _corners) out->push_back(bone.localToWorld(corner));
}

void VertexAttachment::computeWorldVertices(const Slot& slot, std::vector<Vec2>* out) const {
    out->clear();
    if (!isWeighted()) {
        const Bone& bone = slot.getBone();
        for (const Vec2& vertex : _vertices) out->push_back(bone.localToWorld(vertex));
        return;
    }
    const std::vector<Bone>& bones = slot.getSkeleton().getBones();
    for (const WeightedVertex& vertex : _weighted) {
        // Weights are used as given, without normalising: halves of (10, 0) and (0, 10) give (5,
        // 5). The slot's own bone plays no part here.
        Vec2 sum;
        for (const Influence& influence : vertex) {
            const Bone& bone = bones[static_cast<size_t>(influence.bone)];
            sum += bone.localToWorld(Vec2(influence.x, influence.y)) * influence.weight;
        }
        out->push_back(sum);
    }
}

// The base takes the vectors by rvalue reference, so std::move is just a cast here and
// weighted.empty() reads an intact vector whatever the argument order.
MeshAttachment::MeshAttachment(std::string name, const AtlasRegion* region,
                               std::vector<Vec2> vertices, std::vector<WeightedVertex> weighted,
                               std::vector<Vec2> uvs, std::vector<unsigned short> triangles,
                               const Color4F& color)
    : VertexAttachment(std::move(name),
                       weighted.empty() ? AttachmentType::MESH : AttachmentType::WEIGHTED_MESH,
                       std::move(vertices), std::move(weighted)),
      _region(region),
      _uvs(std::move(uvs)),
      _triangles(std::move(triangles)),
      _color(color) {}

}  // namespace eng
