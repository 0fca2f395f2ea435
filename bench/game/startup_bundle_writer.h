#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstddef>
#include <string>
#include <vector>

namespace benchfarm {

struct Tile {
    int x = 0;
    int y = 0;
};

// Writes a player's start-up bundle in the form the server answers it: the
// static data, the world's objects as they are added, then the cleared
// obstacles and the orders, visitor requests, adverts and market of a busy
// player.
class StartupBundleWriter {
public:
    // staticData: the text of a static data file (its whole JSON object).
    StartupBundleWriter(std::string userId, long long nowMs, const std::string& staticData);

    // ---- world objects, n numbering the player's objects of the model ----
    // A launched machine, or a field with "productionbuilding-farm", whose
    // queue holds `jobs` jobs of the item, the first finishing at
    // firstFinishMs and each next one a job's duration later.
    void machine(const std::string& model, int n, Tile tile, bool rotated, const std::string& item,
                 int jobs, long long firstFinishMs, int durationSeconds);
    void storage(const std::string& model, int n, Tile tile, int capacity);
    // A ranch, then its animals, each with one job of the product; the a-th
    // animal's job finishes at firstFinishMs + a * 60 s.
    void ranch(const std::string& model, int n, Tile tile, const std::string& animalModel,
               int firstAnimal, int animals, const std::string& product, long long firstFinishMs);
    void decoration(const std::string& model, int n, Tile tile, bool rotated);

    // The world objects written so far, animals included.
    size_t objectCount() const { return _objects; }
    size_t size() const { return _buffer.GetSize(); }

    // Ends the world with the names of the cleared map obstacles and adds
    // the rest of the bundle; the writer is spent afterwards.
    std::string finish(const std::vector<std::string>& destructions);

    // The player's world object id of the model's n-th object.
    std::string objectId(const std::string& model, int n) const;

private:
    using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

    void text(const char* key, const std::string& value);
    void decimal(const char* key, long long value);
    void head(const std::string& id, const std::string& model, const char* subClass, Tile tile);
    void production(const std::string& owner, const std::string& item, long long finishMs,
                    int durationSeconds);
    void saleOrder(const std::string& seller, int position, bool advert);
    void orders();

    std::string _user;
    long long _nowMs;
    rapidjson::StringBuffer _buffer;
    JsonWriter _w;
    size_t _objects = 0;
    int _jobs = 0;
};

}  // namespace benchfarm
