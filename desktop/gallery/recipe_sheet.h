#pragma once

#include "engine/core/create.h"
#include "engine/scene/scene.h"

// The item popups as a machine menu and a storage menu show them: the recipe
// of bread beside its icon, one ingredient short, and the detail of a crop
// held in another row of icons, over the farm's ground.
class RecipeSheet : public eng::Scene {
public:
    static RecipeSheet* create() { return eng::createAutoreleased<RecipeSheet>(); }

    void onEnterTransitionDidFinish() override;

protected:
    RecipeSheet() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;

private:
    eng::Node* _recipeIcon = nullptr;  // children; not retained
    eng::Node* _detailIcon = nullptr;
};
