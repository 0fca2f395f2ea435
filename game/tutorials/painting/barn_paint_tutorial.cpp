/*
 * Supplies the barn's values to the shared painting tutorial; its six parts fill kMostParts, the
 * size of the flag array.
 */
#include "game/tutorials/painting/barn_paint_tutorial.h"

#include "game/objects/scarecrow.h"

BarnPaintTutorial::BarnPaintTutorial(std::string key)
    : PaintTutorial(std::move(key),
                    {TutorialTargets::Kind::BARN, 6, eng::Vec2(120, 280), Scarecrow::BARN_PAINTING,
                     eng::Vec2(0, 260), "tutorial.painting.barn"}) {}
