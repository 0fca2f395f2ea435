/*
 * Turns a property list into emitter settings, then runs a simple particle simulation from them.
 * init() reads and checks the settings, and update() ages the particles, drops the expired ones
 * and emits new ones. draw() hands the renderer one quad per living particle. A particle stores
 * just its age and direction; placeVertices() derives position and opacity from these and the
 * current speed and life, so changing either setting also affects particles already in flight.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/plist_reader.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/renderer.h"

namespace eng {

namespace {

bool isNumber(const Value& value) {
    return value.getType() == Value::Type::INTEGER || value.getType() == Value::Type::FLOAT ||
           value.getType() == Value::Type::DOUBLE;
}

// Reads an optional number; false (logged) when present but not a number.
bool readNumber(const ValueMap& plist, const char* key, const std::string& file, bool required,
                float* out) {
    auto found = plist.find(key);
    // An absent optional key leaves *out untouched, so the caller puts the default there
    // beforehand.
    if (found == plist.end()) {
        if (!required) return true;
        log("ParticleSystem: %s: \"%s\" is missing", file.c_str(), key);
        return false;
    }
    if (!isNumber(found->second)) {
        log("ParticleSystem: %s: \"%s\" must be a number", file.c_str(), key);
        return false;
    }
    *out = found->second.asFloat();
    // NaN has to be stopped here: each comparison with it is false, so it would slip through the
    // range checks in init().
    if (!std::isfinite(*out)) {
        log("ParticleSystem: %s: \"%s\" must be finite", file.c_str(), key);
        return false;
    }
    return true;
}

// Keeps the final slash so that a file name can be appended directly: "fx/fire.plist" gives "fx/",
// and a path without a slash gives "".
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createAutoreleased<ParticleSystem>(plistFile);
}

ParticleSystem::~ParticleSystem() {
    // Balances the retain() in init().
    if (_texture) _texture->release();
}

bool ParticleSystem::init(const std::string& plistFile) {
    if (!Node::init()) return false;
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(plistFile);
    if (fullPath.empty()) {
        log("ParticleSystem: %s: file not found", plistFile.c_str());
        return false;
    }
    ValueMap plist;
    std::string error;
    if (!parsePlist(files->getStringFromFile(fullPath), &plist, &error)) {
        log("ParticleSystem: %s: %s", plistFile.c_str(), error.c_str());
        return false;
    }
    // The blend factors start from the current _blendFunc, so a file that omits them keeps those
    // values.
    float total = 0.0f;
    float source = static_cast<float>(_blendFunc.src);
    float destination = static_cast<float>(_blendFunc.dst);
    float positionType = 0.0f;
    // The chain stops at the first bad entry, so one failure is logged per load.
    if (!readNumber(plist, "duration", plistFile, true, &_duration) ||
        !readNumber(plist, "life", plistFile, true, &_life) ||
        !readNumber(plist, "totalParticles", plistFile, true, &total) ||
        !readNumber(plist, "blendSource", plistFile, false, &source) ||
        !readNumber(plist, "blendDestination", plistFile, false, &destination) ||
        !readNumber(plist, "positionType", plistFile, false, &positionType)) {
        return false;
    }
    // The one negative duration let through is exactly DURATION_INFINITY. The bounds on
    // positionType match the three enumerators 0 to 2; a fraction is cut later, so 1.5 selects
    // RELATIVE.
    if (_life < 0.0f || total < 0.0f || (_duration < 0.0f && _duration != DURATION_INFINITY) ||
        source < 0.0f || destination < 0.0f || positionType < 0.0f || positionType > 2.0f) {
        log("ParticleSystem: %s: a value is out of range", plistFile.c_str());
        return false;
    }
    _totalParticles = static_cast<int>(total);
    // By default particles are emitted as fast as they die at full count: 100 particles living 2
    // seconds give 50 per second. A zero life would divide by zero, so it gets rate 0. This must
    // come before the next read, which replaces the rate if the file has its own.
    _emissionRate = _life > 0.0f ? total / _life : 0.0f;
    if (!readNumber(plist, "emissionRate", plistFile, false, &_emissionRate) ||
        !readNumber(plist, "speed", plistFile, false, &_speed) ||
        !readNumber(plist, "startSize", plistFile, false, &_startSize)) {
        return false;
    }
    if (_startSize < 0.0f) {
        log("ParticleSystem: %s: a value is out of range", plistFile.c_str());
        return false;
    }
    // Converting a negative float to unsigned is undefined, so this relies on the range check
    // above.
    _blendFunc = {static_cast<unsigned int>(source), static_cast<unsigned int>(destination)};
    _positionType = static_cast<PositionType>(static_cast<int>(positionType));

    auto texture = plist.find("textureFileName");
    if (texture != plist.end() && !texture->second.asString().empty()) {
        // The picture's name is taken relative to the folder of the property list.
        std::string picture = folderOf(fullPath) + texture->second.asString();
        // The reference taken here keeps the texture for the node's lifetime. A null result does
        // not fail init().
        if ((_texture = TextureCache::getInstance()->addImage(picture))) _texture->retain();
    }
    // Without a size of its own a particle shows its picture at its size.
    if (_startSize == 0.0f && _texture) _startSize = static_cast<float>(_texture->getPixelsWide());
    // Registered paused until the node enters.
    scheduleUpdate();
    return true;
}

// Settings stay as they are. With _emitted back at 0, the directions repeat the same sequence from
// angle 0.
void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
    _emitted = 0;
    _particles.clear();
}

void ParticleSystem::update(float dt) {
    // Ageing comes before emission, so a new particle is first drawn at age 0, at the origin.
    for (Particle& particle : _particles) particle.age += dt;
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [this](const Particle& p) { return p.age >= _life; }),
                     _particles.end());
    if (_active) {
        float emitting = dt;
        _elapsed += dt;
        // In the frame that passes the end, only the part before it emits: with duration 1.0,
        // elapsed 0.9 and dt 0.3, elapsed becomes 1.2 and emitting 0.1. The lower bound of 0
        // matters when setDuration() has moved the end to before this frame began.
        if (_duration >= 0.0f && _elapsed > _duration) {
            emitting = std::max(0.0f, dt - (_elapsed - _duration));
        }
        // The counter carries fractions between frames: at 50 per second and dt 0.016 it reaches
        // 0.8 and emits nothing, then 1.6, which emits one particle and leaves 0.6.
        _emitCounter += _emissionRate * emitting;
        // The count is raised to 0 first because a negative int would turn into a huge size_t and
        // lift the limit.
        while (_emitCounter >= 1.0f &&
               _particles.size() < static_cast<size_t>(std::max(_totalParticles, 0))) {
            // The golden angle spreads any number of particles evenly.
            float angle = static_cast<float>(_emitted++) * 2.39996323f;
            _particles.push_back({0.0f, Vec2(std::cos(angle), std::sin(angle))});
            _emitCounter -= 1.0f;
        }
        // A full system drops what it could not emit instead of bursting later.
        _emitCounter = std::min(_emitCounter, 1.0f);
        // Stopping comes after the emission above, so the last partial frame still counts.
        // Particles already alive go on until their life ends.
        if (_duration >= 0.0f && _elapsed >= _duration) stopSystem();
    }
    // Must stay the last step, since leaving the parent may destroy this node.
    if (!_active && _particles.empty() && _autoRemoveOnFinish && getParent()) {
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    RenderCommand command =
        RenderCommand::forNode(this, RenderCommand::Kind::QUAD, transform, "ParticleSystem");
    if (_texture) command.texture = _texture->getPath();
    command.program = GLProgram::POSITION_TEXTURE_COLOR;
    command.blendFunc = _blendFunc;
    // The count is set even when the renderer takes no geometry and no vertices are built.
    command.vertexCount = _particles.size() * 4;
    if (renderer->drawsGeometry() && !_particles.empty()) {
        placeVertices();
        command.textureObject = _texture;
        // Hands over the address of the storage in _vertices, which the next placeVertices()
        // rewrites and may move.
        command.vertices = _vertices.data();
    }
    renderer->addCommand(std::move(command));
}

void ParticleSystem::placeVertices() {
    _vertices.clear();
    _vertices.reserve(_particles.size() * 4);
    // In the same order as the corners below, with v = 1 at the bottom edge and v = 0 at the top.
    Vec2 uv[4] = {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
    float half = _startSize / 2.0f;
    for (const Particle& particle : _particles) {
        // At speed 60 and age 0.5 the centre lies 30 points from the origin.
        Vec2 centre = particle.direction * (_speed * particle.age);
        // Opacity falls linearly with age: age 0.5 of life 2 leaves 0.75, so alpha is 191. The
        // clamp covers a life shortened by setLife() since the last update, which would make the
        // fraction negative.
        float left = _life > 0.0f ? 1.0f - particle.age / _life : 0.0f;
        auto alpha = static_cast<uint8_t>(std::lround(255.0f * std::clamp(left, 0.0f, 1.0f)));
        Color4B color(255, 255, 255, alpha);
        Vec2 corners[4] = {
            Vec2(centre.x - half, centre.y - half), Vec2(centre.x + half, centre.y - half),
            Vec2(centre.x + half, centre.y + half), Vec2(centre.x - half, centre.y + half)};
        for (int i = 0; i < 4; ++i) _vertices.push_back({corners[i], color, uv[i]});
    }
}

}  // namespace eng
