#include <gtest/gtest.h>

#include "platform/widgets/Font.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetTestSupport.h"
#include "platform/window/HeadlessCanvas.h"
#include "support/EngineFixture.h"

class TextTest : public EngineFixture {};

// One line in each of the ten languages the game ships: the font has every glyph (no empty
// boxes) and the label puts ink in its box.
TEST_F(TextTest, EveryLanguageDrawsItsGlyphs) {
    const std::pair<const char*, const char*> samples[] = {
        {"English", "Level 12 complete!"},      {"Portuguese", "Nível concluído, ação"},
        {"Spanish", "¡Nivel completado! Año"},  {"German", "Größe Übung ändern"},
        {"French", "Réessayer où être ça"},     {"Russian", "Уровень пройден"},
        {"Japanese", "レベルクリア 日本語"},    {"Korean", "레벨 완료 한국어"},
        {"ChineseSimplified", "关卡完成 简体"}, {"ChineseTraditional", "關卡完成 繁體"},
    };
    auto* ui = canvas("UI");
    auto* rt = widget("label", &ui->gameObject(), {0, 0}, {1000, 200});
    auto* label = rt->gameObject().addComponent<Text>();
    label->fontSize = 80;
    label->alignment = TextAnchor::MiddleCenter;
    for (auto [language, sample] : samples) {
        SCOPED_TRACE(language);
        EXPECT_TRUE(Font::covers(sample));
        label->text = sample;
        HeadlessCanvas c(540, 960);
        c.render();
        // The box is 500×100 pixels around the centre; count light pixels in it.
        int ink = 0;
        for (int y = 430; y < 530; ++y)
            for (int x = 20; x < 520; ++x) ink += (c.pixel(x, y) >> 24) > 128;
        EXPECT_GT(ink, 300);
        EXPECT_GT(label->renderedSize().x, 200);
    }
    // A character the font lacks is reported.
    EXPECT_FALSE(Font::covers("\xF0\x9F\x82\xA1"));  // a playing card
}

TEST_F(TextTest, WrappingBreaksAtTheBoxWidth) {
    auto* ui = canvas("UI");
    auto* rt = widget("label", &ui->gameObject(), {0, 0}, {400, 600});
    auto* label = rt->gameObject().addComponent<Text>();
    label->text = "one two three four five six seven";
    label->fontSize = 60;
    HeadlessCanvas c(540, 960);
    c.render();
    Vec2 wrapped = label->renderedSize();
    EXPECT_LE(wrapped.x, 400);
    EXPECT_GT(wrapped.y, 60 * 2);
    label->wrap = false;
    c.render();
    EXPECT_GT(label->renderedSize().x, 400);
    EXPECT_LT(label->renderedSize().y, 60 * 2);
}
