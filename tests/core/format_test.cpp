/*
 * Checks the text that FormatFixed, FormatBool and Format produce, mostly through tables pairing a
 * value with its expected string. Rounding is pinned first through FormatFixed, and the F
 * placeholders are then held to the same midpoint rule. Later tests cover argument types, the
 * default text of floats and doubles, and placeholders that can't be filled. The tests share no
 * state, so their order doesn't matter.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace pb {
namespace {

TEST(FormatTest, FixedRoundsTheExactValueWithMidpointsAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.25, 1, "0.3"},  // exact midpoint: away from zero (printf would give 0.2)
        {-0.25, 1, "-0.3"},
        {2.5, 0, "3"},
        {0.125, 2, "0.13"},
        {0.15, 1, "0.1"},    // 0.1499999999999999944...: below the midpoint
        {2.675, 2, "2.67"},  // 2.67499999999999982236431605997495353221893310546875
        {1.005, 2, "1.00"},  // 1.00499999999999989341858963598497211933135986328125
        {9.995, 2, "9.99"},
        {9.96, 1, "10.0"},  // carry through every digit
        {999.5, 0, "1000"},
        {-0.04, 1, "0.0"},  // rounds to zero: no minus sign
        {-0.0, 2, "0.00"},
        {-1e-300, 3, "0.000"},
        {-0.06, 1, "-0.1"},
        {3, 0, "3"},
        {1.5, 3, "1.500"},
        {static_cast<double>(0.1f), 10, "0.1000000015"},
        {1e21, 1, "1000000000000000000000.0"},
        {5e-324, 2, "0.00"},
        {std::numeric_limits<double>::infinity(), 1, "Infinity"},
        {-std::numeric_limits<double>::infinity(), 1, "-Infinity"},
        {std::nan(""), 2, "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " F" << c.decimals;
}

TEST(FormatTest, PlaceholdersTakeEachArgumentKind) {
    EXPECT_EQ(FormatBool(true), "True");
    EXPECT_EQ(FormatBool(false), "False");
    EXPECT_EQ(Format("{0} {1} {0}", true, false), "True False True");
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}", 'x', std::string("str"), std::string_view("view"), "lit"),
              "x|str|view|lit");
    // A null C string prints as empty text, so the brackets end up side by side.
    const char* none = nullptr;
    EXPECT_EQ(Format("[{0}]", none), "[]");
    // The 8-bit integers must print as numbers, unlike the char 'x' above, and the 64-bit limits
    // show that nothing is narrowed on the way.
    EXPECT_EQ(Format("{0} {1} {2} {3}", int8_t{-5}, uint8_t{200}, INT64_MIN, UINT64_MAX),
              "-5 200 -9223372036854775808 18446744073709551615");
    // The D count is a minimum number of digits and leaves the sign out: -7 with D3 takes four
    // characters.
    EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D3}", 5, 42, -7), "05:42:-007");
    EXPECT_EQ(Format("{0:D2} {1:D}", 123, 9u), "123 9");
    // F accepts integers too, and without a count it means two decimals, so 4 gives 4.00.
    EXPECT_EQ(Format("{0:F1} {1:F} {2:F0}", 3, 4, -2), "3.0 4.00 -2");
    EXPECT_EQ(Format("{0:F1} {1:F2} {2:F}", 0.25f, 0.125, 1.0 / 3), "0.3 0.13 0.33");
    // A positive width pads on the left and a negative one on the right. It is a minimum: "long"
    // isn't cut to 2.
    EXPECT_EQ(Format("{0,5}|{1,-4}|{2,2}", 42, "ab", "long"), "   42|ab  |long");
    EXPECT_EQ(Format("{{{0}}} {{}}", 7), "{7} {}");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
}

// The two types need separate tables because the shortest text that reads back exactly depends on
// the type: 0.1f is 0.1 as a float but 0.10000000149011612 once widened. Exponents also start at
// different sizes, 1e7 for float and 1e15 for double.
TEST(FormatTest, FloatsWithoutAFormatPrintTheShortestRoundTripText) {
    struct Case {
        float value;
        const char* text;
    } floats[] = {
        {2.0f, "2"},
        {0.5f, "0.5"},
        {0.1f, "0.1"},
        {-1.25f, "-1.25"},
        {1.0000001f, "1.0000001"},
        {-0.0f, "0"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777216"},
        {1e7f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {3.4028235e38f, "3.4028235E+38"},
        {1.5e-45f, "1E-45"},
    };
    for (const Case& c : floats) EXPECT_EQ(Format("{0}", c.value), c.text);

    struct DCase {
        double value;
        const char* text;
    } doubles[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {123.456e-10, "1.23456E-08"},
        {1.0 / 0.0, "Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const DCase& c : doubles) EXPECT_EQ(Format("{0}", c.value), c.text);
}

TEST(FormatTest, PlaceholdersThatCannotBeFilledStayAsWritten) {
    // One placeholder without an argument doesn't stop the others from being filled.
    EXPECT_EQ(Format("{1} and {0}", "a"), "{1} and a");
    EXPECT_EQ(Format("{0:X4} {0:F} {0:Q}", 1.5), "{0:X4} 1.50 {0:Q}");
    EXPECT_EQ(Format("{0:D2}", 1.5), "{0:D2}");  // D is for integers only
    EXPECT_EQ(Format("{0:F1} {1:D2}", true, "s"), "{0:F1} {1:D2}");
    EXPECT_EQ(Format("{} {x} {-1} {0,} {0:F1000}", 1), "{} {x} {-1} {0,} {0:F1000}");
    EXPECT_EQ(Format("open {0", 1), "open {0");
    EXPECT_EQ(Format("lone } brace", 1), "lone } brace");
}

}  // namespace
}  // namespace pb
