/*
 * Forks one child process per job, keeps a limited number of them running, and collects what each
 * child writes into its own pipe. The parent alternates between filling free slots and polling the
 * open pipes. A job ends when its pipe reaches end of file; the child is then reaped and its text
 * stored under the job's index, so the returned list follows job order whichever child finishes
 * first.
 */
#include "tools/bot/Workers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bot {

namespace {

struct Child
{
    pid_t pid = -1;
    int fd = -1;
    std::size_t index = 0;
    std::string text;
};

void writeAll(int fd, const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        // write may take only part of the text, so the loop goes on from what was accepted.
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        at += static_cast<std::size_t>(n);
    }
}

} // namespace

std::vector<std::string> Workers::run(std::size_t count, int processes, const Job& job, const Done& done)
{
    std::vector<std::string> results(count);
    std::vector<Child> running;
    std::size_t next = 0;
    // Text still buffered here would be copied into each child by fork, and the child's own fflush
    // would print it again.
    std::fflush(stdout);
    std::fflush(stderr);
    while (next < count || !running.empty()) {
        while (next < count && static_cast<int>(running.size()) < std::max(1, processes)) {
            int pipeFds[2];
            if (::pipe(pipeFds) != 0) {
                std::perror("bot: pipe");
                return results;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(pipeFds[0]);
                const std::string text = job(next);
                writeAll(pipeFds[1], text);
                ::close(pipeFds[1]);
                std::fflush(stdout);
                ::_exit(0);
            }
            ::close(pipeFds[1]);
            if (pid < 0) {
                std::perror("bot: fork");
                ::close(pipeFds[0]);
                return results;
            }
            running.push_back({pid, pipeFds[0], next, {}});
            ++next;
        }
        std::vector<pollfd> fds;
        for (const Child& c : running) {
            fds.push_back({c.fd, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
            std::perror("bot: poll");
            return results;
        }
        // Backwards, since erasing an ended child shifts only entries already handled, so fds[i]
        // and running[i] stay the same child.
        for (std::size_t i = fds.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                continue;
            }
            Child& c = running[i];
            char buffer[65536];
            const ssize_t n = ::read(c.fd, buffer, sizeof buffer);
            if (n > 0) {
                c.text.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) {
                continue;
            }
            ::close(c.fd);
            int status = 0;
            ::waitpid(c.pid, &status, 0);
            // Text received before a crash is dropped, so a caller gets a whole result or an empty
            // one.
            results[c.index] = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? c.text : std::string();
            if (done) {
                done(c.index, results[c.index]);
            }
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return results;
}

} // namespace bot
