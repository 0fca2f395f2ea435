/*
 * Describes twelve decoration kinds as constant records and gives each class its own through the
 * base constructor. The base keeps a reference instead of a copy, so the records need to live as
 * long as any decoration, which their namespace scope ensures. Eleven classes add nothing but
 * their record; Kegs also narrows which touches it accepts.
 */
#include "engine/events/touch.h"
#include "game/objects/decoration.h"
#include "game/services/utils.h"

namespace {

const DecorationKindInfo kKegs{"decoration-001", "kegs.png", {153, 118}, 0, 1.0f};
const DecorationKindInfo kDahlias{"decoration-002", "dhalias.png", {112, 96}, 0, 1.0f};
const DecorationKindInfo kWrenHouse{"decoration-003", "wren_house.png", {98, 188}, 0, 1.0f};
const DecorationKindInfo kDaisies{"decoration-004", "daisies.png", {138, 96}, 0, 1.0f};
const DecorationKindInfo kHayBale{"decoration-005", "hay_bale.png", {143, 146}, 0, 1.0f};
// The one row with a raised and enlarged picture: skinY 12 and scale 1.25, where the others keep 0
// and 1.0.
const DecorationKindInfo kStonePath{"decoration-006", "stone_road_a.png", {113, 59}, 12, 1.25f};
// Model ids have gaps (007 and 010 are absent), so a row's position cannot be worked out from its
// id.
const DecorationKindInfo kWheelBarrow{"decoration-008", "wheel_barrow.png", {109, 110}, 0, 1.0f};
const DecorationKindInfo kLantern{"decoration-009", "lantern.png", {107, 260}, 0, 1.0f};
const DecorationKindInfo kLilyLog{"decoration-011", "lily_log.png", {134, 89}, 0, 1.0f};
const DecorationKindInfo kBirdHouse{"decoration-012", "bird_house.png", {106, 187}, 0, 1.0f};
const DecorationKindInfo kWoodPile{"decoration-013", "wood_pile.png", {103, 94}, 0, 1.0f};
const DecorationKindInfo kLupines{"decoration-014", "lupines.png", {137, 105}, 0, 1.0f};

}  // namespace

Kegs::Kegs() : Decoration(kKegs) {}
Dahlias::Dahlias() : Decoration(kDahlias) {}
WrenHouse::WrenHouse() : Decoration(kWrenHouse) {}
Daisies::Daisies() : Decoration(kDaisies) {}
HayBale::HayBale() : Decoration(kHayBale) {}
StonePath::StonePath() : Decoration(kStonePath) {}
WheelBarrow::WheelBarrow() : Decoration(kWheelBarrow) {}
Lantern::Lantern() : Decoration(kLantern) {}
LilyLog::LilyLog() : Decoration(kLilyLog) {}
BirdHouse::BirdHouse() : Decoration(kBirdHouse) {}
WoodPile::WoodPile() : Decoration(kWoodPile) {}
Lupines::Lupines() : Decoration(kLupines) {}

bool Kegs::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    // A miss returns before the base handler, which therefore never sees that touch.
    if (!Utils::nodeContainsPoint(this, touch->getLocation())) return false;
    return Decoration::onTouchBegan(touch, event);
}
