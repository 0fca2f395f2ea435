#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/rect.h"
#include "engine/core/ref_vector.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_keyboard.h"
#include "engine/events/event_listener_keyboard.h"
#include "engine/platform/device_info.h"
#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/data/seams/seam.h"
#include "game/services/language_manager.h"
#include "game/services/scene_port.h"
#include "game/services/utils.h"

namespace {

constexpr const char kLanguageFont[] = "Noto";

// English and Indonesian show in the layouts' own fonts; the others need a
// font with their script.
bool needsLanguageFont() {
    const int type = LanguageManager::getInstance()->getCurLanguageType();
    return type != eng::DeviceInfo::LANGUAGE_ENGLISH &&
           type != eng::DeviceInfo::LANGUAGE_INDONESIAN;
}

// The language font, with the size set again truncated to a whole number.
void applyLanguageFont(eng::ui::Text* text) {
    if (!text) return;
    const float size = std::trunc(text->getFontSize());
    text->setFontName(kLanguageFont);
    text->setFontSize(size);
}

void applyLanguageFont(eng::Label* label) {
    if (!label) return;
    const float size = std::trunc(label->getSystemFontSize());
    label->setSystemFontName(kLanguageFont);
    label->setSystemFontSize(size);
}

// The back key's release opens the exit menu; every other key is ignored.
void tryOpen_wrap(eng::EventKeyboard::KeyCode code, eng::Event*) {
    if (code == eng::EventKeyboard::KeyCode::KEY_BACK) {
        scenePort().openExitMenu();
    }
}

}  // namespace

bool Utils::nodeContainsPoint(const eng::Node* node, const eng::Vec2& worldPoint) {
    if (!node) return false;
    const eng::Vec2 local = node->convertToNodeSpace(worldPoint);
    const eng::Size& size = node->getContentSize();
    return eng::Rect(0, 0, size.width, size.height).containsPoint(local);
}

void Utils::setFontStyle(eng::ui::Text* text) {
    if (needsLanguageFont()) applyLanguageFont(text);
}

void Utils::setFontStyle(eng::Label* label) {
    if (needsLanguageFont()) applyLanguageFont(label);
}

void Utils::forceSetFontStyle(eng::ui::Text* text) { applyLanguageFont(text); }

void Utils::forceSetFontStyle(eng::Label* label) { applyLanguageFont(label); }

void Utils::replaceItemList(eng::ui::ListView* list, const std::vector<eng::ui::Widget*>& items) {
    if (!list) return;
    // Held across the emptying: a widget that is already one of the list's
    // items would otherwise be freed before it is appended again.
    eng::RefVector<eng::ui::Widget*> held;
    for (eng::ui::Widget* item : items) {
        if (item) held.pushBack(item);
    }
    list->removeAllItems();
    for (eng::ui::Widget* item : held) list->pushBackCustomItem(item);
}

void Utils::updateAllChildernGlobalZOrder(eng::Node* node, float base, bool recursive) {
    if (!node) return;
    const auto& children = node->getChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        children.at(i)->setGlobalZOrder(base + static_cast<float>(i));
        if (recursive) updateAllChildernGlobalZOrder(children.at(i), base, true);
    }
}

void Utils::sendMessageToEventListener(const std::string& eventName, const std::string& message) {
    // Listeners get a writable, terminated text of their own, valid for the
    // length of the dispatch.
    std::vector<char> copy(message.begin(), message.end());
    copy.push_back('\0');
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        eventName, message.empty() ? nullptr : copy.data());
}

eng::EventListenerKeyboard* Utils::createBackButtonListener() {
    eng::EventListenerKeyboard* listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = tryOpen_wrap;
    return listener;
}

void Utils::removeAllMenu(const std::string& keepName) {
    setAllObjectHighlight(false);
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene) {
        // Taken first: removing children while walking them would skip some.
        std::vector<eng::Node*> menus;
        for (eng::Node* child : scene->getChildren()) {
            const std::string& name = child->getName();
            if (name.find("Menu") == std::string::npos) continue;
            if (name == "GoToStorageMenu" || name == "GuildExpMenu" || name == keepName) continue;
            menus.push_back(child);
        }
        for (eng::Node* menu : menus) {
            const std::string& name = menu->getName();
            if (name == "GuildChatMenu" || name == "TruckOrderMenu") {
                menu->setVisible(false);
            } else {
                menu->removeFromParent();
            }
        }
    }
    eng::trace("removeAllMenu end");
}
