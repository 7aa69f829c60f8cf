#pragma once
// How long the program took to draw the first frame of a scene (--until-scene), counted from the
// start of main: start-up's own cost, for bench_startup.
#include <string>

class FirstFrameClock {
public:
    // Call first thing in main.
    static void start();
    // Call after each drawn frame. When `scene` is the active scene, prints
    // "first frame of <scene> after <ms> ms" and answers true; an empty `scene` never matches.
    static bool drawn(const std::string& scene);
    // Call once the window is open. While a scene is clocked (`scene` not empty), prints
    // "window open after <ms> ms": the part of a windowed start that SDL, the display and the
    // graphics driver take.
    static void windowOpen(const std::string& scene);
};
