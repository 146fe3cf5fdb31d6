#pragma once
// Where a particle system's particles are at a moment, worked out from its age alone: particle
// k is born at k / rate, flies straight along its own direction and fades out over its lifetime.
// Nothing is stored per particle, so a system costs nothing while idle and every run looks the
// same.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace frontend {

struct ParticleEmission {
  float age = 0.0f;
  float emissionEnd = 0.0f;
  float rate = 10.0f;
  float lifetime = 1.0f;
  float speed = 1.0f;
  float size = 1.0f;
  glm::vec4 color{1.0f};
};

struct Particle {
  glm::vec3 position{0.0f};
  float size = 0.0f;
  glm::vec4 color{1.0f};
};

// Beyond this many the oldest particles of a system are not drawn.
inline constexpr int kMaxParticlesPerSystem = 4000;

// A direction in the upper half of a cone around +y, fixed by the particle's number.
glm::vec3 particleDirection(std::uint32_t seed, std::int64_t index);

// Calls `visit(const Particle&)` for every particle alive; returns how many.
template <class Visit>
int forEachParticle(const ParticleEmission& e, glm::vec3 origin, glm::quat rotation,
                    std::uint32_t seed, Visit&& visit) {
  if (!(e.rate > 0.0f) || !(e.lifetime > 0.0f)) return 0;
  const double newestBirth = std::min(e.age, e.emissionEnd);
  const auto last = static_cast<std::int64_t>(std::floor(newestBirth * e.rate));
  auto first = static_cast<std::int64_t>(std::ceil((e.age - e.lifetime) * e.rate));
  first = std::max<std::int64_t>({first, 0, last - kMaxParticlesPerSystem + 1});
  int count = 0;
  for (std::int64_t k = first; k <= last; ++k) {
    const float flown = e.age - static_cast<float>(k) / e.rate;
    if (flown < 0.0f || flown >= e.lifetime) continue;
    const float life = flown / e.lifetime;
    Particle p;
    p.position = origin + rotation * (particleDirection(seed, k) * (e.speed * flown));
    p.size = e.size;
    p.color = e.color;
    p.color.a *= 1.0f - life * life;
    visit(static_cast<const Particle&>(p));
    ++count;
  }
  return count;
}

}  // namespace frontend
