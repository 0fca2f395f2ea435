#pragma once

#include <array>

#include "game/tutorials/tutorial.h"
#include "game/tutorials/tutorial_targets.h"

// What the three painting tutorials share: the arrow and the guide on the
// old building, and one flag per part, set by the building's "paint_partN"
// messages. The building reads the flags back from the progress file to
// show the parts painted; the tutorial ends at the message that leaves no
// part unpainted, whatever its step and also before its turn.
class PaintTutorial : public Tutorial {
public:
    static constexpr int kMostParts = 6;

    // What tells one building's tutorial from another's.
    struct Building {
        TutorialTargets::Kind kind;
        int parts;
        eng::Vec2 guideOffset;
        int guideContent;
        eng::Vec2 cameraOffset;
        const char* bubbleKey;
    };

    PaintTutorial(std::string key, const Building& building);

    void readData(const rapidjson::Value& value) override;
    void createData(rapidjson::Document& document) override;
    void writeData(rapidjson::Document& document) override;
    void playTutorial() override;
    void messageHandler(const std::string& message) override;
    void exit() override;

    bool isPainted(int part) const;

protected:
    // The arrow on the first building of the tutorial's kind; false
    // without one. Each building's tutorial gives it under its own name.
    bool putArrowOnBuilding();

private:
    void showStep();
    void step0();
    bool allPainted() const;

    Building _building;
    std::array<bool, kMostParts> _painted{};
};
