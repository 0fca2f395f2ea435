#pragma once

#include <string>

namespace eng {

struct ShaderSources {
    const char* vertex;
    const char* fragment;
};

// The programs the backend always has, by GLProgram name: the standard
// position-texture-colour program (also serving its no-model-view variant
// and position-colour, drawn with a white texture), the grey program, and
// "white", which shows the texture's shape in white. Null for other names.
const ShaderSources* findBuiltinShader(const std::string& programName);

// The standard program's sources, the fallback for a program that fails.
const ShaderSources& standardShader();

}  // namespace eng
