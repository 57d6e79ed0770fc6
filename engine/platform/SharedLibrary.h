#pragma once

#include <string>

namespace engine {

/// A shared library opened by its file name at run time, for the libraries only some runs need:
/// linked into the program, each would be loaded (with everything it links in turn) at every
/// start, which is most of a headless run's start-up. The library is never closed: decoders
/// keep threads and exit handlers of their own, and the process ends soon after anyway.
class SharedLibrary
{
public:
    /// Opens `fileName` (a library's soname); isOpen() says whether it was found.
    explicit SharedLibrary(const char* fileName);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool isOpen() const { return m_handle != nullptr; }
    /// Why opening or the last bind() failed; empty while all went well.
    const std::string& error() const { return m_error; }

    /// Points `function` at the library's symbol `name`; false (and error() says which) when the
    /// library is not open or has no such symbol.
    template <typename Function> bool bind(Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(symbol(name));
        return function != nullptr;
    }

private:
    void* symbol(const char* name);

    void* m_handle = nullptr;
    std::string m_error;
};

/// A library's table of functions, filled once: complete when the library and every function the
/// table names were found; otherwise `error` says which was missing.
template <typename Functions> struct FunctionTable
{
    Functions functions;
    bool complete = false;
    std::string error;

    /// The table, or null when it is incomplete; `why` gets the error either way.
    const Functions* completeOrNull(std::string& why) const
    {
        why = error;
        return complete ? &functions : nullptr;
    }
};

} // namespace engine
