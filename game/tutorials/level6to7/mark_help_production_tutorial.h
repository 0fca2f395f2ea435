#pragma once

#include "game/tutorials/level6to7/help_request_tutorial.h"

// Queue a job in the Feedmill, watch how to ask the guild for help on a
// production, then ask it on that job. A replay resumes by the Feedmill's
// queue: at the movie while it holds a job, at the start while it is empty;
// a farm without a Feedmill has nothing to teach it on.
class MarkHelpProductionTutorial : public HelpRequestTutorial {
public:
    explicit MarkHelpProductionTutorial(std::string key);

protected:
    int derivedStep(int saved) override;
    void step0() override;
    void step1() override;
    void step2() override;

private:
    // Guide and arrow at the first Feedmill.
    void standAtFeedmill(bool moveCamera, const std::string& textKey);
};
