#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"

namespace eng {

struct AtlasRegion;
class Slot;

enum class AttachmentType { REGION, MESH, WEIGHTED_MESH, BOUNDING_BOX };

// What a slot shows: shared, read-only skeleton data. World vertices are in
// the skeleton's space, which is the skeleton node's own space, and follow
// the bones' current pose including the skeleton's flip.
class Attachment {
public:
    virtual ~Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    const std::string& getName() const { return _name; }
    AttachmentType getType() const { return _type; }

    // Replaces `out` with this attachment's vertices as placed by the slot's
    // bones: a region gives its four corners, a mesh its vertices, a bounding
    // box its polygon. Safe for every type.
    virtual void computeWorldVertices(const Slot& slot, std::vector<Vec2>* out) const = 0;

protected:
    Attachment(std::string name, AttachmentType type) : _name(std::move(name)), _type(type) {}

private:
    std::string _name;
    AttachmentType _type;
};

// A rectangular picture centred on its offset from the slot's bone.
class RegionAttachment : public Attachment {
public:
    struct Placement {
        float x = 0.0f;
        float y = 0.0f;
        float rotation = 0.0f;  // degrees, counter-clockwise
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    RegionAttachment(std::string name, const AtlasRegion* region, const Placement& placement,
                     const Color4F& color);

    const AtlasRegion* getRegion() const { return _region; }
    const Placement& getPlacement() const { return _placement; }
    const Color4F& getColor() const { return _color; }
    // Bottom-left, bottom-right, top-right, top-left before any flip.
    void computeWorldVertices(const Slot& slot, std::vector<Vec2>* out) const override;

private:
    const AtlasRegion* _region;
    Placement _placement;
    Color4F _color;
    Vec2 _corners[4];  // in the bone's space
};

// Vertices either relative to the slot's bone or, when weighted, each a
// weighted sum of positions relative to several bones.
class VertexAttachment : public Attachment {
public:
    struct Influence {
        int bone = 0;  // index in the skeleton's bones
        float x = 0.0f;
        float y = 0.0f;
        float weight = 0.0f;
    };
    using WeightedVertex = std::vector<Influence>;

    size_t getVertexCount() const { return isWeighted() ? _weighted.size() : _vertices.size(); }
    bool isWeighted() const { return !_weighted.empty(); }
    void computeWorldVertices(const Slot& slot, std::vector<Vec2>* out) const override;

protected:
    // By reference, so a derived class may still read `weighted` while
    // choosing `type`.
    VertexAttachment(std::string name, AttachmentType type, std::vector<Vec2>&& vertices,
                     std::vector<WeightedVertex>&& weighted)
        : Attachment(std::move(name), type),
          _vertices(std::move(vertices)),
          _weighted(std::move(weighted)) {}

private:
    std::vector<Vec2> _vertices;
    std::vector<WeightedVertex> _weighted;
};

// A textured triangle mesh; weighted when its vertices follow several bones.
class MeshAttachment : public VertexAttachment {
public:
    MeshAttachment(std::string name, const AtlasRegion* region, std::vector<Vec2> vertices,
                   std::vector<WeightedVertex> weighted, std::vector<Vec2> uvs,
                   std::vector<unsigned short> triangles, const Color4F& color);

    const AtlasRegion* getRegion() const { return _region; }
    const std::vector<Vec2>& getUVs() const { return _uvs; }
    const std::vector<unsigned short>& getTriangles() const { return _triangles; }
    const Color4F& getColor() const { return _color; }

private:
    const AtlasRegion* _region;
    std::vector<Vec2> _uvs;
    std::vector<unsigned short> _triangles;
    Color4F _color;
};

// A polygon used for hit tests; never drawn.
class BoundingBoxAttachment : public VertexAttachment {
public:
    BoundingBoxAttachment(std::string name, std::vector<Vec2> vertices)
        : VertexAttachment(std::move(name), AttachmentType::BOUNDING_BOX, std::move(vertices),
                           std::vector<WeightedVertex>()) {}
};

}  // namespace eng
