// The picture store: handles by name, replacement in place, and pointers that
// stay valid while other pictures are added (a level paints on its loading worker).
#include <gtest/gtest.h>

#include "engine/render/image_store.h"

using namespace engine;

TEST(ImageStoreTest, PointersStayValidWhileManyPicturesAreAdded) {
    TextureHandle first = ImageStore::Solid("test/store-first", 2, 2, Color::Red());
    const Texture2D* kept = ImageStore::Get(first);
    ASSERT_NE(kept, nullptr);
    for (int i = 0; i < 2000; ++i)
        ImageStore::Solid("test/store-filler-" + std::to_string(i), 1, 1, Color::Blue());
    EXPECT_EQ(kept, ImageStore::Get(first));
    EXPECT_EQ(kept->name, "test/store-first");
    EXPECT_EQ(kept->pixels[0], 255);
}

TEST(ImageStoreTest, SameNameReplacesUnderTheSameHandleAndUnknownHandlesAreNull) {
    TextureHandle a = ImageStore::Solid("test/store-same", 2, 2, Color::Red());
    uint32_t version = ImageStore::Get(a)->version;
    TextureHandle b = ImageStore::Solid("test/store-same", 4, 4, Color::Green());
    EXPECT_EQ(a, b);
    EXPECT_EQ(ImageStore::Get(b)->width, 4);
    EXPECT_GT(ImageStore::Get(b)->version, version) << "a new version asks the renderer to upload again";
    EXPECT_EQ(ImageStore::Find("test/store-same"), a);
    EXPECT_EQ(ImageStore::Get(TextureHandle{}), nullptr);
    EXPECT_EQ(ImageStore::Get(TextureHandle{0xfffffffu}), nullptr);
}
