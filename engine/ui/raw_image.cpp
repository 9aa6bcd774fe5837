// Raw images: native size and the quad they draw.
#include "engine/ui/raw_image.h"

#include <cmath>

namespace engine {

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    const Texture2D* t = texture.valid() ? ImageStore::Get(texture) : nullptr;
    if (!rt || !t) return;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {std::round(static_cast<float>(t->width) * uvRect.width),
                     std::round(static_cast<float>(t->height) * uvRect.height)};
}

void RawImage::AddDrawCommands(DrawList& list, const WidgetLayout& layout) const {
    const Color c = drawColor();
    if (c.a <= 0) return;
    DrawCommand& cmd = BeginQuad(list, layout, layout.rect);
    cmd.texture = texture;
    // uvRect counts from the bottom-left; the draw list's v counts from the top row.
    cmd.uv = {uvRect.xMin(), 1 - uvRect.yMax(), uvRect.xMax(), 1 - uvRect.yMin()};
}

}  // namespace engine
