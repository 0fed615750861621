// A file descriptor that closes itself, so no way out of a function, a throw
// included, leaves one open.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zolvar {

class Fd {
public:
    explicit Fd(int fd = -1) noexcept : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

    // Closes it now: 0, or the system's error of the close, for a caller that must
    // know. Closing a guard that holds nothing does nothing and leaves errno alone.
    int Close() noexcept {
        if (fd_ < 0) return 0;
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 ? 0 : errno;
    }

    // Hands the descriptor to whatever closes it from now on (fdopendir, say).
    int Release() noexcept { return std::exchange(fd_, -1); }

private:
    int fd_;
};

}  // namespace zolvar
