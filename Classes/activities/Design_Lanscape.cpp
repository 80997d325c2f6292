/*
 * Builds a drawing screen and turns touches into marks on two window-sized render targets stacked
 * over a background picture. Menu handlers choose what a touch does: the pen, the eraser flag and
 * the sticker flag are shared state that touchBegan, touchMoved and drawStroke read. Brushes are
 * sprites used as stamps, so picking a colour or a size changes the brush and leaves earlier marks
 * alone. The paint and sticker panels drop over the picture, and drawing waits until they are put
 * away. A dirty flag set by drawing decides whether leaving the screen saves the picture.
 */
#include "activities/Design_Lanscape.h"

#include "frame/GameState.h"
#include "frame/NumberedName.h"
#include "frame/SavedNotice.h"
#include "frame/ScreenCapture.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelMultiLanguage.h"
#include "frame/ZelToolkit.h"
#include "host/HostBridge.h"
#include "host/ZoVavovizuvora.h"
#include "host/demoClass.h"

#include <engine/actions.h>
#include <engine/device.h>
#include <engine/director.h>
#include <engine/files.h>
#include <engine/image.h>
#include <engine/picture_writer.h>
#include <engine/texture.h>

#include <cmath>
#include <string>
#include <vector>

using namespace eng;
using namespace pad;

namespace {
constexpr Color3 kWhite{255, 255, 255};

// Shrinks to 95% and back without end, each half taking `step` seconds. The tag lets stopPulse
// remove this action while a press or a pop-in on the same node goes on.
void pulse(Node* n, float step) {
    Action* a = act::repeatForever(act::sequence({act::scaleTo(step, kPulseLow), act::scaleTo(step, 1.0f)}));
    a->setTag(kPulseTag);
    n->runAction(a);
}

void stopPulse(Node* n) {
    n->stopActionByTag(kPulseTag);
    // A pulse stopped halfway would leave the node at whatever scale it had reached, so full size
    // is put back.
    n->setScale(1);
}

// One dip and return. It carries no tag, so stopPulse doesn't end it.
void press(Node* n, float low, float step) {
    n->runAction(act::sequence({act::scaleTo(step, low), act::scaleTo(step, 1.0f)}));
}

// Hidden and deaf, or shown and answering.
void show(Menu* m, bool on) {
    m->setVisible(on);
    m->setEnabled(on);
}

// Items side by side, `gap` apart, the row centred on the menu's position.
void alignInRow(const std::vector<MenuItem*>& items, float gap) {
    // Starting at minus one gap makes n items count n - 1 gaps. Three items 100 wide with a gap of
    // 50 give -50 + 3 * 150 = 400, so the row starts at -200 and the centres fall at -150, 0 and
    // 150.
    float width = -gap;
    for (const MenuItem* i : items) width += i->contentSize().width * i->scaleX() + gap;
    float x = -width / 2;
    for (MenuItem* i : items) {
        const float w = i->contentSize().width * i->scaleX();
        i->setPosition(x + w / 2, 0);
        x += w + gap;
    }
}

// The number an item's tag carries past `base`, when it is one of the `count` the handler knows.
int numberPast(const MenuItem* item, int base, int count) {
    // A null item gives 0, which the range test turns into "none". With base 1000 and count 24,
    // tag 1007 gives 7, while tag 2003 gives 1003 and is refused as 0.
    const int n = item ? item->tag() - base : 0;
    return n >= 1 && n <= count ? n : 0;
}
}  // namespace

Scene* Design_Lanscape::scene() { return sceneOf<Design_Lanscape>(); }

Design_Lanscape* Design_Lanscape::create() { return createScreen<Design_Lanscape>(); }

// --- the build ---

void Design_Lanscape::buildContent() {
    ZoVavovizuvora::ShowFullAds();
    addBackground();
    addMainMenu();
    addSurfaces();
    Create_PaintView();
    Create_StickerView();
    for (Layer* panel : {paintPanel_, stickerPanel_}) {
        panel->setPosition(kPanelParked);
        panel->setVisible(false);
        panel->setTouchEnabled(false);
    }
    // Overrides the x that Create_PaintView gave the knob. At 512 the slider formula yields about
    // 0.62, close to the main brush's starting scale of 0.63.
    knob_->setX(kKnobStartX);
    mainBrush_->setScale(kMainBrush.scale);
    pulse(thumbs_[0], kThumbPulseStep);
    Button_Animation(selectedColour_);
}

void Design_Lanscape::addBackground() {
    // The picture the photo booth handed over in memory; else its last one from the file, read afresh.
    if (Texture* handed = takePadPicture()) {
        background_ = Sprite::createWithTexture(handed);
        background_->setPosition(512, 384);
        addChild(background_);
        return;
    }
    const std::string path = Files::get().writablePath(kPhoto);
    const Image photo = Files::exists(path) ? Image::loadPNG(path) : Image{};
    // A missing file and a picture that fails to load both end up as an empty image, so one test
    // sends both to the stock background.
    if (photo.empty()) {
        background_ = ZelImage::imageAdd(this, kNoPhoto, 512, 384);
        return;
    }
    background_ = Sprite::createWithTexture(Texture::fromImage(photo, path));   // the pad's alone, gone with it
    background_->setPosition(512, 384);
    addChild(background_);
}

void Design_Lanscape::addMainMenu() {
    std::vector<MenuItem*> row;
    for (const MainButtonLook& b : kMainButtons) {
        auto* item = MenuItemImage::create(b.picture, b.picture, [this](MenuItem* i) { ParentViewMenu_Method(i); });
        item->setTag(b.tag);
        // The tag doubles as the array index, so the button tags must stay consecutive from
        // PaintButton: the eraser's 2502 lands in slot 2.
        mainButtons_[size_t(b.tag - PaintButton)] = item;
        row.push_back(item);
    }
    // Paint, sticker and eraser keep their row about the centre; the save button follows at the end.
    MenuItem* save = row.back();
    // Taking the last entry out relies on the save button standing last in kMainButtons. Centring
    // the other three without it keeps their row in the middle of the menu.
    row.pop_back();
    alignInRow(row, kMainMenuGap);
    // Half of each neighbour's width plus the gap. With pictures 100 wide the eraser sits at x 150
    // and the save button at 150 + 100 + 50 = 300.
    save->setPosition(row.back()->x() + (row.back()->contentSize().width + save->contentSize().width) / 2 + kMainMenuGap, 0);
    row.push_back(save);
    mainMenu_ = Menu::createWithArray(row);
    mainMenu_->setPosition(kMainMenuAt);
    addChild(mainMenu_, kMainMenuZ);
}

// Makes a stamp, not something to be looked at: z -1 puts it behind the background and the parked
// position keeps it far outside the window until a stroke uses it.
Sprite* Design_Lanscape::addBrush(const BrushLook& look) {
    Sprite* brush = Sprite::create(look.picture);
    brush->setScale(look.scale);
    brush->setOpacity(look.opacity);
    brush->setPosition(kBrushParked);
    addChild(brush, kBrushZ);
    return brush;
}

// The lower surface is added first so that the two-colour pen's wide outline shows beneath the
// white core drawn on the upper one. Swapping the two would cover the core with the outline.
void Design_Lanscape::addSurfaces() {
    const Size win = Director::get().winSize();
    auto surface = [&] {
        RenderTarget* t = RenderTarget::create(int(win.width), int(win.height));
        t->setPosition(win.width / 2, win.height / 2);
        addChild(t);
        return t;
    };
    lower_ = surface();
    outlineBrush_ = addBrush(kOutlineBrush);
    upper_ = surface();
    mainBrush_ = addBrush(kMainBrush);
    eraserBrush_ = addBrush(kEraserBrush);
    // This blend makes the stamp take paint away from a surface instead of adding to it.
    eraserBrush_->setBlend(BlendFunc::eraser());
}

Layer* Design_Lanscape::addPanel() {
    Layer* panel = Layer::create();
    // One z step above the main menu, so an open panel covers the menu's buttons as well as the
    // drawing.
    addChild(panel, kPanelZ);
    ZelImage::imageAdd(panel, kPanelBackground, 512, 384);
    return panel;
}

// Both panels share this button; the member function passed in decides which panel it closes.
MenuItemImage* Design_Lanscape::addCloseButton(Layer* panel, void (Design_Lanscape::*handler)(MenuItem*)) {
    auto* close = MenuItemImage::create(kCloseButton, kCloseButton, [this, handler](MenuItem* i) { (this->*handler)(i); });
    close->setPosition(kCloseAt);
    panel->addChild(Menu::create({close}));
    return close;
}

void Design_Lanscape::Create_PaintView() {
    paintPanel_ = addPanel();
    paintClose_ = addCloseButton(paintPanel_, &Design_Lanscape::Paint_Close_Method);
    ZelImage::imageAdd(paintPanel_, kTrack, kTrackAt.x, kTrackAt.y);
    knob_ = ZelImage::imageAdd(paintPanel_, kKnob, kKnobAt.x, kKnobAt.y);

    std::vector<MenuItem*> row;
    for (const PenLook& look : kPens) {
        auto* tab = MenuItemImage::create(look.tab, look.tab, [this](MenuItem* i) { Main_Button_Method(i); });
        tab->setTag(look.pen);
        // Slots come from penSlot, the tag less 101, so tabs_ and kPens can be indexed the same
        // way as long as the table keeps the order of the Pen values.
        tabs_[penSlot(look.pen)] = tab;
        row.push_back(tab);
    }
    alignInRow(row, kTabGap);
    Menu* tabs = Menu::createWithArray(row);
    tabs->setPosition(kTabsAt);
    paintPanel_->addChild(tabs);

    using Handler = void (Design_Lanscape::*)(MenuItem*);
    // Same order as the first four rows of kPens, because the loop below pairs handler g with pen
    // g.
    constexpr std::array<Handler, kGrids> handlers{
        &Design_Lanscape::Pencil_Color_Menu_Method, &Design_Lanscape::Highlighter_Color_Menu_Method,
        &Design_Lanscape::Chalk_Color_Menu_Method, &Design_Lanscape::TwoColor_Color_Menu_Method};
    // Stops before the rainbow row, whose swatch name is null and can't be turned into a picture
    // name.
    for (size_t g = 0; g < kGrids; ++g) {
        grids_[g] = Menu::create();
        for (int i = 1; i <= kColours; ++i) {
            const std::string picture = numberedName(kPens[g].swatches, i);
            auto* b = MenuItemImage::create(picture, picture, [this, h = handlers[g]](MenuItem* item) { (this->*h)(item); });
            b->setTag(kPens[g].firstSwatchTag + i);
            // All the grids use the same places, so just one may be shown at a time. Colour 10
            // falls in the second column of the second row: 240 + 80 = 320 across, 500 - 110 = 390
            // up.
            b->setPosition(gridAt(i));
            grids_[g]->addItem(b);
            swatches_[g][size_t(i - 1)] = b;
        }
        paintPanel_->addChild(grids_[g]);
    }
    rainbowButton_ = MenuItemImage::create(kRainbowButton, kRainbowButton,
                                           [this](MenuItem* i) { Rainbow_Color_Menu_Method(i); });
    rainbowButton_->setTag(kRainbowTag);
    rainbowButton_->setPosition(kRainbowAt);
    rainbowMenu_ = Menu::create({rainbowButton_});
    paintPanel_->addChild(rainbowMenu_);

    // The pad opens on the pencil's colours.
    for (size_t g = 0; g < kGrids; ++g) show(grids_[g], g == penSlot(Pencil));
    show(rainbowMenu_, false);
    pulse(tabs_[penSlot(Pencil)], kTabPulseStep);
}

void Design_Lanscape::Create_StickerView() {
    stickerPanel_ = addPanel();
    const float size = gameState().LanguageID == kSmallTitleLanguage ? kTitleSizeSmall : kTitleSize;
    title_ = Label::create(ZelMultiLanguageString(kStickerTitle), kTitleFont, size);
    title_->setColor(kTitleColour);
    title_->setPosition(kTitleAt);
    stickerPanel_->addChild(title_);
    stickerClose_ = addCloseButton(stickerPanel_, &Design_Lanscape::Sticker_Close_Method);
    Menu* thumbs = Menu::create();
    for (int i = 1; i <= kStickers; ++i) {
        const std::string picture = numberedName(kStickerThumbs, i);
        auto* t = MenuItemImage::create(picture, picture, [this](MenuItem* item) { Sticker_Method(item); });
        t->setTag(kFirstThumbTag + i);
        t->setPosition(gridAt(i));
        thumbs->addItem(t);
        // Tags count stickers from 1 while the array counts from 0: sticker 1 has tag 6001 and
        // slot 0.
        thumbs_[size_t(i - 1)] = t;
    }
    stickerPanel_->addChild(thumbs);
}

// --- the panels ---

void Design_Lanscape::openPanel(Layer* panel) {
    // A parked panel is hidden, so it has to be made visible before the drop or the movement would
    // go unseen.
    panel->setVisible(true);
    panel->setTouchEnabled(true);
    panel->runAction(act::ease(act::moveTo(kDropTime, kPanelOpen), Ease::ElasticOut, kDropPeriod));
}

// Returns whether the climb was started. While the panel is still dropping or climbing the request
// is refused, so a second tap can't stack another move on the first.
bool Design_Lanscape::closePanel(Layer* panel) {
    if (panel->numberOfRunningActions() > 0) return false;
    // Hiding waits for the end of the climb. Until then the panel counts as visible and touchBegan
    // puts down no mark.
    panel->runAction(act::sequence({act::ease(act::moveTo(kClimbTime, kPanelParked), Ease::ElasticIn, kClimbPeriod),
                                    act::call([panel] {
                                        panel->setVisible(false);
                                        panel->setTouchEnabled(false);
                                    })}));
    return true;
}

void Design_Lanscape::ParentViewMenu_Method(MenuItem* item) {
    ZelSound::playEffect(kClick);
    // The click has already sounded, but a button does nothing more until both panels are parked,
    // which keeps a second panel from opening over the first.
    if (!item || !isParked(paintPanel_) || !isParked(stickerPanel_)) return;
    press(item, kMainPress, kMainPressStep);
    switch (item->tag()) {
        case PaintButton:
            openPanel(paintPanel_);
            // Opening the paint panel is enough to leave eraser or sticker mode; the pen in use
            // before comes back even if no colour is picked.
            eraser_ = stickerMode_ = false;
            // The menu stays off until a colour is picked or the panel's close button is pressed;
            // both turn it on again.
            mainMenu_->setEnabled(false);
            break;
        case StickerButton:
            openPanel(stickerPanel_);
            eraser_ = false;
            stickerMode_ = true;
            break;
        case EraserButton:
            stickerMode_ = false;
            eraser_ = true;
            break;
        // Saving leaves the pen, eraser and sticker choice as they were, so drawing can go on the
        // same way.
        case SaveButton: saveDrawing(); break;
        default: break;
    }
}

void Design_Lanscape::Paint_Close_Method(MenuItem*) {
    ZelSound::playEffect(kClick);
    closePanel(paintPanel_);
    mainMenu_->setEnabled(true);
}

// Sticker mode is left on, so the next touch stamps the sticker that was last selected.
void Design_Lanscape::Sticker_Close_Method(MenuItem*) {
    ZelSound::playEffect(kClick);
    closePanel(stickerPanel_);
    mainMenu_->setEnabled(true);
}

// --- pens and colours ---

void Design_Lanscape::setPen(Pen p) {
    pen_ = p;
    // Picking a pen ends the other two modes; the drawing code tests those flags before it looks
    // at the pen.
    stickerMode_ = eraser_ = false;
}

// Clears the panel for a tab change. The caller must then show one menu and start one tab's pulse,
// or the panel stays without colours.
void Design_Lanscape::PaintView_HideAll() {
    for (MenuItemImage* tab : tabs_) stopPulse(tab);
    for (Menu* g : grids_) show(g, false);
    show(rainbowMenu_, false);
    ZelSound::playEffect(kTabSound);
    ZelSound::playEffect(kClick);
}

void Design_Lanscape::Main_Button_Method(MenuItem* item) {
    const int tag = item ? item->tag() : 0;
    if (tag < Pencil || tag > Rainbow) return;
    const Pen t = Pen(tag);
    PaintView_HideAll();
    if (t == Rainbow) {
        // Recording the rainbow as the current tab means that going back to a colour pen counts as
        // a change and plays the pop-in again.
        currentTab_ = t;
        show(rainbowMenu_, true);
        setPen(Rainbow);
    } else {
        const PenLook& look = kPens[penSlot(t)];
        // Tapping the tab already open skips the spin and just shows its grid again.
        if (t != currentTab_) {
            popIn(penSlot(t));
            currentTab_ = t;
        }
        show(grids_[penSlot(t)], true);
        mainBrush_->setTexture(look.brush);
        if (t == TwoColour) {
            // With this pen the main brush is the white core and the outline brush carries the
            // colour. The other colour pens tint the main brush itself.
            mainBrush_->setColor(kWhite);
            mainBrush_->setBlend(BlendFunc::normal());
            outlineBrush_->setBlend(BlendFunc::normal());
        }
        setPen(t);
        (t == TwoColour ? outlineBrush_ : mainBrush_)->setColor(colour(selectedColour_));
    }
    pulse(tabs_[penSlot(t)], kTabPulseStep);
    // Has to follow popIn: it recognises the spinning swatches by their action tag and leaves
    // their scale alone.
    Button_Animation(selectedColour_);
}

// A pen picked anew brings its colours in spinning; each ends at full size, the selected one pulsing.
void Design_Lanscape::popIn(size_t grid) {
    for (int i = 1; i <= kColours; ++i) {
        MenuItemImage* b = swatches_[grid][size_t(i - 1)];
        // A pop-in still under way from an earlier tap would fight the new one over scale and
        // angle. Its angle is also reset below, since the 360 degree turn ends upright just when
        // it starts from 0.
        b->stopActionByTag(kPopTag);
        b->setScale(0);
        b->setRotation(0);
        TimedAction* pop = act::sequence({act::spawn({act::scaleTo(kPopTime, 1.0f), act::rotateBy(kPopTime, kPopTurn)}),
                                          act::call([this, b, i] {
                                              // The selection is read when the spin ends, not when
                                              // it starts, so a change made in between is
                                              // respected.
                                              if (i == selectedColour_) pulse(b, kSwatchPulseStep);
                                          })});
        pop->setTag(kPopTag);
        b->runAction(pop);
    }
}

// Marks the same colour number in all the grids, hidden ones included, so the mark is already in
// place when another pen's grid is shown.
void Design_Lanscape::Button_Animation(int colourIndex) {
    for (auto& grid : swatches_)
        for (int i = 1; i <= kColours; ++i) {
            MenuItemImage* b = grid[size_t(i - 1)];
            // Comes before the pop-in test so that an old pulse is removed even from a swatch that
            // is still spinning.
            b->stopActionByTag(kPulseTag);
            // A colour still spinning in finishes at full size and starts its own pulse.
            if (b->actionByTag(kPopTag)) continue;
            b->setScale(1);
            if (i == colourIndex) pulse(b, kSwatchPulseStep);
        }
    selectedColour_ = colourIndex;
}

void Design_Lanscape::chooseColour(Pen p, MenuItem* item) {
    const PenLook& look = kPens[penSlot(p)];
    const int i = numberPast(item, look.firstSwatchTag, kColours);
    // A null item or a tag outside this pen's own 24 changes nothing, not even the sound or the
    // panel.
    if (!i) return;
    ZelSound::playEffect(kClick);
    press(item, kSwatchPress, kSwatchPressStep);
    mainMenu_->setEnabled(true);
    mainBrush_->setTexture(look.brush);
    mainBrush_->setBlend(BlendFunc::normal());
    if (p == TwoColour) {
        mainBrush_->setColor(kWhite);
        outlineBrush_->setColor(colour(i));
    } else {
        mainBrush_->setColor(colour(i));
    }
    closePanel(paintPanel_);
    setPen(p);
}

void Design_Lanscape::Pencil_Color_Menu_Method(MenuItem* item) { chooseColour(Pencil, item); }
void Design_Lanscape::Highlighter_Color_Menu_Method(MenuItem* item) { chooseColour(Highlighter, item); }
void Design_Lanscape::Chalk_Color_Menu_Method(MenuItem* item) { chooseColour(Chalk, item); }
void Design_Lanscape::TwoColor_Color_Menu_Method(MenuItem* item) { chooseColour(TwoColour, item); }

// Sets no picture, so the rainbow draws with the brush shape of the pen used before it.
void Design_Lanscape::Rainbow_Color_Menu_Method(MenuItem* item) {
    ZelSound::playEffect(kClick);
    if (item) press(item, kSwatchPress, kSwatchPressStep);
    mainMenu_->setEnabled(true);
    closePanel(paintPanel_);
    mainBrush_->setBlend(BlendFunc::normal());
    setPen(Rainbow);
}

void Design_Lanscape::Sticker_Method(MenuItem* item) {
    const int i = numberPast(item, kFirstThumbTag, kStickers);
    if (!i) return;
    selectedSticker_ = i;
    for (MenuItemImage* t : thumbs_) stopPulse(t);
    pulse(thumbs_[size_t(i - 1)], kThumbPulseStep);
    // The choice above counts even if the panel is still moving and can't close yet; the click
    // sounds just when the climb really starts.
    if (closePanel(stickerPanel_)) ZelSound::playEffect(kClick);
}

// Moves the main brush one step along the colour wheel. From red (255, 0, 0), 255 steps of blue
// reach (255, 0, 255), then red falls to give (0, 0, 255), and so on; six phases make 1530 steps
// before red returns.
void Design_Lanscape::Change_Color_Scheduler() {
    const RainbowPhase& phase = kRainbow[size_t(rainbowPhase_)];
    int& value = rainbow_[size_t(phase.channel)];
    value += phase.step;
    // Testing for equality works because each step is 1, so the value can't jump over the phase's
    // end. The position is kept between strokes, and the next one carries on from the same colour.
    if (value == phase.until) rainbowPhase_ = (rainbowPhase_ + 1) % int(kRainbow.size());
    mainBrush_->setColor(rainbowColour());
}

// --- drawing ---

void Design_Lanscape::touchBegan(Vec2 p) {
    // The knob answers where it stands in the panel, even while the panel is parked above the window.
    knobDragged_ = knob_->boundingBox().contains(p);
    if (paintPanel_->isVisible() || stickerPanel_->isVisible()) return;
    changed_ = true;
    const Vec2 at = toWorldSpace(p);
    if (stickerMode_) {
        // A sticker is stamped once per touch, from a sprite made for that one mark; touchMoved
        // draws nothing in sticker mode.
        upper_->renderAt(Sprite::create(numberedName(kStickerStamps, selectedSticker_)), at);
        return;
    }
    if (eraser_) {
        // Both surfaces are rubbed out, since a two-colour stroke leaves paint on each.
        lower_->renderAt(eraserBrush_, at);
        upper_->renderAt(eraserBrush_, at);
        return;
    }
    if (pen_ == TwoColour) lower_->renderAt(outlineBrush_, at);
    upper_->renderAt(mainBrush_, at);
}

void Design_Lanscape::touchMoved(Vec2 p) {
    const Vec2 c = toWorldSpace(p), q = toWorldSpace(previousTouch());
    // A finger beyond either end is ignored, so the knob stays at the last place it accepted.
    if (knobDragged_ && c.x > kKnobMin && c.x < kKnobMax) {
        knob_->setX(c.x);
        // The formula has a jump at x 432: there the scale is 0.4 - 0.04 = 0.36, and just past it
        // about 0.55. At x 600 it is 0.556 + 0.15, about 0.71.
        mainBrush_->setScale(brushScaleAt(c.x));
    }
    if (isParked(paintPanel_) && !stickerMode_) {
        drawStroke(c, q);
        changed_ = true;
    }
    // Follows the slider through the main brush: a scale of 0.63 gives the outline 1.03.
    outlineBrush_->setScale(mainBrush_->scaleX() + kOutlineLarger);
}

// Dots one unit apart from the finger back to where it was, each surface in one pass.
void Design_Lanscape::drawStroke(Vec2 c, Vec2 q) {
    const Vec2 back = q - c;
    const float d = back.length();
    const int last = int(std::floor(d));
    // A move that went nowhere leaves its one dot where the finger is.
    auto dot = [&](int n) { return d > 0 ? c + back * (float(n) / d) : c; };
    if (pen_ == TwoColour || eraser_) {
        // The pass lives just inside this block, so it is over before the one on the upper surface
        // begins.
        RenderTarget::Pass lower(*lower_);
        Sprite* brush = eraser_ ? eraserBrush_ : outlineBrush_;
        for (int n = last; n >= 0; --n) lower.stamp(brush, dot(n));
    }
    RenderTarget::Pass upper(*upper_);
    // Counting down stamps from the old position towards the finger, so rainbow colours advance in
    // the direction of the stroke.
    for (int n = last; n >= 0; --n) {
        if (eraser_) {
            upper.stamp(eraserBrush_, dot(n));
            continue;
        }
        // Chalk skips about every other dot: a grainy stroke.
        if (pen_ == Chalk && random::next() % 2 != 1) continue;
        upper.stamp(mainBrush_, dot(n));
        // The colour moves on after the stamp, once per dot, so a longer stroke runs through more
        // of the wheel.
        if (pen_ == Rainbow) Change_Color_Scheduler();
    }
}

void Design_Lanscape::touchEnded(Vec2) {
    mainBrush_->setPosition(kBrushParkedAfterStroke);
    eraserBrush_->setPosition(kBrushParkedAfterStroke);
    // Letting go releases the knob; the next touch has to land on it again to change the size.
    knobDragged_ = false;
}

// --- keeping the drawing ---

void Design_Lanscape::saveDrawing() {
    // A drawing keeps its one file, each save replacing it; the first save takes the first free number.
    if (galleryFile_.empty())
        for (int n = 1; n <= kMostDrawings && galleryFile_.empty(); ++n) {
            const std::string name = numberedName(kGalleryName, n);
            const std::string path = Files::get().writablePath(name);
            // A file still waiting to be written doesn't exist yet, so pending names are skipped
            // too. With drawings 1 and 3 present, the new one becomes 2.
            if (!Files::exists(path) && !pictures::isPending(path)) galleryFile_ = name;
        }
    // Reached with every number taken: nothing is written and the drawing still counts as changed.
    if (galleryFile_.empty()) return;
    // Cleared here so that leaving right after a save doesn't write the same picture again; the
    // next mark sets it once more.
    changed_ = false;
    // Controls and panels are handed over to be left out, so the capture holds the picture and the
    // drawing without the buttons.
    std::vector<Node*> hidden{mainMenu_, homeButton(), paintPanel_, stickerPanel_};
    const std::string file = galleryFile_;
    // The callback holds its own copy of the name and doesn't use the screen, so it can run after
    // the screen has gone.
    captureScene(this, hidden, file, [file](bool saved, const std::string& why) {
        // Whatever was saved before stays: the file is replaced whole or not at all.
        if (!saved) {
            Files::reportProgressNotSaved(why);
            return;
        }
        demoClass::Save_To_Pictures(file);
        notice::pictureSaved(host::picturesPlace());
    });
}

void Design_Lanscape::onExit() {
    // Saves unsaved marks before the frame does its own exit work; an untouched pad leaves no file
    // behind.
    if (changed_) saveDrawing();
    ActivityFrame::onExit();
}
