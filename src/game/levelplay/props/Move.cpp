#include "game/levelplay/props/Move.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(Move);

void Move::start() {
    rb = getComponent<Rigidbody2D>();
    if (!rb) rb = gameObject().addComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    move();
}

void Move::move() {
    if (pos.size() < 2) return;
    for (auto& p : pos)
        if (!p) return;
    temp = pos;
    // Out and back without repeating the end points: A B C D -> A B C D C B.
    if (!isCircle)
        for (std::size_t i = pos.size() - 2; i >= 1; --i) temp.push_back(pos[i]);
    transform().setPosition(pos[0]->transform().position());
    indexStart = 0;
    indexEnd = 1;
    Routines::start(*this, realMove());
}

Routine Move::realMove() {
    const int count = static_cast<int>(temp.size());
    int turnsThisFrame = 0;
    while (true) {
        Vec2 from = temp[indexStart]->transform().position();
        Vec2 to = temp[indexEnd]->transform().position();
        rb->setVelocity((to - from).normalized() * speed);
        while (true) {
            Vec2 here = transform().position();
            Vec2 ahead = temp[indexEnd]->transform().position() - here;
            // Still short of the waypoint and heading towards it (an overshoot turns the angle past 90).
            if (ahead.length() >= ARRIVED && Vec2::dot(rb->velocity(), ahead) >= 0) {
                turnsThisFrame = 0;
                co_await WaitFrames{1};
                continue;
            }
            break;
        }
        indexStart = (indexStart + 1) % count;
        indexEnd = (indexEnd + 1) % count;
        // Waypoints on top of each other would otherwise turn for ever within one frame.
        if (++turnsThisFrame >= count) {
            turnsThisFrame = 0;
            co_await WaitFrames{1};
        }
    }
}
