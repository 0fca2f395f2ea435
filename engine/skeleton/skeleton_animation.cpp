/*
 * Connects animation playback to a skeleton's pose and turns the posed slots into triangle
 * commands. Each update advances the tracks, applies them to the skeleton and recomputes world
 * transforms; drawing then reads that pose. Slots are walked in order, with neighbours of equal
 * texture and blend function merged into one command. Vertices for a drawing backend go into a
 * member buffer that the commands refer to by pointer.
 */
#include "engine/skeleton/skeleton_animation.h"

#include "engine/core/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_program_cache.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_coords.h"
#include "engine/scene/renderer.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_json.h"

namespace eng {

namespace {
const std::string kNoTexture;
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile,
                                                         const std::string& atlasFile,
                                                         float scale) {
    // The atlas comes first because the skeleton reader takes it as an argument; if it fails, the
    // JSON file is not read.
    Atlas* atlas = Atlas::create(atlasFile);
    if (!atlas) return nullptr;
    std::unique_ptr<SkeletonData> data = SkeletonJson::readSkeletonDataFile(jsonFile, atlas, scale);
    if (!data) return nullptr;
    // init() takes ownership whether or not it succeeds.
    return createAutoreleased<SkeletonAnimation>(data.release(), true);
}

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data, bool ownsData) {
    return createAutoreleased<SkeletonAnimation>(data, ownsData);
}

SkeletonAnimation::~SkeletonAnimation() {
    if (_program) _program->release();
}

bool SkeletonAnimation::init(SkeletonData* data, bool ownsData) {
    // Ownership is taken before anything can fail, so each early return still leaves owned data to
    // be deleted with the node.
    if (ownsData) _ownedData.reset(data);
    if (!data) {
        log("SkeletonAnimation: no skeleton data");
        return false;
    }
    if (!Node::init()) return false;
    _data = data;
    _skeleton = std::make_unique<Skeleton>(*data);
    // Registered paused until the node enters; pausing the node stops it.
    scheduleUpdate();
    return true;
}

const Animation* SkeletonAnimation::findAnimation(const std::string& name) const {
    return _data->findAnimation(name);
}

const Animation* SkeletonAnimation::animationOrLog(const std::string& name,
                                                   const char* caller) const {
    const Animation* animation = _data->findAnimation(name);
    if (!animation) log("SkeletonAnimation::%s: animation not found: %s", caller, name.c_str());
    return animation;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    const Animation* animation = animationOrLog(name, "setAnimation");
    if (!animation) return nullptr;
    TrackEntry* entry = _state.setAnimation(track, *animation, loop);
    if (!entry) log("SkeletonAnimation::setAnimation: no track %d", track);
    return entry;
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop,
                                            float delay) {
    const Animation* animation = animationOrLog(name, "addAnimation");
    if (!animation) return nullptr;
    TrackEntry* entry = _state.addAnimation(track, *animation, loop, delay);
    if (!entry) log("SkeletonAnimation::addAnimation: no track %d", track);
    return entry;
}

void SkeletonAnimation::setMix(const std::string& from, const std::string& to, float duration) {
    // Both names are looked up before the test, so two unknown names give two log lines.
    const Animation* fromAnimation = animationOrLog(from, "setMix");
    const Animation* toAnimation = animationOrLog(to, "setMix");
    if (fromAnimation && toAnimation) _state.setMix(*fromAnimation, *toAnimation, duration);
}

bool SkeletonAnimation::setSkin(const std::string& name) {
    if (_skeleton->setSkin(name)) return true;
    log("SkeletonAnimation::setSkin: skin not found: %s", name.c_str());
    return false;
}

void SkeletonAnimation::setToSetupPose() {
    _skeleton->setToSetupPose();
    // The reset changes local values only; without this step, drawing would keep using the
    // previous world transforms until the next update.
    _skeleton->updateWorldTransform();
}

void SkeletonAnimation::setBonesToSetupPose() {
    _skeleton->setBonesToSetupPose();
    _skeleton->updateWorldTransform();
}

// Slot colours and attachment names do not enter the bone matrices, so no transform update is
// needed.
void SkeletonAnimation::setSlotsToSetupPose() { _skeleton->setSlotsToSetupPose(); }

// Premultiplied alpha affects the additive case alone. Normal mode breaks out to the node's own
// blend function, so setBlendFunc() has no influence on slots in the other three modes.
BlendFunc SkeletonAnimation::blendFuncFor(BlendMode mode) const {
    switch (mode) {
        case BlendMode::ADDITIVE:
            return {_premultipliedAlpha ? blend::ONE : blend::SRC_ALPHA, blend::ONE};
        case BlendMode::MULTIPLY:
            return {blend::DST_COLOR, blend::ONE_MINUS_SRC_ALPHA};
        case BlendMode::SCREEN:
            return {blend::ONE, blend::ONE_MINUS_SRC_COLOR};
        case BlendMode::NORMAL:
            break;
    }
    return _blendFunc;
}

void SkeletonAnimation::setGLProgram(GLProgram* program) {
    // Retaining before releasing matters when the same program is set again: the reverse order
    // could drop its last reference.
    if (program) program->retain();
    if (_program) _program->release();
    _program = program;
}

GLProgram* SkeletonAnimation::getGLProgram() const {
    return _program ? _program
                    : GLProgramCache::getInstance()->getProgram(GLProgram::POSITION_TEXTURE_COLOR);
}

// The order matters: apply() must see the advanced time, and the matrices must be computed from
// the pose it writes. Bones moved by hand after this need another updateWorldTransform() to show.
void SkeletonAnimation::update(float dt) {
    _state.update(dt);
    _state.apply(*_skeleton);
    _skeleton->updateWorldTransform();
}

void SkeletonAnimation::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    drawSkeleton(renderer, transform, getGLProgram(), getGlobalZOrder());
}

void SkeletonAnimation::drawSkeleton(Renderer* renderer, const Mat4& transform,
                                     const GLProgram* program, float globalZ) {
    // One command per run of slots sharing a texture page and a blend
    // function, as a batching renderer would flush them.
    const std::vector<AtlasPage>& pages = _data->getAtlas()->getPages();
    RenderCommand batch;
    bool open = false;
    // Placing the triangles is work only a drawing backend needs.
    bool placeTriangles = renderer->drawsGeometry();
    // This first pass counts the vertices the second will append, so both must skip the same
    // slots. A region plus a mesh with 12 indices gives 6 + 12 = 18. Without a drawing backend the
    // total stays 0.
    size_t total = 0;
    for (const Slot& slot : _skeleton->getSlots()) {
        const Attachment* attachment = slot.getAttachment();
        if (!placeTriangles || !attachment ||
            attachment->getType() == AttachmentType::BOUNDING_BOX) {
            continue;
        }
        total += attachment->getType() == AttachmentType::REGION
                     ? 6
                     : static_cast<const MeshAttachment*>(attachment)->getTriangles().size();
    }
    // Reserved up front: the commands point into it, so it must not move.
    _drawVertices.clear();
    _drawVertices.reserve(total);
    // The batch is moved from here, which is fine because clearing the flag makes the next slot
    // assign a fresh command before using it.
    auto flush = [&]() {
        if (open) renderer->addCommand(std::move(batch));
        open = false;
    };
    for (const Slot& slot : _skeleton->getSlots()) {
        const Attachment* attachment = slot.getAttachment();
        if (!attachment) continue;
        const AtlasRegion* region = nullptr;
        size_t vertices = 0;
        if (attachment->getType() == AttachmentType::REGION) {
            region = static_cast<const RegionAttachment*>(attachment)->getRegion();
            // Two triangles of three vertices each, without index sharing.
            vertices = 6;
        } else if (attachment->getType() != AttachmentType::BOUNDING_BOX) {
            const auto* mesh = static_cast<const MeshAttachment*>(attachment);
            region = mesh->getRegion();
            vertices = mesh->getTriangles().size();
        } else {
            continue;
        }
        const AtlasPage& page = pages[static_cast<size_t>(region->page)];
        const std::string& texture = page.texture ? page.texture->getPath() : kNoTexture;
        BlendFunc blendFunc = blendFuncFor(slot.getData().blendMode);
        // Only neighbouring slots merge, which preserves the slots' drawing order: textures A, A,
        // B, A with equal blending make three commands.
        if (open && (batch.texture != texture || batch.blendFunc != blendFunc)) flush();
        if (!open) {
            batch = RenderCommand::forNode(this, RenderCommand::Kind::TRIANGLES, transform,
                                           "SkeletonAnimation");
            batch.globalZ = globalZ;
            batch.texture = texture;
            batch.program = program ? program->getName() : GLProgram::POSITION_TEXTURE_COLOR;
            batch.programObject = program;
            batch.blendFunc = blendFunc;
            batch.textureObject = page.texture;
            // Points at the place where this batch's first vertex is about to be appended. Later
            // slots in the run follow contiguously, so this pointer and vertexCount describe the
            // whole batch.
            if (placeTriangles) batch.vertices = _drawVertices.data() + _drawVertices.size();
            open = true;
        }
        if (placeTriangles) appendTriangles(slot, *attachment, *region, page.texture);
        // Names and counts are recorded even when no triangles are placed, so a command reports
        // the same contents for either kind of backend.
        batch.attachments.push_back(slot.getAttachmentName());
        batch.vertexCount += vertices;
    }
    flush();
}

void SkeletonAnimation::appendTriangles(const Slot& slot, const Attachment& attachment,
                                        const AtlasRegion& region, const Texture2D* texture) {
    // The picture's corners in the page, bottom-left first; mesh coordinates
    // run across the picture from its top-left corner.
    Vec2 corners[4];
    Rect rect(static_cast<float>(region.x), static_cast<float>(region.y),
              static_cast<float>(region.width), static_cast<float>(region.height));
    float pageWidth = texture ? static_cast<float>(texture->getPixelsWide()) : 0.0f;
    float pageHeight = texture ? static_cast<float>(texture->getPixelsHigh()) : 0.0f;
    quadTexCoords(rect, region.rotated, pageWidth, pageHeight, corners);

    const Color4F& skeletonColor = _skeleton->getColor();
    const Color4F& slotColor = slot.getColor();
    // This shared scratch vector is overwritten for each slot, so its contents must be used before
    // the next call.
    attachment.computeWorldVertices(slot, &_worldVertices);
    // Skeleton, slot and attachment colours multiply per channel: 0.5, 0.5 and 1 give 0.25. The
    // result is the same for the whole attachment, so it is computed once rather than per vertex.
    auto tinted = [&](const Color4F& own) {
        return toColor4B(
            Color4F(skeletonColor.r * slotColor.r * own.r, skeletonColor.g * slotColor.g * own.g,
                    skeletonColor.b * slotColor.b * own.b, skeletonColor.a * slotColor.a * own.a));
    };
    if (attachment.getType() == AttachmentType::REGION) {
        const auto& regionAttachment = static_cast<const RegionAttachment&>(attachment);
        Color4B color = tinted(regionAttachment.getColor());
        // Splits the quad along the diagonal from bottom-left to top-right. World vertices and
        // texture corners share the same corner order, so one index serves both.
        static constexpr int kQuadOrder[6] = {0, 1, 2, 0, 2, 3};
        for (int corner : kQuadOrder) {
            _drawVertices.push_back(
                {_worldVertices[static_cast<size_t>(corner)], color, corners[corner]});
        }
        return;
    }
    const auto& mesh = static_cast<const MeshAttachment&>(attachment);
    Color4B color = tinted(mesh.getColor());
    const std::vector<Vec2>& uvs = mesh.getUVs();
    for (unsigned short index : mesh.getTriangles()) {
        // An index beyond the vertices falls back to the skeleton's origin instead of being
        // skipped. One vertex per index keeps the output equal to the count used for the
        // reservation and for vertexCount.
        Vec2 position = index < _worldVertices.size() ? _worldVertices[index] : Vec2::ZERO;
        Vec2 uv = index < uvs.size() ? uvs[index] : Vec2::ZERO;
        // Starts at the top-left corner and moves along the picture's top and left edges: uv (0,
        // 0) is top-left, (1, 0) top-right, (0, 1) bottom-left and (0.5, 0.5) the centre. Working
        // from the corners means a rotated region needs no separate case here.
        Vec2 texCoord =
            corners[3] + (corners[2] - corners[3]) * uv.x + (corners[0] - corners[3]) * uv.y;
        _drawVertices.push_back({position, color, texCoord});
    }
}

}  // namespace eng
