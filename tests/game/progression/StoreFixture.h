#pragma once
// A fresh engine and process values (EngineFixture) plus an empty player store of the test's own,
// in a temporary folder that goes away afterwards.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "support/EngineFixture.h"

class StoreFixture : public EngineFixture {
protected:
    void SetUp() override {
        std::string dirTemplate = testing::TempDir() + "douse-game-XXXXXX";
        ASSERT_NE(mkdtemp(dirTemplate.data()), nullptr);
        dir = dirTemplate;
        storeFile = dir / "douse.db";
        KeyValueStore::open(storeFile);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        KeyValueStore::close();
        std::filesystem::remove_all(dir);
    }

    KeyValueStore& store() { return KeyValueStore::instance(); }

    std::filesystem::path dir;
    std::filesystem::path storeFile;
};
