/*
 * Shows a refusal to the player as localized floating text.
 */
#include "game/objects/actions/refusal_popup.h"

#include "engine/scene/node.h"
#include "game/services/language_manager.h"
#include "game/services/ui_action.h"

namespace player_actions {

void popupRefusal(const ActionResult& result, eng::Node* over) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "warning.x" passes, "a warning.x" does not.
    if (result.ok || result.reason.rfind("warning.", 0) != 0 || !over) return;
    const eng::Vec2 at = over->getParent()
                             ? over->getParent()->convertToWorldSpace(over->getPosition())
                             : over->getPosition();
    UIAction::popupMessage(LanguageManager::getInstance()->getStringForKey(result.reason), at);
}

}  // namespace player_actions
