// ALL_DIGITAL alone on 14- and 16-bit core parts: the register each
// analogue-select layout takes and the value ON and OFF write into it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dispatch_test_support.h"

namespace quarlo {
namespace {

// The statement in pass 4 on the device; its output lines joined.
std::string All_digital_text(const std::string& device, const std::string& statement) {
    test::Start_dispatch_test(device.rfind("18", 0) == 0 ? 18 : 14, 4);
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
        {"18F4431", "ALL_DIGITAL ON", {"Clrf ANSEL0", "Clrf ANSEL1"}, {"ADCON1"}},
        // 14-bit core: ADCON1 where it holds PCFG bits (7: PCFG 011x; 15
        // beside ADCON2), ANSEL and ANSELH elsewhere (255 after OFF; 15
        // where ANSEL holds the A/D clock), CMCON 7 or 0.
        {"16F877A", "ALL_DIGITAL ON", {"Movlw 7", "Movwf ADCON1", "Movwf CMCON"}, {"ANSEL", "Clrf"}},
        {"16F877A", "ALL_DIGITAL OFF", {"Clrf ADCON1", "Clrf CMCON"}, {"ANSEL"}},
        {"16F737", "ALL_DIGITAL ON", {"Movlw 15", "Movwf ADCON1", "Movlw 7", "Movwf CMCON"}, {"ANSEL"}},
        {"16F88", "ALL_DIGITAL ON", {"Clrf ANSEL", "Movlw 7", "Movwf CMCON"}, {"ADCON1"}},
        {"16F88", "ALL_DIGITAL OFF", {"Movlw 255", "Movwf ANSEL", "Clrf CMCON"}, {"ADCON1"}},
        {"16F887", "ALL_DIGITAL ON", {"Clrf ANSEL", "Clrf ANSELH"}, {"ADCON1", "CMCON"}},
        {"12F675", "ALL_DIGITAL OFF", {"Movlw 15", "Movwf ANSEL", "Clrf CMCON"}, {"ADCON1"}},
        {"16F628A", "ALL_DIGITAL ON", {"Movlw 7", "Movwf CMCON"}, {"ANSEL", "ADCON1"}},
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
