#pragma once
// Photo booth: the friends in their caps sit at the decorated table and the child takes photos of the
// party. The camera button flashes the screen, captures it inside a photo frame, saves it as
// "Image_Save.png" for the drawing pad, and the printed photo flies out over a black backdrop.
#include "activities/ActivityFrame.h"
#include "activities/CameraTables.h"
#include "activities/PartyTable.h"

#include <engine/object.h>
#include <engine/sprite.h>

class Camera_View : public ActivityFrame {
public:
    static eng::Scene* scene();
    static Camera_View* create();

    void takePhoto();   // 0.5 s after the camera button is touched
    // --- state and parts, for tests ---
    int photoState() const { return state_; }   // camera::NoPhoto, then camera::PhotoShown
    const PartyTable& table() const { return table_; }
    eng::Sprite* photoFrame() const { return frame_; }
    eng::Sprite* flash() const { return flash_; }
    eng::Sprite* backdrop() const { return backdrop_; }
    eng::Sprite* cameraButton() const { return camera_; }
    eng::Sprite* photo() const { return photo_.get(); }   // the last photo, while it is in the layer
    bool isPhotoShowing() const;   // a photo is flying in or hangs over the backdrop

protected:
    void buildContent() override;
    void touchBegan(eng::Vec2 p) override;
    std::vector<eng::Node*> hiddenInCapture() const override { return {camera_}; }
    void captureForNext() override;

private:
    template <class T, class... Args>
    friend T* createScreen(Args&&... args);
    Camera_View() : ActivityFrame(activity::kCamera) {}

    void printPhoto(eng::Texture* picture);

    PartyTable table_;
    int state_ = camera::NoPhoto;

    // All owned by the layer's tree.
    eng::Sprite* frame_ = nullptr;
    eng::Sprite* flash_ = nullptr;
    eng::Sprite* backdrop_ = nullptr;
    eng::Sprite* camera_ = nullptr;
    // Weak: each photo is removed from the layer when the next one is printed.
    eng::Weak<eng::Sprite> photo_;
};
