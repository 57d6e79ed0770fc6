#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

enum class LogLevel
{
    debug,
    info,
    warning,
    error,
};

/// The one logging facility: every line carries its level, source file and line.
/// A sink can be installed (tests collect lines, or make warnings fatal); the default sink writes
/// to standard error.
class Log
{
public:
    using Sink = std::function<void(LogLevel, const char* file, int line, const std::string& message)>;

    static void write(LogLevel level, const char* file, int line, const char* format, ...)
        __attribute__((format(printf, 4, 5)));

    /// Replaces the sink; returns the previous one so a test can put it back.
    static Sink setSink(Sink sink);

    /// Lines below this level are dropped (default: info).
    static void setMinimumLevel(LogLevel level);
};

} // namespace engine

#define ENGINE_LOG_DEBUG(...) ::engine::Log::write(::engine::LogLevel::debug, __FILE__, __LINE__, __VA_ARGS__)
#define ENGINE_LOG_INFO(...) ::engine::Log::write(::engine::LogLevel::info, __FILE__, __LINE__, __VA_ARGS__)
#define ENGINE_LOG_WARNING(...)                                                                              \
    ::engine::Log::write(::engine::LogLevel::warning, __FILE__, __LINE__, __VA_ARGS__)
#define ENGINE_LOG_ERROR(...) ::engine::Log::write(::engine::LogLevel::error, __FILE__, __LINE__, __VA_ARGS__)
