// Draws the interface over the 3D view: the widget canvases, then the
// immediate-mode pass, as batched triangles from UiGeometry, sampling the
// image-store pictures (atlas pages) and the font atlas.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/desktop/font_atlas.h"
#include "engine/desktop/gl_program.h"
#include "engine/desktop/render_counters.h"
#include "engine/desktop/texture_cache.h"
#include "engine/desktop/ui_geometry.h"
#include "engine/ui/draw_list.h"

namespace engine {

class UiRenderer {
  public:
    UiRenderer() = default;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Builds the widget shader and uploads the font atlas (`font` may be null: no text).
    bool Init(GlslDialect dialect, TextureCache& textures, std::shared_ptr<const FontAtlas> font,
              std::string& error);
    void Release();
    /// Draws a quad with each kind of widget texture (white, font, a clamped
    /// picture) into the bound framebuffer behind the first frame shown, so that a
    /// software rasteriser compiles those shaders then (see SceneRenderer::WarmUp).
    void WarmUp(int width, int height);

    /// Starts a frame's interface for a screen of `width` × `height` pixels.
    void Begin(int width, int height);
    /// Adds one draw list (drawn in the order lists are added).
    void Add(const DrawList& list);
    /// Draws what was added, over whatever the framebuffer holds.
    void End(RenderCounters& counters);

    const UiGeometry& geometry() const { return geometry_; }

  private:
    /// The widget pass's state, program and vertex buffer, for a target of width × height pixels.
    void BindPass(int width, int height);

    TextureCache* textures_ = nullptr;
    std::shared_ptr<const FontAtlas> font_;
    GlProgram program_;
    GLint inverseScreen_ = -1;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, fontTexture_ = 0;
    int width_ = 0, height_ = 0;
    UiGeometry geometry_;
    UiGeometry::Sources sources_;
};

}  // namespace engine
