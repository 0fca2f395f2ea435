#pragma once

#include "desktop/gallery/farm_overview_scene.h"
#include "engine/core/create.h"

// The player's own roadside shop over the demo farm: one box with goods on
// offer (advertised), one box on sale without an advert, one sold box
// waiting to be collected, an empty box and the button that buys one more
// box. Optionally with the sell popup over the empty box (goods chosen)
// or the sell-edit popup over the box without an advert.
class RoadsideShopSheet : public FarmOverviewScene {
public:
    enum class Popup { None, Sell, SellEdit };

    static RoadsideShopSheet* create(Popup popup = Popup::None) {
        RoadsideShopSheet* sheet = eng::createAutoreleased<RoadsideShopSheet>();
        if (sheet) sheet->_popup = popup;
        return sheet;
    }

    void onEnterTransitionDidFinish() override;

protected:
    RoadsideShopSheet() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    Popup _popup = Popup::None;
};
