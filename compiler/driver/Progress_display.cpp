/*
 * Draws the progress of a compile as one terminal line that is rewritten in place, and turns
 * interrupt signals into a cancel request. Each overridden call first lets the recording base
 * store the value, then draws from the stored fields. Device and state changes draw at once, while
 * gauge and event calls are held to the redraw interval. Finish erases the line so that other text
 * can follow.
 */
#include "driver/Progress_display.h"

#include <chrono>
#include <csignal>

#include "driver/Compile_driver.h"

namespace quarlo {

std::string Recording_progress::Final_state() const {
    return "Program Name:   " + program_name + "\n" + "Device Used:    " + device + "\n" +
           "Code Used:      " + code_used + "\n" + "Variables Used: " + variables_used + "\n" + state + "\n";
}

static long long Now_ms() {
    using namespace std::chrono;
    // The steady clock doesn't jump when the system time is changed, so the redraw interval stays
    // right.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Terminal_progress::Show_device(const std::string& name) {
    Recording_progress::Show_device(name);
    Draw(true);
}

void Terminal_progress::Show_state(const std::string& text) {
    Recording_progress::Show_state(text);
    Draw(true);
}

void Terminal_progress::Set_gauge_max(int32_t max) {
    Recording_progress::Set_gauge_max(max);
    Draw(false);
}

// Gauge progress is only recorded when it is set; it becomes visible here, at the next event call
// that is due.
void Terminal_progress::Process_events() {
    Recording_progress::Process_events();
    Draw(false);
}

void Terminal_progress::Message_box(const std::string& text) {
    Recording_progress::Message_box(text);
    // The status line has to go first, or the message would be written over it. Carriage returns
    // are dropped below for the same reason: they would move the cursor back to the line's start.
    Finish();
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        line += c;
    }
    std::fprintf(out_, "%s\n", line.c_str());
    std::fflush(out_);
}

// One line: name, device, a gauge of 20 cells and the state.
//   prog.bas  16F84  [##########----------]  50%  COMPILING
void Terminal_progress::Draw(bool force) {
    if (!draw_) return;
    long long now = Now_ms();
    if (!force && now - last_draw_ms_ < 50) return;
    last_draw_ms_ = now;
    const int cells = 20;
    // A maximum of 0 or less becomes 1, which avoids a division by zero, and progress is held
    // within 0 to max so that neither bar length goes negative. With 3 of 7, 3 * 20 / 7 gives 8
    // filled cells and 42%.
    int32_t max = gauge_max > 0 ? gauge_max : 1;
    int32_t progress = gauge_progress < 0 ? 0 : (gauge_progress > max ? max : gauge_progress);
    int filled = static_cast<int>(static_cast<long long>(progress) * cells / max);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(cells - filled), '-');
    int percent = static_cast<int>(static_cast<long long>(progress) * 100 / max);
    // The carriage return starts over on the same line, and the closing escape sequence erases
    // what a longer earlier line left behind.
    std::fprintf(out_, "\r%s  %s  [%s] %3d%%  %s\x1b[K", program_name.c_str(),
                 device.empty() ? "-" : device.c_str(), bar.c_str(), percent, state.c_str());
    std::fflush(out_);
    line_shown_ = true;
}

void Terminal_progress::Finish() {
    if (!line_shown_) return;
    std::fprintf(out_, "\r\x1b[K");
    std::fflush(out_);
    line_shown_ = false;
}

static void On_interrupt(int signal) {
    Request_cancel();
    // A second Ctrl-C ends the program. SIGTERM and SIGHUP often come twice
    // at once (timeout signals the program and then its process group): a
    // repeated one changes nothing, and the cancel ends the compile.
    if (signal == SIGINT) std::signal(signal, SIG_DFL);
}

void Install_cancel_on_interrupt() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, On_interrupt);
}

}  // namespace quarlo
