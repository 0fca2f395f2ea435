/*
 * Maps reader names to the factories that supply them; registering an empty factory removes the
 * name, so each stored factory can be called.
 */
#include "engine/ui/reader_registry.h"

namespace eng::ui {

ReaderRegistry* ReaderRegistry::getInstance() {
    static ReaderRegistry instance;
    return &instance;
}

void ReaderRegistry::registerReader(const std::string& name, Factory factory) {
    if (factory) {
        _factories[name] = std::move(factory);
    } else {
        _factories.erase(name);
    }
}

void ReaderRegistry::unregisterReader(const std::string& name) { _factories.erase(name); }

// The factory runs on each lookup and nothing is cached, so a reader purged in between is made
// anew by its getInstance.
NodeReader* ReaderRegistry::getReader(const std::string& name) const {
    auto it = _factories.find(name);
    return it == _factories.end() ? nullptr : it->second();
}

}  // namespace eng::ui
