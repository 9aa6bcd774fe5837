// The gun sheet the shop and the levels share: every category numbered from 0
// without gaps and named as the game's enumerations name them, a model of its
// own for every gun (valid, coloured, told apart from every other), and a card
// picture of its own.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/image_store.h"
#include "engine/render/mesh.h"
#include "scenes/gun_cards.h"
#include "scenes/gun_catalogue.h"
#include "scenes/gun_models.h"

namespace {

using scenes::GunCatalogue;
using scenes::GunDef;

TEST(GunCatalogueTest, CategoriesAreNumberedFromZeroAndHoldTheGamesGuns) {
    const struct {
        GunType type;
        std::vector<std::string> firstNames;  // the models SniperType, RiflesType and Pistols name
        int count;
    } kCategories[] = {
        {GunType::Pistol, {"M1911"}, 1},
        {GunType::Sniper, {"Sniper", "Sniper II", "Accuracy L96", "Barrett M82"}, 13},
        {GunType::Rifle, {"AK47", "M4", "MP5", "Shotgun"}, 4},
    };
    size_t total = 0;
    for (const auto& c : kCategories) {
        std::vector<const GunDef*> guns = GunCatalogue::Category(c.type);
        ASSERT_EQ(static_cast<int>(guns.size()), c.count) << GunTypeName(c.type);
        total += guns.size();
        for (size_t n = 0; n < guns.size(); ++n) {
            EXPECT_EQ(guns[n]->number, static_cast<int>(n));
            EXPECT_EQ(GunCatalogue::Find(c.type, static_cast<int>(n)), guns[n]);
            if (n < c.firstNames.size()) {
                EXPECT_EQ(guns[n]->name, c.firstNames[n]);
            }
        }
        EXPECT_EQ(GunCatalogue::Prices(c.type).size(), guns.size());
    }
    EXPECT_EQ(total, GunCatalogue::All().size());
    std::set<std::string> names;
    for (const GunDef& g : GunCatalogue::All()) names.insert(g.name);
    EXPECT_EQ(names.size(), GunCatalogue::All().size()) << "every gun has a name of its own";
}

TEST(GunCatalogueTest, AskingForAGunThatIsNotThereIsLoggedAndGivesNone) {
    engine::Log::SetStderr(false);
    engine::LogCapture log;
    EXPECT_EQ(GunCatalogue::Find(GunType::Rifle, 4), nullptr);
    EXPECT_EQ(GunCatalogue::Find(GunType::Pistol, -1), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    engine::Log::SetStderr(true);
}

TEST(GunCatalogueTest, EveryGunHasAModelOfItsOwn) {
    std::set<std::tuple<size_t, int, int, int>> shapes;  // vertex count and size in millimetres
    for (const GunDef& gun : GunCatalogue::All()) {
        SCOPED_TRACE(gun.name);
        const engine::Mesh mesh = scenes::BuildGunMesh(gun.model);
        std::string why;
        ASSERT_TRUE(mesh.IsValid(&why)) << why;
        ASSERT_GT(mesh.triangleCount(), 30u);
        ASSERT_EQ(mesh.colors.size(), mesh.vertexCount());
        const engine::Vector3 size = mesh.bounds.size();
        EXPECT_NEAR(glm::length(mesh.bounds.center), 0.0f, 1e-4f) << "centred on its box";
        EXPECT_GT(size.x, size.y) << "the barrel lies along X";
        EXPECT_GT(size.y, size.z);
        std::set<std::tuple<float, float, float>> colours;
        for (const engine::Color& c : mesh.colors) colours.insert({c.r, c.g, c.b});
        EXPECT_GE(colours.size(), 2u) << "at least two finishes";
        shapes.insert({mesh.vertexCount(), static_cast<int>(size.x * 1000), static_cast<int>(size.y * 1000),
                       static_cast<int>(size.z * 1000)});
    }
    EXPECT_EQ(shapes.size(), GunCatalogue::All().size()) << "no two guns share a model";
}

TEST(GunCatalogueTest, EveryGunHasACardPictureOfItsOwn) {
    std::set<std::vector<uint8_t>> pictures;
    for (const GunDef& gun : GunCatalogue::All()) {
        const engine::TextureHandle h = scenes::PaintGunCard(gun);
        const engine::Texture2D* t = engine::ImageStore::Get(h);
        ASSERT_NE(t, nullptr) << gun.name;
        EXPECT_EQ(scenes::PaintGunCard(gun), h) << "painted once";
        pictures.insert(t->pixels);
    }
    EXPECT_EQ(pictures.size(), GunCatalogue::All().size());
}

TEST(GunCatalogueTest, CardBarsAreSharesOfTheLargestFigure) {
    const struct {
        int value, maximum;
        float share;
    } kCases[] = {{50, 200, 0.25f}, {200, 200, 1.0f}, {0, 200, 0.0f},
                  {300, 200, 1.0f}, {-5, 200, 0.0f},  {5, 0, 0.0f}};
    for (const auto& c : kCases) EXPECT_FLOAT_EQ(scenes::StatShare(c.value, c.maximum), c.share);
    for (const GunDef& g : GunCatalogue::All()) {
        EXPECT_GT(g.stats.damage, 0) << g.name;
        EXPECT_GT(g.stats.range, 0) << g.name;
        EXPECT_GT(g.stats.fireRate, 0) << g.name;
        EXPECT_GT(g.stats.magazine, 0) << g.name;
    }
}

}  // namespace
