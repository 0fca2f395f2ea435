#include "desktop/script/script_command.h"

#include <sstream>

namespace {

// The verbs and how many words each takes after it (at least, at most).
struct VerbShape {
    const char* verb;
    size_t minArgs;
    size_t maxArgs;
};

constexpr VerbShape kVerbs[] = {
    {"tap", 2, 4},        // tap object NAME | tile X Y | screen X Y | menu PATH [if shown]
    {"press", 2, 2},      // press menu PATH
    {"release", 0, 0},    // release
    {"drag", 5, 6},       // drag object NAME to tile X Y | drag menu PATH to PLACE
    {"paint", 1, 1},      // paint NAME
    {"type", 1, 1},       // type WORD
    {"look", 3, 4},       // look at object NAME | look at tile X Y
    {"wait", 1, 5},       // wait SECONDS | wait until CONDITION [ARG] [within SECONDS]
    {"check", 3, 4},      // check QUANTITY [ARG] OP VALUE
    {"fault", 1, 1},      // fault kill-server | restart-broker | drop-link
    {"shot", 1, 1},       // shot NAME
    {"compare", 1, 1},    // compare bundle
    {"tutorials", 1, 1},  // tutorials done
};

const VerbShape* shapeOf(const std::string& verb) {
    for (const VerbShape& shape : kVerbs) {
        if (verb == shape.verb) return &shape;
    }
    return nullptr;
}

}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptCommand>* commands,
                 std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::vector<ScriptCommand> parsed;
    while (std::getline(lines, line)) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        ScriptCommand command;
        command.line = number;
        if (!(words >> command.verb)) continue;
        for (std::string word; words >> word;) command.args.push_back(word);
        const VerbShape* shape = shapeOf(command.verb);
        if (!shape) {
            *error =
                "line " + std::to_string(number) + ": unknown command \"" + command.verb + "\"";
            return false;
        }
        if (command.args.size() < shape->minArgs || command.args.size() > shape->maxArgs) {
            *error = "line " + std::to_string(number) + ": \"" + command.verb + "\" takes " +
                     std::to_string(shape->minArgs) + " to " + std::to_string(shape->maxArgs) +
                     " words";
            return false;
        }
        command.text = command.verb;
        for (const std::string& arg : command.args) command.text += " " + arg;
        parsed.push_back(std::move(command));
    }
    *commands = std::move(parsed);
    return true;
}
