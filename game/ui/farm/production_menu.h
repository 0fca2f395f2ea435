#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "game/data/orders/consume_item.h"
#include "game/objects/actions/action_result.h"

// The base of the menus that turn a dragged item into a job. The
// not-enough-resources menu calls back into its owning menu through addNewJob
// once the missing items are bought.
//
// Only the part that the truck-order and visitor-request callbacks and the
// obstacle menu rely on is here so far: the layout path, the owner, the two
// addNewJob hooks and taking a job's items from storage. The item pages and
// dragging come with the farm menus.
class ProductionMenu : public eng::Node {
public:
    bool init() override;

    // The not-enough-resources layout this menu opens.
    const std::string& getSourceFileName() const { return _sourceFileName; }
    void setSourceFileName(const std::string& path) { _sourceFileName = path; }
    eng::Node* getOwner() const { return _owner; }
    void setOwner(eng::Node* owner) { _owner = owner; }

    // Both do nothing and answer false in the base.
    virtual bool addNewJob(const std::string& itemId, const bool& dragged);
    virtual bool addNewJob(const std::string& itemId, eng::Node* target, const bool& dragged);
    // Takes every listed item from storage when all are in stock: true.
    // Otherwise takes nothing, opens the not-enough-resources menu for the
    // shortfalls (this menu its owner, itemId its product, the target where
    // the bought items go) and answers false.
    virtual bool consumeResourceItem(const std::string& itemId,
                                     const std::vector<ConsumeItem>& items,
                                     eng::Node* target = nullptr);

protected:
    ProductionMenu() = default;
    // The not-enough-resources menu for a door's shortage refusal (as
    // consumeResourceItem opens it); nothing for any other refusal.
    void offerMissing(const std::string& itemId, const ActionResult& refusal, eng::Node* target);

private:
    std::string _sourceFileName;
    eng::Node* _owner = nullptr;
};
