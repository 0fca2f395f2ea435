#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace eng::ui {

class NodeReader;

// Node readers by name ("ShopMenuReader"), each given as the factory that
// hands out the reader, usually its getInstance. Main thread only.
class ReaderRegistry {
public:
    using Factory = std::function<NodeReader*()>;

    static ReaderRegistry* getInstance();

    // Registering a name again replaces its factory, so openers may register
    // every time they open.
    void registerReader(const std::string& name, Factory factory);
    void unregisterReader(const std::string& name);
    bool isRegistered(const std::string& name) const { return _factories.count(name) > 0; }
    // Null when the name is not registered or its factory gives none.
    NodeReader* getReader(const std::string& name) const;
    void clear() { _factories.clear(); }

private:
    ReaderRegistry() = default;

    std::unordered_map<std::string, Factory> _factories;
};

}  // namespace eng::ui
