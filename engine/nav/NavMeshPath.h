#pragma once
// A computed path: its status and its corners (the straightened route a walker follows). It also keeps the
// polygon corridor it came from, so that handing it to an agent does not search again while the surface
// it was found on is unchanged.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class NavMeshPathStatus {
  PathComplete,  // reaches the requested end point
  PathPartial,   // ends at the walkable point closest to an unreachable end
  PathInvalid,   // nothing was found (no surface near the start or the end)
};

class NavMeshPath {
 public:
  NavMeshPathStatus status() const { return status_; }
  const std::vector<glm::vec3>& corners() const { return corners_; }
  // Length along the corners; 0 for an invalid path.
  float Length() const;
  void ClearCorners();

 private:
  friend class NavSystem;
  friend class NavMeshAgent;

  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  std::vector<glm::vec3> corners_;
  std::vector<uint32_t> polys_;  // the corridor, valid only for the build and revision below
  uint64_t buildSerial_ = 0;
  uint64_t revision_ = 0;
  glm::vec3 target_{0.0f};     // the end point within the last polygon
  glm::vec3 requested_{0.0f};  // the end asked for; a partial path's way may open later
};

}  // namespace engine
