// Small_disk: a folder where the disk runs out of room, for the tests of
// writes that must fail whole (the old file keeps every byte, nothing half
// written stays).
//
// A small tmpfs (64 KB unless asked otherwise, 64 file entries) is mounted on the folder when the
// test may mount one; otherwise the process's file size limit
// (RLIMIT_FSIZE) stands in for the full disk. Either way the kernel refuses
// the writes past the room left, as on a full disk; the way taken is
// recorded in the test's output (property "full_disk"). The room is taken by
// files whose names begin with "filler"; the mount never outlives the
// object.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quarlo::test {

class Small_disk {
public:
    static constexpr long long Page = 4096;

    // Makes the folder (and the folders above it) when it is missing.
    explicit Small_disk(std::string folder, int kilobytes = 64);
    ~Small_disk();
    Small_disk(const Small_disk&) = delete;
    Small_disk& operator=(const Small_disk&) = delete;

    const std::string& Folder() const { return Folder_; }
    // Folder()/name
    std::string File(const std::string& name) const;
    bool Mounted() const { return Mounted_; }

    // Runs `action` with room for `bytes` more bytes (whole pages on the
    // tmpfs; in a new file under the size limit). On the tmpfs the room
    // stays taken after the action, until Free_room.
    void While_room_for(long long bytes, const std::function<void()>& action);
    // Runs `action` while the folder takes no new file and no file may
    // grow: on the tmpfs every page and every file entry is taken; without
    // it (and not as root) the folder is made read-only and the size limit
    // is 0 bytes. False, `action` not run, where neither can be done (root
    // without the right to mount).
    bool While_full_and_closed(const std::function<void()>& action);
    // Gives back the room the fillers took.
    void Free_room();
    // The folder's entries other than the fillers, in name order.
    std::vector<std::string> Entries() const;

private:
    // Takes every page of the tmpfs but the ones that make `bytes` room.
    void Fill_up_to(long long bytes);
    // Takes every free file entry of the tmpfs.
    void Take_entries();
    // Runs `action` with the size limit at `bytes` (SIGXFSZ ignored).
    static void With_size_limit(long long bytes, const std::function<void()>& action);

    std::string Folder_;
    bool Mounted_ = false;
    std::vector<std::string> Fillers;
    int Next_filler = 0;
};

}  // namespace quarlo::test
