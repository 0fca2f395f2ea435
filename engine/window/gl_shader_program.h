#pragma once

#include <string>

namespace eng {

// A linked GL program with the uniforms the backend feeds: "u_MVPMatrix"
// (design points to clip space), "u_texture" (unit 0) and "u_texelSize"
// (1 / the bound texture's width and height, for shaders that step by a
// texel).
// Attributes are bound to GLProgram's locations: a_position 0, a_color 1,
// a_texCoord 2. Needs a current GL context.
class GLShaderProgram {
public:
    // GLSL as written for phones (precision qualifiers, no #version) or
    // desktop GLSL 1.20. Null name and a log line when it does not compile
    // or link; `what` names the program in that line.
    static GLShaderProgram compile(const std::string& vertexSource,
                                   const std::string& fragmentSource, const std::string& what);

    GLShaderProgram() = default;
    GLShaderProgram(GLShaderProgram&& other) noexcept;
    GLShaderProgram& operator=(GLShaderProgram&& other) noexcept;
    GLShaderProgram(const GLShaderProgram&) = delete;
    GLShaderProgram& operator=(const GLShaderProgram&) = delete;
    ~GLShaderProgram();

    unsigned int getName() const { return _name; }
    bool isValid() const { return _name != 0; }
    int getMatrixLocation() const { return _matrix; }
    int getTextureLocation() const { return _texture; }
    int getTexelSizeLocation() const { return _texelSize; }

private:
    unsigned int _name = 0;
    int _matrix = -1;
    int _texture = -1;
    int _texelSize = -1;
};

}  // namespace eng
