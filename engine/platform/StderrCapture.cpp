#include "engine/platform/StderrCapture.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace engine {

StderrCapture::StderrCapture()
{
#ifdef __EMSCRIPTEN__
    // In the browser, standard error is the console: moving it away and back loses it for the
    // rest of the run, and no audio library there prints anything to drop.
    return;
#endif
    // An unnamed temporary file rather than a pipe: a pipe would block the writer once full.
    std::FILE* file = std::tmpfile();
    if (!file) {
        return;
    }
    m_captureFd = ::dup(::fileno(file));
    std::fclose(file);
    std::fflush(stderr);
    m_savedFd = ::dup(STDERR_FILENO);
    if (m_captureFd < 0 || m_savedFd < 0 || ::dup2(m_captureFd, STDERR_FILENO) < 0) {
        if (m_savedFd >= 0) {
            ::close(m_savedFd);
        }
        if (m_captureFd >= 0) {
            ::close(m_captureFd);
        }
        m_savedFd = m_captureFd = -1;
    }
}

StderrCapture::~StderrCapture()
{
    const std::string left = finish();
    if (!left.empty()) {
        std::fputs(left.c_str(), stderr);
    }
}

std::string StderrCapture::finish()
{
    if (m_savedFd < 0) {
        return {};
    }
    std::fflush(stderr);
    ::dup2(m_savedFd, STDERR_FILENO);
    ::close(m_savedFd);
    m_savedFd = -1;
    std::string text;
    if (::lseek(m_captureFd, 0, SEEK_SET) == 0) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(m_captureFd, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(m_captureFd);
    m_captureFd = -1;
    return text;
}

} // namespace engine
