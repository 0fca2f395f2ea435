/*
 * Feeds hand-written JSON elements to the JsonToDataUtils converters and compares the records they
 * build field by field. Small helpers assemble the text: one parses it, one wraps extra members
 * into a production building element, and two constants supply a production and a help request
 * list to splice in. The text then goes through a converter, and the returned raw pointer is
 * mostly put straight into a unique_ptr. Most numbers arrive as decimal strings, so the
 * expectations also cover the text-to-integer step. Where input is broken, a log capture opened
 * before the conversion shows that the problem was reported.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <memory>
#include <string>

#include "game/data/player/json_to_data_utils.h"
#include "tests/support/log_capture.h"

namespace {

// A text that does not parse marks the calling test as failed but does not stop it. The function
// returns a value, so the ASSERT macros, which return without one, cannot be used here.
rapidjson::Document parse(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}

// finish_time is larger than a 32-bit integer can hold, so comparing it later also shows that the
// whole path is 64 bits wide.
const char* const kProduction =
    R"({"production_id":"p1","finish_time":"4102444800000","duration":"300",)"
    R"("world_object_id":"u-productionbuilding-01.1","item_id":"product-01-02","world_id":"u-farm"})";

// The extra text lands inside the inner object, right after "rotated". It must therefore be empty
// or begin with a comma, and the closing "}}" ends first the object, then the element.
std::string machine(const std::string& extra) {
    return R"({"sub_class":"production_building","object":{"world_object_id":"u-productionbuilding-01.1",)"
           R"("x":"12","y":"-3","world_id":"u-farm","world_object_model_id":"productionbuilding-01",)"
           R"("sub_class":"production_building","finish_time":"1493791629000","capacity":"3",)"
           R"("is_launched":"1","rotated":"0")" +
           extra + "}}";
}

// A bare member without braces or a leading comma, so the caller supplies the comma. Its times are
// JSON numbers, while those in kProduction are strings, so both spellings get read. The second
// entry exists to show that the first one is taken.
const char* const kHelpRequests =
    R"("help_requests":[{"help_request_id":"h1","guild_id":"g1","production_ids":["p1","p2"],)"
    R"("completed":4102444800000,"world_object_id":"u-productionbuilding-01.1","helper_user_ids":["a"],)"
    R"("world_object_model_id":"productionbuilding-01","user_id":"u","type":"production",)"
    R"("created":1493791629000},{"help_request_id":"ignored"}])";

TEST(JsonToDataUtilsTest, ReadsAMachineWithItsQueueInOrder) {
    // "b" is written before "a" on purpose: a queue built through a container sorted by name would
    // put p2 in front. No help request list is present, which is why the request is null below
    // although the own-world flag is true.
    rapidjson::Document element = parse(machine(std::string(R"(,"help_cooldown_completed":"7",)") +
                                                R"("productions":{"b":)" + kProduction +
                                                R"(,"a":{"production_id":"p2","finish_time":"5",)"
                                                R"("duration":"1","world_object_id":"o",)"
                                                R"("item_id":"i","world_id":"w"}})"));
    std::unique_ptr<ProductionBuildingData> data(
        JsonToDataUtils::toProductionBuildingData(element, true));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->world_object_id, "u-productionbuilding-01.1");
    EXPECT_EQ(data->x, 12);
    EXPECT_EQ(data->y, -3);
    EXPECT_EQ(data->world_id, "u-farm");
    EXPECT_EQ(data->world_object_model_id, "productionbuilding-01");
    EXPECT_EQ(data->sub_class, "production_building");
    EXPECT_EQ(data->finish_time, 1493791629000LL);
    EXPECT_EQ(data->capacity, 3);
    EXPECT_EQ(data->is_launched, 1);
    EXPECT_EQ(data->help_cooldown_completed, 7);
    // The size is asserted, not just expected, because front() on an empty container is undefined.
    ASSERT_EQ(data->getProductions().size(), 2u);
    const ProductionData* front = data->getProductions().front();
    EXPECT_EQ(front->production_id, "p1") << "member order, not member names";
    EXPECT_EQ(front->finish_time, 4102444800000LL);
    EXPECT_EQ(front->duration, 300);
    EXPECT_EQ(front->item_id, "product-01-02");
    EXPECT_EQ(data->getProductions().back()->production_id, "p2");
    EXPECT_EQ(data->getHelpRequestData(), nullptr);

    // Two pops use up the two entries. The third runs with the log capture open and must report
    // the empty queue and leave it empty.
    data->popFrontProuction();
    EXPECT_EQ(data->getProductions().front()->production_id, "p2");
    data->popFrontProuction();
    farmtest::LogCapture log;
    data->popFrontProuction();
    EXPECT_TRUE(data->getProductions().empty());
    EXPECT_TRUE(log.contains("is empty"));
}

TEST(JsonToDataUtilsTest, TheHelpRequestIsReadForTheOwnWorldOnly) {
    // One element is converted twice with nothing but the flag changed, so the difference in the
    // help request can come from nowhere else.
    rapidjson::Document element =
        parse(machine(std::string(R"(,"productions":{},)") + kHelpRequests));
    std::unique_ptr<ProductionBuildingData> visited(
        JsonToDataUtils::toProductionBuildingData(element, false));
    EXPECT_EQ(visited->getHelpRequestData(), nullptr);

    std::unique_ptr<ProductionBuildingData> own(
        JsonToDataUtils::toProductionBuildingData(element, true));
    const HelpRequestData* request = own->getHelpRequestData();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->help_request_id, "h1");
    EXPECT_EQ(request->guild_id, "g1");
    EXPECT_EQ(request->production_ids, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(request->helper_user_ids, (std::vector<std::string>{"a"}));
    EXPECT_EQ(request->completed, 4102444800000LL);
    EXPECT_EQ(request->created, 1493791629000LL);
    EXPECT_EQ(request->type, "production");
    EXPECT_EQ(request->user_id, "u");
    EXPECT_TRUE(own->getProductions().empty());
    EXPECT_EQ(own->help_cooldown_completed, 0) << "absent cooldown end is always past";

    // An empty list has no first entry to read, so the result is null even with the own-world flag
    // set.
    rapidjson::Document empty = parse(machine(R"(,"productions":{},"help_requests":[])"));
    std::unique_ptr<ProductionBuildingData> none(
        JsonToDataUtils::toProductionBuildingData(empty, true));
    EXPECT_EQ(none->getHelpRequestData(), nullptr);
}

TEST(JsonToDataUtilsTest, HeadMembersAreOptionalAndRotationIsDecimalText) {
    // Each rotated value carries its own JSON quotes, because it is spliced into the text as it
    // stands. The empty string reads as 0, the same as "0".
    const struct {
        const char* rotated;
        int expected;
    } cases[] = {{"\"1\"", 1}, {"\"\"", 0}, {"\"0\"", 0}};
    for (const auto& c : cases) {
        rapidjson::Document element =
            parse(std::string(R"({"sub_class":"decoration","object":{"world_object_id":"d1",)") +
                  R"("world_object_model_id":"decoration-001","rotated":)" + c.rotated + "}}");
        std::unique_ptr<DecorationData> data(JsonToDataUtils::toDecorationData(element));
        EXPECT_EQ(data->rotated, c.expected) << c.rotated;
        EXPECT_EQ(data->x, 0);
        EXPECT_EQ(data->y, 0);
        EXPECT_EQ(data->world_object_id, "d1");
        EXPECT_EQ(data->world_object_model_id, "decoration-001");
    }

    // The record is filled beforehand and the JSON holds just y. Members that are absent leave the
    // old value in place, so the setter merges into a record and does not reset it.
    WorldObjectData head;
    head.world_id = "kept";
    head.x = 5;
    rapidjson::Document object = parse(R"({"y":"2"})");
    JsonToDataUtils::setWorldObjectDataField(object, &head);
    EXPECT_EQ(head.world_id, "kept");
    EXPECT_EQ(head.x, 5);
    EXPECT_EQ(head.y, 2);
}

TEST(JsonToDataUtilsTest, ReadsStorageRanchAndAnimalsWithTheFirstJobOnly) {
    rapidjson::Document storage = parse(
        R"({"sub_class":"storage","object":{"world_object_model_id":"storage-b","capacity":"50","rotated":"1"}})");
    std::unique_ptr<StorageBuildingData> silo(JsonToDataUtils::toStorageBuildingData(storage));
    EXPECT_EQ(silo->capacity, 50);
    EXPECT_EQ(silo->rotated, 1);

    rapidjson::Document ranchElement = parse(
        R"({"sub_class":"ranch_building","object":{"world_object_id":"u-ranchbuilding-01.1","rotated":"1"}})");
    std::unique_ptr<RanchData> ranch(JsonToDataUtils::toRanchData(ranchElement));
    EXPECT_EQ(ranch->rotated, 1);
    EXPECT_TRUE(ranch->getAnimals().empty());

    // The second job is nearly empty. Were it read in place of the first, the id would be "second"
    // and not "p1".
    rapidjson::Document animalElement =
        parse(std::string(R"({"sub_class":"producer","object":{"world_object_id":"u-pp-01.1",)") +
              R"("home_id":"u-ranchbuilding-01.1","productions":{"x":)" + kProduction +
              R"(,"y":{"production_id":"second"}}}})");
    // Held as a raw pointer, unlike the other records here, because it is handed to the ranch
    // below.
    ProducerData* animal = JsonToDataUtils::toProducerData(animalElement);
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal->home_id, "u-ranchbuilding-01.1");
    ASSERT_NE(animal->getProductionData(), nullptr);
    EXPECT_EQ(animal->getProductionData()->production_id, "p1");
    // Setting the job already held must not free it.
    animal->setProduction(animal->getProductionData());
    EXPECT_EQ(animal->getProductionData()->production_id, "p1");
    ranch->addAnimal(animal);
    EXPECT_EQ(ranch->getAnimals().size(), 1u);

    // An empty productions object is the idle case: the animal record is still built, but it has
    // no job.
    rapidjson::Document idle =
        parse(R"({"sub_class":"producer","object":{"home_id":"r","productions":{}}})");
    std::unique_ptr<ProducerData> idleAnimal(JsonToDataUtils::toProducerData(idle));
    EXPECT_EQ(idleAnimal->getProductionData(), nullptr);
}

TEST(JsonToDataUtilsTest, MalformedElementsAreRejectedOrReadAsDefaultsWithoutACrash) {
    // Elements without an object to read give no record at all.
    for (const char* text : {R"({"sub_class":"storage"})", R"({"object":"text"})", "[]", "7"}) {
        // The four shapes are a missing inner object, an inner object that is text, and two roots
        // that are not objects. Looking up a member on a non-object is an assertion failure in
        // rapidjson, so the kind has to be tested before any lookup.
        rapidjson::Document element = parse(text);
        // Opened anew for each text, so an earlier round cannot satisfy the check for "skipped".
        farmtest::LogCapture log;
        EXPECT_EQ(JsonToDataUtils::toProductionBuildingData(element, true), nullptr) << text;
        EXPECT_EQ(JsonToDataUtils::toStorageBuildingData(element), nullptr) << text;
        EXPECT_EQ(JsonToDataUtils::toRanchData(element), nullptr) << text;
        EXPECT_EQ(JsonToDataUtils::toDecorationData(element), nullptr) << text;
        EXPECT_EQ(JsonToDataUtils::toProducerData(element), nullptr) << text;
        EXPECT_TRUE(log.contains("skipped")) << text;
    }

    // Members of the wrong kind read as defaults; broken list entries drop out.
    rapidjson::Document element =
        parse(R"({"object":{"x":true,"y":[1],"world_id":7,"finish_time":{},"capacity":null,)"
              R"("productions":{"a":"p","b":[],"c":{"production_id":3,"duration":"9"}},)"
              R"("help_requests":["not an object"]}})");
    farmtest::LogCapture log;
    std::unique_ptr<ProductionBuildingData> data(
        JsonToDataUtils::toProductionBuildingData(element, true));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->x, 0);
    EXPECT_EQ(data->y, 0);
    EXPECT_EQ(data->world_id, "");
    EXPECT_EQ(data->finish_time, 0);
    EXPECT_EQ(data->capacity, 0);
    // Of the three entries, "a" is text and "b" is an array, so both drop out. "c" is an object
    // and stays, with its numeric id read as empty text and its duration "9" as 9.
    ASSERT_EQ(data->getProductions().size(), 1u);
    EXPECT_EQ(data->getProductions().front()->production_id, "");
    EXPECT_EQ(data->getProductions().front()->duration, 9);
    EXPECT_EQ(data->getHelpRequestData(), nullptr);
    EXPECT_TRUE(log.contains("\"x\" has the wrong kind"));
    // An absent member is logged in other words than one of the wrong kind, so the two cases can
    // be told apart in a log.
    EXPECT_TRUE(log.contains("\"is_launched\" is missing"));
    EXPECT_TRUE(log.contains("Production is not an object"));
    EXPECT_TRUE(log.contains("Help request is not an object"));

    // The two container kinds are swapped: an array where an object belongs and the reverse. The
    // record is still built, just without a queue or a request.
    rapidjson::Document badQueues = parse(R"({"object":{"productions":[],"help_requests":{}}})");
    std::unique_ptr<ProductionBuildingData> noQueue(
        JsonToDataUtils::toProductionBuildingData(badQueues, true));
    EXPECT_TRUE(noQueue->getProductions().empty());
    EXPECT_EQ(noQueue->getHelpRequestData(), nullptr);
    // The same document, which names no sub_class, also yields a producer. The caller's choice of
    // converter decides the record type.
    std::unique_ptr<ProducerData> animal(JsonToDataUtils::toProducerData(badQueues));
    EXPECT_EQ(animal->getProductionData(), nullptr);
}

}  // namespace
