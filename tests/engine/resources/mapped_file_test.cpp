/*
 * Checks that a mapped file shows exactly the bytes on disk, that nothing is mapped for empty,
 * missing or irregular files, and that a move passes the mapping on.
 */
#include "engine/resources/mapped_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// The size is passed along because the mapping may contain zeros and has no terminator to stop at.
std::string bytesOf(const eng::MappedFile& file) {
    return std::string(reinterpret_cast<const char*>(file.data()), file.size());
}

TEST(MappedFileTest, MapsEveryByteOfAFile) {
    farmtest::TempDir dir;
    // Binary bytes with zeros in them, and a file spanning many pages whose
    // size is not a whole number of them.
    std::string large(3 * 4096 + 17, '\0');
    for (size_t n = 0; n < large.size(); ++n) large[n] = static_cast<char>(n * 131 % 251);
    for (const std::string& bytes : {std::string("\x89PNG\0\r\n\xff", 8), large}) {
        SCOPED_TRACE(bytes.size());
        dir.write("font.ttc", bytes);
        const eng::MappedFile file(dir.path() + "font.ttc");
        EXPECT_EQ(bytesOf(file), bytes);
    }
}

TEST(MappedFileTest, AnEmptyFileMapsToNothingQuietlyAndAMissingOneIsLogged) {
    farmtest::TempDir dir;
    dir.write("empty.ttf", "");
    farmtest::LogCapture log;
    const eng::MappedFile empty(dir.path() + "empty.ttf");
    EXPECT_EQ(empty.data(), nullptr);
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_TRUE(log.lines().empty());

    const eng::MappedFile missing(dir.path() + "missing.ttf");
    EXPECT_EQ(missing.data(), nullptr);
    EXPECT_TRUE(log.contains("cannot open"));
    // A folder is turned away with its own message, separate from the one for a path that cannot
    // be opened.
    const eng::MappedFile folder(dir.path());
    EXPECT_EQ(folder.data(), nullptr);
    EXPECT_TRUE(log.contains("is not a regular file"));
}

TEST(MappedFileTest, AMoveHandsTheMappingOverAndTheSourceIsLeftEmpty) {
    farmtest::TempDir dir;
    dir.write("a.ttf", "first");
    dir.write("b.ttf", "second");
    eng::MappedFile a(dir.path() + "a.ttf");
    eng::MappedFile b(dir.path() + "b.ttf");
    // The target already maps b.ttf, so the assignment has to give that mapping up before or while
    // it takes over the other.
    b = std::move(a);
    EXPECT_EQ(bytesOf(b), "first");
    // The moved-from object must report null and zero, or two objects would claim the same
    // mapping.
    EXPECT_EQ(a.data(), nullptr);
    const eng::MappedFile c(std::move(b));
    EXPECT_EQ(bytesOf(c), "first");
    EXPECT_EQ(b.size(), 0u);
}

}  // namespace
