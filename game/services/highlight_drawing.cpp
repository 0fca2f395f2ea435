/*
 * Supplies the outline drawing of sprites and skeletons with its shader program and its transform.
 * Programs are cached under both file names joined by "+", so objects using the same pair share
 * one.
 */
#include "game/services/highlight_drawing.h"

#include <string>

#include "engine/render/gl_program.h"
#include "engine/render/gl_program_cache.h"

eng::GLProgram* highlightProgram(const char* vertexFile, const char* fragmentFile) {
    eng::GLProgramCache* cache = eng::GLProgramCache::getInstance();
    const std::string name = std::string(vertexFile) + "+" + fragmentFile;
    if (eng::GLProgram* cached = cache->getProgram(name)) return cached;
    eng::GLProgram* program = eng::GLProgram::createWithFilenames(vertexFile, fragmentFile);
    // A failure is not cached, so the next call tries the files again.
    if (!program) return nullptr;
    program->bindAttribLocation(eng::GLProgram::ATTRIBUTE_NAME_POSITION,
                                eng::GLProgram::VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(eng::GLProgram::ATTRIBUTE_NAME_COLOR,
                                eng::GLProgram::VERTEX_ATTRIB_COLOR);
    program->bindAttribLocation(eng::GLProgram::ATTRIBUTE_NAME_TEX_COORD,
                                eng::GLProgram::VERTEX_ATTRIB_TEX_COORD);
    // Attribute bindings take effect only at link time, so they must all come before it.
    program->link();
    cache->addProgram(program, name);
    return program;
}

eng::Mat4 highlightTransform(const eng::Mat4& transform, const eng::Vec3& factor,
                             const eng::Vec3& position) {
    eng::Mat4 result = transform;
    result.translate(position.x, position.y, position.z);
    // Scaling after the translation leaves the position unscaled: x = 10 with factor 1.32 and
    // position -16 lands at -2.8. A z factor of 0, as CustomSprite passes, becomes 1 so that depth
    // is not flattened.
    result.scale(factor.x, factor.y, factor.z != 0.0f ? factor.z : 1.0f);
    return result;
}
