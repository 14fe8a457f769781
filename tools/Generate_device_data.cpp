// quarlo_device_data <INC folder> [--gputils <folder>] [--verbose]
//
// Writes P<device>.INF, P<device>.lpb and P<device>.NAM (RF509AF.INF ...
// without the "P")
// into the INC folder for every
// processor gpasm knows that fits the compiler's device model, from
// `gpasm -s`, gputils' headers (<folder>/header) and linker scripts
// (<folder>/lkr); <folder> defaults to /usr/share/gputils. A file is only
// rewritten when its text changes, and device files of processors no longer
// produced are removed. LEFT_OUT.TXT names each processor gpasm knows that
// got no files, with the reason. Prints the number of devices written.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>

#include "Device_model.h"
#include "Device_writer.h"
#include "Gputils_data.h"
#include "driver/Process_runner.h"
#include "source/Text_utils.h"

namespace fs = std::filesystem;
using namespace quarlo;
using namespace quarlo::tools;

namespace {

bool Read_text(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Writes the file only when its text differs, so the build sees no change.
bool Write_if_changed(const fs::path& path, const std::string& text) {
    std::string old;
    if (Read_text(path, old) && old == text) return true;
    fs::path temporary = path;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary);
        if (!out) return false;
        out << text;
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    return !ec;
}

// Standard output of a gpasm run, through a temporary file.
bool Gpasm_output(const std::vector<std::string>& arguments, const std::string& scratch, std::string& output) {
    Process_options options;
    options.output_file = scratch;
    options.discard_output = true;  // standard error: gpasm's notes on processors without config data
    int rc = Run_process(arguments, options);
    return rc == 0 && Read_text(scratch, output);
}

// P<device>, except RF509AF and RF509AG, whose files have no "P".
std::string File_stem(const std::string& device) {
    return device == "RF509AF" || device == "RF509AG" ? device : "P" + device;
}

}  // namespace

int main(int argc, char** argv) {
    std::string inc_folder;
    fs::path gputils = "/usr/share/gputils";
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--gputils" && i + 1 < argc) gputils = argv[++i];
        else if (a == "--verbose") verbose = true;
        else if (inc_folder.empty() && !a.empty() && a[0] != '-') inc_folder = a;
        else {
            std::cerr << "usage: quarlo_device_data <INC folder> [--gputils <folder>] [--verbose]\n";
            return 2;
        }
    }
    if (inc_folder.empty()) {
        std::cerr << "usage: quarlo_device_data <INC folder> [--gputils <folder>] [--verbose]\n";
        return 2;
    }
    std::error_code ec;
    fs::create_directories(inc_folder, ec);

    std::string scratch = (fs::temp_directory_path() / ("quarlo_device_data_" + std::to_string(::getpid()))).string();
    std::string list_text;
    if (!Gpasm_output({"gpasm", "-l"}, scratch, list_text)) {
        std::cerr << "quarlo_device_data: cannot run gpasm -l (is gputils installed?)\n";
        std::remove(scratch.c_str());
        return 1;
    }

    std::set<std::string> written;  // file names produced by this run
    std::string left_out_text;      // LEFT_OUT.TXT: "<DEVICE>\t<reason>" per part gpasm knows but INC lacks
    std::map<std::string, int> left_out_reasons;
    int processors = 0;
    std::istringstream names(list_text);
    std::string processor;
    while (names >> processor) {
        std::string summary_text;
        if (!Gpasm_output({"gpasm", "-s", "-p", processor}, scratch, summary_text)) continue;
        auto summary = Parse_gpasm_summary(summary_text);
        // Microchip's PIC parts, and the rfPIC parts (named rf...).
        if (!summary || (summary_text.find("Names          : pic") == std::string::npos &&
                         summary->name.rfind("rf", 0) != 0))
            continue;
        ++processors;
        auto leave_out = [&](const std::string& reason) {
            ++left_out_reasons[reason];
            left_out_text += To_upper(summary->name) + "\t" + reason + "\r\n";
            if (verbose) std::cout << "  " << summary->name << ": " << reason << "\n";
        };
        std::string header_text, linker_text;
        if (summary->header_file.empty() || !Read_text(gputils / "header" / summary->header_file, header_text)) {
            leave_out("no gputils header");
            continue;
        }
        if (summary->linker_script.empty() || !Read_text(gputils / "lkr" / summary->linker_script, linker_text)) {
            leave_out("no gputils linker script");
            continue;
        }
        Model_result result =
            Build_device_model(*summary, Parse_header(header_text), Parse_linker_script(linker_text));
        if (!result.fits) {
            leave_out(result.reason);
            continue;
        }
        const Device_model& model = result.model;
        std::string inf = File_stem(model.name) + ".INF";
        std::string lpb = File_stem(model.name) + ".lpb";
        std::string nam = File_stem(model.name) + ".NAM";
        if (!Write_if_changed(fs::path(inc_folder) / inf, Device_file_text(model)) ||
            !Write_if_changed(fs::path(inc_folder) / lpb, Device_include_text(model)) ||
            !Write_if_changed(fs::path(inc_folder) / nam, Device_names_text(model))) {
            std::cerr << "quarlo_device_data: cannot write " << inf << ", " << lpb << " or " << nam << " in "
                      << inc_folder << "\n";
            std::remove(scratch.c_str());
            return 1;
        }
        written.insert(inf);
        written.insert(lpb);
        written.insert(nam);
    }
    std::remove(scratch.c_str());
    if (!Write_if_changed(fs::path(inc_folder) / "LEFT_OUT.TXT", left_out_text)) {
        std::cerr << "quarlo_device_data: cannot write LEFT_OUT.TXT in " << inc_folder << "\n";
        return 1;
    }

    // Device files of processors this run did not produce.
    for (const auto& entry : fs::directory_iterator(inc_folder, ec)) {
        std::string name = entry.path().filename().string();
        std::string extension = entry.path().extension().string();
        bool device_file = (name.size() > 1 && name[0] == 'P') || name.rfind("RF509A", 0) == 0;
        if (device_file && (extension == ".INF" || extension == ".lpb" || extension == ".NAM") && !written.count(name))
            fs::remove(entry.path(), ec);
    }

    const std::size_t devices = written.size() / 3;
    int left_out = 0;
    for (const auto& [reason, count] : left_out_reasons) left_out += count;
    std::cout << "Device data: " << devices << " devices written to " << inc_folder << " (" << left_out << " of "
              << processors << " gputils PIC processors left out)\n";
    if (verbose)
        for (const auto& [reason, count] : left_out_reasons) std::cout << "  " << count << " x " << reason << "\n";
    return devices == 0 ? 1 : 0;
}
