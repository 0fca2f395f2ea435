#pragma once

#include <functional>

#include "engine/core/create.h"
#include "engine/core/rect.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/scene/layer.h"

class WorldObjectManager;
namespace eng {
class TileMap;
}  // namespace eng

// The layer that holds the player's map; its position, anchor and scale are
// the camera. Found in the game scene by its name.
//
// It keeps the camera inside the map's margins, eases the zoom back into its
// limits, glides to keep an open object menu on screen and offers the forced
// moves of tutorials and the truck. Leaving the stage is the game's save
// point.
class GameplayLayer : public eng::Layer {
public:
    static constexpr const char kNodeName[] = "GameplayLayer";
    // The name of the layer that shows a visited farm (app/'s
    // OtherWorldLayer, one of these), under which the camera moves of
    // tutorials and visits find it.
    static constexpr const char kVisitedFarmNodeName[] = "OtherWorldLayer";
    static constexpr const char kMapNodeName[] = "MapObject";
    static constexpr int kMapZOrder = -1000;

    // Action tags on the layer, and on the menus moved along with it.
    static constexpr int kCameraMoveTag = 0;
    static constexpr int kScalingTag = 1;
    static constexpr int kFlingTag = 2;
    static constexpr int kMenuMoveTag = 99;

    // The map's margins, in the layer's own unscaled coordinates: these lines
    // of the map never come inside the screen.
    static constexpr float kLeftMargin = 1246.0f;
    static constexpr float kRightMargin = 8767.0f;
    static constexpr float kBottomMargin = 1705.0f;
    static constexpr float kTopMargin = 5387.0f;

    static GameplayLayer* create();

    bool init() override;
    void update(float dt) override;
    // Leaving the stage runs the save point.
    void onExit() override;

    // The save point: the queued server actions pushed and sent, the helper
    // list, the tutorial progress and the guild data written. The managers
    // that keep them (the tutorials' among them) live above this floor, so
    // app/ sets it at start-up through the floors' wiring; unset, leaving
    // saves nothing (logged once).
    static void setSavePoint(std::function<void()> save);

    virtual float getScaleAmount() const { return _scaleAmount; }
    // Bring the given point of the map root to the window centre: gliding in
    // 1 s in forceMoveTo, at once in focusOn. With freeze, input is off:
    // forceMoveTo lifts it after 1 s itself, focusOn leaves it to the caller.
    virtual void forceMoveTo(const eng::Vec2& point, bool freeze);
    virtual void focusOn(const eng::Vec2& point, bool freeze);

    // Lifts the freeze of a frozen forced move; scheduled on the running
    // scene, so it must not need the layer to be alive.
    static void unfreeze(float dt);

    // The rectangle the camera bounds are taken from, for the current scale
    // and anchor; recomputed every frame and inside each pinch step.
    void updateScreenBoundary();
    const eng::Rect& getScreenBoundary() const { return _screenBoundary; }
    // The layer position nearest to p that keeps the margins off the screen;
    // held between them when the map between the margins is smaller than
    // the screen.
    eng::Vec2 keepInScreenBoundary(const eng::Vec2& p) const;
    // Starts a camera glide when an object menu sticks out of the screen.
    void udpateProductionMenu();
    // The glide itself: the camera and the menus move together in 0.25 s.
    void forceMovement(float dt);
    // Eases the scale back into its limits after a pinch went past them.
    void forceScaling(float dt);

    float getMinScale() const { return _minScale; }
    float getMaxScale() const { return _maxScale; }
    float getZoomInOvershoot() const { return _zoomInOvershoot; }
    float getZoomOutOvershoot() const { return _zoomOutOvershoot; }
    const eng::Vec2& getVisibleOrigin() const { return _visibleOrigin; }
    const eng::Size& getWindowSize() const { return _windowSize; }
    const eng::Size& getVisibleSize() const { return _visibleSize; }
    bool isScaleCorrectionPending() const { return _scaleCorrectionPending; }
    void setScaleCorrectionPending(bool pending) { _scaleCorrectionPending = pending; }

protected:
    GameplayLayer() = default;

    // The camera and its limits for the layout set, over that map, with the
    // shown map root added at that z-order; the per-frame step on.
    void setUpCamera(eng::TileMap* map, int mapRootZOrder);
    // The map root the camera looks at: the player's farm here.
    virtual eng::Node* shownMapRoot() const;
    WorldObjectManager* worldObjectManager() const { return _worldObjectManager; }
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // The box of the open object menus and how far it must move to be
    // inside the visible area; false when no such menu is open.
    bool menuCorrection(eng::Vec2& delta) const;
    eng::Vec2 centredTarget(const eng::Vec2& point) const;

    float _scaleAmount = 0.0f;
    float _minScale = 0.0f;
    float _maxScale = 0.0f;
    float _zoomInOvershoot = 0.0f;
    float _zoomOutOvershoot = 0.0f;
    eng::Vec2 _visibleOrigin;
    eng::Size _windowSize;
    eng::Size _visibleSize;
    bool _scaleCorrectionPending = false;
    bool _menuMovePending = false;
    WorldObjectManager* _worldObjectManager = nullptr;
    eng::Rect _screenBoundary;
};
