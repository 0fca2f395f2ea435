/*
 * Covers the shader programs that come ready in the cache and those built from files. Built-in
 * programs are linked and have their attributes at agreed locations, while a program from files
 * must have its attributes bound, then be linked, and be added to the cache by the caller. Failure
 * is reported by a null pointer and a log line.
 */
#include "engine/render/gl_program.h"

#include <gtest/gtest.h>

#include "engine/render/gl_program_cache.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using eng::GLProgram;
using eng::GLProgramCache;

using GLProgramTest = farmtest::RenderTest;

TEST_F(GLProgramTest, BuiltInProgramsExistWithTheStandardAttributeLocations) {
    for (const char* name :
         {GLProgram::POSITION_TEXTURE_COLOR, GLProgram::POSITION_TEXTURE_COLOR_NO_MVP,
          GLProgram::POSITION_COLOR, GLProgram::GREY}) {
        GLProgram* program = GLProgramCache::getInstance()->getProgram(name);
        ASSERT_NE(program, nullptr) << name;
        EXPECT_EQ(program->getName(), name);
        EXPECT_TRUE(program->isLinked());
        // The three built-ins and the fourth grey one share these locations, so vertex data laid
        // out once suits any of them.
        EXPECT_EQ(program->getAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION), 0);
        EXPECT_EQ(program->getAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR), 1);
        EXPECT_EQ(program->getAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD), 2);
    }
    EXPECT_EQ(GLProgramCache::getInstance()->getProgram("nothing"), nullptr);
}

TEST_F(GLProgramTest, ProgramFromFilesIsNamedAfterThem) {
    // The fixture makes root the resource root, so the relative names below lead to these files.
    root.write("shader/sprite.vsh", "void main() {}");
    root.write("shader/whiteOutline.fsh", "void main() {}");
    GLProgram* program =
        GLProgram::createWithFilenames("shader/sprite.vsh", "shader/whiteOutline.fsh");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->getName(), "shader/sprite.vsh+shader/whiteOutline.fsh");
    EXPECT_EQ(program->getVertexSource(), "void main() {}");
    // An attribute that was never bound reports -1, even though the program exists.
    EXPECT_EQ(program->getAttribLocation("a_position"), -1);
    // OpenGL applies a binding at the next link, so it has to come before link().
    program->bindAttribLocation("a_position", 0);
    EXPECT_EQ(program->getAttribLocation("a_position"), 0);
    EXPECT_FALSE(program->isLinked());
    program->link();
    EXPECT_TRUE(program->isLinked());

    GLProgramCache::getInstance()->addProgram(program, program->getName());
    EXPECT_EQ(GLProgramCache::getInstance()->getProgram(program->getName()), program);

    farmtest::LogCapture logs;
    // One unreadable shader is enough to fail, although the fragment shader is present.
    EXPECT_EQ(GLProgram::createWithFilenames("shader/absent.vsh", "shader/whiteOutline.fsh"),
              nullptr);
    EXPECT_TRUE(logs.contains("GLProgram: cannot read the shaders shader/absent.vsh"));
}

}  // namespace
