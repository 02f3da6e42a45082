#include "platform/io/Resources.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace fs = std::filesystem;
using platform::BytesResource;
using platform::JsonResource;
using platform::Resources;
using platform::TextResource;

namespace {

// Two roots: "first" is searched before "second".
struct ResourcesTest : testing::Test {
    iotest::TempDir dir;
    fs::path first = dir.path() / "first";
    fs::path second = dir.path() / "second";
    void Put(const fs::path& root, const std::string& rel, const std::string& bytes) { iotest::WriteFile(root / rel, bytes); }
    Resources Make() { return Resources({first, second}); }
};

}  // namespace

TEST_F(ResourcesTest, PathWithoutExtensionResolvesPerTypeAndFirstRootWins) {
    Put(first, "CrosswordData/Classic/count/count.txt", "\xEF\xBB\xBF" "42");
    Put(second, "CrosswordData/Classic/count/count.txt", "7");
    Put(second, "ClassicLevelData", std::string("\0\1\2", 3));           // no extension
    Put(second, "Previews/Classic/Уровень 1.5.png", "PNG");              // a dot inside the name
    Put(second, "Huds/MenuHud.json", R"({"name":"MenuHud"})");
    Put(second, "Huds/MenuHud.png", "not the layout");
    Put(first, "Huds/Broken.json", "{not json");
    Put(second, "Texts/Note.json", R"("the second choice")");
    Put(second, "Texts/Note.txt", "the first choice");

    Resources res = Make();
    iotest::LogCapture log;
    auto count = res.Load<TextResource>("CrosswordData/Classic/count/count");
    ASSERT_TRUE(count);
    EXPECT_EQ(*count, "42");  // first root, byte-order mark dropped

    auto bytes = res.Load<BytesResource>("ClassicLevelData");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (BytesResource{0, 1, 2}));

    auto preview = res.Load<BytesResource>("Previews/Classic/Уровень 1.5");
    ASSERT_TRUE(preview);
    EXPECT_EQ(std::string(preview->begin(), preview->end()), "PNG");

    // The JSON type takes the .json file even though MenuHud.png sorts before it.
    auto hud = res.Load<JsonResource>("Huds/MenuHud");
    ASSERT_TRUE(hud);
    EXPECT_EQ((*hud)["name"], "MenuHud");
    EXPECT_EQ(res.Find<JsonResource>("Huds/MenuHud"), second / "Huds/MenuHud.json");
    // Text takes .txt before .json, in a folder the first root does not have.
    auto note = res.Load<TextResource>("Texts/Note");
    ASSERT_TRUE(note);
    EXPECT_EQ(*note, "the first choice");
    EXPECT_TRUE(log.lines.empty());

    // Failures: empty pointer and one line naming the path.
    EXPECT_FALSE(res.Load<JsonResource>("Huds/Broken"));
    EXPECT_TRUE(log.Contains("Huds/Broken"));
    log.lines.clear();
    EXPECT_FALSE(res.Load<TextResource>("Huds/Missing"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Huds/Missing"), std::string::npos);
    EXPECT_FALSE(res.Load<TextResource>("Huds"));  // a folder is not a resource
}

TEST_F(ResourcesTest, PathsLeavingTheRootsAreRefused) {
    Put(dir.path(), "secret.txt", "secret");
    Put(first, "inner/ok.txt", "ok");
    Resources res = Make();
    EXPECT_TRUE(res.Load<TextResource>("inner/ok"));
    for (const char* path : {"../secret", "inner/../../secret", "..", "/etc/passwd", "inner/./ok", "inner//ok",
                             "inner\\ok", ""}) {
        SCOPED_TRACE(path);
        iotest::LogCapture log;
        EXPECT_FALSE(Resources::IsSafePath(path));
        EXPECT_FALSE(res.Load<TextResource>(path));
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_FALSE(res.LoadAll<TextResource>(std::string(path) + "/x").size());
    }
    EXPECT_FALSE(Resources::IsSafePath(std::string("a\0b", 3)));
}

TEST_F(ResourcesTest, LoadAllIsOrderedByNameAndMergesRoots) {
    Put(second, "Backgrounds/b.json", R"({"Id":2})");
    Put(second, "Backgrounds/Default.json", R"({"Id":0,"root":"second"})");
    Put(first, "Backgrounds/Default.json", R"({"Id":0,"root":"first"})");
    Put(first, "Backgrounds/Zeta.json", R"({"Id":26})");
    Put(first, "Backgrounds/Ёлка.json", R"({"Id":100})");
    Put(first, "Backgrounds/nested/a.json", R"({"Id":3})");
    Put(first, "Backgrounds/readme.txt", "not JSON type");
    Put(first, "Backgrounds/broken.json", "[");
    Put(first, "Backgrounds/.hidden.json", "{}");
    Put(first, "Other/x.json", "{}");

    Resources res = Make();
    iotest::LogCapture log;
    auto all = res.LoadAll<JsonResource>("Backgrounds/");
    std::vector<std::string> names;
    for (auto& r : all) names.push_back(r.Name);
    // Byte-wise: capitals before small letters, Cyrillic (multi-byte) after ASCII.
    EXPECT_EQ(names, (std::vector<std::string>{"Backgrounds/Default", "Backgrounds/Zeta", "Backgrounds/b",
                                               "Backgrounds/nested/a", "Backgrounds/Ёлка"}));
    EXPECT_EQ((*all[0].Value)["root"], "first");
    EXPECT_TRUE(log.Contains("Backgrounds/broken"));
    // The same objects as a single load.
    EXPECT_EQ(all[1].Value, res.Load<JsonResource>("Backgrounds/Zeta"));
    EXPECT_TRUE(res.LoadAll<JsonResource>("NoSuchFolder").empty());
}

TEST_F(ResourcesTest, CacheSharesObjectsUntilReleased) {
    Put(first, "a.txt", "A");
    Put(first, "b.txt", "B");
    Resources res = Make();
    auto a = res.Load<TextResource>("a");
    EXPECT_EQ(a, res.Load<TextResource>("a"));
    res.Load<TextResource>("b");  // held by nobody
    EXPECT_EQ(res.CachedCount(), 2u);
    EXPECT_EQ(res.ReleaseUnused(), 1u);
    EXPECT_EQ(res.CachedCount(), 1u);
    // A held object survives and is still the cached one; once let go it is dropped and a later
    // load reads the file again.
    EXPECT_EQ(a, res.Load<TextResource>("a"));
    Put(first, "a.txt", "A2");
    a.reset();
    EXPECT_EQ(res.ReleaseUnused(), 1u);
    EXPECT_EQ(*res.Load<TextResource>("a"), "A2");
}

namespace {
struct Layout {
    std::string Source;
    std::shared_ptr<TextResource> Child;
};
}  // namespace

TEST_F(ResourcesTest, TypesCanBeAddedAndLoadersMayLoadOtherResources) {
    Put(first, "Huds/GameHud.layout", "child");
    Put(first, "child.txt", "the child");
    Put(first, "Huds/Bad.layout", "child");
    Resources res = Make();
    iotest::LogCapture log;
    EXPECT_FALSE(res.Load<Layout>("Huds/GameHud"));  // no loader yet: refused, not a crash
    EXPECT_TRUE(log.Contains("Huds/GameHud"));

    res.RegisterType<Layout>({".layout"}, [](const platform::ResourceFile& f) -> std::shared_ptr<Layout> {
        if (f.Name == "Huds/Bad") throw std::runtime_error("bad layout");
        auto text = f.ReadText();
        if (!text) return nullptr;
        return std::make_shared<Layout>(Layout{f.Name, f.Owner->Load<TextResource>(*text)});
    });
    auto layout = res.Load<Layout>("Huds/GameHud");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->Source, "Huds/GameHud");
    EXPECT_EQ(*layout->Child, "the child");
    // A loader that throws is a failed load.
    EXPECT_FALSE(res.Load<Layout>("Huds/Bad"));
    EXPECT_TRUE(log.Contains("bad layout"));
    // Text does not pick up the .layout file.
    EXPECT_FALSE(res.Load<TextResource>("Huds/GameHud"));
}

TEST(ResourcesDefaults, DefaultRootsAreGeneratedThenSourceAndExist) {
    auto roots = Resources::DefaultRoots();
    for (auto& r : roots) EXPECT_TRUE(fs::is_directory(r)) << r;
    auto pos = [&](const fs::path& p) { return std::find(roots.begin(), roots.end(), p) - roots.begin(); };
    if (fs::is_directory(CROSSWORD_GENERATED_RESOURCES) && fs::is_directory(CROSSWORD_SOURCE_RESOURCES)) {
        EXPECT_LT(pos(CROSSWORD_GENERATED_RESOURCES), pos(CROSSWORD_SOURCE_RESOURCES));
    }
}
