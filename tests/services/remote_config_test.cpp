// Remote configuration: defaults, fetch-and-activate from a file and from a server on 127.0.0.1,
// continuations on the main thread, and values read as numbers.
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/RemoteConfigParser.h"
#include "tests/net/LocalHttpServer.h"
#include "tests/net/RealTime.h"
#include "tests/support/EngineFixture.h"

namespace pb {
namespace {

using test::EngineTest;
using test::StepUntil;

class RemoteConfigTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id and test name in the path keep test processes running side by side, and
        // tests in the same process, out of each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("pb_rc_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, so it is flushed and closed at the end of its statement. The
    // whole text is on disk before the path goes back to a config that will read it.
    std::string Write(const std::string& name, const std::string& text) {
        auto p = (dir / name).string();
        std::ofstream(p) << text;
        return p;
    }
    // Sets the pacing defaults, fetches, and returns the fetch task once its continuation ran.
    Task<bool> Fetch(LocalRemoteConfig& config) {
        config.SetDefaultsAsync({{"ad_frequency", int64_t{300}}, {"ad_first_time", int64_t{90}}});
        Task<bool> fetched = config.FetchAndActivateAsync();
        bool continued = false;
        // The lambda writes to a local by reference, so the frames that let it run are stepped
        // here, before this helper returns.
        fetched.ContinueWithOnMainThread([&](const Task<bool>&) { continued = true; });
        EXPECT_FALSE(continued) << "continuations never run inside the call";
        EXPECT_TRUE(StepUntil(
            runner, [&] { return continued; }, 5));
        return fetched;
    }
    // Meant for values that parse. Where the text may not be a number, check ok() before value(),
    // as ConfigValueTest does.
    static double Seconds(const LocalRemoteConfig& c, const char* key) {
        return c.GetValue(key).DoubleValue().value();
    }

    std::filesystem::path dir;
};

TEST_F(RemoteConfigTest, DefaultsApplyUntilAFileSaysOtherwise) {
    LocalRemoteConfig config(Write("rc.json", R"({"ad_frequency": 120, "COMPOSER_AD_MINS": "0.5"})"));
    // The file already names this key, yet the lookup reports Static: constructing a config
    // activates nothing, and no default has been set so far.
    EXPECT_EQ(config.GetValue("ad_frequency").source(), ConfigSource::Static);
    Task<bool> t = Fetch(config);
    EXPECT_TRUE(t.isCompletedSuccessfully());
    EXPECT_TRUE(t.result()) << "new values were activated";
    // Both layers hold this key, and the fetched 120 wins over the default 300 set in Fetch.
    EXPECT_EQ(Seconds(config, "ad_frequency"), 120);
    EXPECT_EQ(config.GetValue("ad_frequency").source(), ConfigSource::Remote);
    // The file does not mention this key, so activation leaves its default of 90 in place rather
    // than clearing it.
    EXPECT_EQ(Seconds(config, "ad_first_time"), 90);
    EXPECT_EQ(config.GetValue("ad_first_time").source(), ConfigSource::Default);
    EXPECT_EQ(Seconds(config, "COMPOSER_AD_MINS"), 0.5);
    EXPECT_EQ(Seconds(config, "missing"), 0) << "the static default";
    // Defaults can be read as soon as the call returns, with no frame stepped in between. The
    // double 2.5 also reads back as the text "2.5".
    config.SetDefaultsAsync({{"COMPOSER_AD_MINS", 2.0}, {"ratio", 2.5}});
    EXPECT_EQ(Seconds(config, "ratio"), 2.5);
    EXPECT_EQ(config.GetValue("ratio").StringValue(), "2.5");
    EXPECT_EQ(Seconds(config, "COMPOSER_AD_MINS"), 0.5) << "the fetched value still wins over a default";

    // The same file yields the values that are already active. The result therefore tells whether
    // activation brought something new, not whether the fetch worked.
    Task<bool> again = Fetch(config);
    EXPECT_FALSE(again.result()) << "nothing new the second time";
}

TEST_F(RemoteConfigTest, FromALocalHttpServer) {
    test::LocalHttpServer server;
    // This document uses the nested shape, parameters, then key, then defaultValue, then value,
    // where the number arrives as a string.
    server.Set("/config.json",
               {200, R"({"parameters": {"ad_frequency": {"defaultValue": {"value": "2.5"}}}})"});
    LocalRemoteConfig config(server.url("/config.json"));
    Task<bool> t = Fetch(config);
    // ASSERT ends the test here on a failed fetch and prints its message, so the checks below do
    // not add misleading failures.
    ASSERT_TRUE(t.isCompletedSuccessfully()) << t.exception();
    EXPECT_EQ(Seconds(config, "ad_frequency"), 2.5);
    EXPECT_EQ(server.hits("/config.json"), 1);
}

TEST_F(RemoteConfigTest, AFailedFetchFaultsAndKeepsWhatWasActive) {
    test::LocalHttpServer server;
    std::string good = Write("good.json", R"({"ad_frequency": 60})");
    struct Case {
        std::string source;
        std::string error;
    };
    // The messages are compared whole, so each row pins one cause. "[1, 2]" is valid JSON of the
    // wrong kind, while the cut-off object does not parse. The huge file is the limit in spaces
    // plus two braces, 1048578 bytes against 1048576.
    const Case cases[] = {
        {(dir / "missing.json").string(),
         "Remote config fetch failed: cannot read " + (dir / "missing.json").string()},
        {Write("bad.json", "{\"ad_frequency\": "),
         "Remote config fetch failed: Remote config document is not valid JSON"},
        {Write("list.json", "[1, 2]"),
         "Remote config fetch failed: Remote config document is not a JSON object"},
        {server.url("/nothing"), "Remote config fetch failed: HTTP 404"},
        // Refused by its size before it is read into memory.
        {Write("huge.json", "{" + std::string(RemoteConfigParser::kMaxBytes, ' ') + "}"),
         "Remote config fetch failed: " + (dir / "huge.json").string() + " is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // A new config per case starts from the good file, so 60 is active before the source is
        // switched. Without that first fetch there would be nothing for the failure to preserve.
        LocalRemoteConfig config(good);
        Fetch(config);
        config.SetSource(c.source);
        Task<bool> t = Fetch(config);
        EXPECT_TRUE(t.isFaulted());
        EXPECT_EQ(t.exception(), c.error);
        // Fetch sets the default of 300 again before the failing request, so reading 60 shows that
        // the fetched value survived and the lookup did not fall back.
        EXPECT_EQ(Seconds(config, "ad_frequency"), 60);
    }

    LocalRemoteConfig none;  // no source: defaults only, and that is no failure
    Task<bool> t = Fetch(none);
    EXPECT_TRUE(t.isCompletedSuccessfully());
    EXPECT_FALSE(t.result());
    EXPECT_EQ(Seconds(none, "ad_frequency"), 300);
}

TEST(ConfigValueTest, ReadsNumbersAsTheAppExpects) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Spaces around the number and a single sign are accepted, but the whole text has to be a
    // number, so "5abc" fails instead of reading as 5. 1e999 is beyond the range of a double and
    // reads as infinity, not as an error.
    const Case cases[] = {
        {"300", true, 300},
        {" 2.5 ", true, 2.5},
        {"-5", true, -5},
        {"+3", true, 3},
        {"1e3", true, 1000},
        {"-0", true, -0.0},
        {"1e999", true, INFINITY},
        {"-1e999", true, -INFINITY},
        {"Infinity", true, INFINITY},
        {"-infinity", true, -INFINITY},
        {"abc", false, 0},
        {"", false, 0},
        {"5abc", false, 0},
        {"0x10", false, 0},
        {"--5", false, 0},
        {"+-5", false, 0},
        {"1,5", false, 0},
        {"nan(1)", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = ConfigValue(c.text, ConfigSource::Remote).DoubleValue();
        ASSERT_EQ(r.ok(), c.ok) << r.error();
        if (c.ok) {
            EXPECT_EQ(r.value(), c.value);
        } else {
            EXPECT_EQ(r.error(), std::string("Config value '") + c.text + "' cannot be read as a number");
        }
    }
    // NaN and negative zero need their own checks: NaN equals nothing, itself included, and -0.0
    // == 0.0 would let a lost sign pass in the table.
    EXPECT_TRUE(std::isnan(ConfigValue("NaN", ConfigSource::Remote).DoubleValue().value()));
    EXPECT_TRUE(std::signbit(ConfigValue("-0", ConfigSource::Remote).DoubleValue().value()));
    // A default-constructed value reads as 0, unlike the explicit empty text in the table, which
    // is an error.
    EXPECT_EQ(ConfigValue().DoubleValue().value(), 0) << "a key with no value anywhere";
    EXPECT_EQ(ConfigValue("42", ConfigSource::Default).LongValue().value(), 42);
    // A fraction is refused as a whole number, not cut down to 4.
    EXPECT_FALSE(ConfigValue("4.2", ConfigSource::Default).LongValue().ok());
    EXPECT_TRUE(ConfigValue("TRUE", ConfigSource::Remote).BooleanValue().value());
    EXPECT_FALSE(ConfigValue("maybe", ConfigSource::Remote).BooleanValue().ok());
}

TEST(RemoteConfigParserTest, DocumentShapes) {
    // Values end up as text: 2.50 is normalised to "2.5", nested data becomes compact JSON, and a
    // null entry is dropped. ElementsAre also fixes the order of the keys.
    auto flat = RemoteConfigParser::Parse(
        R"({"a": 300, "b": 2.50, "c": true, "d": "text", "e": null, "f": [1, {"g": 2}]})");
    ASSERT_TRUE(flat.ok());
    EXPECT_THAT(flat.value(),
                ::testing::ElementsAre(::testing::Pair("a", "300"), ::testing::Pair("b", "2.5"),
                                       ::testing::Pair("c", "true"), ::testing::Pair("d", "text"),
                                       ::testing::Pair("f", R"([1,{"g":2}])")));
    // An entry without a defaultValue is skipped, and the rest of the document still parses.
    auto wrapped = RemoteConfigParser::Parse(
        R"({"parameters": {"x": {"defaultValue": {"value": "7"}}, "broken": {"conditionalValues": {}}}})");
    ASSERT_TRUE(wrapped.ok());
    EXPECT_THAT(wrapped.value(), ::testing::ElementsAre(::testing::Pair("x", "7")));

    // Refused here are a bare number, a bare string, empty input, an empty key, a 300-character
    // key and a text one byte over the limit. The message shows 20 characters at most, so the long
    // inputs do not flood the output.
    for (std::string bad :
         {std::string("42"), std::string("\"text\""), std::string(""), std::string("{\"\": 1}"),
          "{\"" + std::string(300, 'k') + "\": 1}", std::string(RemoteConfigParser::kMaxBytes + 1, ' ')})
        EXPECT_FALSE(RemoteConfigParser::Parse(bad).ok()) << bad.substr(0, 20);
}

}  // namespace
}  // namespace pb
