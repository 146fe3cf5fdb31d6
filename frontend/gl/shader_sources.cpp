/*
 * Holds the GLSL sources as string constants, without a #version line, for a program builder to
 * prefix. kMeshVertex feeds both kLitFragment and kWaterFragment, while the billboard and flat
 * stages pair with their own kind; the out and in names of a pair must stay the same. The
 * attribute locations are fixed here, so vertex buffers have to be laid out to match. The fog code
 * is a macro of string literals pasted into the fragment stages that use it, and those also need
 * its uniforms set.
 */
#include "frontend/gl/shader_sources.hpp"

namespace frontend::shaders {

namespace {

// Linear fog from the camera position, as the render settings describe it.
#define ISLAND_FOG_GLSL                                                                     \
  "uniform vec3 uCameraPosition;\n"                                                         \
  "uniform vec4 uFogColor;\n"                                                               \
  "uniform vec2 uFogRange;\n"                                                               \
  "uniform float uFogOn;\n"                                                                 \
  "vec3 applyFog(vec3 color, vec3 world) {\n"                                               \
  "  float span = max(uFogRange.y - uFogRange.x, 0.0001);\n"                                \
  "  float f = clamp((distance(world, uCameraPosition) - uFogRange.x) / span, 0.0, 1.0);\n" \
  "  return mix(color, uFogColor.rgb, f * uFogOn);\n"                                       \
  "}\n"

}  // namespace

// The model matrix comes in as four column attributes, since one attribute holds at most a vec4.
// For a mirroring scale of (-1, 1, 1) the cofactor matrix is diag(1, -1, -1), which would turn an
// upward normal down; multiplying by a handedness of -1 gives diag(-1, 1, 1), and up stays up.
const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 m = mat3(model);
  // The cofactor matrix turns normals like the inverse transpose does, up to a scale that the
  // fragment stage normalises away; its sign follows mirroring.
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float handedness = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
  vNormal = handedness * (cofactor * aNormal);
  vWorld = world.xyz;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// uLightDirection is the way the light travels and must have unit length, as it is not normalised
// here. Faces turned away get the ambient part alone. Fog comes after lighting, so distant
// surfaces fade to the plain fog colour: with a range of 20 to 70, a point 45 away is half fogged.
const std::string_view kLitFragment =
    "in vec3 vWorld;\n"
    "in vec3 vNormal;\n"
    "in vec4 vColor;\n"
    "uniform vec3 uLightDirection;\n"
    "uniform vec3 uLightColor;\n"
    "uniform vec3 uAmbient;\n" ISLAND_FOG_GLSL R"(
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse);
  fragColor = vec4(applyFog(lit, vWorld), vColor.a);
}
)";

// The swell runs from 0 to 1, so the base colour's share of the body runs from 0.45 to 0.8. It
// changes only colour; no vertex moves. The square root keeps the horizon colour near grazing
// angles: a facing of 0.25 already shows half the body. Half of the colour ignores the light, so
// the water never goes black in the dark.
const std::string_view kWaterFragment =
    "in vec3 vWorld;\n"
    "in vec3 vNormal;\n"
    "in vec4 vColor;\n"
    "uniform vec3 uLightDirection;\n"
    "uniform vec3 uLightColor;\n"
    "uniform vec3 uAmbient;\n"
    "uniform vec4 uBaseColor;\n"
    "uniform vec4 uShallowColor;\n"
    "uniform vec4 uHorizonColor;\n"
    "uniform float uTime;\n" ISLAND_FOG_GLSL R"(
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uCameraPosition - vWorld);
  float facing = clamp(dot(n, toEye), 0.0, 1.0);
  // Slow crossing swells lighten and darken the body between its shallow and deep colours.
  float swell = 0.5 + 0.5 * sin(vWorld.x * 0.35 + uTime * 0.9) * sin(vWorld.z * 0.45 - uTime * 0.7);
  vec4 body = mix(uShallowColor, uBaseColor, 0.45 + 0.35 * swell);
  // Seen at a grazing angle the sea takes the horizon colour.
  vec4 color = mix(uHorizonColor, body, pow(facing, 0.5));
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 lit = color.rgb * (0.5 + 0.5 * (uAmbient + uLightColor * diffuse));
  fragColor = vec4(applyFog(lit, vWorld), color.a * vColor.a);
}
)";

// Corners are meant to run from -0.5 to 0.5, so aSize is the full width and height when the camera
// vectors have unit length. V is flipped against the corner's y: with a rectangle of (0, 0, 1, 1),
// the top left corner (-0.5, 0.5) reads (0, 0).
const std::string_view kBillboardVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCentre;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aUvRect;
layout(location = 4) in vec2 aSize;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec3 world = aCentre + uCameraRight * (aCorner.x * aSize.x) + uCameraUp * (aCorner.y * aSize.y);
  vUv = mix(aUvRect.xy, aUvRect.zw, vec2(aCorner.x + 0.5, 0.5 - aCorner.y));
  vColor = aColor;
  vWorld = world;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Nearly clear pixels are dropped after tinting, so they cannot write depth and hide what lies
// behind. Fog changes the colour but leaves alpha alone.
const std::string_view kBillboardFragment =
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in vec3 vWorld;\n"
    "uniform sampler2D uTexture;\n" ISLAND_FOG_GLSL R"(
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 color = texture(uTexture, vUv) * vColor;
  if (color.a < 0.01) discard;
  fragColor = vec4(applyFog(color.rgb, vWorld), color.a);
}
)";

// The mode travels with each vertex, so one draw can mix pictures, text and plain shapes. All
// corners of a triangle need the same mode, or it would blend between them.
const std::string_view kFlatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Modes 0, 1 and 2 mean picture, text and plain colour; the tests sit halfway between because the
// value arrives as an interpolated float. For text, a fwidth of 0.1 gives w = 0.07, so coverage
// rises from 0 at a distance of 0.43 to 1 at 0.57.
const std::string_view kFlatFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  if (vMode > 1.5) {
    fragColor = vColor;
  } else if (vMode > 0.5) {
    // Distance-field text: the outline sits at 0.5; the smoothing band is about a pixel wide
    // whatever the size the glyph is drawn at.
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.0001);
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
  } else {
    fragColor = texture(uTexture, vUv) * vColor;
  }
  if (fragColor.a < 0.002) discard;
}
)";

#undef ISLAND_FOG_GLSL

}  // namespace frontend::shaders
