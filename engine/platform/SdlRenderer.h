#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Renderer.h"
#include "engine/core/Texture.h"
#include "engine/platform/DesignViewport.h"
#include "engine/platform/SdlTexture.h"
#include "engine/platform/TextureAtlas.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SdlTexture;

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
    /// `output` is the surface SDL's software renderer `renderer` draws on, when it is one made over
    /// a surface (a software renderer of a window draws on the window's surface): the copies SDL
    /// would blit (upright pictures drawn texel for texel; where the colours are in the window's
    /// order also tinted, stretched, turned and mirrored ones) are then blended onto it here, in
    /// SDL's arithmetic but several pixels at a time (PixelBlender), in their place in the drawing
    /// order.
    SdlRenderer(SDL_Renderer* renderer, const Size& designSize, bool presents, SDL_Surface* output = nullptr);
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

    /// Keeps the first layers of the frame that stay the same from frame to frame (a map's ground
    /// and tiles under everything that moves) in a picture of their own, with pixels in `format`
    /// (the output's, so that drawing into it blends exactly as drawing on the output does), and
    /// starts each frame with one opaque copy of that picture instead of drawing them again. The
    /// frame comes out the same. Off by default.
    void setLayerCache(bool on, std::uint32_t format);
    /// Draws only the part of an upright picture shown texel for texel (at the design size) that
    /// holds visible texels: the fully transparent edges around a sprite in its sheet change no
    /// pixel, but a software rasteriser pays for every one. The frame comes out the same. Off by
    /// default.
    void setTrimTransparentEdges(bool on) { m_trimEdges = on; }

    /// Puts the pictures read from files that fit into a few big pages (a TextureAtlas), so that
    /// sprites of different sheets drawn one after another go out in one call. The frame comes
    /// out the same. Off by default; pictures already uploaded stay where they are.
    void setPicturesSideBySide(bool on);
    /// The pages of pictures side by side (0 when off).
    std::size_t atlasPageCount() const { return m_atlas ? m_atlas->pageCount() : 0; }

    /// Whether copies are blended here where they can be (the default) or all left to SDL (to
    /// compare the two).
    void setBlendingCopies(bool on) { m_blendingCopies = on; }
    /// How many copies the last frame blended here instead of through SDL.
    int lastFrameBlendedCopies() const { return m_lastBlendedCopies; }

    /// How many of the last frame's submissions came from the layer cache (0: none).
    int lastFrameCachedSubmissions() const { return m_lastCachedSubmissions; }

    SDL_Renderer* sdlRenderer() const { return m_renderer; }

private:
    // A batch's triangles are the logged submissions that joined it, chained in order (in
    // m_pieces), so that no batch keeps storage of its own that would grow frame after frame.
    struct Piece
    {
        std::size_t submission = 0;
        std::size_t next = SIZE_MAX;
    };
    struct Batch
    {
        Texture* texture = nullptr;
        // One turned or mirrored picture, drawn as a rotated copy (SDL's software renderer only).
        bool turned = false;
        std::size_t firstPiece = SIZE_MAX;
        std::size_t lastPiece = SIZE_MAX;
        std::size_t indexCount = 0;
        // The output pixels the batch may touch.
        float minX = 0;
        float minY = 0;
        float maxX = 0;
        float maxY = 0;
    };
    // How many of the latest batches a quad may look back over for one of its texture.
    static constexpr std::size_t kBatchLookBack = 8;
    // How much pixel memory the new pictures decoded side by side at a time may take.
    static constexpr std::size_t kDecodeBudgetBytes = std::size_t{48} * 1024 * 1024;
    // How many frames a lead longer than the one that last broke the cache must hold.
    static constexpr int kFramesBeforeGrowing = 60;

    // One drawTriangles call as the output will draw it, kept for the layer cache.
    struct Submission
    {
        Texture* texture = nullptr;
        bool turned = false;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };
    // The submissions of one frame, in order.
    struct FrameLog
    {
        std::vector<Submission> submissions;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        void clear();
    };

    void submit(Texture* texture, bool turned = false);
    // Gives an upright quad in m_vertices running the texture's way and drawn texel for texel whole
    // texels as wide as its pixels.
    void snapToWholeTexels(Texture* texture);
    // Shrinks the quad in m_vertices (upright, running the texture's way) to its visible texels;
    // false when nothing of it is visible.
    bool trimQuad(Texture* texture);
    void addToBatch(std::size_t submission);
    void drawTurned(const Batch& batch, SDL_Texture* texture);
    void flush();
    bool waitsForDecoding(const Texture* texture) const;
    void decodeAhead(std::size_t batch);
    void batchLogged(std::size_t from, std::size_t to);
    // How many leading submissions of this frame are the same as the last frame's.
    std::size_t sameLeadingSubmissions() const;
    float loggedArea(std::size_t count) const;
    bool drawIntoCache(std::size_t count);
    void dropCache();
    void finishLoggedFrame();
    // The SDL texture a batch draws from and where its picture is in it; false when the picture
    // has nothing to draw from.
    bool resolve(const Batch& batch, SDL_Texture*& texture, SdlTexture::Placement& placement);
    // Adds a batch's triangles to the call being gathered, its texture coordinates moved into
    // its page when it is in one.
    void appendToMerged(const Batch& batch, const SdlTexture::Placement& placement);
    void drawMerged();
    // Draws the call being gathered with the copies SDL would blit (unscaled or stretched) blended
    // here instead; false when its texture's texels cannot be read (SDL draws all of it then).
    bool drawMergedBlending();
    // The surface this frame's copies are blended onto (null: SDL draws them).
    SDL_Surface* blendTarget() const;
    // Blends a turned or mirrored copy here as SDL_RenderCopyEx would draw it; false when SDL must.
    bool blendTurned(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, double degrees,
                     SDL_RendererFlip flip, const SDL_Color& color);
    // Whether texels of `format` blend here onto the target, plainly and tinted.
    void checkBlendFormat(std::uint32_t format);
    void capture();

    SDL_Renderer* m_renderer;
    Size m_designSize;
    bool m_presents;
    bool m_software = false;
    // The pixel format textures are uploaded in (unknown: as decoded).
    std::uint32_t m_textureFormat = SDL_PIXELFORMAT_UNKNOWN;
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
    // The layer cache: the first m_cachedCount submissions of the last frame, drawn in m_cache.
    bool m_cacheEnabled = false;
    std::uint32_t m_cacheFormat = 0;
    FrameLog m_log;
    FrameLog m_previousLog;
    SDL_Texture* m_cache = nullptr;
    int m_cacheWidth = 0;
    int m_cacheHeight = 0;
    bool m_cacheKeepAspect = false;
    std::size_t m_cachedCount = 0;
    // The textures the cached pictures came from, held so that none is replaced by another at its
    // address while the cache stands for it.
    std::vector<RefPtr<Texture>> m_cachedTextures;
    // The unchanged lead of the last frame, which becomes the cache when the next one keeps it too.
    std::size_t m_candidateCount = 0;
    // For how many frames in a row the lead has reached past where the cache last broke.
    int m_longFrames = 0;
    // The lead of the frame that last broke the cache (none: SIZE_MAX).
    std::size_t m_brokenAt = SIZE_MAX;
    int m_lastCachedSubmissions = 0;
    std::vector<SdlTexture*> m_firstUploads;
    bool m_trimEdges = false;
    std::vector<Piece> m_pieces;
    // The call being gathered from consecutive batches on one texture.
    struct Merged
    {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    } m_merged;
    SDL_Texture* m_mergedTexture = nullptr;
    std::unique_ptr<TextureAtlas> m_atlas;
    bool m_useAtlas = false;
    // Blending copies here: the surface given, or the software window's; this frame's target, the
    // part of it drawn on, and whether the frame draws into the layer cache now.
    bool m_blendingCopies = true;
    SDL_Surface* m_givenOutput = nullptr;
    SDL_Window* m_softwareWindow = nullptr;
    SDL_Surface* m_blendTarget = nullptr;
    SDL_Rect m_blendClip{};
    bool m_drawingIntoCache = false;
    int m_blendedCopies = 0;
    int m_lastBlendedCopies = 0;
    // The texture format last asked about, and whether it blends onto the target here.
    std::uint32_t m_blendFormat = SDL_PIXELFORMAT_UNKNOWN;
    std::uint32_t m_blendTargetFormat = SDL_PIXELFORMAT_UNKNOWN;
    bool m_blendFormatWorks = false;
    bool m_tintFormatWorks = false;
    // The texels of the last turned copy blended here, turned and side by side before the turn.
    std::vector<std::uint32_t> m_turnedTexels;
    std::vector<std::uint32_t> m_croppedTexels;
    // A row of a stretched copy's texels.
    std::vector<std::uint32_t> m_stretchedRow;
    // The triangles of the call being drawn that are left to SDL.
    std::vector<int> m_sdlIndices;
};

} // namespace engine
