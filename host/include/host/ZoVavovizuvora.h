#pragma once
// Full-screen adverts through the engine's host activity.
class ZoVavovizuvora {
public:
    static void ShowFullAds();
};
