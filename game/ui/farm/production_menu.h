#pragma once

#include <string>
#include <vector>

#include "game/data/orders/consume_item.h"
#include "game/objects/actions/action_result.h"
#include "game/ui/base/object_menu.h"

// The base of the menus in which the player starts something that costs
// items: planting, queueing a product, feeding, clearing an obstacle, and
// the invisible owners with which a visitor request and a truck order
// repeat their delivery. Items are taken all or none; when some are
// missing the menu hides and the not-enough-resources menu offers them for
// diamonds, then repeats the refused step through addNewJob(..., true).
class ProductionMenu : public ObjectMenu {
public:
    static constexpr const char kNodeName[] = "ProductionMenu";

    // The engine node's init, for the owners that are never shown.
    bool init() override;

    // The not-enough-resources layout this menu opens.
    const std::string& getSourceFileName() const { return _sourceFileName; }
    void setSourceFileName(const std::string& path) { _sourceFileName = path; }

    virtual eng::Node* getOwner() const { return _owner; }
    virtual void setOwner(eng::Node* owner) { _owner = owner; }
    // The step itself. `repeated` is true when the not-enough-resources menu
    // repeats a refused step after the purchase. Both do nothing and answer
    // false in the base.
    virtual bool addNewJob(const std::string& itemId, const bool& repeated);
    virtual bool addNewJob(const std::string& itemId, eng::Node* target, const bool& repeated);
    // Finishes the running job at once for diamonds; nothing in the base.
    virtual bool instantFinish();

    // Takes every listed item from storage when each is in stock (stock
    // equal to the need is enough): true. Otherwise takes nothing, hides
    // this menu, offers the shortfalls (need - stock each) and answers
    // false.
    bool consumeResourceItem(const std::string& itemId, const std::vector<ConsumeItem>& items);
    virtual bool consumeResourceItem(const std::string& itemId,
                                     const std::vector<ConsumeItem>& items, eng::Node* target);
    // Opens the not-enough-resources menu with this menu as its owner,
    // unless the running scene shows one already: a second refusal while
    // the player looks at the offer changes nothing.
    virtual void callNotEnoughResMenu(const std::string& itemId,
                                      const std::vector<ConsumeItem>& missing, eng::Node* target);

protected:
    explicit ProductionMenu(const char* className = "ProductionMenu");
    // What consumeResourceItem does on a shortage, for the steps that take
    // their items through a player-action door: hides this menu and offers
    // the refusal's shortfalls; nothing for any other refusal.
    void offerMissing(const std::string& itemId, const ActionResult& refusal, eng::Node* target);

private:
    std::string _sourceFileName;
    eng::Node* _owner = nullptr;
};
