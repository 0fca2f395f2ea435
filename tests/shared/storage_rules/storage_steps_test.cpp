/*
 * Checks a storage's capacity growth and the parts it costs against tabled values, plus the ids of
 * the parts.
 */
#include "shared/storage_rules/storage_steps.h"

#include <gtest/gtest.h>

namespace {

struct Step {
    int capacity;
    int next;
    int required;
};

// Both sides of the 1000 bend, where the step and the parts' growth change.
TEST(StorageSteps, NextCapacityAndPartsAcrossTheBend) {
    // The step follows the capacity left, the parts the capacity reached: 999 still steps by 25 to
    // 1024, while 1000 steps by 50.
    const Step steps[] = {{50, 75, 3},      {75, 100, 6},      {125, 150, 12},   {975, 1000, 114},
                          {999, 1024, 115}, {1000, 1050, 117}, {1500, 1550, 147}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.capacity);
        EXPECT_EQ(storage_rules::nextCapacity(s.capacity), s.next);
        EXPECT_EQ(storage_rules::partsRequired(s.next), s.required);
    }
}

TEST(StorageSteps, PartIdsNameTheStoreAndTheKind) {
    EXPECT_EQ(storage_rules::partId("a", 1), "parts-a-01");
    EXPECT_EQ(storage_rules::partId("b", 3), "parts-b-03");
}

}  // namespace
