#pragma once

#include "engine/scene/node.h"
#include "engine/ui/layout_entry.h"

namespace eng::ui {

// Makes the node of one layout entry. The loader asks the reader registered
// as the entry's class + "Reader" for entries that name a class, and the
// base reader for the others; it adds the children itself.
class NodeReader {
public:
    virtual ~NodeReader() = default;

    // The node with the entry's properties applied, or null. The base makes
    // the entry's kind ("Panel", "Text", ...).
    virtual Node* createNodeWithFlatBuffers(const LayoutEntry& entry);

    // Applies every property of the entry that the node's class has: the
    // common node properties, and the kind properties of each widget class
    // the node is (a custom panel gets the panel's).
    static void applyProperties(Node* node, const LayoutEntry& entry);
};

// The reader of a class T: a lazily made singleton whose createNodeWithFlatBuffers() calls
// T::create() and applies the entry's properties. A game reader is one line:
//   class ShopMenuReader : public eng::ui::ClassNodeReader<ShopMenuReader, ShopMenu> {};
template <class Self, class T>
class ClassNodeReader : public NodeReader {
public:
    static Self* getInstance() {
        if (!s_instance) s_instance = new Self();
        return s_instance;
    }
    static void purge() {
        delete s_instance;
        s_instance = nullptr;
    }

    Node* createNodeWithFlatBuffers(const LayoutEntry& entry) override {
        T* node = T::create();
        if (node) applyProperties(node, entry);
        return node;
    }

private:
    static inline Self* s_instance = nullptr;
};

}  // namespace eng::ui
