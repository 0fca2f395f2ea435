/*
 * Defines the behaviour of a ranch animal in each of its states. The state objects are shared by
 * all animals and add no fields, so timers, flags and velocity live in the animal passed in. Most
 * of the work is done on entry: the animal stops, its animation starts and its flags change; only
 * walking acts every frame, choosing directions and testing the pen's grid. The hungry and
 * finished flags set here control the finish check in the animal's update and the callbacks at the
 * end of its animations.
 */
#include "game/objects/ranch_animal_state.h"

#include "engine/core/random.h"
#include "engine/scene/director.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/static/game_globals.h"
#include "game/objects/actions/ranch_actions.h"
#include "game/objects/ranch_animal.h"
#include "game/services/utils.h"
#include "game/world/map_manager.h"

namespace {

// A state whose exit and update do nothing.
class EnterOnlyState : public State<RanchAnimal> {
public:
    void exit(RanchAnimal*) override {}
    void update(RanchAnimal*) override {}
};

// Nothing here ends the state; the callback queued by onIdleAction moves the animal on to Walk.
class RaIdle final : public EnterOnlyState {
public:
    void enter(RanchAnimal* animal) override {
        animal->setActionLifeTime(0);
        animal->stopWalking();
        animal->onIdleAction();
    }
};

// The cell of the pen's grid under the point blocks the way: off the grid,
// or one of the cells the pen keeps for itself.
bool isBlocked(MapManager* pen, const eng::Vec2& point) {
    StaggeredMap* cells = pen ? pen->getStaggeredMap() : nullptr;
    // Without a grid every point is blocked, so the animal stays where it is.
    if (!cells) return true;
    const eng::Size size(static_cast<float>(cells->getWidth()),
                         static_cast<float>(cells->getHeight()));
    const eng::Vec2 tile = Utils::convertToTileCoordWithoutMapObject(size, _tileSize, point);
    const int column = static_cast<int>(tile.x);
    const int row = static_cast<int>(tile.y);
    // The sign is tested on the unrounded tile because the cast cuts toward zero: -0.4 would
    // become column 0 and pass. On a grid 10 wide, 9.7 is column 9 and allowed, 10.2 is column 10
    // and blocked.
    if (tile.x < 0 || tile.y < 0 || column >= cells->getWidth() || row >= cells->getHeight())
        return true;
    const StaggeredCell* cell = cells->getCell(column, row);
    return !cell || cell->getIsBlocked();
}

// A zero vector stays zero, so for a standing animal the probe falls on its own position.
eng::Vec2 unit(eng::Vec2 v) {
    if (v.lengthSquared() > 0.0f) v.normalize();
    return v;
}

class RaWalk final : public State<RanchAnimal> {
public:
    // The first frame starts a new walk period.
    void enter(RanchAnimal* animal) override {
        // Starting at the full period makes the first update exceed it: 3.0 plus 0.016 is above
        // 3.0, so a direction is drawn at once.
        animal->setActionLifeTime(animal->getWalkActionTimer());
        animal->onWalkAction();
    }
    void exit(RanchAnimal*) override {}
    void update(RanchAnimal* animal) override {
        const float dt = eng::Director::getInstance()->getDeltaTime();
        animal->setActionLifeTime(animal->getActionLifeTime() + dt);
        eng::Vec2 direction = animal->getVelocity();
        if (animal->getActionLifeTime() > animal->getWalkActionTimer()) {
            const int range = RanchAnimalState::kWanderRange;
            // Shifts the draw to run from -range to range on each axis; with a range of 10, 0
            // gives -10 and 20 gives 10. Two zeros are possible and mean standing still for the
            // period.
            direction = eng::Vec2(static_cast<float>(eng::randomInt(0, 2 * range) - range),
                                  static_cast<float>(eng::randomInt(0, 2 * range) - range));
        }
        const eng::Vec2 heading = unit(direction);
        const eng::Vec2 next = animal->getPosition() + heading * animal->getSpd() * dt;
        // Looks ahead by the body's radius, so the edge and not the centre is kept off blocked
        // cells. A chicken with speed 20 and radius 30 moves 1 in 0.05 seconds and is tested 31
        // ahead.
        const eng::Vec2 probe = next + heading * animal->getBoundingSphereRadius();
        if (isBlocked(animal->getRanchMap(), probe)) {
            // The period ends now; a new direction comes with the next one.
            direction = eng::Vec2();
            // Adding dt passes the strict comparison below, which restarts the count at 0. Unless
            // it turns idle, the animal then stands for a whole period before it draws again.
            animal->setActionLifeTime(animal->getWalkActionTimer() + dt);
        }
        if (direction.lengthSquared() > 0.0f) {
            animal->move(direction);
        } else {
            animal->stopWalking();
        }
        // A purely vertical direction leaves the skin facing the way it did.
        if (auto* skin = animal->getChildByName<eng::SkeletonAnimation*>("Skin")) {
            if (direction.x > 0) skin->getSkeleton()->setFlipX(true);
            if (direction.x < 0) skin->getSkeleton()->setFlipX(false);
        }
        // Reached in the same frame that drew a new direction, so even a fresh walk may turn to
        // Idle at once.
        if (animal->getActionLifeTime() > animal->getWalkActionTimer()) {
            animal->setActionLifeTime(0);
            if (eng::randomInt(1, 100) <= RanchAnimalState::kIdleChancePercent)
                animal->getAI()->changeState(RanchAnimalState::Idle);
        }
    }
};

// Does not set the hungry flag itself; it is already true from init or from RaHarvest.
class RaStarve final : public EnterOnlyState {
public:
    void enter(RanchAnimal* animal) override {
        animal->setActionLifeTime(0);
        animal->stopWalking();
        animal->onStarveAction();
    }
};

class RaEat final : public EnterOnlyState {
public:
    void enter(RanchAnimal* animal) override {
        animal->setActionLifeTime(0);
        animal->stopWalking();
        animal->onEatAction();
        // From here on update watches the job's finish time, and a pending harvest callback no
        // longer changes the state.
        animal->setIsStarve(false);
    }
};

class RaFinish final : public EnterOnlyState {
public:
    void enter(RanchAnimal* animal) override {
        animal->setActionLifeTime(0);
        animal->stopWalking();
        // Needed because instantFinish enters this state without passing through the check in
        // update.
        animal->setIsFinish(true);
        animal->onFinishAction();
    }
};

// Entered once the pen has found room in the store for the product.
class RaHarvest final : public EnterOnlyState {
public:
    void enter(RanchAnimal* animal) override {
        animal->setActionLifeTime(0);
        animal->stopWalking();
        animal->onHarvestAction();
        player_actions::takeAnimalProduct(animal);
        animal->getItemAction();
        // With the hungry flag set, update ignores the old job's past finish time, so clearing the
        // finished flag does not send the animal back to Finish.
        animal->setIsStarve(true);
        animal->setIsFinish(false);
    }
};

class RaActivate final : public EnterOnlyState {
public:
    void enter(RanchAnimal* animal) override {
        animal->setActionLifeTime(0);
        // For a kind without an activate animation this call already asks for Starve before the
        // enter is over; the stop that follows fits both states.
        animal->onActivateAction();
        animal->stopWalking();
    }
};

}  // namespace

// One object per state for the whole game; instantFinish compares their addresses, so a second
// copy of a state would not be recognised.
RaIdle raIlde;
RaWalk raWalk;
RaStarve raStarve;
RaEat raEat;
RaFinish raFinish;
RaHarvest raHarvest;
RaActivate raActivate;

State<RanchAnimal>& RanchAnimalState::Idle = raIlde;
State<RanchAnimal>& RanchAnimalState::Walk = raWalk;
State<RanchAnimal>& RanchAnimalState::Starve = raStarve;
State<RanchAnimal>& RanchAnimalState::Eat = raEat;
State<RanchAnimal>& RanchAnimalState::Finish = raFinish;
State<RanchAnimal>& RanchAnimalState::Harvest = raHarvest;
State<RanchAnimal>& RanchAnimalState::Activate = raActivate;
