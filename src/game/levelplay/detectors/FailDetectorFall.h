#pragma once
// The levels that are lost once the man lies still below a fixed height (the world y of his link).
// Their detectors differ only in that height; fall_4 has none, so any rest fails it.
#include <optional>

#include "game/levelplay/FailDetector.h"

class FailDetectorFall : public FailDetector {
public:
    bool isFail() override;
    // None: the man at rest fails the level wherever he lies.
    std::optional<float> failHeight() const { return failHeight_; }

protected:
    explicit FailDetectorFall(std::optional<float> failHeight) : failHeight_(failHeight) {}

private:
    std::optional<float> failHeight_;
};

class FailDetector_fall_10 : public FailDetectorFall {
public:
    FailDetector_fall_10() : FailDetectorFall(-4.f) {}
};

class FailDetector_fall_3 : public FailDetectorFall {
public:
    FailDetector_fall_3() : FailDetectorFall(-6.5f) {}
};

class FailDetector_fall_4 : public FailDetectorFall {
public:
    FailDetector_fall_4() : FailDetectorFall(std::nullopt) {}
};

class FailDetector_fall_6 : public FailDetectorFall {
public:
    FailDetector_fall_6() : FailDetectorFall(-8.f) {}
};

class FailDetector_seesaw_7 : public FailDetectorFall {
public:
    FailDetector_seesaw_7() : FailDetectorFall(-4.f) {}
};
