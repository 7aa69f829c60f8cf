// Drawing a level-sized frame with the headless renderer at 540×960: 300 sprites of assorted sizes,
// turns and sorting orders (some tiled, one water surface) behind a canvas of 50 buttons, each an
// image with a text label, and a time label that changes every frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <random>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/window/HeadlessCanvas.h"

namespace {
// Paints a border and a centred inner rectangle in a second colour, made by flipping the middle
// two bytes of the packed value. For 80 by 40 the inner part starts at (10, 5) and is 60 by 30.
// Components receive plain pointers to these sprites, so the caller has to keep the result alive
// through the last render.
std::unique_ptr<Sprite> makeSprite(const char* name, int w, int h, Uint32 rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, rgba);
    SDL_Rect inner{w / 8, h / 8, w * 3 / 4, h * 3 / 4};
    SDL_FillRect(s, &inner, rgba ^ 0x00ffff00u);
    return Sprite::fromPixels(name, s);
}

// Both anchors share one point, so the size is given outright instead of following the parent's.
RectTransform* place(GameObject* o, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

void BM_LevelFrame(benchmark::State& state) {
    Engine engine;
    auto block = makeSprite("block", 80, 40, 0xff3366ffu);
    auto ball = makeSprite("ball", 64, 64, 0xffcc3300u);
    auto panel = makeSprite("panel", 120, 120, 0xff808080u);
    Material water;
    water.shader = Shader::Water;
    water.color = {0.3f, 0.6f, 1.f, 0.85f};

    auto* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->orthographicSize = 9.6f;

    // The fixed seed gives the same scene on each run. The draws sit inside braces, where
    // evaluation goes left to right; in ordinary call arguments the order would be unspecified and
    // x and y could swap between compilers.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-5.f, 5.f), y(-9.f, 9.f), turn(0.f, 360.f), size(0.5f, 2.f);
    for (int i = 0; i < 300; ++i) {
        auto* o = GameObject::create("prop" + std::to_string(i));
        o->transform().setPosition({x(rng), y(rng)});
        o->transform().setRotation(turn(rng));
        o->transform().setLocalScale({size(rng), size(rng)});
        auto* r = o->addComponent<SpriteRenderer>();
        r->sprite = i % 3 == 0 ? ball.get() : block.get();
        // Spreads the props over orders 0 to 6 regardless of which sprite they use, so neighbours
        // in creation order do not share a layer.
        r->sortingOrder = i % 7;
        // Twelve of the 300 props: 0, 25, 50 and so on to 275.
        if (i % 25 == 0) {
            r->drawMode = SpriteDrawMode::Tiled;
            r->size = {3, 0.5f};
        }
    }
    auto* pool = GameObject::create("Water");
    pool->transform().setPosition({0, -8});
    auto* w = pool->addComponent<SpriteRenderer>();
    w->sprite = panel.get();
    w->drawMode = SpriteDrawMode::Tiled;
    w->size = {10, 2};
    w->material = &water;

    auto* ui = GameObject::create("UI");
    ui->addComponent<Canvas>();
    Text* timeLabel = nullptr;
    for (int i = 0; i < 50; ++i) {
        auto* b = GameObject::create("button" + std::to_string(i), ui);
        // Five columns 215 apart and ten rows 170 apart, measured from the parent's top left.
        // Button 0 lands at (110, -200) and button 49 at (970, -1730).
        place(b, {0, 1}, {110 + (i % 5) * 215.f, -200 - (i / 5) * 170.f}, {200, 150});
        b->addComponent<Image>()->sprite = panel.get();
        b->addComponent<Button>();
        auto* label = GameObject::create("label", b);
        place(label, {0.5f, 0.5f}, {0, 0}, {190, 140});
        auto* t = label->addComponent<Text>();
        // Alternates Latin and Chinese labels so that text drawing covers both scripts.
        t->text = i % 2 ? "Level " + std::to_string(i + 1) : "关卡 " + std::to_string(i + 1);
        t->fontSize = 44;
        t->alignment = TextAnchor::MiddleCenter;
        if (i == 0) timeLabel = t;
    }
    // Runs the components once before any drawing. The timed loop calls only render, so engine
    // updates stay out of the figure.
    engine.frame(Engine::HEADLESS_FRAME);

    HeadlessCanvas canvas(540, 960);
    canvas.render();  // the first frame uploads every texture
    int frame = 0;
    for (auto _ : state) {
        // Assigned on each pass, though the value changes only every 60: passes 0 to 59 show 30,
        // the next 60 show 29, and after 1 it returns to 30.
        timeLabel->text = std::to_string(30 - (frame++ / 60) % 30);
        canvas.render();
        benchmark::DoNotOptimize(canvas.pixel(270, 480));
    }
    state.SetLabel("300 sprites, 50 buttons with labels, 540x960");
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);
}  // namespace
