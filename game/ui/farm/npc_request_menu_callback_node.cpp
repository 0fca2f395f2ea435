#include "game/ui/farm/npc_request_menu_callback_node.h"

#include "game/data/orders/request_manager.h"
#include "game/data/static/game_globals.h"

NPCRequestMenuCallbackNode* NPCRequestMenuCallbackNode::create() {
    NPCRequestMenuCallbackNode* node = eng::createAutoreleased<NPCRequestMenuCallbackNode>();
    if (node) node->setSourceFileName("UI/" + _padPhone + "/not_enough_resource.csb");
    return node;
}

bool NPCRequestMenuCallbackNode::addNewJob(const std::string&, eng::Node*, const bool&) {
    RequestManager::getInstance()->tryFinishRequest(_requestIndex);
    return true;
}
