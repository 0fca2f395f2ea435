#pragma once

#include <memory>

namespace eng::ui {
class ListView;
}

// The content of one tab of the guild main menu that has no rows yet: its
// list only shows and hides with the tab.
class GuildListTabWrapper {
public:
    explicit GuildListTabWrapper(eng::ui::ListView* list) : _list(list) {}
    virtual ~GuildListTabWrapper() = default;
    void setVisible(bool visible);

private:
    eng::ui::ListView* _list = nullptr;
};

// The guild level tab's list.
class GuildLevelUIWrapper : public GuildListTabWrapper {
public:
    using GuildListTabWrapper::GuildListTabWrapper;
    static std::unique_ptr<GuildLevelUIWrapper> create(eng::ui::ListView* list) {
        return std::make_unique<GuildLevelUIWrapper>(list);
    }
};

// The guild rank tab's list.
class GuildRankUIWrapper : public GuildListTabWrapper {
public:
    using GuildListTabWrapper::GuildListTabWrapper;
    static std::unique_ptr<GuildRankUIWrapper> create(eng::ui::ListView* list) {
        return std::make_unique<GuildRankUIWrapper>(list);
    }
};
