/*
 * Works out the stretch of a cut line that lies within one triangle, from the side of the other
 * plane each corner is on. The constructor records corners on the plane first and crossed edges
 * after them, until two ends are set. index_ counts the ends and decides which one the next call
 * fills. Setting the second end puts the two in order of distance along the line, which intersect
 * relies on.
 */
#include "framework/geometry/segment.h"

#include <utility>

#include "framework/geometry/face.h"
#include "framework/geometry/vertex.h"

namespace Plomark {

Segment::Segment(const Line& line, const Face& face, int sign1, int sign2, int sign3) : line_(line) {
  if (sign1 == 0) {
    setVertex(face.v1);
    // With the other two corners on one side, the plane only touches this corner, so it becomes
    // both ends: signs 0, 1, 1 give a segment of no length.
    if (sign2 == sign3) setVertex(face.v1);
  }
  if (sign2 == 0) {
    setVertex(face.v2);
    if (sign1 == sign3) setVertex(face.v2);
  }
  if (sign3 == 0) {
    setVertex(face.v3);
    if (sign1 == sign2) setVertex(face.v3);
  }
  // Signs 0, 1, -1 arrive here with one end set and take the other from edge v2-v3; signs 1, -1,
  // -1 take both ends from edges.
  if (index_ < 2) {
    auto crosses = [](int a, int b) { return (a == 1 && b == -1) || (a == -1 && b == 1); };
    if (crosses(sign1, sign2)) setEdge(face.v1, face.v2);
    if (crosses(sign2, sign3)) setEdge(face.v2, face.v3);
    if (crosses(sign3, sign1)) setEdge(face.v3, face.v1);
  }
}

bool Segment::setVertex(Vertex* v) {
  if (index_ == 0) {
    startVertex_ = v;
    startType_ = VERTEX;
    startDist_ = line_.computePointToPointDistance(v->getPosition());
    startPos_ = v->getPosition();
    index_++;
    return true;
  }
  if (index_ == 1) {
    endVertex_ = v;
    endType_ = VERTEX;
    endDist_ = line_.computePointToPointDistance(v->getPosition());
    endPos_ = v->getPosition();
    index_++;
    if (startVertex_->equals(*endVertex_)) {
      middleType_ = VERTEX;
    } else if (startType_ == VERTEX) {
      middleType_ = EDGE;
    }
    if (startDist_ > endDist_) swapEnds();
    return true;
  }
  return false;
}

bool Segment::setEdge(Vertex* a, Vertex* b) {
  if (index_ >= 2) return false;
  const Line edgeLine(Difference(b->getPosition(), a->getPosition()), a->getPosition());
  // An edge whose corners lie on opposite sides of the plane always meets
  // the cut line; the corner stands in should rounding say otherwise.
  const Point3d at = line_.computeLineIntersection(edgeLine).value_or(a->getPosition());
  const double dist = line_.computePointToPointDistance(at);
  if (index_ == 0) {
    startVertex_ = a;
    startType_ = EDGE;
    startPos_ = at;
    startDist_ = dist;
    middleType_ = FACE;
    index_++;
    return true;
  }
  endVertex_ = a;
  endType_ = EDGE;
  endPos_ = at;
  endDist_ = dist;
  index_++;
  middleType_ = FACE;
  if (startDist_ > endDist_) swapEnds();
  return true;
}

// middleType_ stays as it is, since it doesn't depend on which end comes first.
void Segment::swapEnds() {
  std::swap(startDist_, endDist_);
  std::swap(startType_, endType_);
  std::swap(startVertex_, endVertex_);
  std::swap(startPos_, endPos_);
}

bool Segment::intersect(const Segment& other) const {
  // Touching ends don't count: 0 to 1 and 1 to 2 give false. A segment of no length at 1 still
  // intersects 0 to 2.
  return !(endDist_ < other.startDist_ + TOL || other.endDist_ < startDist_ + TOL);
}

}  // namespace Plomark
