/*
 * Supplies the house's values to the shared painting tutorial, whose flags here answer to
 * "paint_part1" through "paint_part6".
 */
#include "game/tutorials/painting/home_paint_tutorial.h"

#include "game/objects/scarecrow.h"

HomePaintTutorial::HomePaintTutorial(std::string key)
    : PaintTutorial(std::move(key),
                    {TutorialTargets::Kind::HOME, 6, eng::Vec2(420, 40), Scarecrow::HOME_PAINTING,
                     eng::Vec2(0, 300), "tutorial.painting.home"}) {}
