#pragma once

#include <string>
#include <unordered_map>

namespace eng {

class GLProgram;

// Programs by name; the built-in ones (GLProgram::POSITION_TEXTURE_COLOR,
// POSITION_TEXTURE_COLOR_NO_MVP, POSITION_COLOR, GREY) are always there.
class GLProgramCache {
public:
    static GLProgramCache* getInstance();

    // Null when no program has that name.
    GLProgram* getProgram(const std::string& name) const;
    // Replaces a program of the same name.
    void addProgram(GLProgram* program, const std::string& name);

private:
    GLProgramCache();

    std::unordered_map<std::string, GLProgram*> _programs;  // retained
};

}  // namespace eng
