#include "desktop/gallery/tutorial_movie_sheet.h"

#include "desktop/gallery/gallery_scene_parts.h"
#include "game/tutorials/tutorial_keys.h"
#include "game/tutorials/tutorial_menu.h"

bool TutorialMovieSheet::init() {
    if (!eng::Scene::init()) return false;
    gallery::addGround(this, "Tutorial movie");
    return true;
}

void TutorialMovieSheet::onEnterTransitionDidFinish() {
    eng::Scene::onEnterTransitionDidFinish();
    // The popup opens on the running scene, which this one is only now.
    TutorialMenu::tryOpen(tutorial_keys::kFarmSlotHarvest, TutorialMenu::MOVIE_HARVEST);
}
