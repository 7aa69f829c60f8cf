#pragma once
// The new-skin notice: the skin just gained on a full figure of the man, to wear now or later.
// A skin earned by progress (levels passed, videos watched) also shows how far the player is from
// the next one of its kind, with a bar that fills after a moment; the buttons come after it.
//
// Every gain ends here (coins, videos, the daily reward, the lottery, progress, test mode):
//
//     DialogManUnlock::unlockAndShow("7", "");   // stores the skin, then presents it
#include <optional>
#include <string>

#include "game/characters/ManConfig.h"
#include "game/characters/ManStyleManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogShow.h"
#include "platform/core/ProcessValues.h"
#include "platform/time/Routine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class DialogManUnlock : public Dialog {
public:
    static constexpr int FROM_OTHER = 0;
    static constexpr int FROM_LEVEL = 1;
    static constexpr int FROM_VIDEO = 2;
    static constexpr float PROGRESS_DELAY = 1.5f;

    // The skin to present; written by every caller just before it asks for the dialog.
    static inline ProcessValue<std::string> unlockManID{ManStyleManager::DEFAULT_MAN};

    int baseOrder = 0;
    Ref<GameObject> man;
    Ref<GameObject> useNowBtn;
    Ref<GameObject> latterBtn;
    Ref<GameObject> levelDesc;
    Ref<GameObject> videoDesc;
    Ref<Text> levelDescTxt;
    Ref<Text> videoDescTxt;
    Ref<Image> levelProgressImg;
    Ref<Image> videoProgressImg;
    Ref<Text> levelProgressTxt;
    Ref<Text> videoProgressTxt;
    Ref<Image> levelManShortCut;
    Ref<Image> videoManShortCut;
    int unlockFrom = FROM_OTHER;
    // The next locked skin of the same kind, or none.
    std::optional<ManConfig> nextMan;

    // Stores `id` as unlocked and presents it over the current dialog; the dialog shown, or null
    // when the scene has no notice to show.
    static DialogManUnlock* unlockAndShow(const std::string& id, const std::string& from,
                                          DialogShow option = DialogShow::OVER_CURRENT);
    // Gives the promoted skin (a video for it was watched) and presents it; false when it was
    // unlocked already, so two screens rewarding the same video give it once.
    static bool unlockPromoteMan();
    // Presents `id` (already unlocked) with the dialog made but not shown yet; null without one.
    static DialogManUnlock* make(const std::string& id, const std::string& from);

    // Dresses a figure in skin `manID`: every sprite below `obj` taken from a skin's folder shows
    // that skin's sprite of the same key, and the figure draws above `baseOrder`.
    static void redeal(GameObject& obj, int baseOrder, const std::string& manID);

    void start() override;
    void onUseNow();

    template <class F>
    static void reflect(F& f) {
        Dialog::reflect(f);
        f.field("man", &DialogManUnlock::man)
            .field("useNowBtn", &DialogManUnlock::useNowBtn)
            .field("latterBtn", &DialogManUnlock::latterBtn)
            .field("levelDesc", &DialogManUnlock::levelDesc)
            .field("videoDesc", &DialogManUnlock::videoDesc)
            .field("levelDescTxt", &DialogManUnlock::levelDescTxt)
            .field("videoDescTxt", &DialogManUnlock::videoDescTxt)
            .field("levelProgressImg", &DialogManUnlock::levelProgressImg)
            .field("videoProgressImg", &DialogManUnlock::videoProgressImg)
            .field("levelProgressTxt", &DialogManUnlock::levelProgressTxt)
            .field("videoProgressTxt", &DialogManUnlock::videoProgressTxt)
            .field("levelManShortCut", &DialogManUnlock::levelManShortCut)
            .field("videoManShortCut", &DialogManUnlock::videoManShortCut)
            .method("onUseNow", &DialogManUnlock::onUseNow);
    }

private:
    struct Panel {
        GameObject* desc;
        Text* descTxt;
        Image* progressImg;
        Text* progressTxt;
        Image* shortCut;
        int count;
        std::string descKey;
    };
    Routine showProgress(Panel panel);
};
