// The progress display: what a compile shows while it runs.
//
// The compile reaches the display only through Progress_port: the program
// name, the device, the code and variables used, a state text with its
// colour, a gauge over the lines of a pass, pending events (where Cancel is
// served) and message boxes. The default port shows nothing; the recording
// port keeps what was shown (tests read it); the terminal port draws one
// status line on standard error when that is a terminal and prints message
// boxes there as lines, never waiting for a key.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace quarlo {

enum class State_colour : uint8_t { Blue, Red };
enum class Gauge_colour : uint8_t { Lime, Red, Yellow };

class Progress_port {
public:
    virtual ~Progress_port() = default;
    virtual void Show_program_name(const std::string& name) {}
    virtual void Show_device(const std::string& name) {}
    virtual void Show_code_used(const std::string& text) {}
    virtual void Show_variables_used(const std::string& text) {}
    // The state text: "COMPILING", "COMPILE SUCCESSFUL", "THERE ARE WARNINGS",
    // "THERE ARE ERRORS", "ASSEMBLER ERRORS", "NO BASIC FILE LOADED".
    virtual void Show_state(const std::string& text) {}
    virtual void Set_state_colour(State_colour colour) {}
    virtual void Set_gauge_max(int32_t max) {}
    virtual void Set_gauge_progress(int32_t progress) {}
    virtual void Set_gauge_colour(Gauge_colour colour) {}
    // Serves what waits while the compile runs (redraw, Cancel).
    virtual void Process_events() {}
    // A message the user must see; never waits for an answer.
    virtual void Message_box(const std::string& text) {}
};

// Keeps everything shown, last value wins.
class Recording_progress : public Progress_port {
public:
    std::string program_name;
    std::string device;
    std::string code_used;
    std::string variables_used;
    std::string state;
    State_colour state_colour = State_colour::Blue;
    int32_t gauge_max = 100;
    int32_t gauge_progress = 0;
    Gauge_colour gauge_colour = Gauge_colour::Lime;
    std::vector<std::string> message_boxes;
    int events_processed = 0;

    void Show_program_name(const std::string& name) override { program_name = name; }
    void Show_device(const std::string& name) override { device = name; }
    void Show_code_used(const std::string& text) override { code_used = text; }
    void Show_variables_used(const std::string& text) override { variables_used = text; }
    void Show_state(const std::string& text) override { state = text; }
    void Set_state_colour(State_colour colour) override { state_colour = colour; }
    void Set_gauge_max(int32_t max) override { gauge_max = max; }
    void Set_gauge_progress(int32_t progress) override { gauge_progress = progress; }
    void Set_gauge_colour(Gauge_colour colour) override { gauge_colour = colour; }
    void Process_events() override { ++events_processed; }
    void Message_box(const std::string& text) override { message_boxes.push_back(text); }

    // The final state as the terminal prints it when a compile ends:
    //   Program Name:   <name>
    //   Device Used:    <device>
    //   Code Used:      <code>
    //   Variables Used: <variables>
    //   <state>
    std::string Final_state() const;
};

// The status display on a terminal. Draws one line on `out` (standard error)
// when `draw` is set, redrawn at most every 50 ms; message boxes are printed
// on `out` in every case, each of their lines on a line of its own.
class Terminal_progress : public Recording_progress {
public:
    explicit Terminal_progress(bool draw, std::FILE* out = stderr) : draw_(draw), out_(out) {}
    void Show_device(const std::string& name) override;
    void Show_state(const std::string& text) override;
    void Set_gauge_max(int32_t max) override;
    void Process_events() override;
    void Message_box(const std::string& text) override;
    // Clears the status line (before anything else is printed).
    void Finish();

private:
    void Draw(bool force);
    bool draw_;
    std::FILE* out_;
    bool line_shown_ = false;
    long long last_draw_ms_ = 0;
};

// Ctrl-C (SIGINT), and SIGTERM and SIGHUP (what kill, timeout and a closed
// terminal send), become the Cancel button: the first one requests the
// cancel, which the compile serves at its next pending-events point (the
// assembler is stopped, its folder removed, the result file says the
// compile was cancelled); a second Ctrl-C ends the program as usual.
void Install_cancel_on_interrupt();

}  // namespace quarlo
