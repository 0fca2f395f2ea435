/*
 * Routes the menu's callback to the truck order manager, using just the stored slot position; the
 * item, node and flag passed in play no part.
 */
#include "game/ui/farm/truck_order_menu_callback_node.h"

#include "game/data/orders/truck_order_manager.h"

TruckOrderMenuCallbackNode* TruckOrderMenuCallbackNode::create() {
    return eng::createAutoreleased<TruckOrderMenuCallbackNode>();
}

bool TruckOrderMenuCallbackNode::addNewJob(const std::string&, eng::Node*, const bool&) {
    TruckOrderManager::getInstance()->tryFinishOrder(_slotPosition);
    return true;
}
