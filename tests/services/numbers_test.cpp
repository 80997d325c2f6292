// The one strict reading of numbers that arrive as text from outside the game.
#include <engine/numbers.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// One text with the verdict expected from each parser. The two differ for fractions and exponents,
// which are decimals but not integers. The value counts where a parser accepts the text and is
// ignored where both refuse it.
struct Text {
    const char* text;
    bool integer;   // read by parseInteger
    bool decimal;   // read by parseDecimal (as a double)
    double value;
};

// Twenty nines are too large for a long long but fine as a double, so that text is a decimal and
// not an integer. "1e999" is too large even for a double and is refused, not read as infinity.
const Text kTexts[] = {
    {"90", true, true, 90},
    {"-7", true, true, -7},
    {"0", true, true, 0},
    {"007", true, true, 7},
    {"0.75", false, true, 0.75},
    {"-0.5", false, true, -0.5},
    {"2.", false, true, 2},
    {".25", false, true, 0.25},
    {"1e-3", false, true, 0.001},
    {"1.5E+2", false, true, 150},
    {"", false, false, 0},
    {"nan", false, false, 0},
    {"NaN", false, false, 0},
    {"inf", false, false, 0},
    {"-inf", false, false, 0},
    {"infinity", false, false, 0},
    {"0x5a", false, false, 0},
    {"0x1p3", false, false, 0},
    {"90px", false, false, 0},
    {"90 ", false, false, 0},
    {" 90", false, false, 0},
    {"+90", false, false, 0},
    {"--1", false, false, 0},
    {"1,5", false, false, 0},
    {".", false, false, 0},
    {"-", false, false, 0},
    {"1e999", false, false, 0},
    {"99999999999999999999", false, true, 1e20},
};

TEST(Numbers, OnlyAPlainDecimalNumberIsRead) {
    for (const Text& t : kTexts) {
        SCOPED_TRACE(std::string("\"") + t.text + "\"");
        // 12345 is not a value in the table, so finding it afterwards proves that the output was
        // not written.
        long long i = 12345;
        EXPECT_EQ(eng::parseInteger(t.text, i), t.integer);
        if (t.integer) EXPECT_EQ(i, (long long)t.value);
        else EXPECT_EQ(i, 12345) << "a refused text leaves the output alone";

        double d = 12345;
        EXPECT_EQ(eng::parseDecimal(t.text, d), t.decimal);
        if (t.decimal) EXPECT_DOUBLE_EQ(d, t.value);
        else EXPECT_EQ(d, 12345);
    }
}

TEST(Numbers, NarrowTypesRefuseWhatDoesNotFit) {
    int i = 1;
    EXPECT_TRUE(eng::parseInteger("2147483647", i));
    EXPECT_EQ(i, 2147483647);
    EXPECT_FALSE(eng::parseInteger("2147483648", i));
    // The refused text is one above the int maximum; i keeps the number from the successful call
    // before.
    EXPECT_EQ(i, 2147483647);
    float f = 1;
    // The largest float is about 3.4e38, so 3e38 fits and 1e39 does not, even though a double
    // could hold both.
    EXPECT_TRUE(eng::parseDecimal("3e38", f));
    EXPECT_FALSE(eng::parseDecimal("1e39", f));   // a double, but beyond any float
    EXPECT_FLOAT_EQ(f, 3e38f);
}

}  // namespace
