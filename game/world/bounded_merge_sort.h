#pragma once

#include <cstddef>
#include <vector>

// A stable bottom-up merge sort for orderings that need not be transitive,
// such as the depth comparison: every comparison is between two elements of
// [first, last), so it finishes, stays within the range and yields a
// permutation whatever the comparisons answer. Runs already in order are
// merged with one comparison, so an order that barely changed between frames
// costs about n comparisons. `scratch` is reused between calls so a sort
// every frame allocates nothing once it has grown.
template <class RandomIt, class T, class Before>
void boundedMergeSort(RandomIt first, RandomIt last, std::vector<T>& scratch, Before before) {
    const std::size_t n = static_cast<std::size_t>(last - first);
    if (n < 2) return;
    scratch.resize(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo + width < n; lo += 2 * width) {
            const std::size_t mid = lo + width;
            const std::size_t hi = mid + width < n ? mid + width : n;
            // Already in order across the seam: nothing to merge.
            if (!before(first[mid], first[mid - 1])) continue;
            std::size_t left = lo;
            std::size_t right = mid;
            std::size_t out = lo;
            while (left < mid && right < hi) {
                // The right one goes first only when it must: ties keep order.
                scratch[out++] = before(first[right], first[left]) ? first[right++] : first[left++];
            }
            while (left < mid) scratch[out++] = first[left++];
            while (right < hi) scratch[out++] = first[right++];
            for (std::size_t i = lo; i < hi; ++i) first[i] = scratch[i];
        }
    }
}
