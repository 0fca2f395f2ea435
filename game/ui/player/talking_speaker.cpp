#include "game/ui/player/talking_speaker.h"

#include <string>

#include "engine/core/vec2.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/timeline_action.h"

namespace {

struct Stance {
    const char* json;
    const char* atlas;
    float scale;
    bool mirrored;
    eng::Vec2 position;
};

// The visitors' skeletons are drawn facing right and turn to the bubble;
// the guide scarecrow faces it already and, standing on its pole, is placed
// lower and further left than the visitors.
Stance stanceOf(TalkingSpeaker speaker) {
    switch (speaker) {
        case TalkingSpeaker::PENNY:
            return {"npc/penny/penny_talk.json", "npc/penny/penny_talk.atlas", 4.5f, true, {0, 0}};
        case TalkingSpeaker::RANDY:
            return {"npc/randy/randy_talk.json", "npc/randy/randy_talk.atlas", 3.3f, true, {0, 0}};
        case TalkingSpeaker::SCARECROW:
            return {"npc/scarecrow/scarecrow.json",
                    "npc/scarecrow/scarecrow.atlas",
                    1.0f,
                    false,
                    {-200, -80}};
        case TalkingSpeaker::DOROTHY:
        default:
            return {"npc/dorothy/dorothy_talk.json",
                    "npc/dorothy/dorothy_talk.atlas",
                    4.65f,
                    true,
                    {0, 0}};
    }
}

constexpr const char kSpeakerName[] = "speaker";
constexpr const char kEntranceName[] = "spine_animation";
// The entrance's tag on the menu, so a replayed entrance replaces the last.
constexpr int kEntranceTag = 0x5e7a;

}  // namespace

eng::SkeletonAnimation* showTalkingSpeaker(eng::Node* holder, TalkingSpeaker speaker) {
    if (!holder) return nullptr;
    holder->removeChildByName(kSpeakerName);
    const Stance stance = stanceOf(speaker);
    eng::SkeletonAnimation* skin =
        eng::SkeletonAnimation::createWithJsonFile(stance.json, stance.atlas, stance.scale);
    if (!skin) return nullptr;
    if (stance.mirrored) skin->setScaleX(-1.0f);
    skin->setPosition(stance.position);
    skin->setAnimation(0, "talk", true);
    holder->addChild(skin, 0, kSpeakerName);
    return skin;
}

void playSpeakerEntrance(eng::Node* menu, const char* layoutFile) {
    if (!menu) return;
    eng::ui::TimelineAction* timeline = eng::ui::LayoutLoader::createTimeline(layoutFile);
    if (!timeline) return;
    menu->stopActionByTag(kEntranceTag);
    timeline->setTag(kEntranceTag);
    menu->runAction(timeline);
    timeline->play(kEntranceName, false);
}
