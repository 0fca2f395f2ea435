#pragma once

#include "engine/core/create.h"
#include "engine/ui/widget.h"

namespace eng::ui {
class ImageView;
class Text;
}  // namespace eng::ui

// The seller's photo on an advert, with the seller's level on a star. It
// keeps the template's picture: adverts carry no picture of the seller.
class AdvertPhoto : public eng::ui::Widget {
public:
    static constexpr const char kTemplateFile[] = "UI/newspaper_photo.csb";
    static constexpr const char kTemplateName[] = "newspaper_photo";

    // A copy of the template's size, anchor and children; null for a null
    // template.
    static AdvertPhoto* create(const eng::ui::Widget* photoTemplate);
    using eng::ui::Widget::init;
    virtual bool init(const eng::ui::Widget* photoTemplate);

    void setUI(int level);

    eng::ui::Text* getLevelText() const { return _levelText; }

protected:
    AdvertPhoto() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    eng::ui::ImageView* _photo = nullptr;
    eng::ui::Text* _levelText = nullptr;
};
