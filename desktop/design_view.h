#pragma once

#include "engine/scene/director.h"
#include "engine/scene/gl_view.h"

// The desktop programs' view: the game's 1280 x 720 design size, filled
// without borders, stepped every frameSeconds. Keeps a view the host already
// gave the director.
inline eng::Director* setUpDesignView(float frameSeconds) {
    eng::Director* director = eng::Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(eng::GLView::create("ZEL_P1"));
    director->getOpenGLView()->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::NO_BORDER);
    director->setAnimationInterval(frameSeconds);
    return director;
}
