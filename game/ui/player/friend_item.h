#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/ui/widget.h"

namespace eng::ui {
class ImageView;
class Text;
}  // namespace eng::ui

class FriendMenu;

// One farm of the friends bar: its farmer's photo, name and level. Tapping
// it visits that farm, except while the player is at the built-in
// character's farm.
class FriendItem : public eng::ui::Widget {
public:
    // One entry template for both layout sets.
    static constexpr const char kTemplateFile[] = "UI/friend_photo.csb";
    static constexpr const char kTemplateName[] = "friend_photo";

    // An entry cloned from the template (its size, anchor and a copy of its
    // children); null for a null template.
    static FriendItem* create(const eng::ui::Widget* itemTemplate);

    using eng::ui::Widget::init;
    virtual bool init(const eng::ui::Widget* itemTemplate);

    virtual FriendMenu* getOwnerMenuPtr() const { return _ownerMenu; }
    virtual void setOwnerMenuPtr(FriendMenu* menu) { _ownerMenu = menu; }
    virtual const std::string& getUserID() const { return _userID; }
    virtual void setUserID(const std::string& userId) { _userID = userId; }
    virtual eng::ui::Text* getLevelText() const { return _levelText; }
    virtual void setLevelText(eng::ui::Text* text) { _levelText = text; }
    virtual eng::ui::ImageView* getFriendPhoto() const { return _friendPhoto; }
    virtual void setFriendPhoto(eng::ui::ImageView* photo) { _friendPhoto = photo; }
    virtual eng::ui::Text* getNameText() const { return _nameText; }
    virtual void setNameText(eng::ui::Text* text) { _nameText = text; }

    // The farmer shown: the entry takes the user id as its name, so that a
    // script finds it under the bar.
    void showFarmer(const std::string& userId, const std::string& name, int level);

    void itemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    FriendItem() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    FriendMenu* _ownerMenu = nullptr;  // the menu holds the entry
    eng::ui::Text* _levelText = nullptr;
    eng::ui::ImageView* _friendPhoto = nullptr;
    eng::ui::Text* _nameText = nullptr;
    std::string _userID;
};
