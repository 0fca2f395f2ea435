#pragma once

#include "engine/core/create.h"
#include "game/objects/building.h"
#include "game/objects/roadside_shop.h"

// The fixed buildings that stand at the same tiles on every farm, with their
// node names on the map root. The truck order board is in truck.h.

class Home final : public Building {
public:
    static constexpr const char kNodeName[] = "home";
    static Home* create() { return eng::createAutoreleased<Home>(); }
    Home() : Building(eng::Size(4, 4)) {}
};

class NewspaperStand final : public Building {
public:
    static constexpr const char kNodeName[] = "newspaperStand";
    static NewspaperStand* create() { return eng::createAutoreleased<NewspaperStand>(); }
    NewspaperStand() : Building(eng::Size(1, 1)) {}
};

// A hidden placeholder: it holds its tiles but is never shown or touched.
class GuildHouse final : public Building {
public:
    static constexpr const char kNodeName[] = "GuildHouse";
    static GuildHouse* create() { return eng::createAutoreleased<GuildHouse>(); }
    GuildHouse() : Building(eng::Size(3, 5)) {}
};
