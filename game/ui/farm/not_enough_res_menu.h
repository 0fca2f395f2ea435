#pragma once

#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/scene/node.h"
#include "engine/ui/node_reader.h"
#include "game/ui/farm/production_menu.h"

// The menu that offers to buy, with diamonds, the items a farm action lacks,
// and then repeats the action through its owner's addNewJob.
//
// Only what its openers hand over is here so far: the owner, the layout
// path, the product, the missing items and the node the action aims at. The
// layout, the price and the buy button come with the farm menus.
class NotEnoughResMenu : public eng::Node {
public:
    // Its name among the running scene's children; at most one is open.
    static constexpr const char kNodeName[] = "NotEnoughResMenu";
    static constexpr const char kClassName[] = "NotEnoughResMenu";
    static constexpr const char kLayoutFile[] = "not_enough_resource";

    static NotEnoughResMenu* create();
    ~NotEnoughResMenu() override;

    // The menu that was refused; retained while the menu is open.
    eng::Node* getOwner() const { return _owner; }
    void setOwner(eng::Node* owner);
    const std::string& getSourceFileName() const { return _sourceFileName; }
    void setSourceFileName(const std::string& path) { _sourceFileName = path; }
    // The item the player tried to make; "" for orders and requests.
    const std::string& getProductID() const { return _productId; }
    void setProductID(const std::string& itemId) { _productId = itemId; }
    // A copy of the shortfalls.
    const std::vector<ConsumeItem>& getMissingItemList() const { return _missingItems; }
    void setMissingItemList(const std::vector<ConsumeItem>& items) { _missingItems = items; }
    // Where the bought items fly to; retained, may be null.
    eng::Node* getActionTarget() const { return _actionTarget; }
    void setActionTarget(eng::Node* target);

protected:
    NotEnoughResMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    eng::Node* _owner = nullptr;
    std::string _sourceFileName;
    std::string _productId;
    std::vector<ConsumeItem> _missingItems;
    eng::Node* _actionTarget = nullptr;
};

class NotEnoughResMenuReader
    : public eng::ui::ClassNodeReader<NotEnoughResMenuReader, NotEnoughResMenu> {};
