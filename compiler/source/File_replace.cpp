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

// The folder that holds `path`, as a name to stat.
std::string Folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Syncs the folder that holds `path`, so that a rename in it is on the disk;
// a folder that cannot be synced (some file systems refuse) is left as it is.
void Sync_folder_of(const std::string& path) {
    const int fd = ::open(Folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// Whether a rename over the regular file `old` (at `path`) would not keep
// it: more than one link, or an owner or group that a new file in its
// folder would not get (the process's own, or the folder's group where the
// folder hands its group on).
bool Renaming_changes(const std::string& path, const struct stat& old) {
    if (old.st_nlink > 1 || old.st_uid != ::geteuid()) return true;
    gid_t group = ::getegid();
    struct stat folder {};
    if (::stat(Folder_of(path).c_str(), &folder) == 0 && (folder.st_mode & S_ISGID) != 0) group = folder.st_gid;
    return old.st_gid != group;
}

// Writes the new bytes into the regular file `old` at `path` itself: over
// its old bytes from the start, then cut to the new length, then synced,
// each step checked. The file opened must be the one looked at (not
// another entry put there meanwhile, never one behind a link).
int Write_in_place(const std::string& path, const struct stat& old, const std::function<int(int fd)>& write,
                   File_sync sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat opened {};
    int error = ::fstat(fd, &opened) != 0 ? errno : 0;
    if (error == 0 && (!S_ISREG(opened.st_mode) || opened.st_dev != old.st_dev || opened.st_ino != old.st_ino))
        error = EAGAIN;  // the name was given to another entry: nothing is written
    if (error == 0) error = write(fd);
    if (error == 0) {
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        if (end < 0 || ::ftruncate(fd, end) != 0) error = errno;
    }
    if (error == 0 && sync == File_sync::To_disk && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace

bool Renaming_changes_file(const std::string& path) {
    struct stat old {};
    return ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && Renaming_changes(path, old);
}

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

int Replace_file(const std::string& path, std::string_view bytes, File_sync sync, File_mode mode,
                 File_identity identity) {
    return Replace_file(path, [bytes](int fd) { return Write_all_bytes(fd, bytes); }, sync, mode, identity);
}

int Replace_file(const std::string& path, const std::function<int(int fd)>& write, File_sync sync,
                 File_mode mode, File_identity identity) {
    struct stat old {};
    const bool exists = ::lstat(path.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return EISDIR;
    if (identity == File_identity::Keep && exists && S_ISREG(old.st_mode) && Renaming_changes(path, old))
        return Write_in_place(path, old, write, sync);
    std::string temp;
    const int fd = Create_beside(path, temp, mode.for_new & mode.at_most & 0777);
    if (fd < 0) return errno != 0 ? errno : EEXIST;
    if (exists && S_ISREG(old.st_mode)) {
        (void)::fchmod(fd, (old.st_mode & 07777 & mode.at_most) | mode.at_least);
    } else if (mode.at_least != 0) {
        struct stat made {};
        if (::fstat(fd, &made) == 0) (void)::fchmod(fd, (made.st_mode & 07777) | mode.at_least);
    }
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
