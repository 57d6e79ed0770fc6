#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Renderer.h"
#include "engine/platform/DesignViewport.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture;

/// Draws the scene through an SDL renderer: the design area (800 × 480 points, origin
/// bottom-left) is stretched to the whole output in both directions (or, keeping its aspect,
/// fitted between bars), and the triangles of one texture go out together in one
/// SDL_RenderGeometry call: consecutive ones, and also a later one that shares no pixel with
/// what was drawn in between (the frame comes out the same, in fewer calls). The same class serves the window
/// and the software renderer of headless screenshots, so both draw the same pixels at the design size
/// (nearest sampling); a window of another size samples linearly.
class SdlRenderer : public Renderer
{
public:
    /// Does not own `renderer`; `presents` says whether endFrame shows the frame (a window).
    SdlRenderer(SDL_Renderer* renderer, const Size& designSize, bool presents);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame() override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void endFrame() override;

    /// The design size the output is stretched from (follows the director's window size).
    void setDesignSize(const Size& size) { m_designSize = size; }
    /// Keeps the design's aspect with bars (full screen) instead of stretching it over the output.
    void setKeepAspect(bool keep) { m_keepAspect = keep; }
    /// Where the last frame put the design area in the output.
    const DesignViewport& viewport() const { return m_viewport; }

    /// Reads the next finished frame back (before it is presented), at endFrame.
    void captureNextFrame() { m_captureRequested = true; }
    /// The last captured frame: RGBA rows from the top, output size. Empty when it failed
    /// (`lastCaptureError` says why).
    const std::vector<std::uint8_t>& capturedPixels() const { return m_captured; }
    int capturedWidth() const { return m_capturedWidth; }
    int capturedHeight() const { return m_capturedHeight; }
    const std::string& lastCaptureError() const { return m_captureError; }

    /// SDL_RenderGeometry calls in the last frame (how well batching worked).
    int lastFrameBatchCount() const { return m_lastBatchCount; }

    SDL_Renderer* sdlRenderer() const { return m_renderer; }

private:
    struct Batch
    {
        Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        // The output pixels the batch may touch.
        float minX = 0;
        float minY = 0;
        float maxX = 0;
        float maxY = 0;
    };
    // How many of the latest batches a quad may look back over for one of its texture.
    static constexpr std::size_t kBatchLookBack = 8;

    void addToBatch(Texture* texture);
    void flush();
    void drawBatch(Batch& batch);
    void capture();

    SDL_Renderer* m_renderer;
    Size m_designSize;
    bool m_presents;
    bool m_software = false;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    bool m_keepAspect = false;
    DesignViewport m_viewport;
    // The triangles of the call being submitted.
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    // The frame's batches, drawn in order at its end; the first m_openBatches are in use. They
    // keep their storage from frame to frame.
    std::vector<Batch> m_batches;
    std::size_t m_openBatches = 0;
    int m_batchCount = 0;
    int m_lastBatchCount = 0;
    bool m_captureRequested = false;
    std::vector<std::uint8_t> m_captured;
    int m_capturedWidth = 0;
    int m_capturedHeight = 0;
    std::string m_captureError;
};

} // namespace engine
