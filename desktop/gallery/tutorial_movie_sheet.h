#pragma once

#include "engine/core/create.h"
#include "engine/scene/scene.h"

// The tutorials' movie popup over the farm-green ground, playing the
// harvest movie; its confirm button shows once the 3 s movie has run. The
// asset pack must be loaded first (the movies are in its skeleton cache).
class TutorialMovieSheet : public eng::Scene {
public:
    static TutorialMovieSheet* create() { return eng::createAutoreleased<TutorialMovieSheet>(); }

    void onEnterTransitionDidFinish() override;

protected:
    TutorialMovieSheet() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;
};
