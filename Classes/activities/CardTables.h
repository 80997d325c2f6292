#pragma once
// What card making is made of: the item panel, the card, the gift bag and their pictures and sounds.
#include <engine/math.h>

#include <array>

namespace card {

enum Category { Stickers = 1, Ribbons = 2, Toys = 3, Letterings = 4 };
inline constexpr int kCategories = 4;
inline constexpr int kItems = 8;
inline constexpr int kChocolates = 3;

// One category: its button on the panel, the thumbnails it puts on the item buttons and what it places.
struct CategoryLook {
    float buttonY;
    const char* categoryThumb;     // on the category button
    const char* itemThumbs;        // "%d" = item number, card phase
    const char* giftThumbs;        // in the gift phase (null: as in the card phase)
    const char* onCard;            // the picture placed on the card ("%d" = item)
    const char* onBag;             // ... on the bag
    int bagNumberFrom;             // the bag's picture number is item + this
    const char* sound;             // card phase
    const char* giftSound;         // gift phase
};
// The category buttons stand a little closer than the item rows, so the top one keeps clear of the next button.
inline constexpr std::array<CategoryLook, kCategories> kLooks{{
    {594, "stickers_thumb_1.png", "stickers_thumb_%d.png", nullptr, "stickers_0%d.png", "small_stickers_0%d.png", 0,
     "Card taking.mp3", "Card taking.mp3"},
    {458, "Ribbon_thumb_1.png", "Ribbon_thumb_%d.png", nullptr, "ribbon_0%d.png", "ribbon_0%d.png", 0,
     "Ribbon taking.mp3", "Ribbon taking.mp3"},
    {321, "Toy_thumb_7.png", "Toy_thumb_%d.png", "chocolat_0%d.png", "toy_0%d.png", "chocolat_0%d.png", 0,
     "Clipart taking.mp3", "Ribbon taking.mp3"},
    {185, "Fontstyle_thumb_7.png", "Fontstyle_thumb_%d.png", nullptr, "Aa_0%d.png", "Aa_%d.png", 8,
     "Text changing.mp3", "Text changing.mp3"},
}};
inline constexpr float kCategoryX = 935;   // the category buttons stay on the canvas as they wiggle and bounce
// Item buttons 1 to 8, row by row.
inline constexpr std::array<eng::Vec2, kItems> kItemAt{{
    {605, 634}, {770, 634}, {605, 486}, {770, 486}, {605, 335}, {770, 335}, {605, 185}, {770, 185}}};

// The word stickers: blank sticker pictures "Aa_0%d.png" (card, 1..8) and "Aa_%d.png" (bag, 9..16) with
// the word of their number written over them in the child's language, in their number's colour and
// font (the thumbnail's "Aa" shows the same colour).
inline constexpr int kLetterings = 16;
inline constexpr std::array<const char*, kLetterings> kLetteringWords{
    "Party!", "Come!",   "Hooray!", "Tea Time", "Yay!",  "Hello!", "Fun!", "Love",
    "Thanks", "For You", "Friends", "Sweet",    "Smile", "Cheers", "Hugs", "Joy"};
struct LetteringStyle {
    const char* font;
    eng::Color3 colour;
};
inline constexpr std::array<LetteringStyle, 8> kLetteringStyles{{
    {"Babycakes", {255, 93, 143}}, {"Carter One", {77, 166, 255}}, {"Cars", {230, 170, 20}},
    {"Cookies", {60, 180, 75}},    {"Babycakes", {160, 100, 240}}, {"Carter One", {255, 120, 40}},
    {"Cars", {30, 180, 170}},      {"Cookies", {240, 60, 60}},
}};
// The playful faces draw only the Latin letters as they should be; the other scripts (Cyrillic among
// them) take a plain bold face whose fallbacks cover every language.
inline constexpr const char* kLetteringPlainFont = "Arial Rounded MT Bold";
inline constexpr int kLatinLanguages[] = {1, 2, 3, 7, 10, 11};   // fr de es nl en, and any other
inline constexpr eng::Color3 kLetteringRim{100, 80, 100};   // tinted by the word's colour: a darker edge of it
inline constexpr float kLetteringRimWidth = 3;
// The word stays inside the sticker's pale middle: these insets from its edges, at most this size.
inline constexpr eng::Vec2 kLetteringInset{22, 16};
inline constexpr float kLetteringSizeOfHeight = 0.5f;   // the word's first size: half the sticker's height

// A category is open while its thumbnail is fully opaque.
inline constexpr uint8_t kAvailable = 255, kUnavailable = 155, kDimmed = 150;

// The scene.
inline constexpr const char* kBackground = "Card_View_bg.png";
inline constexpr const char* kDesk = "card_panel_02.png";
inline constexpr eng::Vec2 kDeskAt{533, 47};
inline constexpr const char* kPanel = "panel_01.png";
inline constexpr eng::Vec2 kPanelAt{770, 416};
inline constexpr const char* kButton = "panel_button.png";
inline constexpr eng::Vec2 kPanelStart{500, 0};
inline constexpr float kPanelDelay = 1.0f, kPanelSlide = 0.5f;
inline constexpr float kWiggleDelay = 1.5f, kWiggleStep = 0.2f;
inline constexpr float kBounceScale = 1.1f, kBounceStep = 0.2f;
// The screen is drawn 7 % narrower towards its right edge; the background widens to fill the screen.
inline constexpr eng::Vec2 kLayerAnchor{1.0f, 0.5f};
inline constexpr float kLayerShrinkX = 0.07f, kBackgroundWidenX = 0.3f;

// The card: its back and front wait below the screen and close over the decorations when it is sent.
inline constexpr const char* kCardBack = "card_01.png";
inline constexpr const char* kCardFront = "card_02.png";
inline constexpr eng::Vec2 kCardHidden{313, -325}, kCardClosed{313, 325};
// The blank card the decorations go on; it stands in front of friend 1 and leaves in the envelope.
inline constexpr const char* kBlankCard = "card_blank.png";
inline constexpr eng::Vec2 kBlankCardAt{313, 318};
inline constexpr eng::Vec2 kStickerAt{310, 320}, kRibbonAt{197, 389}, kToyAt{440, 279}, kLetteringAt{339, 342};
inline constexpr float kRibbonTurn = -40;
inline constexpr float kCardClose = 0.5f, kCardLeaveAfter = 0.8f, kCardLeave = 0.2f;
inline constexpr eng::Vec2 kCardGone{-800, 0};

// The done button waits left of the screen, comes in with the first sticker and leaves when pressed.
inline constexpr const char* kDone = "done_button.png";
inline constexpr int kDoneZ = 100;
inline constexpr eng::Vec2 kDoneWaiting{-174, 149}, kDoneShown{74, 149}, kDoneGone{-500, 1};
inline constexpr float kDoneLeave = 1.0f;
inline constexpr float kDonePulseLow = 1.0f, kDonePulseHigh = 1.1f, kDonePulseStep = 0.2f;

// The gift message and the tap area over the whole screen (positions relative to its menu at the centre).
inline constexpr const char* kTapArea = "Popup_Transperent.png";
inline constexpr const char* kGiftMessage = "card_view_popup.png";
inline constexpr int kGiftZ = 100;
inline constexpr eng::Vec2 kTapAreaWaiting{1512, 384}, kTapAreaShown{1, 1}, kTapAreaGone{1524, 1};
inline constexpr eng::Vec2 kMessageWaiting{1512, 395}, kMessageShown{512, 384}, kMessageGone{1524, 384};
inline constexpr float kGiftShowAfter = 1.0f, kGiftShow = 0.5f, kGiftHide = 1.0f;

// The gift bag and its three chocolates.
inline constexpr eng::Vec2 kGiftHidden{-1000, 0}, kGiftShown{0, 0}, kGiftGone{-550, 1};
inline constexpr float kGiftInAfter = 0.5f, kGiftIn = 1.0f;
inline constexpr float kBagLeaveAfter = 0.5f, kBagLeave = 0.5f;
inline constexpr eng::Vec2 kPanelGone{650, 0};
struct Placed {
    eng::Vec2 at;
    int z;
};
inline constexpr std::array<Placed, kChocolates> kChocolateAt{{{{266, 209}, 2}, {{342, 215}, 0}, {{413, 210}, 2}}};
inline constexpr int kBagZ = 5;
inline constexpr eng::Vec2 kBagStickerAt{335, 295}, kBagLetteringAt{335, 298}, kBagAt{335, 324}, kBagRibbonAt{335, 361};
inline constexpr const char* kBagOpen = "plastic_bag_01.png";
inline constexpr const char* kBagClosed = "plastic_bag_02.png";
inline constexpr const char* kFirstChocolate = "chocolat_01.png";

// Sparkles and sounds.
inline constexpr const char* kSparkle = "Sunflower_done_paricale.plist";
inline constexpr eng::Vec2 kSparkleAt{313, 335};
inline constexpr int kSparkleZ = 200;
inline constexpr const char* kCardSent = "Great job now lets make gifys for my friends.mp3";
inline constexpr const char* kGiftStarts = "I shall send some choclates to them.mp3";
inline constexpr const char* kBagClosedVoice = "I wish to decorate it.mp3";
inline constexpr const char* kBagDone = "Wow thats so beautiful.mp3";
inline constexpr float kCelebrateAfter = 1.0f;

}  // namespace card
