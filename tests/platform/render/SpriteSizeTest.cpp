// A picture's size is read from its text where it says so plainly, instead of rasterising the
// whole picture to learn it; either way it must be the size the rasteriser gives the picture, or
// every sprite drawn from it would stand at another size.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/data/Resources.h"
#include "platform/render/Sprite.h"
#include "support/EngineFixture.h"

namespace {
namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The size the rasteriser gives the picture by itself, or none when it does not decode.
std::optional<Vec2> rasterisedSize(const std::string& svg) {
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(svg.data(), int(svg.size())), 1);
    if (!surface) return std::nullopt;
    Vec2 size{float(surface->w), float(surface->h)};
    SDL_FreeSurface(surface);
    return size;
}

std::optional<Vec2> spriteSize(const std::string& path) {
    const Sprite* sprite = Sprite::load(path);
    if (!sprite) return std::nullopt;
    return sprite->pixelSize();
}
}  // namespace

class SpriteSizeTest : public EngineFixture {};

TEST_F(SpriteSizeTest, EveryShippedPictureHasTheSizeTheRasteriserGivesIt) {
    const fs::path root = Resources::root();
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".svg") continue;
        fs::path resource = fs::relative(entry.path(), root);
        resource.replace_extension();
        const std::string path = resource.generic_string();
        EXPECT_EQ(spriteSize(path), rasterisedSize(readFile(entry.path()))) << path;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The forms a picture's size may take, whether read from the text or left to the rasteriser.
TEST_F(SpriteSizeTest, PicturesOfEveryFormHaveTheSizeTheRasteriserGivesThem) {
    const std::string body = R"(<rect x="1" y="1" width="4" height="4" fill="#f00"/></svg>)";
    const std::string cases[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="24">)",
        R"(<?xml version="1.0"?><!-- art --><svg width='40' height = '24' viewBox="0 0 8 8">)",
        R"(<svg stroke-width="3" width="40.25" height="23.5px" viewBox="0 0 8 8">)",
        R"(<svg
             width="40"
             height="24">)",
        R"(<svg width="1in" height="2cm">)",
        R"(<svg width="50%" height="24">)",
        R"(<svg viewBox="0 0 30 20">)",
        R"(<svg width="40">)",
        R"(<svg width="0" height="24">)",
        R"(<svg width="40" height="24"><svg width="10" height="10"></svg>)",
        R"(<svgx width="40" height="24">)",
    };
    const fs::path dir = fs::temp_directory_path() / ("douse-sprite-size-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Resources::setRoot(dir);
    int n = 0;
    for (const std::string& head : cases) {
        const std::string svg = head + body;
        const std::string name = "case" + std::to_string(n++);
        std::ofstream(dir / (name + ".svg")) << svg;
        EXPECT_EQ(spriteSize(name), rasterisedSize(svg)) << head;
    }
    fs::remove_all(dir);
}
