/*
 * Turns a polyline into an indexed triangle list, and cuts a filled outline into triangles by ear
 * clipping. A stroke is first cleared of points that would break the maths, then a direction and a
 * normal are found per segment. Each point gets left and right vertices for the segment arriving
 * and the one leaving, with join triangles between them at bends. Last, those vertices are linked
 * into one quad per segment and round ends are added. Output is appended, so several shapes can
 * share the same vectors.
 */
#include "engine/render/LineGeometry.h"

#include <cmath>

namespace Engine {
namespace {

// Works on the caller's lists by reference, so the index from Add counts vertices already there
// and stays right when shapes are appended.
struct Builder {
    std::vector<Vertex>& v;
    std::vector<int>& idx;

    int Add(Vec2 p, Color c) {
        v.push_back({p, c, {}});
        return static_cast<int>(v.size()) - 1;
    }
    void Tri(int a, int b, int c) {
        idx.push_back(a);
        idx.push_back(b);
        idx.push_back(c);
    }
    // Fan around center from vertex `from`, turning by `sweep` radians, ending on vertex `to`.
    void Arc(int center, int from, int to, float sweep, int steps) {
        // Copied out before the loop, because Add can reallocate the vertex list.
        Vec2 c = v[static_cast<size_t>(center)].position;
        Vec2 r = v[static_cast<size_t>(from)].position - c;
        Color col = v[static_cast<size_t>(center)].color;
        int prev = from;
        for (int k = 1; k <= steps; ++k) {
            // Dividing by steps + 1 leaves the last slice for `to`: a half turn with 2 steps adds
            // vertices at 60 and 120 degrees and closes at 180.
            float a = sweep * static_cast<float>(k) / static_cast<float>(steps + 1);
            float cs = std::cos(a), sn = std::sin(a);
            int next = Add(c + Vec2{r.x * cs - r.y * sn, r.x * sn + r.y * cs}, col);
            Tri(center, prev, next);
            prev = next;
        }
        Tri(center, prev, to);
    }
};

}  // namespace

void LineGeometry::Build(std::span<const LinePoint> input, const LineStyle& style, std::vector<Vertex>& vertices,
                         std::vector<int>& indices) {
    std::vector<LinePoint> pts;
    pts.reserve(input.size());
    for (const auto& p : input) {
        if (!p.position.isFinite() || !std::isfinite(p.width)) continue;
        // Points closer than 1e-6 to the one before are dropped, so that no segment has a zero
        // length to divide by below.
        if (!pts.empty() && (p.position - pts.back().position).lengthSquared() < 1e-12f) continue;
        pts.push_back(p);
    }
    bool loop = style.loop;
    // The closing segment needs the same check. A loop A, B, A loses its last point, has two left
    // and is drawn as an open line.
    if (loop && pts.size() > 1 && (pts.front().position - pts.back().position).lengthSquared() < 1e-12f) pts.pop_back();
    if (loop && pts.size() < 3) loop = false;
    const int n = static_cast<int>(pts.size());
    Builder b{vertices, indices};
    if (n == 0) return;
    if (n == 1) {
        // A tap leaves a dot when the ends are round.
        if (style.capVertices <= 0) return;
        const LinePoint& p = pts[0];
        float h = std::max(0.0f, p.width * 0.5f);
        int center = b.Add(p.position, p.color);
        int first = b.Add(p.position + Vec2{h, 0}, p.color);
        b.Arc(center, first, first, 2 * kPi, std::max(6, 2 * style.capVertices + 2));
        return;
    }

    const int m = loop ? n : n - 1;  // segments
    std::vector<Vec2> dir(static_cast<size_t>(m)), nrm(static_cast<size_t>(m));
    std::vector<float> len(static_cast<size_t>(m));
    for (int s = 0; s < m; ++s) {
        Vec2 d = pts[static_cast<size_t>((s + 1) % n)].position - pts[static_cast<size_t>(s)].position;
        len[static_cast<size_t>(s)] = d.length();
        dir[static_cast<size_t>(s)] = d / len[static_cast<size_t>(s)];
        nrm[static_cast<size_t>(s)] = Vec2::Perpendicular(dir[static_cast<size_t>(s)]);
    }

    // "In" vertices end the arriving segment and "Out" vertices start the leaving one; both hold
    // the same index where a side needs no split.
    std::vector<int> lIn(static_cast<size_t>(n)), lOut(static_cast<size_t>(n)), rIn(static_cast<size_t>(n)), rOut(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const LinePoint& lp = pts[static_cast<size_t>(i)];
        const Vec2 p = lp.position;
        const float h = std::max(0.0f, lp.width * 0.5f);
        const size_t ui = static_cast<size_t>(i);
        if (!loop && (i == 0 || i == n - 1)) {
            Vec2 nn = nrm[static_cast<size_t>(i == 0 ? 0 : n - 2)];
            lIn[ui] = lOut[ui] = b.Add(p + nn * h, lp.color);
            rIn[ui] = rOut[ui] = b.Add(p - nn * h, lp.color);
            continue;
        }
        const size_t sIn = static_cast<size_t>((i - 1 + m) % m), sOut = static_cast<size_t>(i % m);
        Vec2 n0 = nrm[sIn], n1 = nrm[sOut];
        float turn = std::atan2(Vec2::Cross(dir[sIn], dir[sOut]), Vec2::Dot(dir[sIn], dir[sOut]));
        if (std::fabs(turn) < 1e-3f) {
            Vec2 nn = (n0 + n1).normalized();
            lIn[ui] = lOut[ui] = b.Add(p + nn * h, lp.color);
            rIn[ui] = rOut[ui] = b.Add(p - nn * h, lp.color);
            continue;
        }
        const bool left = turn > 0;           // turning left: the left side is inside the bend
        const float side = left ? 1.0f : -1.0f;  // sign of the inner side's normal
        Vec2 miter = (n0 + n1).normalized();
        // The cosine of half the turn. h / denom is the distance from the point to where the
        // offset edges meet: a 90 degree bend gives 0.707 and a distance of 1.41 h.
        float denom = Vec2::Dot(miter, n0);
        float miterDist = denom > 1e-3f ? h / denom : 1e9f;
        int center = b.Add(p, lp.color);

        int innerIn, innerOut;
        // By Pythagoras, the squared distance the inner corner lies back along the segments.
        // Beyond the shorter segment's length the corner would pass its other end, so the inner
        // side is split instead.
        float overshoot2 = miterDist * miterDist - h * h;
        float shortest = std::min(len[sIn], len[sOut]);
        if (denom > 1e-3f && overshoot2 <= shortest * shortest) {
            innerIn = innerOut = b.Add(p + miter * (side * miterDist), lp.color);
        } else {
            innerIn = b.Add(p + n0 * (side * h), lp.color);
            innerOut = b.Add(p + n1 * (side * h), lp.color);
            b.Tri(center, innerIn, innerOut);
        }
        int outerIn = b.Add(p - n0 * (side * h), lp.color);
        int outerOut;
        if (style.cornerVertices > 0) {
            outerOut = b.Add(p - n1 * (side * h), lp.color);
            b.Arc(center, outerIn, outerOut, turn, style.cornerVertices);
        } else if (denom > 1e-3f && miterDist <= style.miterLimit * h) {
            // Moves the vertex just added instead of adding another. With a miterLimit of 4 this
            // holds for bends up to about 151 degrees; sharper ones are bevelled.
            vertices[static_cast<size_t>(outerIn)].position = p - miter * (side * miterDist);
            outerOut = outerIn;
        } else {
            outerOut = b.Add(p - n1 * (side * h), lp.color);
            b.Tri(center, outerIn, outerOut);
        }
        if (innerIn == innerOut && outerIn != outerOut) {
            // The segments end on the lines from the shared inner vertex to the outer ones; fill the
            // wedge between those lines and the join's fan or bevel.
            b.Tri(innerIn, outerIn, center);
            b.Tri(innerIn, center, outerOut);
        }
        if (left) {
            lIn[ui] = innerIn, lOut[ui] = innerOut, rIn[ui] = outerIn, rOut[ui] = outerOut;
        } else {
            rIn[ui] = innerIn, rOut[ui] = innerOut, lIn[ui] = outerIn, lOut[ui] = outerOut;
        }
    }

    for (int s = 0; s < m; ++s) {
        size_t a = static_cast<size_t>(s), c = static_cast<size_t>((s + 1) % n);
        b.Tri(lOut[a], rOut[a], rIn[c]);
        b.Tri(lOut[a], rIn[c], lIn[c]);
    }

    if (!loop && style.capVertices > 0) {
        // Both caps turn by plus half a circle. The start goes from left to right and the end from
        // right to left, so each bulges away from the line.
        int c0 = b.Add(pts[0].position, pts[0].color);
        b.Arc(c0, lIn[0], rIn[0], kPi, style.capVertices);
        size_t e = static_cast<size_t>(n - 1);
        int c1 = b.Add(pts[e].position, pts[e].color);
        b.Arc(c1, rIn[e], lIn[e], kPi, style.capVertices);
    }
}

void TriangulatePolygon(std::span<const Vec2> points, std::vector<int>& indices, int offset) {
    const int n = static_cast<int>(points.size());
    if (n < 3) return;
    float area = 0;
    for (int i = 0; i < n; ++i) area += Vec2::Cross(points[static_cast<size_t>(i)], points[static_cast<size_t>((i + 1) % n)]);
    // The sum is twice the signed area. Its sign multiplies the cross products below, so both
    // windings pass the same tests.
    const float wind = area >= 0 ? 1.0f : -1.0f;
    std::vector<int> ring(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ring[static_cast<size_t>(i)] = i;
    auto P = [&](int i) { return points[static_cast<size_t>(i)]; };
    auto inside = [](Vec2 p, Vec2 a, Vec2 b, Vec2 c, float w) {
        return Vec2::Cross(b - a, p - a) * w >= 0 && Vec2::Cross(c - b, p - b) * w >= 0 && Vec2::Cross(a - c, p - c) * w >= 0;
    };
    int guard = 0;
    size_t i = 0;
    while (ring.size() > 3 && guard < 4 * n * n) {
        ++guard;
        size_t k = ring.size();
        int a = ring[(i + k - 1) % k], bb = ring[i % k], c = ring[(i + 1) % k];
        // Strictly positive, so reflex and straight corners are not cut.
        bool ear = Vec2::Cross(P(bb) - P(a), P(c) - P(bb)) * wind > 0;
        for (size_t j = 0; ear && j < k; ++j) {
            int q = ring[j];
            if (q == a || q == bb || q == c) continue;
            if (inside(P(q), P(a), P(bb), P(c), wind)) ear = false;
        }
        if (ear) {
            indices.insert(indices.end(), {a + offset, bb + offset, c + offset});
            ring.erase(ring.begin() + static_cast<long>(i % k));
            // i now names the vertex after the one cut, and the guard restarts because a cut can
            // expose new ears. A square 0, 1, 2, 3 gives (3, 0, 1) and leaves 1, 2, 3 for the fan.
            i = i % ring.size();
            guard = 0;
        } else {
            i = (i + 1) % k;
            if (guard > static_cast<int>(k)) break;  // no ear left: self-crossing outline
        }
    }
    // What is left (a triangle, or an outline that crosses itself) is filled as a fan.
    for (size_t j = 1; j + 1 < ring.size(); ++j) indices.insert(indices.end(), {ring[0] + offset, ring[j] + offset, ring[j + 1] + offset});
}

}  // namespace Engine
