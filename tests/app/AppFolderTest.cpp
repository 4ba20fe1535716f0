/*
 * Checks where the application's folder is placed, how a JSON store reads damaged files and writes
 * new ones, and how deep JSON text may nest. The folder cases change the process's real
 * environment through a scoped helper that puts it back; the store cases work on files in
 * temporary folders.
 */
#include "app/AppFolder.h"
#include "app/JsonStore.h"
#include "app/JsonText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sets or unsets environment variables for one scope.
class Environment
{
public:
    ~Environment()
    {
        for (const auto &[name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

    // A null value unsets the variable, while an empty string sets it to empty. The name is kept
    // as a pointer until the destructor runs, so it must outlive this object, as a literal does.
    void set(const char *name, const char *value)
    {
        // The old value is saved before the change. An empty optional records that the variable
        // was unset, which the destructor must tell apart from a set but empty one.
        m_saved.emplace_back(
            name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

private:
    std::vector<std::pair<const char *, std::optional<QByteArray>>> m_saved;
};

TEST(AppFolder, FollowsTheEnvironmentRule)
{
    struct Case
    {
        const char *appData;
        const char *userProfile;
        const char *xdgDataHome;
        const char *home;
        const char *expected;
    };
    // The first non-empty variable wins, in the order of the columns. The third row shows that an
    // empty APPDATA counts as unset. Only HOME gets .local/share added, and with nothing set the
    // path is relative to the current folder.
    const Case cases[] = {
        {"/a", "/u", "/x", "/h", "/a/Kavrin"},
        {nullptr, "/u", "/x", "/h", "/u/Kavrin"},
        {"", "/u", "/x", "/h", "/u/Kavrin"},
        {nullptr, nullptr, "/x", "/h", "/x/Kavrin"},
        {nullptr, nullptr, nullptr, "/h", "/h/.local/share/Kavrin"},
        {nullptr, nullptr, nullptr, nullptr, "./Kavrin"},
    };
    for (const Case &c : cases) {
        // Made inside the loop, so each row's changes are undone before the next row starts.
        Environment env;
        env.set("APPDATA", c.appData);
        env.set("USERPROFILE", c.userProfile);
        env.set("XDG_DATA_HOME", c.xdgDataHome);
        env.set("HOME", c.home);
        EXPECT_EQ(AppFolder::fromEnvironment().path(), QString::fromLatin1(c.expected))
            << c.expected;
    }
}

TEST(JsonStore, ReadsAnyFaultAsAnEmptyObject)
{
    // The array and the string are valid JSON, but a store accepts only an object at the top. The
    // deep cases must also come back as an ordinary empty result rather than exhaust the stack.
    const std::pair<const char *, QByteArray> cases[] = {
        {"empty", ""},
        {"truncated", "{\"locale\": \"e"},
        {"not JSON", "hello"},
        {"an array", "[1,2]"},
        {"a string", "\"en\""},
        {"invalid UTF-8", "{\"locale\": \"\xff\xfe\"}"},
        {"deep nesting", QByteArray(100000, '[') + QByteArray(100000, ']')},
        {"deep object", "{\"a\":" + QByteArray(5000, '[') + QByteArray(5000, ']') + "}"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("store.json");
    for (const auto &[what, bytes] : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing flushes the bytes, so that the store, which opens the path itself, sees all of
        // them.
        file.close();
        EXPECT_EQ(JsonStore(path).read(), Json::object()) << what;
    }
    EXPECT_EQ(JsonStore(dir.filePath("missing.json")).read(), Json::object());
}

TEST(JsonStore, WritesCompactJsonAndCreatesTheFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("deeper/still/layout.json");
    JsonStore store(path);
    ASSERT_TRUE(store.write(Json{{"b", 1}, {"a", 2.0}}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Members keep the order they were given in, b before a, and 2.0 stays a floating-point number
    // instead of shrinking to 2.
    EXPECT_EQ(file.readAll(), QByteArray(R"({"b":1,"a":2.0})"));
    EXPECT_EQ(store.read(), (Json{{"b", 1}, {"a", 2.0}}));
}

TEST(JsonText, RefusesNestingBeyondAnyFileOfOurs)
{
    EXPECT_TRUE(parseJsonText(std::string(20, '[') + std::string(20, ']')));
    EXPECT_FALSE(parseJsonText(std::string(40, '[') + std::string(40, ']')));
    EXPECT_FALSE(parseJsonText(std::string(1'000'000, '[') + std::string(1'000'000, ']')));
}

} // namespace
