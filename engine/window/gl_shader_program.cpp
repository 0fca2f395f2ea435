/*
 * Compiles a vertex and a fragment shader, links them into one GL program and holds that program
 * for as long as its object lives. Each source is first rewritten so that phone and desktop GLSL
 * both reach the desktop compiler in a form it accepts. A failure at any step is logged, deletes
 * what was created so far and gives back an object whose name is 0. Moves hand the GL name over,
 * so a single object deletes it.
 */
#include "engine/window/gl_shader_program.h"

#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl_program.h"
#include "engine/window/gl_headers.h"

namespace eng {

namespace {

// Phone GLSL has precision qualifiers that desktop GLSL 1.20 lacks; they
// change nothing here, so they are defined away.
constexpr const char* kPrecisionDefines = "#define lowp\n#define mediump\n#define highp\n";

// GLSL wants the #version line ahead of everything but comments and blanks, so the defines go
// after it: after the default 120 line, or after the source's own line when the source starts with
// one. For "#version 110\nvoid main..." the result is the 110 line, the defines, then "void
// main...".
std::string withHeader(const std::string& source) {
    std::string header = std::string("#version 120\n") + kPrecisionDefines;
    std::string body = source;
    if (body.compare(0, 8, "#version") == 0) {
        size_t end = body.find('\n');
        header =
            body.substr(0, end == std::string::npos ? body.size() : end + 1) + kPrecisionDefines;
        body = end == std::string::npos ? "" : body.substr(end + 1);
    }
    // "precision mediump float;" statements are not desktop GLSL 1.20.
    for (size_t at = body.find("precision "); at != std::string::npos;
         at = body.find("precision ", at)) {
        // The defines alone would turn "precision mediump float;" into "precision  float;", which
        // is still a syntax error, so the statement is cut through its semicolon. The search
        // resumes at the same index, where the following text has moved up.
        size_t end = body.find(';', at);
        if (end == std::string::npos) break;
        body.replace(at, end - at + 1, "");
    }
    return header + body;
}

std::string infoLog(unsigned int object, bool program) {
    int length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The buffer has at least one zeroed char, so an object without a log yields an empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

// Returns the shader's name, or 0 once the failure is logged and the shader deleted; the caller
// owns a nonzero result.
unsigned int compileShader(GLenum type, const std::string& source, const std::string& what) {
    std::string full = withHeader(source);
    const char* text = full.c_str();
    unsigned int shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log("GLShaderProgram: %s %s shader does not compile: %s", what.c_str(),
            type == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLShaderProgram GLShaderProgram::compile(const std::string& vertexSource,
                                         const std::string& fragmentSource,
                                         const std::string& what) {
    GLShaderProgram result;
    unsigned int vertex = compileShader(GL_VERTEX_SHADER, vertexSource, what);
    // The fragment shader is not tried when the vertex shader failed, so a zero `fragment` stands
    // for either failure, and only a nonzero `vertex` is left to delete.
    unsigned int fragment = vertex ? compileShader(GL_FRAGMENT_SHADER, fragmentSource, what) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return result;
    }
    unsigned int program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute bindings take effect at the next link, so they must be set before glLinkProgram.
    glBindAttribLocation(program, GLProgram::VERTEX_ATTRIB_POSITION,
                         GLProgram::ATTRIBUTE_NAME_POSITION);
    glBindAttribLocation(program, GLProgram::VERTEX_ATTRIB_COLOR, GLProgram::ATTRIBUTE_NAME_COLOR);
    glBindAttribLocation(program, GLProgram::VERTEX_ATTRIB_TEX_COORD,
                         GLProgram::ATTRIBUTE_NAME_TEX_COORD);
    glLinkProgram(program);
    // GL keeps an attached shader until its program goes, so deleting both now leaves the program
    // intact and nothing more to free on either path below.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    int ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        log("GLShaderProgram: %s does not link: %s", what.c_str(), infoLog(program, true).c_str());
        glDeleteProgram(program);
        return result;
    }
    result._name = program;
    // A uniform the program doesn't use gives -1, which glUniform calls silently ignore.
    result._matrix = glGetUniformLocation(program, "u_MVPMatrix");
    result._texture = glGetUniformLocation(program, "u_texture");
    result._texelSize = glGetUniformLocation(program, "u_texelSize");
    return result;
}

// The members' default initialisers run first, so the assignment finds name 0 here and deletes
// nothing.
GLShaderProgram::GLShaderProgram(GLShaderProgram&& other) noexcept { *this = std::move(other); }

GLShaderProgram& GLShaderProgram::operator=(GLShaderProgram&& other) noexcept {
    if (this != &other) {
        if (_name) glDeleteProgram(_name);
        // The source is left with name 0, so its destructor won't delete the program that now
        // belongs here.
        _name = std::exchange(other._name, 0);
        _matrix = other._matrix;
        _texture = other._texture;
        _texelSize = other._texelSize;
    }
    return *this;
}

GLShaderProgram::~GLShaderProgram() {
    if (_name) glDeleteProgram(_name);
}

}  // namespace eng
