/*
 * Holds the GLSL sources of the built-in programs and finds them by program name. The programs
 * share one vertex shader and differ in how the fragment shader uses the texture sample. Results
 * refer to constants with static lifetime, so callers neither copy nor free them.
 */
#include "engine/window/builtin_shaders.h"

#include "engine/render/gl_program.h"

namespace eng {

namespace {

// A position fed with two floats gets z = 0 and w = 1 from GL, so the matrix can still translate
// it.
constexpr const char* kVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kTextureColor = R"(
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// Luminance of the tinted picture, alpha kept.
constexpr const char* kGrey = R"(
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

// Premultiplied white wherever the picture covers.
constexpr const char* kWhite = R"(
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    float a = texture2D(u_texture, v_texCoord).a * v_color.a;
    gl_FragColor = vec4(a, a, a, a);
}
)";

constexpr ShaderSources kStandard{kVertex, kTextureColor};
// The grey weights add up to 1, so white stays white, and premultiplied input gives premultiplied
// grey.
constexpr ShaderSources kGreyProgram{kVertex, kGrey};
constexpr ShaderSources kWhiteProgram{kVertex, kWhite};

}  // namespace

const ShaderSources* findBuiltinShader(const std::string& programName) {
    // An empty name counts as the standard program, so a command that names none still draws.
    if (programName == GLProgram::POSITION_TEXTURE_COLOR ||
        programName == GLProgram::POSITION_TEXTURE_COLOR_NO_MVP ||
        programName == GLProgram::POSITION_COLOR || programName.empty()) {
        return &kStandard;
    }
    if (programName == GLProgram::GREY) return &kGreyProgram;
    if (programName == "white") return &kWhiteProgram;
    return nullptr;
}

const ShaderSources& standardShader() { return kStandard; }

}  // namespace eng
