#pragma once

#include "game/tutorials/level2to5/farm_tutorial.h"

// A building bought in the build shop: the guide by the Home introduces it
// in a dialogue, then points at the HUD's shop button while the player buys
// it (the shop marks the building at the buy step); the purchase closes the
// shop and ends the tutorial. It ends at once while the building stands.
class BuildingPurchaseTutorial : public FarmTutorial {
public:
    struct Lesson {
        // Guide content and dialogue content (the dialogue's "taught" comes
        // back to this key).
        int guideContent;
        int dialogueContent;
        const char* introText;
        const char* buyText;
        // The step written when the building is bought: the tutorial exits
        // there.
        int doneStep;
        // Whether a replay resumes at the buy step, or always starts over at
        // the dialogue.
        bool resumesBuyStep;
    };
    static constexpr int kIntroStep = 0;
    static constexpr int kBuyStep = 1;

    void messageHandler(const std::string& message) override;

protected:
    BuildingPurchaseTutorial(std::string key, const Lesson& lesson)
        : FarmTutorial(std::move(key)), _lesson(lesson) {}

    // Whether the building already stands on the player's farm.
    virtual bool buildingStands() = 0;
    int correctedStep(int savedStep) override;
    void runStep() override;

private:
    void showBuyHint();

    const Lesson& _lesson;
};
