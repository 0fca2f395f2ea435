/*
 * Turns layout files into live node trees or timeline actions, and places trees against their
 * parents. Both kinds of load share one read-and-check step. Tree building then recurses from the
 * root entry: a reader makes each node, and the loader attaches its children. Entries point into
 * the parsed document, which is a local of the load, so none may outlive the call. Layout is a
 * separate pass over a finished tree, driven by the placement components attached to its nodes.
 */
#include "engine/ui/layout_loader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/core/log.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/ui/layout_entry.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/reader_registry.h"
#include "engine/ui/relative_placement.h"
#include "engine/ui/timeline_action.h"
#include "engine/ui/timeline_reader.h"

namespace eng::ui {

namespace {

constexpr int kFormatVersion = 1;

// Reads and parses a layout file; false (logged) when it cannot be used.
bool readDocument(const std::string& file, rapidjson::Document* document) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(file);
    if (fullPath.empty()) {
        log("LayoutLoader: cannot find %s", file.c_str());
        return false;
    }
    std::string text = files->getStringFromFile(fullPath);
    document->Parse(text.c_str(), text.size());
    if (document->HasParseError()) {
        log("LayoutLoader: %s is not valid JSON: %s at offset %zu", file.c_str(),
            rapidjson::GetParseError_En(document->GetParseError()), document->GetErrorOffset());
        return false;
    }
    if (!document->IsObject()) {
        log("LayoutLoader: %s is not a layout: the file must be one JSON object", file.c_str());
        return false;
    }
    // A file without "version" is accepted; one that has the key must give the integer 1, so 2 or
    // the string "1" is refused.
    auto version = document->FindMember("version");
    if (version != document->MemberEnd() &&
        (!version->value.IsInt() || version->value.GetInt() != kFormatVersion)) {
        log("LayoutLoader: %s has a layout version other than %d", file.c_str(), kFormatVersion);
        return false;
    }
    return true;
}

// A class "ShopMenu" is looked up as "ShopMenuReader". Only a missing reader falls back to the
// entry's kind; a reader that returns null makes the entry fail.
Node* makeNode(const LayoutEntry& entry) {
    static NodeReader kindReader;
    std::string className = entry.getClassName();
    if (className.empty()) return kindReader.createNodeWithFlatBuffers(entry);
    std::string readerName = className + "Reader";
    NodeReader* reader = ReaderRegistry::getInstance()->getReader(readerName);
    if (!reader) {
        log("LayoutLoader: %s: no reader registered as %s; \"%s\" is built as a %s",
            entry.getFile().c_str(), readerName.c_str(), entry.getName().c_str(),
            entry.getKind().c_str());
        return kindReader.createNodeWithFlatBuffers(entry);
    }
    Node* node = reader->createNodeWithFlatBuffers(entry);
    if (!node) {
        log("LayoutLoader: %s: %s made no node for \"%s\"", entry.getFile().c_str(),
            readerName.c_str(), entry.getName().c_str());
    }
    return node;
}

// Depth-first. An entry without a node loses its whole subtree, because its children are not
// visited; its siblings still load.
Node* buildTree(const LayoutEntry& entry) {
    Node* node = makeNode(entry);
    if (!node) return nullptr;
    // Must come before the loop: scheduling after it would put children ahead of their parents.
    node->scheduleUpdate();
    for (const LayoutEntry& childEntry : entry.getChildren()) {
        if (Node* child = buildTree(childEntry)) node->addChild(child);
    }
    return node;
}

// Each child gets its own size before the recursion reads it, so fractions multiply downwards:
// under a 400 wide parent, a child of 0.5 becomes 200 and its own child of 0.5 becomes 100.
void layoutChildren(Node* parent) {
    const Size& size = parent->getContentSize();
    // The real children: a scroll view's content is laid out against its
    // inner container, which holds it.
    RefVector<Node*> children = parent->getChildren();
    for (Node* child : children) {
        auto* placement =
            dynamic_cast<RelativePlacement*>(child->getComponent(RelativePlacement::NAME));
        if (placement) placement->apply(size);
        layoutChildren(child);
    }
}

}  // namespace

Node* LayoutLoader::createNode(const std::string& file) {
    rapidjson::Document document;
    if (!readDocument(file, &document)) return nullptr;
    auto root = document.FindMember("root");
    if (root == document.MemberEnd() || !root->value.IsObject()) {
        log("LayoutLoader: %s has no \"root\" entry", file.c_str());
        return nullptr;
    }
    Node* node = buildTree(LayoutEntry(root->value, file));
    if (!node) log("LayoutLoader: %s: the root could not be made", file.c_str());
    return node;
}

TimelineAction* LayoutLoader::createTimeline(const std::string& file) {
    rapidjson::Document document;
    if (!readDocument(file, &document)) return nullptr;
    auto timeline = document.FindMember("timeline");
    if (timeline == document.MemberEnd()) {
        log("LayoutLoader: %s has no timeline", file.c_str());
        return nullptr;
    }
    // The document is destroyed on return, so the action must not keep pointers into its JSON.
    return readTimeline(timeline->value, file);
}

void LayoutLoader::doLayout(Node* root) {
    if (!root) return;
    // A root without a parent has nothing to be measured against and keeps its size and position;
    // only its descendants are placed.
    if (Node* parent = root->getParent()) {
        auto* placement =
            dynamic_cast<RelativePlacement*>(root->getComponent(RelativePlacement::NAME));
        if (placement) placement->apply(parent->getContentSize());
    }
    layoutChildren(root);
}

void LayoutLoader::doLayoutForScreen(Node* root) {
    if (!root) return;
    // Set first, because the children's fractions are taken from it. A root that has a parent and
    // a relative size is sized again by doLayout().
    root->setContentSize(Director::getInstance()->getVisibleSize());
    doLayout(root);
}

}  // namespace eng::ui
