#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/scene/component.h"

namespace eng {
class Node;
}  // namespace eng

// What an item icon of a menu knows and plays, added to the icon's image
// node under the name "ProdItem": the item it stands for, where it and its
// quantity label rest, the press animation while a finger is on it, the jump
// of its quantity label when a drag starts, and the detail popup above it.
class ProdItemComponent : public eng::Component {
public:
    static constexpr const char kName[] = "ProdItem";
    static constexpr int kQtyMoveUpActionTag = 11;
    static constexpr int kPressActionTag = 12;
    // Where the quantity label of the icon layouts rests.
    static constexpr float kQtyInitX = 47.08f;
    static constexpr float kQtyInitY = 137.54f;

    // The item id (a model id, or "collector", "help" or "brush") and the
    // icon's resting position; the icon rests at scale 1, its quantity label
    // at (47.08, 137.54) and scale 1. Null when it cannot be made.
    static ProdItemComponent* create(const std::string& itemId, const eng::Vec2& itemInitPos);
    bool init(const std::string& itemId, const eng::Vec2& itemInitPos);

    virtual const std::string& getItemID() const { return _itemId; }
    virtual void setItemID(const std::string& itemId) { _itemId = itemId; }
    virtual const eng::Vec2& getItemInitPos() const { return _itemInitPos; }
    virtual void setItemInitPos(const eng::Vec2& position) { _itemInitPos = position; }
    virtual float getItemInitScale() const { return _itemInitScale; }
    virtual void setItemInitScale(float scale) { _itemInitScale = scale; }
    virtual const eng::Vec2& getQtyInitPos() const { return _qtyInitPos; }
    virtual void setQtyInitPos(const eng::Vec2& position) { _qtyInitPos = position; }
    virtual float getQtyInitScale() const { return _qtyInitScale; }
    virtual void setQtyInitScale(float scale) { _qtyInitScale = scale; }

    // The finger goes down: the icon starts over from its resting scale and
    // grows to 1.3 in 0.2 s (tag 12).
    void onTouchBegan();
    // The finger lifts: the growth stops and the icon is at rest again.
    void onTouchEnded();
    // The quantity label jumps to the target in the duration, one hop half
    // as high as the climb from its resting height, while growing to 1.5
    // (tag 11; a jump already running is dropped).
    void itemQtyMoveUpAnimation(eng::Node* label, float duration, const eng::Vec2& target);

    // The detail popup of the item above the icon, unless one shows.
    void callProductDetailMenu();
    // Removes the detail popup that shows.
    void removeProductDetailMenu();

    // The detail popup's layout of the current layout set.
    const std::string& getDetailLayoutPath() const { return _detailLayoutPath; }

protected:
    ProdItemComponent() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    std::string _itemId;
    eng::Vec2 _itemInitPos;
    float _itemInitScale = 1.0f;
    eng::Vec2 _qtyInitPos{kQtyInitX, kQtyInitY};
    float _qtyInitScale = 1.0f;
    std::string _detailLayoutPath;
};
