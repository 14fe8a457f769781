#include "support/Test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <gtest/gtest.h>

#include "driver/Pass_agreement.h"
#include "driver/Process_runner.h"
#include "support/Glcd_model.h"

namespace fs = std::filesystem;

namespace quarlo::test {

Temp_folder::Temp_folder() {
    std::string templ = (fs::temp_directory_path() / "quarlo_test_XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
}

Temp_folder::~Temp_folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string Temp_folder::file(const std::string& name) const { return path_ + "/" + name; }

std::string Temp_folder::write(const std::string& name, const std::string& content) const {
    std::string p = file(name);
    fs::create_directories(fs::path(p).parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
    return p;
}

std::string Read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Bin_folder() { return QUARLO_TEST_BIN_DIR; }
std::string Source_folder() { return QUARLO_TEST_SOURCE_DIR; }

bool Require_chip_tools(bool glcd_module) {
    static const bool tools = !Find_on_path("gpasm").empty() && !Find_on_path("gpsim").empty();
    static const bool module = tools && !Glcd_module_path().empty();
    const bool present = glcd_module ? module : tools;
    if (present) return true;
    const std::string missing = glcd_module ? "gpasm, gpsim or the display model is missing"
                                            : "gpasm or gpsim is not installed";
    if (std::getenv("QUARLO_REQUIRE_CHIP_TOOLS") != nullptr)
        ADD_FAILURE() << missing << " (QUARLO_REQUIRE_CHIP_TOOLS is set)";
    else
        [&] { GTEST_SKIP() << missing; }();
    return false;
}

std::string Internal_error_in(const std::string& text) {
    const std::size_t at = text.find(Internal_error_head);
    if (at == std::string::npos) return "";
    const std::size_t end = text.find_first_of("\r\n", at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

bool Full_matrix_wanted() { return std::getenv("QUARLO_FULL_MATRIX") != nullptr; }

}  // namespace quarlo::test
