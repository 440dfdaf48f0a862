/*
 * Reads Wavefront OBJ text into a triangle mesh with one sub-mesh per material run. ParseObjMesh
 * goes through the text line by line, collecting positions, normals and UVs in separate lists, and
 * turns each distinct combination used by a face corner into one output vertex. After the last
 * line it computes smooth normals for corners that came without one. The first malformed line ends
 * the parse with an error and an empty mesh. LoadObjMeshFile wraps this with file reading and
 * logging.
 */
#include "engine/geom/MeshFile.h"

#include "engine/core/Log.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace wag {
namespace {

// Takes the next token off the front of `s`, which then starts at the separator after it. An empty
// result means the line is used up. Counting '\r' as a separator lets files with CRLF line ends
// parse the same.
std::string_view NextToken(std::string_view& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) {
        s = {};
        return {};
    }
    size_t e = s.find_first_of(" \t\r", b);
    if (e == std::string_view::npos) e = s.size();
    std::string_view tok = s.substr(b, e - b);
    s.remove_prefix(e);
    return tok;
}

bool ParseFloat(std::string_view tok, float& out) {
    if (tok.empty()) return false;
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (tok.front() == '+') tok.remove_prefix(1);
    auto [p, ec] = std::from_chars(tok.data(), tok.data() + tok.size(), out);
    // The whole token must be consumed: "1.5x" fails instead of reading as 1.5.
    return ec == std::errc() && p == tok.data() + tok.size();
}

bool ParseIndex(std::string_view tok, long count, long& out) {
    long v = 0;
    auto [p, ec] = std::from_chars(tok.data(), tok.data() + tok.size(), v);
    if (ec != std::errc() || p != tok.data() + tok.size() || v == 0) return false;
    // OBJ indices start at 1, and negative ones count back from the latest element. With a count
    // of 8, both "8" and "-1" give 7, while "9" and "-9" are rejected. The count is what has been
    // read so far, so a face cannot refer to later elements.
    out = v > 0 ? v - 1 : count + v;
    return out >= 0 && out < count;
}

} // namespace

MeshLoadResult ParseObjMesh(std::string_view text) {
    MeshLoadResult r;
    std::vector<glm::vec3> vs, vns;
    std::vector<glm::vec2> vts;
    // Output vertex for each position/UV/normal combination, with -1 for an absent part. A cube
    // with 8 positions and one normal per face ends up with 24 vertices.
    std::map<std::tuple<long, long, long>, uint32_t> corners;
    // Runs parallel to m.positions and marks the vertices whose normal is computed at the end.
    std::vector<bool> needsNormal;
    MeshData& m = r.mesh;
    bool anyUv = false;
    auto fail = [&](int line, const std::string& what) {
        r.error = "line " + std::to_string(line) + ": " + what;
        // Clears what was built so far, so a failed parse hands back no partial mesh.
        r.mesh = {};
        r.materials.clear();
        return r;
    };
    // Keeps r.materials and m.subMeshes the same length, with entry i naming the material of
    // sub-mesh i. Renaming an empty last entry avoids zero-length ranges when two usemtl lines
    // follow each other.
    auto startSubMesh = [&](std::string name) {
        if (!m.subMeshes.empty() && m.subMeshes.back().indexCount == 0) {
            r.materials.back() = std::move(name); // nothing was drawn with the previous one
            return;
        }
        m.subMeshes.push_back({uint32_t(m.indices.size()), 0});
        r.materials.push_back(std::move(name));
    };

    int lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::string_view key = NextToken(line);
        if (key.empty()) continue;

        if (key == "v" || key == "vn" || key == "vt") {
            const int want = key == "vt" ? 2 : 3;
            float c[3] = {0, 0, 0};
            for (int i = 0; i < want; ++i) {
                const std::string_view tok = NextToken(line);
                if (!ParseFloat(tok, c[i]))
                    return fail(lineNo,
                                "'" + std::string(key) + "' needs " + std::to_string(want) + " numbers");
            }
            if (key == "v") vs.push_back({c[0], c[1], c[2]});
            if (key == "vn") vns.push_back({c[0], c[1], c[2]});
            if (key == "vt") vts.push_back({c[0], c[1]});
        } else if (key == "f") {
            std::vector<uint32_t> face;
            for (std::string_view tok = NextToken(line); !tok.empty(); tok = NextToken(line)) {
                long vi = -1, ti = -1, ni = -1;
                const size_t s1 = tok.find('/');
                const std::string_view pv = tok.substr(0, s1);
                if (!ParseIndex(pv, long(vs.size()), vi))
                    return fail(lineNo, "bad vertex index '" + std::string(tok) + "'");
                if (s1 != std::string_view::npos) {
                    std::string_view rest = tok.substr(s1 + 1);
                    const size_t s2 = rest.find('/');
                    const std::string_view pt = rest.substr(0, s2);
                    // An empty texture part is allowed, as in "1//3", and leaves ti at -1. A
                    // second slash, however, must be followed by a normal index.
                    if (!pt.empty() && !ParseIndex(pt, long(vts.size()), ti))
                        return fail(lineNo, "bad texture index '" + std::string(tok) + "'");
                    if (s2 != std::string_view::npos &&
                        !ParseIndex(rest.substr(s2 + 1), long(vns.size()), ni))
                        return fail(lineNo, "bad normal index '" + std::string(tok) + "'");
                }
                auto [it, added] = corners.try_emplace({vi, ti, ni}, uint32_t(m.positions.size()));
                if (added) {
                    m.positions.push_back(vs[size_t(vi)]);
                    m.normals.push_back(ni >= 0 ? vns[size_t(ni)] : glm::vec3(0));
                    m.uvs.push_back(ti >= 0 ? vts[size_t(ti)] : glm::vec2(0));
                    needsNormal.push_back(ni < 0);
                    anyUv = anyUv || ti >= 0;
                }
                face.push_back(it->second);
            }
            if (face.size() < 3) return fail(lineNo, "a face needs at least 3 corners");
            // Faces before the first usemtl go into a sub-mesh with an empty material name.
            if (m.subMeshes.empty()) startSubMesh("");
            // Splits the face into a fan around its first corner, keeping the winding: corners 0 1
            // 2 3 become 0 1 2 and 0 2 3.
            for (size_t i = 1; i + 1 < face.size(); ++i)
                m.indices.insert(m.indices.end(), {face[0], face[i], face[i + 1]});
            // Updated after each face, because startSubMesh uses a zero count to tell that nothing
            // was drawn yet.
            m.subMeshes.back().indexCount = uint32_t(m.indices.size()) - m.subMeshes.back().firstIndex;
        } else if (key == "usemtl") {
            startSubMesh(std::string(NextToken(line)));
        }
        // Anything else (groups, smoothing, material libraries, curves) does not shape the mesh.
    }
    if (m.indices.empty()) return fail(lineNo, "no faces");
    // A usemtl after the last face leaves an empty range; its material goes with it to keep the
    // two lists matched.
    if (!m.subMeshes.empty() && m.subMeshes.back().indexCount == 0) {
        m.subMeshes.pop_back();
        r.materials.pop_back();
    }

    // Smooth normals (area weighted) for corners the file gave none.
    std::vector<glm::vec3> acc(m.positions.size(), glm::vec3(0));
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        // Left unnormalized on purpose: the length is twice the triangle's area, which gives
        // larger triangles more weight in the sum.
        const glm::vec3 fn = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        acc[a] += fn, acc[b] += fn, acc[c] += fn;
    }
    // Corners at the same position share their smoothing, even when UV seams split them.
    std::map<std::tuple<float, float, float>, glm::vec3> byPos;
    // All sums must be complete before the next loop reads them. Vertices with a normal from the
    // file neither add to a sum nor get overwritten.
    for (size_t i = 0; i < m.positions.size(); ++i)
        if (needsNormal[i]) byPos[{m.positions[i].x, m.positions[i].y, m.positions[i].z}] += acc[i];
    for (size_t i = 0; i < m.positions.size(); ++i) {
        if (!needsNormal[i]) continue;
        const glm::vec3 n = byPos[{m.positions[i].x, m.positions[i].y, m.positions[i].z}];
        // Facing triangles can cancel out and degenerate ones add nothing; a fixed up vector then
        // replaces the NaN that normalizing zero would give.
        m.normals[i] = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
    }
    // If no corner had a UV, the list holds only zero placeholders, and an empty list is how
    // MeshData says there are none. If some had one, the rest keep (0, 0).
    if (!anyUv) m.uvs.clear();
    return r;
}

MeshLoadResult LoadObjMeshFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        MeshLoadResult r;
        r.error = "cannot open mesh file '" + path + "'";
        Log::Error(r.error);
        return r;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    MeshLoadResult r = ParseObjMesh(ss.str());
    if (!r.Ok()) Log::Error(path + ": " + r.error);
    return r;
}

} // namespace wag
