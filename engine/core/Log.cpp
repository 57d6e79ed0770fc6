/*
 * Formats printf-style messages and hands them to one replaceable sink, standard error by default.
 * The sink and the minimum level live in function-local statics, so they are set up on first use,
 * even when that happens during static initialisation.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

const char* levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::debug:
        return "debug";
    case LogLevel::info:
        return "info";
    case LogLevel::warning:
        return "warning";
    case LogLevel::error:
        return "error";
    }
    return "?";
}

void writeToStandardError(LogLevel level, const char* file, int line, const std::string& message)
{
    // "a/b/Foo.cpp" is printed as "Foo.cpp"; a path without a slash is printed whole.
    const char* slash = std::strrchr(file, '/');
    std::fprintf(stderr, "[%s] %s:%d: %s\n", levelName(level), slash ? slash + 1 : file, line,
                 message.c_str());
}

Log::Sink& currentSink()
{
    static Log::Sink sink = writeToStandardError;
    return sink;
}

LogLevel& minimumLevel()
{
    static LogLevel level = LogLevel::info;
    return level;
}

} // namespace

void Log::write(LogLevel level, const char* file, int line, const char* format, ...)
{
    // Checked before formatting, so filtered messages cost little.
    if (level < minimumLevel()) {
        return;
    }
    va_list args;
    va_start(args, format);
    // Measuring uses up an argument list, so it runs on a copy and `args` stays fresh for the real
    // formatting.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) {
        // The extra byte is for the terminator, which the string already has room for: "abc" needs
        // 4.
        std::vsnprintf(message.data(), message.size() + 1, format, args);
    }
    va_end(args);
    // An empty sink discards messages.
    if (currentSink()) {
        currentSink()(level, file, line, message);
    }
}

Log::Sink Log::setSink(Sink sink)
{
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void Log::setMinimumLevel(LogLevel level)
{
    minimumLevel() = level;
}

} // namespace engine
