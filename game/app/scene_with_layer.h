#pragma once

#include "engine/scene/scene.h"

// A new scene holding a new layer of class T; the scene is empty when the
// layer cannot be made.
template <class T>
eng::Scene* createSceneWithLayer() {
    eng::Scene* scene = eng::Scene::create();
    if (T* layer = T::create()) scene->addChild(layer);
    return scene;
}
