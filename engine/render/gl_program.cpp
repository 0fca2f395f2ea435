/*
 * Keeps a shader program's name, sources and attribute locations as plain data. The factories pass
 * their arguments to createAutoreleased, and the argument count selects the init that fills the
 * record.
 */
#include "engine/render/gl_program.h"

#include "engine/core/create.h"
#include "engine/core/log.h"
#include "engine/resources/file_utils.h"

namespace eng {

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile,
                                          const std::string& fragmentFile) {
    return createAutoreleased<GLProgram>(vertexFile, fragmentFile);
}

GLProgram* GLProgram::createWithName(const std::string& name) {
    return createAutoreleased<GLProgram>(name);
}

bool GLProgram::init(const std::string& name) {
    _name = name;
    // An empty name fails the initialisation, as the name is all that identifies a program without
    // sources.
    return !name.empty();
}

bool GLProgram::init(const std::string& vertexFile, const std::string& fragmentFile) {
    FileUtils* files = FileUtils::getInstance();
    _vertexSource = files->getStringFromFile(vertexFile);
    _fragmentSource = files->getStringFromFile(fragmentFile);
    if (_vertexSource.empty() || _fragmentSource.empty()) {
        log("GLProgram: cannot read the shaders %s and %s", vertexFile.c_str(),
            fragmentFile.c_str());
        return false;
    }
    // File names and program name are set only once both sources were read.
    _vertexFile = vertexFile;
    _fragmentFile = fragmentFile;
    _name = vertexFile + "+" + fragmentFile;
    return true;
}

void GLProgram::bindAttribLocation(const std::string& attributeName, int location) {
    // Binding the same attribute again replaces its location.
    _attributes[attributeName] = location;
}

int GLProgram::getAttribLocation(const std::string& attributeName) const {
    auto it = _attributes.find(attributeName);
    return it == _attributes.end() ? -1 : it->second;
}

bool GLProgram::link() {
    // Only sets the flag; the sources and attributes are not checked.
    _linked = true;
    return true;
}

}  // namespace eng
