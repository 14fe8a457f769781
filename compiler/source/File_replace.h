// Replacing a file whole: the one way the compiler and the editor write a
// file, so that a name holds either its old bytes or all of the new ones.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quarlo {

// Whether a replacement is on the disk before it is reported done.
enum class File_sync { None, To_disk };

// The permission bits of a replacement: where no regular file stands under
// the name it takes `for_new` (less the umask), else the old file's own;
// either way none that `at_most` lacks, and every one of `at_least`. The new
// file has them from its creation, before any byte is written to it.
struct File_mode {
    unsigned for_new = 0666;
    unsigned at_most = 07777;
    unsigned at_least = 0;
};

// What a replacement does with a regular file whose identity a rename would
// change (Renaming_changes_file): Replace puts a new file in its place;
// Keep writes the new bytes into the file itself, so that its owner, group,
// permissions and every link to it stay. A write in place cannot be undone:
// when one of its steps fails the file holds part of the new bytes, so the
// caller keeps a copy of the old ones first.
enum class File_identity { Replace, Keep };

// Writes `bytes` into a new file in the folder of `path` (created as a new
// entry, O_EXCL, never through a link) and renames it over the name. A
// link, dangling or not, a FIFO or a device under the name is replaced,
// never written through; a regular file there keeps its permissions (within
// `mode`); a folder is refused (EISDIR). With File_sync::To_disk the file
// and then its folder are synced before the rename is done and reported.
// Returns 0, or the errno of the step that failed (a write, the sync, the
// close or the rename: a full disk, a quota, an I/O error; or the creation
// of the new file, in a folder that takes none); then the old entry is
// untouched and no temporary file stays. Only with File_identity::Keep, and
// only for a file a rename would change, is a file written in place: over
// its old bytes from the start, then cut to the new length, then synced,
// each step checked.
int Replace_file(const std::string& path, std::string_view bytes, File_sync sync, File_mode mode = {},
                 File_identity identity = File_identity::Replace);

// The same replacement, for a file too large to hold in memory first: `write`
// writes the new file's bytes into the open descriptor it is given (the new
// file beside `path`, or the file itself when written in place, at its
// start) and returns 0, or an errno (a failed write, or ECANCELED for a write
// the user stopped); any errno leaves the old entry untouched (but for a
// write in place), removes the new file and is returned.
int Replace_file(const std::string& path, const std::function<int(int fd)>& write, File_sync sync,
                 File_mode mode = {}, File_identity identity = File_identity::Replace);

// True when a rename over `path` would not keep the file it names: a
// regular file with more than one link (the other names would keep the old
// bytes), or one whose owner or group a new file made in its folder by this
// process would not have.
bool Renaming_changes_file(const std::string& path);

// Writes all bytes to an open descriptor, going on after a short write or
// an interrupted call; 0 or the errno.
int Write_all_bytes(int fd, std::string_view bytes);

}  // namespace quarlo
