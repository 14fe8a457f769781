/*
 * Makes writes fail for lack of room, on a tmpfs when the mount succeeds and under a lowered
 * RLIMIT_FSIZE when it does not. The constructor settles which in Mounted_, and later calls branch
 * on it. On the tmpfs, filler files take the room and their paths gather in Fillers, so that
 * Free_room or the destructor can delete them. The size limit instead holds for the whole process
 * until the action returns.
 */
#include "support/Small_disk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarlo::test {

Small_disk::Small_disk(std::string folder, int kilobytes) : Folder_(std::move(folder)) {
    std::error_code ignored;
    std::filesystem::create_directories(Folder_, ignored);
    const std::string options = "size=" + std::to_string(kilobytes) + "k,nr_inodes=64,mode=0700";
    Mounted_ = ::mount("tmpfs", Folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    ::testing::Test::RecordProperty("full_disk", Mounted_ ? "tmpfs" : "RLIMIT_FSIZE");
}

Small_disk::~Small_disk() {
    Free_room();
    if (Mounted_)
        ::umount2(Folder_.c_str(), MNT_DETACH);
}

std::string Small_disk::File(const std::string& name) const { return Folder_ + "/" + name; }

void Small_disk::With_size_limit(long long bytes, const std::function<void()>& action) {
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // The default action of SIGXFSZ ends the process; with the signal ignored, a write past the
    // limit fails with EFBIG instead.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = old;
    // Only the soft limit goes down, so the process may raise it again without privilege.
    limit.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    action();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
}

void Small_disk::While_room_for(long long bytes, const std::function<void()>& action) {
    if (!Mounted_) {
        With_size_limit(bytes, action);  // a file may grow to the limit
        return;
    }
    Fill_up_to(bytes);
    action();
}

bool Small_disk::While_full_and_closed(const std::function<void()>& action) {
    if (Mounted_) {
        Fill_up_to(0);
        // Pages go first, since each page filler needs a file entry of its own; with the entries
        // gone, no filler could be made to take the pages.
        Take_entries();
        action();
        return true;
    }
    if (::geteuid() == 0)
        return false;  // a read-only folder takes new files from root
    struct stat old {};
    if (::stat(Folder_.c_str(), &old) != 0 || ::chmod(Folder_.c_str(), 0555) != 0)
        return false;
    // A limit of 0 bytes still lets empty files be made, which is why the folder is closed to
    // writing first.
    With_size_limit(0, action);
    ::chmod(Folder_.c_str(), old.st_mode & 07777);
    return true;
}

void Small_disk::Fill_up_to(long long bytes) {
    const std::string page(std::size_t(Page), 'f');
    for (;;) {
        const std::string filler = File("filler" + std::to_string(Next_filler++));
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            break;
        const bool whole = ::write(fd, page.data(), page.size()) == ssize_t(page.size());
        ::close(fd);
        if (!whole) {
            ::unlink(filler.c_str());
            break;
        }
        Fillers.push_back(filler);
    }
    // Room comes back in whole pages, rounded up: 5000 bytes delete two fillers, as 8192 do.
    for (long long room = 0; room < bytes && !Fillers.empty(); room += Page) {
        ::unlink(Fillers.back().c_str());
        Fillers.pop_back();
    }
}

void Small_disk::Take_entries() {
    for (;;) {
        const std::string filler = File("filler" + std::to_string(Next_filler++));
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            break;
        ::close(fd);
        Fillers.push_back(filler);
    }
}

void Small_disk::Free_room() {
    for (const std::string& filler : Fillers)
        ::unlink(filler.c_str());
    Fillers.clear();
}

std::vector<std::string> Small_disk::Entries() const {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened gives an empty list, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(Folder_, error)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("filler", 0) != 0)
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace quarlo::test
