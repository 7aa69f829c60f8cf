#pragma once
// The shapes of the physics world. A collider belongs to the nearest Rigidbody2D on its object or
// its ancestors; without one it is static and follows its own transform (moved when game code
// moves it). A trigger collider detects overlaps (onTriggerEnter2D / Stay / Exit) instead of
// colliding. Shape fields (size, offset, radius, points) may change at any time.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;
class PhysicsWorld;
class Rigidbody2D;

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 min;
    Vec2 max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return size() * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    template <class F>
    static void reflect(F& f) {
        f.field("isTrigger", &Collider2D::isTrigger_);
        f.field("offset", &Collider2D::offset_);
        f.field("sharedMaterial", &Collider2D::sharedMaterial_);
    }

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // Shift of the shape in the object's local space.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    // The collider's own material; none: the body's, or the engine default.
    const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return sharedMaterial_; }
    void setSharedMaterial(std::optional<PhysicsMaterial2D> material);
    // The material in force: its own, else its body's, else the default.
    PhysicsMaterial2D effectiveMaterial() const;

    // The body it belongs to; null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    // World bounds of the shape as the world has it (empty at the object's position when the
    // collider takes no part: disabled, inactive or degenerate).
    Bounds2D bounds() const;
    bool overlapPoint(Vec2 worldPoint) const;

    // Creation order; point queries list colliders in it.
    std::uint64_t serial() const { return serial_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

protected:
    // A shape in the object's local space (before scale), offset included.
    struct Shape {
        enum class Kind { Polygon, Circle, Segment };
        Kind kind = Kind::Polygon;
        std::vector<Vec2>
            points;  // polygon outline (any winding, may be concave), segment ends, circle centre
        float radius = 0;
    };
    virtual void shapes(std::vector<Shape>& out) const = 0;
    // Derived setters call this after a shape change.
    void rebuild();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    void build();
    void releaseFixtures();
    void applyMaterial();
    // The world and its collider list go with this collider.
    void leaveWorld();

    bool isTrigger_ = false;
    Vec2 offset_;
    std::optional<PhysicsMaterial2D> sharedMaterial_;

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    std::uint64_t serial_ = 0;
    std::uint64_t syncedStamp_ = 0;
    Vec2 builtScale_{1, 1};
    bool inWorld_ = false;       // between onEnable and onDisable
    bool suspendExits_ = false;  // its shape is being remade: contacts that end may come back
};

class BoxCollider2D : public Collider2D {
public:
    template <class F>
    static void reflect(F& f) {
        Collider2D::reflect(f);
        f.field("size", &BoxCollider2D::size_);
    }
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    void shapes(std::vector<Shape>& out) const override;

private:
    Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    template <class F>
    static void reflect(F& f) {
        Collider2D::reflect(f);
        f.field("radius", &CircleCollider2D::radius_);
    }
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void shapes(std::vector<Shape>& out) const override;

private:
    float radius_ = 0.5f;
};

// A closed outline; concave outlines are split into triangles.
class PolygonCollider2D : public Collider2D {
public:
    // Splitting an outline costs the cube of its points; a prop's outline has a handful.
    static constexpr std::size_t MAX_POINTS = 64;

    template <class F>
    static void reflect(F& f) {
        Collider2D::reflect(f);
        f.field("points", &PolygonCollider2D::points_, MaxItems{MAX_POINTS});
    }
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

protected:
    void shapes(std::vector<Shape>& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open line of two-sided segments.
class EdgeCollider2D : public Collider2D {
public:
    template <class F>
    static void reflect(F& f) {
        Collider2D::reflect(f);
        f.field("points", &EdgeCollider2D::points_);
    }
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

protected:
    void shapes(std::vector<Shape>& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};
