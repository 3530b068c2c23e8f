#pragma once
// A folder of the user's reached from the root one step at a time, each step by the
// handle of the folder above: no folder that another user can change lies on the way,
// so no one can swap a folder of theirs (or another of the user's) into the path while
// the program works in it. No Qt: the single-instance check runs before Qt starts.
#include <string>

namespace hv {

// Why a folder could not be had.
enum class FolderProblem {
    None,
    Missing,        // not there, and not to be made (not asked to, or the folder above is not the user's)
    NotAFolder,     // a file, a pipe or a device in its place
    LinkInItsPlace, // the folder's own name is a link: never followed
    UnsafeAbove,    // a folder above can be changed by another user, or a link on the way is theirs
    SystemError,    // the system refused (see `error`)
};

class SecureFolder {
public:
    SecureFolder() = default;
    SecureFolder(SecureFolder &&other) noexcept;
    SecureFolder &operator=(SecureFolder &&other) noexcept;
    SecureFolder(const SecureFolder &) = delete;
    SecureFolder &operator=(const SecureFolder &) = delete;
    ~SecureFolder();

    // Opens `path` (absolute). Every folder above it must be the user's or root's and
    // writable by nobody else, or sticky (as /tmp: nobody renames what is not theirs
    // there); a link on the way is followed only where it is the user's or root's, and a
    // link in the folder's own place never. With `create`, missing folders are made for
    // the user alone (mode 0700), and only inside a folder that belongs to the user:
    // never in another user's, root's included, even when the user is root.
    static SecureFolder Open(const std::string &path, bool create);

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    FolderProblem Problem() const { return problem_; }
    int Error() const { return error_; }
    // Where the walk stopped: the folder or link on the way that was refused.
    const std::string &Where() const { return where_; }
    // Missing only: whether `create` would have made it (the nearest folder above that
    // is there belongs to the user, who may write it).
    bool CouldBeMade() const { return couldBeMade_; }
    // Gives up the handle; the caller closes it.
    int Release();

private:
    int fd_ = -1;
    FolderProblem problem_ = FolderProblem::None;
    int error_ = 0;
    std::string where_;
    bool couldBeMade_ = false;
};

// Whether a folder with this owner and mode may stand above a folder of the user's.
bool SafeAbove(unsigned user, unsigned owner, unsigned mode);

} // namespace hv
