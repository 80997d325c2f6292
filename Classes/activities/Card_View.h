#pragma once
// Card making: the child decorates an invitation card with a sticker, a ribbon, a toy and a lettering,
// sends it off, then fills a gift bag with three chocolates, closes it and decorates the bag.
#include "activities/ActivityFrame.h"
#include "activities/CardTables.h"

#include <array>

class Card_View : public ActivityFrame {
public:
    static eng::Scene* scene();
    static Card_View* create();

    void makeGift();          // the tap area over the gift message
    void particaleMethod();   // the closing celebration

    // --- state and parts, for tests ---
    int category() const { return category_; }
    int phase() const { return phase_; }
    int chocolateCount() const { return chocolates_; }
    bool isDraggingToy() const { return toyDrag_; }
    bool isDraggingRibbon() const { return ribbonDrag_; }
    eng::Sprite* background() const { return background_; }
    eng::Node* itemPanel() const { return panel_; }
    eng::Sprite* categoryButton(int c) const { return categoryButtons_[size_t(c - 1)]; }   // 1..4
    eng::Sprite* categoryThumb(int c) const { return categoryThumbs_[size_t(c - 1)]; }
    eng::Sprite* itemButton(int k) const { return itemButtons_[size_t(k - 1)]; }             // 1..8
    eng::Sprite* itemThumb(int k) const { return itemThumbs_[size_t(k - 1)]; }
    eng::Node* cardLayer() const { return cardLayer_; }
    eng::Sprite* cardBack() const { return cardBack_; }
    eng::Sprite* cardFront() const { return cardFront_; }
    eng::Sprite* blankCard() const { return blankCard_; }
    eng::Sprite* cardSticker() const { return sticker_; }
    eng::Sprite* cardRibbon() const { return ribbon_; }
    eng::Sprite* cardToy() const { return toy_; }
    eng::Sprite* cardLettering() const { return lettering_; }
    eng::Sprite* doneButton() const { return done_; }
    eng::MenuItemImage* giftTapArea() const { return tapArea_; }
    eng::Sprite* giftMessage() const { return message_; }
    eng::Node* giftLayer() const { return giftLayer_; }
    eng::Sprite* chocolate(int i) const { return chocolateSprites_[size_t(i)]; }   // 0..2
    eng::Sprite* bagSticker() const { return bagSticker_; }
    eng::Sprite* bagLettering() const { return bagLettering_; }
    eng::Sprite* bag() const { return bag_; }
    eng::Sprite* bagRibbon() const { return bagRibbon_; }

protected:
    void buildContent() override;
    void finishBuild() override;
    void touchBegan(eng::Vec2 p) override;
    void touchMoved(eng::Vec2 p) override;
    void touchEnded(eng::Vec2 p) override;

private:
    template <class T, class... Args>
    friend T* createScreen(Args&&... args);
    Card_View() : ActivityFrame(activity::kCard) {}

    void buildPanel();
    void buildCard();
    void buildGift();
    // A panel button answers at its resting place, while the panel's offset keeps the point on screen.
    bool hits(const eng::Sprite* button, eng::Vec2 p) const;
    void chooseCategory(int c);
    // Places item k of the current category; false when the touch ends there (the bag was closed).
    bool placeItem(int k);
    void closeBag();
    void pressDone();
    void sendCard();
    void finishBag();
    void moveDone(eng::Vec2 to, float time);
    bool thumbsAvailable(std::initializer_list<int> categories) const;

    int category_ = card::Stickers;
    int phase_ = 0;
    int chocolates_ = 0;
    bool toyDrag_ = false;
    bool ribbonDrag_ = false;

    // All owned by the layer's tree.
    eng::Sprite* background_ = nullptr;
    eng::Layer* panel_ = nullptr;
    std::array<eng::Sprite*, card::kCategories> categoryButtons_{};
    std::array<eng::Sprite*, card::kCategories> categoryThumbs_{};
    std::array<eng::Sprite*, card::kItems> itemButtons_{};
    std::array<eng::Sprite*, card::kItems> itemThumbs_{};
    eng::Layer* cardLayer_ = nullptr;
    eng::Sprite* cardBack_ = nullptr;
    eng::Sprite* blankCard_ = nullptr;
    eng::Sprite* sticker_ = nullptr;
    eng::Sprite* ribbon_ = nullptr;
    eng::Sprite* toy_ = nullptr;
    eng::Sprite* lettering_ = nullptr;
    eng::Sprite* cardFront_ = nullptr;
    eng::Sprite* done_ = nullptr;
    eng::MenuItemImage* tapArea_ = nullptr;
    eng::Sprite* message_ = nullptr;
    eng::Layer* giftLayer_ = nullptr;
    std::array<eng::Sprite*, card::kChocolates> chocolateSprites_{};
    eng::Sprite* bagSticker_ = nullptr;
    eng::Sprite* bagLettering_ = nullptr;
    eng::Sprite* bag_ = nullptr;
    eng::Sprite* bagRibbon_ = nullptr;
};
