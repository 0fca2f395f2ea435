#include "game/app/error_popup.h"

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

void ErrorPopup::tryOpen() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) {
        eng::log("No running scene to show the error popup in");
        return;
    }
    if (scene->getChildByName(kNodeName)) return;
    ErrorPopup* popup = eng::createAutoreleased<ErrorPopup>();
    if (popup) scene->addChild(popup, kZOrder, kNodeName);
}

ErrorPopup* ErrorPopup::findOpen() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName<ErrorPopup*>(kNodeName) : nullptr;
}
