#pragma once

#include <map>
#include <string>

#include "engine/core/ref.h"

namespace eng {

// A shader program as a named record. Headless nothing is compiled: the
// program keeps its sources, its attribute locations and whether it was
// linked, and render commands carry its name.
class GLProgram : public Ref {
public:
    // Built-in programs (GLProgramCache).
    static constexpr const char* POSITION_TEXTURE_COLOR = "position_texture_color";
    static constexpr const char* POSITION_TEXTURE_COLOR_NO_MVP = "position_texture_color_no_mvp";
    static constexpr const char* POSITION_COLOR = "position_color";
    static constexpr const char* GREY = "grey";

    // Attribute locations the shader files rely on.
    static constexpr int VERTEX_ATTRIB_POSITION = 0;
    static constexpr int VERTEX_ATTRIB_COLOR = 1;
    static constexpr int VERTEX_ATTRIB_TEX_COORD = 2;
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";

    // Reads both files through FileUtils; the program is named
    // "<vertex file>+<fragment file>". Null (logged) when a file is missing
    // or empty.
    static GLProgram* createWithFilenames(const std::string& vertexFile,
                                          const std::string& fragmentFile);
    // A program with no sources (the built-ins).
    static GLProgram* createWithName(const std::string& name);

    const std::string& getName() const { return _name; }
    const std::string& getVertexFile() const { return _vertexFile; }
    const std::string& getFragmentFile() const { return _fragmentFile; }
    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }

    void bindAttribLocation(const std::string& attributeName, int location);
    // -1 when the attribute was never bound.
    int getAttribLocation(const std::string& attributeName) const;
    bool link();
    bool isLinked() const { return _linked; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

    GLProgram() = default;
    bool init(const std::string& name);
    bool init(const std::string& vertexFile, const std::string& fragmentFile);

    std::string _name;
    std::string _vertexFile;
    std::string _fragmentFile;
    std::string _vertexSource;
    std::string _fragmentSource;
    std::map<std::string, int> _attributes;
    bool _linked = false;
};

}  // namespace eng
