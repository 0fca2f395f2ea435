/*
 * Maps names to programs and holds one reference for each entry. The first getInstance() runs the
 * constructor, which registers the built-in programs through the same addProgram that later
 * callers use.
 */
#include "engine/render/gl_program_cache.h"

#include "engine/render/gl_program.h"

namespace eng {

GLProgramCache* GLProgramCache::getInstance() {
    static GLProgramCache* instance = new GLProgramCache();
    return instance;
}

GLProgramCache::GLProgramCache() {
    for (const char* name :
         {GLProgram::POSITION_TEXTURE_COLOR, GLProgram::POSITION_TEXTURE_COLOR_NO_MVP,
          GLProgram::POSITION_COLOR, GLProgram::GREY}) {
        GLProgram* program = GLProgram::createWithName(name);
        program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION,
                                    GLProgram::VERTEX_ATTRIB_POSITION);
        program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR,
                                    GLProgram::VERTEX_ATTRIB_COLOR);
        program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD,
                                    GLProgram::VERTEX_ATTRIB_TEX_COORD);
        program->link();
        // The new program is autoreleased; the reference taken here keeps it alive.
        addProgram(program, name);
    }
}

GLProgram* GLProgramCache::getProgram(const std::string& name) const {
    auto it = _programs.find(name);
    // Returned without an extra reference, so a caller that keeps it past a replacement must
    // retain it.
    return it == _programs.end() ? nullptr : it->second;
}

void GLProgramCache::addProgram(GLProgram* program, const std::string& name) {
    if (!program) return;
    // Retained before the old entry is released, so adding the same program again cannot drop its
    // last reference.
    program->retain();
    auto [it, inserted] = _programs.emplace(name, program);
    if (!inserted) {
        it->second->release();
        it->second = program;
    }
}

}  // namespace eng
