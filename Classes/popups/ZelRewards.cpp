#include "popups/ZelRewards.h"

#include "frame/CalendarDate.h"
#include "frame/GameState.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelToolkit.h"

#include <engine/actions.h>
#include <engine/store.h>
#include <host/demoClass.h>

#include <chrono>
#include <climits>
#include <string>
#include <string_view>

namespace {

// --- layout of the bonus popup, in design units ---

struct DayPlace {
    eng::Vec2 pos;
    float rotation;
};
constexpr DayPlace kDayPlaces[ZelRewards::kDays] = {
    {{260, 358}, -40}, {{370, 429}, -20}, {{505, 454}, 0}, {{644, 429}, 20}, {{770, 358}, 40},
};
constexpr const char* kGiftText[ZelRewards::kDays] = {"10", "25", "50", "100", "150"};
// Where the coin burst goes off for boxes 1..4 (box 0 follows its item).
constexpr eng::Vec2 kBurstAt[ZelRewards::kDays] = {{0, 0}, {341, 517}, {507, 551}, {673, 513}, {822, 420}};

constexpr eng::Vec2 kBackgroundAt{512, 384};
constexpr eng::Vec2 kPopupAt{512, 414};
constexpr eng::Vec2 kCloseAt{874, 709};
constexpr eng::Vec2 kTitleAt{504, 659};
constexpr eng::Vec2 kFooterAt{517, 187};
constexpr eng::Vec2 kFlyingAt{396, 326};
constexpr eng::Vec2 kFarAway{45454256, 4545454};
constexpr int kDayChildZ = 100;
// Day labels and footer in the other languages: white would vanish on the pale popup and the boxes' tags.
constexpr eng::Color3 kTextColour{196, 38, 116};
constexpr int kBurstZ = 1000;

constexpr const char* kEnglishTitle = "D a i l y  C a r e  B o n u s";
constexpr const char* kEnglishDay = "D a y\n %d";
constexpr const char* kTextDay = "Day\n %d";
constexpr const char* kEnglishFooter = "Play everyday to get\nbigger reward !";

// The bonus carries its own texts for languages 0..9; 10 and 11 use the bitmap-font English above.
struct BonusTexts {
    const char* title;
    const char* day;   // "%d" is the day number
    const char* footer;
};
constexpr BonusTexts kBonusTexts[10] = {
    {"日常護理獎金", "天\n %d", "每天都玩得到\n更大的獎勵 !"},
    {"bonus de soins quotidiens", "jour\n %d", "Jouez tous les jours pour obtenir\nplus grand récompense !"},
    {"Tagespflege-Bonus", "Tag\n %d", "Spielen Sie jeden Tag, um zu bekommen\ngrößere Belohnung !"},
    {"bono de cuidado diario", "día\n %d", "Juega todos los días para conseguir\nrecompensa más grande !"},
    {"бонус ежедневный уход", "день\n %d", "Играть каждый день, чтобы получить\nбольше награда !"},
    {"일상 관리 보너스", "일\n %d", "얻기 위해 매일 플레이\n더 큰 보상 !"},
    {"毎日のケアのボーナス", "日\n %d", "取得するために日常の再生\n大きな報酬 !"},
    {"dagelijkse verzorging bonus", "dag\n %d", "Speel elke dag om te krijgen\ngroter beloning !"},
    {"مكافأة الرعاية اليومية", "يوم\n %d", "تلعب كل يوم للحصول على\nأكبر مكافأة !"},
    {"दैनिक देखभाल बोनस", "दिन\n %d", "प्राप्त करने के लिए हर रोज खेलो\nबड़ा इनाम !"},
};

// Puts the day number into a day-label pattern (no printf: the patterns are data).
// Built by appending the pieces around the number: replacing inside a copy of the pattern made GCC's
// optimiser see overlapping copies it could not rule out.
std::string dayText(std::string_view pattern, int n) {
    const size_t at = pattern.find("%d");
    if (at == std::string_view::npos) return std::string(pattern);
    std::string s(pattern.substr(0, at));
    s += std::to_string(n);
    s += pattern.substr(at + 2);
    return s;
}

void setText(eng::Node* n, const std::string& text) {
    if (auto* l = dynamic_cast<eng::Label*>(n)) l->setString(text);
    else if (auto* b = dynamic_cast<eng::BitmapLabel*>(n)) b->setString(text);
}

// One hop of 10 a second for practically ever, drifting imperceptibly.
eng::Action* bounceForever() { return eng::act::jumpBy(100000, {517, 187}, 10, 100000); }

int todayOfMonth() { return CalendarDate::createWithCurrentTime()->getDay(); }

// Whether `today` is one of the five days that begin with the first launch ("RewardDate", "RewardMonth",
// "RewardYear"); a damaged or missing date counts as none.
bool inFirstWindow(const CalendarDate& today) {
    using namespace std::chrono;
    const eng::Store& s = eng::Store::get();
    const year_month_day first{year{s.getInt(keys::RewardYear)}, month{unsigned(s.getInt(keys::RewardMonth) + 1)},
                               day{unsigned(s.getInt(keys::RewardDate))}};
    const year_month_day now{year{today.getYear()}, month{unsigned(today.getMonth() + 1)}, day{unsigned(today.getDay())}};
    if (!first.ok() || !now.ok()) return false;
    const auto offset = (sys_days{now} - sys_days{first}).count();
    return offset >= 0 && offset < ZelRewards::kDays;
}

}  // namespace

// ---------------------------------------------------------------- coin bank

// ---------------------------------------------------------------- popup

eng::Scene* ZelRewards::scene() { return sceneOf<ZelRewards>(); }

ZelRewards* ZelRewards::create() { return createScreen<ZelRewards>(); }

ZelRewards* ZelRewards::openIfDue(eng::Node* screen) {
    const CalendarDate* today = CalendarDate::createWithCurrentTime();
    const int day = today->getDay();
    eng::Store& s = eng::Store::get();
    const std::string openedKey = numberedKey(keys::isRewardsOpenToday_D, day);
    if (s.getBool(openedKey)) return nullptr;
    // A window that runs past the month's end starts on days above "LastDate" (30 April before 1..4 May),
    // which the rule alone would never open; they open while that first window lasts, and never again.
    if (s.getInt(keys::LastDate) < day && !inFirstWindow(*today)) return nullptr;

    // The day is used as soon as the popup shows, whether or not the box gets opened.
    s.setBool(openedKey, true);
    s.setInt(keys::NoofDay, keys::addWithin(keys::readInt(keys::NoofDay), 1));
    s.flush();
    ZelRewards* popup = create();
    if (popup && screen) screen->addChild(popup, kZOrder);
    return popup;
}

bool ZelRewards::init() {
    if (!eng::Layer::init()) return false;
    using namespace eng;

    setTouchEnabled(true);
    demoClass::ZelPromotion_HideMoreButton();

    // A full-screen item that swallows every touch meant for the main screen.
    background_ = MenuItemImage::create("Complete_PopupBg.png", "Complete_PopupBg.png");
    background_->setPosition(kBackgroundAt);
    background_->setTag(1);
    backgroundMenu_ = Menu::create({background_});
    backgroundMenu_->setPosition(0, 0);
    addChild(backgroundMenu_);

    popup_ = ZelImage::imageAdd(this, "Rewards_POPUP.png", kPopupAt.x, kPopupAt.y);
    if (popup_) popup_->setRotation(90);

    close_ = MenuItemImage::create("Rewards_CLOSE.png", "Rewards_CLOSE.png",
                                   [this](MenuItem* it) { CloseAction(it); });
    close_->setPosition(kCloseAt);
    close_->setTag(kCloseTag);
    close_->runAction(act::repeatForever(act::sequence(
        {act::scaleTo(0.5f, 0.7f), act::spawn({act::rotateBy(1.0f, 360), act::scaleTo(1.0f, 1.0f)})})));

    // Languages 0..9 carry their own texts; English, any other language and a damaged stored id
    // (which could be negative) read the bitmap-font English.
    const bool ownTexts = gameState().LanguageID >= 0 && gameState().LanguageID < 10;
    if (ownTexts) {
        Label* t = Label::create("", "Babycakes", 50);
        t->setColor({255, 0, 0});
        title_ = t;
    } else {
        title_ = BitmapLabel::create(kEnglishTitle, "font3.fnt");
    }
    title_->setPosition(kTitleAt);
    addChild(title_);
    title_->runAction(bounceForever());

    std::vector<MenuItem*> items{close_};
    for (int i = 0; i < kDays; ++i) {
        MenuItemImage* d = MenuItemImage::create("Rewards_DAY1.png", "Rewards_DAY1.png",
                                                 [this](MenuItem* it) { ActionOnDays(it); });
        d->setAnchor({0.5f, 0.1f});
        d->setTag(i);
        d->setEnabled(false);
        d->setPosition(kDayPlaces[i].pos);
        d->setRotation(kDayPlaces[i].rotation);
        days_[i] = d;
        items.push_back(d);

        const Size sz = d->contentSize();
        const float w = sz.width, h = sz.height;
        if (!ownTexts) {
            BitmapLabel* b = BitmapLabel::create(dayText(kEnglishDay, i + 1), "font.fnt", 130, TextAlign::Center);
            b->setScale(1.8f);
            b->setPosition(w / 2, h / 2 + 20);
            dayLabels_[i] = b;
        } else {
            Label* l = Label::create(dayText(kTextDay, i + 1), "Cookies", 35);
            l->setColor(kTextColour);
            l->setPosition(w / 2, h / 2 + 40);
            dayLabels_[i] = l;
        }
        d->addChild(dayLabels_[i], kDayChildZ);

        coins_[i] = Sprite::create("Rewards_DAY_COIN.png");
        coins_[i]->setPosition(w / 3, h / 6);
        coins_[i]->runAction(act::repeatForever(act::rotateBy(1.0f, 60)));
        d->addChild(coins_[i], kDayChildZ);

        amounts_[i] = BitmapLabel::create(kGiftText[i], "font.fnt", 10, TextAlign::Center);
        amounts_[i]->setPosition(w / 2 + 15, h / 6);
        amounts_[i]->setScale(0.5f);
        d->addChild(amounts_[i], kDayChildZ);
    }
    menu_ = Menu::createWithArray(items);
    menu_->setPosition(0, 0);
    addChild(menu_);

    if (ownTexts) {
        footer_ = Label::create(kEnglishFooter, "Babycakes", 40, {0, 0}, TextAlign::Center);
        footer_->setColor(kTextColour);
    } else {
        footer_ = BitmapLabel::create(kEnglishFooter, "font.fnt", 1000, TextAlign::Center);
    }
    footer_->setPosition(kFooterAt);
    addChild(footer_);
    footer_->runAction(bounceForever());

    DaysEffect();
    // A damaged store must not pick a box that is not there.
    today_ = Store::get().getInt(numberedKey(keys::isEnabled_D, todayOfMonth()));
    if (today_ < 0 || today_ >= kDays) today_ = 0;
    days_[today_]->setEnabled(true);
    days_[today_]->setNormalImage("Rewards_TODAY.png");
    days_[today_]->setSelectedImage("Rewards_TODAY.png");

    flying_ = Label::create("", "Babycakes", 50);
    flying_->setColor({0, 255, 0});
    flying_->setScale(0);
    flying_->setPosition(kFlyingAt);
    addChild(flying_);

    // One burst, fired again from its day: it must outlive its first finish.
    burst_ = ParticleSystem::create("ParticleCoinTap.plist");
    burst_->setAutoRemoveOnFinish(false);
    burst_->setPosition(kFarAway);
    addChild(burst_, kBurstZ);
    if (ownTexts) setLanguageTexts();

    schedule("HideMore", [this](float dt) { HideMore(dt); }, 0.2f);

    // Shrinks (when the gift is taken) about the popup's own centre, not the canvas corner; the children
    // keep their places.
    const Size canvas = contentSize();
    setIgnoreAnchorForPosition(false);
    setAnchor({kPopupAt.x / canvas.width, kPopupAt.y / canvas.height});
    setPosition(kPopupAt);
    return true;
}

void ZelRewards::setLanguageTexts() {
    const BonusTexts& t = kBonusTexts[gameState().LanguageID];
    setText(title_, t.title);
    for (int i = 0; i < kDays; ++i) setText(dayLabels_[i], dayText(t.day, i + 1));
    setText(footer_, t.footer);
}

void ZelRewards::onTouchesBegan(const std::vector<eng::Touch>& touches) {
    if (!touches.empty()) lastTouch_ = touches.front().location;
}

void ZelRewards::DaysEffect() {
    using namespace eng::act;
    for (auto* d : days_) {
        d->runAction(eng::act::repeatForever(
            sequence({rotateBy(0.5f, -5), delay(0.5f), rotateBy(0.5f, 5), delay(0.5f)})));
    }
}

void ZelRewards::StopDaysEffect() {
    for (int i = 0; i < kDays; ++i) {
        days_[i]->stopAllActions();
        days_[i]->setRotation(kDayPlaces[i].rotation);
    }
}

void ZelRewards::ActionOnDays(eng::MenuItem* item) {
    using namespace eng;
    const int i = item->tag();
    if (i < 0 || i >= kDays) return;

    ZelSound::playEffect("Other button.mp3");
    StopDaysEffect();
    item->runAction(act::sequence({act::scaleTo(0.5f, 0.8f), act::scaleTo(0.5f, 1.0f)}));
    item->setEnabled(false);

    gameState().coins.earn(kGift[i]);

    burst_->setPosition(i == 0 ? Vec2{item->x() - 50, item->y() + 90} : kBurstAt[i]);
    burst_->resetSystem();

    flying_->setString(amounts_[i]->string());
    flying_->setPosition(item->position());
    flying_->runAction(act::sequence({act::scaleTo(0.2f, 1.0f),
                                      act::spawn({act::moveTo(1.0f, {item->x(), 768}), act::fadeOut(1.0f)})}));

    scheduleOnce("ClosePopup", [this](float dt) { ClosePopup(dt); }, 1.0f);
}

void ZelRewards::ClosePopup(float) {
    closed_ = true;
    unschedule("HideMore");
    // Shrunk to nothing and then hidden, so it can neither be seen nor catch a touch; it stays attached.
    runAction(eng::act::sequence({eng::act::scaleTo(0.3f, 0), eng::act::hide()}));
    demoClass::ZelPromotion_ShowMoreButton();
}

void ZelRewards::CloseAction(eng::MenuItem*) {
    closed_ = true;
    unschedule("HideMore");
    ZelSound::playEffect("Other button.mp3");
    setPosition(kFarAway);
    demoClass::ZelPromotion_ShowMoreButton();
}

void ZelRewards::HideMore(float) { demoClass::ZelPromotion_HideMoreButton(); }

void ZelRewards::onEnter() {
    eng::Layer::onEnter();
    // A closed popup stays attached, out of sight: spread again when its screen comes back (after a
    // mini-game), its blocker would dim that screen and swallow its touches.
    if (!closed_) ZelImage::coverCanvas(background_);
}
