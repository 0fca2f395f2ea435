/*
 * Shows one visitor's request as a dialog and carries out the player's answer. tryOpen hands over
 * the visitor, initFromRootNode collects the labels and wires three buttons to one handler, and
 * loadDataToNode fills the labels from the request and the storage. The menu keeps no pointer to
 * the request: sell and refuse go back to RequestManager with _npc.
 */
#include "game/ui/trade/npc_request_menu.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/data/orders/request_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/services/language_manager.h"
#include "game/services/resource_ids.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/player/talking_speaker.h"

namespace {

std::string textOf(const char* key) { return LanguageManager::getInstance()->getStringForKey(key); }

void setText(eng::ui::Text* text, const std::string& value) {
    if (text) text->setString(value);
}

// An empty id hides the icon and loads nothing; a later id shows it again.
void showPicture(eng::ui::ImageView* icon, const std::string& itemId) {
    if (!icon) return;
    icon->setVisible(!itemId.empty());
    if (!itemId.empty()) icon->loadTexture(picturePathForId("product/", itemId));
}

}  // namespace

void NPCRequestMenu::tryOpen(NPC npc) {
    tryOpenPopup<NPCRequestMenu, NPCRequestMenuReader>(
        [npc](NPCRequestMenu* menu) { menu->setNPC(npc); });
}

void NPCRequestMenu::tryClose() { tryClosePopup<NPCRequestMenu>(); }

void NPCRequestMenu::initFromRootNode() {
    LayoutPopup::initFromRootNode();
    _panel = findNamedChild<eng::Node>(this, "panel", "panel is null");
    // The cast needs NPC and TalkingSpeaker to give the same visitor the same value.
    showTalkingSpeaker(findNamedChild<eng::Node>(this, "npc_spine", "npc_spine is null"),
                       static_cast<TalkingSpeaker>(_npc));
    struct ButtonSlot {
        const char* name;
        eng::ui::Text** caption;
    };
    // Each name finds its button here and tells the answers apart in buttonOnTouch, so a renamed
    // button has to change in both places. The second field is the member that receives the
    // caption, which is not assigned when the button is missing.
    const ButtonSlot buttons[] = {{"button_sell", &_sellCaption},
                                  {"button_on", &_refuseCaption},
                                  {"button_wait", &_waitCaption}};
    for (const ButtonSlot& slot : buttons) {
        const std::string missing = std::string(slot.name) + " is null";
        auto* button = findNamedChild<eng::ui::Button>(_panel, slot.name, missing.c_str());
        if (!button) continue;
        *slot.caption = findNamedChild<eng::ui::Text>(button, "button_text", "button_text is null");
        makeLabel(*slot.caption);
        addMenuPressFeedback(button);
        button->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            buttonOnTouch(sender, type);
        });
    }
    eng::Node* bubble = findNamedChild<eng::Node>(_panel, "speech_bubble", "speech_bubble is null");
    _greetingText =
        findNamedChild<eng::ui::Text>(bubble, "message_a_text", "message_a_text is null");
    _stockCaptionText =
        findNamedChild<eng::ui::Text>(bubble, "message_b_text", "message_b_text is null");
    _priceText = findNamedChild<eng::ui::Text>(bubble, "coin_text", "coin_text is null");
    _wantedText =
        findNamedChild<eng::ui::Text>(bubble, "req_item_num_text", "req_item_num_text is null");
    _stockText =
        findNamedChild<eng::ui::Text>(bubble, "have_item_num_text", "have_item_num_text is null");
    _wantedIcon = findNamedChild<eng::ui::ImageView>(_wantedText, "item_icon", "item_icon is null");
    _stockIcon = findNamedChild<eng::ui::ImageView>(_stockText, "item_icon_small",
                                                    "item_icon_small is null");
    playSpeakerEntrance(this, getSourceFileName().c_str());
    for (eng::ui::Text* label : {_greetingText, _stockCaptionText}) makeLabel(label);
    for (eng::ui::Text* label : {_priceText, _wantedText, _stockText}) {
        if (label) label->setTouchEnabled(false);
    }
}

void NPCRequestMenu::loadDataToNode() {
    // Texts that need no request come first, so the buttons have captions even when the method
    // returns early below.
    setText(_greetingText, textOf("npcRequest.helloA"));
    setText(_stockCaptionText, textOf("normalPhase.youHave"));
    setText(_sellCaption, textOf("npcRequest.yes"));
    setText(_refuseCaption, textOf("npcRequest.no"));
    setText(_waitCaption, textOf("npcRequest.wait"));
    const RequestData* request = RequestManager::getInstance()->getRequestData(_npc);
    if (!request) {
        setText(_priceText, "");
        setText(_wantedText, "");
        setText(_stockText, "");
        showPicture(_wantedIcon, "");
        showPicture(_stockIcon, "");
        return;
    }
    // The stock is shown even when it falls short: a request for 5 with 2 in store shows 5 and 2.
    // The sell button stays usable, and the shortage is left to tryFinishRequest.
    const int stock = StorageDataManager::getInstance()->getItemQtyByID(request->item_id);
    setText(_priceText, std::to_string(request->price));
    setText(_wantedText, std::to_string(request->quantity));
    setText(_stockText, std::to_string(stock));
    showPicture(_wantedIcon, request->item_id);
    showPicture(_stockIcon, request->item_id);
}

void NPCRequestMenu::buttonOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // The feedback runs before the guards, so it sees every touch event, even on a closing menu.
    // The guards then keep a second tap during closing from selling or refusing again.
    if (!pressFeedback(sender, type)) return;
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button || !isReady() || isClosing()) return;
    const std::string name = button->getName();
    if (name == "button_sell") {
        sell();
    } else if (name == "button_on") {
        refuse();
    } else if (name == "button_wait") {
        close();
    }
}

void NPCRequestMenu::sell() {
    // Closed first: when the stock is short, the not-enough menu opened by
    // the sale is the one dialog left on the screen.
    close();
    // _npc is still needed after close(), and onExit leaves it unchanged. Only a finished sale
    // sends the message, so with too little stock the tutorial is told nothing.
    if (RequestManager::getInstance()->tryFinishRequest(_npc)) {
        Utils::sendMessageToTutorialListener(kTutorialKey, kSoldMessage);
    }
}

void NPCRequestMenu::refuse() {
    close();
    RequestManager* requests = RequestManager::getInstance();
    // A menu opened for a visitor without a request can be refused too, hence the lookup before
    // the deletion.
    if (requests->getRequestData(_npc)) requests->deleteRequest(_npc);
    // The visitor tutorial ends on any answer, a refusal as well as a sale.
    Utils::sendMessageToTutorialListener(kTutorialKey, kSoldMessage);
}

void NPCRequestMenu::onExit() {
    // These point into the node tree, so they are cleared before the base class runs, and the
    // getters return null again.
    _panel = nullptr;
    _greetingText = _stockCaptionText = _priceText = _wantedText = _stockText = nullptr;
    _sellCaption = _refuseCaption = _waitCaption = nullptr;
    _wantedIcon = _stockIcon = nullptr;
    LayoutPopup::onExit();
}
