#pragma once

#include "engine/scene/action.h"

namespace eng {

// Does nothing for its duration; a pause inside a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}
};

}  // namespace eng
