#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/rect.h"
#include "engine/platform/device_info.h"
#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/services/language_manager.h"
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

}  // namespace

bool Utils::nodeContainsPoint(const eng::Node* node, const eng::Vec2& worldPoint) {
    if (!node) return false;
    const eng::Vec2 local = node->convertToNodeSpace(worldPoint);
    const eng::Size& size = node->getContentSize();
    return eng::Rect(0, 0, size.width, size.height).containsPoint(local);
}

void Utils::setFontStyle(eng::ui::Text* text) {
    if (!text || !needsLanguageFont()) return;
    const float size = std::trunc(text->getFontSize());
    text->setFontName(kLanguageFont);
    text->setFontSize(size);
}

void Utils::setFontStyle(eng::Label* label) {
    if (!label || !needsLanguageFont()) return;
    const float size = std::trunc(label->getSystemFontSize());
    label->setSystemFontName(kLanguageFont);
    label->setSystemFontSize(size);
}

void Utils::removeAllMenu(const std::string& keepName) {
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
    eng::log("removeAllMenu end");
}
