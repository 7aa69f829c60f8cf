/*
 * Turns colliders into Box2D fixtures. Each concrete collider lists its outline in local space
 * through shapes(), and build() bakes position, rotation and scale into fixtures on the nearest
 * Rigidbody2D's body, or on a static body of the collider's own when there is none to use. Setters
 * that change the shape store the value and build again, while a new material is written into the
 * existing fixtures. Nothing reaches Box2D until awake() has stored the world and onEnable() has
 * set inWorld_.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

REGISTER_COMPONENT(BoxCollider2D);
REGISTER_COMPONENT(CircleCollider2D);
REGISTER_COMPONENT(PolygonCollider2D);
REGISTER_COMPONENT(EdgeCollider2D);

namespace {
// Per thread set, so that a level played on an analysis worker numbers its colliders as it would alone.
ProcessState<std::uint64_t> nextSerial{std::uint64_t{0}};

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for counter-clockwise outlines. For the unit square around the origin
// each of the four cross products is 0.5, so the sum is 2 and the area 1.
float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

// Compares the turn direction at each corner; an outline with both left and right turns is not
// convex. Collinear points give a zero turn and count for neither side.
bool isConvex(const std::vector<Vec2>& p) {
    bool pos = false, neg = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        float c = cross(p[(i + 1) % p.size()] - p[i], p[(i + 2) % p.size()] - p[(i + 1) % p.size()]);
        if (c > 0) pos = true;
        if (c < 0) neg = true;
    }
    return !(pos && neg);
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so an ear that merely
// touches another vertex is not clipped.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

// Splits a simple polygon (counter-clockwise) into triangles by clipping ears.
std::vector<std::array<Vec2, 3>> triangulate(std::vector<Vec2> p) {
    // Each pass cuts off one corner or returns, so the loop ends. A simple outline of 5 points
    // gives 3 triangles; fewer than 3 points give none.
    std::vector<std::array<Vec2, 3>> out;
    while (p.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < p.size() && !clipped; ++i) {
            Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            // A corner that turns right or runs straight cannot be an ear.
            if (cross(b - a, c - b) <= 0) continue;
            bool empty = true;
            // The ear's own corners are skipped by value, so a repeated point equal to one of them
            // does not block the cut.
            for (Vec2 q : p)
                if (q != a && q != b && q != c && inTriangle(q, a, b, c)) empty = false;
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return out;  // not simple: keep what was found
    }
    if (p.size() == 3) out.push_back({p[0], p[1], p[2]});
    return out;
}

// Box2D welds points closer than its slop; shapes thinner than that would collapse.
bool usablePolygon(const std::vector<Vec2>& p) {
    if (p.size() < 3 || p.size() > b2_maxPolygonVertices) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = i + 1; j < p.size(); ++j)
            if (Vec2::distance(p[i], p[j]) < b2_linearSlop) return false;
    float area = std::fabs(signedArea(p));
    float perimeter = 0;
    for (std::size_t i = 0; i < p.size(); ++i) perimeter += Vec2::distance(p[i], p[(i + 1) % p.size()]);
    // Rejects slivers whose points are all far enough apart. A strip of length 1 and thickness s,
    // with s the slop, has area s against a limit of s * (1 + s), so it is refused; at thickness
    // 2s it passes.
    return area > b2_linearSlop * perimeter * 0.5f;
}
}  // namespace

// Incremented before use, so the first collider of a fresh state gets 1.
Collider2D::Collider2D() : serial_(++nextSerial.get()) {}

// The fixtures carry a raw pointer to this collider, so they must not outlive it.
Collider2D::~Collider2D() { releaseFixtures(); }

void Collider2D::awake() { world_ = &Engine::get().system<PhysicsWorld>(); }

void Collider2D::onEnable() {
    inWorld_ = true;
    // inWorld_ has to be set first, since build() returns without it.
    build();
    if (world_) world_->wakeBodiesOverlapping(fixtures_);
}

void Collider2D::onDisable() {
    inWorld_ = false;
    releaseFixtures();
    if (world_) world_->afterChange();
}

// While the collider is disabled the setters only store their values; the build in onEnable()
// picks them up.
void Collider2D::rebuild() {
    if (inWorld_) build();
}

void Collider2D::setIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    rebuild();
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    rebuild();
}

void Collider2D::setSharedMaterial(std::optional<PhysicsMaterial2D> material) {
    sharedMaterial_ = std::move(material);
    applyMaterial();
}

PhysicsMaterial2D Collider2D::effectiveMaterial() const {
    if (sharedMaterial_) return *sharedMaterial_;
    if (attached_ && attached_->sharedMaterial()) return *attached_->sharedMaterial();
    return {};
}

void Collider2D::applyMaterial() {
    PhysicsMaterial2D m = effectiveMaterial();
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
    }
    if (fixtures_.empty()) return;
    // A Box2D contact keeps the friction and restitution mixed when it was created, so live
    // contacts must mix them again. All fixtures of a collider sit on one body, so the first one
    // leads to the whole contact list.
    for (b2ContactEdge* ce = fixtures_.front()->GetBody()->GetContactList(); ce; ce = ce->next) {
        ce->contact->ResetFriction();
        ce->contact->ResetRestitution();
    }
}

// Undoes build(). The body must still exist, since the fixtures are reached through it, and Box2D
// must not be in the middle of a step, when it refuses such changes. The mass is applied again
// after the fixtures are gone, and an own body goes only once it is empty.
void Collider2D::releaseFixtures() {
    if (!world_) return;
    for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);
    fixtures_.clear();
    if (attached_) {
        attached_->detach(this);
        attached_->applyMass();
        attached_ = nullptr;
    }
    if (ownBody_) {
        world_->box2d().DestroyBody(ownBody_);
        ownBody_ = nullptr;
        PhysicsWorld::erase(world_->staticColliders_, this);
    }
}

void Collider2D::build() {
    if (!world_ || !inWorld_) return;
    // Remaking the shape keeps the contacts it had (see PhysicsWorld).
    suspendExits_ = true;
    releaseFixtures();
    suspendExits_ = false;

    Transform& t = transform();
    Rigidbody2D* rb = gameObject().getComponentInParent<Rigidbody2D>();
    if (rb && !rb->body()) rb = nullptr;  // not awake yet: it takes this collider when it wakes
    b2Body* body;
    Vec2 framePos;
    float frameRot;
    // The frame is position and rotation only. Box2D bodies have no scale, so scale has to end up
    // in the fixture points.
    if (rb) {
        body = rb->body();
        framePos = rb->transform().position();
        frameRot = rb->transform().rotation();
    } else {
        framePos = t.position();
        frameRot = t.rotation();
        b2BodyDef def;
        def.position = b2v(framePos);
        def.angle = frameRot * mathf::DEG2RAD;
        ownBody_ = body = world_->box2d().CreateBody(&def);
        world_->staticColliders_.push_back(this);
    }
    // Local to world, then into the body's frame. With the body at (2, 0) turned by 90 degrees,
    // the world point (2, 3) becomes (0, 3) and then (3, 0).
    auto toBody = [&](Vec2 local) {
        return b2v(mathf::rotate(t.transformPoint(local) - framePos, -frameRot));
    };

    // effectiveMaterial() would miss the body's material here, because attached_ stays null until
    // the end of the build.
    PhysicsMaterial2D material = sharedMaterial_              ? *sharedMaterial_
                                 : rb && rb->sharedMaterial() ? *rb->sharedMaterial()
                                                              : PhysicsMaterial2D{};
    b2FixtureDef def;
    def.density = 1;
    def.friction = material.friction;
    def.restitution = material.bounciness;
    def.isSensor = isTrigger_;
    // Leads from a fixture back to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    auto add = [&](const b2Shape& shape) {
        // CreateFixture clones the shape, so callers can pass one that lives on the stack.
        def.shape = &shape;
        fixtures_.push_back(body->CreateFixture(&def));
    };
    auto addPolygon = [&](const std::vector<Vec2>& points) {
        if (!usablePolygon(points)) return;
        std::vector<b2Vec2> v;
        for (Vec2 p : points) v.push_back(b2v(p));
        b2PolygonShape shape;
        shape.Set(v.data(), static_cast<int>(v.size()));
        add(shape);
    };

    Vec2 scale = t.lossyScale();
    std::vector<Shape> list;
    shapes(list);
    for (const Shape& s : list) {
        switch (s.kind) {
            case Shape::Kind::Circle: {
                // A circle stays round under uneven scale and takes the larger axis: radius 0.5 at
                // scale (2, -3) becomes 1.5. The negated test below also drops a NaN radius.
                float r = s.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
                if (!(r > 0) || s.points.empty()) break;
                b2CircleShape shape;
                shape.m_p = toBody(s.points.front());
                shape.m_radius = r;
                add(shape);
                break;
            }
            case Shape::Kind::Segment: {
                // Written as i + 1 so that an empty list does not wrap around. Four points give
                // three edges, minus those too short for Box2D.
                for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
                    b2Vec2 a = toBody(s.points[i]), b = toBody(s.points[i + 1]);
                    if (b2Distance(a, b) < b2_linearSlop) continue;
                    b2EdgeShape shape;
                    shape.SetTwoSided(a, b);
                    add(shape);
                }
                break;
            }
            case Shape::Kind::Polygon: {
                std::vector<Vec2> points;
                for (Vec2 p : s.points) points.push_back(vec2(toBody(p)));
                // Clockwise input, or a scale mirrored on one axis, arrives here with negative
                // area. triangulate() needs counter-clockwise order.
                if (signedArea(points) < 0) std::reverse(points.begin(), points.end());
                // A convex outline with more vertices than Box2D allows is split as well.
                if (points.size() <= b2_maxPolygonVertices && isConvex(points)) {
                    addPolygon(points);
                } else {
                    for (auto& tri : triangulate(points)) addPolygon({tri[0], tri[1], tri[2]});
                }
                break;
            }
        }
    }
    // Attached only now, so that the mass is applied with the new fixtures in place.
    if (rb) {
        attached_ = rb;
        rb->attach(this);
        rb->applyMass();
    }
    // Scale is baked into the fixtures, so they match the transform only as long as it keeps these
    // recorded values.
    builtScale_ = scale;
    syncedStamp_ = t.changeStamp();
}

Bounds2D Collider2D::bounds() const {
    Vec2 p = transform().position();
    if (fixtures_.empty()) return {p, p};
    // Box2D pads polygons and edges with a skin; the bounds are of the shape itself.
    auto childBox = [](b2Fixture* f, int i) {
        b2AABB box;
        const b2Shape* shape = f->GetShape();
        shape->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
        if (shape->GetType() != b2Shape::e_circle) {
            b2Vec2 skin(shape->m_radius, shape->m_radius);
            // Moves each side in by the radius Box2D added, so a unit box at the origin reports
            // exactly -0.5 to 0.5. A circle's radius is its real size and stays.
            box.lowerBound += skin;
            box.upperBound -= skin;
        }
        return box;
    };
    // Starts from a real child box, as a default b2AABB holds no usable values. Combining it with
    // itself in the loop changes nothing.
    b2AABB box = childBox(fixtures_.front(), 0);
    for (b2Fixture* f : fixtures_)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(childBox(f, i));
    return {vec2(box.lowerBound), vec2(box.upperBound)};
}

// Box2D's edge shapes contain no points, so an EdgeCollider2D yields false everywhere.
bool Collider2D::overlapPoint(Vec2 worldPoint) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(b2v(worldPoint))) return true;
    return false;
}

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    rebuild();
}

void BoxCollider2D::shapes(std::vector<Shape>& out) const {
    // Size (2, 1) with offset (1, 0) gives corners from (0, -0.5) to (2, 0.5), counter-clockwise
    // from the lower left.
    Vec2 h = size_ * 0.5f, o = offset();
    out.push_back(
        {Shape::Kind::Polygon, {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + h, o + Vec2{-h.x, h.y}}});
}

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    rebuild();
}

void CircleCollider2D::shapes(std::vector<Shape>& out) const {
    out.push_back({Shape::Kind::Circle, {offset()}, radius_});
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    rebuild();
}

void PolygonCollider2D::shapes(std::vector<Shape>& out) const {
    Shape s{Shape::Kind::Polygon, {}, 0};
    for (Vec2 p : points_) s.points.push_back(p + offset());
    out.push_back(std::move(s));
}

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    rebuild();
}

void EdgeCollider2D::shapes(std::vector<Shape>& out) const {
    // The whole line goes out as one shape; build() cuts it into segments.
    Shape s{Shape::Kind::Segment, {}, 0};
    for (Vec2 p : points_) s.points.push_back(p + offset());
    out.push_back(std::move(s));
}
