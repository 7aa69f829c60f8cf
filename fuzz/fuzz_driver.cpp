// The automation driver's command lines: each gets one answer, ok or an error. Screenshots are
// turned off so that no input can name a file to write.
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "FuzzSupport.h"
#include "app/AutomationDriver.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/ProcessValues.h"
#include "platform/render/Screen.h"
#include "platform/store/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& dir = fuzz::scratchFolder();
    ProcessValues::resetAll();
    Audio::setSilent(true);
    Screen::setHeadlessSize(540, 960);
    Engine engine;
    Options options;
    options.dataDir = dir.string();
    GameSetup::apply(options);
    AutomationDriver driver(engine);
    driver.addCommand("screenshot", [](const Json&) -> Json { throw CommandError("off while fuzzing"); });
    std::istringstream in(fuzz::text(data, size));
    std::ostringstream out;
    driver.run(in, out);
    if (std::getenv("DOUSE_FUZZ_ECHO")) std::fputs(out.str().c_str(), stderr);
    KeyValueStore::close();
    return 0;
}
