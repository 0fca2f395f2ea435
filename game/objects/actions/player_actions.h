#pragma once

// The doors of the player's actions on the farm, one a topic. Each door
// checks the action (level, stock, room in the store, the object's state),
// applies it to the records and the storage, queues its server action
// (not in the offline demo) and answers an ActionResult. Objects, menus and
// the scripted player go through these; the animations, sounds and icons
// stay with the callers.
//
//   field_actions.h     plantCrop, harvestField
//   instant_finish_actions.h  countdownOf, finishJobNow (every job's diamond speed-up)
//   machine_actions.h   startMachineJob, collectMachineProduct
//   ranch_actions.h     feedAnimal, collectAnimal
//   clearing_actions.h  clearObstacle
//   placing_actions.h   buyAndPlace, placeFromStore, buyAnimal, turnObject
//   painting_actions.h  paintPart
//
// Serving a visitor and delivering a truck order have their doors in their
// managers: RequestManager::tryFinishRequest, TruckOrderManager::tryFinishOrder.
#include "game/objects/actions/action_result.h"
#include "game/objects/actions/clearing_actions.h"
#include "game/objects/actions/field_actions.h"
#include "game/objects/actions/instant_finish_actions.h"
#include "game/objects/actions/machine_actions.h"
#include "game/objects/actions/painting_actions.h"
#include "game/objects/actions/placing_actions.h"
#include "game/objects/actions/ranch_actions.h"
