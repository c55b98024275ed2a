/*
 * Cuts the triangles of one object where triangles of another pass through them. splitFaces
 * rejects pairs by their bounds and by which side of each other's plane the corners lie on, then
 * gives splitFace two segments on the planes' common line. splitFace clips one by the other,
 * classifies both ends of the cut and picks the method that replaces the face with two to five
 * pieces. A replaced face moves to retired_ and must stay alive there until the split ends,
 * because its corners are still read.
 */
#include <cmath>
#include <vector>

#include "framework/geometry/line.h"
#include "framework/geometry/object3d.h"
#include "framework/geometry/segment.h"

namespace Plomark {

namespace {

// Rounds of the splitting loop without progress before it gives up.
constexpr int kStallLimit = 50;

// A corner within TOL of a plane counts as on it, so rounding noise of 5e-11 gives 0 and not a
// side.
int Sign(double distance) {
  if (distance > Object3D::TOL) return 1;
  if (distance < -Object3D::TOL) return -1;
  return 0;
}

}  // namespace

// Ownership moves to retired_, so the returned pointer holds until that list is cleared, even if
// the list grows. Erasing shifts the later faces down: once face 3 is taken, the old face 4 is at
// 3.
Face* Object3D::takeFace(int facePos) {
  retired_.push_back(std::move(faces_[facePos]));
  faces_.erase(faces_.begin() + facePos);
  return retired_.back().get();
}

// A cut point lies on the other object's surface, hence BOUNDARY. Its other attributes come from
// the corners of the face, which must therefore still be readable after takeFace.
Vertex* Object3D::addInterpolated(const Face& face, const Point3d& p) {
  return addVertex(face.CreateVertexAverageInterpolated(p, Vertex::BOUNDARY));
}

// Changes the faces of this object only, so cutting two objects against each other takes two calls
// with the roles swapped.
void Object3D::splitFaces(Object3D& other) {
  if (!hasBound_ || !other.hasBound_ || !bound_.overlap(other.bound_) || faces_.empty()) return;

  int i = 0;
  int lastHandled = -1;
  int repeats = 0;
  int lastFaces = -1;
  int lastVertices = -1;
  int onlyVerticesGrow = 0;
  int onlyFacesGrow = 0;
  // The other object's faces stay as they are while this one is cut, so
  // their bounds are worked out once and their normals when first needed;
  // cut against itself, each is worked out where it is used.
  const bool otherStays = &other != this;
  std::vector<Bound> otherBounds;
  std::vector<Vector3d> otherNormals;
  std::vector<char> otherNormalKnown;
  if (otherStays) {
    otherBounds.reserve(other.faces_.size());
    for (const std::unique_ptr<Face>& face : other.faces_) otherBounds.push_back(face->getBound());
    otherNormals.resize(other.faces_.size());
    otherNormalKnown.assign(other.faces_.size(), 0);
  }
  // The cache goes by position, which works only while the other list keeps its order. In a cut
  // against itself positions shift with the splits, so the normal comes straight from the face.
  auto normalOf = [&](int j, const Face& face) {
    if (!otherStays) return face.getNormal();
    if (!otherNormalKnown[j]) {
      otherNormals[j] = face.getNormal();
      otherNormalKnown[j] = 1;
    }
    return otherNormals[j];
  };
  // The count is read afresh each round, so pieces added by earlier splits get their own turn
  // against the other object.
  while (i < getNumFaces()) {
    if (i == lastHandled) {
      // A face that makes no progress is passed over, and a run of rounds
      // in which only one list grows ends the split; neither says so: the
      // object keeps the splits made.
      if (++repeats == kStallLimit) {
        ++i;
        continue;
      }
    } else {
      repeats = 0;
    }

    const int numFaces = getNumFaces(), numVertices = getNumVertices();
    // Growth is measured from the start of one round to the start of the next, and a round that
    // breaks the pattern resets its run to 0. The initial -1 values keep the first round from
    // counting.
    onlyVerticesGrow = (numFaces == lastFaces && numVertices > lastVertices) ? onlyVerticesGrow + 1 : 0;
    onlyFacesGrow = (numFaces > lastFaces && numVertices == lastVertices) ? onlyFacesGrow + 1 : 0;
    if (onlyVerticesGrow >= kStallLimit || onlyFacesGrow >= kStallLimit) {
      retired_.clear();
      return;
    }
    lastFaces = numFaces;
    lastVertices = numVertices;

    Face* face1 = faces_[i].get();
    lastHandled = i;
    bool handleAgain = false;
    const Bound bound1 = face1->getBound();
    bool normal1Known = false;
    Vector3d normal1;
    if (bound1.overlap(other.bound_)) {
      for (int j = 0; j < other.getNumFaces(); ++j) {
        const Face* face2 = other.faces_[j].get();
        if (!bound1.overlap(otherStays ? otherBounds[j] : face2->getBound())) continue;
        const Vector3d normal2 = normalOf(j, *face2);
        const int s1 = Sign(computeDistance(*face1->v1, *face2, normal2));
        const int s2 = Sign(computeDistance(*face1->v2, *face2, normal2));
        const int s3 = Sign(computeDistance(*face1->v3, *face2, normal2));
        // Equal signs put the face wholly on one side of the other's plane, or in it if all are 0,
        // so coplanar faces do not cut each other. Signs 0, 1, 1 go on, because a corner that is
        // touched still has to be marked.
        if (s1 == s2 && s2 == s3) continue;
        if (!normal1Known) {
          normal1 = face1->getNormal();
          normal1Known = true;
        }
        const int t1 = Sign(computeDistance(*face2->v1, *face1, normal1));
        const int t2 = Sign(computeDistance(*face2->v2, *face1, normal1));
        const int t3 = Sign(computeDistance(*face2->v3, *face1, normal1));
        if (t1 == t2 && t2 == t3) continue;
        const Line line(*face1, *face2);
        // Planes that cross with parallel normals give no common line.
        if (!line.hasPoint()) continue;
        const Segment segment1(line, *face1, s1, s2, s3);
        const Segment segment2(line, *face2, t1, t2, t3);
        if (!segment1.intersect(segment2)) continue;

        const int before = getNumFaces();
        splitFace(i, segment1, segment2);
        // The cut met only corners or ran along a whole edge, so the face is still in place and
        // the next face of the other object can be tried.
        if (i < getNumFaces() && faces_[i].get() == face1) continue;

        // A split that gave the same triangle back: keep working on it.
        int found = -1;
        // Taking the face out leaves before - 1 entries, so its pieces start there: with 12 faces
        // before, the search begins at 11.
        for (int k = std::max(before - 1, 0); k < getNumFaces(); ++k) {
          if (faces_[k]->equals(*face1)) {
            found = k;
            break;
          }
        }
        if (found < 0) {
          handleAgain = true;
          break;
        }
        // Here found lies after i, so removing it does not shift position i. Putting the original
        // back at i keeps face1 and its normal in step with the list while the inner loop goes on.
        if (found != i) {
          takeFace(found);
          for (size_t r = 0; r < retired_.size(); ++r) {
            if (retired_[r].get() != face1) continue;
            faces_.insert(faces_.begin() + i, std::move(retired_[r]));
            retired_.erase(retired_.begin() + static_cast<long>(r));
            break;
          }
        }
      }
    }
    // After a real split the next face has slid into position i, so advancing would skip it.
    if (!handleAgain) ++i;
  }
  retired_.clear();
}

void Object3D::splitFace(int facePos, const Segment& segment1, const Segment& segment2) {
  const Face& face = *faces_[facePos];
  Point3d startPos, endPos;
  int startType = 0, endType = 0;
  double startDist = 0.0, endDist = 0.0;
  const int middleType = segment1.getIntermediateType();

  // Both segments are measured along the same line, so the cut runs from the larger start to the
  // smaller end. With segment1 from 0 to 1.5 and segment2 from -1 to 0.5, it goes from 0, with
  // segment1's own start type, to 0.5, with its intermediate type. Near ties within TOL go to
  // segment1's own end, which keeps its exact corner or edge.
  if (segment2.getStartDistance() > segment1.getStartDistance() + TOL) {
    startDist = segment2.getStartDistance();
    startType = segment1.getIntermediateType();
    startPos = segment2.getStartPosition();
  } else {
    startDist = segment1.getStartDistance();
    startType = segment1.getStartType();
    startPos = segment1.getStartPosition();
  }
  if (segment2.getEndDistance() < segment1.getEndDistance() - TOL) {
    endDist = segment2.getEndDistance();
    endType = segment1.getIntermediateType();
    endPos = segment2.getEndPosition();
  } else {
    endDist = segment1.getEndDistance();
    endType = segment1.getEndType();
    endPos = segment1.getEndPosition();
  }
  Vertex* startVertex = segment1.getStartVertex();
  Vertex* endVertex = segment1.getEndVertex();

  // This comes before the early return, so a corner that is merely touched becomes BOUNDARY
  // although the face stays whole.
  if (startType == Segment::VERTEX) startVertex->setStatus(Vertex::BOUNDARY);
  if (endType == Segment::VERTEX) endVertex->setStatus(Vertex::BOUNDARY);

  using S = Segment;
  auto is = [&](int s, int m, int e) { return startType == s && middleType == m && endType == e; };
  auto pair = [&](const Vertex* a, const Vertex* b) {
    return (startVertex == a && endVertex == b) || (startVertex == b && endVertex == a);
  };

  if (startType == S::VERTEX && endType == S::VERTEX) return;
  // The cut runs along an edge whose two ends are the segment's vertices. Edge 1 is v1 to v2, edge
  // 2 is v2 to v3 and edge 3 is v3 to v1.
  if (middleType == S::EDGE) {
    int splitEdge = 3;
    if (pair(face.v1, face.v2)) {
      splitEdge = 1;
    } else if (pair(face.v2, face.v3)) {
      splitEdge = 2;
    }
    if (startType == S::VERTEX) {
      breakFaceInTwo(facePos, endPos, splitEdge);
    } else if (endType == S::VERTEX) {
      breakFaceInTwo(facePos, startPos, splitEdge);
    } else if (startDist == endDist) {
      breakFaceInTwo(facePos, endPos, splitEdge);
    } else if ((startVertex == face.v1 && endVertex == face.v2) || (startVertex == face.v2 && endVertex == face.v3) ||
               (startVertex == face.v3 && endVertex == face.v1)) {
      breakFaceInThree(facePos, startPos, endPos, splitEdge);
    } else {
      breakFaceInThree(facePos, endPos, startPos, splitEdge);
    }
  } else if (is(S::VERTEX, S::FACE, S::EDGE)) {
    // For an end on an edge, the vertex names that edge by its first corner: v2 stands for v2 to
    // v3.
    breakFaceInTwo(facePos, endPos, endVertex);
  } else if (is(S::EDGE, S::FACE, S::VERTEX)) {
    breakFaceInTwo(facePos, startPos, startVertex);
  } else if (is(S::VERTEX, S::FACE, S::FACE)) {
    breakFaceInThree(facePos, endPos, startVertex);
  } else if (is(S::FACE, S::FACE, S::VERTEX)) {
    breakFaceInThree(facePos, startPos, endVertex);
  } else if (is(S::EDGE, S::FACE, S::EDGE)) {
    breakFaceInThree(facePos, startPos, endPos, startVertex, endVertex);
  } else if (is(S::EDGE, S::FACE, S::FACE)) {
    breakFaceInFour(facePos, startPos, endPos, startVertex);
  } else if (is(S::FACE, S::FACE, S::EDGE)) {
    breakFaceInFour(facePos, endPos, startPos, endVertex);
  } else if (is(S::FACE, S::FACE, S::FACE)) {
    const Vector3d s = Difference(startPos, endPos);
    if (std::abs(s.x) < TOL && std::abs(s.y) < TOL && std::abs(s.z) < TOL) {
      breakFaceInThree(facePos, startPos);
      return;
    }
    // Finds the corner most nearly in line with the cut, seen from its end. s is not normalized,
    // but it scales all three values alike. For corners (0, 0), (2, 0), (0, 2) and a cut from
    // (0.5, 0.2) to (0.5, 0.6) they are about 0.31, 0.15 and 0.38, so corner 3 is chosen. A tie
    // for the largest also gives 3.
    double d[3];
    const Vertex* corners[3] = {face.v1, face.v2, face.v3};
    for (int k = 0; k < 3; ++k) {
      Vector3d u = Difference(endPos, corners[k]->getPosition());
      u.normalize();
      d[k] = std::abs(s.dot(u));
    }
    int lined = 3;
    if (d[0] > d[1] && d[0] > d[2]) {
      lined = 1;
    } else if (d[1] > d[0] && d[1] > d[2]) {
      lined = 2;
    }
    const Point3d linedPos = corners[lined - 1]->getPosition();
    // The point nearer the lined corner must go second, since only that one is joined to the
    // corner.
    if (linedPos.distance(startPos) > linedPos.distance(endPos)) {
      breakFaceInFive(facePos, startPos, endPos, lined);
    } else {
      breakFaceInFive(facePos, endPos, startPos, lined);
    }
  }
}

void Object3D::breakFaceInTwo(int facePos, const Point3d& newPos, int splitEdge) {
  Face* face = takeFace(facePos);
  Vertex* n = addInterpolated(*face, newPos);
  Vertex *v1 = face->v1, *v2 = face->v2, *v3 = face->v3;
  if (splitEdge == 1) {
    // The corner order keeps the winding of the old face; swapping two would turn the piece's
    // normal round.
    addFace(v1, n, v3);
    addFace(n, v2, v3);
  } else if (splitEdge == 2) {
    addFace(v2, n, v1);
    addFace(n, v3, v1);
  } else {
    addFace(v3, n, v2);
    addFace(n, v1, v2);
  }
}

void Object3D::breakFaceInTwo(int facePos, const Point3d& newPos, Vertex* endVertex) {
  const Face& face = *faces_[facePos];
  const int edge = endVertex->equals(*face.v1) ? 1 : endVertex->equals(*face.v2) ? 2 : 3;
  breakFaceInTwo(facePos, newPos, edge);
}

void Object3D::breakFaceInThree(int facePos, const Point3d& newPos1, const Point3d& newPos2, int splitEdge) {
  Face* face = takeFace(facePos);
  Vertex* n1 = addInterpolated(*face, newPos1);
  Vertex* n2 = addInterpolated(*face, newPos2);
  Vertex *v1 = face->v1, *v2 = face->v2, *v3 = face->v3;
  if (splitEdge == 1) {
    addFace(v1, n1, v3);
    addFace(n1, n2, v3);
    addFace(n2, v2, v3);
  } else if (splitEdge == 2) {
    addFace(v2, n1, v1);
    addFace(n1, n2, v1);
    addFace(n2, v3, v1);
  } else {
    addFace(v3, n1, v2);
    addFace(n1, n2, v2);
    addFace(n2, v1, v2);
  }
}

namespace {

// The corners in turn from the one that equals `first`: (v1, v2, v3),
// (v2, v3, v1) or (v3, v1, v2).
std::array<Vertex*, 3> FromCorner(const Face& face, const Vertex* first) {
  if (first->equals(*face.v1)) return {face.v1, face.v2, face.v3};
  if (first->equals(*face.v2)) return {face.v2, face.v3, face.v1};
  return {face.v3, face.v1, face.v2};
}

}  // namespace

// endVertex changes only which corner comes first, and so the order in which the pieces are added;
// the three triangles around the new point are the same.
void Object3D::breakFaceInThree(int facePos, const Point3d& newPos, Vertex* endVertex) {
  Face* face = takeFace(facePos);
  Vertex* n = addInterpolated(*face, newPos);
  const auto [a, b, c] = FromCorner(*face, endVertex);
  addFace(a, b, n);
  addFace(b, c, n);
  addFace(c, a, n);
}

// n1 lies on the edge that starts at startVertex, n2 on the one that starts at endVertex. The
// corner shared by both edges is cut off as one triangle, and the remaining quadrilateral is
// divided by a diagonal.
void Object3D::breakFaceInThree(int facePos, const Point3d& newPos1, const Point3d& newPos2, Vertex* startVertex,
                                Vertex* endVertex) {
  Face* face = takeFace(facePos);
  Vertex* n1 = addInterpolated(*face, newPos1);
  Vertex* n2 = addInterpolated(*face, newPos2);
  Vertex *v1 = face->v1, *v2 = face->v2, *v3 = face->v3;
  auto is = [&](const Vertex* s, const Vertex* e) { return startVertex->equals(*s) && endVertex->equals(*e); };
  if (is(v1, v2)) {
    addFace(v1, n1, n2);
    addFace(v1, n2, v3);
    addFace(n1, v2, n2);
  } else if (is(v2, v1)) {
    addFace(v1, n2, n1);
    addFace(v1, n1, v3);
    addFace(n2, v2, n1);
  } else if (is(v2, v3)) {
    addFace(v2, n1, n2);
    addFace(v2, n2, v1);
    addFace(n1, v3, n2);
  } else if (is(v3, v2)) {
    addFace(v2, n2, n1);
    addFace(v2, n1, v1);
    addFace(n2, v3, n1);
  } else if (is(v3, v1)) {
    addFace(v3, n1, n2);
    addFace(v3, n2, v2);
    addFace(n1, v1, n2);
  } else {
    addFace(v3, n2, n1);
    addFace(v3, n1, v2);
    addFace(n2, v1, n1);
  }
}

void Object3D::breakFaceInThree(int facePos, const Point3d& newPos) {
  Face* face = takeFace(facePos);
  Vertex* n = addInterpolated(*face, newPos);
  addFace(face->v1, face->v2, n);
  addFace(face->v2, face->v3, n);
  addFace(face->v3, face->v1, n);
}

// newPos1 must lie on the edge that starts at endVertex and newPos2 inside the face. The divided
// edge gives two triangles to n2 and the other two edges give one each.
void Object3D::breakFaceInFour(int facePos, const Point3d& newPos1, const Point3d& newPos2, Vertex* endVertex) {
  Face* face = takeFace(facePos);
  Vertex* n1 = addInterpolated(*face, newPos1);
  Vertex* n2 = addInterpolated(*face, newPos2);
  const auto [a, b, c] = FromCorner(*face, endVertex);
  addFace(a, n1, n2);
  addFace(n1, b, n2);
  addFace(b, c, n2);
  addFace(c, a, n2);
}

// c is the lined corner. n1, the farther point, closes a triangle with the opposite edge a to b,
// and n2 joins c, so the pieces do not overlap.
void Object3D::breakFaceInFive(int facePos, const Point3d& newPos1, const Point3d& newPos2, int linedVertex) {
  Face* face = takeFace(facePos);
  Vertex* n1 = addInterpolated(*face, newPos1);
  Vertex* n2 = addInterpolated(*face, newPos2);
  Vertex *a = face->v3, *b = face->v1, *c = face->v2;
  if (linedVertex == 1) {
    a = face->v2;
    b = face->v3;
    c = face->v1;
  } else if (linedVertex == 2) {
    a = face->v3;
    b = face->v1;
    c = face->v2;
  } else {
    a = face->v1;
    b = face->v2;
    c = face->v3;
  }
  addFace(a, b, n1);
  addFace(a, n1, n2);
  addFace(b, n2, n1);
  addFace(a, n2, c);
  addFace(b, c, n2);
}

}  // namespace Plomark
