#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/node.h"
#include "engine/scene/renderer.h"

namespace eng {

class Texture2D;

// A particle emitter read from a property-list file (see
// docs/formats/particles.md). Each particle lives its full life, so a finite
// system is finished once its duration is over and its last particle has
// died, or after stopSystem() likewise. Particles fly straight out of the
// node's origin at `speed`, in directions spread evenly round the circle,
// and fade out over their life; they move in the node's own space.
class ParticleSystem : public Node {
public:
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float DURATION_INFINITY = -1.0f;

    // Null, with a log line, when the file is missing or malformed. A texture
    // that cannot be loaded is logged and leaves the system without one.
    static ParticleSystem* create(const std::string& plistFile);
    ~ParticleSystem() override;

    // Emitting: from creation or reset until the duration is over or
    // stopSystem().
    bool isActive() const { return _active; }
    void stopSystem() { _active = false; }
    // Starts emitting again from the beginning, without any particle.
    void resetSystem();
    size_t getParticleCount() const { return _particles.size(); }
    // Removes the node from its parent once it is finished.
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    // Seconds of emission; DURATION_INFINITY (-1) emits until stopSystem().
    void setDuration(float seconds) { _duration = seconds; }
    float getDuration() const { return _duration; }
    // Seconds each particle lives.
    void setLife(float seconds) { _life = seconds; }
    float getLife() const { return _life; }
    // Particles per second.
    void setEmissionRate(float rate) { _emissionRate = rate; }
    float getEmissionRate() const { return _emissionRate; }
    // Most particles alive at once.
    void setTotalParticles(int count) { _totalParticles = count; }
    int getTotalParticles() const { return _totalParticles; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    Texture2D* getTexture() const { return _texture; }
    // Points per second a particle flies.
    void setSpeed(float speed) { _speed = speed; }
    float getSpeed() const { return _speed; }
    // Side of a particle's square in points.
    void setStartSize(float size) { _startSize = size; }
    float getStartSize() const { return _startSize; }

    void update(float dt) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    ParticleSystem() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    bool init(const std::string& plistFile);

private:
    struct Particle {
        float age = 0.0f;
        Vec2 direction;  // unit length
    };
    // Four corners per living particle: bottom-left, bottom-right,
    // top-right, top-left of its square.
    void placeVertices();

    float _duration = DURATION_INFINITY;
    float _life = 0.0f;
    float _emissionRate = 0.0f;
    int _totalParticles = 0;
    BlendFunc _blendFunc;
    PositionType _positionType = PositionType::FREE;
    Texture2D* _texture = nullptr;  // retained
    float _speed = 0.0f;
    float _startSize = 0.0f;

    bool _active = true;
    bool _autoRemoveOnFinish = false;
    float _elapsed = 0.0f;
    float _emitCounter = 0.0f;
    unsigned long _emitted = 0;  // since the last reset; picks each direction
    std::vector<Particle> _particles;
    std::vector<TriangleVertex> _vertices;  // for the frame being drawn
};

}  // namespace eng
