// Every generated device's .lpb assembles with gpasm -i in a stub that names
// what the compiler and its library write by name, with a __CONFIG line
// built from two fuse names.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "driver/Process_runner.h"
#include "source/Text_utils.h"
#include "support/Test_support.h"
#include "Generated_devices.h"

namespace quarlo {
namespace {

namespace fs = std::filesystem;

// The first config word's address symbol and two of its fuse names, from the
// ".lpb" comment "; Config fuses of <word>" and the EQU lines after it.
bool Two_fuses(const std::string& lpb_text, std::string& word, std::string& first, std::string& second) {
    std::istringstream in(lpb_text);
    std::string line;
    const std::string marker = ";  Config fuses";
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(marker, 0) == 0) {
            if (inside && !second.empty()) return true;
            inside = true;
            word = Trim(line.substr(marker.size()));
            if (word.rfind("of ", 0) == 0) word = word.substr(3);
            first.clear();
            second.clear();
            continue;
        }
        if (!inside || line.empty() || line[0] == ';') continue;
        std::string name = line.substr(0, line.find(' '));
        if (first.empty()) first = name;
        else if (second.empty()) second = name;
    }
    return inside && !second.empty();
}

std::string Stub_program(const std::string& name, const Loaded_device& d, const std::string& lpb_text) {
    const Device_info& info = d.info;
    std::vector<std::string> names;
    auto add = [&](std::initializer_list<const char*> list) { names.insert(names.end(), list.begin(), list.end()); };
    add({"STATUS", "C", "Z", "NOT_TO", "NOT_PD"});
    switch (info.Device_core) {
        case 12:
            add({"FSR", "INDF", "PCL"});
            // The ports the part has: A, B and C, B and C, or A to E.
            if (info.Port_count == 1) add({"GPIO", "PORTB"});
            for (const char* port : {"PORTA", "PORTB", "PORTC", "PORTD", "PORTE"})
                if (info.Port_count > 1 && d.registers.count(port)) add({port});
            if (info.Onboard_oscillator) add({"OSCCAL"});
            break;
        case 14:
            add({"PCLATH", "FSR", "INDF", "INTCON", "OPTION_REG", "IRP", "RP0", "RP1", "PCL"});
            if (info.Port_count == 1) add({"GPIO", "TRISIO", "TRISB"});
            else if (d.registers.count("PORTB") == 0) add({"PORTA", "TRISA"});  // ports A and C
            else add({"PORTA", "PORTB", "TRISA", "TRISB"});
            if (info.Port_count >= 3) add({"PORTC", "TRISC"});
            if (info.EEPROM_SIZE > 0) add({"EEDAT", "EEADR", "EECON1", "EECON2", "RD", "WR", "WREN"});
            if (info.FLASH_CAPABLE) add({"EEPGD", "EEDATH", "EEADRH"});
            break;
        default:
            add({"WREG", "BSR", "FSR0L", "FSR0H", "INDF0", "INTCON", "TBLPTRL", "TABLAT", "PORTA", "PORTB", "TRISA",
                 "TRISB", "LATA", "LATB"});
            break;
    }
    if (info.ONBOARD_UART) add({"TXSTA", "RCSTA", "TXREG", "RCREG", "SPBRG", "RCIF", "TXIF", "OERR", "CREN", "PIR1"});
    if (info.MSSP_TYPE) add({"SSPCON", "SSPSTAT", "SSPBUF", "SSPADD", "BF"});
    if (info.MSSP_TYPE > 1) add({"SSPCON2", "SEN", "PEN", "RSEN", "RCEN", "ACKEN", "ACKSTAT", "R_W"});
    if (info.ONBOARD_ADC) add({"ADCON0", "GO_DONE"});

    std::string text = "\tLIST P = " + name + ", r = DEC\n";
    text += "\t#include \"" + Stem(name) + ".lpb\"\n";
    for (const std::string& n : names) text += "q@name\tSET " + n + "\n";
    if (info.Device_core == 12) {
        // The library defines these itself on the 12-bit core: the .lpb must not.
        for (const char* own : {"TRISA", "TRISB", "TRISC", "TRISD", "TRISE", "TRISIO", "OPTION_REG"})
            text += std::string(own) + "\tEQU 0\n";
    }
    std::string word, first, second;
    if (Two_fuses(lpb_text, word, first, second) && !word.empty()) {
        const bool one_word = word == "_CONFIG";
        text += "\t__CONFIG " + (one_word ? "" : word + ", ") + first + " & " + second + "\n";
    }
    text += "\torg 0\n\tnop\n\tend\n";
    return text;
}

// Of all the devices (sorted): every one with the full matrix
// (QUARLO_FULL_MATRIX); every sixth in the everyday run, which takes each
// core's parts.
std::vector<std::string> Devices_of_this_run(const std::vector<std::string>& all) {
    if (test::Full_matrix_wanted()) return all;
    std::vector<std::string> some;
    for (std::size_t i = 0; i < all.size(); i += 6) some.push_back(all[i]);
    return some;
}

TEST(Device_lpb, every_lpb_assembles_with_the_names_the_compiler_writes) {
    const std::vector<std::string> all = Generated_devices();
    ASSERT_GT(all.size(), 100u);
    const std::vector<std::string> devices = Devices_of_this_run(all);
    test::Temp_folder folder;
    std::atomic<std::size_t> next{0};
    std::vector<std::string> failures;
    std::atomic<int> small_core_without_config{0};

    // The device files are read here, one after the other (the reader works
    // on the compiler's scan line); only the gpasm runs go in parallel.
    struct Stub {
        std::string name;
        std::string text;
        const char* format;
        std::string failure;
    };
    std::vector<Stub> stubs;
    for (const std::string& name : devices) {
        Loaded_device d;
        std::string why;
        if (!Load(name, d, why)) {
            stubs.push_back(Stub{name, "", "", why});
            continue;
        }
        std::string lpb = test::Read_file(Stem(name) + ".lpb");
        std::string word, first, second;
        if (d.info.Device_core != 18 && !Two_fuses(lpb, word, first, second)) ++small_core_without_config;
        // Program memory past 64K needs INHX32 on the 16-bit core.
        stubs.push_back(Stub{name, Stub_program(name, d, lpb), d.info.Device_core == 18 ? "inhx32" : "inhx8m", ""});
    }

    auto worker = [&](int id) {
        std::string dir = folder.path() + "/w" + std::to_string(id);
        fs::create_directories(dir);
        for (std::size_t i = next++; i < stubs.size(); i = next++) {
            Stub& stub = stubs[i];
            if (!stub.failure.empty()) continue;
            {
                std::ofstream out(dir + "/STUB.ASM", std::ios::binary);
                out << stub.text;
            }
            Delete_file(dir + "/STUB.err");
            Process_options options;
            options.working_folder = dir;
            options.discard_output = true;
            int rc = Run_process({"gpasm", "-i", "-k", "-a", stub.format, "-w", "2", "-r", "dec", "STUB.ASM"}, options);
            std::string errors = test::Read_file(dir + "/STUB.err");
            if (rc != 0 || errors.find("Error[") != std::string::npos)
                stub.failure = "gpasm exit " + std::to_string(rc) + "\n" + errors;
        }
    };
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(worker, t);
    for (auto& t : pool) t.join();
    for (const Stub& stub : stubs)
        if (!stub.failure.empty()) failures.push_back(stub.name + ": " + stub.failure);

    std::sort(failures.begin(), failures.end());
    std::string report;
    for (std::size_t i = 0; i < failures.size() && i < 15; ++i) report += failures[i] + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << devices.size() << " devices fail:\n" << report;
    // Every 12- and 14-bit header has fuse EQUs, so the __CONFIG line is part
    // of each of their checks (some 16-bit headers only document CONFIG).
    EXPECT_EQ(small_core_without_config.load(), 0);
}

}  // namespace
}  // namespace quarlo
