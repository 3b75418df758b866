/*
 * Cuts an outline into convex pieces small enough for a physics polygon. DecomposeConvex first
 * cleans the path, turns it counter-clockwise and rejects outlines that cross themselves; the
 * helpers rely on that order and direction. A convex outline is used whole, while others go
 * through triangulate and are then joined again pairwise by tryMerge. Between those stages
 * polygons are lists of indices into the cleaned points, so shared edges can be found by comparing
 * integers. Pieces still over the limit are split into fans at the end.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Twice the signed area of the triangle o, a, b: positive for a left turn, zero on a straight
// line. (0, 0), (1, 0), (1, 1) gives 1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

// Opposite signs on both segments mean a true crossing. The zero cases below count a mere touch
// too: (0, 0)-(2, 0) and (1, 0)-(1, 1) have d3 = 0 with the point inside the first segment's
// range, so the result is true.
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c)) ||
           (d4 == 0 && onSegment(a, b, d));
}

bool isSimple(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner by construction.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (segmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

// Expects counter-clockwise order; a clockwise polygon fails at its first real corner. Straight
// corners are accepted.
bool isConvex(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
    return true;
}

// The border counts as inside, so a corner lying on the edge of a candidate ear blocks that ear in
// triangulate.
bool pointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping on a counter-clockwise simple polygon; triangles as index triples.
std::vector<std::vector<int>> triangulate(const std::vector<Vec2>& p) {
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
    std::vector<std::vector<int>> tris;
    // Each round removes one corner or leaves the loop, so the guard is a generous upper bound on
    // the rounds.
    int guard = static_cast<int>(p.size() * p.size()) + 8;
    while (idx.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            int a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
            // A reflex or straight corner cannot be an ear.
            if (cross(p[a], p[b], p[c]) <= 0) continue;
            bool empty = true;
            for (int k : idx) {
                if (k == a || k == b || k == c) continue;
                if (pointInTriangle(p[k], p[a], p[b], p[c])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            tris.push_back({a, b, c});
            // Only the ear's tip goes; its neighbours stay and close the gap. Clipping n corners
            // fully gives n - 2 triangles.
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // only numerically degenerate input gets here
    }
    if (idx.size() == 3) tris.push_back(idx);
    return tris;
}

std::vector<Vec2> toPoints(const std::vector<int>& poly, const std::vector<Vec2>& p) {
    std::vector<Vec2> out;
    for (int i : poly) out.push_back(p[static_cast<size_t>(i)]);
    return out;
}

// Joins two index polygons sharing the edge (u, v): u→v in a, v→u in b.
bool tryMerge(const std::vector<int>& a, const std::vector<int>& b, const std::vector<Vec2>& p, int maxVertices,
              std::vector<int>& merged) {
    for (size_t i = 0; i < a.size(); ++i) {
        int u = a[i], v = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
            // The two shared corners are counted in both polygons, hence the minus two: two
            // triangles make a quadrilateral.
            if (static_cast<int>(a.size() + b.size()) - 2 > maxVertices) return false;
            merged.clear();
            // a from v round to u, then b's vertices between u and v.
            for (size_t k = 0; k < a.size(); ++k) merged.push_back(a[(i + 1 + k) % a.size()]);
            // Starts at 2 because b's first two corners from j are v and u, already added. {0, 1,
            // 2} and {0, 2, 3} share the edge 2→0 and become {0, 1, 2, 3}. `merged` is overwritten
            // even if the convexity test then fails, so it may be read only after a true result.
            for (size_t k = 2; k < b.size(); ++k) merged.push_back(b[(j + k) % b.size()]);
            return isConvex(toPoints(merged, p));
        }
    }
    return false;
}

}  // namespace

// Shoelace sum; the unit square taken counter-clockwise gives 2, and an empty path gives 0.
float SignedArea2(const std::vector<Vec2>& path) {
    float a = 0;
    for (size_t i = 0; i < path.size(); ++i) a += Vec2::Cross(path[i], path[(i + 1) % path.size()]);
    return a;
}

// `maxVertices` must be at least 3, since the fan below advances by maxVertices - 2. `pieces` is
// replaced, not appended to, and stays as it was if the outline is rejected early.
bool DecomposeConvex(const std::vector<Vec2>& path, int maxVertices, std::vector<std::vector<Vec2>>& pieces,
                     std::string& error) {
    std::vector<Vec2> p;
    for (Vec2 v : path) {
        if (!v.isFinite()) {
            error = "a point is not a finite number";
            return false;
        }
        if (p.empty() || (v - p.back()).lengthSquared() > 1e-12f) p.push_back(v);
    }
    while (p.size() > 1 && (p.front() - p.back()).lengthSquared() <= 1e-12f) p.pop_back();
    // Drop points on a straight line between their neighbours.
    for (size_t i = 0; p.size() >= 3 && i < p.size();) {
        Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
        float scale = std::max((b - a).length() * (c - b).length(), 1e-20f);
        // The quotient is the sine of the turning angle, so the test does not depend on size. The
        // dot product restricts it to points where the path runs on ahead; a point where it
        // doubles back is kept. After an erase `i` stays put, because the next point has moved
        // into its place.
        if (std::fabs(cross(a, b, c)) / scale < 1e-6f && Vec2::Dot(b - a, c - b) > 0) p.erase(p.begin() + static_cast<long>(i));
        else ++i;
    }
    if (p.size() < 3) {
        error = "it has fewer than three distinct corners";
        return false;
    }
    float area = SignedArea2(p);
    if (!(std::fabs(area) > 1e-9f)) {
        error = "it encloses no area";
        return false;
    }
    // Must come before isConvex and triangulate, which both read a left turn as convex.
    if (area < 0) std::reverse(p.begin(), p.end());
    if (!isSimple(p)) {
        error = "its outline crosses itself";
        return false;
    }
    std::vector<std::vector<int>> polys;
    if (isConvex(p)) {
        std::vector<int> all(p.size());
        for (size_t i = 0; i < p.size(); ++i) all[i] = static_cast<int>(i);
        polys.push_back(std::move(all));
    } else {
        polys = triangulate(p);
        // Hertel-Mehlhorn: merge neighbours while the union stays convex and small enough.
        bool mergedAny = true;
        std::vector<int> merged;
        // Each merge shifts the indices, so the search restarts from the front. It ends because a
        // merge leaves one polygon fewer.
        while (mergedAny) {
            mergedAny = false;
            for (size_t i = 0; i < polys.size() && !mergedAny; ++i)
                for (size_t j = i + 1; j < polys.size() && !mergedAny; ++j)
                    if (tryMerge(polys[i], polys[j], p, maxVertices, merged) ||
                        tryMerge(polys[j], polys[i], p, maxVertices, merged)) {
                        polys[i] = merged;
                        polys.erase(polys.begin() + static_cast<long>(j));
                        mergedAny = true;
                    }
        }
    }
    pieces.clear();
    for (auto& poly : polys) {
        std::vector<Vec2> pts = toPoints(poly, p);
        if (static_cast<int>(pts.size()) <= maxVertices) {
            pieces.push_back(std::move(pts));
            continue;
        }
        // A large convex outline: a fan of pieces sharing the first corner.
        for (size_t start = 1; start + 1 < pts.size(); start += static_cast<size_t>(maxVertices - 2)) {
            std::vector<Vec2> piece{pts[0]};
            for (size_t k = start; k < pts.size() && piece.size() < static_cast<size_t>(maxVertices); ++k) piece.push_back(pts[k]);
            if (piece.size() >= 3) pieces.push_back(std::move(piece));
        }
    }
    if (pieces.empty()) {
        error = "it could not be split into convex pieces";
        return false;
    }
    return true;
}

}  // namespace Engine
