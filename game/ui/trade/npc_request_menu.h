#pragma once

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/objects/visitor_npc.h"
#include "game/ui/base/layout_popup.h"

namespace eng::ui {
class ImageView;
class Text;
}  // namespace eng::ui

// What one visitor asks to buy: the talking visitor, the wanted item with
// its quantity and price, the player's stock of it, and the sell, refuse
// and wait buttons. The request is read once as the menu opens; a later
// tap on the visitor builds a new menu.
//
// A visitor whose slot holds no request (the visitor tutorial opens Penny's
// without looking) gets blanks, and its buttons only close the menu.
class NPCRequestMenu : public LayoutPopup {
public:
    // The visitors, as the visitor objects name them; also their request
    // slots.
    using NPC = VisitorNPC::NPC;
    static constexpr NPC DOROTHY = VisitorNPC::DOROTHY;
    static constexpr NPC PENNY = VisitorNPC::PENNY;
    static constexpr NPC RANDY = VisitorNPC::RANDY;
    static constexpr const char kClassName[] = "NPCRequestMenu";
    static constexpr const char kNodeName[] = "NPCRequestMenu";
    static constexpr const char kLayoutFile[] = "sell_to_visitors";
    // What the visitor tutorial is told when the player has answered.
    static constexpr const char kTutorialKey[] = "visitor_order_tutorial";
    static constexpr const char kSoldMessage[] = "sold";

    static NPCRequestMenu* create() { return eng::createAutoreleased<NPCRequestMenu>(); }
    // Opens the menu for the visitor unless one is open (that one keeps its
    // visitor).
    static void tryOpen(NPC npc);
    static void tryClose();

    void setNPC(NPC npc) { _npc = npc; }
    NPC getNPC() const { return _npc; }

    void initFromRootNode() override;
    void loadDataToNode() override;
    void buttonOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void onExit() override;

    // Null before the layout pass, or when the layout lacks them.
    eng::ui::Text* getPriceText() const { return _priceText; }
    eng::ui::Text* getWantedQuantityText() const { return _wantedText; }
    eng::ui::Text* getStockText() const { return _stockText; }

protected:
    // A touch that no button takes closes the menu, as waiting does.
    NPCRequestMenu() : LayoutPopup(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void sell();
    void refuse();

    eng::Node* _panel = nullptr;
    eng::ui::Text* _greetingText = nullptr;
    eng::ui::Text* _stockCaptionText = nullptr;
    eng::ui::Text* _priceText = nullptr;
    eng::ui::Text* _wantedText = nullptr;
    eng::ui::Text* _stockText = nullptr;
    eng::ui::ImageView* _wantedIcon = nullptr;
    eng::ui::ImageView* _stockIcon = nullptr;
    eng::ui::Text* _sellCaption = nullptr;
    eng::ui::Text* _refuseCaption = nullptr;
    eng::ui::Text* _waitCaption = nullptr;
    NPC _npc = DOROTHY;
};

class NPCRequestMenuReader : public eng::ui::ClassNodeReader<NPCRequestMenuReader, NPCRequestMenu> {
};
