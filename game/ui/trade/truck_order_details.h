#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Node;
}  // namespace eng
namespace eng::ui {
class Button;
class ImageView;
class Text;
class Widget;
}  // namespace eng::ui

// The two detail panels of the truck order menu, looked up once in the
// menu's layout; the menu owns them. Their nodes belong to the layout, so a
// wrap only points at them and every child may be missing (logged).

// An active order's detail: up to five item lines (picture, stock against
// the quantity asked, a tick when enough), the customer as title, the
// rewards, and the go and trash buttons.
class TaskDetailWrap {
public:
    static constexpr int kLineCount = 5;

    // Null when the panel is.
    static std::unique_ptr<TaskDetailWrap> create(eng::ui::Widget* panel);

    void setVisible(bool visible);
    bool isVisible() const;
    void setTitle(const std::string& text);
    void setCoinReward(int coin);
    void setExpReward(int exp);
    // Line `index` (0-4) hidden, or shown with the item's picture, `have`
    // (red when short of `need`), "/" + need, and the tick when enough; the
    // picture's item component learns the item for its detail popup.
    void setItemUI(int index, bool show, const std::string& itemId, int need, int have);

    const std::vector<eng::Node*>& getItemNodes() const { return _itemNodes; }
    // The line's item picture, or null.
    eng::ui::ImageView* getItemImage(int index) const;
    eng::ui::Button* getGoButton() const { return _goButton; }
    eng::ui::Button* getTrashButton() const { return _trashButton; }

private:
    explicit TaskDetailWrap(eng::ui::Widget* panel);

    eng::ui::Widget* _panel;
    std::vector<eng::Node*> _itemNodes;
    eng::ui::Text* _titleText = nullptr;
    eng::ui::Text* _coinText = nullptr;
    eng::ui::Text* _xpText = nullptr;
    eng::ui::Button* _goButton = nullptr;
    eng::ui::Button* _trashButton = nullptr;
};

// A trashed order's detail: the text offering the instant refill, its
// button and price.
class TaskTrashDetailWrap {
public:
    static std::unique_ptr<TaskTrashDetailWrap> create(eng::ui::Widget* panel);

    void setVisible(bool visible);
    bool isVisible() const;
    // The offer's text in the current language.
    void updateUI();
    void setPrice(int diamonds);

    eng::ui::Button* getInstantTrashBt() const { return _instantTrashButton; }
    eng::ui::Text* getPriceText() const { return _priceText; }

private:
    explicit TaskTrashDetailWrap(eng::ui::Widget* panel);

    eng::ui::Widget* _panel;
    eng::ui::Text* _trashText = nullptr;
    eng::ui::Button* _instantTrashButton = nullptr;
    eng::ui::Text* _priceText = nullptr;
};
