#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "game/tutorials/tutorial.h"

// What the two market tutorials share: a dialogue (step 0, until
// "taught"), then the guide and an arrow at one trading building of the
// farm (step 1) until the building's menu reports the message that ends
// the tutorial. A replay shows the saved step again.
class TradeBuildingTutorial : public Tutorial {
public:
    void playTutorial() override;
    void messageHandler(const std::string& message) override;
    void exit() override;

protected:
    struct Building {
        // The building's node on the map root.
        const char* nodeName;
        eng::Vec2 guideOffset;
        int guideContent;
        eng::Vec2 cameraOffset;
        eng::Vec2 arrowOffset;
        const char* dialogueTextKey;
        int dialogueContent;
        const char* bubbleTextKey;
        // What the building reports when the player has used it.
        const char* usedMessage;
    };

    TradeBuildingTutorial(std::string key, const Building& building)
        : Tutorial(std::move(key)), _building(building) {}
    // The arrow on the building; false without it. Each market tutorial
    // gives it under its own building's name.
    bool putArrowOnBuilding();

private:
    void playStep();
    void step0();
    void step1();
    // The guide beside the building; false without it.
    bool callScarecrowInstruction(bool moveCamera);

    Building _building;
};
