#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Fuzz targets whose reader goes through the asset search path write each input into a private
// folder laid out like an asset folder; this keeps one per process.
namespace fuzzsupport {

/// The folder (created on first use, removed at exit) that is the only asset search path.
const std::string& assetFolder();
/// Writes `size` bytes as `name` inside the asset folder.
void writeAsset(const std::string& name, const std::uint8_t* data, std::size_t size);
/// Writes a small valid RGBA picture as `name` inside the asset folder.
void writePicture(const std::string& name, int width, int height);
/// Forgets the missing and broken names reported so far, which would otherwise grow with every
/// input that names a new file.
void forgetReports();
/// Keeps the engine's log quiet: readers log every broken input, which would drown the fuzzer.
void silenceLog();

} // namespace fuzzsupport
