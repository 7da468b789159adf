// Output files respect what their path names: files are replaced whole, links are followed,
// devices and pipes are written in place, and every failure is reported.
#include "platform/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <future>

#include "tests/temp_files.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// Walks one table of names through the same write: a name not yet there, a plain file, a link to
// that file and a link whose target does not exist. The cases share one folder, so the count at
// the end covers what the four writes left together.
TEST(OutputFileTest, FilesAndLinksGetTheBytesAndKeepWhatTheyAre) {
    TempDir dir;
    const fs::path file = dir.path() / "old.json";
    writeBytes(file, "old content that is longer than the new");
    // 0640 differs from the mode a new file usually gets, so a replacement that forgot to copy the
    // permissions would show.
    chmod(file.c_str(), 0640);
    const fs::path link = dir.path() / "link.json";
    // The targets are relative, so they must be resolved against the link's own folder and not the
    // folder the test runs in.
    fs::create_symlink("old.json", link);
    const fs::path dangling = dir.path() / "dangling.json";
    fs::create_symlink("made-by-writing.json", dangling);

    struct Case {
        fs::path path;     // what is named
        fs::path written;  // where the bytes must land
        bool link;         // the name must still be a link afterwards
    } cases[] = {
        {dir.path() / "new.json", dir.path() / "new.json", false},
        {file, file, false},
        {link, file, true},
        {dangling, dir.path() / "made-by-writing.json", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string error;
        ASSERT_TRUE(writeOutputFile(c.path.string(), "{\"a\": 1}\n", error)) << error;
        EXPECT_EQ(readBytes(c.written), "{\"a\": 1}\n");
        EXPECT_EQ(fs::is_symlink(c.path), c.link);
    }
    // The replaced file kept its permissions, and no temporary file was left beside it.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
        ++files;
    }
    // old.json, its link, the dangling link, new.json and made-by-writing.json.
    EXPECT_EQ(files, 5);
}

TEST(OutputFileTest, AFifoIsWrittenInPlace) {
    TempDir dir;
    const fs::path fifo = dir.path() / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe blocks until both ends are open, so the reader needs its own thread. A
    // deferred call would start reading only at get(), after a write that could never finish.
    auto reader = std::async(std::launch::async, [&] { return readBytes(fifo); });
    std::string error;
    ASSERT_TRUE(writeOutputFile(fifo.string(), "through the pipe", error)) << error;
    // The reader returns at end of file, which comes once the writer has closed its end.
    EXPECT_EQ(reader.get(), "through the pipe");
    // symlink_status looks at the name itself, so a plain file renamed over the pipe would be
    // noticed.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));

    // A stream too.
    auto second = std::async(std::launch::async, [&] { return readBytes(fifo); });
    OutputStream stream;
    ASSERT_TRUE(stream.open(fifo.string())) << stream.error();
    stream.write("line 1\n");
    stream.write("line 2\n");
    EXPECT_TRUE(stream.close()) << stream.error();
    EXPECT_EQ(second.get(), "line 1\nline 2\n");
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
}

TEST(OutputFileTest, FailuresAreReportedAndLeaveNothingBehind) {
    TempDir dir;
    fs::create_directories(dir.path() / "folder");
    // The link names itself, so resolving it never reaches a file.
    fs::create_symlink("loop", dir.path() / "loop");
    struct Case {
        std::string path, reason;
    } cases[] = {
        {"/dev/full", "No space left on device"},
        {(dir.path() / "folder").string(), "it is a folder"},
        {(dir.path() / "missing" / "out.json").string(), "does not exist"},
        {(dir.path() / "loop").string(), "too many symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(writeOutputFile(c.path, "bytes", error));
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The device passes the check made beforehand, because its lack of space shows up only
        // when bytes are written.
        if (c.path != "/dev/full") {
            EXPECT_EQ(checkOutputPath(c.path), error);
        }

        OutputStream stream;
        // A stream may open and fail later, as on the full device, or be refused at once. Either
        // way error() must hold the reason.
        if (stream.open(c.path)) {
            stream.write("bytes");
            EXPECT_FALSE(stream.close());
        }
        EXPECT_NE(stream.error().find(c.reason), std::string::npos) << stream.error();
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_EQ(checkOutputPath("/dev/full"), "");
    EXPECT_EQ(checkOutputPath((dir.path() / "new.json").string()), "");
    // Only what the test made is there.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
        ++entries;
    // The folder and the looping link.
    EXPECT_EQ(entries, 2);
}

}  // namespace
}  // namespace gv
