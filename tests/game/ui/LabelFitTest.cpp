// Every text of every screen and of every dialog template, drawn in each of the ten languages,
// fits the box the layout gives it. Screens are the shipped scenes that are not levels, plus the
// first level for the level's own interface; dialogs are the templates the presenter lists, so a
// screen or dialog added later is checked too.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/progression/LevelManager.h"
#include "game/progression/StoreFixture.h"
#include "game/ui/DialogController.h"
#include "game/ui/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/window/HeadlessCanvas.h"

namespace {
// Glyph images carry a pixel or two of their own margin.
constexpr float SLACK = 2;

std::vector<std::string> screens() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Resources::root() / "Scenes")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".json" && !LevelManager::findScene(name)) names.push_back(name);
    }
    names.push_back(LevelManager::getSceneName(0, 0));
    return names;
}

class LabelFitTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        SceneLoader::install();
    }
    // The screen's texts that overflow in each language, drawn at the reference resolution.
    void checkEveryLanguage(const std::string& where) {
        LocalizationManager& texts = LocalizationManager::Instance();
        for (const auto& [code, name] : texts.languageName) {
            texts.setLanguage(code);
            frame();
            canvas.render();
            for (Text* text : GameObject::findObjectsOfType<Text>()) {
                auto* box = text->getComponent<RectTransform>();
                if (!box || !text->isActiveAndEnabled() || text->text.empty()) continue;
                const Vec2 size = text->renderedSize();
                const Rect r = box->rect();
                // A wrapped text is as wide as its box at most; it overflows by its lines.
                if (size.x > r.width + SLACK || (text->wrap && size.y > r.height + SLACK))
                    ADD_FAILURE() << where << " in " << code << ": \"" << text->text << "\" at "
                                  << text->gameObject().path() << " is " << size.x << "×" << size.y
                                  << " in a box of " << r.width << "×" << r.height;
            }
        }
    }

    HeadlessCanvas canvas{1080, 1920};
};

TEST_F(LabelFitTest, EveryScreensTextsFitInEveryLanguage) {
    for (const std::string& scene : screens()) {
        SceneManager::loadScene(scene);
        frame();
        engine().advance(0.5);  // entrance animations settle
        checkEveryLanguage(scene);
    }
}

TEST_F(LabelFitTest, EveryDialogsTextsFitInEveryLanguage) {
    SceneManager::loadScene("Home");
    frame();
    DialogController* presenter = DialogController::instance();
    ASSERT_NE(presenter, nullptr);
    for (std::size_t type = 0; type < presenter->baseDialogs.size(); ++type) {
        if (!presenter->baseDialogs[type]) continue;
        presenter->ShowDialog(static_cast<DialogType>(type), DialogShow::REPLACE_CURRENT);
        frame();
        engine().advance(3);  // a result's reveal ends
        if (presenter->current) checkEveryLanguage(presenter->current->gameObject().name());
        while (presenter->IsDialogShowing()) {
            presenter->CloseCurrentDialog();
            engine().advance(0.5);
        }
    }
}
}  // namespace
