/*
 * Checks that ParsePlatformOptions fills PlatformOptions from the harness flags --headless,
 * --frames, --dir and --seed, and that it fails on a flag it does not know.
 */
#include <gtest/gtest.h>

#include "platform/platform_host.h"

TEST(Options, ParsesTheHarnessFlags) {
    const char* argv[] = {"quillvarn", "--headless", "--frames", "12", "--dir", "somewhere", "--seed", "7"};
    PlatformOptions o;
    std::string error;
    // The count of 8 includes the program name in argv[0], so seven arguments are parsed.
    ASSERT_TRUE(ParsePlatformOptions(8, const_cast<char**>(argv), &o, &error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frameLimit, 12);
    EXPECT_EQ(o.gameDir, "somewhere");
    EXPECT_TRUE(o.haveSeed);
    EXPECT_EQ(o.seed, 7u);
}

TEST(Options, RefusesUnknownFlags) {
    const char* argv[] = {"quillvarn", "--bogus"};
    PlatformOptions o;
    std::string error;
    EXPECT_FALSE(ParsePlatformOptions(2, const_cast<char**>(argv), &o, &error));
}
