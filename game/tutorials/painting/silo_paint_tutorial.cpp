/*
 * Supplies the silo's values to the shared painting tutorial; with four parts, "paint_part5" sets
 * no flag here.
 */
#include "game/tutorials/painting/silo_paint_tutorial.h"

#include "game/objects/scarecrow.h"

SiloPaintTutorial::SiloPaintTutorial(std::string key)
    : PaintTutorial(std::move(key),
                    {TutorialTargets::Kind::SILO, 4, eng::Vec2(200, 120), Scarecrow::SILO_PAINTING,
                     eng::Vec2(0, 200), "tutorial.painting.silo"}) {}
