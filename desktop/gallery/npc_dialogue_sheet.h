#pragma once

#include "engine/scene/scene.h"

// The tutorials' dialogue overlay over the demo farm, Dorothy speaking a
// text long enough to grow the bubble to its height cap. The asset pack must
// be loaded first.
class NPCDialogueSheet : public eng::Scene {
public:
    // Null (logged) when the farm cannot be made.
    static NPCDialogueSheet* create();
    void onEnterTransitionDidFinish() override;

protected:
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;
};
