#pragma once

#include <string>
#include <vector>

// One line of a player script: its line number, the words after the verb
// and the line as written (comments dropped), for the run's log.
struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string text;
};

// Reads a script: one command a line, words separated by blanks, "#" to the
// end of a line a comment, blank lines skipped. Every verb and its number
// of words is checked before anything runs, so a typo stops the script at
// once rather than half-way through a season. False with "line N: why" in
// error.
bool parseScript(const std::string& text, std::vector<ScriptCommand>* commands, std::string* error);
