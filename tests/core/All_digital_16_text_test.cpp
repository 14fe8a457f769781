// ALL_DIGITAL alone on 16-bit core parts: the register each analogue-select
// layout takes and the value ON and OFF write into it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dispatch_test_support.h"

namespace quarlo {
namespace {

// The statement in pass 4 on the device; its output lines joined.
std::string All_digital_text(const std::string& device, const std::string& statement) {
    test::Start_dispatch_test(18, 4);
    test::Load_device(device, 4);
    Settings.Device_name = device;
    Lists.Output_list.clear();
    Lists.Message_list.clear();
    test::Run_statement(statement);
    return test::Statement_output_text();
}

TEST(All_digital_16_text, EachLayoutWritesItsOwnSelects) {
    struct Row {
        const char* device;
        const char* statement;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::vector<Row> rows = {
        {"18F452", "ALL_DIGITAL = ON", {"Movlw 7", "ADCON1"}, {"ANSEL", "CMCON"}},
        {"18F452", "ALL_DIGITAL OFF", {"Clrf ADCON1"}, {"ANSEL"}},
        {"18F4520", "ALL_DIGITAL TRUE", {"Movlw 15", "ADCON1", "CMCON"}, {"ANSEL"}},
        {"18F1320", "ALL_DIGITAL ON", {"Movlw 127", "ADCON1"}, {"ANSEL"}},
        {"18F26K22", "ALL_DIGITAL ON", {"ANSELA", "ANSELB", "ANSELC"}, {"ADCON1", "ANSELD", "Movlw"}},
        {"18F26K22", "ALL_DIGITAL = 0", {"Setf ANSELA", "Setf ANSELB", "Setf ANSELC"}, {"ADCON1"}},
    };
    for (const Row& row : rows) {
        const std::string text = All_digital_text(row.device, row.statement);
        for (const auto& part : row.present)
            EXPECT_NE(text.find(part), std::string::npos) << row.device << ", " << row.statement << ":\n" << text;
        for (const auto& part : row.absent)
            EXPECT_EQ(text.find(part), std::string::npos) << row.device << ", " << row.statement << ":\n" << text;
        EXPECT_EQ(test::Messages_text(), "") << row.device << ", " << row.statement;
    }
}

}  // namespace
}  // namespace quarlo
