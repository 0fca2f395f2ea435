/*
 * Builds the photo from a copy of its template and writes the seller's level on it. Advert::setUI
 * passes the level on each refill, with 0 for an order without a seller.
 */
#include "game/ui/trade/advert_photo.h"

#include <string>

#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/services/utils.h"
#include "game/ui/base/named_child.h"

AdvertPhoto* AdvertPhoto::create(const eng::ui::Widget* photoTemplate) {
    return eng::createAutoreleased<AdvertPhoto>(photoTemplate);
}

bool AdvertPhoto::init(const eng::ui::Widget* photoTemplate) {
    if (!photoTemplate || !eng::ui::Widget::init()) return false;
    setContentSize(photoTemplate->getContentSize());
    setAnchorPoint(photoTemplate->getAnchorPoint());
    copyClonedChildren(photoTemplate);
    // The advert under it takes the tap.
    setTouchEnabled(false);
    _photo = findNamedChild<eng::ui::ImageView>(this, "photo", "photo is null");
    _levelText = findNamedChild<eng::ui::Text>(this, "level_text", "levelText is null");
    // The level text is optional: without it init still succeeds and setUI does nothing.
    if (_levelText) {
        _levelText->setTouchEnabled(false);
        Utils::setFontStyle(_levelText);
    }
    return true;
}

void AdvertPhoto::setUI(int level) {
    if (_levelText) _levelText->setString(std::to_string(level));
}
