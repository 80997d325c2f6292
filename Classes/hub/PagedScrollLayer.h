#pragma once
// A sideways strip of pages, one item centred per page. A drag moves the strip with the finger; on
// release it snaps to the next, the previous or the same page. The centred item is drawn full size.
#include "hub/ZelScrollingMenuNew.h"

#include <engine/layer.h>
#include <engine/menu.h>

#include <vector>

class PagedScrollLayer : public eng::Layer {
public:
    enum DragState { Idle = 0, Dragging = 1, Ended = 2 };

    // The items go into a scrolling menu, one per half page; drags count only when they begin inside
    // `touchRect` (in the parent's space).
    static PagedScrollLayer* create(const std::vector<eng::MenuItem*>& items, eng::Rect touchRect);
    bool initWith(const std::vector<eng::MenuItem*>& items, eng::Rect touchRect);
    const char* className() const override { return "PagedScrollLayer"; }

    static constexpr int kTouchPriority = eng::kMenuTouchPriority - 1;   // asks before the menu
    static constexpr float kPageMove = 0.3f;
    static constexpr float kMenuEnter = 1.0f;
    static constexpr eng::Vec2 kMenuStart{-10000, 384};
    static constexpr eng::Vec2 kMenuAt{512, 384};
    static constexpr float kCentredScale = 1.0f;
    static constexpr float kSideScale = 0.8f;
    static constexpr int kPageMoveTag = 7101;

    void moveToPage(int n);
    void moveToNextPage();
    void moveToPreviousPage();
    void update(float dt) override;   // item scales

    bool onTouchBegan(const eng::Touch& t) override;
    void onTouchMoved(const eng::Touch& t) override;
    void onTouchEnded(const eng::Touch& t) override;
    void onTouchCancelled(const eng::Touch& t) override { onTouchEnded(t); }

    int pageWidth() const { return pageWidth_; }
    int currentPage() const { return currentPage_; }
    int pageCount() const { return int(items_.size()); }
    int dragState() const { return state_; }
    int dragStartX() const { return startX_; }
    eng::Rect touchRect() const { return touchRect_; }
    const std::vector<eng::MenuItem*>& items() const { return items_; }
    ZelScrollingMenuNew* menu() const { return menu_; }

private:
    float pointX(const eng::Touch& t) const;   // the touch in the parent's space
    void slideTo(float x);
    int pageWidth_ = 0;
    int currentPage_ = 1;
    int state_ = Idle;
    int startX_ = 0;
    eng::Rect touchRect_;
    std::vector<eng::MenuItem*> items_;   // children of the menu
    ZelScrollingMenuNew* menu_ = nullptr;
};
