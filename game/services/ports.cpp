// The function-struct ports of the services floor, filled by app/.

#include "game/services/scene_port.h"
#include "game/services/tutorial_port.h"

ScenePort& scenePort() {
    static ScenePort port;
    return port;
}

TutorialPort& tutorialPort() {
    static TutorialPort port;
    return port;
}
