#include "source/File_replace.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarlo {

namespace {

// A new file in the path's folder, opened for writing (never an existing
// entry: O_EXCL, and no link is followed); -1 with errno set when none can be
// made. Its name is short, whatever the length of the path's own name; it is
// made with the permission bits `bits` (less the umask).
int Create_beside(const std::string& path, std::string& temp, unsigned bits) {
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder + ".quarlo-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, bits);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Syncs the folder that holds `path`, so that a rename in it is on the disk;
// a folder that cannot be synced (some file systems refuse) is left as it is.
void Sync_folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

int Write_all_bytes(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

int Replace_file(const std::string& path, std::string_view bytes, File_sync sync, File_mode mode) {
    return Replace_file(path, [bytes](int fd) { return Write_all_bytes(fd, bytes); }, sync, mode);
}

int Replace_file(const std::string& path, const std::function<int(int fd)>& write, File_sync sync,
                 File_mode mode) {
    struct stat old {};
    const bool exists = ::lstat(path.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return EISDIR;
    std::string temp;
    const int fd = Create_beside(path, temp, mode.for_new & mode.at_most & 0777);
    if (fd < 0) return errno != 0 ? errno : EEXIST;
    if (exists && S_ISREG(old.st_mode)) (void)::fchmod(fd, old.st_mode & 07777 & mode.at_most);
    // Every step that can meet a full disk, a quota or an I/O error is
    // checked: the write, the sync, the close. Only then does the new file
    // take the name; before that the old entry keeps its bytes.
    int error = write(fd);
    if (error == 0 && sync == File_sync::To_disk && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    if (sync == File_sync::To_disk) Sync_folder_of(path);
    return 0;
}

}  // namespace quarlo
