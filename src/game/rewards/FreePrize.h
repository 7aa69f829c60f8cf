#pragma once
// The free-prize button of the win and fail dialogs, which opens the lottery. With the remote
// free-prize mode 0 the first lottery is free and later ones cost a rewarded video (the button's
// video mark shows, and its video button asks); with any other mode every click opens it for free.
// The button carries the video button before its click handler, so the click that arms the video
// for the future does not ask for one at once.
class ButtonVideo;
class GameObject;

class FreePrize {
public:
    // Whether a click asks for a video.
    static bool withAds();
    // At the dialog's start: the mark and the video button as the mode says; the guiding hand once,
    // on whichever result dialog comes first.
    static void present(GameObject* adIcon, ButtonVideo* btnVideo, GameObject* hand);
    // The click: opens the lottery unless the video button is asking for it (its reward opens it).
    static void click(GameObject* adIcon, ButtonVideo* btnVideo, GameObject* hand);
    static void openLottery();
};
