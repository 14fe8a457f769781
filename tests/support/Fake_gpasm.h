// A fake gpasm for tests that need a chosen assembler outcome.
//
// The object writes a small shell script named gpasm into a fresh folder and
// puts that folder first on PATH for as long as it lives (the compiler in
// this process and every program it starts find it first). Each run records
// its arguments, one a line, and copies the chosen error file, listing, HEX
// and .cod files under gpasm's lower-case names (<base>.err, <base>.lst,
// <base>.hex, <base>.cod; <base> is the name after "-o" without its extension, else the
// assembler file's), clears <base>.o as gpasm does, then exits with the
// chosen status.
// An output left unset is not written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/Test_support.h"

namespace quarlo::test {

struct Fake_gpasm_outcome {
    std::optional<std::string> error_file;  // text of x.err
    std::optional<std::string> listing;     // text of x.lst
    std::optional<std::string> hex;         // text of x.hex
    int exit_status = 0;
};

class Fake_gpasm {
public:
    // `cod`: the bytes of x.cod (none written when unset).
    explicit Fake_gpasm(const Fake_gpasm_outcome& outcome, const std::optional<std::string>& cod = std::nullopt);
    ~Fake_gpasm();
    Fake_gpasm(const Fake_gpasm&) = delete;
    Fake_gpasm& operator=(const Fake_gpasm&) = delete;

    // The arguments of the last run, program name excluded.
    std::vector<std::string> Arguments() const;
    // How many times the fake ran.
    int Runs() const;
    // From now on each run makes a folder beside the assembler file named as
    // the file with `extension` (".cod"), as another program might while
    // gpasm runs: the output of that name cannot be moved there.
    void Make_folder_in_the_way(const std::string& extension);

private:
    Temp_folder folder_;
    std::string old_path_;
};

// A listing as gpasm writes its memory summary, with the words (or, on the
// 16-bit core, bytes) used.
std::string Listing_with_size(int used, bool bytes = false);
// A listing with both size lines, words and bytes, for tests whose programs
// name devices of every core.
std::string Listing_for_every_core(int used);
// A small valid INHX8M HEX file.
std::string Small_hex();
// A whole .cod file of two blocks: the directory and the code block it
// names.
std::string Small_cod();

}  // namespace quarlo::test
