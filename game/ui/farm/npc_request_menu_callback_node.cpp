/*
 * Serves the visitor request of the remembered slot again through RequestManager, ignoring its
 * arguments and returning true whatever the retry gives.
 */
#include "game/ui/farm/npc_request_menu_callback_node.h"

#include "game/data/orders/request_manager.h"

NPCRequestMenuCallbackNode* NPCRequestMenuCallbackNode::create() {
    return eng::createAutoreleased<NPCRequestMenuCallbackNode>();
}

bool NPCRequestMenuCallbackNode::addNewJob(const std::string&, eng::Node*, const bool&) {
    RequestManager::getInstance()->tryFinishRequest(_requestIndex);
    return true;
}
