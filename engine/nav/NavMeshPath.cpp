/*
 * Adds up the distances between a path's corners, and resets a path to invalid; fewer than two
 * corners give length 0.
 */
#include "engine/nav/NavMeshPath.h"

namespace engine {

float NavMeshPath::Length() const {
  float length = 0.0f;
  for (size_t i = 1; i < corners_.size(); ++i) length += glm::length(corners_[i] - corners_[i - 1]);
  return length;
}

void NavMeshPath::ClearCorners() {
  status_ = NavMeshPathStatus::PathInvalid;
  corners_.clear();
  polys_.clear();
  buildSerial_ = 0;
  revision_ = 0;
}

}  // namespace engine
