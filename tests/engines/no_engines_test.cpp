// A build with no engine: every setting keeps its name and refuses, naming
// the Debian package that brings its engine.
#include <gtest/gtest.h>

#include <string>

#include "body.h"
#include "engines.h"

TEST(NoEngines, EverySettingRefusesNamingItsPackage) {
    const double sides[3] = {1, 2, 3};
    const double omega[3] = {0.01, 2, 0.01};
    const Body body = boxBody(sides);
    int count = 0;
    const EngineSetting* settings = engineSettings(&count);
    ASSERT_EQ(count, 9);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(settings[i].name);
        EXPECT_FALSE(settings[i].built);
        const Prepared p = settings[i].prepare(body, 0.01, startState(omega));
        EXPECT_EQ(p.stepper, nullptr);
        EXPECT_NE(p.refusal.find(std::string("install ") + settings[i].package), std::string::npos)
            << p.refusal;
        EXPECT_TRUE(engineAbout(settings[i].engine).empty());
    }
}
