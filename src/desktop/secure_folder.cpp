/*
 * Opens a folder by walking its absolute path from the root, one name at a time, each looked up
 * relative to the descriptor of the folder before it. Way keeps those descriptors open, so a
 * folder renamed or replaced during the walk cannot redirect the later steps. Symbolic links are
 * followed by hand: their targets are split and put in front of the names still to come. Open
 * returns a SecureFolder that owns the last descriptor, or one that tells the problem and the path
 * where the walk stopped.
 */
#include "desktop/secure_folder.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace hv {

namespace {

// As the kernel allows in one path.
constexpr int MostLinks = 40;

// Puts the path's names in front of those already waiting, in order. Empty names are dropped, so
// "/a//b/" gives a and b.
void Split(const std::string &path, std::deque<std::string> &into)
{
    std::deque<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    into.insert(into.begin(), parts.begin(), parts.end());
}

// The folders walked so far, the root first, each held open.
class Way {
public:
    // Way owns its descriptors; a copy would close them a second time.
    Way() = default;
    Way(const Way &) = delete;
    Way &operator=(const Way &) = delete;
    ~Way()
    {
        for (int fd : fds_)
            ::close(fd);
    }
    // Takes ownership of fd. Both lists grow and shrink together, and the root's entry has an
    // empty name.
    void Push(int fd, std::string name)
    {
        fds_.push_back(fd);
        names_.push_back(std::move(name));
    }
    void Up()
    {
        // The root is never popped, so ".." at the root stays there, as in the file system.
        if (fds_.size() > 1) {
            ::close(fds_.back());
            fds_.pop_back();
            names_.pop_back();
        }
    }
    void BackToRoot()
    {
        while (fds_.size() > 1)
            Up();
    }
    int Top() const { return fds_.back(); }
    // The top's handle, which the caller now owns.
    int TakeTop()
    {
        // The folders above stay in the list for the destructor to close.
        const int fd = fds_.back();
        fds_.pop_back();
        names_.pop_back();
        return fd;
    }
    std::string Path(const std::string &below = {}) const
    {
        std::string path;
        // Starts after the root's empty name: names "", "home", "x" with below "y" give
        // "/home/x/y".
        for (std::size_t i = 1; i < names_.size(); ++i)
            path += '/' + names_[i];
        if (!below.empty())
            path += '/' + below;
        return path.empty() ? "/" : path;
    }

private:
    std::vector<int> fds_;
    std::vector<std::string> names_;
};

// A failed fstat counts as not owned.
bool OwnedByUser(int fd)
{
    struct stat st { };
    return ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
}

} // namespace

// The owner can change a folder's entries, so it must be the user or root. Where group or others
// may write, the sticky bit must keep them from renaming or deleting entries that are not theirs:
// for a folder of root's, 0755 and 01777 pass, 0775 does not.
bool SafeAbove(unsigned user, unsigned owner, unsigned mode)
{
    return (owner == user || owner == 0) && (!(mode & (S_IWGRP | S_IWOTH)) || (mode & S_ISVTX));
}

// The assignment closes any descriptor it finds in fd_, so this relies on fd_ starting out
// negative.
SecureFolder::SecureFolder(SecureFolder &&other) noexcept { *this = std::move(other); }

SecureFolder &SecureFolder::operator=(SecureFolder &&other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        // Leaves -1 behind, so that only one object closes the descriptor.
        fd_ = std::exchange(other.fd_, -1);
        problem_ = other.problem_;
        error_ = other.error_;
        where_ = std::move(other.where_);
        couldBeMade_ = other.couldBeMade_;
    }
    return *this;
}

SecureFolder::~SecureFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// The caller must close the descriptor from now on; the destructor no longer will.
int SecureFolder::Release() { return std::exchange(fd_, -1); }

SecureFolder SecureFolder::Open(const std::string &path, bool create)
{
    SecureFolder result;
    // Moves result out, so anything else to be reported, such as couldBeMade_, must be set before
    // the call.
    const auto fail = [&result](FolderProblem problem, std::string where, int error = 0) {
        result.problem_ = problem;
        result.where_ = std::move(where);
        result.error_ = error;
        return std::move(result);
    };
    if (path.empty() || path[0] != '/')
        return fail(FolderProblem::Missing, path);
    const unsigned user = ::geteuid();
    Way way;
    const int root = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0)
        return fail(FolderProblem::SystemError, "/", errno);
    way.Push(root, {});
    std::deque<std::string> rest;
    // For "/" no names come out, the loop is skipped and the root itself is the result.
    Split(path, rest);
    int links = 0;
    bool rootChecked = false;
    while (!rest.empty()) {
        const std::string name = rest.front();
        rest.pop_front();
        if (name == ".")
            continue;
        if (name == "..") {
            way.Up();
            continue;
        }
        // The folder this step looks into must be safe from others.
        if (!rootChecked) {
            struct stat st { };
            if (::fstat(way.Top(), &st) != 0 || !SafeAbove(user, st.st_uid, st.st_mode))
                return fail(FolderProblem::UnsafeAbove, "/");
            rootChecked = true;
        }
        const bool last = rest.empty();
        struct stat st { };
        if (::fstatat(way.Top(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return fail(FolderProblem::SystemError, way.Path(name), errno);
            const bool ours = OwnedByUser(way.Top());
            if (!create || !ours) {
                // Can be true only when create was false: with create set, this branch is reached
                // only in a folder that is not the user's.
                result.couldBeMade_ = ours && ::faccessat(way.Top(), ".", W_OK | X_OK, AT_EACCESS) == 0;
                return fail(FolderProblem::Missing, way.Path(name));
            }
            // EEXIST means someone else made the entry in the meantime. Either way the name goes
            // back to the queue, and what is there passes the same checks as an entry found at
            // first.
            if (::mkdirat(way.Top(), name.c_str(), 0700) != 0 && errno != EEXIST)
                return fail(FolderProblem::SystemError, way.Path(name), errno);
            rest.push_front(name); // look at what is there now
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            // Links are followed on the way only; the last name must be the folder itself.
            if (last)
                return fail(FolderProblem::LinkInItsPlace, way.Path(name));
            // Whoever owns a link decides where it leads, so only the user's and root's are
            // followed. The count runs over the whole walk, which ends link loops at the 41st.
            if ((st.st_uid != user && st.st_uid != 0) || ++links > MostLinks)
                return fail(FolderProblem::UnsafeAbove, way.Path(name));
            char target[PATH_MAX];
            const ssize_t n = ::readlinkat(way.Top(), name.c_str(), target, sizeof target);
            // readlinkat cuts a long target short without an error, so a completely filled buffer
            // is taken as too long.
            if (n <= 0 || n >= static_cast<ssize_t>(sizeof target))
                return fail(FolderProblem::SystemError, way.Path(name), n < 0 ? errno : ENAMETOOLONG);
            const std::string to(target, static_cast<std::size_t>(n));
            // A relative target goes on from the folder holding the link, which is still the top.
            // With "c" left to walk, a link to "../x" makes the queue "..", "x", "c".
            if (to[0] == '/')
                way.BackToRoot();
            Split(to, rest);
            continue;
        }
        if (!S_ISDIR(st.st_mode))
            return fail(FolderProblem::NotAFolder, way.Path(name));
        // O_NOFOLLOW covers a link put here since fstatat: the open then fails and is reported as
        // NotAFolder.
        const int fd = ::openat(way.Top(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return fail(errno == ELOOP || errno == ENOTDIR ? FolderProblem::NotAFolder : FolderProblem::SystemError,
                        way.Path(name), errno);
        way.Push(fd, name);
        // What was opened counts, not what was looked at before.
        if (!last && (::fstat(fd, &st) != 0 || !SafeAbove(user, st.st_uid, st.st_mode)))
            return fail(FolderProblem::UnsafeAbove, way.Path());
    }
    result.fd_ = way.TakeTop();
    return result;
}

} // namespace hv
