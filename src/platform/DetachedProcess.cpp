#include "platform/DetachedProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace
{
// The program's path: as given when it holds a "/", else the first
// executable of that name in PATH; empty when there is none.
std::string resolveProgram (const juce::String& program)
{
    if (program.isEmpty())
        return {};
    if (program.containsChar ('/'))
        return program.toStdString();

    const auto* path = std::getenv ("PATH");
    for (const auto& folder : juce::StringArray::fromTokens (path != nullptr ? path : "/usr/bin:/bin", ":", {}))
    {
        const auto candidate = (folder.isEmpty() ? juce::String (".") : folder) + "/" + program;
        if (::access (candidate.toRawUTF8(), X_OK) == 0)
            return candidate.toStdString();
    }
    return {};
}

// Closes every descriptor from `first` on except `keep`. Only system calls:
// this runs between fork and exec.
void closeDescriptorsFrom (int first, int keep, int limit)
{
#ifdef SYS_close_range
    if (keep > first)
        ::syscall (SYS_close_range, (unsigned) first, (unsigned) keep - 1, 0u);
    if (::syscall (SYS_close_range, (unsigned) keep + 1, ~0u, 0u) == 0)
        return;
#endif
    for (int fd = first; fd < limit; ++fd)
        if (fd != keep)
            ::close (fd);
}

bool readAll (int fd, void* data, size_t size)
{
    auto* bytes = static_cast<char*> (data);
    size_t done = 0;
    while (done < size)
    {
        const auto n = ::read (fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += (size_t) n;
    }
    return true;
}
} // namespace

bool DetachedProcess::start (const juce::StringArray& arguments)
{
    if (arguments.isEmpty())
        return false;

    const auto program = resolveProgram (arguments[0]);
    if (program.empty())
        return false;

    // Everything the child needs is built before fork: after it, only system
    // calls are safe in a process that runs other threads.
    std::vector<std::string> storage;
    for (const auto& argument : arguments)
        storage.push_back (argument.toStdString());
    std::vector<char*> argv;
    for (auto& argument : storage)
        argv.push_back (argument.data());
    argv.push_back (nullptr);
    const auto limit = (int) juce::jlimit (256L, 65536L, ::sysconf (_SC_OPEN_MAX));

    // The grandchild reports a failed exec through this pipe; a successful
    // exec closes it.
    int errorPipe[2];
    if (::pipe2 (errorPipe, O_CLOEXEC) != 0)
        return false;

    const auto child = ::fork();
    if (child < 0)
    {
        ::close (errorPipe[0]);
        ::close (errorPipe[1]);
        return false;
    }

    if (child == 0)
    {
        // The middle process exits at once, so the program is adopted by the
        // system and never waits as a zombie on us.
        const auto grandchild = ::fork();
        if (grandchild == 0)
        {
            ::setsid();
            sigset_t none;
            sigemptyset (&none);
            ::sigprocmask (SIG_SETMASK, &none, nullptr);
            closeDescriptorsFrom (3, errorPipe[1], limit);
            ::execve (program.c_str(), argv.data(), environ);
            const int error = errno;
            [[maybe_unused]] const auto written = ::write (errorPipe[1], &error, sizeof (error));
            ::_exit (127);
        }
        ::_exit (grandchild < 0 ? 1 : 0);
    }

    ::close (errorPipe[1]);
    int status = 0;
    while (::waitpid (child, &status, 0) < 0 && errno == EINTR)
    {
    }

    int execError = 0;
    const auto failed = readAll (errorPipe[0], &execError, sizeof (execError));
    ::close (errorPipe[0]);

    return WIFEXITED (status) && WEXITSTATUS (status) == 0 && ! failed;
}
