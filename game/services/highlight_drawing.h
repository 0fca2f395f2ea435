#pragma once

#include "engine/core/mat4.h"
#include "engine/core/vec3.h"

namespace eng {
class GLProgram;
}

// The highlight switch, scale factor and position of an outlined skin or
// sprite.
class HighlightSettings {
public:
    virtual ~HighlightSettings() = default;

    virtual bool getIsHighlight() const { return _isHighlight; }
    virtual void setIsHighlight(bool highlight) { _isHighlight = highlight; }
    virtual const eng::Vec3& getHighlightScaleFactor() const { return _highlightScaleFactor; }
    virtual void setHighlightScaleFactor(const eng::Vec3& factor) {
        _highlightScaleFactor = factor;
    }
    virtual const eng::Vec3& getHighlightPosition() const { return _highlightPosition; }
    virtual void setHighlightPosition(const eng::Vec3& position) { _highlightPosition = position; }

protected:
    bool _isHighlight = false;
    eng::Vec3 _highlightScaleFactor;
    eng::Vec3 _highlightPosition;
};

// The program of the vertex and fragment shader files with the position,
// colour and texture-coordinate attributes at 0, 1 and 2, linked and kept in
// the program cache, so every outlined node shares one. Null (logged by the
// program) when a file is missing.
eng::GLProgram* highlightProgram(const char* vertexFile, const char* fragmentFile);

// The node's transform for drawing its highlight: moved by `position` (in
// the node's own units) and scaled by `factor` around the node's origin, so
// that an outline of factor s and position -(s - 1) x size / 2 stands out
// evenly round the picture. A zero z factor keeps z as it is.
eng::Mat4 highlightTransform(const eng::Mat4& transform, const eng::Vec3& factor,
                             const eng::Vec3& position);
