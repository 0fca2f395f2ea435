#pragma once

namespace eng {
class Node;
class SkeletonAnimation;
}  // namespace eng

// The large talking characters of the dialogue overlay and the visitor
// request menu: each speaker's skeleton, scale and stance, played into the
// layout's "npc_spine", and the layout's own entrance played once.

// The speakers, numbered as the visitors' request slots with the guide
// scarecrow after them.
enum class TalkingSpeaker : int { DOROTHY = 0, PENNY = 1, RANDY = 2, SCARECROW = 3 };

// Replaces the speaker the holder shows, if any, with this one talking in a
// loop. Null (logged) when the skeleton is missing; the holder is then
// left empty.
eng::SkeletonAnimation* showTalkingSpeaker(eng::Node* holder, TalkingSpeaker speaker);
// Plays the "spine_animation" of the timeline of the layout file the menu
// was loaded from once on the menu, restarting it when it plays already.
void playSpeakerEntrance(eng::Node* menu, const char* layoutFile);
