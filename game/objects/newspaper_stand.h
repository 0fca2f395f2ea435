#pragma once

#include "engine/core/create.h"
#include "game/objects/skinned_building.h"

// The newspaper stand: opens the newspaper of other players' sale adverts
// from player level 7.
class NewspaperStand : public SkinnedBuilding {
public:
    static constexpr const char kNodeName[] = "newspaperStand";
    static constexpr int kUnlockLevel = 7;
    static NewspaperStand* create() { return eng::createAutoreleased<NewspaperStand>(); }

    bool init() override;
    void update(float dt) override;
    // A tap below the unlock level shows "warning.unlock.newspaper" instead.
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void callOnClickMenu();

protected:
    NewspaperStand() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
