/*
 * Sets up the map and the game for the level 6 and 7 tutorial tests. The buildings are bare nodes
 * kept alive by the fixture, and start brings the game to the point where the wanted tutorial can
 * run.
 */
#include "tests/game/tutorials/level6to7/level6to7_fixture.h"

#include "game/objects/scarecrow.h"

namespace farmtest {

// building() uses _held and services, so both must be constructed before these nodes are.
Level6to7TutorialTest::Level6to7TutorialTest()
    : guildHouse(building("GuildHouse")),
      home(building("home")),
      roadsideShop(building("roadsideShop")),
      newspaperStand(building("newspaperStand")),
      dairy(building("")),
      feedmill(building("")) {}

eng::Node* Level6to7TutorialTest::building(const char* name) {
    eng::Node* node = eng::Node::create();
    _held.push_back(std::make_unique<eng::RefHold>(node));
    if (*name) services.mapChildren[name] = node;
    return node;
}

Scarecrow* Level6to7TutorialTest::standGuide() {
    Scarecrow* guide = Scarecrow::create();
    _held.push_back(std::make_unique<eng::RefHold>(guide));
    services.guideOnMap = guide;
    return guide;
}

// Flags the tutorials that must come first as done and writes the save before the game starts, so
// that it is there to be loaded. Returns null for an unknown key, or when the tutorial is not
// running after init.
Tutorial* Level6to7TutorialTest::start(const std::string& key, const std::string& file) {
    const TutorialKeyInfo* info = tutorial_keys::find(key);
    if (!info) return nullptr;
    services.level = info->level;
    if (!info->chain.empty()) services.done.insert(info->chain);
    services.done.insert(info->gate.begin(), info->gate.end());
    if (!file.empty()) writeFile(file);
    startGame();
    manager().init();
    return manager().getTutorial(key);
}

std::string Level6to7TutorialTest::savedStep(const std::string& key) const {
    const std::string text = fileText();
    const std::string head = "\"" + key + "\":{\"step\":";
    const size_t at = text.find(head);
    if (at == std::string::npos) return "";
    const size_t from = at + head.size();
    // The value ends at the next comma or brace: {"step":3} gives "3".
    return text.substr(from, text.find_first_of(",}", from) - from);
}

}  // namespace farmtest
