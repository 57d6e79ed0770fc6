#pragma once

#include <string>

namespace engine {

/// Holds back what C libraries print straight to the standard error stream while it lives, so
/// a caller can replace a flood of low-level complaints (an audio library's dozen lines when
/// there is no sound card) with one line of its own. What was held back is handed over by
/// finish(); nothing is lost: a caller that does not want to replace it prints it.
class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    /// Restores the stream and returns what was written to it meanwhile. Later calls return "".
    std::string finish();

private:
    int m_savedFd = -1;
    int m_captureFd = -1;
};

} // namespace engine
