#pragma once

#include <string>

namespace eng {
class Node;
}

// One open help request of another member, as the player helps it.
struct GuildHelpTarget {
    std::string helpType;
    std::string helpRequestId;
    std::string worldObjectId;
    std::string worldObjectModelId;
    std::string requesterUserId;
};

// The player's help on the request, the same from a help row of the guild
// chat and from the help popup: the help goes to the guild, the request
// leaves the broker's buffer, and the point it earns counts once in the
// player's score and the guild's total, flying in from the button.
void sendGuildHelp(const GuildHelpTarget& target, const eng::Node* button);
