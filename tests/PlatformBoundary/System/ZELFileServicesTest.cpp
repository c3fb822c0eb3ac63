// Environment lookup, directory creation and path splitting.
#include "ZELFileServices.h"

#include <QTemporaryDir>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

TEST(FileServices, SplitPathAtTheLastSeparator)
{
    struct Row { const char* path; const char* directory; const char* file; };
    // The split is at the last separator of either kind, so both may occur in one path. A run of
    // separators is dropped whole from the directory, as in "dir//wood.png", but a path at the
    // root keeps its "/". A path that ends in a separator has an empty file part.
    const Row rows[] = {
        {"/home/me/wood.png", "/home/me", "wood.png"},
        {"C:\\maps\\wood.png", "C:\\maps", "wood.png"},
        {"/tmp\\.icons\\wood.png", "/tmp\\.icons", "wood.png"},
        {"wood.png", "", "wood.png"},
        {"/wood.png", "/", "wood.png"},
        {"dir//wood.png", "dir", "wood.png"},
        {"dir/", "dir", ""},
        {"", "", ""},
        {"/", "/", ""},
    };
    for (const Row& r : rows) {
        // Both start with a text that no row expects, so an output left unwritten is noticed, even
        // where the result is empty.
        std::string d = "x", f = "x";
        ZELSplitPath(r.path, d, f);
        EXPECT_EQ(d, r.directory) << r.path;
        EXPECT_EQ(f, r.file) << r.path;

        // The caller-buffer form, with buffers exactly as long as the path plus one.
        const std::size_t size = std::strlen(r.path) + 1;
        // Neither part can be longer than the path, so its length plus one for the terminator is
        // enough for both. The filling shows up in the comparison if a terminator is missing.
        std::string directory(size, '#'), file(size, '#');
        ZELSplitPath(r.path, directory.data(), file.data());
        EXPECT_STREQ(directory.c_str(), r.directory) << r.path;
        EXPECT_STREQ(file.c_str(), r.file) << r.path;
    }
}

TEST(FileServices, SizedSplitNeverOverrunsAndCutsWholeCharacters)
{
    char directory[6], file[5];
    // "/dir" and its terminator fit into 6 bytes. The file name needs 3 + 2 + 4 characters and
    // more, so it is cut and the call fails, but both buffers still hold terminated text.
    EXPECT_EQ(ZELSplitPath("/dir/caf\xc3\xa9.png", directory, sizeof directory, file, sizeof file), E_FAIL);
    EXPECT_STREQ(directory, "/dir");
    EXPECT_STREQ(file, "caf"); // "caf" then a two-byte 'é' that does not fit in the last byte
    char exact[6]; // "a.png" and its terminator, exactly
    EXPECT_EQ(ZELSplitPath("/dir/a.png", directory, sizeof directory, exact, sizeof exact), S_OK);
    EXPECT_STREQ(exact, "a.png");
    // The file name "a" fits, but a part that cannot be delivered makes the call fail all the
    // same.
    EXPECT_EQ(ZELSplitPath("/dir/a", nullptr, 0, file, sizeof file), E_FAIL); // the directory had nowhere to go
}

TEST(FileServices, NameAndExtension)
{
    struct Row { const char* path; const char* name; const char* extension; };
    // Only the last dot counts, and only within the last part of the path: the dot in "/a.d/"
    // starts no extension. A dot at the very start belongs to the name. "file." loses its dot and
    // gives the same result as "file" would.
    const Row rows[] = {
        {"C:\\maps\\wood.oak.PNG", "wood.oak", "PNG"},
        {"/a/b/light.ies", "light", "ies"},
        {"/a.d/noextension", "noextension", ""},
        {".hidden", ".hidden", ""},
        {"file.", "file", ""},
        {"archive.tar.gz", "archive.tar", "gz"},
        {"/dir/", "", ""},
        {"", "", ""},
    };
    for (const Row& r : rows) {
        ZELUnicodeString name = "x", extension = "x";
        ZELSplitNameAndExtension(r.path, name, extension);
        EXPECT_EQ(name, r.name) << r.path;
        EXPECT_EQ(extension, r.extension) << r.path;
    }
}

TEST(FileServices, CreateDirectoryWithParentsAndEitherSeparator)
{
    QTemporaryDir root;
    const std::string base = root.path().toStdString();
    // Backslashes are separators: this makes base/cache/.icons, not a file named "cache\.icons".
    const std::string icons = base + "\\cache\\.icons";
    // Neither cache nor .icons exists yet, so one call has to make both levels.
    EXPECT_EQ(ZELCreateDirectory(icons.c_str()), S_OK);
    EXPECT_TRUE(std::filesystem::is_directory(base + "/cache/.icons"));
    EXPECT_FALSE(std::filesystem::exists(base + "\\cache\\.icons"));
    // S_FALSE is a success code too. A caller that wants to know whether the folder is new has to
    // compare with S_OK.
    EXPECT_EQ(ZELCreateDirectory(icons.c_str()), S_FALSE);

    std::ofstream(base + "/plainfile") << "x";
    // A plain file blocks the path, both as the last part and as a parent. S_FALSE here would
    // claim a folder that is not there.
    EXPECT_EQ(ZELCreateDirectory((base + "/plainfile").c_str()), E_FAIL);
    EXPECT_EQ(ZELCreateDirectory((base + "/plainfile/sub").c_str()), E_FAIL);
    EXPECT_EQ(ZELCreateDirectory(""), E_INVALIDARG);
    EXPECT_EQ(ZELCreateDirectory(nullptr), E_INVALIDARG);

    // Runs of separators shrink to one "/", and one at the end stays. Two at the very start are
    // kept, since they mark a network path.
    EXPECT_EQ(ZELNormalizePath("a\\\\b//c\\"), "a/b/c/");
    EXPECT_EQ(ZELNormalizePath("//server/share"), "//server/share");
}

TEST(FileServices, EnvironmentLookup)
{
    setenv("ZELFileServicesTestVariable", "value", 1);
    ASSERT_NE(ZELGetEnv("ZELFileServicesTestVariable"), nullptr);
    EXPECT_STREQ(ZELGetEnv("ZELFileServicesTestVariable"), "value");
    unsetenv("ZELFileServicesTestVariable");
    EXPECT_EQ(ZELGetEnv("ZELFileServicesTestVariable"), nullptr);
    // An empty or null name gives null like an unset variable, so callers need no check of their
    // own.
    EXPECT_EQ(ZELGetEnv(""), nullptr);
    EXPECT_EQ(ZELGetEnv(nullptr), nullptr);
}

TEST(FileServices, RuntimeDirectoryIsMadePrivateOnlyWhenNoneIsSet)
{
    const char* before = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied at once, because later calls of setenv or unsetenv may make the pointer
    // from getenv invalid. From then on the pointer only tells whether the variable was set.
    const std::string saved = before ? before : "";
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const std::string tmpdir = temp.path().toStdString();
    const char* savedTmp = std::getenv("TMPDIR");
    const std::string savedTmpText = savedTmp ? savedTmp : "";
    // Points the temporary folder into this test's own directory, so the runtime folder is made
    // there and goes away with it.
    setenv("TMPDIR", tmpdir.c_str(), 1);

    // A folder already set is kept as it is.
    setenv("XDG_RUNTIME_DIR", "/somewhere/else", 1);
    EXPECT_TRUE(ZELEnsureRuntimeDirectory());
    EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), "/somewhere/else");

    // None: a private one under the temporary folder, whose loose mode is tightened.
    const std::string expected = tmpdir + "/runtime-" + std::to_string(getuid());
    std::filesystem::create_directory(expected);
    // The folder exists beforehand and is open to everyone, so the call has to change its mode and
    // not just create it.
    std::filesystem::permissions(expected, std::filesystem::perms::all);
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(ZELEnsureRuntimeDirectory());
    ASSERT_NE(std::getenv("XDG_RUNTIME_DIR"), nullptr);
    EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), expected);
    // The mask leaves out the bits beyond read, write and execute; what remains must be 0700.
    EXPECT_EQ(std::filesystem::status(expected).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    // A file in its place is refused, and the variable stays unset.
    std::filesystem::remove(expected);
    // The folder was empty, so it could be removed to make room for a plain file of the same name.
    std::ofstream(expected) << "not a folder";
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(ZELEnsureRuntimeDirectory());
    EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), nullptr);

    // The environment belongs to the whole process, so both variables are put back for later
    // tests. Testing the pointers and not the texts keeps a variable that was set to an empty
    // value apart from one that was not set.
    if (savedTmp)
        setenv("TMPDIR", savedTmpText.c_str(), 1);
    else
        unsetenv("TMPDIR");
    if (before)
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}
