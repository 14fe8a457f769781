/*
 * Gives tests scratch folders, file and folder readers, the paths set by the build, and checks on
 * what a compile left. The two checks answer alike, with an empty string for no fault and a
 * message otherwise. One searches a text it is handed, the other reads the run count that
 * Pass_agreement holds in this process.
 */
#include "support/Test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "driver/Pass_agreement.h"

namespace fs = std::filesystem;

namespace quarlo::test {

Temp_folder::Temp_folder() {
    std::string templ = (fs::temp_directory_path() / "quarlo_test_XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so templ holds the real path
    // afterwards.
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
}

Temp_folder::~Temp_folder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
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

// A file that cannot be opened reads as "", the same as an empty one.
std::string Read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Folder_entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Bin_folder() { return QUARLO_TEST_BIN_DIR; }
std::string Source_folder() { return QUARLO_TEST_SOURCE_DIR; }

std::string Internal_error_in(const std::string& text) {
    const std::size_t at = text.find(Internal_error_head);
    if (at == std::string::npos) return "";
    const std::size_t end = text.find_first_of("\r\n", at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

std::string Pass_3_reruns_fault() {
    const int32_t runs = Pass_agreement.Pass_3_runs;
    if (runs <= 1) return "";
    return Pass_3_reruns_text(runs).substr(Internal_error_head.size());
}

// Set as the test program starts, before any test runs a child.
const bool One_run_switch_set = [] { return ::setenv(One_run_switch, "1", 1) == 0; }();

// Only presence counts: an empty value or 0 also turns the long matrices on.
bool Full_matrix_wanted() { return std::getenv("QUARLO_FULL_MATRIX") != nullptr; }

}  // namespace quarlo::test
