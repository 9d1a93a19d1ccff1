/*
 * Checks how a list of command line arguments becomes a filled CommandLine or an error text. The
 * accepting case feeds every value through one Parse call and compares the fields. The refusing
 * case walks a table of argument lists and compares the whole message, so rewording an error means
 * changing the table too. No process is started.
 */
#include "main/CommandLine.h"

#include <gmock/gmock.h>

namespace pb {
namespace {

TEST(CommandLineTest, ReadsEveryFlag) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse(
        {"--headless", "--script",    "a.pbs",  "--seed", "42",  "--data-dir", "d",  "--mic",
         "m.wav",      "--audio-out", "o.wav",  "--out",  "out", "--frames",   "10", "--seconds",
         "2.5",        "--stats",     "s.json", "--lang", "de",  "--no-mic"},
        cl, error))
        << error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.script, "a.pbs");
    EXPECT_EQ(cl.seed, 42u);
    EXPECT_EQ(cl.dataDir, "d");
    EXPECT_EQ(cl.micFile, "m.wav");
    EXPECT_EQ(cl.audioOut, "o.wav");
    EXPECT_EQ(cl.outDir, "out");
    EXPECT_EQ(cl.frames, 10);
    // 2.5 has an exact binary form, so plain equality holds.
    EXPECT_EQ(cl.seconds, 2.5);
    EXPECT_EQ(cl.statsFile, "s.json");
    EXPECT_EQ(cl.lang, "de");
    EXPECT_TRUE(cl.noMic);

    ASSERT_TRUE(CommandLine::Parse({"--bench"}, cl, error));
    EXPECT_TRUE(cl.headless);  // benchmarks never open a window
}

TEST(CommandLineTest, RejectsBadArgumentsWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The number rows sit at the edges: "12x" starts as a number but must be refused whole, "inf"
    // is text many number readers accept, and 0 is refused for --frames though --seed allows it.
    const Case cases[] = {
        {{"--fly"}, "unknown argument '--fly'"},
        {{"--script"}, "--script needs a value"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 up, got '-1'"},
        {{"--seed", "12x"}, "--seed needs a whole number from 0 up, got '12x'"},
        {{"--frames", "0"}, "--frames needs a whole number above 0, got '0'"},
        {{"--seconds", "inf"}, "--seconds needs a number above 0, got 'inf'"},
        {{"--seconds", "-2"}, "--seconds needs a number above 0, got '-2'"},
        {{"--tour", "--script", "x"}, "--tour and --script cannot be used together"},
        {{"--lang", "pt"}, "--lang needs one of en, fr, de, es, got 'pt'"},
        {{"--lang", "de_DE"}, "--lang needs one of en, fr, de, es, got 'de_DE'"},
        {{"--lang"}, "--lang needs a value"},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so no message left by the row before can match.
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, cl, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace pb
