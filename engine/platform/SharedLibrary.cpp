/*
 * Opens a library through SDL and looks up symbols in it; a failed open leaves a null handle, and
 * symbol() then returns early so the opening error stays readable.
 */
#include "engine/platform/SharedLibrary.h"

#include <SDL_error.h>
#include <SDL_loadso.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* fileName) : m_handle(SDL_LoadObject(fileName))
{
    if (!m_handle) {
        m_error = std::string("cannot load ") + fileName + ": " + SDL_GetError();
    }
}

void* SharedLibrary::symbol(const char* name)
{
    if (!m_handle) {
        return nullptr;
    }
    void* address = SDL_LoadFunction(m_handle, name);
    if (!address) {
        m_error = std::string("no ") + name + ": " + SDL_GetError();
    }
    return address;
}

} // namespace engine
