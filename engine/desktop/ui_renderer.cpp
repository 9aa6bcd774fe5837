// The interface pass: one vertex and index upload per frame, one draw per batch.
#include "engine/desktop/ui_renderer.h"

#include "engine/desktop/builtin_shaders.h"
#include "engine/desktop/gpu_mesh_cache.h"

namespace engine {

// Sets up what lasts across frames: shader, vertex layout, font texture and the lookups handed to
// UiGeometry. It needs a current GL context, and since only a pointer to `textures` is kept, the
// cache must outlive its use here. A failed shader build returns before any buffer or texture is
// created.
bool UiRenderer::Init(GlslDialect dialect, TextureCache& textures, std::shared_ptr<const FontAtlas> font,
                      std::string& error) {
    textures_ = &textures;
    font_ = std::move(font);
    if (!program_.Build("ui", dialect, BuiltinShaders::UiVertex(), BuiltinShaders::UiFragment(), error))
        return false;
    inverseScreen_ = program_.Uniform("uInverseScreen");
    glUseProgram(program_.id());
    // A sampler's unit is stored in the program, so setting it once is enough, but the program has
    // to be in use at that moment. Unit 0 matches the glActiveTexture calls in WarmUp and End.
    glUniform1i(program_.Uniform("uTexture"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array records the attribute pointers and the index buffer binding, but not the
    // GL_ARRAY_BUFFER binding. That is why BindPass binds the vertex buffer again before an upload
    // and leaves the index buffer alone.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(kAttribUv);
    glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(kAttribColor);
    // GL_TRUE scales the bytes to 0..1 for the shader, so 255 arrives as 1.0 and 51 as 0.2.
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);

    if (font_ && font_->loaded()) {
        glGenTextures(1, &fontTexture_);
        glBindTexture(GL_TEXTURE_2D, fontTexture_);
        // Rows of one-byte texels are tightly packed. With GL's default alignment of 4, a
        // 510-texel row would be read as 512 bytes and the glyphs would come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_->width(), font_->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     font_->alpha().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Coverage in red reads as white with that alpha, so glyphs take the text colour.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    }

    // The lookups run while Add builds geometry, not here. They capture `this`, which stays right
    // because the class cannot be copied.
    sources_.picture = [this](TextureHandle h) {
        UiTexture t = textures_->Ui(h);
        return UiPicture{t.texture, t.u0, t.v0, t.u1, t.v1};
    };
    sources_.whiteTexel = [this](uint32_t texture, float& u, float& v) {
        // The font texture is made by this class and not by the cache, so its white texel comes
        // from the atlas. With one, a solid quad can stay in a batch of glyphs.
        if (texture == fontTexture_ && font_) return font_->WhiteTexel(u, v);
        return textures_->WhiteTexel(texture, u, v);
    };
    // UiGeometry gets a bare pointer; `font_` shares ownership and keeps the atlas alive behind
    // it.
    sources_.font = font_ && font_->loaded() ? font_.get() : nullptr;
    sources_.fontTexture = fontTexture_;
    return true;
}

// Needs the GL context still current. glDeleteBuffers ignores zero names, so the buffers need no
// test, and zeroing the ids keeps a later call from deleting names GL may have reused.
void UiRenderer::Release() {
    program_.Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    GLuint buffers[] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    vao_ = vertexBuffer_ = indexBuffer_ = fontTexture_ = 0;
}

void UiRenderer::BindPass(int width, int height) {
    // Widgets draw over everything, in order, blended; no depth.
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // A source alpha of 0.25 gives a quarter of the new colour plus three quarters of what is
    // there, so the result depends on draw order.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    // Both sizes are divisors here, so WarmUp and End return early unless width and height are
    // positive.
    glUniform2f(inverseScreen_, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
}

void UiRenderer::WarmUp(int width, int height) {
    if (width <= 0 || height <= 0) return;
    const UiVertex quad[4] = {{0, 0, 0, 0, {255, 255, 255, 255}},
                              {8, 0, 1, 0, {255, 255, 255, 255}},
                              {0, 8, 0, 1, {255, 255, 255, 255}},
                              {8, 8, 1, 1, {255, 255, 255, 255}}};
    // Two triangles that share the diagonal from corner 1 to corner 2.
    const uint32_t indices[6] = {0, 1, 2, 2, 1, 3};
    // A widget picture's texture: clamped, no mipmaps, like the atlas pages.
    GLuint picture = 0;
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &picture);
    glBindTexture(GL_TEXTURE_2D, picture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    BindPass(width, height);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    // Zero names are skipped, as when no font was loaded.
    for (GLuint texture : {textures_->white(), fontTexture_, picture}) {
        if (!texture) continue;
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Depth writes go back on before the clear, because glClear obeys the depth mask. The clear
    // then wipes the test quads from the target.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Waits until the GPU work is done, so its cost falls here and not in a later frame.
    glFinish();
    glDeleteTextures(1, &picture);
}

void UiRenderer::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    geometry_.Clear();
    // All four corners sit at the picture's centre, so every pixel of a solid quad samples the
    // same point.
    sources_.solid = UiPicture{textures_->white(), 0.5f, 0.5f, 0.5f, 0.5f};
}

// The height comes from Begin, so Begin must run first in each frame.
void UiRenderer::Add(const DrawList& list) {
    geometry_.Append(list, static_cast<float>(height_), sources_);
}

void UiRenderer::End(RenderCounters& counters) {
    // With nothing to draw, GL state and the counters stay untouched.
    if (geometry_.indices().empty() || width_ <= 0 || height_ <= 0) return;
    BindPass(width_, height_);
    // New storage each frame lets the driver avoid waiting for draws that still read the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry_.vertices().size() * sizeof(UiVertex)),
                 geometry_.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry_.indices().size() * sizeof(uint32_t)),
                 geometry_.indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& b : geometry_.batches()) {
        if (b.indexCount == 0) continue;
        glBindTexture(GL_TEXTURE_2D, b.texture);
        // With an index buffer bound, the last argument is a byte offset: firstIndex 600 becomes
        // 2400.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
        ++counters.drawCalls;
        counters.triangles += b.indexCount / 3;
    }
    glBindVertexArray(0);
    // Only blending and depth writes are put back. Depth test, culling, scissor test, viewport and
    // program stay as BindPass set them, so a following pass must set its own.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
