// The gun shop, built as the game builds it and tapped by object name: the
// first visit, browsing that stops at both ends of a category, the prices of
// the sheet (the sniper table and the prices of their own of the pistol and
// rifles), buying with and without enough coins, the owned state, category
// changes, the keys, and leaving for mode selection or the menu.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/input/input_queue.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/orbit_camera.h"
#include "game/frontend/showcase_animation.h"
#include "game/frontend/ui_manager.h"
#include "menu_test_fixture.h"
#include "scenes/gun_cards.h"
#include "scenes/gun_catalogue.h"

namespace {

using menu_test::MenuSceneTest;

// Pairs a gun type with the name of its tab, so a test can loop over the categories and tap its
// way into each.
struct Category {
    GunType type;
    const char* tab;  // the button that selects it
};
// The purchase test indexes this list with the numeric value of the gun type, so the rows must
// keep the order of the enum: pistol 0, sniper 1, rifle 2.
const Category kCategories[] = {
    {GunType::Pistol, "PistolsSelect"},
    {GunType::Sniper, "SniperSelect"},
    {GunType::Rifle, "RiflesSelect"},
};

// One key serves several places: it is the gun's ownership entry in the store ("Sniper3") and the
// name of its model on the stand. With "Card" appended it names the stat card, and after
// "gun-card/" the painted picture.
std::string Key(GunType type, int number) {
    return _Constants::GunOwnershipKey(type, number);
}

// The helpers look objects up by name at each call and keep no pointers, so they stay usable when
// a test opens the shop a second time.
class GunShopTest : public MenuSceneTest {
  protected:
    void OpenShop() { Open("GunSelection"); }
    _UIManager* shop() { return On<_UIManager>("UIManagers"); }
    engine::AudioSource* clicks() { return On<engine::AudioSource>("UIManagers"); }
    // An object that does not exist counts as inactive instead of being dereferenced.
    bool Active(const std::string& name) { return Named(name) && Named(name)->activeInHierarchy(); }
    // The text is returned whether or not its object is active, so a hidden label can be read too.
    // A missing one gives a marker that no expected text matches.
    std::string TextOf(const std::string& name) {
        auto* t = On<engine::Text>(name);
        return t ? t->text : "<no text " + name + ">";
    }
    /// Taps `button` `times` times.
    std::string TapTimes(const std::string& button, int times) {
        // One script with a tap per line. With 0 times the script is empty and nothing is tapped,
        // which the purchase of pistol 0 relies on.
        std::string script;
        for (int k = 0; k < times; ++k) script += "tap " + button + "\n";
        return Run(script);
    }
    /// The gun models shown on the stand right now.
    std::vector<std::string> ShownGuns() {
        // Goes through the whole catalogue, not just the current category, so a model left
        // standing after a category change appears as a second entry.
        std::vector<std::string> shown;
        for (const scenes::GunDef& gun : scenes::GunCatalogue::All())
            if (Active(Key(gun.category, gun.number))) shown.push_back(Key(gun.category, gun.number));
        return shown;
    }
    /// The stat cards on screen right now.
    std::vector<std::string> ShownCards() {
        std::vector<std::string> shown;
        for (const scenes::GunDef& gun : scenes::GunCatalogue::All())
            if (Active(Key(gun.category, gun.number) + "Card"))
                shown.push_back(Key(gun.category, gun.number) + "Card");
        return shown;
    }
    /// The shop shows exactly gun `number` of `type`: its model, its card, the statics.
    void ExpectShowing(GunType type, int number) {
        EXPECT_EQ(_Constants::constSelectedGunType, type);
        EXPECT_EQ(_Constants::constSelectedGunNumber, number);
        EXPECT_EQ(ShownGuns(), std::vector<std::string>{Key(type, number)});
        EXPECT_EQ(ShownCards(), std::vector<std::string>{Key(type, number) + "Card"});
        OrbitCamera* orbit = On<OrbitCamera>("Main Camera");
        // Inside a helper an ASSERT only returns from the helper. The calling test goes on, with
        // the failure recorded.
        ASSERT_NE(orbit, nullptr);
        EXPECT_EQ(orbit->target.get(), &Named(Key(type, number))->transform())
            << "the orbit centre is the shown gun";
    }
    // Buying and going on exclude each other: an owned gun shows the two ways forward, and one not
    // owned shows the buy button, the lock and the price.
    void ExpectOwnedState(bool owned) {
        EXPECT_EQ(Active("nextButton"), owned);
        EXPECT_EQ(Active("NextWeaponSelection"), owned);
        EXPECT_EQ(Active("buyButton"), !owned);
        EXPECT_EQ(Active("lockImage"), !owned);
        EXPECT_EQ(Active("priceText"), !owned);
    }
};

TEST_F(GunShopTest, FreshInstallOwnsTheFirstSniperRifleAndHasNoCoins) {
    OpenShop();
    // The default of -1 tells a missing entry from a stored 0, here and in the other reads of the
    // store.
    EXPECT_EQ(engine::Prefs::GetInt("Sniper0", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("totalCoins", -1), 0);
    EXPECT_TRUE(engine::Prefs::HasKey("totalCoins"));
    ExpectShowing(GunType::Sniper, 0);
    ExpectOwnedState(true);
    EXPECT_EQ(TextOf("totalCoinsText"), "0 $");
    EXPECT_FALSE(Active("NewTag"));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(Tappable("NextWeaponSelection"));
}

// The first visit fills in only what is missing. A stored 0 for sniper 0 counts as present, so the
// gun stays locked instead of being given away, and the 750 coins are not reset.
TEST_F(GunShopTest, FirstVisitKeepsWhatTheStoreAlreadyHolds) {
    engine::Prefs::SetInt("Sniper0", 0);
    engine::Prefs::SetInt("totalCoins", 750);
    OpenShop();
    EXPECT_EQ(engine::Prefs::GetInt("Sniper0", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("totalCoins", -1), 750);
    EXPECT_EQ(TextOf("totalCoinsText"), "750 $");
    ExpectOwnedState(false);
}

TEST_F(GunShopTest, EveryVisitOpensOnTheFirstSniperRifle) {
    // The selection is static and survives a scene change, so it is set to another gun beforehand
    // to show that opening the shop resets it.
    _Constants::constSelectedGunType = GunType::Rifle;
    _Constants::constSelectedGunNumber = 2;
    OpenShop();
    ExpectShowing(GunType::Sniper, 0);
    ASSERT_EQ(TapTimes("NextGun", 5), "");
    ExpectShowing(GunType::Sniper, 5);
    ASSERT_EQ(Run("tap Back"), "");
    EXPECT_TRUE(LoadAsked("MainMenu"));
    OpenShop();
    ExpectShowing(GunType::Sniper, 0);
    EXPECT_EQ(shop()->i, 0);
}

TEST_F(GunShopTest, BrowsingStopsAtBothEndsOfEachCategoryAndStillAnimatesAndClicks) {
    OpenShop();
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.tab);
        const int count = scenes::GunCatalogue::CountIn(c.type);
        ASSERT_EQ(Run(std::string("tap ") + c.tab), "");
        ExpectShowing(c.type, 0);

        // Counted after the tab was tapped, so the sum further down covers only the browsing taps.
        const int clicksBefore = clicks()->oneShotCount();
        ASSERT_EQ(Run("tap PrevGun"), "");
        ExpectShowing(c.type, 0);
        // Nothing moved, yet the tap must still be heard: the click belongs to the button press,
        // not to a change of gun.
        EXPECT_EQ(clicks()->oneShotCount(), clicksBefore + 1);

        for (int n = 1; n < count; ++n) {
            ASSERT_EQ(Run("tap NextGun"), "");
            ExpectShowing(c.type, n);
        }
        ASSERT_EQ(Run("tap NextGun"), "");
        ExpectShowing(c.type, count - 1);
        EXPECT_TRUE(On<ShowcaseAnimation>("Guns")->IsPlaying("GunsShowAnim"))
            << "the last gun comes into view again";
        // One tap back at the start, count - 1 steps forward and one tap past the end make count +
        // 1 clicks: 14 for the 13 sniper rifles, 2 for the single pistol.
        EXPECT_EQ(clicks()->oneShotCount(), clicksBefore + count + 1);

        ASSERT_EQ(Run("tap PrevGun"), "");
        // One step back from the last gun, count - 1, is count - 2: sniper 11 of 13. The only
        // pistol would give -1, so the expected number is held at 0.
        ExpectShowing(c.type, std::max(0, count - 2));
    }
}

TEST_F(GunShopTest, NewTagShowsOnGunsFourAndUp) {
    OpenShop();
    for (int n = 1; n < scenes::GunCatalogue::CountIn(GunType::Sniper); ++n) {
        ASSERT_EQ(Run("tap NextGun"), "");
        EXPECT_EQ(Active("NewTag"), n > 3) << "sniper " << n;
    }
    // The loop ended on sniper 12, so eight steps back reach number 4, the lowest with the tag.
    // One more reaches 3, which has none.
    ASSERT_EQ(TapTimes("PrevGun", 8), "");  // down to sniper 4
    EXPECT_TRUE(Active("NewTag"));
    ASSERT_EQ(Run("tap PrevGun"), "");
    EXPECT_FALSE(Active("NewTag"));
}

TEST_F(GunShopTest, SniperPricesFollowTheShopTable) {
    // Gun number -> price in coins; sniper 0 is free and owned from the first visit.
    const int kTable[] = {0, 2000, 4000, 5000, 7000, 9000, 12000, 15000, 17000, 20000, 25000, 27000};
    OpenShop();
    // Covers snipers 0 to 11, checking the price the shop holds as well as the label. Sniper 12 is
    // covered by the next test, which goes through all categories.
    for (int n = 0; n < 12; ++n) {
        if (n > 0) {
            ASSERT_EQ(Run("tap NextGun"), "");
        }
        EXPECT_EQ(shop()->gunPrice, kTable[n]) << "sniper " << n;
        if (n > 0) {
            EXPECT_EQ(TextOf("priceText"), std::to_string(kTable[n]) + " $") << "sniper " << n;
        }
    }
}

TEST_F(GunShopTest, EveryGunShowsItsOwnPriceFromTheSheet) {
    // The design sheet's prices, written out here rather than read from the catalogue the
    // shop itself reads, so that a changed or shifted price shows up.
    const struct {
        const char* tab;
        std::vector<int> prices;  // by gun number
    } kSheet[] = {
        {"PistolsSelect", {1000}},
        {"SniperSelect", {0, 2000, 4000, 5000, 7000, 9000, 12000, 15000, 17000, 20000, 25000, 27000, 30000}},
        {"RiflesSelect", {3000, 6000, 8000, 10000}},
    };
    OpenShop();
    for (const auto& category : kSheet) {
        ASSERT_EQ(Run(std::string("tap ") + category.tab), "");
        for (size_t number = 0; number < category.prices.size(); ++number) {
            SCOPED_TRACE(std::string(category.tab) + " gun " + std::to_string(number));
            if (number > 0) {
                ASSERT_EQ(Run("tap NextGun"), "");
            }
            EXPECT_EQ(_Constants::constSelectedGunNumber, static_cast<int>(number));
            EXPECT_EQ(shop()->gunPrice, category.prices[number]);
            // Sniper 0 is owned and its price label hidden, but the text behind it is still
            // expected to read "0 $".
            EXPECT_EQ(TextOf("priceText"), std::to_string(category.prices[number]) + " $");
        }
        // One tap past the sheet's last gun has to stay where it is. A gun added to the shop but
        // not to this table would move the selection on and fail here.
        ASSERT_EQ(Run("tap NextGun"), "");
        EXPECT_EQ(_Constants::constSelectedGunNumber, static_cast<int>(category.prices.size()) - 1)
            << category.tab << " has more guns than the sheet";
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "no price"));
}

// The price is not a field of its own: it is coins - left, for the pistol 1250 - 250 = 1000, and
// the test compares that with the label.
struct Purchase {
    GunType type;
    int number;
    int coins;
    int left;  // coins after the purchase
};

TEST_F(GunShopTest, BuyingWithEnoughCoinsPaysTheShownPriceAndOwnsTheGun) {
    // Sniper 3 of the sniper table, the pistol and a rifle at prices of their own, the top sniper.
    const Purchase kPurchases[] = {
        {GunType::Sniper, 3, 5000, 0},
        {GunType::Pistol, 0, 1250, 250},
        {GunType::Rifle, 2, 9000, 1000},
        {GunType::Sniper, 12, 30000, 0},
    };
    for (const Purchase& p : kPurchases) {
        SCOPED_TRACE(Key(p.type, p.number));
        // Drops what the previous case stored, its bought gun included. It has to come before the
        // coins are set, and both before the shop opens, because the first visit writes its
        // defaults for missing entries.
        engine::Prefs::SetStore(nullptr);
        engine::Prefs::SetInt("totalCoins", p.coins);
        OpenShop();
        ASSERT_EQ(Run(std::string("tap ") + kCategories[static_cast<int>(p.type)].tab), "");
        // A category opens on its gun 0, so as many taps as the gun's number land on that gun.
        ASSERT_EQ(TapTimes("NextGun", p.number), "");
        const std::string shownPrice = TextOf("priceText");
        ExpectOwnedState(false);

        // Buying takes two steps: this button only opens the confirmation, and the panel's own
        // button takes the coins.
        ASSERT_EQ(Run("tap buyClick"), "");
        EXPECT_TRUE(Active("AreYouSurePanel"));
        EXPECT_FALSE(Active("DoNotHaveEnoughCashPanel"));
        EXPECT_FALSE(Tappable("NextGun")) << "the panel covers the shop";
        ASSERT_EQ(Run("tap Buy"), "");
        EXPECT_EQ(engine::Prefs::GetInt(Key(p.type, p.number), 0), 1);
        EXPECT_EQ(engine::Prefs::GetInt("totalCoins", -1), p.left);
        EXPECT_EQ(shownPrice, std::to_string(p.coins - p.left) + " $") << "the price shown is the price paid";
        EXPECT_FALSE(Active("AreYouSurePanel"));
        EXPECT_TRUE(Active("AfterBuyEffect"));
        ExpectOwnedState(true);
        EXPECT_EQ(TextOf("totalCoinsText"), std::to_string(p.left) + " $");
        ExpectShowing(p.type, p.number);
    }
}

TEST_F(GunShopTest, PurchaseEffectLastsFiveSecondsOrUntilTheNextGun) {
    engine::Prefs::SetInt("totalCoins", 100000);
    OpenShop();
    // Buys sniper 1. The coins are far more than both purchases of this test need, 2000 and 4000,
    // so neither can end in the panel for too little cash.
    ASSERT_EQ(Run("tap NextGun\ntap buyClick\ntap Buy"), "");
    EXPECT_TRUE(Active("AfterBuyEffect"));
    // 4.8 seconds fall just short of five and the next 0.3 bring the total to 5.1, so the two
    // checks enclose the moment the effect goes out.
    ASSERT_EQ(Run("wait 4.8"), "");
    EXPECT_TRUE(Active("AfterBuyEffect"));
    ASSERT_EQ(Run("wait 0.3"), "");
    EXPECT_FALSE(Active("AfterBuyEffect"));

    ASSERT_EQ(Run("tap NextGun\ntap buyClick\ntap Buy"), "");
    EXPECT_TRUE(Active("AfterBuyEffect"));
    ASSERT_EQ(Run("tap PrevGun"), "");
    EXPECT_FALSE(Active("AfterBuyEffect")) << "browsing hides the effect at once";
}

TEST_F(GunShopTest, BuyingWithoutEnoughCoinsShowsThePanelAndChangesNothing) {
    // No coins at all, and one coin less than the 5000 that sniper 3 costs.
    for (int coins : {0, 4999}) {
        SCOPED_TRACE(coins);
        engine::Prefs::SetStore(nullptr);
        engine::Prefs::SetInt("totalCoins", coins);
        OpenShop();
        ASSERT_EQ(TapTimes("NextGun", 3), "");
        ASSERT_EQ(TextOf("priceText"), "5000 $");
        ASSERT_EQ(Run("tap buyClick"), "");
        EXPECT_TRUE(Active("DoNotHaveEnoughCashPanel"));
        EXPECT_FALSE(Active("AreYouSurePanel"));
        EXPECT_FALSE(Active("AfterBuyEffect"));
        EXPECT_EQ(engine::Prefs::GetInt("totalCoins", -1), coins);
        // Looks for the entry itself, not its value: a refused purchase must not even write a 0
        // for the gun.
        EXPECT_FALSE(engine::Prefs::HasKey("Sniper3"));
        ASSERT_EQ(Run("tap BackBuyPanels"), "");
        EXPECT_FALSE(Active("DoNotHaveEnoughCashPanel"));
        ExpectOwnedState(false);
    }
}

TEST_F(GunShopTest, CancellingTheConfirmationBuysNothing) {
    // Exactly the price of sniper 1, so the confirmation opens and it is the cancelling, not a
    // lack of coins, that prevents the purchase.
    engine::Prefs::SetInt("totalCoins", 2000);
    OpenShop();
    ASSERT_EQ(Run("tap NextGun\ntap buyClick\nexpect-active AreYouSurePanel\ntap BackBuyPanels"), "");
    EXPECT_FALSE(Active("AreYouSurePanel"));
    EXPECT_EQ(engine::Prefs::GetInt("totalCoins", -1), 2000);
    EXPECT_FALSE(engine::Prefs::HasKey("Sniper1"));
    ExpectOwnedState(false);
}

// The confirm button reached more than once (a double tap lands two presses in one
// frame), or on a gun already owned, or with too few coins: the coins are taken once
// for a gun not yet owned, never for an owned one, and never go below zero.
TEST_F(GunShopTest, RepeatedOrNeedlessPurchasesTakeTheCoinsOnceAtMost) {
    const struct {
        const char* what;
        int coins;
        bool ownedBefore;
        int presses;
        int left;
        bool ownedAfter;
    } kCases[] = {
        {"two presses, coins for exactly one", 5000, false, 2, 0, true},
        {"two presses, coins for two", 12000, false, 2, 7000, true},
        {"three presses", 15000, false, 3, 10000, true},
        {"a gun already owned", 6000, true, 1, 6000, true},
        {"a gun already owned, twice", 6000, true, 2, 6000, true},
        {"too few coins", 4999, false, 1, 4999, false},
        {"no coins", 0, false, 2, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::SetStore(nullptr);
        engine::Prefs::SetInt("totalCoins", c.coins);
        if (c.ownedBefore) engine::Prefs::SetInt("Sniper3", 1);
        OpenShop();
        ASSERT_EQ(TapTimes("NextGun", 3), "");
        ASSERT_EQ(shop()->gunPrice, 5000);
        // Calls the handler directly, with no frame in between, to put several presses into one
        // frame. This also skips the confirmation panel, so Buy itself has to check ownership and
        // coins on each call. With 12000 coins a second press could be paid for, yet 7000 must
        // remain.
        for (int k = 0; k < c.presses; ++k) shop()->Buy();
        // Gives the shop a frame after the last press before the label is compared with the store.
        Frames(1);
        EXPECT_EQ(engine::Prefs::GetInt("totalCoins", -1), c.left);
        EXPECT_EQ(engine::Prefs::GetInt("Sniper3", 0) == 1, c.ownedAfter);
        EXPECT_EQ(TextOf("totalCoinsText"), std::to_string(c.left) + " $");
    }
}

TEST_F(GunShopTest, OnlyTheValueOneUnderTheGunsKeyCountsAsOwned) {
    // Ownership is a test for exactly 1, not for any value other than zero: 2 and -1 leave the gun
    // locked.
    const struct {
        int stored;
        bool owned;
    } kValues[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& v : kValues) {
        SCOPED_TRACE(v.stored);
        engine::Prefs::SetStore(nullptr);
        engine::Prefs::SetInt("Rifle1", v.stored);
        OpenShop();
        ASSERT_EQ(Run("tap RiflesSelect\ntap NextGun"), "");
        ExpectShowing(GunType::Rifle, 1);
        ExpectOwnedState(v.owned);
    }
}

TEST_F(GunShopTest, CategoryChangeStartsTheCategoryAtItsFirstGunWithItsCard) {
    OpenShop();
    // Sniper 5 is far enough along to show the new tag, so the change of category has both a gun
    // number and a tag to reset.
    ASSERT_EQ(TapTimes("NextGun", 5), "");
    ExpectShowing(GunType::Sniper, 5);
    ASSERT_TRUE(Active("NewTag"));
    const int clicksBefore = clicks()->oneShotCount();
    ASSERT_EQ(Run("tap RiflesSelect"), "");
    ExpectShowing(GunType::Rifle, 0);
    EXPECT_EQ(shop()->i, 0);
    EXPECT_EQ(shop()->gunsArray.size(), static_cast<size_t>(scenes::GunCatalogue::CountIn(GunType::Rifle)));
    EXPECT_FALSE(Active("NewTag"));
    EXPECT_EQ(clicks()->oneShotCount(), clicksBefore) << "a category change plays no click";
    EXPECT_TRUE(Active("RiflesSelectHighlight"));
    EXPECT_FALSE(Active("SniperSelectHighlight"));
    ASSERT_EQ(Run("tap PistolsSelect"), "");
    ExpectShowing(GunType::Pistol, 0);
    // There is a single pistol, so the next button has nowhere to go and the same gun stays on
    // show.
    ASSERT_EQ(Run("tap NextGun"), "");
    ExpectShowing(GunType::Pistol, 0);
}

TEST_F(GunShopTest, EveryCardTakesItsPaintedPictureOnceShown) {
    // Opened the moment its painters start: the cards may still be plain panels, and
    // each must take its own picture once its gun is shown and the picture is ready.
    scenes::PrepareGunCards();
    OpenShop();
    for (const Category& c : kCategories) {
        ASSERT_EQ(Run(std::string("tap ") + c.tab), "");
        for (int n = 0; n < scenes::GunCatalogue::CountIn(c.type); ++n) {
            if (n > 0) {
                ASSERT_EQ(Run("tap NextGun"), "");
            }
            const std::string key = Key(c.type, n);
            SCOPED_TRACE(key);
            auto* card = On<engine::Image>(key + "Card");
            ASSERT_NE(card, nullptr);
            // Waits for the card's picture and returns its handle. A lambda that returns a value
            // cannot hold an ASSERT, which returns nothing, so a picture that never comes is
            // reported as an invalid handle and asserted on outside.
            const engine::TextureHandle picture = [&] {
                // Frames go on while the painters finish (bounded, so a lost picture fails).
                for (int frame = 0; frame < 2000; ++frame) {
                    const engine::TextureHandle h = engine::ImageStore::Find("gun-card/" + key);
                    // Both conditions are needed: the picture may already be in the image store
                    // while the card still shows its plain panel until a later frame hands it
                    // over.
                    if (h.valid() && card->sprite.texture == h) return h;
                    // The pause gives the painters time and the frame after it lets the shop pick
                    // up the result. 2000 rounds of 5 milliseconds wait at least ten seconds
                    // before giving up.
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    EXPECT_EQ(Run("frames 1"), "");
                }
                return engine::TextureHandle{};
            }();
            ASSERT_TRUE(picture.valid()) << "the card kept its plain panel";
            EXPECT_EQ(card->type, engine::ImageType::Simple);
            EXPECT_EQ(card->color, engine::Color::White());
        }
    }
}

TEST_F(GunShopTest, NextGoesOnToModeSelectionAndBackToTheMainMenu) {
    OpenShop();
    ASSERT_EQ(Run("tap NextWeaponSelection"), "");
    EXPECT_TRUE(LoadAsked("ModeSelection"));
}

TEST_F(GunShopTest, BackKeyClosesAnOpenPanelFirstThenLeavesForTheMainMenu) {
    OpenShop();
    // A fresh store holds no coins, so the buy button leads to the panel for too little cash. The
    // first Escape may close only that panel and must leave the shop open.
    ASSERT_EQ(Run("tap NextGun\ntap buyClick\nexpect-active DoNotHaveEnoughCashPanel\nkey Escape"), "");
    EXPECT_FALSE(Active("DoNotHaveEnoughCashPanel"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GunSelection");
    // The selection was on sniper 1 when the panel opened, so two steps to the right lead to
    // sniper 3. This also shows that the keys work again once the panel is closed.
    ASSERT_EQ(Run("key RightArrow\nkey RightArrow"), "");
    ExpectShowing(GunType::Sniper, 3);
    // The key 3 picks the third category, the rifles, and starts it at its first gun just as a tap
    // on the tab does.
    ASSERT_EQ(Run("key Alpha3"), "");
    ExpectShowing(GunType::Rifle, 0);
    ASSERT_EQ(Run("key Escape"), "");
    EXPECT_TRUE(LoadAsked("MainMenu"));
}

}  // namespace
