#pragma once
// Picks the mesh renderers one camera draws this frame and hands their instances to the batcher:
// the pass each one's material asks for, its mesh and its placement. Needs no GL context, so the
// choice can be tested and measured on its own.
#include "frontend/mesh/mesh_ids.hpp"
#include "frontend/render/frame_stats.hpp"
#include "frontend/render/frustum.hpp"
#include "frontend/render/instance_batcher.hpp"
#include "frontend/render/render_toggles.hpp"

namespace engine {
class RenderState;
}

namespace frontend {

// Adds to `batcher` (neither cleared nor built here) the renderers of `state` that `frustum` may
// see, in the state's order, and counts the ones left out for lying outside it. Mesh ids are
// asked for the drawn renderers only.
void gatherMeshes(engine::RenderState& state, const Frustum& frustum, const RenderToggles& toggles,
                  MeshIds& meshes, InstanceBatcher& batcher, FrameStats& stats);

}  // namespace frontend
