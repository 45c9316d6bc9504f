#include "engine/automation/CommandHelp.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/automation/Driver.h"

namespace {

using engine::automation::Driver;
using engine::automation::FindCommandHelp;

// The manual is made from this help: a command without it would be missing from the manual.
TEST(CommandHelp, EveryCommandTheDriverKnowsIsDescribedUnderItsOwnName) {
    ASSERT_FALSE(Driver::CommandNames().empty());
    for (const std::string_view name : Driver::CommandNames()) {
        const auto* help = FindCommandHelp(name);
        ASSERT_NE(help, nullptr) << "no help for the command " << name;
        EXPECT_EQ(help->usage.substr(0, help->usage.find(' ')), name);
        EXPECT_FALSE(help->summary.empty()) << name;
    }
    EXPECT_EQ(FindCommandHelp("no-such-command"), nullptr);
}

}  // namespace
