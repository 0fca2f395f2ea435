#include "game/ui/farm/truck_order_menu_callback_node.h"

#include "game/data/orders/truck_order_manager.h"
#include "game/data/static/game_globals.h"

TruckOrderMenuCallbackNode* TruckOrderMenuCallbackNode::create() {
    TruckOrderMenuCallbackNode* node = eng::createAutoreleased<TruckOrderMenuCallbackNode>();
    if (node) node->setSourceFileName("UI/" + _padPhone + "/not_enough_resource.csb");
    return node;
}

bool TruckOrderMenuCallbackNode::addNewJob(const std::string&, eng::Node*, const bool&) {
    TruckOrderManager::getInstance()->tryFinishOrder(_slotPosition);
    return true;
}
