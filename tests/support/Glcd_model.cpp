/*
 * Runs a program in the simulator with a graphic display model wired to it, and turns the picture
 * the model dumps into one a test can compare. The Simulate_glcd functions share one path: without
 * the model library they return No_module's result; otherwise they make a temporary folder, add
 * the model's commands to the caller's options, simulate, and let Finish read the picture and
 * counters. The returned simulation holds the folder, so the dump outlives the call. Same_picture
 * compares two pictures and writes both to disk when they differ.
 */
#include "support/Glcd_model.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "source/File_paths.h"

namespace quarlo::test {

namespace {

constexpr const char* Picture_file = "GLCD.PBM";

// The setup and dump commands around the user's own.
Simulation_options With_model(Simulation_options options, const Glcd_options& glcd, const std::string& pbm_path) {
    // The model's commands come before the caller's, so the caller's setup can already name the
    // model and its nodes.
    std::vector<std::string> setup = Glcd_commands(glcd);
    setup.insert(setup.end(), options.setup_commands.begin(), options.setup_commands.end());
    options.setup_commands = setup;
    options.extra_commands.push_back("glcd.pbm = \"" + pbm_path + "\"");
    return options;
}

Glcd_run Finish(Simulation sim, const std::string& pbm_path) {
    Glcd_run run;
    run.pbm_path = pbm_path;
    // A missing dump becomes an empty text, which read_pbm refuses at its first token, so it ends
    // as dumped = false with a line in the log instead of as an error of its own.
    const std::string text = File_exists(pbm_path) ? Read_file(pbm_path) : "";
    run.dumped = run.picture.read_pbm(text);
    if (!run.dumped) sim.log += "the display model wrote no picture to " + pbm_path + "\n";
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string hash, name;
        int64_t value = 0;
        // Counters travel as comment lines of the picture, which read_pbm drops. "# writes 12"
        // sets counters["writes"] to 12; a comment whose third word is not a number is passed
        // over, and a repeated name keeps its last value.
        if (line.rfind("# ", 0) == 0 && (fields >> hash >> name >> value)) run.counters[name] = value;
    }
    // Moved last, because the log line above is still added to sim.
    run.sim = std::move(sim);
    return run;
}

Glcd_run No_module() {
    Glcd_run run;
    run.sim.log = "the graphic display model (libquarlo_glcd.so) was not built: install gpsim-dev and "
                  "libglib2.0-dev (scripts/setup.sh) and configure again\n";
    return run;
}

std::string Current_test_name() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test GoogleTest gives a null pointer, so the files get a fixed name.
    if (!info) return "picture";
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests have slashes in their names, which a file name would take for folders:
    // Full/Suite.Name/0 becomes Full_Suite.Name_0.
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

}  // namespace

// Bit 0 is the page's top row, y = page * Page_rows, and higher bits lie further down: a column
// with the first and third rows set gives 1 + 4 = 5.
int Glcd_picture::column_byte(int page, int x) const {
    int byte = 0;
    for (int bit = 0; bit < glcd::Page_rows; ++bit) byte |= pixel(x, page * glcd::Page_rows + bit) ? 1 << bit : 0;
    return byte;
}

// The inverse of column_byte. It writes every row of the page's column, so zero bits clear pixels
// that were set before.
void Glcd_picture::set_column_byte(int page, int x, int byte) {
    for (int bit = 0; bit < glcd::Page_rows; ++bit) set(x, page * glcd::Page_rows + bit, (byte >> bit) & 1);
}

int Glcd_picture::count() const {
    int n = 0;
    for (const auto& row : rows_) n += static_cast<int>(row.count());
    return n;
}

std::string Glcd_picture::pbm() const {
    std::string text = "P1\n" + std::to_string(glcd::Width) + " " + std::to_string(glcd::Height) + "\n";
    for (int y = 0; y < glcd::Height; ++y)
        for (int x = 0; x < glcd::Width; ++x) {
            text += pixel(x, y) ? '1' : '0';
            text += x == glcd::Last_x ? '\n' : ' ';
        }
    return text;
}

bool Glcd_picture::read_pbm(const std::string& text) {
    // Tokens after dropping comments: "P1", width, height, then the pixels.
    std::string clean;
    // A line without # is kept whole, because substr takes npos as its length. The newline put
    // back keeps the last token of one line from running into the first of the next.
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) clean += line.substr(0, line.find('#')) + "\n";
    std::istringstream tokens(clean);
    std::string magic;
    int width = 0, height = 0;
    if (!(tokens >> magic >> width >> height) || magic != "P1" || width != glcd::Width || height != glcd::Height) return false;
    // Filled apart and copied at the end, so a text that breaks off halfway leaves this picture as
    // it was.
    Glcd_picture picture;
    char c = 0;
    for (int i = 0; i < glcd::Width * glcd::Height; ++i) {
        // Read by character, not by token, because the P1 format lets pixel digits stand without
        // blanks between them.
        do {
            if (!tokens.get(c)) return false;
        } while (c != '0' && c != '1');
        // Pixels come row by row from the top: i = Width + 2 is x = 2 in row 1.
        picture.set(i % glcd::Width, i / glcd::Width, c == '1');
    }
    *this = picture;
    return true;
}

std::string Glcd_picture::text_art() const {
    std::string text;
    for (int y = 0; y < glcd::Height; ++y) {
        for (int x = 0; x < glcd::Width; ++x) text += pixel(x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

int64_t Glcd_run::counter(const std::string& name) const {
    auto it = counters.find(name);
    // A counter the model did not report gives -1, which a test can tell from a counted 0.
    return it == counters.end() ? -1 : it->second;
}

std::string Glcd_module_path() {
#ifdef QUARLO_GLCD_MODULE
    // The build fixes the path, but the file is looked for at run time; an absent one gives the
    // same empty path as a build without the module.
    return File_exists(QUARLO_GLCD_MODULE) ? QUARLO_GLCD_MODULE : "";
#else
    return "";
#endif
}

std::vector<std::string> Glcd_commands(const Glcd_options& glcd, const std::string& name) {
    // The order matters: the library must be loaded before the module type in it can be named, and
    // the module must exist before its attributes are set and its pins attached.
    std::vector<std::string> commands = {
        "frequency " + std::to_string(glcd.xtal_hz),
        "module library \"" + Glcd_module_path() + "\"",
        "module load ks0108 " + name,
        name + ".cs_active_low = " + std::string(glcd.cs_active_low ? "1" : "0"),
        name + ".busy_ns = " + std::to_string(glcd.busy_ns),
        name + ".e_high_ns = " + std::to_string(glcd.e_high_ns),
        name + ".read_delay_ns = " + std::to_string(glcd.read_delay_ns),
    };
    // Joins two pins through a node of their own. With the name lcd, the model pin rs gets the
    // node lcd_rs, attached to the PIC pin and to lcd.rs; the name in front keeps the nodes of two
    // models apart.
    auto wire = [&](const std::string& pic_pin, const std::string& model_pin) {
        const std::string node = name + "_" + model_pin;
        commands.push_back("node " + node);
        commands.push_back("attach " + node + " " + pic_pin + " " + name + "." + model_pin);
    };
    // data_port is a prefix that takes the bit number: portb gives portb0 for d0 up to portb7 for
    // d7.
    for (int i = 0; i < 8; ++i) wire(glcd.data_port + std::to_string(i), "d" + std::to_string(i));
    wire(glcd.rs_pin, "rs");
    wire(glcd.enable_pin, "e");
    wire(glcd.rw_pin, "rw");
    wire(glcd.cs1_pin, "cs1");
    wire(glcd.cs2_pin, "cs2");
    return commands;
}

Glcd_run Simulate_glcd_assembler(const std::string& text, const Simulation_options& options,
                                 const Glcd_options& glcd) {
    if (Glcd_module_path().empty()) return No_module();
    auto temp = std::make_shared<Temp_folder>();
    const std::string pbm = temp->file(Picture_file);
    Simulation sim = Simulate_assembler(text, With_model(options, glcd, pbm), temp->path());
    // Shares ownership of the folder with the result, since pbm_path names a file in it that would
    // otherwise vanish on return.
    sim.temp = temp;
    return Finish(std::move(sim), pbm);
}

Glcd_run Simulate_glcd_file(const std::string& path, const Simulation_options& options, const Glcd_options& glcd) {
    if (Glcd_module_path().empty()) return No_module();
    auto temp = std::make_shared<Temp_folder>();
    const std::string pbm = temp->file(Picture_file);
    Simulation sim = Simulate_file(path, With_model(options, glcd, pbm));
    sim.temp = temp;
    return Finish(std::move(sim), pbm);
}

Glcd_run Simulate_glcd_basic(const std::string& source, const Simulation_options& options, const Glcd_options& glcd,
                             std::string* compiler_output) {
    // Returns before the source is compiled, so compiler_output stays as the caller passed it.
    if (Glcd_module_path().empty()) return No_module();
    auto temp = std::make_shared<Temp_folder>();
    const std::string pbm = temp->file(Picture_file);
    Simulation sim = Simulate_basic(source, With_model(options, glcd, pbm), compiler_output, temp->path());
    sim.temp = temp;
    return Finish(std::move(sim), pbm);
}

::testing::AssertionResult Same_picture(const Glcd_picture& actual, const Glcd_picture& expected,
                                        const std::string& label) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // Two comparisons in one test need different labels, or the second overwrites the first one's
    // files.
    const std::string base = "glcd-" + Current_test_name() + (label.empty() ? "" : "-" + label);
    std::ofstream(base + ".pbm", std::ios::binary) << actual.pbm();
    std::ofstream(base + "-expected.pbm", std::ios::binary) << expected.pbm();
    std::string art;
    int differences = 0;
    for (int y = 0; y < glcd::Height; ++y) {
        for (int x = 0; x < glcd::Width; ++x) {
            const bool a = actual.pixel(x, y), e = expected.pixel(x, y);
            differences += a != e;
            // Pixels that agree keep the marks of text_art, so the expected shape stays readable
            // around the differences.
            art += a == e ? (a ? '#' : '.') : (a ? '+' : '-');
        }
        art += '\n';
    }
    return ::testing::AssertionFailure() << "the screen differs from the expected picture in " << differences
                                         << " pixels ('+' set but not expected, '-' expected but clear); written to "
                                         << Join_path(std::filesystem::current_path().string(), base + ".pbm")
                                         << " and " << base << "-expected.pbm\n"
                                         << art;
}

}  // namespace quarlo::test
