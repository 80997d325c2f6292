#pragma once
// The drawing pad at the end of the party: the photo booth's last picture to paint over with five pens
// in 24 colours, an eraser, a brush-size slider and 24 stickers to stamp. The paint and sticker panels
// drop down over the picture. It shares the frame's home button, back key and bookkeeping; the drawing
// lives in two surfaces and is gone when the pad is left.
#include "activities/ActivityFrame.h"
#include "activities/DesignTables.h"

#include <engine/label.h>
#include <engine/render_target.h>

#include <array>
#include <string>

class Design_Lanscape : public ActivityFrame {
public:
    static eng::Scene* scene();
    static Design_Lanscape* create();

    // --- handlers ---
    void ParentViewMenu_Method(eng::MenuItem* item);    // paint, sticker, eraser
    void Main_Button_Method(eng::MenuItem* item);       // the pen tabs
    void Pencil_Color_Menu_Method(eng::MenuItem* item);
    void Highlighter_Color_Menu_Method(eng::MenuItem* item);
    void Chalk_Color_Menu_Method(eng::MenuItem* item);
    void TwoColor_Color_Menu_Method(eng::MenuItem* item);
    void Rainbow_Color_Menu_Method(eng::MenuItem* item);
    void Sticker_Method(eng::MenuItem* item);
    void Paint_Close_Method(eng::MenuItem* item);
    void Sticker_Close_Method(eng::MenuItem* item);

    // --- internal operations ---
    void PaintView_HideAll();
    void Button_Animation(int colourIndex);   // colour `colourIndex` of every grid pulses as the selection
    void Change_Color_Scheduler();            // one step round the rainbow
    // Keeps the drawing (picture, strokes and stickers, without the buttons and panels) in the gallery,
    // beside the game thread; the child sees it saved once it is on disk. Leaving saves it too, when
    // anything changed since the last save.
    void saveDrawing();

    // --- state and parts, for tests ---
    pad::Pen pen() const { return pen_; }     // the drawing pen's mark
    bool isStickerMode() const { return stickerMode_; }
    bool isErasing() const { return eraser_; }
    bool isDraggingKnob() const { return knobDragged_; }
    int currentTab() const { return currentTab_; }
    int selectedColour() const { return selectedColour_; }
    int selectedSticker() const { return selectedSticker_; }
    eng::Color3 rainbowColour() const { return {uint8_t(rainbow_[0]), uint8_t(rainbow_[1]), uint8_t(rainbow_[2])}; }
    int rainbowPhase() const { return rainbowPhase_ + 1; }
    static bool isParked(const eng::Node* panel) { return panel->y() == pad::kParkedY; }

    eng::Sprite* background() const { return background_; }
    eng::RenderTarget* lowerSurface() const { return lower_; }
    eng::RenderTarget* upperSurface() const { return upper_; }
    eng::Sprite* mainBrush() const { return mainBrush_; }
    eng::Sprite* outlineBrush() const { return outlineBrush_; }
    eng::Sprite* eraserBrush() const { return eraserBrush_; }
    eng::Menu* mainMenu() const { return mainMenu_; }
    eng::MenuItemImage* mainButton(pad::MainButton b) const { return mainButtons_[size_t(b - pad::PaintButton)]; }
    eng::Layer* paintPanel() const { return paintPanel_; }
    eng::Layer* stickerPanel() const { return stickerPanel_; }
    eng::Sprite* knob() const { return knob_; }
    eng::MenuItemImage* penTab(pad::Pen p) const { return tabs_[pad::penSlot(p)]; }
    // The colour grids of the first four pens (the rainbow pen has its button instead).
    eng::Menu* grid(pad::Pen p) const { return grids_[pad::penSlot(p)]; }
    eng::MenuItemImage* swatch(pad::Pen p, int i) const { return swatches_[pad::penSlot(p)][size_t(i - 1)]; }
    eng::MenuItemImage* rainbowButton() const { return rainbowButton_; }
    eng::MenuItemImage* stickerThumb(int i) const { return thumbs_[size_t(i - 1)]; }
    eng::MenuItemImage* paintClose() const { return paintClose_; }
    eng::MenuItemImage* stickerClose() const { return stickerClose_; }
    eng::Label* stickerTitle() const { return title_; }
    // The drawing's file in the writable folder ("" until it is first saved); changed since then?
    const std::string& galleryFile() const { return galleryFile_; }
    bool hasUnsavedChanges() const { return changed_; }

protected:
    void buildContent() override;
    void touchBegan(eng::Vec2 p) override;
    void touchMoved(eng::Vec2 p) override;
    void touchEnded(eng::Vec2 p) override;
    void onExit() override;   // keeps the drawing, if it changed

private:
    template <class T, class... Args>
    friend T* createScreen(Args&&... args);
    Design_Lanscape() : ActivityFrame(pad::kRules) {}

    void addBackground();
    void addMainMenu();
    void addSurfaces();
    eng::Sprite* addBrush(const pad::BrushLook& look);
    void Create_PaintView();
    void Create_StickerView();
    eng::Layer* addPanel();
    eng::MenuItemImage* addCloseButton(eng::Layer* panel, void (Design_Lanscape::*handler)(eng::MenuItem*));

    void openPanel(eng::Layer* panel);
    // False when the panel is still moving: it stays where it is.
    bool closePanel(eng::Layer* panel);
    void chooseColour(pad::Pen p, eng::MenuItem* item);
    void setPen(pad::Pen p);
    void drawStroke(eng::Vec2 from, eng::Vec2 to);
    void popIn(size_t grid);

    // The pen state.
    pad::Pen pen_ = pad::Pencil;
    bool stickerMode_ = false;
    bool eraser_ = false;
    bool knobDragged_ = false;
    int currentTab_ = 0;
    int selectedColour_ = pad::kStartColour;
    int selectedSticker_ = pad::kStartSticker;
    std::array<int, 3> rainbow_ = pad::kRainbowStart;
    int rainbowPhase_ = 0;
    bool changed_ = false;        // drawn on since the last save
    std::string galleryFile_;     // this drawing's file, once saved

    // All owned by the layer's tree.
    eng::Sprite* background_ = nullptr;
    eng::RenderTarget* lower_ = nullptr;
    eng::RenderTarget* upper_ = nullptr;
    eng::Sprite* mainBrush_ = nullptr;
    eng::Sprite* outlineBrush_ = nullptr;
    eng::Sprite* eraserBrush_ = nullptr;
    eng::Menu* mainMenu_ = nullptr;
    std::array<eng::MenuItemImage*, pad::kMainButtons.size()> mainButtons_{};
    eng::Layer* paintPanel_ = nullptr;
    eng::Layer* stickerPanel_ = nullptr;
    eng::Sprite* knob_ = nullptr;
    std::array<eng::MenuItemImage*, pad::kPens.size()> tabs_{};
    std::array<eng::Menu*, pad::kGrids> grids_{};
    std::array<std::array<eng::MenuItemImage*, pad::kColours>, pad::kGrids> swatches_{};
    eng::Menu* rainbowMenu_ = nullptr;
    eng::MenuItemImage* rainbowButton_ = nullptr;
    eng::MenuItemImage* paintClose_ = nullptr;
    eng::MenuItemImage* stickerClose_ = nullptr;
    eng::Label* title_ = nullptr;
    std::array<eng::MenuItemImage*, pad::kStickers> thumbs_{};
};
