// The gun sheet of the shop: every category numbered from 0 without gaps, one
// name per gun, a model of its own for every gun (valid, coloured, told apart
// from every other), a card picture of its own, and for every gun the same
// name and figures on the shop's card as on the weapon the level's player rig
// carries.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/physics/physics_system.h"
#include "engine/render/image_store.h"
#include "engine/render/mesh.h"
#include "engine/ui/text.h"
#include "fps/gun_sheet.h"
#include "fps/player_rig_template.h"
#include "fps/player_weapons.h"
#include "fps/weapon_behavior.h"
#include "fps/weapon_catalog.h"
#include "menu_test_fixture.h"
#include "scenes/gun_cards.h"
#include "scenes/gun_catalogue.h"
#include "scenes/gun_models.h"

namespace {

using scenes::GunCatalogue;
using scenes::GunDef;

// The test below appends "Card" to this key to find a gun's card object in the shop scene, so the
// key has to match the names the scene builder gives its cards.
std::string Key(GunType type, int number) {
    return _Constants::GunOwnershipKey(type, number);
}

// Walks each category through every way the catalogue offers to reach a gun: the list, the count,
// the lookup and the prices. They have to agree, because callers mix them freely.
TEST(GunCatalogueTest, CategoriesAreNumberedFromZeroAndHoldTheGamesGuns) {
    const struct {
        GunType type;
        int count;
    } kCategories[] = {{GunType::Pistol, 1}, {GunType::Sniper, 13}, {GunType::Rifle, 4}};
    // Summed over the three categories, 1 + 13 + 4 = 18. Comparing the sum with All() afterwards
    // catches a gun filed under no listed category, which the loop alone would not notice.
    size_t total = 0;
    for (const auto& c : kCategories) {
        std::vector<const GunDef*> guns = GunCatalogue::Category(c.type);
        ASSERT_EQ(static_cast<int>(guns.size()), c.count) << GunTypeName(c.type);
        EXPECT_EQ(GunCatalogue::CountIn(c.type), c.count);
        total += guns.size();
        for (size_t n = 0; n < guns.size(); ++n) {
            // A gun's number is also its place in its category. Code that indexes a list by
            // number, such as Prices(type)[number], reads the wrong gun if a number is skipped or
            // repeated. Find must return the very entry that Category lists, hence the comparison
            // of pointers.
            EXPECT_EQ(guns[n]->number, static_cast<int>(n));
            EXPECT_EQ(GunCatalogue::Find(c.type, static_cast<int>(n)), guns[n]);
        }
        EXPECT_EQ(GunCatalogue::Prices(c.type).size(), guns.size());
    }
    EXPECT_EQ(total, GunCatalogue::All().size());
    EXPECT_EQ(total, fps::WeaponCatalog::DefaultOrder().size())
        << "the shop sells every gun the player carries";
    // A set drops duplicates, so it ends up as large as the catalogue only if no two names are
    // equal.
    std::set<std::string> names;
    for (const GunDef& g : GunCatalogue::All()) {
        ASSERT_NE(g.weapon, nullptr) << "every gun of the sheet is a gun of the player package";
        EXPECT_FALSE(g.Name().empty());
        names.insert(g.Name());
    }
    EXPECT_EQ(names.size(), GunCatalogue::All().size()) << "every gun has a name of its own";
}

// The rifles are numbered 0 to 3, so 4 is the first number past the end and -1 the first below the
// start. Each failed lookup must return null and log exactly one error, which makes two.
TEST(GunCatalogueTest, AskingForAGunThatIsNotThereIsLoggedAndGivesNone) {
    // The errors are expected here, so they are kept off the console. The setting is static and
    // would outlive the test, so it is switched back at the end. The checks in between are
    // EXPECTs, which do not return early, so a failed check still reaches that last line.
    engine::Log::SetStderr(false);
    engine::LogCapture log;
    EXPECT_EQ(GunCatalogue::Find(GunType::Rifle, 4), nullptr);
    EXPECT_EQ(GunCatalogue::Find(GunType::Pistol, -1), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    engine::Log::SetStderr(true);
}

// Builds every mesh and checks its form first, then reduces it to a small fingerprint, so that a
// model reused for a second gun shows up as a missing entry in the set.
TEST(GunCatalogueTest, EveryGunHasAModelOfItsOwn) {
    std::set<std::tuple<size_t, int, int, int>> shapes;  // vertex count and size in millimetres
    for (const GunDef& gun : GunCatalogue::All()) {
        SCOPED_TRACE(gun.Name());
        const engine::Mesh mesh = scenes::BuildGunMesh(gun.model);
        std::string why;
        // An ASSERT, because the checks after it read the colours and bounds of the mesh and mean
        // nothing for an invalid one.
        ASSERT_TRUE(mesh.IsValid(&why)) << why;
        ASSERT_GT(mesh.triangleCount(), 30u);
        // Colours are stored per vertex, so both lists must have the same length.
        ASSERT_EQ(mesh.colors.size(), mesh.vertexCount());
        const engine::Vector3 size = mesh.bounds.size();
        EXPECT_NEAR(glm::length(mesh.bounds.center), 0.0f, 1e-4f) << "centred on its box";
        EXPECT_GT(size.x, size.y) << "the barrel lies along X";
        EXPECT_GT(size.y, size.z);
        // Vertices painted with one finish collapse into a single entry, so the size of the set is
        // the number of distinct colours in the mesh.
        std::set<std::tuple<float, float, float>> colours;
        for (const engine::Color& c : mesh.colors) colours.insert({c.r, c.g, c.b});
        EXPECT_GE(colours.size(), 2u) << "at least two finishes";
        // The cast cuts off fractions, so a length of 0.8567 counts as 856. Two guns with equal
        // vertex counts whose three sizes agree after this cut count as the same model, even if
        // their vertices differ.
        shapes.insert({mesh.vertexCount(), static_cast<int>(size.x * 1000), static_cast<int>(size.y * 1000),
                       static_cast<int>(size.z * 1000)});
    }
    EXPECT_EQ(shapes.size(), GunCatalogue::All().size()) << "no two guns share a model";
}

TEST(GunCatalogueTest, EveryGunHasACardPictureOfItsOwn) {
    // Holds the pixels rather than the handles: two different handles could still carry the same
    // picture, and that is what must not happen.
    std::set<std::vector<uint8_t>> pictures;
    for (const GunDef& gun : GunCatalogue::All()) {
        const engine::TextureHandle h = scenes::PaintGunCard(gun);
        const engine::Texture2D* t = engine::ImageStore::Get(h);
        ASSERT_NE(t, nullptr) << gun.Name();
        // A second request has to return the first handle again instead of painting another
        // texture.
        EXPECT_EQ(scenes::PaintGunCard(gun), h) << "painted once";
        pictures.insert(t->pixels);
    }
    EXPECT_EQ(pictures.size(), GunCatalogue::All().size());
}

// A share is value / maximum kept within 0 to 1: 50 of 200 gives 0.25, 300 of 200 stops at 1 and
// -5 stops at 0. A maximum of 0 gives an empty bar instead of a division by zero.
TEST(GunCatalogueTest, CardBarsAreSharesOfTheLargestFigure) {
    const struct {
        int value, maximum;
        float share;
    } kCases[] = {{50, 200, 0.25f}, {200, 200, 1.0f}, {0, 200, 0.0f},
                  {300, 200, 1.0f}, {-5, 200, 0.0f},  {5, 0, 0.0f}};
    for (const auto& c : kCases) EXPECT_FLOAT_EQ(scenes::StatShare(c.value, c.maximum), c.share);
    // Each maximum is some gun's figure, and no gun passes it: the longest bar is full.
    const scenes::GunStats& max = GunCatalogue::Maxima();
    // One flag per figure, in the order damage, range, fire rate, magazine. A flag stays set once
    // any gun equals the maximum, so a maximum that no gun has leaves its flag false and fails at
    // the end.
    std::array<bool, 4> reached{};
    for (const GunDef& g : GunCatalogue::All()) {
        const scenes::GunStats s = g.Stats();
        const std::array<std::array<int, 2>, 4> figures{{{s.damage, max.damage},
                                                         {s.range, max.range},
                                                         {s.fireRate, max.fireRate},
                                                         {s.magazine, max.magazine}}};
        for (size_t f = 0; f < figures.size(); ++f) {
            EXPECT_GT(figures[f][0], 0) << g.Name() << " figure " << f;
            EXPECT_LE(figures[f][0], figures[f][1]) << g.Name() << " figure " << f;
            reached[f] = reached[f] || figures[f][0] == figures[f][1];
        }
    }
    for (size_t f = 0; f < reached.size(); ++f) EXPECT_TRUE(reached[f]) << "figure " << f;
}

// Damage on the card is damage per shot, 12 x 8 pellets = 96. The rate is 60 divided by the
// seconds between shots: 60 / 0.085 = 705.9 becomes 706, 60 / 0.9 becomes 67 and 60 / 1.3 becomes
// 46. An interval of 0 gives a rate of 0.
TEST(GunCatalogueTest, CardFiguresAreTheWeaponsOwnInCardUnits) {
    const struct {
        const char* what;
        float damage;
        int pellets;
        float secondsBetweenShots;
        float range;
        int magazine;
        scenes::GunStats card;
    } kCases[] = {
        {"one bullet a shot", 24, 1, 0.085f, 400, 30, {24, 400, 706, 30}},
        {"every pellet of a shell", 12, 8, 0.9f, 60, 8, {96, 60, 67, 8}},
        {"fractions round to the nearest", 60.4f, 1, 1.3f, 999.6f, 5, {60, 1000, 46, 5}},
        {"no rate without a time between shots", 20, 1, 0, 500, 0, {20, 500, 0, 0}},
    };
    for (const auto& c : kCases) {
        fps::WeaponDef w;
        w.damage = c.damage;
        w.pellets = c.pellets;
        // The two fields named fireRate run in opposite directions: in WeaponDef it is the seconds
        // between shots, in GunStats the shots per minute. A larger value here means a smaller one
        // on the card.
        w.fireRate = c.secondsBetweenShots;
        w.range = c.range;
        w.bulletsPerClip = c.magazine;
        const scenes::GunStats s = GunCatalogue::FiguresOf(w);
        EXPECT_EQ(s.damage, c.card.damage) << c.what;
        EXPECT_EQ(s.range, c.card.range) << c.what;
        EXPECT_EQ(s.fireRate, c.card.fireRate) << c.what;
        EXPECT_EQ(s.magazine, c.card.magazine) << c.what;
    }
    const GunDef handMade;  // no weapon behind it: nothing to show, nothing read
    EXPECT_EQ(handMade.Name(), "");
    EXPECT_EQ(handMade.Stats().damage, 0);
    EXPECT_EQ(handMade.Stats().fireRate, 0);
}

// Every gun once: the shop's card (in the real gun shop scene) and the weapon the
// level's player rig carries at its place in the weapon order show one name and
// one set of figures, and the shop keeps its prices.
class ShopAndLevelTest : public menu_test::MenuSceneTest {
  protected:
    // Initialised together with the fixture, so the physics system is in place before a test body
    // instantiates the player rig.
    engine::PhysicsSystem& physics = engine.GetOrAddSystem<engine::PhysicsSystem>();

    // Reads a text from a child of the card. A missing card, child or text component yields a
    // marker such as "<no label gunName>", so the comparison fails with the label's name instead
    // of dereferencing null.
    static std::string Label(engine::GameObject* card, const char* label) {
        engine::Transform* t = card ? card->transform().Find(label) : nullptr;
        engine::Text* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("<no label ") + label + ">";
    }
};

TEST_F(ShopAndLevelTest, EveryGunHasOneNameAndOneSetOfFigures) {
    const GunType P = GunType::Pistol, S = GunType::Sniper, R = GunType::Rifle;
    const struct {
        GunType type;
        int number;
        const char* name;
        // The order is the pistol at 0, sniper n at 1 + n and rifle n at 14 + n, so the shotgun,
        // rifle 3, stands at 17, the last of 18 places.
        int position;  // in the player rig's weapon order
        int price;     // coins
    } kGuns[] = {
        {P, 0, "M1911 Scifi", 0, 1000},    {S, 0, "Sniper", 1, 0},
        {S, 1, "Sniper II", 2, 2000},      {S, 2, "Accuracy L96", 3, 4000},
        {S, 3, "Barrett M82", 4, 5000},    {S, 4, "Dragunov SVD", 5, 7000},
        {S, 5, "M24 Ranger", 6, 9000},     {S, 6, "AWM Magnum", 7, 12000},
        {S, 7, "Intervention", 8, 15000},  {S, 8, "CheyTac M200", 9, 17000},
        {S, 9, "VSS Vintorez", 10, 20000}, {S, 10, "Hecate II", 11, 25000},
        {S, 11, "Gepard GM6", 12, 27000},  {S, 12, "Tac-50 Ghost", 13, 30000},
        {R, 0, "AK47", 14, 3000},          {R, 1, "M4", 15, 6000},
        {R, 2, "MP5", 16, 8000},           {R, 3, "Shotgun", 17, 10000},
    };
    ASSERT_EQ(std::size(kGuns), GunCatalogue::All().size()) << "the table names every gun of the shop";

    Open("GunSelection");
    fps::PlayerRigDef def;  // the level's rig: the package's weapon order
    // Only the weapons' data is compared, so the rig is built without device input, models and
    // sounds.
    def.readDevices = false;
    def.models = false;
    def.sounds = false;
    const fps::PlayerRig rig = fps::PlayerRig::Of(engine::Instantiate(fps::PlayerRigTemplate(def)));
    ASSERT_NE(rig.weapons, nullptr);
    // Besides comparing the counts, this keeps every position of the table within the vector when
    // the loop indexes it.
    ASSERT_EQ(rig.weapons->weaponOrder.size(), std::size(kGuns)) << "the level carries every gun of the shop";

    for (const auto& g : kGuns) {
        SCOPED_TRACE(std::string(GunTypeName(g.type)) + " " + std::to_string(g.number) + " " + g.name);
        const GunDef* shop = GunCatalogue::Find(g.type, g.number);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->Name(), g.name);
        EXPECT_EQ(shop->price, g.price);
        EXPECT_EQ(GunCatalogue::Prices(g.type)[static_cast<size_t>(g.number)], g.price);

        fps::WeaponBehavior* carried = rig.weapons->weaponOrder[static_cast<size_t>(g.position)].get();
        ASSERT_NE(carried, nullptr);
        EXPECT_EQ(carried->gameObject().name, g.name) << "the level's weapon object";
        // The level and the shop have category enums of their own, which are cast into each other
        // by value. Their numeric values therefore have to stay in step; reordering only one of
        // them breaks the match.
        EXPECT_EQ(static_cast<int>(carried->def.category), static_cast<int>(g.type));
        EXPECT_EQ(carried->def.number, g.number);

        engine::GameObject* card = Named(Key(g.type, g.number) + "Card");
        ASSERT_NE(card, nullptr) << "the shop's card";
        // Worked out from the weapon the rig carries, not from the shop's entry, so the card texts
        // below are held against the level's figures and not against their own source.
        const scenes::GunStats level = GunCatalogue::FiguresOf(carried->def);
        EXPECT_EQ(Label(card, "gunName"), g.name);
        EXPECT_EQ(Label(card, "damageValue"), std::to_string(level.damage));
        EXPECT_EQ(Label(card, "rangeValue"), std::to_string(level.range) + " m");
        EXPECT_EQ(Label(card, "fireRateValue"), std::to_string(level.fireRate) + " rpm");
        EXPECT_EQ(Label(card, "magazineValue"), std::to_string(level.magazine));
        EXPECT_EQ(carried->def.bulletsPerClip, level.magazine);
        // The card does not show these four values, so they are compared directly between the two
        // weapon definitions.
        EXPECT_EQ(shop->weapon->ammo, carried->def.ammo);
        EXPECT_EQ(shop->weapon->reloadTime, carried->def.reloadTime);
        EXPECT_EQ(shop->weapon->zoomFOV, carried->def.zoomFOV);
        EXPECT_EQ(shop->weapon->showAimingCrosshair, carried->def.showAimingCrosshair);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "nothing missing on either side";
}

// The gun sheet is the one source of a gun: the shop's price, model and weapon and
// the weapon the level's rig carries at the row's place are all the row's own.
TEST_F(ShopAndLevelTest, TheShopAndTheLevelReadTheSameRowOfTheGunSheet) {
    // No shop scene is opened here: the catalogue and the rig are each compared with the sheet's
    // rows, so it needs no table of expected values and follows the sheet when a gun changes.
    fps::PlayerRigDef def;  // the level's rig with the package's weapon order
    def.readDevices = false;
    def.models = false;
    def.sounds = false;
    const fps::PlayerRig rig = fps::PlayerRig::Of(engine::Instantiate(fps::PlayerRigTemplate(def)));
    ASSERT_NE(rig.weapons, nullptr);
    const std::vector<fps::GunSheetRow>& rows = fps::GunSheet::Rows();
    ASSERT_EQ(rig.weapons->weaponOrder.size(), rows.size()) << "the rig carries every row";
    ASSERT_EQ(GunCatalogue::All().size(), rows.size()) << "the shop sells every row";

    for (size_t i = 0; i < rows.size(); ++i) {
        const fps::GunSheetRow& row = rows[i];
        SCOPED_TRACE(row.weapon.name);
        const GunType type = static_cast<GunType>(row.weapon.category);
        const GunDef* shop = GunCatalogue::Find(type, row.weapon.number);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->price, row.price);
        EXPECT_EQ(GunCatalogue::Prices(type)[static_cast<size_t>(row.weapon.number)], row.price);
        EXPECT_TRUE(shop->model == row.model) << "the shop builds the row's model";
        ASSERT_NE(shop->weapon, nullptr);
        // The weapon is compared by value with the row and then by address with the weapon
        // catalogue's entry: the shop has to point at that shared definition, not at a copy that
        // could drift from it.
        EXPECT_TRUE(*shop->weapon == row.weapon) << "the card shows the row's figures";
        EXPECT_EQ(shop->weapon, fps::WeaponCatalog::Lookup(row.weapon.category, row.weapon.number));

        const fps::WeaponBehavior* carried = rig.weapons->weaponOrder[i].get();
        ASSERT_NE(carried, nullptr);
        // Row i of the sheet is place i of the weapon order, and the whole definition is compared,
        // so both a reordered rig and a field altered while building it fail here.
        EXPECT_TRUE(carried->def == row.weapon) << "the level fires the row's figures";
    }
}

}  // namespace
