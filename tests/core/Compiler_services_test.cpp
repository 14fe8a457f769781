// The services installer puts the operator generators into the registry
// before each compile, and installs them again only when something changed
// the registry since: a test's stand-in or a cleared registry never stays.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "driver/Compiler_services.h"
#include "expressions/Operator_dispatch.h"

namespace quarlo {
namespace {

void Services_stand_in(const Generator_call&) {}

std::map<std::string, Generator_function> Installed_members() {
    std::map<std::string, Generator_function> installed;
    for (const auto& member : All_generator_members())
        if (Generator_function function = Installed_generator(member)) installed[member] = function;
    return installed;
}

TEST(Compiler_services, Generators_are_installed_again_only_after_the_registry_changed) {
    Install_compiler_services();
    const auto installed = Installed_members();
    const Generator_function add = Installed_generator("Add_BTNMBT");
    ASSERT_NE(add, nullptr);
    ASSERT_NE(add, &Services_stand_in);

    const uint64_t changes = Generator_registry_changes();
    Install_compiler_services();
    EXPECT_EQ(Generator_registry_changes(), changes) << "an unchanged registry is installed again";

    ASSERT_TRUE(Install_generator("Add_BTNMBT", &Services_stand_in));
    EXPECT_NE(Generator_registry_changes(), changes) << "installing a member is not counted";
    Install_compiler_services();
    EXPECT_EQ(Installed_generator("Add_BTNMBT"), add) << "a stand-in put in after the install stays";

    Clear_generators();
    ASSERT_EQ(Installed_generator("Add_BTNMBT"), nullptr);
    Install_compiler_services();
    EXPECT_EQ(Installed_members(), installed) << "a cleared registry is not filled again";
}

}  // namespace
}  // namespace quarlo
